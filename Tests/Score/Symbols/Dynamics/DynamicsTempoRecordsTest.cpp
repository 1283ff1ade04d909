// The records of dynamic marks, crescendo texts, hairpins, accelerandos and the three tempo
// chunks: byte-identical round trips, the older variants and damaged values.

#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vq::CAccelerandoChunkData;
using vq::CCrescendoChunkData;
using vq::CDynaSymbolChunk;
using vq::CHairpinChunkData;
using vq::CString;
using vq::CTempoMarkChunk;
using vq::CTempoRubatoChunk;
using vq::CTempoSymbolChunk;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::MakeLoader;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

// Staff 1, markers 2 and 3, visible: the span base fields.
const Bytes kSpanBase = Fields({{1, 4}, {2, 4}, {3, 4}, {0, 1}});
// Measure 0, position 100, base pitch, hidden byte: a freely placed chunk.
const Bytes kPlaced = Fields({{0, 4}, {100, 4}, {0x08800C00, 4}, {0, 1}});
const Bytes kEmptyText = Fields({{3, 1}, {0, 2}});

// Returns a copy of the bytes that SaveContents writes for one object alone, so they can be
// compared with the body given to LoadBody.
template <class T>
Bytes SaveBody(T& object)
{
    vq::CZAZSaver saver(CString(""));
    object.SaveContents(saver, false);
    return saver.CopyBuffer();
}

// Reads a hand-written body as a file of the given version. True needs a loader that has not
// failed and no byte left over, so a field read too wide, too narrow or not at all for that
// version fails the load.
template <class T>
bool LoadBody(T& object, const Bytes& body, int version)
{
    auto loader = MakeLoader(body, version);
    object.Load(*loader);
    return !loader->HasFailed() && loader->GetBytesLeft() == 0;
}

// The score is saved, reloaded and saved again into first, which must then survive another reload
// unchanged. The spans are looked into afterwards, because equal bytes alone would not show a
// value lost on the first way round.
TEST(DynamicsTempoRecordsTest, EveryKindSavesLoadsAndSavesAgainByteIdentical)
{
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(2, 3);
    score.Chord(0, 0, 4000, 0, 4, 0, {0x88000});
    score.Place<CDynaSymbolChunk>(0, 0, 1000, 12);
    score.Place<CDynaSymbolChunk>(0, 1, 2000, 7)->SetUncommonNameDirect(CString("sempre mf"));
    score.Place<CTempoMarkChunk>(0, 0, 0)->SetData(4, 1, 80, true);
    score.Place<CTempoRubatoChunk>(1, 1, 5000)->SetData(-40);
    score.Place<CTempoSymbolChunk>(1, 0, 300, 5);
    score.Place<CTempoSymbolChunk>(1, 2, 300, 9)->SetUncommonNameDirect(CString("Tempo I"));
    score.Spanning<CCrescendoChunkData>(0, 0, 500, 2, 9000, 1)->SetUncommonNameDirect(CString("poco a poco"));
    score.Spanning<CHairpinChunkData>(1, 0, 100, 1, 20000, 2)->SetVoiceDirect(1);
    score.Spanning<CAccelerandoChunkData>(0, 1, 0, 2, 30000, 9);

    const auto first = ReloadScoreStream(score.Save());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(ReloadScoreStream(*first), first);

    const auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    const auto& spans = grid->manager->GetStaffRef(0)->GetLongSymbols();
    ASSERT_EQ(spans.size(), 2u);
    auto* crescendo = dynamic_cast<CCrescendoChunkData*>(spans.front());
    ASSERT_NE(crescendo, nullptr);
    EXPECT_EQ(crescendo->GetUncommonName(), CString("poco a poco"));
    // No level was set on the crescendo, so 700 is what kind 1 gives by itself; likewise 1300 for
    // the hairpin of kind 2 and 50 for the end of the accelerando of kind 9.
    EXPECT_EQ(crescendo->GetBeginPermill(), 700);
    // These spans have a piece for each measure they touch: measures 0 to 2 give three here,
    // measures 1 and 2 give two for the accelerando.
    EXPECT_EQ(crescendo->GetPieces().size(), 3u);
    auto* accel = dynamic_cast<CAccelerandoChunkData*>(spans.back());
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetEndValue(), 50);
    EXPECT_EQ(accel->GetPieces().size(), 2u);
    auto* hairpin = dynamic_cast<CHairpinChunkData*>(grid->manager->GetStaffRef(1)->GetLongSymbols().front());
    ASSERT_NE(hairpin, nullptr);
    EXPECT_EQ(hairpin->GetVoice(), 1);
    EXPECT_EQ(hairpin->GetBeginPermill(), 1300);
}

// LoadBody fails on leftover bytes, so a version that read a later field or skipped one of its own
// is caught even where no value is checked.
TEST(DynamicsTempoRecordsTest, OlderVariantsReadTheirOwnFields)
{
    // Levels before 586 are one byte where 85 meant 1000.
    CHairpinChunkData hairpin(1, 0);
    ASSERT_TRUE(LoadBody(hairpin,
                         Join(kSpanBase, Fields({{0, 1}, {2, 4}, {0x08801300, 4}, {85, 1}, {110, 1}, {512, 4}})), 585));
    // Old levels are scaled by 1000 / 85 and lose the fraction: 85 gives 1000, and 110 * 1000 / 85
    // = 1294.1 gives 1294.
    EXPECT_EQ(hairpin.GetBeginPermill(), 1000);
    EXPECT_EQ(hairpin.GetEndPermill(), 1294);

    // 523: no voice byte.
    CHairpinChunkData old(1, 0);
    ASSERT_TRUE(LoadBody(old, Join(kSpanBase, Fields({{1, 4}, {0x08801300, 4}, {60, 1}, {90, 1}, {300, 4}})), 523));
    EXPECT_EQ(old.GetVoice(), -1);
    EXPECT_EQ(old.GetSubType(), 1);
    EXPECT_EQ(old.GetOpening(), 300);

    // 576: crescendos and accelerandos without their text.
    CCrescendoChunkData crescendo(1, 0);
    // The two levels end the record; if version 576 asked for a text, the loader would run past
    // the end and fail.
    ASSERT_TRUE(LoadBody(crescendo, Join(kSpanBase, Fields({{2, 1}, {1, 4}, {0x08801000, 4}, {85, 1}, {85, 1}})), 576));
    EXPECT_EQ(crescendo.GetVoice(), 2);
    EXPECT_TRUE(crescendo.GetUncommonName().IsEmpty());
    CAccelerandoChunkData accel(1, 0);
    ASSERT_TRUE(LoadBody(accel, Join(kSpanBase, Fields({{0x08801000, 4}, {4, 2}, {100, 2}, {35, 2}})), 576));
    EXPECT_EQ(accel.GetSubType(), 4);

    // 521: a metronome mark without its shown byte is shown.
    CTempoMarkChunk mark(1);
    // A 521 record also lacks the hidden byte of kPlaced, so its three placing fields are written
    // out instead.
    ASSERT_TRUE(LoadBody(
        mark, Join(Fields({{0, 4}, {100, 4}, {0x08800C00, 4}}), Fields({{3, 1}, {0, 1}, {60, 2}, {0, 1}})), 521));
    EXPECT_TRUE(mark.IsShown());
    EXPECT_EQ(mark.GetBPM(), 120);
}

TEST(DynamicsTempoRecordsTest, CurrentRecordsKeepWhatTheyRead)
{
    // A kind above 15 is kept, draws nothing and answers the "Forte" command; the second hidden
    // byte of a tempo symbol wins over the first.
    struct Case
    {
        std::string name;
        Bytes body;
    };
    // The checks after the loop take cases 1 and 4 by index, so a new case belongs at the end of
    // this table.
    const Case cases[] = {
        {"dyns kind 12", Join(Join(kPlaced, Fields({{12, 2}, {110, 2}})), kEmptyText)},
        {"dyns kind 40", Join(Join(kPlaced, Fields({{40, 2}, {85, 2}})), kEmptyText)},
        {"temk", Join(kPlaced, Fields({{5, 1}, {2, 1}, {96, 2}, {0, 1}, {0, 1}}))},
        {"temr", Join(kPlaced, Fields({{static_cast<uint32_t>(-150), 4}}))},
        {"temp", Join(Join(kPlaced, Fields({{3, 2}, {0, 2}})), Join(kEmptyText, Fields({{0, 1}})))},
    };
    for (const Case& c : cases) {
        // Made with kind 0 where a kind is taken, so the kind saved below can only come from the
        // loaded body.
        std::unique_ptr<vq::CChunk> chunk;
        if (c.name.starts_with("dyns"))
            chunk = std::make_unique<CDynaSymbolChunk>(1, 0);
        else if (c.name == "temk")
            chunk = std::make_unique<CTempoMarkChunk>(1);
        else if (c.name == "temr")
            chunk = std::make_unique<CTempoRubatoChunk>(1);
        else
            chunk = std::make_unique<CTempoSymbolChunk>(1, 0);
        ASSERT_TRUE(LoadBody(*chunk, c.body, 586)) << c.name;
        EXPECT_EQ(SaveBody(*chunk), c.body) << c.name;
    }
    CDynaSymbolChunk big(1, 0);
    ASSERT_TRUE(LoadBody(big, cases[1].body, 586));
    EXPECT_EQ(big.GetSubType(), 40);
    EXPECT_EQ(big.GetMainCommand(nullptr), 16513);
    CTempoSymbolChunk symbol(1, 0);
    Bytes shownTwice = cases[4].body;
    // kPlaced has three four-byte fields before its hidden byte, which puts that byte at index 12;
    // the second one is the last byte of the body.
    shownTwice[12] = 1; // first hidden byte set, second clear
    ASSERT_TRUE(LoadBody(symbol, shownTwice, 586));
    EXPECT_FALSE(symbol.IsHidden());
}

TEST(DynamicsTempoRecordsTest, DamagedFieldsLoadWithinTheirRanges)
{
    // A voice beyond the four slots takes all voices.
    CCrescendoChunkData crescendo(1, 0);
    ASSERT_TRUE(LoadBody(
        crescendo, Join(Join(kSpanBase, Fields({{9, 1}, {1, 4}, {0x08801000, 4}, {500, 2}, {1500, 2}})), kEmptyText),
        586));
    EXPECT_EQ(crescendo.GetVoice(), -1);
    crescendo.SetVoiceDirect(7);
    EXPECT_EQ(crescendo.GetVoice(), -1);

    // Note value 200 with 255 dots: the tempo conversions stay defined.
    CTempoMarkChunk mark(1);
    ASSERT_TRUE(LoadBody(mark, Join(kPlaced, Fields({{200, 1}, {255, 1}, {100, 2}, {0, 1}, {1, 1}})), 586));
    int32_t value = 0;
    int32_t dots = 0;
    int32_t count = 0;
    mark.GetData(value, dots, count);
    EXPECT_EQ(value, CTempoMarkChunk::kMaxValue);
    EXPECT_EQ(dots, CTempoMarkChunk::kMaxDots);
    // The clamped note counts as value 9 with 6 dots, and the tempo is the count of 100 times the
    // time of that note over 16384.
    EXPECT_EQ(mark.GetBPM(), 100 * CTempoMarkChunk::GetAbsBaseTime(9, 6) / 16384);
    mark.OpSetBPM(nullptr, 120);
    mark.GetData(value, dots, count);
    EXPECT_GT(count, 0);
    // The static function does not clamp: beyond its range it answers 0, for 19 as for 200, so a
    // caller that divides by the time has to clamp the value first.
    EXPECT_EQ(CTempoMarkChunk::GetAbsBaseTime(200, 255), 0);
    EXPECT_EQ(CTempoMarkChunk::GetAbsBaseTime(19, 0), 0);

    // Cut short: the stream fails and nothing is read past its end.
    CTempoSymbolChunk symbol(1, 0);
    // The kind is complete, but one byte of the two-byte value is missing. Load is called
    // directly, since LoadBody would give false for leftover bytes as well as for a failed stream.
    auto loader = MakeLoader(Join(kPlaced, Fields({{3, 2}, {90, 1}})), 586);
    symbol.Load(*loader);
    EXPECT_TRUE(loader->HasFailed());
}

// These fields are two bytes wide in the file, so the setters clamp to 0..65535. Without that,
// 70000 would be saved as 70000 - 65536 = 4464 and the value would change by saving and loading.
TEST(DynamicsTempoRecordsTest, DirectSettersKeepValuesTheFileCanHold)
{
    vq::test::SymbolSettingsOwner settings;
    CDynaSymbolChunk mark(1, 5);
    CTempoSymbolChunk symbol(2, 3);
    CCrescendoChunkData crescendo(3, 1);
    CAccelerandoChunkData accel(4, 3);
    CTempoMarkChunk metronome(5);
    mark.SetVolume(70000);
    symbol.SetValue(70000);
    crescendo.SetBeginPermill(70000);
    crescendo.SetEndPermill(-5);
    accel.SetEndValue(70000);
    metronome.SetData(4, 0, 70000, true);
    int32_t value = 0;
    int32_t dots = 0;
    int32_t count = 0;
    metronome.GetData(value, dots, count);
    EXPECT_EQ(mark.GetVolume(), 65535);
    EXPECT_EQ(symbol.GetValue(), 65535);
    EXPECT_EQ(crescendo.GetBeginPermill(), 65535);
    EXPECT_EQ(crescendo.GetEndPermill(), 0);
    EXPECT_EQ(accel.GetEndValue(), 65535);
    EXPECT_EQ(count, 65535);

    // The loader's sub-type 0 starts with neutral levels, not with undefined ones.
    EXPECT_EQ(CHairpinChunkData(6, 0).GetBeginPermill(), 1000);
    EXPECT_EQ(CCrescendoChunkData(7, 0).GetEndPermill(), 1000);
    // An accelerando made with sub-type 0 takes sub-type 3 instead, and its end value is 150, not
    // a neutral level.
    EXPECT_EQ(CAccelerandoChunkData(8, 0).GetSubType(), 3);
    EXPECT_EQ(CAccelerandoChunkData(8, 0).GetEndValue(), 150);
}

} // namespace
