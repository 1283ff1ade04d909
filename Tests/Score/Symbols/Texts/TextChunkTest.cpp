// Texts, rehearsal numbers, expressions and breath marks: their records old and new, the text
// lines and their editing, and their drawing.

#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Texts/TextStyles.h"

#include "Support/RecordBodies.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vq::CExpressionChunk;
using vq::CRehearsalChunk;
using vq::CTextChunk;
using vq::CTextData;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::Join;
using vq::test::LoadGrid;
using vq::test::ReloadScoreStream;
using vq::test::ScoreBuilder;

// Returns the first chunk in the measure whose tag is exactly Chunk's own. The cast alone would
// not do: a rehearsal number also casts to CTextChunk, as the loading test below relies on, so a
// search for a text could stop at a rehearsal number.
template <class Chunk>
Chunk* FindFirst(const vq::CMeasure* pMeasure)
{
    for (vq::CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pFound = dynamic_cast<Chunk*>(pChunk); pFound && pFound->GetTag() == Chunk::kTag)
            return pFound;
    }
    // A null result means no such chunk, so callers assert on it before they dereference.
    return nullptr;
}

// Puts one symbol of each kind into a measure, then compares the stream after one reload with the
// stream after two. The loaded objects are checked as well, since a field dropped on both passes
// would still give equal bytes.
TEST(TextChunkTest, EveryKindSavesLoadsAndSavesAgainByteIdentical)
{
    ScoreBuilder score(1, 1);
    vq::CMeasure* pMeasure = score.Measure(0, 0);
    auto& ids = score.Generator();
    CTextChunk* pText = CTextChunk::Create(nullptr, pMeasure, 1000, ids.GetNewID());
    // The accented letter takes the line beyond ASCII, so the round trip also covers the encoding
    // of the text.
    CTextData text(U"Andante \u00e9", 3);
    text.AddLine("con moto");
    pText->SetData(nullptr, text);
    auto* pRehearsal = CRehearsalChunk::Create(nullptr, pMeasure, 2000, ids.GetNewID());
    // Style 0 is given here, but the loaded chunk is expected with style 5: a rehearsal number
    // keeps its own style. The text "4" comes back as subtype 3, one less than the number shown.
    pRehearsal->SetDataDirect(CTextData(U"4", 0));
    pRehearsal->SetHiddenDirect(true);
    CExpressionChunk* pExpression = CExpressionChunk::Create(nullptr, pMeasure, 3000, ids.GetNewID());
    // The width factor checked after loading is 6, the number of letters in "sforzo"; it is not
    // set here.
    pExpression->SetUncommonNameDirect(vq::CString("sforzo"));
    auto* pBreath = new vq::CBreathChunk(ids.GetNewID());
    pBreath->SetLogicalPos(4000);
    pMeasure->InsertChunk(pBreath);

    const auto first = ReloadScoreStream(score.Save());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(ReloadScoreStream(*first), first);

    // Loads the stream once more as objects; the comparison above worked on bytes alone.
    const auto grid = LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    const vq::CMeasure* pLoaded = grid->manager->GetSystemRef(0)->GetMeasureRef(0);
    const CTextChunk* pLoadedText = FindFirst<CTextChunk>(pLoaded);
    ASSERT_NE(pLoadedText, nullptr);
    EXPECT_EQ(pLoadedText->GetData(), text);
    EXPECT_EQ(pLoadedText->GetWidth(), -1) << "measured on the UI thread, not while loading";
    const CRehearsalChunk* pLoadedRehearsal = FindFirst<CRehearsalChunk>(pLoaded);
    ASSERT_NE(pLoadedRehearsal, nullptr);
    EXPECT_EQ(pLoadedRehearsal->GetData(), CTextData(U"4", 5));
    EXPECT_EQ(pLoadedRehearsal->GetSubtype(), 3);
    EXPECT_TRUE(pLoadedRehearsal->IsHidden());
    const CExpressionChunk* pLoadedExpression = FindFirst<CExpressionChunk>(pLoaded);
    ASSERT_NE(pLoadedExpression, nullptr);
    EXPECT_STREQ(pLoadedExpression->GetUncommonName(), "sforzo");
    EXPECT_EQ(pLoadedExpression->GetWidthFactor(), 6);
    ASSERT_NE(FindFirst<vq::CBreathChunk>(pLoaded), nullptr);
}

using vq::test::PosFields;
using vq::test::TextRecord;

// Loads hand-built records of several versions and compares each with the text, style and hidden
// flag it must have now.
TEST(TextChunkTest, OlderRecordsTakeTodaysStylesAndNumbers)
{
    struct Case
    {
        const char* name;
        int version;
        uint32_t tag;
        Bytes body;
        CTextData expected;
        // Expected hidden flag. In the 584 case an earlier field says 1 and the last one 0, and
        // the last one wins.
        bool hidden;
    };
    // Style 7 of version 585 loads as 8 and style 4 stays 4, while version 586 is taken as it is.
    // In the invalid UTF-8 case the byte FF gives one replacement character and the cut-off
    // sequence E2 82 gives one more, so two follow the "a". Rehearsal number 2 is stored counting
    // from zero and shows "3".
    const Case cases[] = {
        {"585 style 7 follows the inserted style", 585, ZAZTag("text"), Join(PosFields(585), TextRecord(7, {"a"}, 585)),
         CTextData(U"a", 8), false},
        {"585 style 4 stays", 585, ZAZTag("text"), Join(PosFields(585), TextRecord(4, {"a"}, 585)), CTextData(U"a", 4),
         false},
        {"586 style 7 stays", 586, ZAZTag("text"), Join(PosFields(586), TextRecord(7, {"a"}, 586)), CTextData(U"a", 7),
         false},
        {"Latin-1 line before the encoding byte", 580, ZAZTag("text"),
         Join(PosFields(580), TextRecord(0, {"caf\xE9"}, 580)), CTextData(U"caf\u00e9", 0), false},
        {"invalid UTF-8 becomes replacement characters", 586, ZAZTag("text"),
         Join(PosFields(586), TextRecord(0, {"a\xFF\xE2\x82"}, 586)), CTextData(U"a\ufffd\ufffd", 0), false},
        {"585 rehearsal number 2 shows 3", 585, ZAZTag("fing"), Join(PosFields(585), Fields({{2, 2}, {0, 1}})),
         CTextData(U"3", 5), false},
        {"the rehearsal's last hidden flag decides", 584, ZAZTag("fing"),
         Join(PosFields(584, 1), Fields({{0, 2}, {0, 1}})), CTextData(U"1", 5), false},
        {"586 rehearsal text keeps its own style 5", 586, ZAZTag("fing"),
         Join(PosFields(586), Join(TextRecord(2, {"B"}, 586), Bytes{1})), CTextData(U"B", 5), true},
    };
    for (const Case& c : cases) {
        // Each case is a stream of a single record, read under the case's own version, because the
        // version decides how the body is laid out.
        auto loader = vq::test::MakeLoader(vq::test::ZAZStreamBuilder().Record(c.tag, 1, c.body).Get(), c.version);
        vq::test::LoadedList loaded;
        ASSERT_TRUE(loaded.list.Load(*loader)) << c.name;
        // The cast accepts both tags in the table, since a rehearsal number is a kind of text
        // chunk.
        auto* pText = dynamic_cast<CTextChunk*>(*loaded.list.begin());
        ASSERT_NE(pText, nullptr) << c.name;
        EXPECT_EQ(pText->GetData(), c.expected) << c.name;
        EXPECT_EQ(pText->IsHidden(), c.hidden) << c.name;
    }
}

TEST(TextChunkTest, LineCountBeyondTheRecordFailsTheStream)
{
    // The body ends right after a line count of 60000, with no line behind it. The load must
    // report failure instead of giving a text with missing lines.
    const Bytes body = Join(PosFields(586), Fields({{0, 2}, {60000, 2}}));
    auto loader = vq::test::MakeLoader(vq::test::ZAZStreamBuilder().Record(ZAZTag("text"), 1, body).Get());
    vq::test::LoadedList loaded;
    EXPECT_FALSE(loaded.list.Load(*loader));
}

// Runs each edit on a fresh text with the lines "abc" and "de". The position comes first in the
// calls, then the line.
TEST(TextChunkTest, EditingStaysInsideTheLines)
{
    struct Case
    {
        const char* name;
        void (*edit)(CTextData&);
        std::vector<std::u32string> expected;
    };
    const Case cases[] = {
        {"delete at the length", [](CTextData& t) { t.DeleteCharacter(3, 0); }, {U"abc", U"de"}},
        {"delete the last character", [](CTextData& t) { t.DeleteCharacter(2, 0); }, {U"ab", U"de"}},
        {"delete before the start", [](CTextData& t) { t.DeleteCharacter(-4, 1); }, {U"abc", U"e"}},
        {"delete in a line that is not there", [](CTextData& t) { t.DeleteCharacter(0, 2); }, {U"abc", U"de"}},
        {"insert past the end", [](CTextData& t) { t.InsertCharacter(9, 1, U'f'); }, {U"abc", U"def"}},
        {"insert in a line that is not there", [](CTextData& t) { t.InsertCharacter(0, -1, U'x'); }, {U"abc", U"de"}},
        {"divide", [](CTextData& t) { t.DivideLine(1, 0); }, {U"a", U"bc", U"de"}},
        {"join the last line", [](CTextData& t) { t.JoinLines(1); }, {U"abc", U"de"}},
        {"join", [](CTextData& t) { t.JoinLines(0); }, {U"abcde"}},
    };
    for (const Case& c : cases) {
        CTextData text(U"abc", 0);
        text.AddLine("de");
        c.edit(text);
        EXPECT_EQ(text.GetLines(), c.expected) << c.name;
    }
    EXPECT_TRUE(CTextData().IsEmpty());
}

class TwoStyles : public vq::ITextStyles
{
public:
    int GetTextStyleCount() const override { return 2; }
    // Style 0 has a colour of its own and every other index gets the second, so a drawing shows
    // which index was asked for.
    uint32_t GetTextStyleColor(int nStyle) const override { return nStyle == 0 ? 0x112233 : 0x445566; }
};

const vq::ITextStyles* FindTwoStyles(const vq::CChunk&)
{
    // Static, because the caller gets a pointer that must stay valid after the function returns.
    static const TwoStyles styles;
    return &styles;
}

TEST(TextChunkTest, SymbolsDrawAtTheirRectangles)
{
    // The finder is set through a free function, not on this score, so it is taken back at the end
    // of the test.
    vq::SetTextStylesFinder(&FindTwoStyles);
    // The pool outlives the symbols, which give their records back as they go.
    vq::CStaffRect::Pool pool(16);
    ScoreBuilder score(1, 1);
    vq::CMeasure* pMeasure = score.Measure(0, 0);
    // 16384 is half of the 32768 units of a measure's width, which gives the 1000 / 2 in the
    // anchor below.
    CTextChunk* pText = CTextChunk::Create(nullptr, pMeasure, 16384, 1);
    pText->SetData(nullptr, CTextData(U"dolce", 1));
    EXPECT_FALSE(pText->CalculateChunkRectangles(100, 20, 1000, 0)) << "no shape without a line distance";
    // Text size is measured apart from loading and layout, so the test supplies it: the right edge
    // is 620 + 300 = 920.
    pText->SetMeasuredSize(300, 1200);
    // Anchor 100 + 20 + 1000 / 2.
    const std::optional<vq::CSymbolRect> textShape = pText->CalculateChunkRectangles(100, 20, 1000, 600);
    ASSERT_TRUE(textShape);
    EXPECT_EQ(textShape->right, 920);
    EXPECT_EQ(textShape->bottom, 0x8801000 - 1024);
    CExpressionChunk* pExpression = CExpressionChunk::Create(nullptr, pMeasure, 0, 2);
    pExpression->SetUncommonNameDirect(vq::CString("sforzo"));
    // Brings the width factor up to date with the name just set. The shape then reaches six line
    // distances of 600 from the anchor at 120.
    pExpression->CheckLen();
    const vq::CSymbolRect expressionShape = pExpression->CalculateChunkRectangles(100, 20, 1000, 600);
    EXPECT_EQ(expressionShape.right, 120 + 6 * 600);
    auto* pBreath = new vq::CBreathChunk(3);
    pMeasure->InsertChunk(pBreath);
    const vq::CSymbolRect breathShape = pBreath->CalculateChunkRectangles(100, 20, 1000, 600);

    vq::test::RecordingScoreDC dc;
    pText->Draw(&dc, nullptr, 0, false);
    EXPECT_TRUE(dc.Take().empty()) << "a symbol not laid out on a line draws nothing";
    // The line staff keeps the one rectangle of each symbol; drawn without one, a symbol draws at
    // the record kept for it.
    vq::RectIndexList list;
    const std::pair<vq::CChunk*, vq::CSymbolRect> shapes[] = {
        {pText, *textShape}, {pExpression, expressionShape}, {pBreath, breathShape}};
    for (const auto& [pChunk, shape] : shapes)
        vq::TakeRect(pool, list, pChunk, shape.left, shape.bottom, shape.right, shape.top, shape.anchorX);
    pText->Draw(&dc, nullptr, 0, false);
    // Style 7 lies outside the two styles. The drawing takes the colour of style 0 but still hands
    // 7 on with the text.
    pText->SetTextStyle(nullptr, 7);
    pText->Draw(&dc, nullptr, 1, false);
    pExpression->Select();
    pExpression->Draw(&dc, nullptr, 0, false);
    pBreath->Draw(&dc, nullptr, 16, false);
    // Text adds 64 to the flags it is given, so 0 and 1 become 64 and 65; selection turns the
    // expression's 0 into 1, and the breath mark passes 16 on. Each symbol restores the one colour
    // it set.
    EXPECT_EQ(dc.Take(),
              (std::vector<std::string>{
                  "SetDefaultColor(64, -1, 0x445566)", "DrawTextData(620, 0x8801000, 1, \"dolce\")", "RestoreColor(1)",
                  "SetDefaultColor(65, -1, 0x112233)", "DrawTextData(620, 0x8801000, 7, \"dolce\")", "RestoreColor(1)",
                  "SetDefaultColor(1, -1)", "DrawExpressionSymbol(120, 0x8800c00, \"sforzo\")", "RestoreColor(1)",
                  "SetDefaultColor(16, -1)", "DrawBreathSymbol(120, 0x8800c00)", "RestoreColor(1)"}));
    vq::SetTextStylesFinder(nullptr);
}

TEST(TextChunkTest, PastedSymbolsKeepTheirLookAndTakeTheMappedStyle)
{
    ScoreBuilder score(1, 1);
    vq::CMeasure* pMeasure = score.Measure(0, 0);
    CRehearsalChunk rehearsal(1, 3);
    rehearsal.SetLogicalPos(100);
    std::set<int> used;
    // The position is the source's 100 plus the offset 50. The map turns style 5 into 9, and the
    // style used is collected in the set.
    CTextChunk* pText = rehearsal.PasteCopyOfSelf(pMeasure, nullptr, 50, {{5, 9}}, used);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetTag(), CTextChunk::kTag) << "a pasted rehearsal number is a text";
    EXPECT_EQ(pText->GetData(), CTextData(U"4", 9));
    EXPECT_EQ(pText->GetLogicalPos(), 150);
    EXPECT_EQ(used, std::set<int>{9});

    CExpressionChunk expression(2);
    expression.SetUncommonNameDirect(vq::CString("dolce"));
    CExpressionChunk* pExpression = expression.PasteCopyOfSelf(pMeasure, nullptr, 0);
    ASSERT_NE(pExpression, nullptr);
    EXPECT_STREQ(pExpression->GetUncommonName(), "dolce");
    EXPECT_EQ(pExpression->GetWidthFactor(), 5);
}

TEST(TextChunkTest, RehearsalNumberKeepsItsStyle)
{
    CRehearsalChunk numbered(1, 8);
    EXPECT_EQ(numbered.GetData(), CTextData(U"9", 5));
    // The text is taken over but style 2 is not; the style remains 5.
    numbered.SetDataDirect(CTextData(U"4", 2));
    EXPECT_EQ(numbered.GetData(), CTextData(U"4", 5));
    // An empty text holds no number, and the subtype falls back to 0 instead of keeping the 3 from
    // "4".
    numbered.SetDataDirect(CTextData(U"", 0));
    EXPECT_EQ(numbered.GetSubtype(), 0);
}

} // namespace
