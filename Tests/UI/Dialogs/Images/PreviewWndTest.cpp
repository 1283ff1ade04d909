// The image dialogs' thumbnail, reduced by a whole factor into the control and darkened by its
// quadratic curve, the content rectangle of a kept page, and the rubber-band selection's grips
// and drags.

#include "UI/Dialogs/Images/PreviewWnd.h"
#include "UI/Dialogs/Images/ImageDC.h"
#include "UI/Dialogs/Images/ImgSelection.h"

#include "Support/ImageBuilder.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::ImageBuilder;

// A preview bound to a frame of the client size.
class PreviewOnFrame
{
public:
    PreviewOnFrame(int nWidth, int nHeight)
    {
        m_frame.resize(nWidth, nHeight);
        m_preview.Attach(&m_frame);
    }
    ~PreviewOnFrame() { m_preview.Detach(); }
    CPreviewWnd& operator*() { return m_preview; }
    CPreviewWnd* operator->() { return &m_preview; }

    // The thumbnail's grey levels, row by row from the top.
    std::vector<std::vector<int>> Greys() const
    {
        const QImage image = static_cast<QPixmap&>(const_cast<CBitmap&>(m_preview.GetDisplayBitmap())).toImage();
        std::vector<std::vector<int>> rows(static_cast<size_t>(image.height()));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                rows[static_cast<size_t>(y)].push_back(qGray(image.pixel(x, y)));
        return rows;
    }

private:
    QFrame m_frame;
    CPreviewWnd m_preview;
};

TEST(PreviewWndTest, ThePageIsReducedByTheSmallestWholeFactorThatFitsAndCentred)
{
    struct Case
    {
        int nWidth, nHeight, nClientWidth, nClientHeight;
        int nFactor, nDisplayWidth, nDisplayHeight;
    };
    const Case cases[] = {
        // 8 would give 412 rows.
        {2400, 3300, 300, 400, 9, 266, 366},
        {100, 50, 300, 400, 1, 100, 50},
        {900, 90, 300, 400, 3, 300, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight);
        PreviewOnFrame preview(c.nClientWidth, c.nClientHeight);
        auto pImage = ImageBuilder(c.nWidth, c.nHeight, kImgBlackWhite).Block(0, 0, 10, 10, 1).Build();
        EXPECT_EQ(preview->SetPreviewImage(pImage.get()), 1);
        EXPECT_EQ(preview->GetFactor(), c.nFactor);
        EXPECT_EQ(preview->GetDisplaySize(), CSize(c.nDisplayWidth, c.nDisplayHeight));
        EXPECT_EQ(preview->GetDisplayBitmap().GetSize(), CSize(c.nDisplayWidth, c.nDisplayHeight));
        preview->OnDraw(nullptr);
        EXPECT_EQ(preview->GetOrigin(),
                  CPoint((c.nClientWidth - c.nDisplayWidth) / 2, (c.nClientHeight - c.nDisplayHeight) / 2));
        // The caller's image comes back as it was given.
        EXPECT_EQ(test::PixelOf(pImage.get(), 0, 0), 1u);
        EXPECT_EQ(test::PixelOf(pImage.get(), 20, 20), 0u);
    }
}

TEST(PreviewWndTest, BlocksDarkenByTheirShareOfBlackOnTheQuadraticCurve)
{
    struct Case
    {
        const char* pszName;
        int nClientWidth, nClientHeight;
        std::vector<std::pair<int, int>> black; // pixels of a 4 x 2 page
        std::vector<std::vector<int>> greys;
    };
    const Case cases[] = {
        {"at factor 1 black stays black", 300, 400, {{1, 0}, {3, 1}}, {{255, 0, 255, 255}, {255, 255, 255, 0}}},
        {"an all-white page stays white", 300, 400, {}, {{255, 255, 255, 255}, {255, 255, 255, 255}}},
        // Two of four black: darkness 127 against the darkest 255.
        {"half a block at factor 2", 2, 1, {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {2, 1}, {3, 1}}, {{65, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        PreviewOnFrame preview(c.nClientWidth, c.nClientHeight);
        ImageBuilder page(4, 2, kImgBlackWhite);
        for (const auto& [x, y] : c.black)
            page.Pixel(x, y, 1);
        auto pImage = page.Build();
        ASSERT_EQ(preview->SetPreviewImage(pImage.get()), 1);
        EXPECT_EQ(preview.Greys(), c.greys);
    }
}

TEST(PreviewWndTest, WhatClearsAndWhatKeepsThePicture)
{
    PreviewOnFrame preview(300, 400);
    auto pPage = ImageBuilder(40, 40, kImgBlackWhite).Block(5, 5, 10, 10, 1).Build();
    ASSERT_EQ(preview->SetPreviewImage(pPage.get()), 1);
    // No record keeps the picture.
    EXPECT_EQ(preview->SetPreviewImage(static_cast<IMGSTRUCT*>(nullptr)), 0);
    EXPECT_TRUE(preview->HasBitmap());
    // A grey record is no black-and-white page.
    auto pGrey = ImageBuilder(40, 40, kImgGrey).Build();
    EXPECT_EQ(preview->SetPreviewImage(pGrey.get()), 0);
    EXPECT_FALSE(preview->HasBitmap());
    ASSERT_EQ(preview->SetPreviewImage(pPage.get()), 1);
    // No file name clears it; so does a file that does not read.
    EXPECT_EQ(preview->SetPreviewImage(static_cast<const char*>(nullptr), 1), 0);
    EXPECT_FALSE(preview->HasBitmap());
    ASSERT_EQ(preview->SetPreviewImage(pPage.get()), 1);
    EXPECT_EQ(preview->SetPreviewImage("/nowhere/page.tif", 1), 0);
    EXPECT_FALSE(preview->HasBitmap());
}

TEST(PreviewWndTest, AControlWithoutAreaMakesNoThumbnail)
{
    for (const CSize client : {CSize(0, 400), CSize(300, 0)}) {
        PreviewOnFrame preview(client.cx, client.cy);
        auto pPage = ImageBuilder(40, 40, kImgBlackWhite).Build();
        EXPECT_EQ(preview->SetPreviewImage(pPage.get()), 0) << client.cx << " x " << client.cy;
        EXPECT_FALSE(preview->HasBitmap());
    }
}

// A black block in the middle of a 640 x 640 page shown at factor 2: the content starts at the
// seventh row of the block and at its first eight-pixel strip, with a margin of 640 / 32.
TEST(PreviewWndTest, TheContentRectangleOfAKeptPageHasItsMargin)
{
    PreviewOnFrame preview(320, 320);
    auto pPage = ImageBuilder(640, 640, kImgBlackWhite).Block(160, 170, 200, 300, 1).Build();
    CRect content;
    EXPECT_FALSE(preview->GetImageRect(content));
    ASSERT_EQ(preview->SetPreviewImage(pPage.get(), true), 1);
    EXPECT_EQ(preview->GetFactor(), 2);
    ASSERT_TRUE(preview->GetImageRect(content));
    EXPECT_EQ(content, CRect((160 - 20) / 2, (176 - 20) / 2, (352 + 20) / 2, (463 + 20) / 2));
}

TEST(ImgSelectionTest, ThePointGivesTheGripOfTheRectangle)
{
    const CImgSelection selection(CRect(100, 100, 200, 200));
    struct Case
    {
        CPoint point;
        int nMode;
    };
    const Case cases[] = {
        {{104, 150}, CImgSelection::kMove},        {{103, 150}, CImgSelection::kLeft},
        {{95, 150}, CImgSelection::kNone},         {{94, 150}, CImgSelection::kNone},
        {{197, 150}, CImgSelection::kRight},       {{150, 102}, CImgSelection::kTop},
        {{150, 198}, CImgSelection::kBottom},      {{101, 101}, CImgSelection::kTopLeft},
        {{199, 199}, CImgSelection::kBottomRight}, {{199, 101}, CImgSelection::kTopRight},
        {{101, 199}, CImgSelection::kBottomLeft},  {{150, 205}, CImgSelection::kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selection.DetermineMode(c.point), c.nMode) << c.point.x << ", " << c.point.y;
    EXPECT_EQ(CImgSelection().DetermineMode(CPoint(0, 0)), CImgSelection::kNone);
}

TEST(ImgSelectionTest, DragsFollowTheMouseAndAnEmptyResultCollapses)
{
    CImgSelection selection(CRect(100, 100, 200, 200));
    // A press without a grip starts a new rectangle by its bottom-right corner.
    EXPECT_EQ(selection.Begin(CPoint(10, 20), nullptr, CImgSelection::kNone, 7), CImgSelection::kBottomRight);
    EXPECT_EQ(selection.m_rect, CRect(10, 20, 10, 20));
    EXPECT_EQ(selection.DetermineMode(CPoint(500, 500)), CImgSelection::kBottomRight);
    selection.Update(CPoint(60, 80));
    EXPECT_EQ(selection.m_rect, CRect(10, 20, 60, 80));
    EXPECT_TRUE(selection.End(true));
    EXPECT_EQ(selection.m_nMode, CImgSelection::kNone);

    selection.Begin(CPoint(30, 30), nullptr, CImgSelection::kMove, 0);
    selection.Update(CPoint(35, 40));
    selection.Update(CPoint(36, 40));
    EXPECT_EQ(selection.m_rect, CRect(16, 30, 66, 90));
    selection.End(false);

    // The right edge dragged onto the left one: nothing is left but the corner.
    selection.Begin(CPoint(66, 50), nullptr, CImgSelection::kRight, 0);
    selection.Update(CPoint(16, 50));
    EXPECT_FALSE(selection.End(true));
    EXPECT_EQ(selection.m_rect, CRect(16, 30, 16, 30));

    // A free line is the segment since the last point.
    selection.Begin(CPoint(1, 1), nullptr, CImgSelection::kFreeLine, 0);
    selection.Update(CPoint(5, 6));
    selection.Update(CPoint(9, 2));
    EXPECT_EQ(selection.m_rect, CRect(5, 6, 9, 2));
    EXPECT_TRUE(selection.End(false));
}

TEST(ImageDCTest, NoContextIsMadeAndAnEmptyOneAnswersNothing)
{
    CImageDC dc(nullptr, CRect(0, 0, 10, 10));
    EXPECT_EQ(dc.CreateImageDC(nullptr, CRect(0, 0, 10, 10)), 0);
    EXPECT_EQ(dc.GetGear(), nullptr);
    EXPECT_EQ(dc.GetDIBSize(0), 0u);
    EXPECT_EQ(dc.GetDIBBits(3), nullptr);
    EXPECT_EQ(dc.DeleteImageDC(), 1);
}

} // namespace
} // namespace vq
