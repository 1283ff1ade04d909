/*
 * Passes each MIDI event to the real handler first; while recording, a sounding note-on then
 * claims the next slot of a fixed array through an atomic counter, which the query functions read.
 */
#include "Benchmarks/FluidSynthHandled.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include <dlfcn.h>

namespace {

using HandleMidiEvent = int (*)(fluid_synth_t*, fluid_midi_event_t*);

constexpr size_t kMaxHandled = 1 << 20;
std::atomic<bool> g_bRecord{false};
std::atomic<size_t> g_nHandled{0};
std::vector<int64_t> g_endUs(kMaxHandled);

} // namespace

namespace vq::test {

int64_t SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RecordHandledNoteOns(bool bRecord)
{
    // Zeroed before the flag is set, so a new run fills from slot 0; stopping keeps the results.
    if (bRecord)
        g_nHandled = 0;
    g_bRecord = bRecord;
}

size_t HandledNoteOnCount()
{
    // The counter runs on past a full array, hence the cap.
    return std::min(g_nHandled.load(), kMaxHandled);
}

int64_t HandledNoteOnEnd(size_t k)
{
    return k < HandledNoteOnCount() ? g_endUs[k] : 0;
}

} // namespace vq::test

extern "C" int fluid_synth_handle_midi_event(void* data, fluid_midi_event_t* event)
{
    // RTLD_NEXT skips this definition; calling by name would recurse.
    static const auto pfnReal = reinterpret_cast<HandleMidiEvent>(dlsym(RTLD_NEXT, "fluid_synth_handle_midi_event"));
    const int nResult = pfnReal(static_cast<fluid_synth_t*>(data), event);
    // Velocity 0 means note-off in MIDI.
    if (g_bRecord.load(std::memory_order_relaxed) && fluid_midi_event_get_type(event) == 0x90
        && fluid_midi_event_get_velocity(event) > 0) {
        const int64_t nEnd = vq::test::SteadyMicroseconds();
        const size_t n = g_nHandled.fetch_add(1, std::memory_order_relaxed);
        if (n < kMaxHandled)
            g_endUs[n] = nEnd;
    }
    return nResult;
}
