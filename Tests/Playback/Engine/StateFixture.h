#pragma once
// A MIDI state of a mirrored score with its play state, over the timer core under test (its fake
// devices, test clock and captured notices).

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/TimerCoreFixture.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiState.h"
#include "Support/MirroredScore.h"

#include <memory>

namespace vq::test {

class StateTest : public TimerCoreTest
{
protected:
    // An instrument that sounds through the engine (a realized one sends its program) makes the
    // playback singleton on first use once any playback has installed the engine's factory; the
    // program deletes it at exit, a test when it ends. A fixture's own playback is gone by now.
    ~StateTest() override { delete CMidiPlayback::m_pInstance; }

    // The instrument manager finds the fake devices and gives the instruments the first.
    void SetUp() override
    {
        TimerCoreTest::SetUp();
        delete CMidiInstrumentManager::m_pInstance;
        CMidiInstrumentManager::GetInstance().SetDeviceMask(0b10);
    }
    CMidiState& StateOf(MirroredScore& mirrored)
    {
        m_pState = std::make_unique<CMidiState>(&mirrored.Midi());
        m_pState->CreatePlayState();
        return *m_pState;
    }
    void TearDown() override
    {
        m_pState.reset();
        delete CMidiInstrumentManager::m_pInstance;
        TimerCoreTest::TearDown();
    }

    // The first staff's instrument plays on the first fake device (slot 1).
    static void OnFirstFakeDevice(MirroredScore& mirrored)
    {
        for (CMidiTrackEvent* pEvent : mirrored.Midi().GetPart(0)->GetTrack(1)->GetFirstMeasure()->GetEvents()) {
            if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote && pNote->GetInstrument()) {
                // Locked, as the console pins an instrument: the assignment at the start keeps it.
                pNote->GetInstrument()->SetDevice(1);
                pNote->GetInstrument()->SetLock(true);
            }
        }
    }

    std::unique_ptr<CMidiState> m_pState;
};

} // namespace vq::test
