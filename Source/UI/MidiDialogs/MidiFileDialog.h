#pragma once
// "File Settings" of a MIDI part: the tempo at its start, the time base, the time and key
// signature of its first measure and the system that names its instruments. The dialog only
// collects the values; the MIDI views' file settings apply them as one undoable step.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "UI/MidiDialogs/MidiTempoLine.h"

#include <cstdint>

namespace Ui {
class CMidiFileDialog;
}

namespace vq {

class CMidiPart;
class VQQtDialog;

class CMidiFileDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20595;
    static constexpr int kIdTimeBase = 20948;
    static constexpr int kIdNumerator = 20949;
    static constexpr int kIdDenominator = 20950;
    static constexpr int kIdKey = 20951;
    static constexpr int kIdMode = 20952;
    static constexpr int kIdMinor = 20953;
    static constexpr int kIdTempo = 20959;
    static constexpr int kIdIdSystem = 20981;
    static constexpr int kIdScale = 21013;
    static constexpr int kNoKey = 7;
    static constexpr int kIdSystemCount = 7;
    // What a file's division can hold.
    static constexpr int kMaxDivision = 32767;

    CMidiFileDialog(CMidiPart* pPart, CWnd* pParent = nullptr);
    ~CMidiFileDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnSetfocusEditTempo();
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnKillfocusEditTempo();
    virtual void OnUpdateEditTempo();

    int GetTimeSignatureNum() const { return m_nTimeSignNum + 1; }
    int GetTimeSignatureDen() const { return 1 << (static_cast<unsigned>(m_nTimeSignDen) & 31u); }
    int GetKeySignature() const { return m_nKeySign - kNoKey; }
    // The number at the start of the time base text; 0 when it starts with none.
    int GetDivision() const;
    bool HasTimeSignature() const { return m_nTimeSignNum >= 0 && m_nTimeSignDen >= 0; }
    bool IsTempoChanged() const { return m_nTempo > 0 && m_nTempo != m_nOpeningTempo; }

    CEdit m_editTempo;
    CComboBox m_cbTimeSignNum;
    CComboBox m_cbTimeSignDen;
    CComboBox m_cbTimeBase;
    CComboBox m_cbKeySign;
    CScrollBar m_sbTempo;
    int m_nKeySign = -1;
    CString m_strDivision;
    int m_nTimeSignDen = -1;
    int m_nTimeSignNum = -1;
    int64_t m_nTempo = 0;
    int m_nTonality = -1;
    int m_nIdSystem = 0;

private:
    VQQtDialog* CreateQtDialog();
    Ui::CMidiFileDialog* Form() const;
    void UpdateTempo();

    int64_t m_nOpeningTempo = 0;
    CMidiTempoLine m_tempoLine{m_editTempo, m_sbTempo};
};

} // namespace vq
