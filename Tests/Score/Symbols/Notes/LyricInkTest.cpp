// The lyrics of a song as they are drawn, in ink: each verse on its own row, clear of the other
// verses and of the wavy line of an arpeggio that runs down through them from staff to staff.

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Support/DravikFace.h"
#include "Support/PaintCanvas.h"
#include "Support/QuietScoreLoad.h"
#include "Support/RecordInk.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr double kZoom = 2.0;

std::string Describe(const QRect& r)
{
    return "[" + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " + std::to_string(r.top()) + ".."
           + std::to_string(r.bottom()) + "]";
}

// The runs of rows that hold ink, top to bottom.
std::vector<std::pair<int, int>> InkedRows(const QImage& image)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        bool bInk = false;
        for (int x = 0; x < image.width() && !bInk; ++x)
            bInk = row[x] < 160;
        if (!bInk)
            continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

class LyricInk : public ::testing::Test
{
protected:
    void SetUp() override { LoadDravikFace(); }
    void ExpectVersesClearOfTheArpeggio(bool bMeasured);

    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    ContextCanvasView m_view;
};

// The song's first note carries two verses ("Lo", "Day") between the grand staff's staves, where
// the arpeggio of its chord runs from the lower staff up to the upper one. The syllables measured
// on the device of the score window, as it does once it opens, and not yet measured, as a page
// drawn before any window opened has them.
TEST_F(LyricInk, VersesStandOnTheirOwnRowsAndClearOfAnArpeggio)
{
    for (const bool bMeasured : {true, false}) {
        SCOPED_TRACE(bMeasured ? "measured by the window" : "not measured");
        ExpectVersesClearOfTheArpeggio(bMeasured);
    }
}

void LyricInk::ExpectVersesClearOfTheArpeggio(bool bMeasured)
{
    zaz1x::Piece piece = zaz1x::MakeSong();
    piece.parts.resize(1);
    LoadedScore loaded;
    {
        const ScopedQuietScoreLoad quiet;
        loaded = LoadScore(zaz1x::Write(piece, 300));
    }
    ASSERT_TRUE(loaded.bLoaded);
    PaintCanvas canvas(10, 10);
    if (bMeasured)
        loaded.score->RecalculateTextsSizes(&canvas.DC());
    loaded.score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    CScoreContext context(loaded.score.get(), nullptr, &m_view);
    CRect page;
    DrawnPage(context, kZoom, 0, &page);
    CScoreDC& dc = context.GetDC();
    CPart* pPart = context.GetCurrentPart();
    ASSERT_NE(pPart, nullptr);
    ASSERT_FALSE(pPart->GetPages().empty());
    ASSERT_FALSE(pPart->GetPages()[0]->GetSystems().empty());
    const std::vector<CZAZStaff*>& staves = pPart->GetPages()[0]->GetSystems()[0]->GetStaves();
    ASSERT_EQ(staves.size(), 2u);
    CZAZStaff* pUpper = staves[0];
    ASSERT_FALSE(pUpper->GetLyricRects().empty());

    // The first event's syllables, both verses.
    CStaffRect::Pool& pool = *pUpper->GetRectPool();
    const std::vector<int>& lyrics = pUpper->GetLyricRects();
    CStaffRect& first = pool[lyrics[0]];
    CStaffRect* pNext = lyrics.size() > 1 ? &pool[lyrics[1]] : nullptr;
    const QImage words = DrawnAlone(dc, pUpper, page, [&] { first.DrawLyric(&dc, nullptr, pNext); });
    const QRect wordsInk = InkRect(words);
    ASSERT_FALSE(wordsInk.isEmpty());
    const std::vector<std::pair<int, int>> rows = InkedRows(words);
    ASSERT_EQ(rows.size(), 2u) << "two verses, one above the other, rows " << Describe(wordsInk);
    EXPECT_LT(rows[0].second, rows[1].first);

    // The arpeggios of both staves, each drawn alone.
    int nArpeggios = 0;
    for (CZAZStaff* pStaff : staves) {
        for (int index : std::vector<int>(pStaff->GetObjectRects())) {
            CStaffRect& record = (*pStaff->GetRectPool())[index];
            if (record.GetChunk() == nullptr || record.GetChunk()->GetTag() != CArpeggioChunk::kTag)
                continue;
            ++nArpeggios;
            const QRect line = InkRect(DrawnAlone(dc, pStaff, page, [&] { record.Draw(&dc, 128, nullptr, true); }));
            EXPECT_FALSE(line.intersects(wordsInk))
                << "arpeggio " << Describe(line) << ", lyrics " << Describe(wordsInk);
        }
    }
    EXPECT_EQ(nArpeggios, 2);
}

} // namespace
} // namespace vq::test
