/*
 * Both ends of a link change within one call, and m's old back pointer leads to the third object
 * whose link ends too.
 */
#include "Score/File/ScoreSyncObject.h"

#include "MIDI/Mirror/MidiSyncObject.h"

namespace vq {

CScoreSyncObject::~CScoreSyncObject()
{
    if (m_pMidiPartner && m_pMidiPartner->m_pScorePartner == this)
        m_pMidiPartner->m_pScorePartner = nullptr;
    m_pMidiPartner = nullptr;
}

CMidiSyncObject* CScoreSyncObject::DetachCorrespondingMidiObject()
{
    CMidiSyncObject* pFormer = m_pMidiPartner;
    if (pFormer) {
        pFormer->m_pScorePartner = nullptr;
        m_pMidiPartner = nullptr;
    }
    return pFormer;
}

CMidiSyncObject* CScoreSyncObject::SetCorrespondingMidiObject(CMidiSyncObject* m)
{
    CMidiSyncObject* pFormer = m_pMidiPartner;
    if (m == pFormer)
        return pFormer;
    // A former partner that already points to another score object keeps that link.
    if (pFormer && pFormer->m_pScorePartner == this)
        pFormer->m_pScorePartner = nullptr;
    m_pMidiPartner = m;
    if (m && m->m_pScorePartner != this) {
        // Must precede the overwrite of m's pointer: with A-x and B-y linked, giving A y unlinks x
        // and B and returns x.
        if (CScoreSyncObject* pOther = m->m_pScorePartner; pOther && pOther->m_pMidiPartner == m)
            pOther->m_pMidiPartner = nullptr;
        m->m_pScorePartner = this;
    }
    return pFormer;
}

} // namespace vq
