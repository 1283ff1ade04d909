// The invisible MIDI event chunks: their records, the data limit of meta and system-exclusive
// events, the program change sign and the controller chunk's event list.

#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Spans/PedalVisiting.h"

#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

namespace {

using vq::CMidiChunk;
using vq::CMidiChunkData;
using vq::CScoreObject;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

// Seven and 256 share no factor, so the byte pattern repeats only after 256 entries and shifted or
// shortened data shows up in a comparison. Entry 37, for example, is 259 cut to one byte, which is
// 3.
std::vector<uint8_t> Data(size_t nCount)
{
    std::vector<uint8_t> data(nCount);
    for (size_t i = 0; i < nCount; ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    return data;
}

// One of each kind in the first measure, with values every field tells apart.
void AddAllKinds(ScoreBuilder& score)
{
    vq::CMeasure* pMeasure = score.Measure(0, 0);
    auto& ids = score.Generator();
    vq::CChanPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 100, 1, 77);
    vq::CKeyPressureChunk::Create(nullptr, pMeasure, ids.GetNewID(), 200, 2, 66, 61);
    vq::CControlEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 300, 3, 7, 101);
    // A negative bend has to come back with its sign, although the record holds it as plain bytes.
    vq::CPitchBendChunk::Create(nullptr, pMeasure, ids.GetNewID(), 400, 0, -4000);
    vq::CProgramChangeChunk::Create(nullptr, pMeasure, ids.GetNewID(), 43008, 1, 19);
    vq::CMetaEvChunk::CreateText(nullptr, pMeasure, ids.GetNewID(), 1, 500, vq::CString("Allegro \xC3\xA9"));
    // 65506 bytes is the longest data that Create accepts, so the round trip also covers a record
    // of full length.
    vq::CSysExEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 0xF0, 600, Data(65506));
}

// Copies the data of the measure's MIDI chunks in chunk order; chunks of other classes fail the
// cast and are skipped. Comparing two results therefore checks the kinds, their values and their
// order together.
std::vector<CMidiChunkData> MidiData(const vq::CMeasure* pMeasure)
{
    std::vector<CMidiChunkData> result;
    for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pMidi = dynamic_cast<CMidiChunk*>(pChunk))
            result.push_back(pMidi->GetData());
    }
    return result;
}

TEST(MidiChunkTest, EveryKindSavesLoadsAndSavesAgainByteIdentical)
{
    ScoreBuilder score(1, 2);
    score.NameStaves();
    AddAllKinds(score);
    const std::vector<CMidiChunkData> built = MidiData(score.Measure(0, 0));
    // AddAllKinds creates seven chunks and NameStaves accounts for the eighth, so this count has
    // to follow a change to either helper.
    ASSERT_EQ(built.size(), 8u) << "one of each kind and the staff's name";
    EXPECT_EQ(score.Measure(0, 0)->FindChunkByID(0), nullptr);

    const Bytes saved = score.Save();
    ASSERT_FALSE(saved.empty());
    const auto first = ReloadScoreStream(saved);
    ASSERT_TRUE(first.has_value());
    // The bytes of the first reload are loaded and saved once more and must come out the same,
    // which shows that a further save adds, drops or reorders nothing.
    EXPECT_EQ(ReloadScoreStream(*first), first);

    // Equal bytes alone would not show that the fields were read correctly, so the reloaded
    // measure's data is also compared with what was built before the first save.
    const auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    EXPECT_EQ(MidiData(grid->manager->GetSystemRef(0)->GetMeasureRef(0)), built);
}

TEST(MidiChunkTest, RecordsReadTheirFieldsInOrder)
{
    // Measure 0, position 5, subtype, time, voice, then the kind's own fields.
    auto head = [](uint32_t subtype, uint8_t voice) {
        // Each pair is a value and its width in bytes, so the head takes 4 + 4 + 4 + 4 + 1 = 17
        // bytes.
        return Fields({{0, 4}, {5, 4}, {subtype, 4}, {1234, 4}, {voice, 1}});
    };
    struct Case
    {
        const char* name;
        uint32_t tag;
        Bytes body;
        // The values run tag, time, voice, subtype, first value, second value, data. Key pressure
        // stores its fields the other way round: 90 then 60 in the record become 60 and 90 here.
        // Channel pressure fills the second value, while bend and program fill the first.
        CMidiChunkData expected;
    };
    // The voices 0xFF and 9 both come back as -1. The bend field 0xFFFFF000 is read as a signed
    // 32-bit number, -4096. Meta and system-exclusive data start with a two-byte count; the meta
    // case has count 2 and then 0x4142, stored high byte first as 0x41, 0x42.
    const Case cases[] = {
        {"key pressure: pressure before key",
         ZAZTag("kepr"),
         Join(head(0, 2), Fields({{90, 4}, {60, 4}})),
         {ZAZTag("kepr"), 1234, 2, 0, 60, 90, {}}},
        {"controller: number before value",
         ZAZTag("ctrl"),
         Join(head(0, 3), Fields({{64, 4}, {127, 4}})),
         {ZAZTag("ctrl"), 1234, 3, 0, 64, 127, {}}},
        {"voice byte 0xFF is no voice",
         ZAZTag("chpr"),
         Join(head(0, 0xFF), Fields({{5, 4}})),
         {ZAZTag("chpr"), 1234, -1, 0, 0, 5, {}}},
        {"voice 9 names no instrument",
         ZAZTag("bend"),
         Join(head(0, 9), Fields({{0xFFFFF000, 4}})),
         {ZAZTag("bend"), 1234, -1, 0, -4096, 0, {}}},
        {"program is one byte",
         ZAZTag("pchg"),
         Join(head(0, 1), Fields({{200, 1}})),
         {ZAZTag("pchg"), 1234, 1, 0, 200, 0, {}}},
        {"meta data",
         ZAZTag("meta"),
         Join(head(3, 0xFF), Fields({{2, 2}, {0x4142, 2}})),
         {ZAZTag("meta"), 1234, -1, 3, 0, 0, {0x41, 0x42}}},
        {"empty system-exclusive data",
         ZAZTag("sysx"),
         Join(head(0xF7, 0xFF), Fields({{0, 2}})),
         {ZAZTag("sysx"), 1234, -1, 0xF7, 0, 0, {}}},
    };
    for (const Case& c : cases) {
        auto loader = vq::test::MakeLoader(vq::test::ZAZStreamBuilder().Record(c.tag, 1, c.body).Get());
        vq::test::LoadedList loaded;
        ASSERT_TRUE(loaded.list.Load(*loader)) << c.name;
        // The count is asserted before begin() is dereferenced below, since an empty list has no
        // first element.
        ASSERT_EQ(loaded.list.GetCount(), 1u) << c.name;
        auto* pChunk = dynamic_cast<CMidiChunk*>(*loaded.list.begin());
        ASSERT_NE(pChunk, nullptr) << c.name;
        EXPECT_EQ(pChunk->GetData(), c.expected) << c.name;
        EXPECT_EQ(pChunk->GetLogicalPos(), 5) << c.name;
    }
}

TEST(MidiChunkTest, DataBeyondTheRecordLimitIsRefusedWhole)
{
    ScoreBuilder score(1, 1);
    vq::CMeasure* pMeasure = score.Measure(0, 0);
    auto& ids = score.Generator();
    // At one byte over the limit Create returns null and leaves the measure without a chunk, so
    // callers must check the result before they use it.
    EXPECT_EQ(vq::CSysExEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 0xF0, 0, Data(65507)), nullptr);
    EXPECT_EQ(vq::CMetaEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 1, 0, Data(65507)), nullptr);
    EXPECT_TRUE(pMeasure->IsEmpty());

    auto* pSysEx = vq::CSysExEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 0xF0, 0, Data(10));
    auto* pMeta = vq::CMetaEvChunk::Create(nullptr, pMeasure, ids.GetNewID(), 1, 0, Data(10));
    ASSERT_NE(pSysEx, nullptr);
    ASSERT_NE(pMeta, nullptr);
    const std::string longText(65507, 'a');
    // Both chunks start with ten bytes, and each route to their data is then tried with 65507: the
    // kind's own setter, the general SetData, and the text setters. A refusal has to leave the ten
    // bytes as they were, neither cut nor partly replaced.
    CMidiChunkData tooLong = pSysEx->GetData();
    tooLong.data = Data(65507);
    EXPECT_FALSE(pSysEx->SetSysExData(nullptr, Data(65507)));
    EXPECT_FALSE(pSysEx->SetData(tooLong));
    EXPECT_FALSE(pMeta->SetMetaData(nullptr, Data(65507)));
    EXPECT_FALSE(pMeta->SetTextData(nullptr, vq::CString(longText)));
    EXPECT_FALSE(pMeta->SetTextDataDirect(vq::CString(longText)));
    EXPECT_EQ(pSysEx->GetSysExData(), Data(10));
    EXPECT_EQ(pMeta->GetMetaData(), Data(10));

    EXPECT_TRUE(pSysEx->SetSysExData(nullptr, Data(65506)));
    EXPECT_TRUE(pMeta->SetTextData(nullptr, vq::CString(std::string(65506, 'b'))));
    vq::CZAZSaver saver(vq::CString(""));
    pSysEx->Save(saver, false);
    pMeta->Save(saver, false);
    ASSERT_TRUE(saver.IsValid());
    // Each record comes to 65535 bytes, the largest unsigned 16-bit number: 65506 of data and 29
    // around it. That is where the data limit comes from, so a wider record head would lower it.
    EXPECT_EQ(saver.GetLength(), 2u * 65535u);
}

// Data that bypasses the setters, as a damaged model would hold it.
class ForcedSysEx : public vq::CSysExEvChunk
{
public:
    // Writes the member directly, so the length check in Create and the setters does not run and
    // the saver meets the oversized data itself.
    ForcedSysEx(uint32_t id, std::vector<uint8_t> data) : CSysExEvChunk(id, 0xF0) { m_data.data = std::move(data); }
};

TEST(MidiChunkTest, ARecordPastTheLimitFailsTheSaveAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/old.zaz";
    const QByteArray old("ZAZ \x02\x4A old score");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    ScoreBuilder score(1, 1);
    // With 65507 bytes this record is one byte too long for the saver, while the rest of the score
    // is ordinary.
    score.Measure(0, 0)->InsertChunk(new ForcedSysEx(score.Generator().GetNewID(), Data(65507)));
    vq::CZAZSaver saver{vq::CString(path)};
    saver.StartScore();
    vq::test::SaveGrid(score.Manager(), saver);
    // The oversized record has already made the saver invalid while the grid is written, and
    // SaveToDisk then has to refuse without touching the file at the path.
    EXPECT_FALSE(saver.IsValid());
    EXPECT_FALSE(saver.SaveToDisk());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Hidden files are listed too, so a temporary file left behind by the refused save would fail
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.zaz"});
}

TEST(MidiChunkTest, ProgramChangeSignStandsByVoiceAndIsNotPrinted)
{
    ScoreBuilder score(1, 1);
    auto* pUpper = vq::CProgramChangeChunk::Create(nullptr, score.Measure(0, 0), 1, 0, 1, 5);
    auto* pLower = vq::CProgramChangeChunk::Create(nullptr, score.Measure(0, 0), 2, 0, 2, 5);
    ASSERT_NE(pUpper, nullptr);
    ASSERT_NE(pLower, nullptr);
    vq::test::RecordingScoreDC dc;
    pUpper->Draw(&dc, nullptr, 0, false);
    EXPECT_TRUE(dc.Take().empty()) << "nothing without a rectangle";

    // Anchor 100 + 20 at the measure's start; line distance 600.
    pUpper->CalculateChunkRectangles(100, 20, 1000, 600);
    pLower->CalculateChunkRectangles(100, 20, 1000, 600);
    ASSERT_TRUE(pUpper->GetRect() && pLower->GetRect());
    // Both rectangles reach 0x100 up and down from their middle, 0x8800c00 for voice 1 and
    // 0x87ffc00 for voice 2, so the second voice's sign stands 0x1000 lower. The top is the larger
    // number because these heights grow upwards.
    EXPECT_EQ(pUpper->GetRect()->top, 0x8800d00);
    EXPECT_EQ(pUpper->GetRect()->bottom, 0x8800b00);
    EXPECT_EQ(pLower->GetRect()->top, 0x87ffd00);
    EXPECT_EQ(pLower->GetRect()->bottom, 0x87ffb00);
    // The anchor is 100 + 20 = 120, and the sign reaches 300 to each side: -180 to 420.
    EXPECT_EQ(pUpper->GetRect()->left, -180);
    EXPECT_EQ(pUpper->GetRect()->right, 420);

    pLower->Draw(&dc, nullptr, 1, false);
    // The sign is drawn at the middle of its rectangle, x 120 and height 0x87ffc00, and the colour
    // set before it is restored afterwards.
    EXPECT_EQ(dc.Take(), (std::vector<std::string>{"SetDefaultColor(1, 2)", "DrawProgramChangeSign(120, 0x87ffc00)",
                                                   "RestoreColor(1)"}));
    vq::test::RecordingScoreDC printer;
    printer.SetPrinting(true);
    // The upper chunk has its rectangle by now, so the empty recording comes from the printing
    // flag and not from a missing position.
    pUpper->Draw(&printer, nullptr, 0, false);
    EXPECT_TRUE(printer.Take().empty());
}

TEST(MidiChunkTest, PasteMovesPastTheMeasureEndOrDropsTheEvent)
{
    ScoreBuilder score(1, 2);
    vq::CMeasure* pFirst = score.Measure(0, 0);
    vq::CMeasure* pSecond = score.Measure(0, 1);
    vq::CPitchBendChunk bend(1);
    bend.SetLogicalPos(30000);
    bend.SetBend(nullptr, 999);
    // The offset moves the event to 30000 + 5000 = 35000. A measure spans 32768 logical units, so
    // the copy lands in the next measure at 35000 - 32768 = 2232, and its time is taken from that
    // place.
    CMidiChunk* pCopy = bend.PasteCopyOfSelf(pFirst, nullptr, 5000);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(vq::PedalVisiting::MeasureOf(*pCopy), pSecond);
    EXPECT_EQ(pCopy->GetTimePos(), static_cast<uint32_t>(pSecond->GetTimePosForLogPosDirect(2232)));
    EXPECT_EQ(pCopy->GetData().value1, 999);
    EXPECT_EQ(bend.PasteCopyOfSelf(pSecond, nullptr, 5000), nullptr) << "no measure after the last";

    vq::CMetaEvChunk text(2, 1);
    vq::CMetaEvChunk name(3, vq::CMetaEvChunk::kTrackName);
    EXPECT_NE(text.PasteCopyOfSelf(pFirst, nullptr, 0), nullptr);
    // A track name is not pasted even where its position fits, while text of subtype 1 with the
    // same offset is.
    EXPECT_EQ(name.PasteCopyOfSelf(pFirst, nullptr, 0), nullptr);
}

// Counts the data changes that reach the chunk.
class CountingPressure : public vq::CChanPressureChunk
{
public:
    explicit CountingPressure(uint32_t id) : CChanPressureChunk(id) {}
    // SetData is virtual and the setters go through it, so this override sees a change whichever
    // setter starts it.
    bool SetData(const CMidiChunkData& data) override
    {
        ++changes;
        return CChanPressureChunk::SetData(data);
    }
    int changes = 0;
};

TEST(MidiChunkTest, UnchangedValuesMakeNoChange)
{
    CountingPressure pressure(1);
    // A new chunk already has pressure 0 and voice -1, so these two calls must return before they
    // reach SetData.
    pressure.SetPressure(nullptr, 0);
    pressure.ChangeVoice(nullptr, -1);
    EXPECT_EQ(pressure.changes, 0);
    pressure.SetPressure(nullptr, 40);
    EXPECT_EQ(pressure.changes, 1);
    EXPECT_EQ(pressure.GetPressure(), 40);
}

TEST(MidiChunkTest, ControllerChunkKeepsOneEvent)
{
    int first = 0;
    int second = 0;
    // The test compares these addresses and reads nothing through them; a chunk that followed its
    // event pointers would need real events here.
    auto* pFirst = reinterpret_cast<vq::CMidiControlEvent*>(&first);
    auto* pSecond = reinterpret_cast<vq::CMidiControlEvent*>(&second);
    vq::CControlEvChunk chunk(1);
    // Setting the same event twice leaves one entry, a different event replaces it, and null
    // empties the list.
    chunk.SetCorrespondingMidiControlEv(pFirst);
    chunk.SetCorrespondingMidiControlEv(pFirst);
    EXPECT_EQ(chunk.GetCorrespondingMidiControls().size(), 1u);
    chunk.SetCorrespondingMidiControlEv(pSecond);
    EXPECT_EQ(chunk.GetCorrespondingMidiControls(), std::vector<vq::CMidiControlEvent*>{pSecond});
    chunk.SetCorrespondingMidiControlEv(nullptr);
    EXPECT_TRUE(chunk.GetCorrespondingMidiControls().empty());
}

} // namespace
