#pragma once
// Atoms that change a MIDI note: pitch and velocity, the total duration of its tie chain, and
// its time with that duration.

#include "MIDI/Operations/OpMidiEventAtoms.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMidiNote;

// The pitch, and the velocity as play and display velocity along the tie chain; a note without
// score note takes the pitch along its whole chain as well. The display velocity before the
// change is kept, so that undo gives it back too.
class COpMidiNoteChg : public COpMidiEventValueChg
{
public:
    COpMidiNoteChg(CMidiNote* pNote, int nPitch, int nVelocity);
    static bool DoIt(CMidiNote* pNote, int nPitch, int nVelocity);
    static bool DoIt(CMidiNote* pNote, int nPitch, int nVelocity, int nDisplayVelocity);

protected:
    COpMidiNoteChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// The note-off velocity, played and displayed, along the tie chain: a removal records it, so that
// the note undo re-creates ends as it did.
class COpMidiNoteOffChg : public COpMidiEventValueChg
{
public:
    COpMidiNoteOffChg(CMidiNote* pNote, int nOffVelocity, int nDisplayOffVelocity);
    static bool DoIt(CMidiNote* pNote, int nOffVelocity, int nDisplayOffVelocity);

protected:
    COpMidiNoteOffChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// The total duration of the note's tie chain, which the track splits at measure ends.
class COpMidiEventDurationChg : public COpMidiEventValueChg
{
public:
    COpMidiEventDurationChg(CMidiNote* pNote, int64_t nDuration);
    static bool DoIt(CMidiNote* pNote, int64_t nDuration);

protected:
    COpMidiEventDurationChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// The note moved to an absolute time with a total duration; the inverse finds it where the move
// put it.
class COpMidiEventTimeDurationChg : public CMidiAtomOperation
{
public:
    COpMidiEventTimeDurationChg(CMidiNote* pNote, int64_t nTime, int64_t nDuration);

    std::unique_ptr<COperation> CreateInverted() override;
    bool Execute() override;

private:
    COpMidiEventTimeDurationChg() = default;

    int64_t m_nOldTime = 0;
    int64_t m_nOldDuration = 0;
    int64_t m_nNewTime = 0;
    int64_t m_nNewDuration = 0;
    IDArray m_nNewIDs{};
};

} // namespace vq
