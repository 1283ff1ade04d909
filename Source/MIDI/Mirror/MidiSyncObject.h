#pragma once
// The MIDI end of the one-to-one link between an object of the MIDI model and the score object
// it mirrors (see CScoreSyncObject). The MIDI side learns what its partner is by a type check on
// the partner pointer.

namespace vq {

class CScoreSyncObject;

class CMidiSyncObject
{
public:
    CMidiSyncObject() = default;
    // Clears the partner's pointer only when it still points here.
    virtual ~CMidiSyncObject();
    CMidiSyncObject(const CMidiSyncObject&) = delete;
    CMidiSyncObject& operator=(const CMidiSyncObject&) = delete;

    // Ends the link on both sides; the former partner.
    virtual CScoreSyncObject* DetachCorrespondingScoreObject();

    // Makes s the partner. A partner that s or this object had before loses its pointer here.
    void SetCorrespondingScoreObject(CScoreSyncObject* s);
    CScoreSyncObject* GetCorrespondingScoreObject() const { return m_pScorePartner; }

private:
    friend class CScoreSyncObject;

    CScoreSyncObject* m_pScorePartner = nullptr;
};

} // namespace vq
