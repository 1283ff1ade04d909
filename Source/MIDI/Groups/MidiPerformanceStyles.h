#pragma once
// The two performance styles: swing plays beamed pairs of eighths long-short (2:1), the random
// style shifts note starts and velocities a little. Both work on a measure's notes as its
// recalculation re-derived them from the score, so every recalculation starts again from the
// written values; display times, lengths and velocities stay.

#include "MIDI/Groups/MidiStyles.h"

#include <cstdint>

namespace vq {

class CMidiNote;
class CMidiTrack;

class CStyleSwing : public CMidiStyle
{
public:
    CStyleSwing() : CMidiStyle(kMidiSwingStyle) {}

    void RecalculateFirst(CMidiMeasure* pMeasure) override;
    // With the neighbours whose eighths pair across the barline.
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;
};

class CMidiRandomStyle : public CMidiStyle
{
public:
    // Seeds the generator all random styles share with the time in seconds.
    CMidiRandomStyle(uint32_t nTimeRange, uint32_t nVelocityRange);

    void RecalculateFirst(CMidiMeasure* pMeasure) override;
    // With the neighbours when the measure starts or ends with a chord.
    void MarkMeasureForRecalculation(CMidiMeasure* pMeasure) override;

    // Moves the note's start and velocity by the next two draws; its display values stay.
    void ModifyNote(CMidiTrack* pTrack, CMidiNote* pNote);
    // The notes tied to the note follow it without gaps and take its velocity.
    void ModifyTiedNotes(CMidiTrack* pTrack, CMidiNote* pNote);

    uint32_t GetTimeRange() const { return m_nTimeRange; }
    uint32_t GetVelocityRange() const { return m_nVelocityRange; }
    void SetRanges(uint32_t nTimeRange, uint32_t nVelocityRange)
    {
        m_nTimeRange = nTimeRange;
        m_nVelocityRange = nVelocityRange;
    }

    // The shared generator: 0 to 2147483647. It never touches the C library's rand, which the
    // sound devices' dither uses.
    static uint32_t Draw();
    // Tests repeat a performance by seeding the generator themselves.
    static void Seed(uint32_t nSeed);

private:
    uint32_t m_nTimeRange;
    uint32_t m_nVelocityRange;
};

} // namespace vq
