#pragma once
// The lookups by id through which MIDI atoms find the objects they change in the MIDI model of
// the moment: the model's parts, a part's tracks and systems, a system's or a track's measures,
// a measure's events and the instruments of the document's instrument list. Each answers null
// when nothing has the id. The MIDI model implements it.

#include <cstdint>

namespace vq {

class CMidiInstrument;
class CMidiMeasure;
class CMidiPart;
class CMidiSystem;
class CMidiTrack;
class CMidiTrackEvent;

class IMidiLookup
{
public:
    virtual CMidiPart* LookupPart(uint32_t nPartID) = 0;
    virtual CMidiTrack* LookupTrack(CMidiPart* pPart, uint32_t nTrackID) = 0;
    virtual CMidiSystem* LookupSystem(CMidiPart* pPart, uint32_t nSystemID) = 0;
    virtual CMidiMeasure* LookupMeasure(CMidiSystem* pSystem, uint32_t nMeasureID) = 0;
    virtual CMidiMeasure* LookupMeasure(CMidiTrack* pTrack, uint32_t nMeasureID) = 0;
    virtual CMidiTrackEvent* LookupEvent(CMidiMeasure* pMeasure, uint32_t nEventID) = 0;
    // False when the model has no instrument list to look in.
    virtual bool HasInstrumentList() = 0;
    virtual CMidiInstrument* LookupInstrument(uint32_t nInstrumentID) = 0;

protected:
    ~IMidiLookup() = default;
};

} // namespace vq
