#pragma once
// The single road of every change to a score or its MIDI mirror. A caller opens a transaction,
// lets each primitive change run as an atom and closes the transaction, which then becomes one
// step of the document's undo history. Transactions nest: only the outermost pair opens and
// closes one, so a model operation may run alone or inside a larger edit. An operator without
// an undo history (loading, templates, conversions, private documents) still runs the atoms, and
// drops each transaction when it closes.

#include <cstdint>
#include <memory>

namespace vq {

class CAtomOperation;
class CMultiOperation;
class CScoreIdGenerator;
class CUndoManager;
class IOperationDocument;

class CScoreOperator
{
public:
    // Without an id generator the operator makes one of its own; a given one stays the caller's.
    CScoreOperator(IOperationDocument* pDocument, CUndoManager* pUndoManager, CScoreIdGenerator* pIdGenerator);
    ~CScoreOperator();
    CScoreOperator(const CScoreOperator&) = delete;
    CScoreOperator& operator=(const CScoreOperator&) = delete;

    // Opens a transaction named by a string id (0: no name), or nests one level deeper; the
    // name of a nested call is not used.
    void BeginOperation(uint32_t nNameID);
    // Executes the atom in the open transaction and keeps it there. False without an open
    // transaction or when the atom fails; the refused atom is destroyed.
    bool ExecuteAtom(std::unique_ptr<CAtomOperation> pAtom);
    // Closes one level; the outermost one hands a non-empty transaction to the history and marks
    // the document modified, or drops it.
    void FinishOperation();
    // Reverts everything the open transaction executed and drops it, at any depth.
    void CancelOperation();
    // The next object id of the document: 1 for the first.
    uint32_t GetNewID();

    // Whether finished transactions enter an undo history; without one the model's setters
    // apply their changes directly.
    bool HasUndoManager() const { return m_pUndoManager != nullptr; }
    CUndoManager* GetUndoManager() const { return m_pUndoManager; }
    IOperationDocument* GetDocument() const { return m_pDocument; }
    // Open nesting levels; 0 when no transaction is open.
    int32_t GetDepth() const { return m_nDepth; }

private:
    int32_t m_nDepth = 0;
    IOperationDocument* m_pDocument;
    std::unique_ptr<CMultiOperation> m_pTransaction;
    CUndoManager* m_pUndoManager;
    CScoreIdGenerator* m_pIdGenerator;
    std::unique_ptr<CScoreIdGenerator> m_pOwnIdGenerator;
};

} // namespace vq
