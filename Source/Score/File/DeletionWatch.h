#pragma once
// While a read list is finished, finishing one object can delete others of the same list: a
// span its pieces, a pedal line its steps, an event its stand-ins, an unclaimed owner what a
// measure took from it. A watch set up on the thread notes every score object deleted while it
// stands, so that the walks over the read list skip those objects and the list lets them go
// before anything reads them again.

#include <unordered_set>

namespace vq {

class CScoreObject;

class CDeletionWatch
{
public:
    CDeletionWatch() : m_pOuter(s_pCurrent) { s_pCurrent = this; }
    ~CDeletionWatch()
    {
        s_pCurrent = m_pOuter;
        // What went under an inner watch went for the outer one's lists too.
        if (m_pOuter)
            m_pOuter->m_gone.insert(m_gone.begin(), m_gone.end());
    }
    CDeletionWatch(const CDeletionWatch&) = delete;
    CDeletionWatch& operator=(const CDeletionWatch&) = delete;

    // An address stays noted when a later object takes it: the read list's entry it names went.
    bool HasGone(const CScoreObject* pObject) const { return !m_gone.empty() && m_gone.count(pObject) > 0; }

    // The innermost watch of the calling thread, or null.
    static CDeletionWatch* Current() { return s_pCurrent; }
    // Called by every score object as it goes.
    static void NoteDeleted(const CScoreObject* pObject)
    {
        if (s_pCurrent)
            s_pCurrent->m_gone.insert(pObject);
    }

private:
    static inline thread_local CDeletionWatch* s_pCurrent = nullptr;
    std::unordered_set<const CScoreObject*> m_gone;
    CDeletionWatch* m_pOuter;
};

// True when the thread's watch saw the object go.
inline bool HasGoneWhileWatched(const CScoreObject* pObject)
{
    const CDeletionWatch* pWatch = CDeletionWatch::Current();
    return pWatch && pWatch->HasGone(pObject);
}

} // namespace vq
