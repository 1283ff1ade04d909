// Rotation, cropping to the content, profiles, despeckling and orientation on small drawn images
// and on the drawn page of music.

#include "ImageEditor/Rotation.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImagingReports.h"
#include "ImagingReportCapture.h"
#include "Support/ImageBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace vq;
using vq::test::ImageBuilder;
using vq::test::ImgPtr;
using vq::test::PixelOf;
using vq::test::RawPixels;
using vq::test::ScopedImagingReportCapture;
using vq::test::ScopedRecord;

// A failed ASSERT leaves this helper but not the test that called it. Size and type come first,
// since equal raw pixels mean little without them. The placement is compared exactly, so this
// suits copies and exact turns, not results that may differ by rounding.
void ExpectSameImage(const IMGSTRUCT* pActual, const IMGSTRUCT* pExpected)
{
    ASSERT_EQ(GetWidth(pActual), GetWidth(pExpected));
    ASSERT_EQ(GetHeight(pActual), GetHeight(pExpected));
    ASSERT_EQ(GetType(pActual), GetType(pExpected));
    EXPECT_EQ(RawPixels(pActual), RawPixels(pExpected));
    EXPECT_EQ(pActual->placementX, pExpected->placementX);
    EXPECT_EQ(pActual->placementY, pExpected->placementY);
    EXPECT_EQ(pActual->placementAngle, pExpected->placementAngle);
}

// Whether a pixel of the 3 x 3 block about (x, y) is not paper.
bool InkNear(const IMGSTRUCT* pImg, int x, int y)
{
    // The block allows for a pixel of rounding in where a turned shape lands. It reads one pixel
    // to each side, so (x, y) must not lie on the image's border.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (PixelOf(pImg, x + dx, y + dy) != vq::test::PaperOf(pImg))
                return true;
    return false;
}

// The noise covers the whole range of the kind, and the two resolutions differ so that an exchange
// of them shows.
ImgPtr NoisePage(int nWidth, int nHeight, int nKind, uint32_t nSeed)
{
    return ImageBuilder(nWidth, nHeight, nKind).Noise(nSeed, nKind == kImgBlackWhite ? 1 : 255).Dpi(300, 200).Build();
}

// Angles that the rotation gives as a copy or an exact turn of another angle.
TEST(Rotation, AnglesThatAreCopiesOrExactTurns)
{
    struct Case
    {
        double angle;
        int mode;
        double same; // the angle whose result this one equals; 1000 for an exact copy
    };
    // Angles count modulo 360: 270 is -90, -270 is 90 and 540 is 180. Whole turns, 0 included,
    // must give an exact copy.
    const Case cases[] = {
        {360, 1, 1000}, {0, 0, 1000}, {-360, 1, 1000}, {270, 1, -90}, {-270, 0, 90}, {-180, 1, 180}, {540, 1, 180},
    };
    for (const int nKind : {kImgBlackWhite, kImgGrey}) {
        ImgPtr pSource = NoisePage(29, 17, nKind, 4);
        // A placement other than zero, so that a copy that lost it or a turn that started afresh
        // from zero would fail.
        pSource->placementX = 3.5;
        pSource->placementAngle = 0.25;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << " angle " << c.angle);
            ScopedRecord turned;
            ASSERT_EQ(Rotate(&turned, pSource.get(), c.angle, c.mode), kImgOk);
            if (c.same == 1000) {
                ExpectSameImage(&turned, pSource.get());
                continue;
            }
            ScopedRecord expected;
            // The reference is made in mode 1 even for the case in mode 0, so this also requires
            // that exact turns do not depend on the mode.
            ASSERT_EQ(Rotate(&expected, pSource.get(), c.same, 1), kImgOk);
            ExpectSameImage(&turned, &expected);
        }
    }
    // A black-and-white page that a thousandth of a degree leaves its size is copied in mode 1.
    ImgPtr pPage = NoisePage(400, 300, kImgBlackWhite, 9);
    ScopedRecord copy;
    ASSERT_EQ(Rotate(&copy, pPage.get(), 0.001, 1), kImgOk);
    ExpectSameImage(&copy, pPage.get());
}

// Quarter and half turns: size, the pixel the corner comes from, resolution and placement.
TEST(Rotation, ExactTurnsPlaceTheirCornersAndRecordTheirPlacement)
{
    struct Case
    {
        double angle;
        int width;
        int height;
        int fromX; // the source pixel that lands at (0, 0)
        int fromY;
        double placementX;
        double placementY;
        double placementAngle;
    };
    const double pi = std::numbers::pi;
    // A positive angle turns counter-clockwise, so at 90 the source's top right pixel (99, 0)
    // comes to the top left. The placement is the point where the source's own top left corner
    // ends up, measured along pixel edges: the bottom left (0, 100) at 90, the top right (40, 0)
    // at -90 and the bottom right (100, 40) at 180.
    const Case cases[] = {
        {90, 40, 100, 99, 0, 0, 100, pi / 2},
        {-90, 40, 100, 0, 39, 40, 0, -pi / 2},
        {180, 100, 40, 99, 39, 100, 40, pi},
    };
    for (const int nKind : {kImgBlackWhite, kImgGrey}) {
        ImgPtr pSource = NoisePage(100, 40, nKind, 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << " angle " << c.angle);
            ScopedRecord turned;
            ASSERT_EQ(Rotate(&turned, pSource.get(), c.angle, 1), kImgOk);
            ASSERT_EQ(GetWidth(&turned), c.width);
            ASSERT_EQ(GetHeight(&turned), c.height);
            EXPECT_EQ(GetType(&turned), nKind);
            EXPECT_EQ(PixelOf(&turned, 0, 0), PixelOf(pSource.get(), c.fromX, c.fromY));
            // Rotate keeps the two resolutions in their order even for a quarter turn; exchanging
            // them is left to RotateImg.
            EXPECT_EQ(GetXres(&turned), 300);
            EXPECT_EQ(GetYres(&turned), 200);
            EXPECT_NEAR(turned.placementX, c.placementX, 1e-9);
            EXPECT_NEAR(turned.placementY, c.placementY, 1e-9);
            EXPECT_DOUBLE_EQ(turned.placementAngle, c.placementAngle);
        }
    }
}

// Every road of an arbitrary angle turns counter-clockwise on screen for a positive angle: a
// bar from the centre to the right edge ends up above the centre. The backward road fills
// what lies outside the source black in mode 0 and white otherwise.
TEST(Rotation, AnyAngleTurnsEveryRoadTheSameWayAndFillsTheCorners)
{
    struct Case
    {
        const char* road;
        int kind;
        int mode;
        bool blackCorners;
    };
    const Case cases[] = {
        {"forward", kImgBlackWhite, 1, false},
        {"backward mode 0", kImgBlackWhite, 0, true},
        {"backward grey mode 1", kImgGrey, 1, false},
        {"backward grey mode 0", kImgGrey, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // Black is 1 in a 1-bit image and 0 in a grey one.
        const uint32_t nInk = c.kind == kImgBlackWhite ? 1 : 0;
        // The bar covers rows 58 to 62 about the middle row 60 and runs from the centre column 100
        // to the right edge. Being on one side only, it shows which way the image was turned.
        ImgPtr pSource = ImageBuilder(201, 121, c.kind).Block(100, 58, 101, 5, nInk).Build();
        for (const double dAngle : {30.0, -30.0, 7.5}) {
            SCOPED_TRACE(dAngle);
            ScopedRecord turned;
            ASSERT_EQ(Rotate(&turned, pSource.get(), dAngle, c.mode), kImgOk);
            const double dTheta = dAngle * std::numbers::pi / 180;
            // The frame is the turned source's bounding box, rounded. At 30 degrees the width is
            // 174.07 + 60.5 + 0.5, cut to 235, and the height 104.79 + 100.5 + 0.5, cut to 205.
            EXPECT_EQ(GetWidth(&turned),
                      static_cast<int>(std::fabs(std::cos(dTheta)) * 201 + std::fabs(std::sin(dTheta)) * 121 + 0.5));
            EXPECT_EQ(GetHeight(&turned),
                      static_cast<int>(std::fabs(std::cos(dTheta)) * 121 + std::fabs(std::sin(dTheta)) * 201 + 0.5));
            const int nMidX = GetWidth(&turned) / 2;
            const int nMidY = GetHeight(&turned) / 2;
            // The corners of the frame lie outside the turned source.
            const uint32_t nFill = c.blackCorners ? nInk : vq::test::PaperOf(&turned);
            // The first and last pixel of the frame are both read, so a fill that reached just one
            // end would fail.
            const uint32_t nCorner = PixelOf(&turned, 0, 0);
            EXPECT_EQ(nCorner, nFill);
            EXPECT_EQ(PixelOf(&turned, GetWidth(&turned) - 1, GetHeight(&turned) - 1), nFill);
            // Half way along the bar: ink above the centre, paper where the other turn would put it.
            const int nAlong = nMidX + static_cast<int>(std::lround(50 * std::cos(dTheta)));
            // Rows grow downwards, so a rise is subtracted. At 30 degrees the centre is (117,
            // 102), the step along is 43 and the rise 25: ink is expected near (160, 77) and paper
            // near (160, 127). A negative angle gives a negative rise, and the same two checks
            // hold with the sides exchanged. At 7.5 degrees the rise is 7, which still keeps the
            // two blocks well apart.
            const int nRise = static_cast<int>(std::lround(50 * std::sin(dTheta)));
            EXPECT_TRUE(InkNear(&turned, nAlong, nMidY - nRise));
            EXPECT_FALSE(InkNear(&turned, nAlong, nMidY + nRise));
        }
    }
}

TEST(Rotation, InPlaceRotationTakesTheResultOrLeavesTheRecord)
{
    struct Case
    {
        double angle;
        int xDpi;
        int yDpi;
    };
    // The source has 300 x 200 dpi. RotateImg exchanges the two for 90 and -90 and keeps them for
    // the other angles listed, which is where it differs from Rotate.
    const Case cases[] = {{90, 200, 300}, {-90, 200, 300}, {270, 300, 200}, {180, 300, 200}, {12, 300, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ImgPtr pImg = NoisePage(30, 20, kImgBlackWhite, 5);
        ScopedRecord expected;
        // The expected image has to be made first, because RotateImg replaces the pixels of the
        // source it is given.
        ASSERT_EQ(Rotate(&expected, pImg.get(), c.angle, 1), kImgOk);
        ASSERT_EQ(RotateImg(pImg.get(), c.angle), kImgOk);
        EXPECT_EQ(RawPixels(pImg.get()), RawPixels(&expected));
        EXPECT_EQ(GetXres(pImg.get()), c.xDpi);
        EXPECT_EQ(GetYres(pImg.get()), c.yDpi);
    }
    ScopedImagingReportCapture reports;
    ImgPtr pColour = ImageBuilder(9, 7, kImgRgb).Noise(1, 0xFFFFFF).Build();
    const std::vector<uint8_t> before = RawPixels(pColour.get());
    // An unsupported kind gives -1 and leaves the record's pixels as they were, with a single
    // report, made under the name of Rotate.
    EXPECT_EQ(RotateImg(pColour.get(), 30), -1);
    EXPECT_EQ(RawPixels(pColour.get()), before);
    EXPECT_EQ(reports.Reports(), std::vector<std::string>{"Rotate|1|Image type not supported"});
    // Exact turns refuse the kind as well; 0 copies any kind.
    ScopedRecord turned;
    // The refused turn leaves the record free to take the copy made by the next call.
    EXPECT_EQ(Rotate(&turned, pColour.get(), 90, 1), kImgNotHandled);
    EXPECT_EQ(Rotate(&turned, pColour.get(), 0, 1), kImgOk);
}

TEST(Rotation, ThreeShearRotationInTheRecordsOwnFrame)
{
    // A record without header or bitmap is turned down with 0 and must not be read.
    IMGSTRUCT empty{};
    EXPECT_EQ(RotateImgEx(&empty, 30, 1), 0);
    ImgPtr pImg = ImageBuilder(40, 30, kImgBlackWhite).Block(0, 14, 40, 2, 1).Build();
    const std::vector<uint8_t> before = RawPixels(pImg.get());
    // With 0 as the last argument nothing is rotated and the return value is 0; with 1 the pixels
    // change and it is 1.
    EXPECT_EQ(RotateImgEx(pImg.get(), 30, 0), 0);
    EXPECT_EQ(RawPixels(pImg.get()), before);
    EXPECT_EQ(RotateImgEx(pImg.get(), 30, 1), 1);
    // The frame keeps its size, so what turns out of it is lost. Rotate would enlarge the frame
    // for the same angle to 50 x 46.
    EXPECT_EQ(GetWidth(pImg.get()), 40);
    EXPECT_EQ(GetHeight(pImg.get()), 30);
    EXPECT_NE(RawPixels(pImg.get()), before);
}

TEST(Rotation, AutoCropCutsTheContentsBoundingBox)
{
    struct Case
    {
        const char* name;
        ImgPtr image;
        int result;
        int x;
        int y;
        int width;
        int height;
        std::vector<std::string> reports;
    };
    // The box runs from the smallest to the largest row and column with content, both ends
    // included. In the black-and-white case the blocks cover columns 58 to 60 and column 9, rows 3
    // to 4 and 44 to 49, so the box is 60 - 9 + 1 = 52 wide and 49 - 3 + 1 = 47 high. In grey any
    // level below 255 counts as content, as the single pixel of 254 shows. An image without
    // content is refused without a report.
    Case cases[] = {
        {"white grey", ImageBuilder(60, 50, kImgGrey).Build(), kImgNotHandled, 0, 0, 0, 0, {}},
        {"white black-and-white", ImageBuilder(60, 50, kImgBlackWhite).Build(), kImgNotHandled, 0, 0, 0, 0, {}},
        {"one dark grey pixel",
         ImageBuilder(60, 50, kImgGrey).Pixel(30, 40, 254).Build(),
         kImgOk,
         30,
         40,
         1,
         1,
         {"AutoCropGRAY|3|x=30 y=40 endx=30 endy=40 imgw=60 imgh=50"}},
        {"grey blocks",
         ImageBuilder(60, 50, kImgGrey).Block(5, 20, 3, 3, 0).Block(40, 7, 2, 30, 100).Build(),
         kImgOk,
         5,
         7,
         37,
         30,
         {"AutoCropGRAY|3|x=5 y=7 endx=41 endy=36 imgw=60 imgh=50"}},
        {"black-and-white blocks",
         ImageBuilder(61, 50, kImgBlackWhite).Block(58, 3, 3, 2, 1).Block(9, 44, 1, 6, 1).Build(),
         kImgOk,
         9,
         3,
         52,
         47,
         {"AutoCropBINARY|3|x=9 y=3 endx=60 endy=49 imgw=61 imgh=50"}},
        {"colour",
         ImageBuilder(6, 5, kImgRgb).Build(),
         kImgNotHandled,
         0,
         0,
         0,
         0,
         {"AutoCrop|1|Image type not supported"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedImagingReportCapture reports;
        // The reports of the box carry level 3, so the mode is set before the crop that makes
        // them.
        VerboseMode(3);
        ScopedRecord cropped;
        ASSERT_EQ(AutoCrop(&cropped, c.image.get()), c.result);
        EXPECT_EQ(reports.Reports(), c.reports);
        if (c.result != kImgOk)
            continue;
        ASSERT_EQ(GetWidth(&cropped), c.width);
        ASSERT_EQ(GetHeight(&cropped), c.height);
        // The placement is where the source's top left corner lies as seen from the crop, hence
        // the negative left and top edge.
        EXPECT_EQ(cropped.placementX, -c.x);
        EXPECT_EQ(cropped.placementY, -c.y);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelOf(&cropped, x, y), PixelOf(c.image.get(), c.x + x, c.y + y)) << x << ", " << y;
    }
}

// The profiles count only the pixels within the width: an inverted image has its padding bits
// set as well.
TEST(Rotation, ProfilesOfRowsAndColumns)
{
    // Row 1 and column 12 are black before the inversion and the only white ones after it. Rows 0,
    // 2 and 3 then hold 12 black pixels and columns 0 to 11 hold 3. Thirteen pixels leave three
    // padding bits, which the inversion sets, so counting whole bytes would give 15 instead of 12.
    ImgPtr pBinary = ImageBuilder(13, 4, kImgBlackWhite).Block(0, 1, 13, 1, 1).Block(12, 0, 1, 4, 1).Build();
    ASSERT_EQ(Invert(pBinary.get()), kImgOk);
    // VertHisto returns one value per row and HorzHisto one per column.
    int32_t* pRows = VertHisto(pBinary.get());
    int32_t* pColumns = HorzHisto(pBinary.get());
    ASSERT_NE(pRows, nullptr);
    ASSERT_NE(pColumns, nullptr);
    EXPECT_EQ(std::vector<int32_t>(pRows, pRows + 4), (std::vector<int32_t>{12, 0, 12, 12}));
    std::vector<int32_t> columns(13, 3);
    columns[12] = 0;
    EXPECT_EQ(std::vector<int32_t>(pColumns, pColumns + 13), columns);
    // The caller owns both arrays and has to give them back through FreeHisto, here before the
    // pointers are used again.
    FreeHisto(pRows);
    FreeHisto(pColumns);

    ImgPtr pGrey = ImageBuilder(3, 2, kImgGrey).Pixel(0, 0, 10).Pixel(2, 1, 0).Build();
    pRows = VertHisto(pGrey.get());
    pColumns = HorzHisto(pGrey.get());
    // For grey images the profile adds up levels instead of counting black pixels: row 0 is 10 +
    // 255 + 255 = 520 and row 1 is 255 + 255 + 0 = 510, while column 0 is 10 + 255 = 265.
    EXPECT_EQ(std::vector<int32_t>(pRows, pRows + 2), (std::vector<int32_t>{520, 510}));
    EXPECT_EQ(std::vector<int32_t>(pColumns, pColumns + 3), (std::vector<int32_t>{265, 510, 255}));
    FreeHisto(pRows);
    FreeHisto(pColumns);

    ScopedImagingReportCapture reports;
    ImgPtr pColour = ImageBuilder(3, 2, kImgRgb).Build();
    EXPECT_EQ(VertHisto(pColour.get()), nullptr);
    EXPECT_EQ(HorzHisto(pColour.get()), nullptr);
    EXPECT_EQ(reports.Reports(), (std::vector<std::string>{"VertHisto|1|Image type not supported",
                                                           "HorzHisto|1|Image type not supported"}));
}

TEST(Rotation, DespeckleClearsSpecksAndKeepsShapes)
{
    struct Mark
    {
        int x;
        int y;
        bool kept;
    };
    struct Case
    {
        const char* name;
        int width;
        int height;
        std::vector<std::vector<int>> blocks; // x, y, width, height
        std::vector<Mark> marks;
    };
    // The marks must list every pixel a case loses, because their number is compared with the
    // number of changed pixels below. For shapes that stay, two opposite corners are enough. The
    // square of four pixels goes while the block of six stays, and a one-pixel line is shortened
    // by two pixels at each end. An image under five pixels in width comes back unchanged but
    // still counts as success.
    const Case cases[] = {
        {"a lone pixel", 20, 20, {{9, 9, 1, 1}}, {{9, 9, false}}},
        {"a 2 x 2 square", 20, 20, {{9, 9, 2, 2}}, {{9, 9, false}, {10, 9, false}, {9, 10, false}, {10, 10, false}}},
        {"a 3 x 2 block", 20, 20, {{9, 9, 3, 2}}, {{9, 9, true}, {11, 10, true}}},
        // Four pixels in the ring but none next to it: cleared on the first count. The four are
        // specks themselves.
        {"no neighbour, a ring of four",
         20,
         20,
         {{9, 9, 1, 1}, {7, 7, 1, 1}, {11, 7, 1, 3}},
         {{9, 9, false}, {7, 7, false}, {11, 7, false}, {11, 8, false}, {11, 9, false}}},
        {"a one-pixel line",
         30,
         9,
         {{5, 4, 20, 1}},
         {{5, 4, false}, {6, 4, false}, {7, 4, true}, {22, 4, true}, {23, 4, false}, {24, 4, false}}},
        // The inner pass never judges the outer two rows and columns.
        {"lone pixels on the border",
         20,
         20,
         {{0, 9, 1, 1}, {1, 14, 1, 1}, {9, 0, 1, 1}, {19, 9, 1, 1}, {9, 18, 1, 1}},
         {{0, 9, true}, {1, 14, true}, {9, 0, true}, {19, 9, true}, {9, 18, true}}},
        // The four corner blocks are judged, outside counting white.
        {"lone pixels in the corners",
         20,
         20,
         {{0, 0, 1, 1}, {18, 1, 1, 1}, {1, 19, 1, 1}, {19, 18, 1, 1}},
         {{0, 0, false}, {18, 1, false}, {1, 19, false}, {19, 18, false}}},
        {"a corner block with enough neighbours", 20, 20, {{0, 0, 3, 2}}, {{0, 0, true}, {1, 1, true}}},
        {"smaller than 5 x 5", 4, 9, {{1, 4, 1, 1}}, {{1, 4, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBuilder builder(c.width, c.height, kImgBlackWhite);
        for (const auto& block : c.blocks)
            builder.Block(block[0], block[1], block[2], block[3], 1);
        ImgPtr pSource = builder.Build();
        ScopedRecord cleaned;
        ASSERT_EQ(Despeckle(&cleaned, pSource.get()), kImgOk);
        for (const Mark& mark : c.marks)
            EXPECT_EQ(PixelOf(&cleaned, mark.x, mark.y), mark.kept ? 1u : 0u) << mark.x << ", " << mark.y;
        // Nothing else changes.
        int nChanged = 0;
        // The whole image is compared with its source, so a pixel wrongly set or cleared away from
        // the marks shows up as a surplus.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                nChanged += PixelOf(&cleaned, x, y) != PixelOf(pSource.get(), x, y);
        int nCleared = 0;
        for (const Mark& mark : c.marks)
            nCleared += !mark.kept;
        if (std::string(c.name) != "a one-pixel line")
            EXPECT_EQ(nChanged, nCleared);
        else
            EXPECT_EQ(nChanged, 4);
    }
    ScopedImagingReportCapture reports;
    ImgPtr pGrey = ImageBuilder(9, 9, kImgGrey).Build();
    ScopedRecord cleaned;
    EXPECT_EQ(Despeckle(&cleaned, pGrey.get()), kImgNotHandled);
    EXPECT_EQ(reports.Reports(), std::vector<std::string>{"Despeckle|1|Image type not supported"});
}

ImgPtr DrawnPage(int nWidth, int nHeight, int nKind, double dSalt)
{
    // The ink is black in either kind: 1 for a 1-bit page, 0 for a grey one.
    return ImageBuilder(nWidth, nHeight, nKind).ScorePage(17, dSalt, nKind == kImgBlackWhite ? 1 : 0).Build();
}

TEST(Rotation, OrientationOfTheDrawnPageAndItsTurns)
{
    ImgPtr pPage = DrawnPage(1600, 2200, kImgBlackWhite, 0.002);
    struct Case
    {
        double turn;
        double orientation;
    };
    // The orientation is the further turn that sets the page upright, not the turn it has had: a
    // page turned by 90 reports -90. For 180 the two are the same.
    const Case cases[] = {{0, 0}, {180, 180}, {90, -90}, {-90, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        ScopedRecord turned;
        ASSERT_EQ(Rotate(&turned, pPage.get(), c.turn, 1), kImgOk);
        EXPECT_EQ(FindOrientation(&turned), c.orientation);
        // Exact turns lose nothing, so the corrected page must equal the drawn one pixel for
        // pixel. The width is checked first, since a page left on its side would be 2200 wide.
        ASSERT_EQ(FixOrientation(&turned), kImgOk);
        ASSERT_EQ(GetWidth(&turned), 1600);
        EXPECT_EQ(RawPixels(&turned), RawPixels(pPage.get()));
    }
}

// A grey page is judged by its ink, as its reduction is: a dark title over the top keeps it
// upright, and the same page turned over is upside down.
TEST(Rotation, OrientationOfLargeGreyPages)
{
    ImgPtr pGrey = ImageBuilder(3508, 4961, kImgGrey).ScorePage(17, 0, 0).Build();
    ScopedRecord binary;
    // The same page cut at 128 serves as the reference for the grey one. The comparison has to
    // come before the title is painted, because the 1-bit copy does not contain it.
    ASSERT_EQ(GRAYToBINARY(&binary, pGrey.get(), 128), kImgOk);
    const double dBinary = FindOrientation(&binary);
    EXPECT_EQ(dBinary, 0);
    EXPECT_EQ(FindOrientation(pGrey.get()), dBinary);
    // A grey pixel is one byte, so this blackens columns 700 to 2799 of 130 rows, a heavy bar near
    // the top of the page. A judgement that took light for ink would be misled by so large a dark
    // area.
    for (int y = 120; y < 250; ++y)
        std::memset(GetLine(pGrey.get(), y) + 700, 0, 2100);
    EXPECT_EQ(FindOrientation(pGrey.get()), 0);
    ScopedRecord turned;
    ASSERT_EQ(Rotate(&turned, pGrey.get(), 180, 1), kImgOk);
    EXPECT_EQ(FindOrientation(&turned), 180);

    ScopedImagingReportCapture reports;
    ImgPtr pColour = ImageBuilder(6, 5, kImgRgb).Build();
    // A kind that cannot be judged has a result of its own, kNoOrientation, apart from 0 for an
    // upright page; FixOrientation then fails with -1.
    EXPECT_EQ(FindOrientation(pColour.get()), kNoOrientation);
    EXPECT_EQ(FixOrientation(pColour.get()), -1);
}

} // namespace
