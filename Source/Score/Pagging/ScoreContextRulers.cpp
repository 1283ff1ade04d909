/*
 * Turns the current page's layout into markers on two rulers, and turns a moved marker back into a
 * layout change. UpdateRulers adds each marker as a code with a page position; OnRulerChange
 * receives such a code with a new position and picks the method that solves the same sum backwards
 * for the stored distance. A change to a marker's formula therefore needs the matching change on
 * the other side. Both directions work on the current page, part and line held by the context, and
 * bring the layout up to date before they read them. Writes go through m_pOperator, inside one
 * operation per ruler change.
 */
#include "Score/Pagging/ScoreContext.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/MinimalizeReformating.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/RulerPositions.h"
#include "Score/Pagging/ScoreContextView.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vq {

namespace {

// The staff markers: blue for the tops and the space below, red for the sizes.
constexpr IRulerPositions::Colors kStaffTopColors{0x0000FF, 0x000033, 0xCCCCFF};
constexpr IRulerPositions::Colors kStaffSizeColors{0xFF0000, 0x330000, 0xFFCCCC};

// Part-name modes of document property 8240 ("Show part names:").
enum PartNames : int32_t
{
    kNamesAndAbbreviations = 0,
    kNamesOnly = 1,
    kAbbreviationsOnly = 2,
    kAbbreviateFirstOnly = 3,
    kPartNumbers = 4,
};

// The first three modes mark every line; the next two mark only the part's first line. Any other
// value, including one not listed in the enum, gives no marker.
bool ShowsNameMarker(int32_t nMode, const CZAZSystem& line)
{
    switch (nMode) {
    case kNamesAndAbbreviations:
    case kAbbreviationsOnly:
    case kPartNumbers:
        return true;
    case kNamesOnly:
    case kAbbreviateFirstOnly:
        return line.IsFirstInPart();
    default:
        return false;
    }
}

// A missing score or missing document properties read as false, so callers need no null checks of
// their own.
bool DocumentBool(const CScore* pScore, uint32_t nID)
{
    const IPropertiesOwner* pDoc = pScore != nullptr ? pScore->GetDocProperties() : nullptr;
    return pDoc != nullptr && pDoc->GetPropertyValue_bool(nID);
}

} // namespace

// Both rulers are emptied before the first early return, so with no current page, or while a
// bitmap is copied, they end up blank instead of keeping old markers.
void CScoreContext::UpdateRulers(IRulerPositions& vertical, IRulerPositions& horizontal)
{
    ValidateIfStale();
    vertical.RemoveAllPositions();
    horizontal.RemoveAllPositions();
    if (m_pCurrentPage == nullptr || m_bCopyingBitmap)
        return;
    const CPageInfo& page = m_pCurrentPage->GetPageInfo();
    // Print preview offers the four margins and nothing else, and only when the part's templates
    // centre on the page. In other template modes the rulers stay empty.
    if (IsInPrintPreview()) {
        if (m_pCurrentPart == nullptr
            || m_pCurrentPart->GetPageTemplates().GetMode() != CPageInfoManager::kCenterOnPage)
            return;
        vertical.AddPosition(page.topMargin, kRulerTopMargin, true, false);
        vertical.AddPosition(page.height - page.bottomMargin, kRulerBottomMargin, true, false);
        horizontal.AddPosition(page.leftMargin, kRulerLeftMargin, true, false);
        horizontal.AddPosition(page.width - page.rightMargin, kRulerRightMargin, true, false);
        return;
    }
    if ((GetPaletteMode() & (kModeZoom | kModeHand)) != 0 || m_pCurrentSystem == nullptr || m_pCurrentPart == nullptr)
        return;
    const CZAZSystem& line = *m_pCurrentSystem;
    horizontal.AddPosition(page.leftMargin + line.GetLeftIndent(), kRulerLeftIndent, true, false);
    // Right-hand distances are measured back from the page's right edge. With width 2100, right
    // margin 100 and indent 50 the marker stands at 1950.
    horizontal.AddPosition(page.width - line.GetRightIndent() - page.rightMargin, kRulerRightIndent, true, false);
    const IPropertiesOwner* pDoc = m_pScore->GetDocProperties();
    // Without document properties the mode falls back to kDontShowNames.
    const int32_t nNames =
        pDoc != nullptr ? pDoc->GetPropertyValue_int(CZAZSystem::kPropShowPartNames) : CZAZSystem::kDontShowNames;
    if (ShowsNameMarker(nNames, line))
        horizontal.AddPosition(page.leftMargin + line.GetStaffNamePos(), kRulerStaffName, false, false);
    const int32_t nTitle = m_pCurrentPage->GetTitleHeight();
    // A height of zero means there is no text to place, so its marker is left out. The composer is
    // stacked under the title: its position includes the title's height, and ChangeComposerPos
    // must subtract that height again.
    const int32_t nComposer = m_pCurrentPage->GetComposerHeight();
    if (nTitle != 0)
        vertical.AddPosition(nTitle + page.topMargin + m_pCurrentPart->GetParam(CPart::kTitlePosition), kRulerTitle,
                             false, true);
    if (nComposer != 0)
        vertical.AddPosition(nComposer + page.topMargin + nTitle + m_pCurrentPart->GetParam(CPart::kComposerPosition),
                             kRulerComposer, false, true);
    vertical.AddPosition(line.GetTopOffsetPosOnPage(), kRulerTopOffset, true, true);
    const auto& staves = line.GetStaves();
    // The staff's index is added to the marker code, and OnRulerChange reads it back from the low
    // byte. The base codes must therefore keep that byte clear.
    for (size_t i = 0; i < staves.size(); ++i) {
        const CZAZStaff* pStaff = staves[i];
        const int nIndex = static_cast<int>(i);
        const int32_t nTop = line.GetTopPosOnPageForStaff(pStaff);
        const int32_t nBottom = nTop + pStaff->GetHeight();
        vertical.AddPosition(nTop, kRulerStaffTop + nIndex, true, false, kStaffTopColors);
        vertical.AddPosition(nBottom, kRulerStaffBottom + nIndex, false, false, kStaffSizeColors);
        // Only the last staff gets a marker for the space below it. The gap between two staves is
        // moved by the lower staff's top marker instead, which shares it between both.
        if (i + 1 == staves.size())
            vertical.AddPosition(nBottom + pStaff->GetBottomDistance(), kRulerSpaceBelow + nIndex, true, false,
                                 kStaffTopColors);
    }
}

// The high byte of nCode selects the change and the low byte carries the staff's index:
// kRulerStaffTop + 2 calls ChangeStaffTopPos for the third staff. Codes without a staff leave the
// index at 0, and it goes unused. Once the operation has begun, every path reaches
// FinishOperation, even for an unknown code.
void CScoreContext::OnRulerChange(int nCode, int nPosition)
{
    ValidateIfStale();
    if (m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kChangePositionName);
    const int nStaff = nCode & 0xFF;
    switch (nCode & 0xFF00) {
    case kRulerLeftIndent:
        ChangeLeftIdent(nPosition);
        break;
    case kRulerRightIndent:
        ChangeRightIdent(nPosition);
        break;
    case kRulerStaffName:
        ChangeStaffLinePos(nPosition);
        break;
    case kRulerTopOffset:
        ChangeSystemTopOffset(nPosition);
        break;
    case kRulerStaffTop:
        ChangeStaffTopPos(nStaff, nPosition);
        break;
    case kRulerStaffBottom:
        ChangeStaffSize(nStaff, nPosition);
        break;
    case kRulerSpaceBelow:
        ChangeStaffBottomSpace(nStaff, nPosition);
        break;
    case kRulerTopMargin:
        ChangeFitToPage_TopMargin(nPosition);
        break;
    case kRulerBottomMargin:
        ChangeFitToPage_BottomMargin(nPosition);
        break;
    case kRulerTitle:
        ChangeTitlePos(nPosition);
        break;
    case kRulerComposer:
        ChangeComposerPos(nPosition);
        break;
    case kRulerLeftMargin:
        ChangeFitToPage_LeftMargin(nPosition);
        break;
    case kRulerRightMargin:
        ChangeFitToPage_RightMargin(nPosition);
        break;
    default:
        break;
    }
    // The name, title and composer changes do not end the synchronisation themselves; this call
    // covers them.
    BreakTiffSynchro();
    if (m_pCurrentPart != nullptr) {
        // The pages are rearranged and validated before the positions are stored, so that what is
        // stored comes from the new layout. The current part is tested again because validation
        // runs in between.
        m_pCurrentPart->RearrangePages();
        ValidateIfStale();
        if (m_pCurrentPart != nullptr)
            m_pCurrentPart->StorePositionsFromNext(m_pOperator);
    }
    m_pOperator->FinishOperation();
}

// Score parameter 0 holds the synchronisation, and zero means off. The test keeps repeated calls
// within one operation from writing the parameter again.
void CScoreContext::BreakTiffSynchro()
{
    if (m_pScore != nullptr && m_pScore->GetScoreParam(0) != 0)
        m_pScore->SetScoreParam(m_pOperator, 0, 0);
}

// Runs the job under a progress object with the document marked busy. The flag is set and cleared
// here only if it was clear on entry, so a job started inside a busy stretch leaves the outer
// caller's flag alone. The lambda holds the job by reference, so the job has to be over when Run
// returns.
void CScoreContext::RunLongJob(const std::function<void(CProgressInterface*)>& job)
{
    const bool bWasBusy = m_pView != nullptr && m_pView->IsDocumentBusy();
    if (m_pView != nullptr && !bWasBusy)
        m_pView->SetDocumentBusy(true);
    CProgressInterface progress(
        [&job](CProgressInterface* pProgress) {
            job(pProgress);
            return true;
        },
        false);
    progress.Run();
    if (m_pView != nullptr && !bWasBusy)
        m_pView->SetDocumentBusy(false);
}

void CScoreContext::ChangeLeftIdent(int x)
{
    RunLongJob([this, x](CProgressInterface* pProgress) { ChangeLeftIdentProc(pProgress, x); });
}

void CScoreContext::ChangeRightIdent(int x)
{
    RunLongJob([this, x](CProgressInterface* pProgress) { ChangeRightIdentProc(pProgress, x); });
}

namespace {

// The indent jobs' frame: a line break keeper when the document asks for one, the change, then
// the re-fit; the synchronisation with the images ends only when no re-fit ran.
template <class Change>
void IndentJob(CScoreContext& context, CProgressInterface* pProgress, Change change)
{
    // Two steps are announced, one for the change and one for the re-fit. Both are reported even
    // when there is no keeper or no current line, so the count always comes out.
    if (pProgress != nullptr)
        pProgress->BeginSubproces(2);
    CPart* pPart = context.GetCurrentPart();
    std::unique_ptr<CMinimalizeReformating> pKeeper;
    if (pPart != nullptr && DocumentBool(context.GetScore(), CScoreContext::kPropKeepLineBreaks)) {
        // The keeper has to be prepared before the indent changes, and Reformat comes after it.
        // The layout is validated in between, and the current line and page are fetched only
        // afterwards, so the change does not work on pointers read earlier.
        pKeeper = std::make_unique<CMinimalizeReformating>(pProgress, pPart);
        pKeeper->Prepare(true);
        context.ValidateIfStale();
    }
    if (CZAZSystem* pLine = context.GetCurrentSystem(); pLine != nullptr && context.GetCurrentPage() != nullptr)
        change(*pLine, *context.GetCurrentPage());
    if (pProgress != nullptr)
        pProgress->Step();
    if (pKeeper != nullptr)
        pKeeper->Reformat(context.GetOperator());
    if (pProgress != nullptr) {
        pProgress->Step();
        pProgress->EndSubproces();
    }
    if (pKeeper == nullptr)
        context.BreakTiffSynchro();
}

} // namespace

int CScoreContext::ChangeLeftIdentProc(CProgressInterface* pProgress, int x)
{
    // The marker stands at left margin plus indent, so the margin is taken off: x = 250 with a
    // margin of 100 gives an indent of 150.
    IndentJob(*this, pProgress, [this, x](CZAZSystem& line, CZAZPage& page) {
        line.ChangeLeftIdent(m_pOperator, x - page.GetPageInfo().leftMargin);
    });
    return 0;
}

int CScoreContext::ChangeRightIdentProc(CProgressInterface* pProgress, int x)
{
    // Mirrors the right indent's marker. On a page 2100 wide with a right margin of 100, x = 1900
    // gives an indent of 100.
    IndentJob(*this, pProgress, [this, x](CZAZSystem& line, CZAZPage& page) {
        line.ChangeRightIdent(m_pOperator, page.GetDimensions().cx - x - page.GetPageInfo().rightMargin);
    });
    return 0;
}

void CScoreContext::ChangeStaffLinePos(int x)
{
    ValidateIfStale();
    if (m_pCurrentSystem != nullptr && m_pCurrentPage != nullptr)
        m_pCurrentSystem->ChangeStaffNamePos(m_pOperator, x - m_pCurrentPage->GetPageInfo().leftMargin);
}

void CScoreContext::ChangeSystemTopOffset(int y)
{
    ValidateIfStale();
    // What is passed on is the distance from the line's top on the page to the new position, not
    // the position itself.
    if (m_pCurrentSystem != nullptr)
        m_pCurrentSystem->ChangeTopOffset(m_pOperator, y - m_pCurrentSystem->GetTopPosOnPage());
    BreakTiffSynchro();
}

namespace {

// An index outside the line, or no line at all, gives null. ChangeStaffTopPos relies on this when
// it asks for staff -1 above the first one.
CZAZStaff* LineStaff(const CZAZSystem* pLine, int nStaff)
{
    if (pLine == nullptr || nStaff < 0 || static_cast<size_t>(nStaff) >= pLine->GetStaves().size())
        return nullptr;
    return pLine->GetStaves()[static_cast<size_t>(nStaff)];
}

} // namespace

void CScoreContext::ChangeStaffTopPos(int nStaff, int y)
{
    ValidateIfStale();
    CZAZStaff* pStaff = LineStaff(m_pCurrentSystem, nStaff);
    if (pStaff == nullptr)
        return;
    CZAZStaff* pPrevious = LineStaff(m_pCurrentSystem, nStaff - 1);
    // The new distance is the old one plus the movement. A staff at 500 with top distance 40,
    // dragged to 530, gives 70. If the staff above has a bottom distance of 30 the whole gap is
    // 100, and each staff gets 50. An odd gap loses one unit in the halving, and a negative one
    // becomes 0. The sums are 64-bit so that they cannot overflow before the clamp.
    int64_t t = int64_t{y} - m_pCurrentSystem->GetTopPosOnPageForStaff(pStaff) + pStaff->GetTopDistance();
    if (pPrevious != nullptr) {
        // The gap between the two staves is split evenly.
        t += pPrevious->GetBottomDistance();
        const auto nHalf = static_cast<int32_t>(std::clamp<int64_t>(t, 0, INT32_MAX) / 2);
        pStaff->SetTopDistance(m_pOperator, nHalf);
        pPrevious->SetBottomDistance(m_pOperator, nHalf);
    } else {
        pStaff->SetTopDistance(m_pOperator, static_cast<int32_t>(std::clamp<int64_t>(t, 0, INT32_MAX)));
    }
    BreakTiffSynchro();
}

void CScoreContext::ChangeStaffSize(int nStaff, int y)
{
    ValidateIfStale();
    CZAZStaff* pStaff = LineStaff(m_pCurrentSystem, nStaff);
    if (pStaff == nullptr)
        return;
    const int64_t nTop = m_pCurrentSystem->GetTopPosOnPageForStaff(pStaff);
    // The span is the difference between the staff's top and bottom positions, and it is the
    // divisor below, so zero must be replaced first.
    int64_t nSpan =
        int64_t(uint32_t(pStaff->GetTopPos()) | 0x80000u) - int64_t(uint32_t(pStaff->GetBottomPos()) | 0x80000u);
    // A staff of one line has no span of its own: it is laid out over five lines, and sized so.
    if (nSpan == 0)
        nSpan = CZAZStaff::kTopStep - CZAZStaff::kBottomStep;
    // Each line distance covers two units of the span: with a span of 8, a bottom marker 80 below
    // the top gives 2 * 80 / 8 = 20. Results under 3 become 2, which also catches a marker dragged
    // above the staff's top.
    int64_t nDistance = 2 * (int64_t{y} - nTop) / nSpan;
    if (nDistance < 3)
        nDistance = 2;
    pStaff->SetLineDistance(m_pOperator, static_cast<int32_t>(std::min<int64_t>(nDistance, INT32_MAX)));
    BreakTiffSynchro();
}

void CScoreContext::ChangeStaffBottomSpace(int nStaff, int y)
{
    ValidateIfStale();
    CZAZStaff* pStaff = LineStaff(m_pCurrentSystem, nStaff);
    if (pStaff == nullptr)
        return;
    const int64_t nBottom = int64_t{m_pCurrentSystem->GetTopPosOnPageForStaff(pStaff)} + pStaff->GetHeight();
    // A marker dragged above the staff's bottom gives a negative space, which is stored as 0.
    pStaff->SetBottomDistance(m_pOperator, static_cast<int32_t>(std::clamp<int64_t>(y - nBottom, 0, INT32_MAX)));
    BreakTiffSynchro();
}

void CScoreContext::ChangeTitlePos(int y)
{
    ValidateIfStale();
    if (m_pCurrentPage == nullptr || m_pCurrentPart == nullptr)
        return;
    // The title's marker stands below its text, so the height and the top margin both come off.
    // What remains is the stored offset, which may be negative.
    m_pCurrentPart->SetParam(m_pOperator, CPart::kTitlePosition,
                             y - m_pCurrentPage->GetTitleHeight() - m_pCurrentPage->GetPageInfo().topMargin);
}

void CScoreContext::ChangeComposerPos(int y)
{
    ValidateIfStale();
    if (m_pCurrentPage == nullptr || m_pCurrentPart == nullptr)
        return;
    m_pCurrentPart->SetParam(m_pOperator, CPart::kComposerPosition,
                             y - m_pCurrentPage->GetTitleHeight() - m_pCurrentPage->GetComposerHeight()
                                 - m_pCurrentPage->GetPageInfo().topMargin);
}

namespace {

using MarginSetter = void (CPageInfoManager::*)(int, int32_t);

// The setter, chosen by the caller, changes a copy of the part's templates for the current page's
// number. The part itself changes only through SetPageTemplates, which receives the operator.
void ChangeMargin(CScoreContext& context, MarginSetter setter, int32_t nDelta, bool bKeepLineBreaks)
{
    CPart* pPart = context.GetCurrentPart();
    CZAZPage* pPage = context.GetCurrentPage();
    if (pPart == nullptr || pPage == nullptr)
        return;
    CPageInfoManager copy = pPart->GetPageTemplates();
    (copy.*setter)(pPart->GetNumOfPage(pPage), nDelta);
    pPart->SetPageTemplates(context.GetOperator(), copy, bKeepLineBreaks, nullptr);
    context.BreakTiffSynchro();
}

} // namespace

void CScoreContext::ChangeFitToPage_TopMargin(int y)
{
    ValidateIfStale();
    if (m_pCurrentPage != nullptr)
        ChangeMargin(*this, &CPageInfoManager::Set_FitToPageTopMarginPos_delta,
                     y - m_pCurrentPage->GetPageInfo().topMargin, false);
}

void CScoreContext::ChangeFitToPage_BottomMargin(int y)
{
    ValidateIfStale();
    if (m_pCurrentPage != nullptr) {
        const CPageInfo& page = m_pCurrentPage->GetPageInfo();
        // A positive delta widens the margin. With height 2970 and bottom margin 200 the marker
        // stands at 2770; dragged up to 2750 it gives 2970 - 2750 - 200 = 20.
        ChangeMargin(*this, &CPageInfoManager::Set_FitToPageBottomMarginPos_delta, page.height - y - page.bottomMargin,
                     false);
    }
}

void CScoreContext::ChangeFitToPage_LeftMargin(int x)
{
    ValidateIfStale();
    if (m_pCurrentPage != nullptr)
        ChangeMargin(*this, &CPageInfoManager::Set_FitToPageLeftMarginPos_delta,
                     x - m_pCurrentPage->GetPageInfo().leftMargin, DocumentBool(m_pScore, kPropKeepLineBreaks));
}

void CScoreContext::ChangeFitToPage_RightMargin(int x)
{
    ValidateIfStale();
    if (m_pCurrentPage != nullptr) {
        const CPageInfo& page = m_pCurrentPage->GetPageInfo();
        ChangeMargin(*this, &CPageInfoManager::Set_FitToPageRightMarginPos_delta, page.width - x - page.rightMargin,
                     DocumentBool(m_pScore, kPropKeepLineBreaks));
    }
}

} // namespace vq
