/*
 * Runs atoms inside nested transactions and hands each finished one to the undo manager as a
 * single step. Begin and finish calls must balance: only the outermost pair opens and closes the
 * transaction, and ExecuteAtom works between them. CancelOperation reverts the whole nest at once.
 */
#include "Score/Operations/Core/ScoreOperator.h"

#include "Score/File/ScoreIdGenerator.h"
#include "Score/Operations/Core/AtomOperation.h"
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/OperatorStepTrace.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QtGlobal>

#include <utility>

namespace vq {

namespace {

OperatorStepTrace& StepTrace()
{
    static OperatorStepTrace trace;
    return trace;
}

} // namespace

OperatorStepTrace SetOperatorStepTrace(OperatorStepTrace trace)
{
    // After the swap the parameter holds the replaced trace, which goes back to the caller.
    std::swap(StepTrace(), trace);
    return trace;
}

CScoreOperator::CScoreOperator(IOperationDocument* pDocument, CUndoManager* pUndoManager,
                               CScoreIdGenerator* pIdGenerator)
    : m_pDocument(pDocument), m_pUndoManager(pUndoManager), m_pIdGenerator(pIdGenerator)
{
    // A given generator stays the caller's; otherwise the operator owns one, so GetNewID can use
    // the pointer unchecked.
    if (!m_pIdGenerator) {
        m_pOwnIdGenerator = std::make_unique<CScoreIdGenerator>();
        m_pIdGenerator = m_pOwnIdGenerator.get();
    }
}

CScoreOperator::~CScoreOperator()
{
    if (m_pTransaction)
        qCWarning(lcScore, "CScoreOperator destroyed with an open transaction; its changes stay, unrecorded");
}

void CScoreOperator::BeginOperation(uint32_t nNameID)
{
    // Only the outermost name reaches the history: begin 5 then begin 9 gives one transaction
    // named 5 at depth 2.
    if (m_nDepth++ == 0) {
        // A document that makes its MIDI mirror on demand has it before a step's first change,
        // so that every atom of the step finds it.
        if (m_pDocument)
            m_pDocument->GetOperationMidi();
        m_pTransaction = std::make_unique<CMultiOperation>(nNameID);
    }
    if (StepTrace())
        StepTrace()(this, OperatorStepEvent::kBegin, nNameID, m_nDepth);
}

bool CScoreOperator::ExecuteAtom(std::unique_ptr<CAtomOperation> pAtom)
{
    if (!pAtom)
        return false;
    if (!m_pTransaction) {
        qCWarning(lcScore, "CScoreOperator::ExecuteAtom: no open transaction; the change is not made");
        return false;
    }
    // The document comes first, since noting the reach already resolves ids through its score.
    pAtom->SetDocument(m_pDocument);
    pAtom->NoteChangeReach();
    // A failed atom is destroyed unrecorded, while the transaction stays open with its earlier
    // atoms.
    if (!pAtom->Execute())
        return false;
    m_pTransaction->AddOperation(std::move(pAtom));
    return true;
}

void CScoreOperator::FinishOperation()
{
    if (m_nDepth <= 0) {
        // An unbalanced finish, usually after a cancel; the counter must not go below 0, or
        // every later transaction of the document would stay open for good.
        qCWarning(lcScore, "CScoreOperator::FinishOperation: no open transaction; nothing to finish");
        return;
    }
    --m_nDepth;
    if (StepTrace())
        StepTrace()(this, OperatorStepEvent::kFinish, 0, m_nDepth);
    if (m_nDepth != 0)
        return;

    // Moved out first, so the operator holds no transaction while the document and the undo
    // manager are called. An empty step neither marks the document modified nor enters the
    // history.
    std::unique_ptr<CMultiOperation> pTransaction = std::move(m_pTransaction);
    if (pTransaction && !pTransaction->IsEmpty() && m_pUndoManager) {
        if (m_pDocument)
            m_pDocument->SetModified(true);
        m_pUndoManager->AddOperation(std::move(pTransaction));
    }
}

void CScoreOperator::CancelOperation()
{
    if (!m_pTransaction)
        return;
    std::unique_ptr<CMultiOperation> pTransaction = std::move(m_pTransaction);
    // Executed directly, not through ExecuteAtom, so the reversal itself is not recorded.
    std::unique_ptr<COperation> pInverse = pTransaction->CreateInverted();
    if (!pInverse)
        qCWarning(lcScore, "CScoreOperator::CancelOperation: no inverse could be built; the changes stay");
    else if (!pInverse->Execute())
        qCWarning(lcScore, "CScoreOperator::CancelOperation: part of the transaction could not be reverted");
    // Every level ends here: after a cancel at depth 3, finishes still due from the outer levels
    // meet the warning in FinishOperation.
    m_nDepth = 0;
    if (StepTrace())
        StepTrace()(this, OperatorStepEvent::kCancel, 0, 0);
}

uint32_t CScoreOperator::GetNewID()
{
    return m_pIdGenerator->GetNewID();
}

} // namespace vq
