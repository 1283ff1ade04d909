#pragma once
// The arithmetic with which the dynamics and tempo spans change playback: the velocities of the
// notes under a crescendo or hairpin, and the tempo steps an accelerando writes into the tempo
// track of one measure. Plain numbers in and out, so that the MIDI groups only apply them.

#include <cstdint>
#include <vector>

namespace vq::PlaybackRamps {

// The velocity of each note at its absolute MIDI time (times in the group's order, first and
// last the span's ends), on the straight line from the begin to the end velocity, within 0..127.
// Empty when the velocities are equal or there is no note: the notes keep theirs.
std::vector<int> CrescendoVelocities(int nBegin, int nEnd, const std::vector<int64_t>& times);
// One note's velocity on that line, the first note at t0 and the last at t1.
int CrescendoVelocityAt(int nBegin, int nEnd, int64_t t0, int64_t t1, int64_t t);

// What a crescendo or diminuendo text or hairpin plays between: the velocity in force where it
// sets out, its two levels (per mille), whether it grows, and the velocity of the dynamic mark
// the music reaches right after it (negative without one).
struct DynamicsSpanInput
{
    int inForce = 85;
    int32_t beginLevel = 1000;
    int32_t endLevel = 1000;
    bool growing = true;
    int next = -1;
};

struct DynamicsSpanVelocities
{
    int begin = 0;
    int end = 0;
};

// The span grows (or falls) from the velocity in force, so that its first note plays on where
// the music stood, to the next mark when that lies in its direction; otherwise it changes the
// velocity in force by the ratio of its levels. Both within 0..127.
DynamicsSpanVelocities DynamicsSpanEnds(const DynamicsSpanInput& input);

struct TempoRampInput
{
    int64_t begin = 0;              // MIDI time of the span's first event
    int64_t end = 0;                // MIDI time where its last event ends
    int32_t tempoBPM = 0;           // the tempo in force at the begin
    uint32_t tempoMicroseconds = 0; // the same, in microseconds per quarter
    int32_t beginValue = 100;       // percent of the tempo
    int32_t endValue = 100;
    int64_t measureStart = 0; // the tempo measure being recalculated
    int64_t measureEnd = 0;
};

struct TempoStep
{
    int64_t time = 0;
    int32_t bpm = 0;
    uint32_t microsecondsPerQuarter = 0;
};

// The tempo events the span writes into one measure; none when the span is shorter than ten
// ticks or begins and ends at the same tempo. The measure that reaches the span's end always
// restores the tempo in force before it.
std::vector<TempoStep> TempoSteps(const TempoRampInput& input);

// Microseconds per quarter for a tempo; 0 outside 1..60000000.
uint32_t MicrosecondsForBPM(int64_t nBPM);

} // namespace vq::PlaybackRamps
