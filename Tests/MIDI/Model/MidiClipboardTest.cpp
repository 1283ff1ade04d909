// The MIDI clipboard: what a copy takes, how the three paste modes prepare their target, how
// tracks and instruments are mapped, that one paste is one undo step, and the measures a paste,
// cut or delete reports for the score's notation. mido reads what we write as the oracle.

#include "MIDI/Model/MidiClipboard.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/MidiPlayDump.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"
#include "Support/ThreadCpuClock.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;
using test::MidoDump;
using test::RunCommand;

// (start, total duration, pitch) of every note that starts a chain, in play order.
using NoteList = std::vector<std::tuple<int64_t, int64_t, int>>;

// Walks the track's events and keeps a note where it has no tied predecessor, with the duration of
// its whole chain, so a note split at a barline appears once. Sorting the tuples settles the order
// of notes that start together, which lets the tests compare whole lists.
NoteList NotesOf(const CMidiTrack* pTrack)
{
    NoteList notes;
    for (CMidiTrackEvent* pEvent = pTrack->GetNextEvent(nullptr); pEvent; pEvent = pTrack->GetNextEvent(pEvent)) {
        const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent);
        if (pNote && !pNote->GetPrevTiedNote())
            notes.emplace_back(pNote->GetAbsTime(), pNote->GetTotalDuration(kMidiPlayTime), pNote->GetPitch());
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A part of bars of 4/4 at 120 ticks a quarter (480 a bar) with the given tracks after the tempo
// track, each on its own channel.
struct ClipboardFixture
{
    // Declared before pPart, because the constructor's initialiser asks the document for the part.
    MidiTestDocument document;
    CMidiPart* pPart;
    // Entry i belongs to track i + 1, as the tempo track has no instrument here.
    std::vector<CMidiInstrument*> instruments;

    ClipboardFixture(int nBars, int nTracks) : pPart(document.AddPart(nBars, nTracks))
    {
        for (int t = 0; t < nTracks; ++t)
            instruments.push_back(test::MakeLockedInstrument(document, uint8_t(t), uint8_t(t)));
    }
    CMidiTrack* Track(int n) const { return pPart->GetTrack(unsigned(n)); }
    // A note at the absolute time; a chain of tied notes when it reaches over a barline.
    CMidiNote* AddNote(int nTrack, int64_t nTime, int64_t nDuration, int nPitch)
    {
        // The absolute time is split into a system and an offset within it: 2160 falls into the
        // fifth bar, which starts at 1920, and leaves an offset of 240.
        CMidiSystem* pSystem = pPart->GetSystemForTime(nTime, false);
        return CMidiNote::OpInsert(&document.Operator(), pSystem->GetMeasureByTrack(Track(nTrack)),
                                   instruments[size_t(nTrack - 1)], nTime - pSystem->GetStartTime(), nDuration, nPitch,
                                   80);
    }
    // Every event of the track's bars from the first to the last flagged to copy.
    void Flag(int nTrack, int nFirstBar, int nLastBar)
    {
        // The last bar is included, so equal arguments flag one bar.
        for (int b = nFirstBar; b <= nLastBar; ++b)
            pPart->GetSystem(unsigned(b))->GetMeasureByTrack(Track(nTrack))->ToCopyAll(true, false);
    }
};

TEST(MidiClipboardTest, APartCopyTakesTheFlaggedStretchOfItsTracks)
{
    ClipboardFixture f(9, 5);
    CMidiClipboard clipboard;
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_FALSE(clipboard.CopyPart(f.pPart)) << "nothing flagged";
    EXPECT_TRUE(clipboard.IsEmpty());

    // Systems 5 to 7 (from 1) of tracks 2 to 4; a tied chain from system 5 into 6, and a note whose
    // performance plays it late.
    f.AddNote(2, 4 * 480 + 240, 480, 62);
    f.AddNote(3, 5 * 480 + 100, 60, 64);
    CMidiNote* pLate = f.AddNote(4, 6 * 480 + 360, 100, 65);
    pLate->SetTime(pLate->GetTime() + 30);
    // This note and the next must stay out of the copy: the first lies in a flagged bar but on an
    // unflagged track, the second on a flagged track but past the flagged bars.
    f.AddNote(1, 5 * 480, 60, 60);
    f.AddNote(2, 8 * 480, 60, 60);
    for (int t = 2; t <= 4; ++t)
        f.Flag(t, 4, 6);

    ASSERT_TRUE(clipboard.CopyPart(f.pPart));
    const CMidiPart* pCopy = clipboard.GetMidi()->GetPart(0);
    EXPECT_EQ(pCopy->GetID(), f.pPart->GetID());
    ASSERT_EQ(pCopy->GetNumSystems(), 3);
    ASSERT_EQ(pCopy->GetNumTracks(false), 4) << "the tempo track and three tracks";
    // The index of the first copied track in its source part, counting the tempo track as 0.
    EXPECT_EQ(clipboard.GetFirstTrackIndex(), 2u);
    // The copy drops track 1, so its tracks after the tempo track sit one lower than in the
    // source: copy track 1 is source track 2. The ids are kept, which is how the two are matched
    // here.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(pCopy->GetTrack(unsigned(t))->GetID(), f.Track(t == 0 ? 0 : t + 1)->GetID()) << "track " << t;
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(pCopy->GetSystem(unsigned(s))->GetID(), f.pPart->GetSystem(unsigned(s + 4))->GetID());
        EXPECT_EQ(pCopy->GetSystem(unsigned(s))->GetMeasure(1)->GetID(),
                  f.pPart->GetSystem(unsigned(s + 4))->GetMeasureByTrack(f.Track(2))->GetID());
    }
    // The chain is one note of its whole length; the late note lies where notation shows it.
    EXPECT_EQ(NotesOf(pCopy->GetTrack(1)), (NoteList{{240, 480, 62}}));
    EXPECT_EQ(NotesOf(pCopy->GetTrack(2)), (NoteList{{480 + 100, 60, 64}}));
    EXPECT_EQ(NotesOf(pCopy->GetTrack(3)), (NoteList{{960 + 360, 100, 65}}));
    EXPECT_EQ(clipboard.GetStartTime(), 240);
    // The latest note ends at 1320 + 100 = 1420 and the first starts at 240, so the length is 1180
    // and not the 1440 ticks of the three bars.
    EXPECT_EQ(clipboard.GetLength(), 960 + 460 - 240) << "to the end of the latest note";

    // Nothing flagged keeps what the clipboard holds.
    f.pPart->ToCopyAll(false, true);
    // The pointer is compared and not just the contents, so a failed copy may not even swap in an
    // equal model.
    const CMidi* pHeld = clipboard.GetMidi();
    EXPECT_FALSE(clipboard.CopyPart(f.pPart));
    EXPECT_FALSE(clipboard.CopyTrack(f.Track(2)));
    EXPECT_EQ(clipboard.GetMidi(), pHeld);
    EXPECT_EQ(clipboard.GetFirstTrackIndex(), 2u);

    // A track copy: the tempo track and that track, its index first.
    f.Flag(3, 5, 5);
    ASSERT_TRUE(clipboard.CopyTrack(f.Track(3)));
    EXPECT_EQ(clipboard.GetMidi()->GetPart(0)->GetNumTracks(false), 2);
    EXPECT_EQ(clipboard.GetMidi()->GetPart(0)->GetNumSystems(), 1);
    EXPECT_EQ(clipboard.GetFirstTrackIndex(), 3u);
    // One flagged note of 60 ticks: the length runs from the first event to the latest end,
    // whatever its offset of 100 in the bar.
    EXPECT_EQ(clipboard.GetLength(), 60);
    clipboard.Clear();
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_EQ(clipboard.GetFirstTrackIndex(), 0u);
    EXPECT_FALSE(clipboard.Paste(f.pPart, 1, 0, 1, kMidiPasteMerge, false, false)) << "an empty clipboard";
    EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kNothingToPaste);
}

// A clipboard of one whole note over two bars (length 960) on track 1.
void CopyTwoBars(CMidiClipboard& clipboard)
{
    // The source document is destroyed when this function returns, so the tests that paste
    // afterwards depend on the clipboard holding a model of its own.
    ClipboardFixture source(4, 2);
    source.AddNote(1, 0, 960, 72);
    source.AddNote(2, 480, 480, 48);
    source.Flag(1, 0, 1);
    source.Flag(2, 0, 1);
    ASSERT_TRUE(clipboard.CopyPart(source.pPart));
    // Both notes end at 960, the lower one from 480. The assertion leaves this helper alone and
    // does not stop the calling test.
    ASSERT_EQ(clipboard.GetLength(), 960);
}

TEST(MidiClipboardTest, ReplaceClearsTheRangeOfEveryMappedTrackAndCutsNotesAtItsEnds)
{
    CMidiClipboard clipboard;
    CopyTwoBars(clipboard);
    ClipboardFixture f(10, 2);
    f.AddNote(1, 1000, 100, 50);
    f.AddNote(1, 1800, 200, 51);
    f.AddNote(1, 2400, 100, 52);
    f.AddNote(1, 3700, 200, 53);
    f.AddNote(2, 1700, 2400, 54);
    f.AddNote(2, 3000, 100, 55);
    // Two repetitions of 960 ticks from 1920 on give a range that ends at 3840. The notes above
    // were chosen to lie before it, over its start, inside it, over its end and over the whole of
    // it.
    test::ExpectUndoRedoDump(
        f.document,
        [&](CScoreOperator&) { EXPECT_TRUE(clipboard.Paste(f.pPart, 2, 1920, 1, kMidiPasteReplace, false, false)); },
        "replace");
    // The note at 1800 is cut from 200 to 120 ticks at the start of the range, the one at 2400 is
    // gone, and the one at 3700 keeps its last 60 ticks from 3840 on. The copies stand at 1920 and
    // 2880.
    EXPECT_EQ(NotesOf(f.Track(1)),
              (NoteList{{1000, 100, 50}, {1800, 120, 51}, {1920, 960, 72}, {2880, 960, 72}, {3840, 60, 53}}));
    // The long note from 1700 to 4100 is split: 220 ticks remain before the range and 260 after
    // it. The pasted notes keep their offset of 480, which puts them at 2400 and 3360.
    EXPECT_EQ(NotesOf(f.Track(2)), (NoteList{{1700, 220, 54}, {2400, 480, 48}, {3360, 480, 48}, {3840, 260, 54}}));
    ASSERT_EQ(f.document.UndoManager().GetLastOperation()->GetNameID(), CMidiClipboard::kPasteOperationID);
}

TEST(MidiClipboardTest, TracksMapFromTheIndexIntoNewTracksOrIntoOne)
{
    CMidiClipboard clipboard;
    CopyTwoBars(clipboard);
    struct Case
    {
        const char* pszName;
        // The track the first clipboard track goes to. New tracks are appended whatever it says,
        // and 0 counts as 1 because notes do not go into the tempo track.
        int nIndex;
        bool bOneTrack;
        bool bNewTracks;
        // The number of tracks after the paste with the tempo track counted; the target starts
        // with three.
        int nTracks;
        // The target track of each clipboard track.
        int nFirst;
        // With -1 the second clipboard track has no target: starting at the last track leaves no
        // room for it, so its notes are dropped and no track is added.
        int nSecond;
    };
    const Case cases[] = {
        {"new tracks", 1, false, true, 5, 3, 4},
        {"all into one", 2, true, false, 3, 2, 2},
        {"from index 0", 0, false, false, 3, 1, 2},
        {"into one new track", 1, true, true, 4, 3, 3},
        {"past the last track", 2, false, false, 3, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ClipboardFixture f(4, 2);
        ASSERT_TRUE(clipboard.Paste(f.pPart, 1, 0, c.nIndex, kMidiPasteMerge, c.bOneTrack, c.bNewTracks));
        ASSERT_EQ(f.pPart->GetNumTracks(false), c.nTracks);
        NoteList first = NotesOf(f.Track(c.nFirst));
        const NoteList upper{{0, 960, 72}};
        const NoteList lower{{480, 480, 48}};
        // Both clipboard tracks went into one, so their notes are expected in a single sorted
        // list.
        if (c.nFirst == c.nSecond) {
            EXPECT_EQ(first, (NoteList{{0, 960, 72}, {480, 480, 48}}));
            continue;
        }
        EXPECT_EQ(first, upper);
        if (c.nSecond > 0) {
            EXPECT_EQ(NotesOf(f.Track(c.nSecond)), lower);
        }
        EXPECT_TRUE(NotesOf(f.Track(0)).empty()) << "nothing in the tempo track";
    }
}

TEST(MidiClipboardTest, AnInstrumentTheTargetLacksIsMadeWithTheClipboardsValues)
{
    CMidiClipboard clipboard;
    {
        // The source lives in this inner scope, so the instrument it held is gone before the paste
        // and the target has to be given its values from the clipboard.
        ClipboardFixture source(2, 1);
        // Channel 9 is unlike the target's own single instrument, which is on channel 0, so no
        // existing instrument matches.
        CMidiInstrument* pDrums = test::MakeLockedInstrument(source.document, 9, 35);
        pDrums->SetPercussion(true);
        CMidiNote::OpInsert(&source.document.Operator(), source.pPart->GetSystem(0)->GetMeasure(1), pDrums, 0, 60, 36,
                            90);
        source.Flag(1, 0, 0);
        ASSERT_TRUE(clipboard.CopyPart(source.pPart));
    }
    ClipboardFixture f(2, 1);
    // Counted before the paste, so that making a second instrument, or none, is noticed.
    const size_t nBefore = f.document.GetInstrumentList()->GetInstruments().size();
    test::ExpectUndoRedoDump(
        f.document,
        [&](CScoreOperator&) { EXPECT_TRUE(clipboard.Paste(f.pPart, 1, 0, 1, kMidiPasteMerge, false, false)); },
        "paste", true);
    const std::vector<CMidiInstrument*>& instruments = f.document.GetInstrumentList()->GetInstruments();
    ASSERT_EQ(instruments.size(), nBefore + 1);
    const CMidiInstrument* pMade = instruments.back();
    EXPECT_EQ(pMade->GetChannel(), 9);
    EXPECT_EQ(pMade->GetBasicInstrument(), 35);
    EXPECT_TRUE(pMade->GetPercussion());
    EXPECT_TRUE(pMade->GetLock());
    const auto* pNote = dynamic_cast<const CMidiNote*>(f.Track(1)->GetNextEvent(nullptr, CMidiTrackEvent::kNoteOn, 0));
    ASSERT_NE(pNote, nullptr);
    // The note must point at the target document's instrument; the same values in an instrument of
    // the clipboard would not do.
    EXPECT_EQ(pNote->GetInstrument(), pMade);
}

TEST(MidiClipboardTest, EveryRepetitionPastesTheCopiedEventsOnceMore)
{
    CMidiClipboard clipboard;
    CopyTwoBars(clipboard);
    ClipboardFixture f(2, 2);
    // The second copy starts one length after the first, at 480 + 960 = 1440, so the copies follow
    // each other without a gap.
    ASSERT_TRUE(clipboard.Paste(f.pPart, 2, 480, 1, kMidiPasteMerge, false, false));
    EXPECT_EQ(NotesOf(f.Track(1)), (NoteList{{480, 960, 72}, {1440, 960, 72}}));
    EXPECT_EQ(NotesOf(f.Track(2)), (NoteList{{960, 480, 48}, {1920, 480, 48}}));
    // The last copy ends at 480 + 2 × 960 = 2400, which is five bars of 480, while the part had
    // two.
    EXPECT_GE(f.pPart->GetNumSystems(), 5) << "the systems the copies need";
    EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kNone);
}

TEST(MidiClipboardTest, ARunawayPasteFailsAtOnceAndChangesNothing)
{
    CMidiClipboard clipboard;
    CopyTwoBars(clipboard);
    ClipboardFixture f(4, 2);
    f.AddNote(1, 100, 100, 60);
    const std::string before = test::DumpMidiModel(f.document.Midi());
    const int32_t nSteps = f.document.UndoManager().GetUndoStackLength();
    for (const MidiPasteMode nMode : {kMidiPasteMerge, kMidiPasteReplace, kMidiPasteInsert}) {
        // The clock counts the thread's own processor time, so a busy machine does not fail the
        // limit. The limit itself shows that the length is judged before any copy is pasted.
        const auto start = vq::test::ThreadCpuClock::now();
        // A million copies of 960 ticks would reach to 960,000,000.
        EXPECT_FALSE(clipboard.Paste(f.pPart, 1000000, 0, 1, nMode, false, false)) << "mode " << nMode;
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::milliseconds(100)) << "mode " << nMode;
        EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kTooLong);
        EXPECT_FALSE(clipboard.Paste(f.pPart, 0, 0, 1, nMode, false, false)) << "mode " << nMode;
        EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kBadRequest);
        EXPECT_FALSE(clipboard.Paste(f.pPart, -3, 0, 1, nMode, false, false)) << "mode " << nMode;
        // The end of this paste, INT64_MAX / 2 + 2 × 960, still fits in 64 bits, so a check for an
        // overflowing sum alone would let it through.
        EXPECT_FALSE(clipboard.Paste(f.pPart, 2, INT64_MAX / 2, 1, nMode, false, false)) << "mode " << nMode;
        EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kTooLong);
    }
    EXPECT_FALSE(clipboard.Paste(f.pPart, 1, -480, 1, kMidiPasteMerge, false, false)) << "before the start";
    EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kBadRequest);
    // Compared once after all the refusals, in the three modes and before the start: neither the
    // model nor the undo stack may have moved.
    EXPECT_EQ(test::DumpMidiModel(f.document.Midi()), before);
    EXPECT_EQ(f.document.UndoManager().GetUndoStackLength(), nSteps);

    // A copy of no length would stack every repetition on the same ticks.
    f.pPart->GetSystem(0)->GetMeasure(1)->InsertEvent(test::MakeControl(f.document.Midi().GenID(), 10, 20, 5));
    // Sets the flag on the controller and clears it on the bar's other events, the note at 100
    // among them. A lone event without a duration gives a copy of length 0.
    for (CMidiTrackEvent* pEvent : f.pPart->GetSystem(0)->GetMeasure(1)->GetEvents())
        pEvent->ToCopy(pEvent->GetEventType() == CMidiTrackEvent::kControlChange);
    ASSERT_TRUE(clipboard.CopyPart(f.pPart));
    ASSERT_EQ(clipboard.GetLength(), 0);
    EXPECT_FALSE(clipboard.Paste(f.pPart, 2, 0, 1, kMidiPasteMerge, false, false));
    EXPECT_EQ(clipboard.GetPasteFailure(), MidiPasteFailure::kTooLong);
    // A single repetition stacks nothing, so the same clipboard is accepted.
    EXPECT_TRUE(clipboard.Paste(f.pPart, 1, 0, 1, kMidiPasteMerge, false, false));
}

// A cut and a delete: "Cut" steps that take the flagged events; undo gives them back.
TEST(MidiClipboardTest, CutAndDeleteTakeTheFlaggedEventsAsOneStepNamedCut)
{
    ClipboardFixture f(4, 2);
    f.AddNote(1, 0, 240, 60);
    // Reaches from 400 to 600 over the barline at 480, so it is a tied chain in two bars, both of
    // them flagged.
    f.AddNote(1, 400, 200, 62);
    f.AddNote(2, 480, 100, 64);
    f.Flag(1, 0, 1);
    CMidiClipboard clipboard;
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator&) { EXPECT_TRUE(clipboard.CutPart(f.pPart)); }, "cut");
    EXPECT_EQ(f.document.UndoManager().GetLastOperation()->GetNameID(), CMidiClipboard::kCutOperationID);
    EXPECT_TRUE(NotesOf(f.Track(1)).empty()) << "the chain over the barline went whole";
    EXPECT_EQ(NotesOf(f.Track(2)).size(), 1u);
    // The cut put the chain into the clipboard as one note of 200 ticks, and the undo and redo in
    // between left the clipboard alone.
    EXPECT_EQ(NotesOf(clipboard.GetMidi()->GetPart(0)->GetTrack(1)), (NoteList{{0, 240, 60}, {400, 200, 62}}));
    f.Flag(2, 1, 1);
    test::ExpectUndoRedoDump(
        f.document, [&](CScoreOperator&) { EXPECT_TRUE(clipboard.DeleteFromTrack(f.Track(2))); }, "delete");
    EXPECT_EQ(f.document.UndoManager().GetLastOperation()->GetNameID(), CMidiClipboard::kCutOperationID);
    EXPECT_TRUE(NotesOf(f.Track(2)).empty());
    // Still the length of the earlier cut, from 0 to the end of the chain at 400 + 200.
    EXPECT_EQ(clipboard.GetLength(), 600) << "a delete leaves the clipboard";
}

// mido's reading of a file as tracks of events, a note with its end.
struct MidoEvent
{
    // An absolute tick from the start of the track, as the dump gives it.
    int64_t nTick;
    std::string strText;
    // A note's end and its "off" text; -1 for any other event.
    int64_t nEnd = -1;
    // Kept as text, so that the printer can give the end line back with whatever else it says.
    std::string strOff;
};
using MidoTracks = std::vector<std::vector<MidoEvent>>;

// Reads a dump line by line. A line starting with "track " opens a new track; any other holds a
// tick and the event's text. An "off" is folded into the "on" it ends: "on 0 60" at 0 and "off 0
// 60" at 240 become one event with nTick 0 and nEnd 240.
MidoTracks ParseMidoDump(const std::string& dump)
{
    MidoTracks tracks;
    std::istringstream in(dump);
    std::string line;
    // Holds the open notes of a channel and pitch as indexes into the track's vector, which stay
    // right when the vector grows; pointers would not.
    std::map<std::string, std::vector<size_t>> open;
    while (std::getline(in, line)) {
        if (line.rfind("track ", 0) == 0) {
            tracks.emplace_back();
            // The indexes belong to the track just finished and mean nothing in the next.
            open.clear();
            continue;
        }
        const size_t nSpace = line.find(' ');
        MidoEvent event{std::stoll(line.substr(0, nSpace)), line.substr(nSpace + 1), -1, std::string()};
        std::istringstream fields(event.strText);
        std::string kind, channel, pitch;
        fields >> kind >> channel >> pitch;
        if (kind == "off") {
            std::vector<size_t>& stack = open[channel + ' ' + pitch];
            // When the same pitch sounds twice on a channel, an end goes to the note opened last.
            MidoEvent& note = tracks.back()[stack.back()];
            stack.pop_back();
            note.nEnd = event.nTick;
            note.strOff = event.strText;
            continue;
        }
        // The index is taken before the push, so it is the place the event is about to get.
        if (kind == "on")
            open[channel + ' ' + pitch].push_back(tracks.back().size());
        tracks.back().push_back(event);
    }
    return tracks;
}

// The reverse of the parser: a note becomes two lines again. Lines are sorted by tick and then by
// text, so the order in which ExpectedPaste appended its events has no effect on the comparison.
std::string PrintMido(const MidoTracks& tracks)
{
    std::string out;
    for (size_t t = 0; t < tracks.size(); ++t) {
        std::vector<std::pair<int64_t, std::string>> lines;
        for (const MidoEvent& event : tracks[t]) {
            lines.emplace_back(event.nTick, event.strText);
            if (event.nEnd >= 0)
                lines.emplace_back(event.nEnd, event.strOff);
        }
        std::sort(lines.begin(), lines.end());
        out += "track " + std::to_string(t) + '\n';
        for (const auto& [tick, text] : lines)
            out += std::to_string(tick) + ' ' + text + '\n';
    }
    return out;
}

std::string MidoTempPath(const std::string& name)
{
    // The process id keeps test processes that run side by side off each other's files.
    return (std::filesystem::temp_directory_path() / ("vq-clipboard-" + std::to_string(::getpid()) + '-' + name))
        .string();
}

// What a paste makes of mido's reading of the source, by the modes' own rules: the range
// [time, time + R] emptied in the mapped tracks (notes cut at its ends), or everything from the
// time on moved by R in every track (a note over the time split), then the copied events added at
// time + k × length.
MidoTracks ExpectedPaste(const MidoTracks& source, const std::vector<std::vector<MidoEvent>>& copied, int64_t nStart,
                         int64_t nLength, int64_t nTime, int nRepetitions, MidiPasteMode nMode)
{
    // The ticks the whole paste takes up: with a length of 768 and three repetitions, 2304.
    const int64_t nRange = nRepetitions * nLength;
    const int64_t nLimit = nTime + nRange;
    MidoTracks result;
    for (const std::vector<MidoEvent>& track : source) {
        std::vector<MidoEvent> events;
        for (MidoEvent event : track) {
            const bool bNote = event.nEnd >= 0;
            const int64_t nEnd = bNote ? event.nEnd : event.nTick;
            // Program changes stay where they are in replace and insert mode, neither removed nor
            // moved.
            const bool bFixed = event.strText.rfind("pc ", 0) == 0;
            // Both ends count as inside, so a controller exactly at the limit is removed. A note
            // that merely touches an end comes through unchanged, as it is cut at the tick where
            // it already ends or starts.
            if (nMode == kMidiPasteReplace && !bFixed && nEnd >= nTime && event.nTick <= nLimit) {
                if (!bNote)
                    continue;
                // The note covers the range on both sides, so it leaves two pieces. The later one
                // is added here and the earlier one by the common push below.
                if (event.nTick < nTime && event.nEnd > nLimit) {
                    MidoEvent after = event;
                    after.nTick = nLimit;
                    events.push_back(after);
                    event.nEnd = nTime;
                } else if (event.nTick >= nTime && event.nEnd > nLimit) {
                    event.nTick = nLimit;
                } else if (event.nTick < nTime) {
                    event.nEnd = nTime;
                } else {
                    // The note lies wholly inside the range, and the push below is skipped for it.
                    continue;
                }
            } else if (nMode == kMidiPasteInsert && !bFixed && nEnd >= nTime) {
                if (event.nTick >= nTime) {
                    event.nTick += nRange;
                    if (bNote)
                        event.nEnd += nRange;
                } else if (event.nEnd > nTime) {
                    // A note from 600 to 900 with a paste of 768 ticks at 768 becomes 600 to 768
                    // and 1536 to 1668, so its sounding length of 300 is kept.
                    MidoEvent after = event;
                    after.nTick = nTime + nRange;
                    after.nEnd = event.nEnd + nRange;
                    events.push_back(after);
                    event.nEnd = nTime;
                }
            }
            events.push_back(event);
        }
        result.push_back(events);
    }
    for (size_t t = 0; t < copied.size(); ++t) {
        for (int k = 0; k < nRepetitions; ++k) {
            for (MidoEvent event : copied[t]) {
                // The copied events still carry the ticks of the source, hence the subtraction of
                // its start. With a start of 384, a time of 768 and a length of 768, the shifts
                // are 384, 1152 and 1920.
                const int64_t nShift = nTime + k * nLength - nStart;
                event.nTick += nShift;
                if (event.nEnd >= 0)
                    event.nEnd += nShift;
                // The copied lists begin with the first track after the tempo track, so list t
                // belongs to track t + 1.
                result[t + 1].push_back(event);
            }
        }
    }
    return result;
}

// Bars 2 and 3 of the melody and the bass of a file mido wrote, pasted at bar 3 in each mode.
TEST(MidiClipboardTest, PastesInEachModeAsMidoReadsTheSourceWithTheModesRules)
{
    const std::string source = MidoTempPath("four-bars.mid");
    ASSERT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_four_bars.py '" + source + "'"), "");
    const MidoTracks read = ParseMidoDump(MidoDump(source, false));
    ASSERT_EQ(read.size(), 3u);
    // This file's bar has 384 ticks, unlike the 480 of the documents the other tests build.
    constexpr int64_t kBar = 384;
    // What bars 2 and 3 copy: the events that start there, notes with their whole length.
    std::vector<std::vector<MidoEvent>> copied(2);
    for (size_t t = 1; t < 3; ++t) {
        for (const MidoEvent& event : read[t]) {
            // The start of a note decides, as in the copy itself: ticks 384 to 1151 are taken, and
            // a note may end later.
            if (event.nTick >= kBar && event.nTick < 3 * kBar)
                copied[t - 1].push_back(event);
        }
    }
    struct Case
    {
        MidiPasteMode nMode;
        int nRepetitions;
    };
    for (const Case c : {Case{kMidiPasteMerge, 1}, Case{kMidiPasteMerge, 3}, Case{kMidiPasteReplace, 1},
                         Case{kMidiPasteReplace, 3}, Case{kMidiPasteInsert, 1}, Case{kMidiPasteInsert, 3}}) {
        const std::string label = "mode " + std::to_string(c.nMode) + " x" + std::to_string(c.nRepetitions);
        SCOPED_TRACE(label);
        // Read anew for each case, so that a paste of one mode is not the source of the next.
        MidiTestDocument document;
        CMidiFileReader reader(CString(source.c_str()));
        ASSERT_TRUE(reader.ReadFromDisk(&document.Midi()));
        CMidiPart* pPart = document.Midi().GetPart(0);
        for (unsigned t = 1; t <= 2; ++t) {
            for (unsigned b = 1; b <= 2; ++b)
                pPart->GetSystem(b)->GetMeasureByTrack(pPart->GetTrack(t))->ToCopyAll(true, false);
        }
        CMidiClipboard clipboard;
        ASSERT_TRUE(clipboard.CopyPart(pPart));
        // The clipboard counts from its own first system, so this is 0 although the events start
        // at 384 in the source. ExpectedPaste works on source ticks and is therefore given kBar.
        ASSERT_EQ(clipboard.GetStartTime(), 0) << "the clipboard's own time of its first event";
        ASSERT_EQ(clipboard.GetLength(), 2 * kBar);
        pPart->ToCopyAll(false, true);
        const std::string written = MidoTempPath("pasted.mid");
        // Writes the model as it stands, returns mido's reading of it and removes the file, so the
        // same path serves for the states before and after the paste and for every undo and redo.
        auto readWritten = [&] {
            CMidiFileWriter writer(&document.Midi());
            EXPECT_TRUE(
                writer.WriteToMIDIFile(kMidiPlayTime, CString(written.c_str()), CMidiFileWriter::kDocumentFormat));
            const std::string dump = MidoDump(written, false);
            std::filesystem::remove(written);
            return dump;
        };
        // Undo is measured against the model's own file from before the paste and not against the
        // source file, so differences made by reading and writing play no part.
        const std::string before = readWritten();
        ASSERT_TRUE(clipboard.Paste(pPart, c.nRepetitions, 2 * kBar, int(clipboard.GetFirstTrackIndex()), c.nMode,
                                    false, false));
        EXPECT_EQ(document.UndoManager().GetUndoStackLength(), 1);
        const std::string after = readWritten();
        EXPECT_EQ(after, PrintMido(ExpectedPaste(read, copied, kBar, 2 * kBar, 2 * kBar, c.nRepetitions, c.nMode)));
        // A second round shows that redo leaves a state that can be undone once more.
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(document.UndoManager().Undo());
            EXPECT_EQ(readWritten(), before) << "undo, round " << round;
            ASSERT_TRUE(document.UndoManager().Redo());
            EXPECT_EQ(readWritten(), after) << "redo, round " << round;
        }
    }
    std::filesystem::remove(source);
}

// On a score's mirror the notes change without history, and the measures they changed are listed
// for the notation to be written anew.
TEST(MidiClipboardTest, OnAScoreMirrorEachEditListsTheMeasuresItTouchedInOrder)
{
    test::WholeScoreBuilder builder;
    test::ScoreBuilder& grid = builder.AddPart(2, 4);
    grid.Time(0, 4, 4);
    for (int column = 0; column < 4; ++column) {
        grid.Chord(0, column, 1000, 0, CDurationChunk::kHalf, 0, {test::kC4});
        grid.Chord(1, column, 1000, 0, CDurationChunk::kWhole, 0, {test::kE4});
    }
    std::unique_ptr<test::MirroredScore> mirrored = test::LoadMirrored(builder);
    CMidiPart* pPart = mirrored->Midi().GetPart(0);
    auto measure = [&](int nTrack, int nSystem) {
        return pPart->GetSystem(unsigned(nSystem))->GetMeasureByTrack(pPart->GetTrack(unsigned(nTrack)));
    };
    // Flags the note starts alone, so other events the mirror has put into these measures are
    // neither cut nor copied.
    auto flagNotes = [&](int nTrack, int nSystem) {
        for (CMidiTrackEvent* pEvent : measure(nTrack, nSystem)->GetEvents()) {
            if (pEvent->GetEventType() == CMidiTrackEvent::kNoteOn)
                pEvent->ToCopy(true);
        }
    };
    CMidiClipboard clipboard;
    flagNotes(2, 0);
    flagNotes(1, 1);
    flagNotes(2, 1);
    ASSERT_TRUE(clipboard.CutPart(pPart));
    // The list goes by system, and within a system the higher track comes first. It does not
    // follow the order in which the flags were set.
    EXPECT_EQ(clipboard.GetChangedMeasures(),
              (std::vector<CMidiMeasure*>{measure(2, 0), measure(2, 1), measure(1, 1)}));
    // One of the four whole notes of the lower staff went from each of the first two systems.
    EXPECT_EQ(NotesOf(pPart->GetTrack(2)).size(), 2u);

    flagNotes(1, 3);
    ASSERT_TRUE(clipboard.DeleteFromTrack(pPart->GetTrack(1)));
    // The measures of the cut are no longer listed: an edit replaces the list and does not add to
    // it.
    EXPECT_EQ(clipboard.GetChangedMeasures(), (std::vector<CMidiMeasure*>{measure(1, 3)}));

    // The start of the second system is the length of one bar, so the paste below begins at the
    // third.
    const int64_t nBar = pPart->GetSystem(1)->GetStartTime();
    // The clipboard still holds the cut, as the delete left it alone. Its two systems land on
    // systems 2 and 3, with notes of track 2 in both and a note of track 1 in the second, which
    // gives the three measures expected.
    ASSERT_TRUE(clipboard.Paste(pPart, 1, 2 * nBar, 1, kMidiPasteMerge, false, false));
    EXPECT_EQ(clipboard.GetChangedMeasures(),
              (std::vector<CMidiMeasure*>{measure(2, 2), measure(2, 3), measure(1, 3)}));
}

} // namespace
} // namespace vq
