#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/FullDisk.h"
#include "Support/MidiTestDocument.h"
#include "Support/ScaleScore.h"
#include "Support/ScoreBuilder.h"
#include "Support/SmfBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;
using namespace vq::test;

void Read(MidiTestDocument& doc, const Bytes& bytes)
{
    CMidiFileReader reader(static_cast<int>(bytes.size()), bytes.data());
    ASSERT_TRUE(reader.ReadFromMemory(&doc.Midi())) << int(reader.GetFailure());
}

Bytes Written(CMidi& midi, bool bRMI = false, int nFormat = CMidiFileWriter::kDocumentFormat,
              MidiTimeType nType = kMidiPlayTime)
{
    CMidiFileWriter writer(&midi);
    EXPECT_TRUE(writer.WriteToMemory(nType, bRMI, nFormat));
    return Bytes(writer.GetData(), writer.GetData() + writer.GetLength());
}

// A tempo track and a track with one note of velocity 100 and off velocity 40 from 0 to nEnd.
Bytes TwoTracks(int nEnd)
{
    return Cat({SmfHeader(1, 2, 96), SmfTrack(Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), EndOfTrack()})),
                SmfTrack(Cat({Ev(0, {0x90, 60, 100}), Ev(uint64_t(nEnd), {0x80, 60, 40}), EndOfTrack()}))});
}

TEST(MidiFileWriterTest, EmptyDocumentIsTheFourteenByteHeader)
{
    MidiTestDocument doc(false);
    EXPECT_EQ(Written(doc.Midi()), Cat({SmfHeader(1, 0, 120)}));
}

TEST(MidiFileWriterTest, TwoTrackFileIsWrittenByteForByte)
{
    MidiTestDocument doc(false);
    Read(doc, TwoTracks(96));
    // No running status: every message carries its status; the note-off carries the off velocity.
    EXPECT_EQ(Written(doc.Midi()), TwoTracks(96));
}

TEST(MidiFileWriterTest, TieAcrossABarlineIsOneNote)
{
    MidiTestDocument doc(false);
    Read(doc, TwoTracks(500));
    CMidiMeasure* pSecond = doc.Midi().GetPart(0)->GetSystem(1)->GetMeasureByTrack(doc.Midi().GetPart(0)->GetTrack(1));
    ASSERT_GT(pSecond->GetNumEvents(), 0) << "the note is split at the barline";
    EXPECT_EQ(Written(doc.Midi()), TwoTracks(500));
}

// A note of the repeated system tied into the next one: the first time through it ends where
// the repeat jumps back, the second time it sounds on into the next system as one note.
TEST(MidiFileWriterTest, NoteIsEndedAtARepeatsJump)
{
    const Bytes tempo = SmfTrack(Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), EndOfTrack()}));
    MidiTestDocument doc(false);
    Read(doc, Cat({SmfHeader(1, 2, 96), tempo,
                   SmfTrack(Cat({Ev(576, {0x90, 60, 100}), Ev(384, {0x80, 60, 40}), EndOfTrack()}))}));
    CMidiPart* pPart = doc.Midi().GetPart(0);
    ASSERT_EQ(pPart->GetNumSystems(), 3);
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 3).Barline(0, BARLINE_LEFT_REPEAT).Barline(2, BARLINE_RIGHT_REPEAT);
    CPart* pScorePart = whole.Finish().GetParts()[0];
    pPart->SetCorrespondingPart(pScorePart);
    for (int i = 0; i < 3; ++i)
        pScorePart->GetSystemManager()->GetSystemRef(i)->SetCorrespondingMidiSystem(pPart->GetSystem(unsigned(i)));

    // Played A B A B C with bars of 384: on at 576, the jump at 768, on at 1344, off at 1728. The
    // tempo sounds again with the repeat; each end of track comes once, last.
    EXPECT_EQ(
        Written(doc.Midi()),
        Cat({SmfHeader(1, 2, 96),
             SmfTrack(Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Meta(768, 0x51, {0x07, 0xA1, 0x20}), EndOfTrack()})),
             SmfTrack(Cat({Ev(576, {0x90, 60, 100}), Ev(192, {0x80, 60, 40}), Ev(576, {0x90, 60, 100}),
                           Ev(384, {0x80, 60, 40}), EndOfTrack()}))}));
    for (int i = 0; i < 3; ++i)
        pScorePart->GetSystemManager()->GetSystemRef(i)->SetCorrespondingMidiSystem(nullptr);
    pPart->SetCorrespondingPart(nullptr);
}

TEST(MidiFileWriterTest, RmiWrapsTheFileInTwentyBytes)
{
    MidiTestDocument doc(false);
    Read(doc, TwoTracks(96));
    const Bytes smf = Written(doc.Midi());
    const Bytes rmi = Written(doc.Midi(), true);
    const uint32_t t = uint32_t(smf.size()) - 14;
    ASSERT_EQ(rmi.size(), t + 34);
    EXPECT_EQ(Bytes(rmi.begin(), rmi.begin() + 20),
              Cat({Tag("RIFF"), LittleEndian32(t + 26), Tag("RMID"), Tag("data"), LittleEndian32(t + 14)}));
    EXPECT_EQ(Bytes(rmi.begin() + 20, rmi.end()), smf);
}

TEST(MidiFileWriterTest, FormatsFollowTheDocumentOrTheCaller)
{
    MidiTestDocument doc(false);
    Read(doc, TwoTracks(96));
    // Format 0 merges both tracks into one chunk with a single end of track after the last event.
    EXPECT_EQ(Written(doc.Midi(), false, 0),
              Cat({SmfHeader(0, 1, 96), SmfTrack(Cat({Meta(0, 0x51, {0x07, 0xA1, 0x20}), Ev(0, {0x90, 60, 100}),
                                                      Ev(96, {0x80, 60, 40}), EndOfTrack()}))}));
    // A format-2 file keeps every chunk, one a part.
    MidiTestDocument song(false);
    const Bytes format2 =
        Cat({SmfHeader(2, 3, 480), SmfTrack(Cat({Ev(0, {0x90, 60, 1}), Ev(9, {0x80, 60, 2}), EndOfTrack()})),
             SmfTrack(EndOfTrack(5)), SmfTrack(Cat({Ev(3, {0xC1, 7}), EndOfTrack()}))});
    Read(song, format2);
    EXPECT_EQ(Written(song.Midi()), format2);
}

TEST(MidiFileWriterTest, BackwardTimeIsWrittenAsDeltaZero)
{
    MidiTestDocument doc(false);
    Read(doc, TwoTracks(96));
    CMidiFileWriter writer(&doc.Midi());
    ASSERT_TRUE(writer.WriteToMemory(kMidiPlayTime, false));
    const int nEnd = writer.GetLength();
    writer.SetOffset(nEnd);
    CMidiTrackEvent* pTempo = doc.Midi().GetPart(0)->GetTrack(0)->GetFirstMeasure()->GetEvent(0);
    ASSERT_TRUE(writer.WriteTrackEvent(1, pTempo, 10));
    EXPECT_EQ(writer.GetData()[nEnd], 0x00);
    EXPECT_FALSE(writer.WriteTrackEvent(5, pTempo, 10)) << "no such chunk";
}

// A MIDI file written over an older one on a full disk or into a read-only folder: the save
// answers false and the older file stays whole.
TEST(MidiFileWriterTest, AFullDiskOrAReadOnlyFolderKeepsTheOldFile)
{
    struct Case
    {
        const char* name;
        bool bRMI;
    };
    for (const Case& c : {Case{"a Standard MIDI File", false}, Case{"a RIFF MIDI file", true}}) {
        SCOPED_TRACE(c.name);
        ExpectWriterKeepsTheOldFile(
            [&](const QString& path, int nVariant) {
                // Four notes first; then the scale's eight notes sixteen times over.
                const std::unique_ptr<MirroredScore> pScale = FallingScale(nVariant == 0 ? 4 : 128);
                CMidiFileWriter writer(&pScale->Midi());
                const CString strPath(path.toStdString());
                return c.bRMI ? writer.WriteToRMIFile(kMidiPlayTime, strPath)
                              : writer.WriteToMIDIFile(kMidiPlayTime, strPath);
            },
            c.bRMI ? QStringLiteral("scale.rmi") : QStringLiteral("scale.mid"));
    }
}

} // namespace
