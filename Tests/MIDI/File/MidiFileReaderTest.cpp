#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/File/MidiFileFuzzEntry.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiPlayDump.h"
#include "Support/MidiTestDocument.h"
#include "Support/SmfBuilder.h"
#include "Support/ThreadCpuClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

using namespace vq;
using namespace vq::test;

struct ReadResult
{
    bool bOK = false;
    MidiFileError nFailure = MidiFileError::kNone;
    unsigned int nErrorID = 0;
    int nPosition = 0;
    bool bWarning = false;
};

ReadResult ReadBytesInto(MidiTestDocument& doc, const Bytes& bytes)
{
    CMidiFileReader reader(static_cast<int>(bytes.size()), bytes.data());
    ReadResult result;
    result.bOK = reader.ReadFromMemory(&doc.Midi());
    result.nFailure = reader.GetFailure();
    result.nErrorID = reader.GetErrorID();
    result.nPosition = reader.GetOffset();
    result.bWarning = reader.HasWarning();
    return result;
}

Bytes Format1(int nDivision, std::initializer_list<Bytes> tracks)
{
    Bytes out = SmfHeader(1, int(tracks.size()), nDivision);
    for (const Bytes& events : tracks)
        out = Cat({out, SmfTrack(events)});
    return out;
}

// The lines of the play dump for one tick, for the edge cases that look at one moment.
std::string Dump(MidiTestDocument& doc)
{
    return DumpMidiPlayOrder(doc.Midi(), false);
}

TEST(MidiFileReaderTest, PartsAndTracksFollowTheFormat)
{
    const Bytes empty = Cat({EndOfTrack()});
    struct Case
    {
        int nFormat;
        int nParts;
        int nTracksOfFirst;
        bool bSplitDone;
    };
    for (const Case& c : {Case{0, 1, 1, false}, Case{1, 1, 3, true}, Case{2, 3, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "format " << c.nFormat);
        MidiTestDocument doc(false);
        const int nChunks = c.nFormat == 0 ? 1 : 3;
        Bytes file = SmfHeader(c.nFormat, nChunks, 96);
        for (int i = 0; i < nChunks; ++i)
            file = Cat({file, SmfTrack(empty)});
        ASSERT_TRUE(ReadBytesInto(doc, file).bOK);
        EXPECT_EQ(doc.Midi().GetNumParts(), c.nParts);
        EXPECT_EQ(doc.Midi().GetPart(0)->GetNumTracks(false), c.nTracksOfFirst);
        EXPECT_EQ(doc.Midi().IsSplitDone(), c.bSplitDone);
        EXPECT_EQ(doc.Midi().GetDivision(), 96);
    }
    MidiTestDocument none(false);
    ASSERT_TRUE(ReadBytesInto(none, SmfHeader(1, 0, 96)).bOK) << "0 tracks opens as an empty document";
    EXPECT_EQ(none.Midi().GetNumParts(), 0);
}

// The notes and lyrics of a chunk read into a tempo track are music: they read into a track of
// their own right after it, the tempo, meter and key staying where they were, and a save and a
// second reading keep them there.
TEST(MidiFileReaderTest, NotesBesideTheTempoReadIntoATrackOfTheirOwn)
{
    const Bytes lyric{'l', 'a', ' '};
    const Bytes first = Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Meta(0, 0x58, {4, 2, 24, 8}), Meta(0, 0x05, lyric),
                             Ev(0, {0x90, 67, 80}), Ev(96, {0x80, 67, 0}), EndOfTrack()});
    const Bytes chords = Cat({Ev(0, {0x91, 55, 70}), Ev(384, {0x81, 55, 0}), EndOfTrack()});
    struct Case
    {
        const char* name;
        Bytes file;
        const char* dump;
    };
    const Case cases[] = {
        {"format 1", Format1(96, {first, chords}),
         "track 0\n0 meta 51 07a120\n0 meta 58 04021808\ntrack 1\n0 meta 05 6c6120\n0 on 0 67 80\n96 off 0 67 64\n"
         "track 2\n0 on 1 55 70\n384 off 1 55 64\n"},
        {"format 1 of one track", Format1(96, {first}),
         "track 0\n0 meta 51 07a120\n0 meta 58 04021808\ntrack 1\n0 meta 05 6c6120\n0 on 0 67 80\n96 off 0 67 64\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiTestDocument doc(false);
        const ReadResult result = ReadBytesInto(doc, c.file);
        ASSERT_TRUE(result.bOK);
        EXPECT_FALSE(result.bWarning);
        EXPECT_EQ(Dump(doc), c.dump);
        EXPECT_TRUE(doc.Midi().GetPart(0)->GetTrack(0)->IsTempoTrack());
        EXPECT_FALSE(doc.Midi().GetPart(0)->GetTrack(1)->IsTempoTrack());
        EXPECT_EQ(CheckMidiFileRoundTrip(c.file.data(), c.file.size()), "");
    }
    // A chunk of tempo and controllers or note-offs alone makes no track; a format 0 of one
    // track keeps its notes until it is split by channel.
    MidiTestDocument tempo(false);
    ASSERT_TRUE(
        ReadBytesInto(
            tempo, Format1(96, {Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Ev(0, {0xB0, 7, 100}), EndOfTrack()}), chords}))
            .bOK);
    EXPECT_EQ(tempo.Midi().GetPart(0)->GetNumTracks(false), 2);
    MidiTestDocument ends(false);
    ASSERT_TRUE(
        ReadBytesInto(ends, Format1(96, {Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Ev(384, {0x91, 55, 0}), EndOfTrack()}),
                                         Cat({Ev(0, {0x91, 55, 70}), EndOfTrack(400)})}))
            .bOK);
    EXPECT_EQ(Dump(ends), "track 0\n0 meta 51 07a120\ntrack 1\n0 on 1 55 70\n384 off 1 55 64\n")
        << "a note-off beside the tempo ends the other track's note and makes no track";
    MidiTestDocument single(false);
    ASSERT_TRUE(ReadBytesInto(single, Cat({SmfHeader(0, 1, 96), SmfTrack(first)})).bOK);
    EXPECT_EQ(single.Midi().GetPart(0)->GetNumTracks(false), 1);
}

// A Standard MIDI File without a tempo event plays at 120 quarters a minute; a file's own tempo
// holds where it has one, and a new model of the program's own keeps its 100.
TEST(MidiFileReaderTest, AFileWithoutTempoPlaysAtAHundredAndTwenty)
{
    const Bytes notes = Cat({Ev(0, {0x90, 60, 80}), Ev(96, {0x80, 60, 0}), EndOfTrack()});
    struct Case
    {
        const char* name;
        Bytes file;
        uint32_t nFirstBPM;
        // How long a quarter lasts where no tempo event is; -1 not looked at.
        int64_t nQuarterMs;
    };
    const Case cases[] = {
        {"no tempo", Format1(96, {Cat({Meta(0, 0x58, {4, 2, 24, 8}), EndOfTrack()}), notes}), 120, 500},
        {"no tempo, format 0", Cat({SmfHeader(0, 1, 96), SmfTrack(notes)}), 120, 500},
        {"a tempo of 60", Format1(96, {Cat({Meta(0, 0x51, {0x0F, 0x42, 0x40}), EndOfTrack()}), notes}), 60, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiTestDocument doc(false);
        ASSERT_TRUE(ReadBytesInto(doc, c.file).bOK);
        ASSERT_NE(doc.Midi().GetFirstTempo(), nullptr);
        EXPECT_EQ(doc.Midi().GetFirstTempo()->GetBPM(), c.nFirstBPM);
        if (c.nQuarterMs >= 0) {
            EXPECT_EQ(doc.Midi().GetMSTime(96), c.nQuarterMs);
        }
    }
    MidiTestDocument own(false);
    ASSERT_NE(own.Midi().GetDefaultTempoEvent(), nullptr);
    EXPECT_EQ(own.Midi().GetDefaultTempoEvent()->GetBPM(), uint32_t(CMidi::kDefaultTempoCount));
}

// Events of a format-0 track at 24 ticks a quarter, and what the read makes of them.
struct TrackCase
{
    const char* label;
    Bytes events;
    std::string dump;
};

void ExpectTrackReads(std::initializer_list<TrackCase> cases, std::string (*dump)(MidiTestDocument&))
{
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.label);
        MidiTestDocument doc(false);
        const ReadResult result = ReadBytesInto(doc, Cat({SmfHeader(0, 1, 24), SmfTrack(c.events)}));
        ASSERT_TRUE(result.bOK) << int(result.nFailure);
        EXPECT_EQ(dump(doc), c.dump);
    }
}

TEST(MidiFileReaderTest, EventsAreReadAsTheModelHoldsThem)
{
    ExpectTrackReads(
        {
            {"same pitch twice: the first note-off ends the second note",
             Cat({Ev(0, {0x90, 60, 100}), Ev(10, {0x90, 60, 90}), Ev(10, {0x80, 60, 20}), Ev(10, {0x80, 60, 10}),
                  EndOfTrack()}),
             "track 0\n0 on 0 60 100\n10 on 0 60 90\n20 off 0 60 20\n30 off 0 60 10\n"},
            {"velocity 0 ends the note with 64 and running status",
             Cat({Ev(0, {0x91, 61, 80}), Ev(5, {61, 0}), EndOfTrack()}), "track 0\n0 on 1 61 80\n5 off 1 61 64\n"},
            {"a note-off of velocity 0 ends the note with 64 as well",
             Cat({Ev(0, {0x90, 62, 70}), Ev(7, {0x80, 62, 0}), EndOfTrack()}),
             "track 0\n0 on 0 62 70\n7 off 0 62 64\n"},
            {"controller 39 merges at the same tick only",
             Cat({Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 39, 17}), Ev(4, {0xB0, 39, 3}), EndOfTrack()}),
             "track 0\n0 cc 0 39 17\n0 cc 0 7 100\n4 cc 0 39 3\n"},
            {"a note open at the end of track ends there with its own velocity",
             Cat({Ev(0, {0x92, 64, 77}), EndOfTrack(30)}), "track 0\n0 on 2 64 77\n30 off 2 64 77\n"},
            {"pitch-bend extremes", Cat({Ev(0, {0xE0, 0, 0}), Ev(1, {0xE0, 0x7F, 0x7F}), EndOfTrack()}),
             "track 0\n0 bend 0 -8192\n1 bend 0 8191\n"},
            {"a note-off without note is dropped", Cat({Ev(0, {0x80, 60, 0}), EndOfTrack()}), "track 0\n"},
            {"bytes after the end of track are not read", Cat({EndOfTrack(), Bytes{0xF4, 0xF4}}), "track 0\n"},
        },
        Dump);
}

TEST(MidiFileReaderTest, FirstProgramChangeMakesASecondInstrument)
{
    MidiTestDocument doc(false);
    ASSERT_TRUE(ReadBytesInto(doc, Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({Ev(0, {0xC3, 5}), Ev(0, {0x93, 60, 90}),
                                                                           Ev(96, {0x83, 60, 0}), EndOfTrack()}))}))
                    .bOK);
    const auto& instruments = doc.GetInstrumentList()->GetInstruments();
    ASSERT_EQ(instruments.size(), 2u);
    EXPECT_EQ(instruments[0]->GetBasicInstrument(), 0);
    EXPECT_EQ(instruments[0]->GetUsageCount(), 0) << "program 0 keeps no events";
    EXPECT_EQ(instruments[1]->GetBasicInstrument(), 5);
    EXPECT_EQ(instruments[1]->GetChannel(), 3);
    CMidiMeasure* pMeasure = doc.Midi().GetPart(0)->GetTrack(0)->GetFirstMeasure();
    auto* pProgram = dynamic_cast<CMidiProgramChange*>(pMeasure->GetEvent(0));
    ASSERT_NE(pProgram, nullptr);
    EXPECT_TRUE(pProgram->IsDefault());
    EXPECT_EQ(pProgram->GetInstrument(), instruments[1]);
}

TEST(MidiFileReaderTest, TimeSignaturePastHalfAMeasureMovesToTheNext)
{
    for (const int nBeats : {2, 3}) {
        SCOPED_TRACE(nBeats);
        MidiTestDocument doc(false);
        const Bytes events = Cat({Ev(0, {0x90, 60, 90}), Ev(96 * (4 + nBeats), {0x80, 60, 0}),
                                  Meta(0, 0x58, {6, 3, 36, 8}), EndOfTrack(960)});
        ASSERT_TRUE(ReadBytesInto(doc, Cat({SmfHeader(0, 1, 96), SmfTrack(events)})).bOK);
        CMidiPart* pPart = doc.Midi().GetPart(0);
        const CMidiSystem* pSecond = pPart->GetSystem(1);
        const CMidiSystem* pThird = pPart->GetSystem(2);
        if (nBeats == 2) {
            EXPECT_EQ(pSecond->GetSignature().nNumerator, 6);
            EXPECT_NE(pSecond->GetSignatureEvent(), nullptr);
        } else {
            EXPECT_EQ(pSecond->GetSignature().nNumerator, 4);
            EXPECT_EQ(pThird->GetSignature().nNumerator, 6);
            ASSERT_NE(pThird->GetSignatureEvent(), nullptr);
            EXPECT_EQ(pThird->GetSignatureEvent()->GetTime(), 0);
        }
    }
}

// A track's end exactly on a barline closes the bar before it: a one-bar 4/4 file is one bar,
// not one bar and a silent one. An end inside a bar still completes that bar.
TEST(MidiFileReaderTest, EndOfTrackOnABarlineOpensNoBar)
{
    struct Case
    {
        const char* name;
        uint64_t nNoteLength;
        uint64_t nEndDelta;
        int nSystems;
        int64_t nEndTime;
    };
    const Case cases[] = {
        {"end on the first barline", 384, 0, 1, 384},
        {"end on the second barline", 384, 384, 2, 768},
        {"end inside the second bar", 384, 16, 2, 768},
        {"end a tick before the barline", 383, 0, 1, 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidiTestDocument doc(false);
        const Bytes events = Cat({Meta(0, 0x58, {4, 2, 24, 8}), Ev(0, {0x90, 60, 90}), Ev(c.nNoteLength, {0x80, 60, 0}),
                                  EndOfTrack(c.nEndDelta)});
        ASSERT_TRUE(ReadBytesInto(doc, Cat({SmfHeader(0, 1, 96), SmfTrack(events)})).bOK);
        const CMidiPart* pPart = doc.Midi().GetPart(0);
        EXPECT_EQ(pPart->GetNumSystems(), c.nSystems);
        EXPECT_EQ(pPart->GetLastSystem()->GetEndTime(), c.nEndTime);
    }
}

TEST(MidiFileReaderTest, RmidFindsItsDataByChunkSizesWithoutPad)
{
    const Bytes smf =
        Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({Ev(0, {0x90, 60, 90}), Ev(5, {0x80, 60, 1}), EndOfTrack()}))});
    MidiTestDocument doc(false);
    ASSERT_TRUE(ReadBytesInto(doc, Rmid(smf, {{"INFO", Bytes{1, 2, 3}}})).bOK);
    EXPECT_EQ(Dump(doc), "track 0\n0 on 0 60 90\n5 off 0 60 1\n");

    Bytes otherForm = Rmid(smf);
    otherForm[8] = 'X';
    MidiTestDocument other(false);
    const ReadResult result = ReadBytesInto(other, otherForm);
    EXPECT_FALSE(result.bOK);
    EXPECT_EQ(result.nFailure, MidiFileError::kNotRMID);
    EXPECT_EQ(result.nErrorID, 0u);
}

// Damaged files: each fails cleanly with its reason, its text and where it stopped, and leaves an
// empty document; or, for a track beyond the grid's cap, loads the other tracks with a warning.
TEST(MidiFileReaderTest, MalformedFilesFailWithTheirReason)
{
    const Bytes note = Cat({Ev(0, {0x90, 60, 90}), Ev(10, {0x80, 60, 0})});
    const Bytes header = SmfHeader(0, 1, 96);
    struct Case
    {
        const char* label;
        Bytes file;
        bool bOK;
        MidiFileError nFailure;
        unsigned int nID;
        int nPosition; // -1: not checked
    };
    const Case cases[] = {
        {"seven bytes", Bytes{'M', 'T', 'h', 'd', 0, 0, 0}, false, MidiFileError::kDoesNotExist, 24668, -1},
        {"no MThd", Cat({Tag("MThx"), BigEndian(6, 4), BigEndian(0, 6)}), false, MidiFileError::kNotMidi, 24674, 0},
        {"header length past the end", SmfHeader(0, 1, 96, 0x7FFFFFF0), false, MidiFileError::kNotMidi, 24674, -1},
        {"header length below 6", SmfHeader(0, 1, 96, 4), false, MidiFileError::kNotMidi, 24674, -1},
        {"division 0", Cat({SmfHeader(0, 1, 0), SmfTrack(EndOfTrack())}), false, MidiFileError::kNotMidi, 24674, 14},
        {"missing track chunk", Cat({SmfHeader(1, 2, 96), SmfTrack(EndOfTrack())}), false,
         MidiFileError::kWrongTrackHeader, 310, 26},
        {"truncated chunk", Cat({header, SmfTrack(Ev(0, {0x90, 60}), 4)}), false, MidiFileError::kUnexpectedEnd, 312,
         -1},
        {"chunk length past the end", Cat({header, SmfTrack(Cat({note, Ev(0, {0x90, 61})}), 100)}), false,
         MidiFileError::kUnexpectedEnd, 312, -1},
        {"endless delta time", Cat({header, SmfTrack(Bytes{0x80, 0x80, 0x80})}), false, MidiFileError::kUnexpectedEnd,
         312, -1},
        {"delta time of five bytes", Cat({header, SmfTrack(Cat({Bytes{0x81, 0x80, 0x80, 0x80, 0x00}, EndOfTrack()}))}),
         false, MidiFileError::kUnexpectedEnd, 312, -1},
        {"sysex length 0x0FFFFFFF", Cat({header, SmfTrack(Cat({Ev(0, {0xF0}), Vlq(0x0FFFFFFF), Bytes{1, 2, 0xF7}}))}),
         false, MidiFileError::kUnexpectedEnd, 312, -1},
        {"meta length past the chunk",
         Cat({header, SmfTrack(Cat({Ev(0, {0xFF, 0x01, 0x20, 'a'})})), SmfTrack(EndOfTrack())}), false,
         MidiFileError::kUnexpectedEnd, 312, -1},
        {"time signature nn = 0", Cat({header, SmfTrack(Cat({Meta(0, 0x58, {0, 2, 24, 8}), EndOfTrack()}))}), false,
         MidiFileError::kEventData, 0, -1},
        {"time signature dd = 255", Cat({header, SmfTrack(Cat({Meta(0, 0x58, {3, 255, 24, 8}), note, EndOfTrack()}))}),
         true, MidiFileError::kNone, 0, -1},
        {"1/64 at division 8 makes measures of no length",
         Cat({SmfHeader(0, 1, 8), SmfTrack(Cat({Meta(0, 0x58, {1, 6, 24, 8}), Ev(100, {0x90, 60, 1}), EndOfTrack()}))}),
         false, MidiFileError::kUnexpectedEnd, 312, -1},
        {"a data byte before any status", Cat({header, SmfTrack(Cat({Ev(0, {60, 90}), EndOfTrack()}))}), false,
         MidiFileError::kWrongStatus, 311, 24},
        {"status 0xF4", Cat({header, SmfTrack(Cat({Ev(0, {0xF4}), EndOfTrack()}))}), false, MidiFileError::kWrongStatus,
         311, -1},
        {"a short tempo body fails after placement",
         Cat({header, SmfTrack(Cat({note, Meta(0, 0x51, {7, 0xA1}), EndOfTrack()}))}), false, MidiFileError::kEventData,
         0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MidiTestDocument doc(false);
        const auto start = vq::test::ThreadCpuClock::now();
        const ReadResult result = ReadBytesInto(doc, c.file);
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(result.bOK, c.bOK);
        EXPECT_EQ(result.nFailure, c.nFailure);
        EXPECT_EQ(result.nErrorID, c.nID);
        if (c.nPosition >= 0) {
            EXPECT_EQ(result.nPosition, c.nPosition);
        }
        if (!c.bOK) {
            EXPECT_EQ(doc.Midi().GetNumParts(), 0) << "the document is emptied";
        }
    }
}

TEST(MidiFileReaderTest, TrackBeyondTheGridCapIsDroppedWithAWarning)
{
    MidiTestDocument doc(false);
    const Bytes file = Format1(96, {Cat({Ev(0, {0x90, 60, 90}), Ev(10, {0x80, 60, 0}), EndOfTrack()}),
                                    Cat({Ev(0, {0x91, 62, 90}), Ev(0x0FFFFFFF, {0x81, 62, 0}), EndOfTrack()}),
                                    Cat({Ev(20, {0x92, 64, 90}), Ev(10, {0x82, 64, 0}), EndOfTrack()})});
    const auto start = vq::test::ThreadCpuClock::now();
    const ReadResult result = ReadBytesInto(doc, file);
    EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(result.bOK);
    EXPECT_TRUE(result.bWarning);
    EXPECT_LE(doc.Midi().GetPart(0)->GetNumSystems(), CMidiFileReader::kMaxSystems);
    // The dropped track's note, whose end lies past what the read may build, sounds to the last
    // tick of the measure where the work ran out, where a save ends it too.
    const int64_t nLastTick = 384 - 1;
    EXPECT_EQ(Dump(doc), "track 0\ntrack 1\n0 on 0 60 90\n10 off 0 60 64\ntrack 2\n0 on 1 62 90\n"
                             + std::to_string(nLastTick) + " off 1 62 64\ntrack 3\n20 on 2 64 90\n30 off 2 64 64\n");
}

TEST(MidiFileReaderTest, NoteOffOnAnotherTrackLengthensTheNoteOnItsOwnTrack)
{
    MidiTestDocument doc(false);
    const Bytes file =
        Format1(96, {Cat({Ev(0, {0x90, 60, 90}), EndOfTrack(0)}), Cat({Ev(200, {0x80, 60, 5}), EndOfTrack()})});
    // The first track ends at 0 and so closes its note there; a second file keeps it open.
    ASSERT_TRUE(ReadBytesInto(doc, file).bOK);
    MidiTestDocument open(false);
    const Bytes crossed =
        Format1(96, {Cat({Ev(0, {0x90, 60, 90}), EndOfTrack(400)}), Cat({Ev(200, {0x80, 60, 5}), EndOfTrack()})});
    ASSERT_TRUE(ReadBytesInto(open, crossed).bOK);
    EXPECT_EQ(Dump(open), "track 0\ntrack 1\n0 on 0 60 90\n200 off 0 60 5\ntrack 2\n");
}

// Notes held over thousands of short measures, or tracks whose one event lies far away, once took
// seconds for a few dozen bytes (every tied piece summed its whole chain). A read does work linear
// in its bytes: a file of at most 100 bytes reads in 10 ms of processor time whatever it says.
TEST(MidiFileReaderTest, AHundredBytesReadInTenMillisecondsWhateverTheySay)
{
    const Bytes longNote = Format1(
        96, {Cat({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0, {0x90, 20, 64}), Ev(119000, {0x80, 20, 64}), EndOfTrack()})});
    Bytes tenOn = Meta(0, 0x58, {1, 6, 24, 8});
    Bytes tenOff;
    // Running status, as a writer of small files gives it.
    for (uint8_t n = 0; n < 10; ++n) {
        tenOn = Cat({tenOn, n == 0 ? Ev(0, {0x90, 20, 64}) : Ev(0, {uint8_t(20 + n), 64})});
        tenOff = Cat({tenOff, n == 0 ? Ev(119000, {0x80, 20, 64}) : Ev(0, {uint8_t(20 + n), 64})});
    }
    const Bytes tenNotes = Format1(96, {Cat({tenOn, tenOff, EndOfTrack()})});
    const Bytes farTrack = Cat({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0x0FFFFFFF, {0x90, 60, 64}), EndOfTrack()});
    const Bytes farTracks = Format1(96, {farTrack, farTrack, farTrack});
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kLimit = 0.1;
#else
    constexpr double kLimit = 0.01;
#endif
    for (const Bytes* pFile : {&longNote, &tenNotes, &farTracks}) {
        ASSERT_LE(pFile->size(), 100u);
        double fBest = 1e9;
        for (int round = 0; round < 3; ++round) {
            MidiTestDocument doc(false);
            const std::clock_t start = std::clock();
            const ReadResult result = ReadBytesInto(doc, *pFile);
            fBest = std::min(fBest, double(std::clock() - start) / CLOCKS_PER_SEC);
            EXPECT_TRUE(result.bOK) << pFile->size();
        }
        EXPECT_LT(fBest, kLimit) << pFile->size() << " bytes";
    }
}

// Within the work a file's size pays for, a held note keeps its whole length: a chord held over
// 300 measures of 1/64 reads with every note ending where its note-off stands.
TEST(MidiFileReaderTest, NotesHeldOverManyMeasuresKeepTheirLength)
{
    MidiTestDocument doc(false);
    const Bytes file = Format1(96, {Cat({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0, {0x90, 60, 64}), Ev(0, {0x90, 64, 64}),
                                         Ev(1799, {0x80, 60, 10}), Ev(0, {0x80, 64, 20}), EndOfTrack()})});
    const ReadResult result = ReadBytesInto(doc, file);
    ASSERT_TRUE(result.bOK);
    EXPECT_FALSE(result.bWarning);
    EXPECT_EQ(Dump(doc),
              "track 0\n0 meta 58 01061808\ntrack 1\n0 on 0 60 64\n0 on 0 64 64\n1799 off 0 60 10\n1799 off 0 64 20\n");
}

// The events of the first track's measures in list order, ends with their notes' pitch, each
// with its id: "m<measure> <tick><kind><pitch or number>#<id>".
std::string ListOrder(MidiTestDocument& doc)
{
    std::string out;
    CMidiTrack* pTrack = doc.Midi().GetPart(0)->GetTrack(0);
    int nMeasure = 0;
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure;
         pMeasure = pMeasure->GetNextMeasure(), ++nMeasure) {
        for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
            out += " m" + std::to_string(nMeasure) + ' ' + std::to_string(pEvent->GetTime());
            if (const auto* pNote = MidiEventCast<CMidiNote>(pEvent))
                out += "on" + std::to_string(pNote->GetPitch());
            else if (const auto* pEnd = MidiEventCast<CMidiDurationEndEvent>(pEvent))
                out += "end" + std::to_string(static_cast<const CMidiNote*>(pEnd->GetOwner())->GetPitch());
            else
                out += "ev" + std::to_string(pEvent->GetEventType()) + '.' + std::to_string(pEvent->GetSubType());
            out += '#' + std::to_string(pEvent->GetID());
        }
    }
    return out;
}

// A note's end is made at its note-off: placed where it would stand had it come with the note,
// right after its note among the events of the note's tick, and after those of its own tick that
// it does not go before, with the id that follows the note's.
TEST(MidiFileReaderTest, NoteEndsStandAfterTheirNotesAmongTheEventsOfTheirTick)
{
    ExpectTrackReads(
        {
            {"a chord with a note of no length and a program change at its tick",
             Cat({Ev(0, {0x90, 60, 100}), Ev(0, {0x90, 64, 100}), Ev(0, {0x80, 64, 0}), Ev(0, {0xC0, 5}),
                  Ev(10, {0x80, 60, 0}), EndOfTrack()}),
             " m0 0ev192.0#10 m0 0on60#4 m0 0on64#8 m0 0end64#9 m0 10end60#7 m0 10ev255.47#11"},
            {"notes that end where others start",
             Cat({Ev(0, {0x90, 60, 100}), Ev(0, {0x90, 62, 100}), Ev(12, {0x80, 60, 0}), Ev(0, {0x90, 60, 90}),
                  Ev(0, {0x80, 62, 0}), Ev(12, {0x80, 60, 0}), EndOfTrack()}),
             " m0 0on60#4 m0 0on62#8 m0 12end60#7 m0 12end62#9 m0 12on60#10 m0 24end60#11 m0 24ev255.47#12"},
            {"a note over the barline and one ending on it",
             Cat({Ev(84, {0x90, 60, 100}), Ev(0, {0x90, 67, 100}), Ev(12, {0x80, 67, 0}), Ev(6, {0x80, 60, 0}),
                  EndOfTrack()}),
             " m0 84on60#4 m0 84on67#8 m0 96end67#9 m1 0on60#13 m1 6end60#7 m1 6ev255.47#14"},
            {"sustain pedal down and up at the note's tick",
             Cat({Ev(0, {0xB0, 64, 127}), Ev(0, {0x90, 60, 100}), Ev(0, {0xB0, 64, 0}), Ev(5, {0x80, 60, 0}),
                  EndOfTrack()}),
             " m0 0ev176.64#4 m0 0on60#7 m0 0ev176.64#9 m0 5end60#8 m0 5ev255.47#10"},
            {"notes left open by a chunk without its end of track",
             Cat({Ev(0, {0x90, 60, 100}), Ev(3, {0x90, 62, 100}), Ev(4, {0xB0, 7, 100})}),
             " m0 0on60#4 m0 3on62#8 m0 7end60#7 m0 7end62#9 m0 7ev176.7#10"},
        },
        ListOrder);
}

} // namespace
