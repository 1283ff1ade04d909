// The image pane's drawing: each part's pages that meet the clip show their scanned image from
// the cache of zoomed bitmaps, which the first drawing fills, or the text that stands in for it.

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/AssociatedImage.h"
#include "Support/ImageBuilder.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using Log = std::vector<std::string>;
using Cache = std::vector<std::vector<CBitmap*>>;

// Page n of the score lies at x = 1000 n; the zoom halves the images.
class ImagePaneDC : public test::RecordingScoreDC
{
public:
    ImagePaneDC() { m_nZoom = 50; }
    CRect GetPageWithShadowRect(int nPage) const override { return CRect(nPage * 1000, 0, nPage * 1000 + 900, 1000); }
};

// The owner of the cache deletes the bitmaps it holds.
struct OwnedCache
{
    Cache entries;
    ~OwnedCache() { Clear(); }
    // The cache owns its bitmaps: entries are dropped only through here.
    void Clear()
    {
        for (auto& part : entries)
            for (CBitmap* pBitmap : part)
                delete pBitmap;
        entries.clear();
    }
};

class PageImageDrawTest : public ::testing::Test
{
protected:
    // Part 0 has three pages: a scanned image, an image whose file is gone, and a page beyond
    // the entries; part 1 has one page with an image.
    PageImageDrawTest()
    {
        m_builder.AddPart(1, 3).BreakMode(1, 1).BreakMode(2, 1);
        m_builder.AddPart(1, 1);
        m_builder.PageTemplate(0, 9144, 9144).PageTemplate(1, 9144, 9144);
        CScore& score = m_builder.Finish();
        score.RearrangePages(nullptr);
        // The scanned page: 10 x 20 pixels of ink at 300 dpi, a one-page TIFF file.
        const QString path = m_dir.path() + "/scan.tif";
        EXPECT_EQ(
            test::SaveImageAs(path.toUtf8().constData(),
                              test::ImageBuilder(10, 20, kImgBlackWhite).Block(0, 0, 10, 20, 1).Dpi(300, 300).Build(),
                              kSaveTiffGroup4),
            kImgOk);
        score.AssociateImage(0, 0, path.toStdString(), 1);
        score.AssociateImage(0, 1, "/nonexistent/lost.tif", 2);
        score.AssociateImage(1, 0, path.toStdString(), 1);
    }

    Log Draw(const CRect& clip)
    {
        ImagePaneDC dc;
        m_builder.Score().DrawImagePages(dc, clip, m_cache.entries);
        return dc.calls;
    }

    QTemporaryDir m_dir;
    test::WholeScoreBuilder m_builder;
    OwnedCache m_cache;
};

TEST_F(PageImageDrawTest, FirstDrawingFillsTheCacheAndTheNextReusesIt)
{
    CScore& score = m_builder.Score();
    ASSERT_EQ(score.GetParts()[0]->GetNumberOfPages(), 3);
    score.CreateEmptyZoomedImages(m_cache.entries);
    ASSERT_EQ(m_cache.entries.size(), 2u);
    ASSERT_EQ(m_cache.entries[0].size(), 2u) << "one slot per image entry";

    const CRect all(0, 0, 4000, 100);
    const Log expected = {
        "PageRectangle(0, true)",
        "DrawPageImage(0, 152x304, 0 0 4000 100)",
        "PageRectangle(1, true)",
        "DrawPageImageAltText(1, \"\n Image not found.\n\n File: /nonexistent/lost.tif\n page: 2\", 0 0 4000 100)",
        "PageRectangle(2, true)",
        "DrawPageImageAltText(2, \"\", 0 0 4000 100)",
        "PageRectangle(3, true)",
        "DrawPageImage(3, 152x304, 0 0 4000 100)",
    };
    EXPECT_EQ(Draw(all), expected);
    CBitmap* pFirst = m_cache.entries[0][0];
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(m_cache.entries[0][1], nullptr) << "a missing image leaves its slot empty";

    EXPECT_EQ(Draw(all), expected);
    EXPECT_EQ(m_cache.entries[0][0], pFirst) << "the cached bitmap is drawn again";
}

TEST_F(PageImageDrawTest, OnlyPagesMeetingTheClipAreDrawnAndZoomed)
{
    m_builder.Score().CreateEmptyZoomedImages(m_cache.entries);
    // Page 0 ends at 900 and its shadow at 901: a clip from 950 misses it.
    const Log expected = {
        "PageRectangle(1, true)",
        "DrawPageImageAltText(1, \"\n Image not found.\n\n File: /nonexistent/lost.tif\n page: 2\", 950 0 1500 100)",
    };
    EXPECT_EQ(Draw(CRect(950, 0, 1500, 100)), expected);
    EXPECT_EQ(m_cache.entries[0][0], nullptr) << "no image is made for a page that is not drawn";
    EXPECT_TRUE(Draw(CRect(3950, 0, 5000, 100)).empty());
}

TEST_F(PageImageDrawTest, PartsBeyondTheCacheAreNotDrawn)
{
    m_builder.Score().CreateEmptyZoomedImages(m_cache.entries);
    m_cache.entries.resize(1);
    const Log drawn = Draw(CRect(0, 0, 4000, 100));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "DrawPageImageAltText(2, \"\", 0 0 4000 100)") << "part 1's page 3 is left out";

    m_cache.Clear();
    EXPECT_TRUE(Draw(CRect(0, 0, 4000, 100)).empty());
}

} // namespace
} // namespace vq
