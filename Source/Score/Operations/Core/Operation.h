#pragma once
// Root of every undoable change: an operation executes itself and builds a new operation whose
// execution undoes it. Atoms change one model object; a multi-operation is one undo step made
// of many.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>

namespace vq {

class COperation
{
public:
    // Join kinds: atoms of one kind that follow each other in a drag may be merged into one.
    // 0 never joins; kind 3 is free.
    static constexpr uint32_t kJoinNone = 0;
    static constexpr uint32_t kJoinMeasureChunkMove = 1;
    static constexpr uint32_t kJoinSystemResize = 2;
    static constexpr uint32_t kJoinStemHeight = 4;
    static constexpr uint32_t kJoinBasePitch = 5;
    static constexpr uint32_t kJoinPoint = 6;
    static constexpr uint32_t kJoinLongChunkProperty = 7;
    static constexpr uint32_t kJoinNoteParam = 8;

    COperation();
    explicit COperation(const CString& strName);
    explicit COperation(uint32_t nNameID);
    virtual ~COperation();
    COperation(const COperation&) = delete;
    COperation& operator=(const COperation&) = delete;

    // The operation whose execution undoes this one; null when none can be built.
    virtual std::unique_ptr<COperation> CreateInverted() = 0;
    // False when the change was not made.
    virtual bool Execute() = 0;
    // Whether this earlier operation can absorb the later one.
    virtual bool IsJoinableWith(const COperation& later) const;
    // Takes over the later operation's result; true when it did, and the later operation is
    // then dropped by its holder.
    virtual bool JoinWith(const COperation& later);
    // What an operation of a join kind must share with a later one that it can absorb: two
    // operations with different non-zero identities never join. 0 tells nothing.
    virtual uint64_t GetJoinIdentity() const { return 0; }
    // Forgets the object pointers cached by the last resolution of ids.
    virtual void InvalidatePointers();
    // Called just before each execution: tells the model how far the change reaches, so that
    // the next layout checks again only what changed. Nothing for a change outside the score.
    virtual void NoteChangeReach() {}

    const CString& GetName() const { return m_strName; }
    uint32_t GetNameID() const { return m_nNameID; }
    uint32_t GetJoinKind() const { return m_nJoinKind; }

protected:
    void SetJoinKind(uint32_t nKind) { m_nJoinKind = nKind; }

private:
    CString m_strName;
    uint32_t m_nNameID = 0;
    uint32_t m_nJoinKind = kJoinNone;
};

} // namespace vq
