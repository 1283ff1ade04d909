#pragma once
// The "MIDI To ZAZ" dialog: how a MIDI document is quantised and laid out before it becomes a
// new score. It changes nothing itself; the convert command reads its answers after OK. The two
// grid lists are kept of one kind (both triplet or both plain) with the end grid never finer
// than the start grid; "None" is the 128th grid in both.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace Ui {
class CMidi2ScoreDialog;
}

namespace vq {

class CMidi;
class VQQtDialog;

class CMidi2ScoreDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 178;
    static constexpr int kIdNoQuantize = 1040;
    static constexpr int kIdInterpretTuplets = 1041;
    static constexpr int kIdByChannel = 1042;
    static constexpr int kIdDivideByBeats = 1043;
    static constexpr int kIdSmoothVoices = 1044;
    static constexpr int kIdNoteOnOff = 1059;
    static constexpr int kIdNoteOnDuration = 1060;
    static constexpr int kIdShorten = 1061;
    static constexpr int kIdLengthen = 1062;
    static constexpr int kIdJustify = 1063;
    static constexpr int kIdEndLabel = 1088;
    static constexpr int kIdStartLabel = 1089;
    static constexpr int kIdStartGrid = 1136;
    static constexpr int kIdEndGrid = 1137;
    static constexpr int kIdMeasuresPerSystem = 1138;
    static constexpr int kIdSystemsPerPage = 1139;
    static constexpr int kIdMaxVoices = 1140;
    // "NoteOff"; the next string is "NoteDuration".
    static constexpr unsigned int kIdsNoteOff = 24617;

    // Grid list indexes: the 128th grid that "None" stands for, and the default sixteenth.
    static constexpr int kGrid128th = 0;
    static constexpr int kGridSixteenth = 6;
    static constexpr int kGridCount = 10;
    static constexpr int kDefaultMeasuresPerSystem = 3;

    explicit CMidi2ScoreDialog(CMidi* pMidi, CWnd* pParent = nullptr);
    ~CMidi2ScoreDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void OnNoQuantizeCheck();
    virtual void OnSelChangeNoteOn();
    virtual void OnSelChangeNoteOffDur();
    virtual void OnQuantNoteRangeClick(unsigned int nID);
    virtual void OnQuantSubNoteRangeClick(unsigned int nID);

    // The grids in ticks of the MIDI document: of the two lists' indexes, or of any index
    // (one outside the table is the 128th grid).
    int64_t GetResNoteOn() const;
    int64_t GetResNoteOffDur() const;
    int64_t GetNoteRes(int nIndex) const;
    static bool IsTripletGrid(int nIndex) { return nIndex == 5 || nIndex == 7 || nIndex == 9; }

    int32_t m_bSmoothVoices = 1;
    int32_t m_bByChannel = 0;
    int32_t m_bInterpretTuplets = 0;
    int32_t m_bDivideByBeats = 1;
    int32_t m_bNoQuantize = 0;
    int32_t m_nResNoteOn = -1;
    int32_t m_nResNoteOffDur = -1;
    // 0 for one voice up to 3 for four.
    int32_t m_nMaxVoices = -1;
    // 0 starts and ends, 1 starts and durations.
    int32_t m_nQuantMode = -1;
    // 0 shorten, 1 lengthen, 2 to the nearest.
    int32_t m_nDurationMode = 2;
    // 0 "Auto", else that many measures.
    int32_t m_nMeasuresPerSystem = -1;
    int32_t m_nSystemsPerPage = -1;
    int32_t m_nSystemsPerPageCount = 0;
    CMidi* m_pMidi = nullptr;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidi2ScoreDialog* Form() const;
    void EnableItem(int nID, bool bEnable);
    // Selects both grid lists without running their handlers.
    void SelectGrids(int nOn, int nOff);
    void SelectGrid(int nID, int nIndex);
    void CheckTupletsFor(int nIndex);
};

} // namespace vq
