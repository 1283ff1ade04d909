#pragma once
// The transposition dialog: kind (by clef, to a key, by interval) with the new clef, the new
// key or the half steps and octaves, the direction, the range (entire score, selected area,
// measures from and through), the staff and voice (0 for all), the spelling strategy and the
// checks. Numbers are kept as the user typed them; the caller holds them to their limits.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class CMeasure;
class CScoreContext;
class CSelection;
class VQQtDialog;

class CTransposeDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 164;
    // Control ids of the fields the caller reads.
    static constexpr int kIdHalfSteps = 1152;
    static constexpr int kIdOctaves = 1153;
    static constexpr int kIdFrom = 1154;
    static constexpr int kIdThrough = 1155;
    static constexpr int kIdEntireScore = 1058;
    static constexpr int kIdSelectedArea = 1059;
    static constexpr int kIdMeasures = 1060;
    static constexpr int kIdPart = 1138;
    static constexpr int kIdVoice = 1137;
    static constexpr int kIdStrategy = 1136;
    static constexpr int kIdEnharmonic = 1041;
    static constexpr int kIdAdjustStems = 1042;
    static constexpr int kIdSymbols = 1043;
    static constexpr int kIdAskChord = 1044;
    static constexpr int kIdMoveRests = 1045;
    // The kind radios, by clef to by interval, and the direction radios.
    static constexpr int kIdByClef = 1100;
    static constexpr int kIdToKey = 1101;
    static constexpr int kIdByInterval = 1102;
    static constexpr int kIdUp = 1103;
    static constexpr int kIdDown = 1104;
    static constexpr int kIdKey = 1105;
    static constexpr int kIdClef = 1106;
    enum Range : int
    {
        kEntireScore = 0,
        kSelectedArea = 1,
        kMeasures = 2,
    };
    // The clefs notes can be read in, in the order of the clef combo.
    static constexpr int kClefChoices[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    static constexpr int kStrategies = 3;

    // The first and last selected measures' numbers preset the measure range.
    CTransposeDlg(CScoreContext* pContext, const CSelection* pSelection, bool bSelection, CWnd* pParent = nullptr);

    // Takes the key and clef in force at the measure as the old and new ones.
    void ResetKeyAndClef(const CMeasure* pMeasure);
    int GetKey() const { return m_nKey; }
    int GetClef() const { return m_nClef; }
    int GetTransposeType() const { return m_nType; }
    int GetTransposeDirection() const { return m_nDirection; }

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A kind or range radio was clicked: the fields it does not use are disabled.
    void UpdateEnabled();

    int m_nType = 2;
    int m_nDirection = 0;
    // Fifths: sharps above 0, flats below.
    int m_nKey = 0;
    int m_nClef = 1;
    int m_nOctaves = 0;
    int m_nHalfSteps = 0;
    int m_nRange = kEntireScore;
    int m_nFrom = 1;
    int m_nThrough = 1;
    // 0 all staves, else staff n - 1 of the current part.
    int m_nPart = 0;
    // 0 all voices, else voice n - 1.
    int m_nVoice = 0;
    int m_nStrategy = 0;
    bool m_bEnharmonic = false;
    bool m_bAdjustStems = true;
    bool m_bSymbols = true;
    bool m_bAskChord = false;
    bool m_bMoveRests = false;
    bool m_bSelection = false;

private:
    VQQtDialog* CreateQtDialog();

    CScoreContext* m_pContext;
};

} // namespace vq
