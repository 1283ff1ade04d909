// Voice separation on files mido writes: notes that start and end together share a voice,
// notes that start together but end apart or of one pitch go to voices of their own, the voice
// limit holds, and a chord spreads over voices the measure uses that are silent over it.

#include "MIDI/Convert/Midi2ScoreVoices.h"
#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

TEST(Midi2ScoreVoicesTest, GivesChordsOneVoiceAndOverlapsTheNextFreeOne)
{
    struct Case
    {
        const char* name;
        const char* notes;
        int voiceLimit;
        // "pitch:voice" of the first measure's notes in measure order, then the used voices.
        const char* expected;
    };
    const Case cases[] = {
        {"a chord is one voice", "n=0,480,60 n=0,480,64 n=0,480,67", 3, "60:0 64:0 67:0 | 0"},
        {"different ends, different voices", "n=0,480,60 n=0,240,64", 3, "60:0 64:1 | 0 1"},
        {"equal pitches apart", "n=0,480,60 n=0,480,60", 3, "60:0 60:1 | 0 1"},
        {"a note over a sounding voice takes the next", "n=0,480,48 n=120,120,60 n=240,240,62", 3,
         "48:0 60:1 62:1 | 0 1"},
        {"limit 0 leaves the overlapping note without a voice", "n=0,480,60 n=0,240,64", 0, "60:0 64:-1 | 0"},
        {"no voice below limit 0", "n=0,480,60", -1, "60:-1 |"},
        {"a chord spreads to the voices that are silent over it",
         "n=0,240,72 n=0,120,60 n=0,180,55 n=240,240,48 n=240,240,52 n=240,240,64", 3,
         "72:0 60:1 55:2 48:0 52:1 64:2 | 0 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiNotation notation;
        ASSERT_TRUE(notation.ReadNotes("voices", std::string("div=120 time=4/4@0 track=Piano,0,0 ") + c.notes));
        CMidi2Score::PrepareMidi(&notation.Midi(), true, nullptr);
        CMidiTrack* pTrack = notation.Midi().GetPart(0)->GetTrack(1);
        ASSERT_NE(pTrack, nullptr);
        CMidiMeasure* pMeasure = pTrack->GetFirstMeasure();
        CMidi2Score::m_nVoiceLimit = c.voiceLimit;
        CMidiVoicesInfo voices;
        CMidi2Score::CalculateVoices(pMeasure, voices);
        CMidi2Score::m_nVoiceLimit = 3;
        std::string out;
        for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
            if (pNote && pEvent->GetEventType() == CMidiTrackEvent::kNoteOn)
                out += std::to_string(pNote->GetPitch()) + ":" + std::to_string(pNote->GetVoice()) + " ";
        }
        out += "|";
        for (int voice = 0; voice < CMidiMeasure::kVoices; ++voice) {
            if (pMeasure->IsVoiceUsed(voice))
                out += " " + std::to_string(voice);
        }
        EXPECT_EQ(out, c.expected);
    }
}

} // namespace
} // namespace vq::test
