#pragma once
// What the undo operations need of the document whose model they change: the score and the MIDI
// mirror in which atoms find their objects by id, and the document's modified flag. The score
// document implements it.

namespace vq {

class IMidiLookup;
class IScoreLookup;

class IOperationDocument
{
public:
    // The score; null for a document without one (a MIDI document).
    virtual IScoreLookup* GetOperationScore() = 0;
    // The MIDI mirror of the score, or the MIDI document's own model.
    virtual IMidiLookup* GetOperationMidi() = 0;
    virtual void SetModified(bool bModified) = 0;

protected:
    ~IOperationDocument() = default;
};

} // namespace vq
