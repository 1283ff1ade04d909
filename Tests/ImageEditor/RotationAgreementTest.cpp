// Rotation and despeckling against ImageMagick on the same pixels. ImageMagick turns clockwise
// on screen for a positive angle, the library counter-clockwise.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/Rotation.h"
#include "Support/ImageBuilder.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <cstdlib>
#include <vector>

namespace {

using namespace vq;
using vq::test::ConvertRawToPicture;
using vq::test::GreyPicture;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::PixelOf;
using vq::test::RawPixels;
using vq::test::ScopedRecord;

QStringList RotateBy(double dDegrees, const char* pszBackground = "white")
{
    return {QStringLiteral("-background"), QString::fromLatin1(pszBackground), QStringLiteral("-rotate"),
            QString::number(dDegrees)};
}

TEST(RotationAgreement, ExactTurnsEqualImageMagicksPixelForPixel)
{
    struct Case
    {
        double ours;
        double theirs;
    };
    const Case cases[] = {{90, -90}, {180, 180}, {-90, 90}};
    for (const int nKind : {kImgBlackWhite, kImgGrey})
        for (const int nWidth : {13, 64, 100}) {
            ImgPtr pImg = ImageBuilder(nWidth, 37, nKind)
                              .Noise(static_cast<uint32_t>(nWidth), nKind == kImgBlackWhite ? 1 : 255)
                              .Build();
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "kind " << nKind << " width " << nWidth << " by " << c.ours);
                ScopedRecord turned;
                ASSERT_EQ(Rotate(&turned, pImg.get(), c.ours, 1), kImgOk);
                const auto expected =
                    ConvertRawToPicture(RawPixels(pImg.get()), nWidth, 37, "gray", RotateBy(c.theirs));
                ASSERT_TRUE(expected.has_value());
                ASSERT_EQ(GetWidth(&turned), expected->width);
                ASSERT_EQ(GetHeight(&turned), expected->height);
                EXPECT_EQ(RawPixels(&turned), expected->pixels);
            }
        }
}

// The share of our pixels that ImageMagick's result, thresholded at half and centred on ours,
// has alike.
double SharedPixels(const IMGSTRUCT* pOurs, const GreyPicture& theirs)
{
    const int nOffsetX = (theirs.width - GetWidth(pOurs)) / 2;
    const int nOffsetY = (theirs.height - GetHeight(pOurs)) / 2;
    const bool bBits = GetType(pOurs) == kImgBlackWhite;
    int64_t nSame = 0;
    int64_t nAll = 0;
    for (int y = 0; y < GetHeight(pOurs); ++y)
        for (int x = 0; x < GetWidth(pOurs); ++x) {
            const int tx = x + nOffsetX;
            const int ty = y + nOffsetY;
            ++nAll;
            if (tx < 0 || ty < 0 || tx >= theirs.width || ty >= theirs.height)
                continue;
            const bool bOurs = bBits ? PixelOf(pOurs, x, y) != 0 : PixelOf(pOurs, x, y) < 128;
            const bool bTheirs = theirs.pixels[static_cast<size_t>(ty) * theirs.width + tx] < 128;
            nSame += bOurs == bTheirs;
        }
    return static_cast<double>(nSame) / static_cast<double>(nAll);
}

// The forward rotation (1 bit, mode 1) and the backward one (grey; 1 bit in mode 0, which fills
// black) of the drawn page.
TEST(RotationAgreement, AnyAngleAgreesWithImageMagick)
{
    struct Case
    {
        const char* road;
        int kind;
        int mode;
        const char* background;
    };
    const Case cases[] = {
        {"forward", kImgBlackWhite, 1, "white"},
        {"backward grey", kImgGrey, 1, "white"},
        {"backward 1 bit, mode 0", kImgBlackWhite, 0, "black"},
    };
    constexpr int kWidth = 1600;
    constexpr int kHeight = 2200;
    const ImgPtr pBinary = ImageBuilder(kWidth, kHeight, kImgBlackWhite).ScorePage(3, 0.001, 1).Build();
    const std::vector<uint8_t> page = RawPixels(pBinary.get());
    const ImgPtr pGrey = vq::test::GreyImageOf(kWidth, kHeight, page);
    for (const double dAngle : {30.0, 7.5})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.road << " by " << dAngle);
            ScopedRecord turned;
            ASSERT_EQ(Rotate(&turned, c.kind == kImgGrey ? pGrey.get() : pBinary.get(), dAngle, c.mode), kImgOk);
            const auto theirs = ConvertRawToPicture(page, kWidth, kHeight, "gray", RotateBy(-dAngle, c.background));
            ASSERT_TRUE(theirs.has_value());
            // ImageMagick's frame holds a pixel more on every side than the turned page needs.
            EXPECT_LE(std::abs(GetWidth(&turned) - (theirs->width - 2)), 1);
            EXPECT_LE(std::abs(GetHeight(&turned) - (theirs->height - 2)), 1);
            EXPECT_GE(SharedPixels(&turned, *theirs), 0.97);
        }
}

struct Component
{
    int width;
    int height;
    int x;
    int y;
    int area;
};

// The black 8-connected components ImageMagick finds in a 1-bit image.
std::vector<Component> BlackComponents(const IMGSTRUCT* pImg)
{
    const auto listing = vq::test::ConvertRawInfo(
        RawPixels(pImg), GetWidth(pImg), GetHeight(pImg), "gray",
        {QStringLiteral("-define"), QStringLiteral("connected-components:verbose=true"),
         QStringLiteral("-connected-components"), QStringLiteral("8"), QStringLiteral("null:")});
    EXPECT_TRUE(listing.has_value());
    std::vector<Component> components;
    static const QRegularExpression line(QStringLiteral(R"(^\s*\d+: (\d+)x(\d+)\+(\d+)\+(\d+) \S+ (\d+) (\S+)$)"));
    for (const QString& text : listing.value_or(QString()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || match.captured(6).contains(QStringLiteral("255")))
            continue;
        components.push_back({match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                              match.captured(4).toInt(), match.captured(5).toInt()});
    }
    return components;
}

// Components of three pixels or fewer that lie two pixels or more from the border with nothing
// else black within two pixels of their box: the specks despeckling is to remove.
int IsolatedSpecks(const IMGSTRUCT* pImg)
{
    int nSpecks = 0;
    for (const Component& c : BlackComponents(pImg)) {
        if (c.area > 3 || c.x < 2 || c.y < 2 || c.x + c.width + 2 > GetWidth(pImg)
            || c.y + c.height + 2 > GetHeight(pImg))
            continue;
        int nBlack = 0;
        for (int y = c.y - 2; y < c.y + c.height + 2; ++y)
            for (int x = c.x - 2; x < c.x + c.width + 2; ++x)
                nBlack += PixelOf(pImg, x, y) != 0;
        nSpecks += nBlack == c.area;
    }
    return nSpecks;
}

TEST(RotationAgreement, DespeckleLeavesNoIsolatedSpeckOnTheStaves)
{
    ImageBuilder builder(1600, 2200, kImgBlackWhite);
    builder.ScorePage(8, 0.004, 1);
    // A hairline in a clear band across the space below the first staff.
    builder.Block(150, 320, 1300, 9, 0).Block(153, 324, 1294, 1, 1);
    ImgPtr pPage = builder.Build();
    ASSERT_GT(IsolatedSpecks(pPage.get()), 1000);
    ScopedRecord cleaned;
    ASSERT_EQ(Despeckle(&cleaned, pPage.get()), kImgOk);
    EXPECT_EQ(IsolatedSpecks(&cleaned), 0);
    for (int x = 153; x < 153 + 1294; ++x)
        ASSERT_EQ(PixelOf(&cleaned, x, 324), x >= 155 && x < 153 + 1292 ? 1u : 0u) << x;
    // The staff lines, thicker than one pixel, keep their ends.
    EXPECT_EQ(PixelOf(&cleaned, 160, 198), 1u);
    EXPECT_EQ(PixelOf(&cleaned, 1439, 198), 1u);
}

} // namespace
