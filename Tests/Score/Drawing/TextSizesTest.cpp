// Texts, rehearsal numbers and lyric syllables measure themselves on a device in the score's
// text styles at scale 100; a load measures them on the first view's device before the
// layout, and leaves them unmeasured without a view.

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Score/Drawing/TextDataDrawer.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/PaintCanvas.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <string>

namespace vq {
namespace {

using test::PaintCanvas;

// Finds the first chunk whose tag matches and casts it to the wanted type. The tag decides, so a
// chunk of a derived class with another tag is passed over. The search stops at the first match:
// if the cast fails there, the answer is null even when a later chunk would fit. The measure must
// not be null.
template <class Chunk>
Chunk* FirstOf(const CMeasure* pMeasure, uint32_t tag = Chunk::kTag)
{
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == tag)
            return dynamic_cast<Chunk*>(pChunk);
    }
    return nullptr;
}

// The width of a text in a style's font scaled to score units, measured on the device.
int Expected(CDC& dc, const tagETextStyle& style, const std::string& text)
{
    CFont font;
    // The height is cut to a whole number in one step, just as the drawer's is expected to be;
    // rounding it differently could select another font size and shift the widths. A style height
    // of -12 gives -12 * 127 * 0.75 = -1143.
    font.CreateFont(static_cast<int>(style.height * 127 * 0.75), 0, 0, 0, style.weight, style.italic, 0, 0,
                    style.charSet, 0, 0, 0, 0, style.faceName);
    CFont* pOld = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    // The font is local, so the old one has to be selected again before this function returns and
    // destroys it.
    dc.SelectObject(pOld);
    return width;
}

// Fills one measure with a text of two lines, a rehearsal number, a syllable and a lone hyphen.
// The second line of the text is the longer one, so a width taken from the first line alone would
// be noticed.
void AddTexts(test::ScoreBuilder& grid)
{
    CMeasure* pMeasure = grid.Measure(0, 0);
    CTextChunk* pText = CTextChunk::Create(nullptr, pMeasure, 1000, grid.Generator().GetNewID());
    CTextData text(U"Andante", 0);
    text.AddLine("con moto e grazioso");
    pText->SetData(nullptr, text);
    CRehearsalChunk::Create(nullptr, pMeasure, 2000, grid.Generator().GetNewID())->SetDataDirect(CTextData(U"4", 0));
    grid.Lyric(0, 0, 0, 0, "la").Lyric(0, 0, 10000, 0, "-");
}

TEST(TextSizesTest, ScoreMeasuresTextsRehearsalNumbersAndSyllablesInTheirStyles)
{
    test::WholeScoreBuilder builder;
    AddTexts(builder.AddPart(1, 1));
    CScore& score = builder.Finish();
    const CMeasure* pMeasure = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetMeasureRef(0);
    CTextChunk* pText = FirstOf<CTextChunk>(pMeasure);
    CRehearsalChunk* pRehearsal = FirstOf<CRehearsalChunk>(pMeasure);
    ASSERT_TRUE(pText && pRehearsal);
    // A width of -1 marks a text not yet measured, which shows that the sizes checked below come
    // from the call that follows.
    ASSERT_EQ(pText->GetWidth(), -1);

    // A tiny canvas is enough, since text extents depend on the font and not on the size of the
    // image.
    PaintCanvas canvas(10, 10);
    score.RecalculateTextsSizes(&canvas.DC());

    const CETextStyleMgr& styles = score.GetTextStyles();
    // Font heights are negative here, so the sign is turned to get the height of one line.
    const int lineHeight = -static_cast<int>(styles.GetAt(0).height * 127 * 0.75);
    EXPECT_EQ(pText->GetHeight(), 2 * lineHeight);
    EXPECT_EQ(pText->GetWidth(), Expected(canvas.DC(), styles.GetAt(0), "con moto e grazioso"));
    // Confirms that the second line really is the wider one, so the check above proves that the
    // widest line counts.
    EXPECT_GT(pText->GetWidth(), Expected(canvas.DC(), styles.GetAt(0), "Andante"));
    // A rehearsal number is measured in its own style.
    const tagETextStyle& rehearsal = styles.GetAt(pRehearsal->GetData().GetStyle());
    EXPECT_EQ(pRehearsal->GetHeight(), -static_cast<int>(rehearsal.height * 127 * 0.75));
    EXPECT_EQ(pRehearsal->GetWidth(), Expected(canvas.DC(), rehearsal, "4"));
    // Syllables in the lyric style; a lone hyphen takes no room.
    const auto* pFirst = FirstOf<CVerticalEventChunk>(pMeasure);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetLyricWidth(0), Expected(canvas.DC(), styles.GetAt(1), "la"));
    EXPECT_GT(pFirst->GetLyricWidth(0), 0);
    int hyphens = 0;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (pVE && pVE != pFirst && pVE->GetLyricLineCount() > 0) {
            EXPECT_EQ(pVE->GetLyricWidth(0), 0);
            ++hyphens;
        }
    }
    // Without this count the loop would pass even if it met no hyphen at all.
    EXPECT_EQ(hyphens, 1);
}

TEST(TextSizesTest, DrawerFallsBackToStyleZeroAndMeasuresNothingWithoutLines)
{
    CETextStyleMgr styles;
    PaintCanvas canvas(10, 10);
    CFont* pBefore = canvas.DC().GetCurrentFont();
    const CTextData outOfRange(U"Fine", 99);
    CTextDataDrawer drawer(&canvas.DC(), outOfRange, &styles, 100, false);
    EXPECT_EQ(drawer.GetFontHeight(), static_cast<int>(styles.GetAt(0).height * 127 * 0.75));
    EXPECT_EQ(drawer.GetTextWidthFast(), Expected(canvas.DC(), styles.GetAt(0), "Fine"));
    EXPECT_EQ(drawer.GetTextWidth(), drawer.GetTextWidthFast());
    EXPECT_EQ(drawer.GetXCarretPos(0, 2), Expected(canvas.DC(), styles.GetAt(0), "Fi"));
    // The measuring leaves the device's font as it was.
    EXPECT_EQ(canvas.DC().GetCurrentFont(), pBefore);

    CTextData empty;
    empty.GetLines().clear();
    CTextDataDrawer none(&canvas.DC(), empty, &styles, 100, false);
    EXPECT_EQ(none.GetTextWidthFast(), 0);
    EXPECT_EQ(none.GetTextHeight(), 0);
    // A style from a damaged file keeps to a font a page can show.
    CETextStyleMgr damaged;
    // Scaled by 127 * 0.75 this height would be about -2 * 10^11, far outside the range of an int,
    // so the limit has to apply before the value is narrowed.
    damaged.GetAt(0).height = -2147483647;
    CTextData many(U"x", 0);
    // Together with the first line this makes 201 lines. At 32767 each they would be 6586167 high,
    // so the total height meets its own limit of 1 << 21 = 2097152, which 65 such lines already
    // pass.
    for (int i = 0; i < 200; ++i)
        many.AddLine("x");
    // Heights follow from the style and the number of lines, so they are available without a
    // device; widths are not.
    CTextDataDrawer capped(nullptr, many, &damaged, 100, false);
    EXPECT_EQ(capped.GetFontHeight(), -32767);
    EXPECT_EQ(capped.GetTextHeight(), 1 << 21);
    EXPECT_EQ(capped.GetTextWidthFast(), 0) << "no device, nothing measured";
    // Half the scale, half the font.
    CTextDataDrawer half(&canvas.DC(), outOfRange, &styles, 50, false);
    // The scale is applied before the one cut to a whole number: a style height of -12 gives
    // -571.5 and then -571.
    EXPECT_EQ(half.GetFontHeight(), static_cast<int>(styles.GetAt(0).height * 127 * 0.75 * 50 / 100));
}

// A document whose first view lends a device.
class ViewDocument : public test::TestScoreDocument
{
public:
    bool HasView() const override { return true; }
    CDC* GetFirstViewDC() override
    {
        ++taken;
        // Holds the answer for the latest call only. The comparison needs a running
        // QCoreApplication, since its instance is dereferenced.
        onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return &canvas.DC();
    }
    void ReleaseFirstViewDC(CDC* pDC) override
    {
        // The device handed back must be the very one that was lent.
        EXPECT_EQ(pDC, &canvas.DC());
        ++released;
    }

    PaintCanvas canvas{10, 10};
    int taken = 0;
    int released = 0;
    bool onUiThread = false;
};

TEST(TextSizesTest, LoadMeasuresTextsOnTheFirstViewsDevice)
{
    test::WholeScoreBuilder builder;
    AddTexts(builder.AddPart(1, 1));
    const test::Bytes saved = builder.Save();

    // Declared before the score, so the document and the canvas it lends outlive the score that
    // was given them.
    ViewDocument document;
    CScore score;
    auto loader = test::MakeLoader(saved);
    ASSERT_TRUE(score.CreateScore(&document, *loader));
    // One loan serves all the texts, and it is matched by one release.
    EXPECT_EQ(document.taken, 1);
    EXPECT_EQ(document.released, 1);
    EXPECT_TRUE(document.onUiThread) << "the view's device is lent on the thread that owns the windows";
    const CMeasure* pMeasure = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetMeasureRef(0);
    EXPECT_GT(FirstOf<CTextChunk>(pMeasure)->GetWidth(), 0);
    EXPECT_GT(FirstOf<CTextChunk>(pMeasure)->GetHeight(), 0);
    EXPECT_GT(FirstOf<CRehearsalChunk>(pMeasure)->GetWidth(), 0);

    // Without a view the sizes wait for a device.
    const test::LoadedScore unviewed = test::LoadScore(saved);
    ASSERT_TRUE(unviewed.bLoaded);
    const CMeasure* pUnviewed = unviewed.score->GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetMeasureRef(0);
    EXPECT_EQ(FirstOf<CTextChunk>(pUnviewed)->GetWidth(), -1);
}

// A recognised score is finished as a load finishes: texts measured on the device it is given,
// then the pages laid out twice.
TEST(TextSizesTest, FinishRecognitionMeasuresTextsAndLaysOutTwice)
{
    test::WholeScoreBuilder builder;
    AddTexts(builder.AddPart(1, 1));
    CScore& score = builder.Finish();
    const CMeasure* pMeasure = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0)->GetMeasureRef(0);
    ASSERT_EQ(FirstOf<CTextChunk>(pMeasure)->GetWidth(), -1);
    // Taken after the score is built, so the difference checked below counts only the layouts made
    // by FinishRecognition.
    const uint32_t before = score.GetLayoutCounter();

    PaintCanvas canvas(10, 10);
    score.FinishRecognition(&canvas.DC());
    EXPECT_EQ(FirstOf<CTextChunk>(pMeasure)->GetWidth(),
              Expected(canvas.DC(), score.GetTextStyles().GetAt(0), "con moto e grazioso"));
    EXPECT_EQ(score.GetLayoutCounter(), before + 2);
    ASSERT_FALSE(score.GetPages().empty());
    EXPECT_EQ(score.GetPages()[0]->GetScorePageIndex(), 0);
}

// A loaded score's syllables are measured on the view's device, so a hyphen stands halfway
// between the right end of its syllable and the left end of the next, by their real widths.
TEST(TextSizesTest, LoadedLyricHyphenStandsHalfwayBetweenMeasuredSyllables)
{
    test::WholeScoreBuilder builder;
    auto& grid = builder.AddPart(1, 1);
    grid.Width(0, 20000);
    grid.Chord(0, 0, 0, 0, CDurationChunk::kHalf, 0, {0x88004});
    grid.Chord(0, 0, 24000, 0, CDurationChunk::kHalf, 0, {0x88004});
    // The hyphen is given as an attribute of the first syllable, not as a syllable of its own, so
    // its place has to be worked out when the lyric is drawn.
    grid.Lyric(0, 0, 0, 0, "Hallelu", '-').Lyric(0, 0, 24000, 0, "jah");
    const test::Bytes saved = builder.Save();

    ViewDocument document;
    CScore score;
    auto loader = test::MakeLoader(saved);
    ASSERT_TRUE(score.CreateScore(&document, *loader));
    score.RearrangePages(nullptr);
    ASSERT_FALSE(score.GetPages().empty());
    CZAZSystem* pLine = score.GetPages().front()->GetSystems().front();
    // The rectangles have to be built after the layout and before the lyric list is read, as that
    // list holds indices into the staff's rectangle pool.
    pLine->CreateRectangles(false);
    CZAZStaff& staff = *pLine->GetStaves().front();
    const auto& lyrics = staff.GetLyricRects();
    ASSERT_EQ(lyrics.size(), 2u);
    CStaffRect& first = (*staff.GetRectPool())[lyrics[0]];
    const CStaffRect& second = (*staff.GetRectPool())[lyrics[1]];
    const auto* pFirst = dynamic_cast<const CVerticalEventChunk*>(first.GetChunk());
    const auto* pSecond = dynamic_cast<const CVerticalEventChunk*>(second.GetChunk());
    ASSERT_TRUE(pFirst && pSecond);
    const int32_t w1 = pFirst->GetLyricWidth(0);
    const int32_t w2 = pSecond->GetLyricWidth(0);
    ASSERT_GT(w1, 0) << "measured at the load";
    ASSERT_GT(w2, 0);
    // Unequal widths matter: they move the hyphen away from the middle of the two anchors by a
    // quarter of their difference. With equal widths a hyphen placed by the anchors alone would
    // pass as well.
    EXPECT_GT(w1, w2) << "seven letters are wider than three";

    test::RecordingScoreDC dc;
    first.DrawLyric(&dc, nullptr, &second);
    // Each anchor is the centre of its syllable. With anchors 1000 and 5000 and widths 1200 and
    // 600, the gap runs from 1600 to 4700 and the hyphen stands at 3150, not at 3000.
    const int32_t hyphen = (first.m_nAnchorX + w1 / 2 + second.m_nAnchorX - w2 / 2) / 2;
    bool found = false;
    for (const std::string& call : dc.Drawn()) {
        // Finding the text at position 0 means the call starts with it, and the comma after the
        // number keeps 3150 from matching 31500. The quoted hyphen then rules out a syllable drawn
        // at the same x.
        if (call.rfind("DrawLyricSyllabe(" + std::to_string(hyphen) + ",", 0) == 0
            && call.find("\"-\"") != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "no hyphen at " << hyphen;
}

// Both InvalidateLayout and RearrangePages advance the counter and answer its new value. One step
// from 4294967295 would wrap an unsigned 32-bit number to 0, so 1 is used instead, while the step
// from 4294967294 still reaches the top value.
TEST(TextSizesTest, LayoutCounterSkipsZeroWhenItWraps)
{
    test::WholeScoreBuilder builder;
    builder.AddPart(1, 1);
    CScore& score = builder.Finish();
    score.SetLayoutCounterDirect(4294967295u);
    EXPECT_EQ(score.InvalidateLayout(), 1u);
    score.SetLayoutCounterDirect(4294967294u);
    EXPECT_EQ(score.RearrangePages(nullptr), 4294967295u);
    EXPECT_EQ(score.RearrangePages(nullptr), 1u);
    EXPECT_EQ(score.GetLayoutCounter(), 1u);

    // A load lays out twice: from the top of the range it lands on 2.
    const test::Bytes saved = builder.Save();
    test::TestScoreDocument document;
    CScore loaded;
    // Set before the load, which goes on counting from this value instead of starting afresh: the
    // first layout gives 1 and the second 2.
    loaded.SetLayoutCounterDirect(4294967295u);
    auto loader = test::MakeLoader(saved);
    ASSERT_TRUE(loaded.CreateScore(&document, *loader));
    EXPECT_EQ(loaded.GetLayoutCounter(), 2u);
}

} // namespace
} // namespace vq
