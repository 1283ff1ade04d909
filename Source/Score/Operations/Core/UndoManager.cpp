/*
 * Keeps the finished operations in one vector, split by a position: entries below it are in force,
 * entries from it on are undone and wait for redo. Undo executes a freshly built inverse of the
 * entry just below the position, while redo executes the stored entry itself. Adding, undoing,
 * redoing and marking a save all end by comparing the position with the clean one and telling the
 * document the result.
 */
#include "Score/Operations/Core/UndoManager.h"

#include "Mac/MacMFC/String.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager()
{
    // Entries go newest first; the vector's own destructor promises no such order.
    while (!m_history.empty())
        m_history.pop_back();
}

void CUndoManager::AddOperation(std::unique_ptr<COperation> pOperation)
{
    if (!pOperation) {
        qCWarning(lcScore, "CUndoManager::AddOperation: no operation given; the history is unchanged");
        return;
    }
    // The undone tail has to go before the append. With five entries and position 3, two are
    // dropped, the new one lands at index 3 and the position becomes 4.
    RemoveRedoOperations();
    m_history.push_back(std::move(pOperation));
    m_nPosition = m_history.size();
    UpdateDocumentModified();
}

void CUndoManager::RemoveRedoOperations()
{
    while (m_history.size() > m_nPosition)
        m_history.pop_back();
    // A save made in the dropped tail can't be reached again. If it was at 5 and the history is
    // cut to 3, two new steps would otherwise reach 5 and pass for the saved state.
    if (m_nCleanPosition && *m_nCleanPosition > m_nPosition)
        m_nCleanPosition.reset();
}

bool CUndoManager::CanUndo() const
{
    return m_nPosition > 0;
}

bool CUndoManager::CanRedo() const
{
    return m_nPosition < m_history.size();
}

bool CUndoManager::Undo()
{
    if (!CanUndo())
        return false;
    std::unique_ptr<COperation> pInverse = m_history[m_nPosition - 1]->CreateInverted();
    if (!pInverse) {
        qCWarning(lcScore, "CUndoManager::Undo: no inverse could be built; nothing was undone");
        return false;
    }
    if (!pInverse->Execute())
        qCWarning(lcScore, "CUndoManager::Undo: part of the step could not be undone");
    // The inverse is destroyed before the position moves and the document is notified.
    pInverse.reset();
    --m_nPosition;
    UpdateDocumentModified();
    return true;
}

bool CUndoManager::Redo()
{
    if (!CanRedo())
        return false;
    ++m_nPosition;
    if (!m_history[m_nPosition - 1]->Execute())
        qCWarning(lcScore, "CUndoManager::Redo: part of the step could not be redone");
    UpdateDocumentModified();
    return true;
}

int32_t CUndoManager::GetUndoStackLength() const
{
    return static_cast<int32_t>(m_nPosition);
}

int32_t CUndoManager::GetRedoStackLength() const
{
    return static_cast<int32_t>(m_history.size() - m_nPosition);
}

COperation* CUndoManager::GetLastOperation() const
{
    return m_nPosition > 0 ? m_history[m_nPosition - 1].get() : nullptr;
}

void CUndoManager::UpdateContentsList(IUndoListSink& list, uint32_t nCommandID) const
{
    list.ResetContent();
    auto addName = [&list](const COperation& operation) {
        CString strName;
        strName.LoadStringA(operation.GetNameID());
        list.AddString(strName.GetString());
    };
    int nListed = 0;
    if (nCommandID == kUndoCommandID) {
        // The unsigned counter stays one above the index it reads, so the loop can end at 0:
        // position 3 lists indexes 2, 1 and 0.
        for (size_t i = m_nPosition; i > 0 && nListed < kMaxListedEntries; --i, ++nListed)
            addName(*m_history[i - 1]);
    } else if (nCommandID == kRedoCommandID) {
        for (size_t i = m_nPosition; i < m_history.size() && nListed < kMaxListedEntries; ++i, ++nListed)
            addName(*m_history[i]);
    }
}

void CUndoManager::MarkCleanPosition()
{
    m_nCleanPosition = m_nPosition;
    UpdateDocumentModified();
}

void CUndoManager::ForgetCleanPosition()
{
    m_nCleanPosition.reset();
    UpdateDocumentModified();
}

void CUndoManager::UpdateDocumentModified()
{
    // An empty optional is unequal to every position, so without a clean position the document
    // counts as modified.
    if (m_pDocument)
        m_pDocument->SetModified(m_nCleanPosition != m_nPosition);
}

} // namespace vq
