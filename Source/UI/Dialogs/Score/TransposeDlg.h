#pragma once
// The transposition dialog: kind (by clef, to a key, by interval), direction, the new key or
// clef, octaves and half steps, the range (entire score, selected area, measures from and
// through), the part and voice (0 for all) and the checks. Fields are kept as the user typed
// them; the caller holds them to their limits.

#include <cstdint>

namespace vq {

class CMeasure;
class CScoreContext;
class CSelection;

class CTransposeDlg
{
public:
    // Control ids of the fields the caller reads.
    static constexpr int kIdHalfSteps = 1152;
    static constexpr int kIdOctaves = 1153;
    static constexpr int kIdFrom = 1154;
    static constexpr int kIdThrough = 1155;
    static constexpr int kIdRange = 1058;
    static constexpr int kIdPart = 1138;
    static constexpr int kIdVoice = 1137;
    static constexpr int kIdStrategy = 1136;
    static constexpr int kIdEnharmonic = 1041;
    static constexpr int kIdAdjustStems = 1042;
    static constexpr int kIdSymbols = 1043;
    static constexpr int kIdAskChord = 1044;
    static constexpr int kIdMoveRests = 1045;
    static constexpr int kIdType = 1100;
    static constexpr int kIdDirection = 1101;
    static constexpr int kIdKey = 1102;
    static constexpr int kIdClef = 1103;
    enum Range : int
    {
        kEntireScore = 0,
        kSelectedArea = 1,
        kMeasures = 2,
    };

    // The first and last selected measures' numbers preset the measure range.
    CTransposeDlg(CScoreContext* pContext, const CSelection* pSelection, bool bSelection);

    // Takes the key and clef in force at the measure as the old and new ones.
    void ResetKeyAndClef(const CMeasure* pMeasure);
    int GetKey() const { return m_nKey; }
    int GetClef() const { return m_nClef; }
    int GetTransposeType() const { return m_nType; }
    int GetTransposeDirection() const { return m_nDirection; }
    int DoModal();

    int m_nType = 2;
    int m_nDirection = 0;
    // Fifths: sharps above 0, flats below.
    int m_nKey = 0;
    int m_nClef = 0;
    int m_nOctaves = 0;
    int m_nHalfSteps = 0;
    int m_nRange = kEntireScore;
    int m_nFrom = 1;
    int m_nThrough = 1;
    int m_nPart = 0;
    int m_nVoice = 0;
    int m_nStrategy = 0;
    bool m_bEnharmonic = false;
    bool m_bAdjustStems = true;
    bool m_bSymbols = true;
    bool m_bAskChord = false;
    bool m_bMoveRests = false;
    bool m_bSelection = false;

private:
    CScoreContext* m_pContext;
};

} // namespace vq
