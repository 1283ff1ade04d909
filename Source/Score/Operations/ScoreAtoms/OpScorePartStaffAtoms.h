#pragma once
// Atoms on the score as a whole, its parts and its staves. Score-wide atoms keep the score they
// were made for and resolve nothing; part atoms record the part, staff atoms the part and the
// staff. Part insertion and deletion work on the document's score.

#include "Mac/MacMFC/String.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ValueAtom.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/DrumPatternList.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Setup/Voices.h"

#include <cstdint>
#include <memory>

namespace vq {

class CPart;
class CScore;

struct ScoreParamTraits : ScoreTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CScore& score, int nParam);
    static void Write(CScore& score, int nParam, int32_t nValue);
};
struct ScoreTempoTraits : ScoreTraits
{
    struct Value
    {
        int nNote = 0;
        int nDots = 0;
        int nBPM = 0;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CScore& score, int nKey);
    static void Write(CScore& score, int nKey, const Value& tempo);
};
struct ScoreTextStylesTraits : ScoreTraits
{
    using Value = CETextStyleMgr;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CETextStyleMgr Read(const CScore& score, int nKey);
    static void Write(CScore& score, int nKey, const CETextStyleMgr& styles);
};
struct ScoreVoicesTraits : ScoreTraits
{
    using Value = CVoices;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CVoices Read(const CScore& score, int nKey);
    static void Write(CScore& score, int nKey, const CVoices& voices);
};
// Title and composer change together.
struct ScoreTitleComposerTraits : ScoreTraits
{
    struct Value
    {
        CString strTitle;
        CString strComposer;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CScore& score, int nKey);
    static void Write(CScore& score, int nKey, const Value& texts);
};
// The pattern list of the automatic drum track and the part that plays it (id 0: none).
struct ScoreDrumTrackTraits : ScoreTraits
{
    struct Value
    {
        CDrumPatternList patterns;
        uint32_t nPartID = 0;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CScore& score, int nKey);
    static void Write(CScore& score, int nKey, const Value& track);
};
struct PartNameTraits : PartTraits
{
    using Value = CString;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CString Read(const CPart& part, int nKey);
    static void Write(CPart& part, int nKey, const CString& strName);
};
struct PartParamTraits : PartTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CPart& part, int nParam);
    static void Write(CPart& part, int nParam, int32_t nValue);
};
struct PartPageTemplatesTraits : PartTraits
{
    using Value = CPageInfoManager;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CPageInfoManager Read(const CPart& part, int nKey);
    static void Write(CPart& part, int nKey, const CPageInfoManager& templates);
};
struct StaffBracketingTraits : StaffTraits
{
    using Value = uint32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static uint32_t Read(const CStaff& staff, int nKey);
    static void Write(CStaff& staff, int nKey, uint32_t nFlags);
};
struct StaffDrumSetTraits : StaffTraits
{
    using Value = CDrumSet;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static CDrumSet Read(const CStaff& staff, int nKey);
    static void Write(CStaff& staff, int nKey, const CDrumSet& drumSet);
};
// The name first, then the abbreviation.
struct StaffNameAbbrTraits : StaffTraits
{
    struct Value
    {
        CString strName;
        CString strAbbreviation;
    };
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static Value Read(const CStaff& staff, int nKey);
    static void Write(CStaff& staff, int nKey, const Value& names);
};
// The own transposition of the instrument of a voice (the key); 100: the template's applies.
struct StaffTranspositionTraits : StaffTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CStaff& staff, int nVoice);
    static bool Write(CStaff& staff, int nVoice, int32_t nTransposition);
};
struct StaffTemplateTraits : StaffTraits
{
    using Value = int32_t;
    static constexpr uint32_t kJoinKind = COperation::kJoinNone;
    static int32_t Read(const CStaff& staff, int nKey);
    // False for an index the staff refuses.
    static bool Write(CStaff& staff, int nKey, int32_t nIndex);
};
// The program a voice (the key, 0-3) plays; 255 gives the voice back to the staff template's
// instrument.
using COpScoreParam = CValueAtom<ScoreParamTraits>;
using COpScoreDefaultTempo = CValueAtom<ScoreTempoTraits>;
using COpScoreTextStylesChange = CValueAtom<ScoreTextStylesTraits>;
using COpScoreVoicesChange = CValueAtom<ScoreVoicesTraits>;
using COpScoreTitleComposer = CValueAtom<ScoreTitleComposerTraits>;
using COpScoreDrumTrack = CValueAtom<ScoreDrumTrackTraits>;
using COpPartName = CValueAtom<PartNameTraits>;
using COpPartParam = CValueAtom<PartParamTraits>;
using COpPartPageTemplates = CValueAtom<PartPageTemplatesTraits>;
using COpStaffBracketing = CValueAtom<StaffBracketingTraits>;
using COpStaffDrumSet = CValueAtom<StaffDrumSetTraits>;
using COpStaffNameAbbr = CValueAtom<StaffNameAbbrTraits>;
using COpStaffTemplate = CValueAtom<StaffTemplateTraits>;
using COpStaffTransposition = CValueAtom<StaffTranspositionTraits>;

// The ids a new part's first objects receive, and where the part stands.
struct PartIDs
{
    int32_t nIndex = 0;
    uint32_t nPartID = 0;
    uint32_t nStaffID = 0;
    uint32_t nSystemID = 0;
    uint32_t nMeasureID = 0;
    uint32_t nBegBarlineID = 0;
    uint32_t nEndBarlineID = 0;
};

class COpPartIns : public CScoreAtomOperation
{
public:
    explicit COpPartIns(const PartIDs& ids);

    // False without the document's score.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static CPart* DoIt(CScore* pScore, const PartIDs& ids);

private:
    PartIDs m_part;
};

// Deletes the part with the stored id wherever it stands now: operators without a history may
// have moved it since. The inverse re-inserts it at the index it was deleted from.
class COpPartDel : public CScoreAtomOperation
{
public:
    explicit COpPartDel(const PartIDs& ids);

    // False without the document's score, or when no part has the id; nothing is deleted then.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    PartIDs m_part;
};

class COpStaffIns : public CScoreAtomOperation
{
public:
    COpStaffIns(CPart* pPart, int32_t nIndex, uint32_t nStaffID, STAFF_TYPE nType);
    COpStaffIns(const IDArray& ids, int32_t nIndex, STAFF_TYPE nType);

    // Resolves the part; the new staff's cells stay empty.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nIndex;
    STAFF_TYPE m_nType;
};

// Removes an empty staff; it fails while the staff still has measures.
class COpStaffDel : public CScoreAtomOperation
{
public:
    explicit COpStaffDel(CStaff* pStaff);
    COpStaffDel(const IDArray& ids, int32_t nIndex, STAFF_TYPE nType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nIndex = 0;
    STAFF_TYPE m_nType;
};

} // namespace vq
