/*
 * Keeps both ends of the link between a MIDI object and its score partner in step. Whenever a link
 * ends here, the partner's back pointer is cleared along with this object's own.
 */
#include "MIDI/Mirror/MidiSyncObject.h"

#include "Score/File/ScoreSyncObject.h"

namespace vq {

CMidiSyncObject::~CMidiSyncObject()
{
    if (m_pScorePartner && m_pScorePartner->m_pMidiPartner == this)
        m_pScorePartner->m_pMidiPartner = nullptr;
    m_pScorePartner = nullptr;
}

CScoreSyncObject* CMidiSyncObject::DetachCorrespondingScoreObject()
{
    CScoreSyncObject* pFormer = m_pScorePartner;
    if (pFormer) {
        pFormer->m_pMidiPartner = nullptr;
        m_pScorePartner = nullptr;
    }
    return pFormer;
}

void CMidiSyncObject::SetCorrespondingScoreObject(CScoreSyncObject* s)
{
    if (s == m_pScorePartner)
        return;
    // A former partner that still points here would keep this object reachable after it is
    // deleted.
    if (m_pScorePartner && m_pScorePartner->m_pMidiPartner == this)
        m_pScorePartner->m_pMidiPartner = nullptr;
    m_pScorePartner = s;
    if (!s || s->m_pMidiPartner == this)
        return;
    // If s is still linked to another MIDI object, that link is ended on both sides first, so s
    // never has two MIDI objects claiming it.
    if (CMidiSyncObject* pOther = s->m_pMidiPartner)
        pOther->DetachCorrespondingScoreObject();
    s->m_pMidiPartner = this;
    m_pScorePartner = s;
}

} // namespace vq
