#include "MIDI/Midi2ScoreFuzzEntry.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Score/Score.h"
#include "Support/FileMidiDocument.h"
#include "Support/TestScoreDocument.h"

#include <algorithm>
#include <climits>

namespace vq::test {

namespace {

// What the entry snaps and converts: the reader takes a song of up to twenty thousand bars from a
// few kilobytes, and snapping and converting one of that size takes a minute under the address
// sanitizer, which would keep the fuzzer from everything else. A damaged song of thousands of
// bars says nothing to the conversion that a few hundred do not; the file entry reads and saves
// it whatever its length.
constexpr int kMaxConvertedSystems = 1024;
constexpr int64_t kMaxConvertedEvents = 8192;

bool WithinConversionBound(const CMidi& midi)
{
    int64_t nEvents = 0;
    for (int p = 0; p < midi.GetNumParts(); ++p) {
        const CMidiPart* pPart = midi.GetPart(p);
        if (pPart->GetNumSystems() > kMaxConvertedSystems)
            return false;
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            const CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned>(t));
            for (const CMidiMeasure* pMeasure = pTrack != nullptr ? pTrack->GetFirstMeasure() : nullptr;
                 pMeasure != nullptr; pMeasure = pTrack->GetNextMeasure(pMeasure))
                nEvents += pMeasure->GetNumEvents();
        }
    }
    return nEvents <= kMaxConvertedEvents;
}

} // namespace

bool FuzzMidi2Score(const uint8_t* pData, size_t nSize)
{
    if (nSize > static_cast<size_t>(INT_MAX))
        return true;
    FileMidiDocument document;
    CMidiFileReader reader(static_cast<int>(nSize), pData);
    if (!reader.ReadFromMemory(&document.Midi()))
        return true;
    if (!WithinConversionBound(document.Midi()))
        return true;
    const int64_t grid = std::max<int64_t>(1, document.Midi().GetDivision() / 4);
    CNoteSnapping snapping;
    snapping.SetTolerance(std::max<int64_t>(1, grid / 3));
    snapping.SnapBeginEnd(&document.Midi(), grid, grid);
    CMidi2Score::PrepareMidi(&document.Midi(), true, nullptr);
    TestScoreDocument scoreDocument;
    CScore score;
    score.CreateScoreEmpty(&scoreDocument);
    const bool bSync = CProgressInterface::sWorkSyncAndDontShowProgress;
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    CMidi2Score converter(&document.Midi());
    converter.CreateDocument(&score);
    CProgressInterface::sWorkSyncAndDontShowProgress = bSync;
    return true;
}

} // namespace vq::test
