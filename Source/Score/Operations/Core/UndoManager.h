#pragma once
// The document's undo history: the finished transactions, oldest first, and a position, the
// entry that the next undo reverts. Adding a step drops the undone steps after the position.
// The history also remembers the position at which the document was last saved, and keeps the
// document's modified flag true exactly while the position is elsewhere, so that undoing past
// a save, or redoing back to it, is seen by the save question.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class COperation;
class IOperationDocument;

// Receives the names of history entries, one line each; a list box of the undo-list dialog.
class IUndoListSink
{
public:
    virtual void ResetContent() = 0;
    virtual void AddString(const char* pszText) = 0;

protected:
    ~IUndoListSink() = default;
};

class CUndoManager
{
public:
    static constexpr uint32_t kUndoCommandID = 0xE12B;
    static constexpr uint32_t kRedoCommandID = 0xE12C;
    static constexpr int kMaxListedEntries = 1000;

    CUndoManager();
    ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // The owning document, whose modified flag the history keeps.
    void SetDocument(IOperationDocument* pDocument) { m_pDocument = pDocument; }

    // Drops the undone entries, then appends the operation, which becomes the position.
    void AddOperation(std::unique_ptr<COperation> pOperation);
    void RemoveRedoOperations();
    bool CanUndo() const;
    bool CanRedo() const;
    // Reverts the entry at the position and steps back; false when nothing can be undone.
    bool Undo();
    // Steps forward and executes that entry again; false when nothing can be redone.
    bool Redo();
    int32_t GetUndoStackLength() const;
    int32_t GetRedoStackLength() const;
    // The entry at the position; null when nothing can be undone.
    COperation* GetLastOperation() const;
    // The names of the entries that undo (newest first) or redo would reach.
    void UpdateContentsList(IUndoListSink& list, uint32_t nCommandID) const;

    // Called when the document was saved: the current position becomes the clean one.
    void MarkCleanPosition();
    // For a document no file holds yet: no position is clean, so it counts as changed.
    void ForgetCleanPosition();

private:
    void UpdateDocumentModified();

    std::vector<std::unique_ptr<COperation>> m_history;
    // Entries up to and including the position; 0 is the start.
    size_t m_nPosition = 0;
    // The position of the last save; none once the entries that led there were dropped.
    std::optional<size_t> m_nCleanPosition = 0;
    IOperationDocument* m_pDocument = nullptr;
};

} // namespace vq
