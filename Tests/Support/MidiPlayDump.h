#pragma once
// The MIDI model as the messages it plays, one block a track ("track N") and one line a message
// ("tick kind fields"), the lines of one tick sorted: the form Tests/MIDI/midi_dump.py prints for
// mido's reading of a file, so that the two can be compared as text. What the model holds in
// another shape than the file is turned back here, in one place: a note is its note-on at its
// start and its note-off at the end of its tie chain (note-ons of velocity 0 were read as
// note-offs of velocity 64), a coarse controller with a fine part is the controller and its LSB
// controller, a default program change is the program of its instrument, system exclusive data
// loses its closing 0xF7 and an end of track is not shown.

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiMetaText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiPitchBend.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiSysExEvent.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Walk/MidiTrackIterator.h"
#include "TestsDir.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {

inline std::string PlayDumpHex(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        out += digits;
    }
    return out;
}

inline int PlayDumpChannel(const CMidiTrackEvent* pEvent)
{
    const auto* pChannelEvent = MidiEventCast<CMidiEvent>(pEvent);
    const CMidiInstrument* pInstrument = pChannelEvent ? pChannelEvent->GetInstrument() : nullptr;
    return pInstrument ? pInstrument->GetChannel() : -1;
}

// The lines one event plays; none for what the file form does not show.
inline std::vector<std::string> PlayDumpLines(CMidiTrackEvent* pEvent)
{
    const std::string ch = std::to_string(PlayDumpChannel(pEvent));
    if (auto* pNote = MidiEventCast<CMidiNote>(pEvent)) {
        if (pNote->GetPrevTiedNote())
            return {};
        return {"on " + ch + ' ' + std::to_string(pNote->GetPitch()) + ' ' + std::to_string(pNote->GetVelocity())};
    }
    if (auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent)) {
        auto* pNote = MidiEventCast<CMidiNote>(pEnd->GetOwner());
        if (!pNote)
            return {};
        return {"off " + std::to_string(PlayDumpChannel(pNote)) + ' ' + std::to_string(pNote->GetPitch()) + ' '
                + std::to_string(pNote->GetOffVelocity())};
    }
    if (auto* pControl = MidiEventCast<CMidiControlEvent>(pEvent)) {
        const int n = pControl->GetControllerNumber();
        if (!pControl->IsMSB())
            return {"cc " + ch + ' ' + std::to_string(n) + ' ' + std::to_string(pControl->GetValue())};
        std::vector<std::string> lines{"cc " + ch + ' ' + std::to_string(n) + ' '
                                       + std::to_string(pControl->GetValue() >> 7)};
        if ((pControl->GetValue() & 0x7F) != 0)
            lines.push_back("cc " + ch + ' ' + std::to_string(n + 32) + ' '
                            + std::to_string(pControl->GetValue() & 0x7F));
        return lines;
    }
    if (auto* pProgram = MidiEventCast<CMidiProgramChange>(pEvent))
        return {"pc " + ch + ' ' + std::to_string(pProgram->GetInstrumentType())};
    if (auto* pBend = MidiEventCast<CMidiPitchBend>(pEvent))
        return {"bend " + ch + ' ' + std::to_string(pBend->GetBend())};
    if (auto* pKey = MidiEventCast<CMidiKeyPressure>(pEvent))
        return {"kpress " + ch + ' ' + std::to_string(pKey->GetPitch()) + ' ' + std::to_string(pKey->GetPressure())};
    if (auto* pPressure = MidiEventCast<CMidiChannelPressure>(pEvent))
        return {"cpress " + ch + ' ' + std::to_string(pPressure->GetPressure())};
    if (auto* pSysEx = MidiEventCast<CMidiSysExEvent>(pEvent)) {
        std::vector<uint8_t> data = pSysEx->GetSysExData();
        if (!data.empty() && data.back() == 0xF7)
            data.pop_back();
        return {"sysex " + PlayDumpHex(data)};
    }
    if (auto* pMeta = MidiEventCast<CMidiMetaEvent>(pEvent)) {
        if (pMeta->GetMetaType() == CMidiMetaEvent::kEndOfTrack)
            return {};
        char type[4];
        std::snprintf(type, sizeof type, "%02x", pMeta->GetMetaType() & 0xFF);
        std::vector<uint8_t> body = pMeta->GetMetaData();
        // An instrument name with an instrument is written after its channel prefix, which the
        // reader takes back into it: both lines, as the file holds them.
        if (auto* pName = MidiEventCast<CMidiInstrumentNameText>(pMeta)) {
            const std::string text = pName->GetText().ToStdString();
            body.assign(text.begin(), text.end());
            if (const CMidiInstrument* pInstrument = pName->GetInstrument())
                return {"meta 20 " + PlayDumpHex({pInstrument->GetChannel()}),
                        "meta " + std::string(type) + ' ' + PlayDumpHex(body)};
        }
        return {std::string("meta ") + type + ' ' + PlayDumpHex(body)};
    }
    return {"event " + std::to_string(pEvent->GetEventType())};
}

inline std::string DumpMidiPlayOrder(CMidi& midi, bool bMerge)
{
    std::vector<std::vector<std::pair<int64_t, std::string>>> tracks;
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        CMidiPart* pPart = midi.GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            std::vector<std::pair<int64_t, std::string>> lines;
            CMidiTrackIterator it(true, pPart->GetTrack(unsigned(t)), nullptr, false);
            it.Reset(kMidiPlayTime, -1);
            while (it.MoveNext()) {
                if (CMidiTrackEvent* pEvent = it.GetLocation().GetEvent()) {
                    for (std::string& line : PlayDumpLines(pEvent))
                        lines.emplace_back(it.GetCurrentPlayTime(), std::move(line));
                }
            }
            tracks.push_back(std::move(lines));
        }
    }
    if (bMerge) {
        std::vector<std::pair<int64_t, std::string>> all;
        for (auto& lines : tracks)
            all.insert(all.end(), lines.begin(), lines.end());
        tracks.assign(1, std::move(all));
    }
    std::string out;
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::sort(tracks[i].begin(), tracks[i].end());
        out += "track " + std::to_string(i) + '\n';
        for (const auto& [tick, text] : tracks[i])
            out += std::to_string(tick) + ' ' + text + '\n';
    }
    return out;
}

// What a command prints; on failure the command and its output after "failed: ".
inline std::string RunCommand(const std::string& command)
{
    FILE* pPipe = ::popen(command.c_str(), "r");
    if (!pPipe)
        return "popen failed";
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pPipe)) > 0)
        out.append(buffer, n);
    return ::pclose(pPipe) == 0 ? out : "failed: " + command + "\n" + out;
}

// mido's reading of a file in the same form (Tests/MIDI/midi_dump.py, run by Debian's python3).
inline std::string MidoDump(const std::string& path, bool bMerge)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/midi_dump.py '" + path + "'"
                      + (bMerge ? " --merge" : ""));
}

} // namespace vq::test
