/*
 * Turns a block of bytes into one of two runs. With bit 6 of the first byte, the rest becomes a
 * text that is offered to a set of event parameters; otherwise the rest is read as a MIDI file,
 * part of it is copied or cut, and the result is pasted back into the same part. The model is
 * dumped between the cut and the paste, so the later comparisons judge the paste alone. A true
 * result also covers input that cannot be used; false is kept for a broken rule.
 */
#include "MIDI/Model/MidiClipboardFuzzEntry.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiClipboard.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/FileMidiDocument.h"
#include "Support/MidiModelDump.h"
#include "Support/MidiPlayDump.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace vq::test {

namespace {

constexpr size_t kRequestBytes = 8;
// A cell's text is short; longer ones only cost time.
constexpr size_t kMaxText = 512;

// The bytes are copied out because the writer dies with this function. An empty vector stands for
// a failed write, which the caller counts as a broken rule.
std::vector<uint8_t> WrittenFile(CMidi& midi)
{
    CMidiFileWriter writer(&midi);
    if (!writer.WriteToMemory(kMidiPlayTime, false))
        return {};
    return std::vector<uint8_t>(writer.GetData(), writer.GetData() + writer.GetLength());
}

// Every kind of parameter takes the text; what it accepted must be a value it can hold.
bool CheckParameterTexts(const uint8_t* pData, size_t nSize)
{
    // The size is cut to 512 before it is narrowed to int.
    const CString strText(reinterpret_cast<const char*>(pData), static_cast<int>(std::min(nSize, kMaxText)));
    FileMidiDocument document;
    CMidiPart* pPart = document.Midi().InsertNewPart(0);
    pPart->AppendTrack(new CMidiTrack(document.Midi().GenID(), pPart, false));
    for (int s = 0; s < 3; ++s)
        pPart->AppendNewSystem(true);
    CMidiNote* pNote =
        CMidiNote::OpInsert(document.GetOperator(), pPart->GetSystem(1)->GetMeasure(1), nullptr, 30, 500, 60, 64);
    if (!pNote)
        return false;
    std::vector<std::unique_ptr<CMidiParam>> params;
    for (int n = 0; n < 6; ++n)
        params.push_back(pNote->GetParam(n));
    // The parameters a note offers are joined by four built by hand, so numeric, bounded, hex and
    // string kinds are tried whatever the note returns. Null entries are skipped in the loop.
    params.push_back(std::make_unique<CMidiNumericParam>(CString(), 0, pNote, 5, 16));
    params.push_back(std::make_unique<CMidiNumericBoundParam>(CString(), 0, -8192, 8191, pNote, 5, 10, 1283));
    params.push_back(std::make_unique<CMidiHexDataParam>(CString(), 0, nullptr, pNote, 5, -1));
    params.push_back(std::make_unique<CMidiStringParam>(CString(), CString(), pNote, 5, 8));
    for (const std::unique_ptr<CMidiParam>& pParam : params) {
        if (!pParam)
            continue;
        // The answer is ignored: this call has to cope with any text, while Set() decides whether
        // the value is checked.
        pParam->IsValid(strText);
        if (!pParam->Set(strText))
            continue;
        pParam->GetString();
        if (const auto* pNumber = dynamic_cast<const CMidiNumericParam*>(pParam.get());
            pNumber && !pNumber->IsInRange(pNumber->GetValue()))
            return false;
        if (auto* pBytes = dynamic_cast<CMidiHexDataParam*>(pParam.get())) {
            // The bytes are kept before the parameter is set from its own text, because that call
            // overwrites them.
            const std::vector<uint8_t> bytes = pBytes->GetBytes();
            if (!pBytes->Set(pBytes->GetString()) || pBytes->GetBytes() != bytes)
                return false;
        }
    }
    return true;
}

} // namespace

bool FuzzMidiClipboard(const uint8_t* pData, size_t nSize)
{
    // Too little input is no failure. The upper limit lets the sizes be narrowed to int below.
    if (nSize < kRequestBytes || nSize > size_t(INT_MAX))
        return true;
    const uint8_t* h = pData;
    if (h[0] & 0x40)
        return CheckParameterTexts(pData + kRequestBytes, nSize - kRequestBytes);

    FileMidiDocument document(true);
    CMidiFileReader reader(static_cast<int>(nSize - kRequestBytes), pData + kRequestBytes);
    if (!reader.ReadFromMemory(&document.Midi()) || document.Midi().GetNumParts() == 0)
        return true;
    CMidiPart* pPart = document.Midi().GetPart(0);
    const int nFirst = h[5];
    const int nSystems = h[6] % 8;
    // One request byte holds the track flags, so at most eight tracks can be flagged.
    for (int t = 0; t < std::min(pPart->GetNumTracks(false), 8); ++t) {
        if (!(h[7] & (1 << t)))
            continue;
        for (int s = nFirst; s < nFirst + nSystems && s < pPart->GetNumSystems(); ++s) {
            if (CMidiMeasure* pMeasure = pPart->GetSystem(unsigned(s))->GetMeasureByTrack(pPart->GetTrack(unsigned(t))))
                pMeasure->ToCopyAll(true, false);
        }
    }
    CMidiClipboard clipboard;
    const bool bTrack = (h[0] & 0x10) != 0;
    const bool bCut = (h[0] & 0x20) != 0;
    // Byte 7 serves twice: 0x06 flags tracks 1 and 2, and its low three bits also ask for track 6,
    // which becomes track 2 in a part of three.
    CMidiTrack* pTrack = pPart->GetTrack(unsigned(std::clamp(int(h[7] & 7), 0, pPart->GetNumTracks(false) - 1)));
    // A cut goes on to the paste whatever it took, while a copy that took nothing ends the run as
    // a pass.
    if (bCut) {
        if (bTrack)
            clipboard.CutTrack(pTrack);
        else
            clipboard.CutPart(pPart);
    } else if (!(bTrack ? clipboard.CopyTrack(pTrack) : clipboard.CopyPart(pPart))) {
        return true;
    }
    pPart->ToCopyAll(false, true);

    const std::string before = DumpMidiModel(document.Midi());
    const std::string played = DumpMidiPlayOrder(document.Midi(), false);
    // A second byte of 2 gives three repetitions; one of 0x83 gives a million, which asks for a
    // paste far too long.
    const int nRepetitions = (h[1] & 0x80) ? 1000000 : 1 + (h[1] & 3);
    const int64_t nTime = (int64_t{h[2]} << 8) | h[3];
    // The two bits can hold 3, which wraps to the first mode.
    const auto nMode = static_cast<MidiPasteMode>((h[0] & 3) % 3);
    // Counted after the cut, whose own step must not be taken for the paste's.
    const int32_t nSteps = document.UndoManager().GetUndoStackLength();
    if (!clipboard.Paste(pPart, nRepetitions, nTime, static_cast<int8_t>(h[4]), nMode, (h[0] & 4) != 0,
                         (h[0] & 8) != 0))
        return DumpMidiModel(document.Midi()) == before && document.UndoManager().GetUndoStackLength() == nSteps;
    const std::vector<uint8_t> pasted = WrittenFile(document.Midi());
    if (pasted.empty())
        return false;
    FileMidiDocument again;
    CMidiFileReader readBack(static_cast<int>(pasted.size()), pasted.data());
    if (!readBack.ReadFromMemory(&again.Midi()))
        return false;
    // The paste is one step, and its undo gives back what played. (The model's own undo of moves of
    // an end of track over measures made in the same step, and of the order of events at one
    // offset, is not exact; neither plays.)
    const int32_t nAdded = document.UndoManager().GetUndoStackLength() - nSteps;
    // A paste that left no step has nothing to undo, so there is nothing to compare.
    if (nAdded == 0)
        return true;
    if (nAdded != 1 || !document.UndoManager().Undo())
        return false;
    return DumpMidiPlayOrder(document.Midi(), false) == played;
}

} // namespace vq::test
