#pragma once
// A MIDI state that keeps the record state it is asked for, as one would where recording is
// offered.

#include "Playback/Engine/MidiState.h"

namespace vq::test {

class RecordKeepingState : public CMidiState
{
public:
    using CMidiState::CMidiState;

protected:
    bool KeepsRecState() const override { return true; }
};

} // namespace vq::test
