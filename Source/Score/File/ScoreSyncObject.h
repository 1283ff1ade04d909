#pragma once
// The score end of the one-to-one link between a score object and its MIDI mirror. The MIDI end
// is CMidiSyncObject; each side points to the other, and neither owns its partner.

namespace vq {

class CMidiSyncObject;

class CScoreSyncObject
{
public:
    CScoreSyncObject() = default;
    // Clears the partner's pointer only when it still points here.
    virtual ~CScoreSyncObject();
    CScoreSyncObject(const CScoreSyncObject&) = delete;
    CScoreSyncObject& operator=(const CScoreSyncObject&) = delete;

    // Ends the link on both sides; the former partner.
    virtual CMidiSyncObject* DetachCorrespondingMidiObject();

    // Makes m the partner and answers the former one. A partner that m or this object had before
    // loses its pointer here, so that no object stays reachable from a link that has ended.
    CMidiSyncObject* SetCorrespondingMidiObject(CMidiSyncObject* m);
    CMidiSyncObject* GetCorrespondingMidiObject() const { return m_pMidiPartner; }

private:
    friend class CMidiSyncObject;

    CMidiSyncObject* m_pMidiPartner = nullptr;
};

} // namespace vq
