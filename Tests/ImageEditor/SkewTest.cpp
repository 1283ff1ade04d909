// Skew detection and deskew: the projection score, the point image, the search on drawn lines,
// and the drawn page of music turned by ImageMagick, whose own deskew measure it is held to.

#include "ImageEditor/Skew.h"
#include "ImageEditor/GreyConversion.h"
#include "ImagingReportCapture.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::RawPixels;
using vq::test::ScopedImagingReportCapture;
using vq::test::ScopedRecord;

struct ScopedPoints : ptimg
{
    ScopedPoints() = default;
    ScopedPoints(const ScopedPoints&) = delete;
    ScopedPoints& operator=(const ScopedPoints&) = delete;
    ~ScopedPoints() { FreePtimg(this); }
};

// Lines two pixels thick, nSpacing rows apart, falling to the right by dDegrees (a page turned
// clockwise by that much).
ImgPtr SkewedLines(int nWidth, int nHeight, double dDegrees, int nSpacing, int nKind)
{
    ImageBuilder builder(nWidth, nHeight, nKind);
    const uint32_t nInk = nKind == kImgBlackWhite ? 1 : 0;
    const double dSlope = std::tan(dDegrees * std::numbers::pi / 180);
    for (int nTop = 2; nTop < nHeight; nTop += nSpacing)
        for (int x = 0; x < nWidth; ++x)
            builder.Block(x, nTop + static_cast<int>(std::lround(x * dSlope)), 1, 2, nInk);
    return builder.Build();
}

TEST(Skew, ProjectionScores)
{
    // Rows of 5, 3, 0 and 0 black pixels: at 0 degrees the bins are the rows.
    ImageBuilder rows(8, 4, kImgBlackWhite);
    rows.Block(0, 0, 5, 1, 1).Block(2, 1, 3, 1, 1);
    ImgPtr pRows = rows.Build();
    ScopedPoints points;
    ASSERT_EQ(img2ptimg(&points, pRows.get()), 0);
    EXPECT_DOUBLE_EQ(VertHistoAngle(&points, 0), -(4.0 * 5 + 3 * 3) / (4 + 3));

    // At 0.5 degrees a 100 x 4 image has trunc(cos x 4 + sin x 100 + 0.5) = 5 bins: (50, 0) falls
    // into bin 0, (50, 3) and (51, 3) into bin 3.
    ImgPtr pWide = ImageBuilder(100, 4, kImgBlackWhite).Pixel(50, 0, 1).Pixel(50, 3, 1).Pixel(51, 3, 1).Build();
    ScopedPoints wide;
    ASSERT_EQ(img2ptimg(&wide, pWide.get()), 0);
    EXPECT_DOUBLE_EQ(VertHistoAngle(&wide, 0.5), -(5.0 * 2 + 4 * 1) / (5 + 4));

    ImgPtr pWhite = ImageBuilder(20, 10, kImgBlackWhite).Build();
    ScopedPoints none;
    EXPECT_EQ(img2ptimg(&none, pWhite.get()), 1);
    EXPECT_TRUE(std::isnan(VertHistoAngle(&none, 1.0)));
    EXPECT_EQ(FMAX(2.0, -3.0), 2.0);
}

// Positions within the width only: an inverted image has its padding bits set as well.
TEST(Skew, PointImageHoldsTheBlackPixelsOfEachRow)
{
    ImgPtr pImg = ImageBuilder(13, 3, kImgBlackWhite).Block(0, 0, 13, 1, 1).Pixel(4, 1, 1).Pixel(12, 1, 1).Build();
    ASSERT_EQ(Invert(pImg.get()), kImgOk);
    ScopedPoints points;
    ASSERT_EQ(img2ptimg(&points, pImg.get()), 0);
    ASSERT_EQ(points.width, 13);
    ASSERT_EQ(points.height, 3);
    EXPECT_EQ(points.rows[0].count, 0);
    EXPECT_EQ(points.rows[0].positions, nullptr);
    const std::vector<uint16_t> middle(points.rows[1].positions, points.rows[1].positions + points.rows[1].count);
    EXPECT_EQ(middle, (std::vector<uint16_t>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(points.rows[2].count, 13);

    ImgPtr pGrey = ImageBuilder(4, 4, kImgGrey).Build();
    ScopedPoints grey;
    EXPECT_EQ(img2ptimg(&grey, pGrey.get()), kImgNotHandled);
}

// Black-and-white pages wider than 1000 and higher than 100 pixels are analysed at half size;
// the 16-bit positions of the point image hold at most 65,536 columns, past which there is no
// answer rather than a wrong one.
TEST(Skew, FindSkewingOfDrawnLinesAtFullAndHalfSize)
{
    struct Case
    {
        int width;
        int height;
        int kind;
        double skew;
        int spacing;
        bool found;
    };
    const Case cases[] = {
        {1000, 2000, kImgBlackWhite, 1.5, 61, true},    {1001, 101, kImgBlackWhite, -2.0, 23, true},
        {1000, 2000, kImgGrey, -0.8, 61, true},         {600, 90, kImgBlackWhite, 3.0, 37, true},
        {70000, 100, kImgBlackWhite, 0.02, 23, false},  {70000, 101, kImgBlackWhite, 0.02, 23, true},
        {131074, 101, kImgBlackWhite, 0.01, 23, false}, {70000, 20, kImgGrey, 0.01, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " kind " << c.kind);
        ImgPtr pPage = SkewedLines(c.width, c.height, c.skew, c.spacing, c.kind);
        ScopedImagingReportCapture reports;
        const double dSkew = FindSkewing(pPage.get());
        if (c.found)
            EXPECT_NEAR(dSkew, c.skew, 0.1);
        else {
            EXPECT_EQ(dSkew, kNoSkew);
            EXPECT_EQ(reports.Reports(), std::vector<std::string>{"img2ptimg|1|Image too wide"});
        }
    }
}

TEST(Skew, BrentFindsTheMinimumWithinItsBracket)
{
    ImgPtr pPage = SkewedLines(800, 600, 1.5, 31, kImgBlackWhite);
    ScopedPoints points;
    ASSERT_EQ(img2ptimg(&points, pPage.get()), 0);
    double dAngle = 0;
    const double dScore = brent(0.5, 1.2, 2.5, VertHistoAngle(&points, 1.2), &points, 0.01, &dAngle);
    EXPECT_NEAR(dAngle, 1.5, 0.1);
    EXPECT_EQ(dScore, VertHistoAngle(&points, dAngle));
    EXPECT_LT(dScore, VertHistoAngle(&points, 1.2));
}

TEST(Skew, PagesWithoutSkewOrOfOtherKinds)
{
    // No black pixel: 0, and the deskew is a copy.
    for (const int nKind : {kImgBlackWhite, kImgGrey}) {
        ImgPtr pWhite = ImageBuilder(1200, 300, nKind).Build();
        EXPECT_EQ(FindSkewing(pWhite.get()), 0.0);
    }
    // The upright page: the search ends below 0.01 degrees, so nothing turns.
    ImgPtr pLevel = ImageBuilder(1600, 2200, kImgBlackWhite).ScorePage(5, 0.001, 1).Build();
    pLevel->placementX = 7;
    EXPECT_LT(std::fabs(FindSkewing(pLevel.get())), 0.01);
    ScopedRecord deskewed;
    ASSERT_EQ(Deskew(&deskewed, pLevel.get()), kImgOk);
    EXPECT_EQ(RawPixels(&deskewed), RawPixels(pLevel.get()));
    EXPECT_EQ(deskewed.placementX, 7);
    EXPECT_EQ(deskewed.placementAngle, 0);

    ScopedImagingReportCapture reports;
    ImgPtr pColour = ImageBuilder(30, 20, kImgRgb).Noise(3, 0xFFFFFF).Build();
    EXPECT_EQ(FindSkewing(pColour.get()), kNoSkew);
    ScopedRecord untouched;
    EXPECT_EQ(Deskew(&untouched, pColour.get()), -1);
    EXPECT_EQ(untouched.info, nullptr);
    const std::vector<uint8_t> before = RawPixels(pColour.get());
    EXPECT_EQ(DeskewImg(pColour.get()), -1);
    EXPECT_EQ(RawPixels(pColour.get()), before);
    EXPECT_EQ(reports.Reports(), std::vector<std::string>(3, "Deskew|1|Works only with BINARY or GRAY images"));
}

// The staff lines of a page: groups of consecutive rows at least half black over the staff
// width. Each line's rows together are to hold black in 90 % of the staff width's columns.
int LevelStaffLines(const IMGSTRUCT* pImg, int nStaffWidth)
{
    const int nWidth = GetWidth(pImg);
    std::vector<int> rows;
    for (int y = 0; y < GetHeight(pImg); ++y) {
        int nBlack = 0;
        for (int x = 0; x < nWidth; ++x)
            nBlack += vq::test::PixelOf(pImg, x, y) != 0;
        rows.push_back(nBlack);
    }
    int nLines = 0;
    for (int y = 0; y < GetHeight(pImg);) {
        if (rows[y] * 2 < nStaffWidth) {
            ++y;
            continue;
        }
        const int nFirst = y;
        while (y < GetHeight(pImg) && rows[y] * 2 >= nStaffWidth)
            ++y;
        int nCovered = 0;
        for (int x = 0; x < nWidth; ++x) {
            bool bBlack = false;
            for (int row = nFirst; row < y && !bBlack; ++row)
                bBlack = vq::test::PixelOf(pImg, x, row) != 0;
            nCovered += bBlack;
        }
        EXPECT_GE(nCovered * 10, nStaffWidth * 9) << "the line at rows " << nFirst << " to " << y - 1;
        ++nLines;
    }
    return nLines;
}

// The drawn page turned clockwise by ImageMagick, as a 1-bit page (its grey result thresholded
// at half) and as a grey page: our skew is the turn, agrees with the negative of ImageMagick's
// deskew angle, and the deskewed page has level staff lines.
TEST(Skew, DeskewOfTheDrawnPageTurnedByImageMagick)
{
    constexpr int kWidth = 1600;
    constexpr int kHeight = 2200;
    constexpr int kStaffWidth = kWidth - 2 * (kWidth / 10);
    const std::vector<uint8_t> page =
        RawPixels(ImageBuilder(kWidth, kHeight, kImgBlackWhite).ScorePage(5, 0.001, 1).Build().get());
    for (const double dTurn : {-3.0, -1.2, -0.4, 0.7, 2.5}) {
        const auto turned = vq::test::ConvertRawToPicture(page, kWidth, kHeight, "gray",
                                                          {QStringLiteral("-background"), QStringLiteral("white"),
                                                           QStringLiteral("-rotate"), QString::number(dTurn)});
        ASSERT_TRUE(turned.has_value());
        for (const int nKind : {kImgBlackWhite, kImgGrey}) {
            SCOPED_TRACE(testing::Message() << "turned " << dTurn << " kind " << nKind);
            ImgPtr pPage = vq::test::GreyImageOf(turned->width, turned->height, turned->pixels);
            if (nKind == kImgBlackWhite) {
                ImgPtr pBinary(CreateImg());
                ASSERT_EQ(GRAYToBINARY(pBinary.get(), pPage.get(), 128), kImgOk);
                pPage = std::move(pBinary);
            }
            const double dSkew = FindSkewing(pPage.get());
            EXPECT_NEAR(dSkew, dTurn, 0.1);
            const auto theirs =
                vq::test::ConvertRawInfo(RawPixels(pPage.get()), GetWidth(pPage.get()), GetHeight(pPage.get()), "gray",
                                         {QStringLiteral("-deskew"), QStringLiteral("40%"), QStringLiteral("-format"),
                                          QStringLiteral("%[deskew:angle]"), QStringLiteral("info:")});
            ASSERT_TRUE(theirs.has_value());
            bool bNumber = false;
            const double dTheirs = theirs->trimmed().toDouble(&bNumber);
            ASSERT_TRUE(bNumber) << theirs->toStdString();
            EXPECT_NEAR(dSkew, -dTheirs, 0.2);

            ASSERT_EQ(DeskewImg(pPage.get()), kImgOk);
            // Grey pages are analysed at full size, where the score is flat to a few hundredths
            // of a degree about its minimum.
            EXPECT_LT(std::fabs(FindSkewing(pPage.get())), nKind == kImgGrey ? 0.07 : 0.05);
            if (nKind == kImgGrey) {
                ImgPtr pBinary(CreateImg());
                ASSERT_EQ(GRAYToBINARY(pBinary.get(), pPage.get(), 127), kImgOk);
                pPage = std::move(pBinary);
            }
            EXPECT_EQ(LevelStaffLines(pPage.get(), kStaffWidth), 40);
        }
    }
}

} // namespace
