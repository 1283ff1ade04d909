// The controller's edits behind the score view's voice, chord and controller-lane commands.

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kStepDefaultVoices = 44100;
constexpr uint32_t kStepAlignSymbols = 41745;

} // namespace

// Opens no undo step of its own, so the caller must have one open on pOperator, as DefaultVoices
// does. A null part, or a part without a system manager, is left as it is.
void CScoreContext::ReorderVoicesOfPart(CPart* pPart, CScoreOperator* pOperator)
{
    CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    if (pManager == nullptr)
        return;
    // Every measure: rows down, and the measures along each row.
    for (CMeasure* pRow = pManager->GetFirstMeasure(false); pRow != nullptr; pRow = pRow->GetDownMeasure(false)) {
        for (CMeasure* pMeasure = pRow; pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure())
            pMeasure->ReorderVoices(pOperator, false, false);
    }
}

void CScoreContext::DefaultVoices()
{
    // The validation runs first, so the current part is read after any refresh it makes. No step
    // is open yet, so leaving here needs no FinishOperation.
    if (!ValidateIfStale() || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepDefaultVoices);
    m_pCurrentPart->DefaultVoices(m_pOperator);
    // The reordering belongs to the same step as the new voices, so one undo takes back both.
    ReorderVoicesOfPart(m_pCurrentPart, m_pOperator);
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

// The chord chunk's tag tells the score which kind of symbol to align. The pages are rearranged
// after the step is closed, so that work is not part of the open step.
void CScoreContext::AlignChordsToSelected()
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepAlignSymbols);
    m_pScore->ChunksAlignToSelected(m_pOperator, CGuitarChordChunk::kTag);
    m_pOperator->FinishOperation();
    RearrangePages();
}

namespace {

// The lane edits run with the wait cursor, which comes back even when the edit throws.
class ScopedWaitCursor
{
public:
    // A null view is allowed: the constructor and the destructor then both do nothing.
    explicit ScopedWaitCursor(IScoreContextView* pView) : m_pView(pView)
    {
        if (m_pView != nullptr)
            m_pView->BeginWaitCursor();
    }
    ~ScopedWaitCursor()
    {
        if (m_pView != nullptr)
            m_pView->EndWaitCursor();
    }
    // A copy would call EndWaitCursor a second time for one BeginWaitCursor, so copying is ruled
    // out.
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    // Not owned. The view must outlive this object, because the destructor still calls it.
    IScoreContextView* m_pView;
};

} // namespace

bool CScoreContext::ClearVelocity()
{
    // Declared first and therefore destroyed last: the wait cursor stays up through UpdateAllViews
    // as well as the edit.
    ScopedWaitCursor cursor(m_pView);
    // A missing score counts as no change, so the views are left alone and the caller gets false.
    const bool bChanged = m_pScore != nullptr && m_pScore->ClearVelocity(m_pOperator);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

bool CScoreContext::ClearTempo()
{
    ScopedWaitCursor cursor(m_pView);
    const bool bChanged = m_pScore != nullptr && m_pScore->ClearTempo(m_pOperator);
    if (bChanged) {
        // The lane's rectangles are rebuilt before the views update, so the redraw finds the new
        // ones. This happens without a view too.
        RecreateSystemRectanglesForTempoController();
        if (m_pView != nullptr)
            m_pView->UpdateAllViews();
    }
    return bChanged;
}

bool CScoreContext::NormalizeVelocity(double dFactor)
{
    ScopedWaitCursor cursor(m_pView);
    const bool bChanged = m_pScore != nullptr && m_pScore->NormalizeVelocity(m_pOperator, dFactor);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

bool CScoreContext::NormalizeTempo(double dFactor)
{
    ScopedWaitCursor cursor(m_pView);
    // The factor is handed on unchecked, so its valid range is the score's matter. As in
    // ClearTempo, a true result leads to rebuilt rectangles first and updated views second.
    const bool bChanged = m_pScore != nullptr && m_pScore->NormalizeTempo(m_pOperator, dFactor);
    if (bChanged) {
        RecreateSystemRectanglesForTempoController();
        if (m_pView != nullptr)
            m_pView->UpdateAllViews();
        // The next access revalidates.
        m_nValidatedLayout = 0;
    }
    return bChanged;
}

} // namespace vq
