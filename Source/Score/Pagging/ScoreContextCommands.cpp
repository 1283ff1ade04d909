// The controller's edits behind the score view's voice, chord and controller-lane commands.

#include "Score/Model/Measure.h"
#include "Score/Model/Part.h"
#include "Score/Model/Score.h"
#include "Score/Model/SystemManager.h"
#include "Score/Operations/ScoreOperator.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

namespace {

// Names of the undo steps.
constexpr uint32_t kStepDefaultVoices = 44100;
constexpr uint32_t kStepAlignSymbols = 41745;

} // namespace

void CScoreContext::DefaultVoices()
{
    if (!ValidateIfStale() || m_pCurrentPart == nullptr || m_pOperator == nullptr)
        return;
    CSystemManager* pManager = m_pCurrentPart->GetSystemManager();
    m_pOperator->BeginOperation(kStepDefaultVoices);
    m_pCurrentPart->DefaultVoices(m_pOperator);
    if (pManager != nullptr) {
        for (CMeasure* pRow = pManager->GetFirstMeasure(false); pRow != nullptr; pRow = pRow->GetDownMeasure(false)) {
            for (CMeasure* pMeasure = pRow; pMeasure != nullptr; pMeasure = pMeasure->GetNextMeasure())
                pMeasure->ReorderVoices(m_pOperator, false, false);
        }
    }
    m_pOperator->FinishOperation();
    CancelSelectionRect(true);
}

void CScoreContext::AlignChordsToSelected()
{
    if (m_pScore == nullptr || m_pOperator == nullptr)
        return;
    m_pOperator->BeginOperation(kStepAlignSymbols);
    m_pScore->ChunksAlignToSelected(m_pOperator, CGuitarChordChunk::kTag);
    m_pOperator->FinishOperation();
    RearrangePages();
}

bool CScoreContext::ClearVelocity()
{
    const bool bChanged = m_pScore != nullptr && m_pScore->ClearVelocity(m_pOperator);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

bool CScoreContext::ClearTempo()
{
    const bool bChanged = m_pScore != nullptr && m_pScore->ClearTempo(m_pOperator);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

bool CScoreContext::NormalizeVelocity(double dFactor)
{
    const bool bChanged = m_pScore != nullptr && m_pScore->NormalizeVelocity(m_pOperator, dFactor);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

bool CScoreContext::NormalizeTempo(double dFactor)
{
    const bool bChanged = m_pScore != nullptr && m_pScore->NormalizeTempo(m_pOperator, dFactor);
    if (bChanged && m_pView != nullptr)
        m_pView->UpdateAllViews();
    return bChanged;
}

} // namespace vq
