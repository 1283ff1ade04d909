// Edits of whole staves: the staff properties (name shown, visibility, line spacing, staff type,
// percussion map, measures per line) and the master percussion map, both run as jobs on the
// progress worker; the voice tool and the voice usage the system dialog reads.
//
// While a job runs the UI thread waits in the progress dialog and the view keeps its handlers
// away from the score; the job itself asks nothing of the view, whose widgets belong to the UI
// thread. The view learns of the change once the job is over.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/OperationScope.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/PropertyDialogs.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Pagging/ShadowNote.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vq {

namespace {

// Undo step names.
constexpr uint32_t kIdsChangeVoice = 44095;
// Names the undo step of both jobs. The properties job opens one operation under it, the
// percussion map job one for each percussion staff.
constexpr uint32_t kIdsStaffProperties = 44151;
// The command that opens the line and staff spacing dialog.
constexpr unsigned int kCmdLineStaffSpacing = 35025;
// The document's "keep the line breaks" while staves change.
constexpr uint32_t kDocKeepLineBreaks = 8251;
// Line distances a staff gets when it becomes tablature or leaves it (page units).
constexpr int32_t kTablatureLineDistance = 914;
constexpr int32_t kMelodyLineDistance = 457;
// Passed as the last system together with 0 as the first, so that the range reaches the end of the
// staff whatever the system count is.
constexpr int kAllSystems = 0x7FFFFFFF;
// Upper end of the clamp in the properties job: a request for 0 measures becomes 1, one for 35
// becomes 20.
constexpr int kMaxMeasuresPerLine = 20;

// Picks the measure whose parameters stand for the staff in the dialog, nearest first: the first
// measure of the marker's own line, then the first visible one, then measure 0. The marker's
// m_pStaff must not be null; the caller tests it, and tests the result too.
CMeasure* ReferenceMeasure(const CStaffPropRect& marker)
{
    if (marker.m_pLineStaff != nullptr && !marker.m_pLineStaff->GetMeasures().empty())
        return marker.m_pLineStaff->GetMeasures().front();
    if (CMeasure* pMeasure = marker.m_pStaff->GetFirstVisibleMeasure())
        return pMeasure;
    return marker.m_pStaff->GetMeasureRef(0);
}

CMeasure* FirstVisibleOrFirst(const CStaff& staff)
{
    if (CMeasure* pMeasure = staff.GetFirstVisibleMeasure())
        return pMeasure;
    return staff.GetMeasureRef(0);
}

// Reads a document switch. A missing score, document or properties owner counts as false, so the
// caller needs no tests of its own.
bool StaffDocumentBool(const CScore* pScore, uint32_t nID)
{
    IScoreDocument* pDocument = pScore != nullptr ? pScore->GetDocument() : nullptr;
    IPropertiesOwner* pProperties = pDocument != nullptr ? pDocument->GetDocProperties() : nullptr;
    return pProperties != nullptr && pProperties->GetPropertyValue_bool(nID);
}

uint32_t StaffEditToolFlags()
{
    return static_cast<uint32_t>(CEMFPalettes::GetInstance()->m_nFlags);
}

// Staves know their system manager but the jobs need the part, so the score's parts are searched
// for the one that owns the manager. Null means no part has it, and both jobs then stop before
// they edit.
CPart* PartOfManager(CScore& score, const CSystemManager* pManager)
{
    for (CPart* pPart : score.GetParts()) {
        if (pPart->GetSystemManager() == pManager)
            return pPart;
    }
    return nullptr;
}

// The layout's index of a system of the line's grid.
int LineSystemIndex(const CSystemManager& manager, const CSystem* pSystem, int nFallback)
{
    // A null system and one the manager doesn't find both end as a negative index and give the
    // fallback, so the caller always gets a usable end for its range.
    const int nIndex = pSystem != nullptr ? manager.FindSystemPosition(pSystem) : -1;
    return nIndex >= 0 ? nIndex : nFallback;
}

} // namespace

// Columns are line count, bottom line step, hidden line mask and kind. nStaffType is an index into
// this table, so the order of rows is part of the contract: row 0 must stay the five-line melody
// staff, which StaffProperties selects by number. In the rows with a fixed count, lines and bottom
// step add up to 32773, as in 5 + 32768 or 1 + 32772. The -1 row takes its count from
// nCustomStrings.
const std::array<StaffDialogFields::StaffType, 10> StaffDialogFields::StaffTypes{{
    {5, 32768, 0, kKindMelody},
    {6, 32767, 0, kKindTablature},
    {5, 32768, 0, kKindTablature},
    {4, 32769, 0, kKindTablature},
    {-1, 32769, 0, kKindTablature},
    {1, 32772, 0, kKindPercussion},
    {3, 32770, 2, kKindPercussion},
    {3, 32770, 0, kKindPercussion},
    {4, 32769, 0, kKindPercussion},
    {5, 32768, 0, kKindPercussion},
}};

// All four values must match, since rows differ in kind alone: 4 lines from 32769 with no mask is
// row 3 as tablature but row 8 as percussion. A real line count never matches the -1 row, so a
// custom tablature has to be selected by its index.
int StaffDialogFields::FindType(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int nKind)
{
    for (size_t i = 0; i < StaffTypes.size(); ++i) {
        const StaffType& type = StaffTypes[i];
        if (type.nLines == nLines && type.nBottomStep == nBottomStep && type.nHiddenMask == nHiddenMask
            && type.nKind == nKind)
            return static_cast<int>(i);
    }
    return -1;
}

// A combination the table lacks leaves nStaffType as it was, so a staff with unusual lines keeps
// whatever type the fields held before.
void StaffDialogFields::SetType(int nLines, int32_t nBottomStep, uint32_t nHiddenMask, int nKind)
{
    const int nIndex = FindType(nLines, nBottomStep, nHiddenMask, nKind);
    if (nIndex >= 0)
        nStaffType = nIndex;
}

// An index outside the table leaves the four outputs untouched, so the caller must set them to a
// usable default first, as the properties job does with the five-line melody staff.
void StaffDialogFields::GetType(int& nLines, int32_t& nBottomStep, uint32_t& nHiddenMask, int& nKind) const
{
    if (nStaffType < 0 || static_cast<size_t>(nStaffType) >= StaffTypes.size())
        return;
    const StaffType& type = StaffTypes[static_cast<size_t>(nStaffType)];
    // With the -1 row and nCustomStrings at 7, the result is 7 lines; the bottom step still comes
    // from the row.
    nLines = type.nLines >= 0 ? type.nLines : nCustomStrings;
    nBottomStep = type.nBottomStep;
    nHiddenMask = type.nHiddenMask;
    nKind = type.nKind;
}

// Runs the job directly on the calling thread and returns its result once it has finished. The
// progress object lives on this stack frame, so a job must not keep the pointer.
bool IScoreContextView::RunJob(const std::function<bool(CProgressInterface*)>& job, unsigned int nMessageID)
{
    CProgressInterface progress(job, false);
    progress.Reset();
    progress.SetMessage(nMessageID);
    return job(&progress);
}

// Shared frame of both staff jobs: clears the highlights, runs the job through the view, then
// refreshes. The caller sets the m_pJob... members first and may clear them on return, because the
// call comes back only after the job has ended.
bool CScoreContext::RunStaffJob(int (CScoreContext::*pfnJob)(CProgressInterface*))
{
    // The job lays the part out again: the hovered area goes now, so that the validation on the
    // worker has nothing to unhighlight on the screen.
    if (m_pHilightRect != nullptr) {
        Hilight(m_pHilightRect, false, true);
        m_pHilightRect = nullptr;
    }
    if (m_pScore != nullptr)
        m_pScore->UnhighlightAll();
    // The job's int result is dropped, so true means only that the job ran; a job that left early
    // at its own checks reports true as well.
    const auto job = [this, pfnJob](CProgressInterface* pProgress) {
        (this->*pfnJob)(pProgress);
        return true;
    };
    // Set before the job can start and cleared before the refresh below, so that StateChanged and
    // the repaint already run outside the job.
    m_bInJob = true;
    bool bResult = false;
    if (m_pView != nullptr) {
        bResult = m_pView->RunJob(job, IScoreContextView::kIdsProcessing);
    } else {
        CProgressInterface progress(job, false);
        bResult = job(&progress);
    }
    m_bInJob = false;
    StateChanged();
    InvalidateView();
    UpdateView();
    return bResult;
}

// Finds the staff under the point and opens the dialog for its marker. The result is 0 on every
// path, so it doesn't tell whether anything was changed.
long CScoreContext::StaffProperties(const tagPOINT& point, bool bTab)
{
    const CPointEx pointEx = ToContextPoint(CPoint(point.x, point.y));
    if (m_pView != nullptr)
        m_pView->ShowStatusPosition(pointEx);
    SwitchPage(pointEx);
    FindActiveOnPage(pointEx, false, 0);
    if (m_pCurrentStaff == nullptr)
        return 0;
    m_nDragState = kDragHover;
    m_pShadowNote->m_nEraseSkip = 1;
    ValidateIfStale();
    if (m_pCurrentPart != nullptr)
        m_pCurrentPart->UnhighlightAll();
    // The staff was tested above, but validation has run since and may have replaced the layout,
    // so both pointers are tested again before use.
    if (m_pCurrentSystem == nullptr || m_pCurrentStaff == nullptr)
        return 0;
    if (CStaffPropRect* pMarker = m_pCurrentSystem->FindPropStaffRect(m_pCurrentStaff->GetStaff()))
        StaffProperties(pMarker, bTab);
    return 0;
}

// Fills the dialog fields from the staff, runs the dialog and, on OK, hands the fields to the job.
// Nothing in the score is edited before the job starts.
void CScoreContext::StaffProperties(CStaffPropRect* pMarker, bool bTab)
{
    if (pMarker == nullptr || pMarker->m_pStaff == nullptr || m_pOperator == nullptr)
        return;
    CStaff* pStaff = pMarker->m_pStaff;
    StaffDialogFields fields;
    // Line spacing is copied from the marker's line staff, so without one there is no distance to
    // apply; the job repeats this test.
    fields.bLineSpacingEnabled = pMarker->m_pLineStaff != nullptr;
    fields.nMeasuresPerLine = 4;
    fields.strPartName = pStaff->GetName();
    fields.drumSet = pStaff->GetDrumSet();
    if (pStaff->IsPercussionStaff()) {
        if (const CMeasure* pMeasure = ReferenceMeasure(*pMarker))
            fields.SetType(pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount),
                           pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep),
                           static_cast<uint32_t>(pMeasure->GetFavouriteMeasureParam(CMeasure::kHiddenLines)),
                           StaffDialogFields::kKindPercussion);
    } else if (pStaff->IsTabulature()) {
        if (const CMeasure* pMeasure = ReferenceMeasure(*pMarker)) {
            const int nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
            // String pitches stored in the clef mark a custom tuning. Such a staff is shown as
            // custom even if its line count would match a standard row.
            const CClefChunk* pClef = pMeasure->GetBeginingClef();
            if (pClef != nullptr && !pClef->GetStringPitches().empty())
                fields.nStaffType = StaffDialogFields::kCustomTab;
            else
                fields.SetType(nLines, pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomLineStep),
                               static_cast<uint32_t>(pMeasure->GetFavouriteMeasureParam(CMeasure::kHiddenLines)),
                               StaffDialogFields::kKindTablature);
            // Filled in for standard tablature too, so that a switch to custom in the dialog
            // starts from the present strings.
            fields.nCustomStrings = nLines;
            fields.customTuning.clear();
            // Runs from the last string index down to 0: with 6 lines, customTuning[0] holds
            // string 5 and customTuning[5] string 0. The job passes the array on in this same
            // order.
            for (int string = nLines - 1; string >= 0; --string)
                fields.customTuning.push_back(pMeasure->GetMidiPitchForTabulature(string, 0));
        }
    } else {
        fields.nStaffType = 0;
    }
    // Overrides what was read from the staff: the dialog opens with six-string tablature selected
    // and the type marked to be applied.
    if (bTab) {
        fields.bApplyStaffType = true;
        fields.nStaffType = StaffDialogFields::kSixStringTab;
    }
    const int nResult = RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunStaffDialog(fields); });
    // The user left for the spacing dialog. Its command is posted to the view, and the other
    // fields are discarded without running the job.
    if (nResult == StaffDialogFields::kOpenSpacing) {
        if (m_pView != nullptr)
            m_pView->PostViewCommand(kCmdLineStaffSpacing);
        return;
    }
    if (nResult != kDialogOK)
        return;
    // The job takes no arguments of its own, so its input goes through these members. They point
    // at a local and must be cleared before this method returns.
    m_pJobMarker = pMarker;
    m_pJobStaffFields = &fields;
    RunStaffJob(&CScoreContext::_StaffPropertiesProc);
    m_pJobMarker = nullptr;
    m_pJobStaffFields = nullptr;
}

// Applies the dialog's choices as one undo step. Scope 0 means all staves in all systems, 1 the
// marker's staff throughout, 2 that staff from the marker's line to the end, 3 that staff in the
// marker's line only. The order of the sections matters, since later ones work on the staves and
// layout the earlier ones leave.
int CScoreContext::_StaffPropertiesProc(CProgressInterface* pProgress)
{
    if (m_pJobMarker == nullptr || m_pJobStaffFields == nullptr || m_pJobMarker->m_pStaff == nullptr)
        return 0;
    const StaffDialogFields& fields = *m_pJobStaffFields;
    CStaffPropRect& marker = *m_pJobMarker;
    CStaff* pStaff = marker.m_pStaff;
    CSystemManager* pManager = pStaff->GetSystemManager();
    CPart* pPart = pManager != nullptr ? PartOfManager(*m_pScore, pManager) : nullptr;
    if (pPart == nullptr)
        return 0;
    const auto step = [pProgress] {
        if (pProgress != nullptr)
            pProgress->Step();
    };
    // Six matches the step() calls below, one after each of sections 2 to 7. The early exits come
    // before this line, so begin and end stay paired.
    if (pProgress != nullptr)
        pProgress->BeginSubproces(6);

    // 1. The ranges of staves and systems the scope covers.
    std::unique_ptr<CMinimalizeReformating> pReformat;
    // Prepare has to see the line breaks before any edit; Reformat uses them in section 6. With
    // the document switch off the pointer stays null and both are skipped.
    if (StaffDocumentBool(m_pScore, kDocKeepLineBreaks)) {
        pReformat = std::make_unique<CMinimalizeReformating>(pProgress, pPart);
        pReformat->Prepare(false);
    }
    const int nLastSystemOfPart = static_cast<int>(pManager->GetNumOfSystems()) - 1;
    const int nStaffIndex = pManager->FindStaffPosition(pStaff);
    // Example: a marker's line holding systems 8 to 11 of 40 gives nLineFirst 8 and nLineLast 11,
    // so scope 2 covers 8 to 39 and scope 3 covers 8 to 11. Without a line the range is the whole
    // part.
    const int nLineFirst =
        marker.m_pLine != nullptr ? LineSystemIndex(*pManager, marker.m_pLine->GetFirstSystem(), 0) : 0;
    const int nLineLast = marker.m_pLine != nullptr
                              ? LineSystemIndex(*pManager, marker.m_pLine->GetLastSystem(), nLastSystemOfPart)
                              : nLastSystemOfPart;
    int nFirstStaff = nStaffIndex;
    int nLastStaff = nStaffIndex;
    int nFirst = 0;
    int nLast = nLastSystemOfPart;
    switch (fields.nScope) {
    case 0:
        nFirstStaff = 0;
        nLastStaff = pManager->GetNumOfStaffs() - 1;
        break;
    case 2:
        nFirst = nLineFirst;
        break;
    case 3:
        nFirst = nLineFirst;
        nLast = nLineLast;
        break;
    default:
        break;
    }
    const auto forEachStaff = [&](auto&& edit, bool bSkipOssias) {
        // A staff position of -1 would edit nothing: the loop starts at 0 and ends at -1.
        for (int i = std::max(0, nFirstStaff); i <= nLastStaff; ++i) {
            CStaff* pEach = pManager->GetStaffRef(i);
            if (pEach != nullptr && !(bSkipOssias && pEach->IsOssia()))
                edit(*pEach);
        }
    };
    m_pOperator->BeginOperation(kIdsStaffProperties);

    // 2. The line spacing of the marker's line.
    if (fields.bApplyLineSpacing && marker.m_pLineStaff != nullptr) {
        // Read once, before the loop, because the loop may change the very line it comes from. It
        // also has to precede section 3, which can remove this line staff.
        const int32_t nDistance = marker.m_pLineStaff->GetLineDistance();
        forEachStaff([&](CStaff& staff) { staff.SetLineDistance(m_pOperator, nDistance, nFirst, nLast); }, true);
    }
    step();

    // 3. Visibility.
    if (fields.nVisibility == 1) {
        forEachStaff([&](CStaff& staff) { staff.ShowMeasures(m_pOperator, nFirst, nLast, true); }, true);
    } else if (fields.nVisibility == 2) {
        // Hiding concerns the marker's staff alone and doesn't go through forEachStaff. Scopes 1
        // and 2 differ only in the system from which the removal starts; scope 3 removes the
        // single line staff.
        if (fields.nScope == 1)
            pPart->RemoveAllZAZStaffsForStaff(m_pOperator, pStaff, 0);
        else if (fields.nScope == 2)
            pPart->RemoveAllZAZStaffsForStaff(m_pOperator, pStaff, nLineFirst);
        else if (fields.nScope == 3 && marker.m_pLineStaff != nullptr)
            marker.m_pLineStaff->Remove(m_pOperator);
    }
    step();

    // 4. The percussion map.
    if (fields.bDrumSetChanged) {
        forEachStaff(
            [&](CStaff& staff) {
                // The map goes in first, so that the time positions are set up with the new one.
                // Both calls take no system range: the map belongs to the whole staff.
                staff.SetDrumSet(m_pOperator, fields.drumSet);
                staff.SetupTimePositions();
            },
            false);
    }
    step();

    // 5. The staff type.
    if (fields.bApplyStaffType) {
        // Defaults for GetType, which leaves them alone if the type index is out of range.
        int nLines = 5;
        int32_t nBottomStep = 32768;
        uint32_t nMask = 0;
        int nKind = StaffDialogFields::kKindMelody;
        fields.GetType(nLines, nBottomStep, nMask, nKind);
        const bool bCustom = fields.nStaffType == StaffDialogFields::kCustomTab;
        forEachStaff(
            [&](CStaff& staff) {
                if (nKind == StaffDialogFields::kKindTablature) {
                    staff.MakeTabulature(m_pOperator, bCustom ? fields.nCustomStrings : nLines,
                                         bCustom && !fields.customTuning.empty() ? fields.customTuning.data() : nullptr,
                                         fields.bConvertFingerings, pProgress);
                    // Becoming tablature affects the whole staff, so the distance is set for all
                    // systems and not for nFirst to nLast.
                    staff.SetLineDistance(m_pOperator, kTablatureLineDistance, 0, kAllSystems);
                } else if (nKind == StaffDialogFields::kKindPercussion) {
                    // A staff that is percussion already is not converted again; it only gets the
                    // new lines, and these do keep to the chosen systems.
                    if (!staff.IsPercussionStaff())
                        staff.MakePercussionStaff(m_pOperator, pProgress);
                    staff.SetNumOfStafflines(m_pOperator, nFirst, nLast, nLines, nBottomStep,
                                             static_cast<int32_t>(nMask));
                } else {
                    // Must be read before the conversion, which changes the answer. The distance
                    // is reset only for former tablature, so a melody staff keeps the spacing it
                    // had.
                    const bool bWasTablature = staff.IsTabulature();
                    staff.MakeMelodyStaff(m_pOperator, pProgress);
                    if (bWasTablature)
                        staff.SetLineDistance(m_pOperator, kMelodyLineDistance, 0, kAllSystems);
                }
            },
            false);
    }
    step();

    // 6. Line breaks kept, measures per line.
    if (pReformat != nullptr)
        pReformat->Reformat(m_pOperator);
    if (fields.bSetMeasuresPerLine) {
        pPart->SetNumMeasuresPerSystem(m_pOperator, nFirst, nLast,
                                       std::clamp(fields.nMeasuresPerLine, 1, kMaxMeasuresPerLine));
        ValidateIfStale();
    }
    step();

    // 7. The layout, and the step closed.
    m_pScore->RearrangePages(pPart);
    ValidateIfStale();
    // Needs the finished layout, hence after the rearranging and validation, and must come before
    // FinishOperation so that the stored positions belong to the same undo step.
    pPart->StorePositionsFromNext(m_pOperator);
    m_pOperator->FinishOperation();
    step();
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    return 0;
}

// Edits the map of all percussion staves of the current part together. The first percussion staff
// is the reference: the dialog shows its map, and the job takes the line layout from it.
void CScoreContext::MasterPercussionMap()
{
    ValidateIfStale();
    CSystemManager* pManager = m_pCurrentPart != nullptr ? m_pCurrentPart->GetSystemManager() : nullptr;
    if (pManager == nullptr || !pManager->HasAnyPercussionStaff() || m_pOperator == nullptr)
        return;
    CStaff* pReference = nullptr;
    for (int i = 0; i < pManager->GetNumOfStaffs() && pReference == nullptr; ++i) {
        CStaff* pStaff = pManager->GetStaffRef(i);
        if (pStaff != nullptr && pStaff->IsPercussionStaff())
            pReference = pStaff;
    }
    if (pReference == nullptr)
        return;
    DrumSetDialogFields fields;
    fields.drumSet = pReference->GetDrumSet();
    if (const CMeasure* pMeasure = FirstVisibleOrFirst(*pReference)) {
        fields.nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
        // A nonzero mask lowers the count shown by one: the table's three-line row with mask 2
        // appears as 2 lines.
        if (pMeasure->GetFavouriteMeasureParam(CMeasure::kHiddenLines) != 0)
            --fields.nLines;
    }
    if (RunDialog([&fields](IPropertyDialogs& dialogs) { return dialogs.RunDrumSetDialog(fields); }) != kDialogOK)
        return;
    m_pJobDrumFields = &fields;
    m_pJobReference = pReference;
    RunStaffJob(&CScoreContext::_MasterPercussionMapProc);
    m_pJobDrumFields = nullptr;
    m_pJobReference = nullptr;
}

// Gives each percussion staff the dialog's map and, where the line count differs, the lines of the
// reference staff's first measure. The reference itself compares equal and keeps its lines.
int CScoreContext::_MasterPercussionMapProc(CProgressInterface* pProgress)
{
    if (m_pJobDrumFields == nullptr || m_pJobReference == nullptr)
        return 0;
    CSystemManager* pManager = m_pJobReference->GetSystemManager();
    CPart* pPart = pManager != nullptr ? PartOfManager(*m_pScore, pManager) : nullptr;
    if (pPart == nullptr)
        return 0;
    const CMeasure* pReferenceFirst = m_pJobReference->GetMeasureRef(0);
    const int nStaves = pManager->GetNumOfStaffs();
    const int nLastSystem = static_cast<int>(pManager->GetNumOfSystems()) - 1;
    // At least one step is announced, even for a part without staves.
    if (pProgress != nullptr)
        pProgress->BeginSubproces(std::max(1, nStaves));
    for (int i = 0; i < nStaves; ++i) {
        CStaff* pStaff = pManager->GetStaffRef(i);
        if (pStaff != nullptr && pStaff->IsPercussionStaff()) {
            // Lives until the end of this block, so the layout and the stored positions of this
            // staff fall into the same operation as its map.
            COperationScope scope(m_pOperator, kIdsStaffProperties);
            const CMeasure* pFirst = pStaff->GetMeasureRef(0);
            if (pFirst != nullptr && pReferenceFirst != nullptr
                && pFirst->GetFavouriteMeasureParam(CMeasure::kLineCount)
                       != pReferenceFirst->GetFavouriteMeasureParam(CMeasure::kLineCount))
                pStaff->SetNumOfStafflines(m_pOperator, 0, nLastSystem,
                                           pReferenceFirst->GetFavouriteMeasureParam(CMeasure::kLineCount),
                                           pReferenceFirst->GetFavouriteMeasureParam(CMeasure::kBottomLineStep),
                                           pReferenceFirst->GetFavouriteMeasureParam(CMeasure::kHiddenLines));
            pStaff->SetDrumSet(m_pOperator, m_pJobDrumFields->drumSet);
            pStaff->SetupTimePositions();
            m_pScore->RearrangePages(pPart);
            ValidateIfStale();
            pPart->StorePositionsFromNext(m_pOperator);
        }
        // Stepped for other staves as well, since the total announced above counts all staves.
        if (pProgress != nullptr)
            pProgress->Step();
    }
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    return 0;
}

// Moves the highlighted chunk to the current voice; the point plays no part. True is returned only
// when the change was carried out.
bool CScoreContext::ChangeVoiceButtonClick(CPointEx& /*point*/)
{
    ValidateIfStale();
    if (IsInPrintPreview() || m_pHilightRect == nullptr || m_pOperator == nullptr)
        return false;
    if (!m_pHilightRect->IsOperationRealizable(StaffEditToolFlags() & kToolMask,
                                               CEMFPalettes::GetInstance()->GetActiveCommand(), 0))
        return false;
    CChunk* pChunk = m_pHilightRect->GetChunk();
    if (pChunk == nullptr)
        return false;
    {
        COperationScope step(m_pOperator, kIdsChangeVoice);
        // m_nCurrentVoice counts from 1 and the chunk from 0, so voice 1 is passed as 0.
        pChunk->ChangeVoice(m_pOperator, m_nCurrentVoice - 1);
        // Stems and rests take up time in a voice, so their measure's voices are put in order
        // again, within the same undo step.
        if (pChunk->GetTag() == ZAZTag("stem") || pChunk->GetTag() == ZAZTag("rest")) {
            if (auto* pDuration = dynamic_cast<CDurationChunk*>(pChunk);
                pDuration != nullptr && pDuration->GetParentMeasure() != nullptr)
                pDuration->GetParentMeasure()->ReorderVoices(m_pOperator, false, false);
        }
    }
    // Called after the block above has closed the undo step.
    AfterTimeChange();
    return true;
}

// The caller's array must have kVoiceUsageRows rows. It is cleared first, so with no current part
// the result is all zeros. The size is spelled out because usage is a pointer here and sizeof
// would not give the array's size.
void CScoreContext::GetVoiceUsageInPart(int (*usage)[4])
{
    std::memset(usage, 0, sizeof(int) * 4 * kVoiceUsageRows);
    ValidateIfStale();
    if (m_pCurrentPart != nullptr && m_pCurrentPart->GetSystemManager() != nullptr)
        m_pCurrentPart->GetSystemManager()->GetVoiceUsage(usage);
}

// Same contract as GetVoiceUsageInPart, for the current system alone. Validation comes before the
// system is read, so the counts reflect an up-to-date layout.
void CScoreContext::GetVoiceUsageInSystem(int (*usage)[4])
{
    std::memset(usage, 0, sizeof(int) * 4 * kVoiceUsageRows);
    ValidateIfStale();
    if (m_pCurrentSystem != nullptr)
        m_pCurrentSystem->GetVoiceUsage(usage);
}

} // namespace vq
