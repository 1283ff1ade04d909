/*
 * Holds one replaceable factory and calls it anew for each engine request.
 */
#include "MIDI/Model/MidiEngine.h"

#include <utility>

namespace vq {

namespace {

MidiEngineFactory& Factory()
{
    // Made on first use, so a static initialiser elsewhere can already install one.
    static MidiEngineFactory factory;
    return factory;
}

} // namespace

IMidiEngine* GetMidiEngine()
{
    const MidiEngineFactory& factory = Factory();
    return factory ? factory() : nullptr;
}

MidiEngineFactory SetMidiEngineFactory(MidiEngineFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

} // namespace vq
