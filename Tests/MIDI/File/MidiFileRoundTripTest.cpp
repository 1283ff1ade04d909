// Files that once changed on every save, or wrote what no reader takes: each reads as its bytes
// say, and keeps its music through a write and a second read (the round trip of the fuzz entry).

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/File/MidiFileFuzzEntry.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiModelDump.h"
#include "Support/MidiPlayDump.h"
#include "Support/MidiTestDocument.h"
#include "Support/SmfBuilder.h"
#include "Support/SmfDocument.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

using namespace vq;
using namespace vq::test;

Bytes Text(const char* psz)
{
    return Bytes(psz, psz + std::char_traits<char>::length(psz));
}

Bytes Format0(std::initializer_list<Bytes> events)
{
    return Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({Cat(events), EndOfTrack()}))});
}

TEST(MidiFileRoundTripTest, DamagedFilesReadAsTheySayAndKeepTheirMusicOverSaves)
{
    struct Case
    {
        const char* pszName;
        Bytes file;
        std::string dump;
    };
    const Case cases[] = {
        {"a channel prefix before an instrument name",
         Format0({Meta(0, 0x20, {2}), Meta(0, 0x04, Text("Flute")), Ev(0, {0x92, 60, 100}), Ev(96, {0x82, 60, 64})}),
         "track 0\n0 meta 04 466c757465\n0 meta 20 02\n0 on 2 60 100\n96 off 2 60 64\n"},
        {"two note-offs at one tick",
         Format0({Ev(0, {0x90, 60, 90}), Ev(0, {0x90, 64, 80}), Ev(96, {0x80, 60, 10}), Ev(0, {0x80, 64, 20})}),
         "track 0\n0 on 0 60 90\n0 on 0 64 80\n96 off 0 60 10\n96 off 0 64 20\n"},
        {"data bytes with their top bit set",
         Format0({Ev(0, {0xC0, 0x85}), Ev(0, {0xE0, 0x00, 0x88}), Ev(0, {0xD0, 0x90}), Ev(0, {0xA0, 0xBC, 0x81}),
                  Ev(0, {0xB0, 0x8A, 0x40})}),
         "track 0\n0 bend 0 -7168\n0 cc 0 10 64\n0 cpress 0 16\n0 kpress 0 60 1\n0 pc 0 5\n"},
        {"a track that ends without its end of track",
         Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({Ev(0, {0x91, 60, 47})}))}), "track 0\n0 off 1 60 47\n0 on 1 60 47\n"},
        {"a controller with its fine part",
         Format0({Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 39, 17}), Ev(0, {0x90, 60, 90}), Ev(96, {0x80, 60, 0})}),
         "track 0\n0 cc 0 39 17\n0 cc 0 7 100\n0 on 0 60 90\n96 off 0 60 64\n"},
        // From its measure's start, 1/16 would make measures of 24 ticks, which leave the note
        // read at tick 40 behind: the signature starts the next measure instead.
        {"a time signature whose measure would end before its own tick",
         Format0({Ev(0, {0x90, 60, 90}), Ev(40, {0x90, 64, 80}), Meta(0, 0x58, {1, 4, 24, 8}), Ev(56, {0x80, 60, 64}),
                  Ev(0, {0x80, 64, 64}), Ev(288, {0x90, 67, 70}), Ev(24, {0x80, 67, 64})}),
         "track 0\n0 on 0 60 90\n40 on 0 64 80\n96 off 0 60 64\n96 off 0 64 64\n384 meta 58 01041808\n384 on 0 67 "
         "70\n408 off 0 67 64\n"},
        // The read's work over measures of 1/64 (6 ticks): a note held over 1,000 of them ends at
        // a tick where four controllers come before its note-off, but a save writes note ends
        // first at their tick. Only events before the tick being read pay, so both readings cut
        // the note where the same work runs out.
        {"a note-off after the other events of its tick",
         Format0({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0, {0x90, 60, 90}), Ev(6003, {0xB0, 70, 1}), Ev(0, {0xB0, 71, 1}),
                  Ev(0, {0xB0, 72, 1}), Ev(0, {0xB0, 73, 1}), Ev(0, {0x80, 60, 64})}),
         "track 0\n0 meta 58 01061808\n0 on 0 60 90\n1679 off 0 60 64\n6003 cc 0 70 1\n6003 cc 0 71 1\n6003 cc 0 72 "
         "1\n6003 cc 0 73 1\n"},
        // A fine part of 0 is written as the coarse value alone: it pays no work in the first
        // reading either.
        {"fine controller parts of 0",
         Format0({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0, {0x90, 60, 90}), Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 39, 0}),
                  Ev(0, {0xB0, 7, 101}), Ev(0, {0xB0, 39, 0}), Ev(0, {0xB0, 7, 102}), Ev(0, {0xB0, 39, 0}),
                  Ev(0, {0xB0, 7, 103}), Ev(0, {0xB0, 39, 0}), Ev(6243, {0x80, 60, 64})}),
         "track 0\n0 cc 0 7 100\n0 cc 0 7 101\n0 cc 0 7 102\n0 cc 0 7 103\n0 meta 58 01061808\n0 on 0 60 90\n4511 off "
         "0 "
         "60 64\n"},
        // A fine part of 0 is written as the coarse value alone, after which the next reading
        // merges the fine part that followed at its tick: the first reading merges it as well.
        {"a fine part of 0, then another after the next controller",
         Format0({Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 39, 0}), Ev(0, {0xB0, 6, 0}), Ev(0, {0xB0, 39, 0}),
                  Ev(0, {0x90, 60, 90}), Ev(96, {0x80, 60, 64})}),
         "track 0\n0 cc 0 6 0\n0 cc 0 7 100\n0 on 0 60 90\n96 off 0 60 64\n"},
        // The reader gives a name the channel of the message before it: a save that wrote the
        // program change of its tick first named the channel's instrument.
        {"an instrument name before the program change of its tick",
         Format0({Meta(0, 0x04, Text("Flute")), Ev(0, {0xC5, 5}), Ev(0, {0x95, 60, 100}), Ev(96, {0x85, 60, 64})}),
         "track 0\n0 meta 04 466c757465\n0 on 5 60 100\n0 pc 5 5\n96 off 5 60 64\n"},
        {"an instrument name before the program change of its tick in a track of its own",
         Cat({SmfHeader(1, 2, 96), SmfTrack(Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), EndOfTrack()})),
              SmfTrack(Cat({Meta(0, 0x04, Text("Flute")), Ev(0, {0xC5, 5}), Ev(0, {0x95, 60, 100}),
                            Ev(96, {0x85, 60, 64}), EndOfTrack()}))}),
         "track 0\n0 meta 51 07a120\ntrack 1\n0 meta 04 466c757465\n0 on 5 60 100\n0 pc 5 5\n96 off 5 60 64\n"},
        {"a header of format 0 that counts two tracks",
         Cat({SmfHeader(0, 2, 96), SmfTrack(Cat({Ev(0, {0x90, 60, 90}), Ev(96, {0x80, 60, 64}), EndOfTrack()})),
              SmfTrack(Cat({Ev(48, {0x91, 48, 70}), Ev(96, {0x81, 48, 64}), EndOfTrack()}))}),
         "track 0\ntrack 1\n0 on 0 60 90\n96 off 0 60 64\ntrack 2\n48 on 1 48 70\n144 off 1 48 64\n"},
    };
    for (const Case& c : cases) {
        MidiTestDocument doc(false);
        CMidiFileReader reader(static_cast<int>(c.file.size()), c.file.data());
        ASSERT_TRUE(reader.ReadFromMemory(&doc.Midi())) << c.pszName;
        EXPECT_EQ(DumpMidiPlayOrder(doc.Midi(), false), c.dump) << c.pszName;
        EXPECT_EQ(CheckMidiFileRoundTrip(c.file.data(), c.file.size()), "") << c.pszName;
    }
}

// What a save writes otherwise than the file it was read from (a note end for a note that its
// track's end closed, no fine part of 0, a channel prefix before an instrument name) reads back
// with the same ids: the read draws none for what it folds into another event or drops.
// A valid file of two notes held over hundreds of measures, written by the program itself: the
// read's work once ran out before their ends, and every open and save cut one of them shorter.
// It opens whole, and what a save of it writes opens with the same notes and the same end.
TEST(MidiFileRoundTripTest, NotesHeldOverHundredsOfMeasuresKeepTheirLengthOverSaves)
{
    QFile corpus(QStringLiteral(VQ_TESTS_DIR
                                "/MIDI/Corpus/Files/midi-read-work-bound-cuts-long-notes-on-every-open-and-save.mid"));
    ASSERT_TRUE(corpus.open(QIODevice::ReadOnly));
    const QByteArray bytes = corpus.readAll();
    const Bytes file(bytes.begin(), bytes.end());
    const auto ends = [](CMidi& midi) {
        std::string out;
        const std::string dump = DumpMidiPlayOrder(midi, false);
        for (const char* pszEnd : {"\n52127 off 1 64 ", "\n56898 off 0 60 "})
            out += dump.find(pszEnd) == std::string::npos ? std::string("no") + pszEnd : std::string();
        const CMidiTrack* pTrack = midi.GetNumParts() ? midi.GetPart(0)->GetTrack(0) : nullptr;
        const int64_t nEnd = pTrack && pTrack->GetEOT() ? pTrack->GetEOT()->GetAbsTime() : -1;
        return out + "song end " + std::to_string(nEnd);
    };
    SmfDocument opened(file);
    ASSERT_TRUE(opened.IsRead());
    EXPECT_EQ(ends(opened.Midi()), "song end 56987");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strSaved = dir.filePath(QStringLiteral("saved.mid"));
    CMidiFileWriter writer(&opened.Midi());
    ASSERT_TRUE(writer.WriteToMIDIFile(kMidiPlayTime, CString(strSaved.toUtf8().constData())));
    FileMidiDocument reopened;
    CMidiFileReader reader(CString(strSaved.toUtf8().constData()));
    ASSERT_TRUE(reader.ReadFromDisk(&reopened.Midi()));
    EXPECT_FALSE(reader.HasWarning());
    EXPECT_EQ(ends(reopened.Midi()), "song end 56987");
    EXPECT_EQ(DumpMidiPlayOrder(reopened.Midi(), false), DumpMidiPlayOrder(opened.Midi(), false));
}

TEST(MidiFileRoundTripTest, TheReadingOfASaveGivesTheEventsTheirIds)
{
    struct Case
    {
        const char* pszName;
        Bytes file;
    };
    const Bytes note = Cat({Ev(10, {0x90, 64, 80}), Ev(10, {0x80, 64, 64})});
    const Case cases[] = {
        {"a note that the end of its track closes", Format0({Ev(0, {0x90, 60, 90}), note})},
        {"fine controller parts folded into their coarse values",
         Format0({Ev(0, {0xB0, 7, 100}), Ev(0, {0xB0, 39, 0}), Ev(0, {0xB0, 10, 3}), Ev(0, {0xB0, 42, 5}), note})},
        {"an instrument name without its channel prefix",
         Format0({Ev(0, {0xC3, 5}), Meta(0, 0x04, Text("Viola")), Ev(10, {0x93, 64, 80}), Ev(10, {0x83, 64, 64})})},
    };
    for (const Case& c : cases) {
        MidiTestDocument first(false);
        CMidiFileReader reader(static_cast<int>(c.file.size()), c.file.data());
        ASSERT_TRUE(reader.ReadFromMemory(&first.Midi())) << c.pszName;
        CMidiFileWriter writer(&first.Midi());
        ASSERT_TRUE(writer.WriteToMemory(kMidiPlayTime, false)) << c.pszName;
        MidiTestDocument second(false);
        CMidiFileReader again(writer.GetLength(), writer.GetData());
        ASSERT_TRUE(again.ReadFromMemory(&second.Midi())) << c.pszName;
        EXPECT_EQ(DumpMidiModel(second.Midi()), DumpMidiModel(first.Midi())) << c.pszName;
    }
}

// A save writes the program change of a tick before its instrument names: a name read before its
// channel's program change names the instrument that the program change makes, as the reading of
// the save has it, and the instrument before keeps its own name. Left to that instrument, the
// name read back from the save showed the later name of the new one.
TEST(MidiFileRoundTripTest, AnInstrumentNameBeforeItsChannelsProgramChangeNamesTheNewInstrument)
{
    const Bytes file = Format0({Ev(0, {0xB0, 7, 100}), Meta(10, 0x04, Text("Flute")), Ev(0, {0xC0, 5}),
                                Ev(0, {0x90, 60, 90}), Meta(96, 0x04, Text("Oboe")), Ev(0, {0x80, 60, 64})});
    MidiTestDocument first(false);
    CMidiFileReader reader(static_cast<int>(file.size()), file.data());
    ASSERT_TRUE(reader.ReadFromMemory(&first.Midi()));
    CMidiFileWriter writer(&first.Midi());
    ASSERT_TRUE(writer.WriteToMemory(kMidiPlayTime, false));
    MidiTestDocument second(false);
    CMidiFileReader again(writer.GetLength(), writer.GetData());
    ASSERT_TRUE(again.ReadFromMemory(&second.Midi()));
    EXPECT_EQ(DumpInstruments(*second.GetInstrumentList()), DumpInstruments(*first.GetInstrumentList()));
    EXPECT_EQ(DumpMidiPlayOrder(second.Midi(), false), DumpMidiPlayOrder(first.Midi(), false));
    EXPECT_EQ(CheckMidiFileRoundTrip(file.data(), file.size()), "");
}

// What the reader takes in, the writer gives out once: the channel prefix before a name, saved
// three times, is one prefix in the file.
TEST(MidiFileRoundTripTest, AChannelPrefixIsWrittenOncePerName)
{
    Bytes file =
        Format0({Meta(0, 0x20, {2}), Meta(0, 0x04, Text("Flute")), Ev(0, {0x92, 60, 100}), Ev(96, {0x82, 60, 64})});
    const Bytes prefix = {0xFF, 0x20, 0x01, 0x02};
    for (int save = 0; save < 3; ++save) {
        MidiTestDocument doc(false);
        CMidiFileReader reader(static_cast<int>(file.size()), file.data());
        ASSERT_TRUE(reader.ReadFromMemory(&doc.Midi()));
        CMidiFileWriter writer(&doc.Midi());
        ASSERT_TRUE(writer.WriteToMemory(kMidiPlayTime, false));
        file.assign(writer.GetData(), writer.GetData() + writer.GetLength());
        int nPrefixes = 0;
        for (auto it = file.begin(); (it = std::search(it, file.end(), prefix.begin(), prefix.end())) != file.end();
             ++it)
            ++nPrefixes;
        EXPECT_EQ(nPrefixes, 1) << "save " << save;
    }
}

} // namespace
