#include "MIDI/Midi2ScoreFuzzEntry.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/File/MidiFileReader.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Score/Score.h"
#include "Support/FileMidiDocument.h"
#include "Support/TestScoreDocument.h"

#include <algorithm>
#include <climits>

namespace vq::test {

bool FuzzMidi2Score(const uint8_t* pData, size_t nSize)
{
    if (nSize > static_cast<size_t>(INT_MAX))
        return true;
    FileMidiDocument document;
    CMidiFileReader reader(static_cast<int>(nSize), pData);
    if (!reader.ReadFromMemory(&document.Midi()))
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
