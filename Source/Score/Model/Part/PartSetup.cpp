// A part built from the new-score set-up, and page templates changed with the line breaks kept.

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

namespace vq {

namespace {

// Page units: 127 to the point, the set-up's values in tenths of a point.
constexpr double kUnitsPerTenth = 127.0 / 10.0;
// In page units, so 6705 / 127 is about 52.8 points; only the first column gets it, the others are
// set to 0.
constexpr int32_t kFirstLeftIndent = 6705;
// In page units, -4572 / 127 is exactly -36 points.
constexpr int32_t kNamePosition = -4572;
constexpr int kPianoType = 1;
// The two pans lie 50 on either side of 64.
constexpr int kUpperPianoPan = 114;
constexpr int kLowerPianoPan = 14;
constexpr uint8_t kSharps = 128;
constexpr uint8_t kFlats = 32;
// Parameter numbers for SetFavouriteSystemParam; 2 is not used here.
enum
{
    kDistanceAbove = 0,
    kLeftIndent = 1,
    kNamePos = 3,
};

// Draws from the score's generator first, then from the operator, and gives 0 when neither is
// there.
uint32_t NewDocumentID(CScore* pScore, CScoreOperator* pOperator)
{
    if (CScoreIdGenerator* pIds = pScore ? pScore->GetIDGen() : nullptr)
        return pIds->GetNewID();
    return pOperator ? pOperator->GetNewID() : 0;
}

} // namespace

// Wraps the two-argument overload, which does the actual change, with the optional keeping of line
// breaks. The progress has three steps whether or not the breaks are kept.
void CPart::SetPageTemplates(CScoreOperator* pOperator, const CPageInfoManager& templates, bool bKeepLineBreaks,
                             CProgressInterface* pProgress)
{
    if (pProgress)
        pProgress->BeginSubproces(3);
    CMinimalizeReformating reformating(pProgress, this);
    // Prepare has to run while the old templates are still in force, since Reformat needs the
    // earlier line breaks after the change.
    if (bKeepLineBreaks)
        reformating.Prepare(true);
    if (pProgress)
        pProgress->Step(1);
    SetPageTemplates(pOperator, templates);
    if (pProgress)
        pProgress->Step(1);
    if (bKeepLineBreaks)
        reformating.Reformat(pOperator);
    if (pProgress) {
        pProgress->Step(1);
        pProgress->EndSubproces();
    }
}

// Expects a part that already holds its first system and first staff: both are reused and only the
// further ones are inserted. The order is columns, staves, signatures and then page layout. A
// false return leaves the edits made up to that point in place.
bool CPart::CreatePartFromTemplate(CScore* pScore, CScoreOperator* pOperator, CPageInfo info, CScoreSetup setup,
                                   CSystemSetup systemSetup, CPageInfoManager templates)
{
    (void)info;
    if (!m_pManager)
        return false;
    SetParam(pOperator, kShowTitle, setup.m_bShowTitle != 0 ? 1 : 0);
    SetParam(pOperator, kShowComposer, setup.m_bShowComposer != 0 ? 1 : 0);
    SetName(pOperator, setup.m_strPartName);

    // A CSystem here is one measure column, not a printed line, so 4 measures in 5 lines make 20
    // columns. A product of 0 leaves the existing columns as they are.
    const int nSystems = setup.m_nMeasuresInSystem * setup.m_nNumberOfSystems;
    if (nSystems > 0) {
        // Half the spacing beyond the staff spacing above each line and half below, so that the
        // staves of neighbouring lines stand the system spacing apart; the spacings are in
        // tenths of a point like the staff distances.
        const auto nAbove =
            static_cast<int32_t>((setup.m_nSystemSpacing - setup.m_nStaffSpacing) * 0.5 * kUnitsPerTenth);
        // The example for nAbove: a system spacing of 300 and a staff spacing of 200 leave 100
        // tenths, half of which is 50, times 12.7 gives 635 units.
        if (CSystem* pFirst = m_pManager->GetFirstSystem()) {
            pFirst->SetFavouriteSystemParam(pOperator, kLeftIndent, kFirstLeftIndent);
            pFirst->SetFavouriteSystemParam(pOperator, kNamePos, kNamePosition);
            pFirst->SetFavouriteSystemParam(pOperator, kDistanceAbove, nAbove);
        }
        // Starts at 1 because the first column is already there: 20 columns need 19 insertions.
        for (int i = 1; i < nSystems; ++i) {
            CSystem* pSystem = m_pManager->InsertNewSystem(pOperator, 1, false);
            if (!pSystem)
                return false;
            pSystem->SetFavouriteSystemParam(pOperator, kLeftIndent, 0);
            pSystem->SetFavouriteSystemParam(pOperator, kNamePos, kNamePosition);
            pSystem->SetFavouriteSystemParam(pOperator, kDistanceAbove, nAbove);
        }
    }
    // A piece ends with the final barline.
    if (CSystem* pLast = m_pManager->GetLastSystem(); pLast && pLast->GetEndBarline())
        pLast->GetEndBarline()->SetProperty(pOperator, BARLINE_PARAM_TYPE, BARLINE_ENDING);

    // The limit keeps k inside m_staves, which is read for every staff below.
    const int nStaves = std::min<int>(setup.m_nStavesPerSystem, CSystemSetup::kMaxStaves);
    CScoreIdGenerator* pIds = pScore ? pScore->GetIDGen() : m_pManager->GetIdGenerator();
    for (int k = 0; k < nStaves; ++k) {
        CStaff* pStaff = nullptr;
        if (k == 0) {
            pStaff = m_pManager->GetStaffRef(0);
        } else {
            // Reaching the staff limit is not a failure: the part is completed with the staves it
            // has so far.
            if (!m_pManager->CanAddStaff())
                break;
            // The number is drawn before the insertion, because the recording path gets no staff
            // pointer back and has to look the new staff up by this ID.
            const uint32_t id = pOperator ? pOperator->GetNewID() : pIds->GetNewID();
            if (RecordsAtoms(pOperator)) {
                if (pOperator->ExecuteAtom(std::make_unique<COpStaffIns>(this, 0x7fffffff, id, STAFF_NORMAL)))
                    pStaff = m_pManager->FindStaffByID(id);
            } else {
                pStaff = m_pManager->InsertNewStaff(id, STAFF_NORMAL, 0x7fffffff);
            }
        }
        if (!pStaff)
            return false;
        // Applies to the reused first staff as well as to the inserted ones, so that all rows are
        // filled and shown alike.
        pStaff->CreateAllMeasures(pOperator, pIds);
        pStaff->ShowAll(pOperator);
        pStaff->SetBracketing(pOperator, systemSetup.m_staves[k].m_nBrackets);
        pStaff->SetTemplateIndex(pOperator, systemSetup.m_staves[k].m_nTemplate);
    }

    // One call on the first column covers the time signature, while clefs and keys are inserted
    // staff by staff in CreateStavesFromTemplate.
    if (CSystem* pFirst = m_pManager->GetFirstSystem()) {
        if (CTimeSignatureChunk* pTime =
                CTimeSignatureChunk::InsertTimeSignature(pOperator, pFirst, NewDocumentID(pScore, pOperator)))
            pTime->SetNumDenom(pOperator, 4, 0, true);
    }

    // Has to follow the staff loop, since it walks the staves that exist at this moment.
    CreateStavesFromTemplate(pScore, setup, pOperator);

    SetPageTemplates(pOperator, templates, false, nullptr);
    // With a score the layout goes through the score, otherwise the part rearranges its own pages.
    if (pScore)
        pScore->RearrangePages(this);
    else
        RearrangePages(false);

    // The range from 0 to the largest int covers the whole part.
    SetNumMeasuresPerSystem(pOperator, 0, 0x7fffffff, setup.m_nMeasuresInSystem);

    // Both counts must be 2, so a part whose second staff is an ossia keeps its pans.
    if (setup.m_nSystemType == kPianoType && m_pManager->GetNumOfStaffs() == 2
        && m_pManager->GetNumOfNoOssiaStaffs() == 2) {
        // The second staff is handed over as the upper one, as the piano set-up always did.
        m_pManager->GetStaffRef(1)->SetPan(pOperator, kUpperPianoPan);
        m_pManager->GetStaffRef(0)->SetPan(pOperator, kLowerPianoPan);
    }
    return true;
}

// Sets the distances of every staff and, if the set-up asks for it, a clef and a key in the
// staff's first measure.
bool CPart::CreateStavesFromTemplate(CScore* pScore, CScoreSetup setup, CScoreOperator* pOperator)
{
    if (!m_pManager)
        return false;
    const bool bCustom = setup.m_nSystemType == CScoreSetup::kCustomSystemType;
    // Half the staff spacing goes above the staff and half below: 200 tenths give 100 * 12.7 =
    // 1270 units on each side, so neighbouring staves add up to the full spacing.
    const auto nTopBottom = static_cast<int32_t>(setup.m_nStaffSpacing * 0.5 * kUnitsPerTenth);
    const auto nLine = static_cast<int32_t>(setup.m_nLineSpacing * kUnitsPerTenth);
    for (int k = 0; k < m_pManager->GetNumOfStaffs(); ++k) {
        CStaff* pStaff = m_pManager->GetStaffRef(k);
        if (!pStaff)
            continue;
        pStaff->SetDistances(pOperator, nTopBottom, nTopBottom, nLine);
        CMeasure* pFirst = pStaff->GetMeasureRef(0);
        // The bound on k protects the clef and key arrays; staves past it still get their
        // distances but no signatures.
        if (setup.m_bInsertClefs && pFirst && k < CScoreSetup::kMaxStaves) {
            if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pFirst, 0, NewDocumentID(pScore, pOperator)))
                pClef->SetClefType(pOperator, bCustom ? setup.m_clefs[1] : setup.m_clefs[k]);
            // Custom systems get a clef but no key signature from the set-up.
            if (!bCustom) {
                // The sign chooses the accidental and the magnitude the count: 3 gives three
                // sharps, -2 two flats, and 0 a signature of count 0 with the flat flag.
                const int32_t nKey = setup.m_keySignatures[k];
                if (CKeySignatureChunk* pKey =
                        CKeySignatureChunk::InsertKeySignature(pOperator, NewDocumentID(pScore, pOperator), pFirst))
                    pKey->Set(pOperator, std::abs(nKey), nKey > 0 ? kSharps : kFlats, true);
            }
        }
        // Comes last for each staff, after its distances, clef and key are in place.
        pStaff->OnFinishLoading();
    }
    return true;
}

} // namespace vq
