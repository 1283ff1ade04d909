// The reader and writer against mido: what we read from a file is what mido reads from it, and
// what we write mido reads back as the document we wrote. Both sides print the play-order dump
// (Support/MidiPlayDump.h and midi_dump.py).

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Support/MidiPlayDump.h"
#include "Support/MidiTestDocument.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace vq;
using namespace vq::test;

const std::string kCorpus = VQ_TESTS_DIR "/MIDI/Corpus/Files/";

bool ReadFile(MidiTestDocument& doc, const std::string& path)
{
    CMidiFileReader reader(CString(path.c_str()));
    return reader.ReadFromDisk(&doc.Midi());
}

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vq-mido-" + std::to_string(::getpid()) + '-' + name)).string();
}

TEST(MidiFileMidoTest, EveryCorpusFileReadsAsMidoReadsIt)
{
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string path = entry.path().string();
        const std::string ext = entry.path().extension().string();
        const std::string name = entry.path().filename().string();
        // The damaged inputs, the note-off paired across tracks and the damaged files that once
        // broke a save (some of which mido refuses) are the reader's own cases.
        if ((ext != ".mid" && ext != ".rmi") || name.rfind("bad-", 0) == 0 || name.rfind("note-off-", 0) == 0
            || name.rfind("midi-", 0) == 0)
            continue;
        SCOPED_TRACE(path);
        ++nFiles;
        MidiTestDocument doc(false);
        ASSERT_TRUE(ReadFile(doc, path));
        EXPECT_EQ(DumpMidiPlayOrder(doc.Midi(), false), MidoDump(path, false));
    }
    EXPECT_GE(nFiles, 6);
}

// The writer's files, read by mido, give the document's dump; written in the source's format they
// give the source's dump (files whose controllers carry no fine part, which the writer does not
// write).
TEST(MidiFileMidoTest, WrittenFilesReadBackInMido)
{
    struct Case
    {
        const char* file;
        int nFormat;
        bool bRMI;
        bool bSameAsSource;
    };
    const Case cases[] = {
        {"running-status.mid", CMidiFileWriter::kDocumentFormat, false, true},
        {"format1-div960-meta.mid", CMidiFileWriter::kDocumentFormat, false, true},
        {"format2-div480.mid", CMidiFileWriter::kDocumentFormat, false, true},
        {"format1-div960-meta.mid", 0, false, false},
        {"format1-div960-meta.mid", CMidiFileWriter::kDocumentFormat, true, true},
        {"wrapped.rmi", CMidiFileWriter::kDocumentFormat, true, true},
        {"format1-div96.mid", CMidiFileWriter::kDocumentFormat, false, false},
        {"format0-div24.mid", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " format " << c.nFormat << (c.bRMI ? " rmi" : ""));
        MidiTestDocument doc(false);
        ASSERT_TRUE(ReadFile(doc, kCorpus + c.file));
        const std::string out = TempPath(std::string(c.file) + (c.bRMI ? ".rmi" : ".mid"));
        CMidiFileWriter writer(&doc.Midi());
        ASSERT_TRUE(c.bRMI ? writer.WriteToRMIFile(kMidiPlayTime, CString(out.c_str()), c.nFormat)
                           : writer.WriteToMIDIFile(kMidiPlayTime, CString(out.c_str()), c.nFormat));
        const bool bMerge = writer.GetFormat() == 0;
        const std::string written = MidoDump(out, bMerge);
        // Controllers with a fine part are written coarse only.
        if (std::string(c.file) != "format1-div96.mid" && std::string(c.file) != "format0-div24.mid") {
            EXPECT_EQ(written, DumpMidiPlayOrder(doc.Midi(), bMerge));
        } else {
            EXPECT_EQ(written.rfind("track 0", 0), 0u) << written;
        }
        if (c.bSameAsSource) {
            EXPECT_EQ(written, MidoDump(kCorpus + c.file, false));
        }
        std::filesystem::remove(out);
    }
}

// A one-bar 4/4 file as mido writes it, its end of track on the barline, opens as one bar.
TEST(MidiFileMidoTest, OneBarFileWrittenByMidoOpensAsOneBar)
{
    const std::string path = TempPath("one-bar.mid");
    const std::string script =
        "import mido; m = mido.MidiFile(type=0, ticks_per_beat=96); t = mido.MidiTrack(); m.tracks.append(t); "
        "t.append(mido.MetaMessage('time_signature', numerator=4, denominator=4)); "
        "t.append(mido.Message('note_on', note=60, velocity=90)); "
        "t.append(mido.Message('note_off', note=60, velocity=0, time=384)); "
        "t.append(mido.MetaMessage('end_of_track')); m.save('"
        + path + "')";
    ASSERT_EQ(RunCommand(std::string(VQ_PYTHON3) + " -c \"" + script + "\""), "");
    MidiTestDocument doc(false);
    ASSERT_TRUE(ReadFile(doc, path));
    std::filesystem::remove(path);
    const CMidiPart* pPart = doc.Midi().GetPart(0);
    EXPECT_EQ(pPart->GetNumSystems(), 1);
    EXPECT_EQ(pPart->GetLastSystem()->GetEndTime(), 384);
}

} // namespace
