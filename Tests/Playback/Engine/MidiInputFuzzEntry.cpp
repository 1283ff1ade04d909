/*
 * Feeds arbitrary bytes to MIDI recording as if they came from an input port, then checks the
 * model they leave. A run builds a small document, starts a take, delivers short messages under a
 * hand-driven clock and stops. The clock is shared by the whole process, so runs must follow one
 * another, not overlap.
 */
#include "Playback/Engine/MidiInputFuzzEntry.h"

#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Timer/MidiTimerDll.h"
#include "MIDI/Timer/Timer16.h"
#include "Mac/MacOthers/System/MacMIDIMgr.h"
#include "Playback/Engine/MidiRecState.h"
#include "Playback/Engine/RecordKeepingState.h"
#include "Support/MidiTestDocument.h"

#include <atomic>
#include <vector>

namespace vq::test {

namespace {

// Set back to the same start in FuzzMidiInput, so an input meets the same times on each run. Being
// atomic, it may be read from another thread while the loop advances it.
std::atomic<uint64_t> g_nClock{1'000'000};
uint64_t FuzzClock()
{
    return g_nClock.load();
}

// A port the record callback takes as a real one.
const HMIDIIN kPort = reinterpret_cast<HMIDIIN>(static_cast<uintptr_t>(0x20));

bool ModelIsConsistent(const CMidi& midi)
{
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        const CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            for (const CMidiMeasure* pMeasure = pPart->GetTrack(unsigned(t))->GetFirstMeasure(); pMeasure;
                 pMeasure = pMeasure->GetNextMeasure()) {
                // Starts afresh in each measure. Equal times pass: 0, 0, 5 is in order, 5, 3 is
                // not.
                int64_t nLast = -1;
                for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                    if (pEvent->GetMeasure() != pMeasure || pEvent->GetTime() < nLast || pEvent->GetTime() < 0)
                        return false;
                    nLast = pEvent->GetTime();
                    if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent)) {
                        if (pNote->GetPitch() < 0 || pNote->GetPitch() > 127 || pNote->GetDuration() <= 0
                            || pNote->GetVelocity() < 0 || pNote->GetVelocity() > 127)
                            return false;
                    } else if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent)) {
                        if (pControl->GetControllerNumber() < 0 || pControl->GetControllerNumber() > 127)
                            return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

bool FuzzMidiInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return true;
    // Loaded once per process; if that fails, inputs count as passed because nothing can be
    // recorded.
    static const bool bLoaded = CMidiTimerDll::LoadDLL(nullptr, nullptr);
    if (!bLoaded)
        return true;
    SetTimerClockForTest(&FuzzClock);
    g_nClock = 1'000'000;
    bool bGood = true;
    {
        MidiTestDocument document;
        CMidiPart* pPart = document.AddPart(2, 2);
        const std::string before = DumpMidiModel(document.Midi());
        const int32_t nSteps = document.UndoManager().GetUndoStackLength();
        RecordKeepingState state(&document.Midi());
        state.CreatePlayState();
        state.CreateRecState();
        CMidiRecState& rec = *state.GetRecState();
        // A first byte of 122 gives type 122 % 3 = 2 and a split key of 122 >> 1 = 61; the shift
        // keeps the key within 0 to 127.
        const auto eType = static_cast<RecordingType>(pData[0] % 3);
        rec.SetRecordingTracks({pPart->GetTrack(1), pPart->GetTrack(2)}, {uint32_t(pData[0] >> 1), 128});
        state.OnStartRec(eType);
        CMidiTimerDll::StartRecord(0, nullptr, 0, rec.GetBuffer(), 0xFFFFFFFF, 0xFFFFFFFF, 1, 0);
        size_t i = 1;
        uint32_t nTime = 0;
        while (i < nSize) {
            // Bytes 05 90 3C 40 give a length of 1 + 5 % 3 = 3 and the message 90 3C 40. The end
            // is capped at nSize, so the last message may be cut short or empty.
            const size_t nLength = 1 + pData[i] % 3;
            ++i;
            const std::vector<unsigned char> message(pData + i, pData + std::min(nSize, i + nLength));
            i += nLength;
            // Message time and clock advance together, 7 per message.
            nTime += 7;
            g_nClock += 7;
            CMacMIDIMgr::DeliverInput(message, &midiInputHandler, kPort, message.empty() ? 0 : message[0] & 3, nTime);
            // Now and then the interface thread takes the input, or a step command comes.
            if (!message.empty() && (message[0] & 0x0C) == 0x0C) {
                rec.OnInputEvent();
                if (eType == kRecordStep)
                    rec.OnStepRecordingCmd(CMidiRecState::kFirstStepCommand + message[0] % 20);
            }
        }
        // Takes input still waiting since the last notice before the take is stopped.
        rec.OnInputEvent();
        state.OnStop();
        bGood = ModelIsConsistent(document.Midi()) && !DumpMidiModel(document.Midi()).empty();
        // Real-time takes are one step of the document's history.
        if (eType != kRecordStep && document.UndoManager().GetUndoStackLength() > nSteps) {
            // Undo runs only if the model was consistent and exactly one step was added, as the
            // conditions are tried from left to right.
            bGood = bGood && document.UndoManager().GetUndoStackLength() == nSteps + 1 && document.UndoManager().Undo()
                    && DumpMidiModel(document.Midi()) == before;
        }
    }
    // Recording stops while the test clock is still installed.
    StopRecord16();
    SetTimerClockForTest(nullptr);
    return bGood;
}

} // namespace vq::test
