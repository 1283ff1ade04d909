// The built program on a real X server (Xvfb), started on a score file of the older generation
// beside the scanned page its first page names (a TIFF that ImageMagick's convert writes): the
// score window shows the scan in its image pane above the first page of the score, whose staves
// read as engraved music with notes on them. Fails when Xvfb, xdotool or import is
// missing (Tools/install-deps.sh installs them). With VQ_SCREENSHOT the picture is kept there.

#include "Support/PageCheck.h"
#include "Support/Zaz1xMusic.h"
#include "UI/Startup/ProgramOnScreen.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <vector>

namespace vq::test {
namespace {

bool Dark(QRgb rgb)
{
    return qGray(rgb) < 110;
}

// The largest square of dark pixels whose top left corner lies on the grid, by its side.
int LargestDarkSquare(const QImage& image, int nTop, int nBottom, QPoint& at)
{
    int nBest = 0;
    for (int y = nTop; y < nBottom; y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            int side = 0;
            while (x + side < image.width() && y + side < nBottom && Dark(image.pixel(x + side, y + side))
                   && Dark(image.pixel(x + side, y)) && Dark(image.pixel(x, y + side)))
                ++side;
            if (side > nBest) {
                nBest = side;
                at = QPoint(x, y);
            }
        }
    }
    return nBest;
}

TEST(Zaz1xOnScreenTest, AnOlderScoreOpensWithItsScanAboveItsFirstPage)
{
    if (const std::string missing = MissingScreenTool(); !missing.empty())
        FAIL() << missing << " is missing (Tools/install-deps.sh installs it)";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The song, and the scan its first page names by its full path: a page of paper with a
    // black block a third of the page wide near its top, where the image pane shows it.
    const QString score = home.path() + "/song.zaz";
    const QString scan = home.path() + "/scans/page1.tif";
    ASSERT_TRUE(WriteBytes(score, zaz1x::Write(zaz1x::MakeSong(scan.toStdString()), 298)));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("scans")));
    const int nConvert = QProcess::execute(
        QStringLiteral("convert"),
        {QStringLiteral("-size"), QStringLiteral("2550x3300"), QStringLiteral("xc:white"), QStringLiteral("-fill"),
         QStringLiteral("black"), QStringLiteral("-draw"), QStringLiteral("rectangle 850,300 1700,800"),
         QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"), QStringLiteral("300"),
         QStringLiteral("-monochrome"), QStringLiteral("-compress"), QStringLiteral("Group4"), scan});
    ASSERT_EQ(nConvert, 0) << "convert wrote no page image";

    ScreenRun run;
    const QImage image = ProgramScreenshot(home.path(), score, run);
    ASSERT_FALSE(image.isNull()) << run.errors;

    // The score's first page: its staves read as engraved music.
    const PageReading reading = ReadStaves(image);
    EXPECT_GE(reading.nStaves, 2) << run.errors;
    EXPECT_TRUE(reading.faults.empty()) << reading.Faults();
    const std::vector<std::vector<int>> best = MostStaves(image);
    ASSERT_GE(best.size(), 2u) << "the first system's two staves\n" << run.errors;

    // Notes on the first staff: between its top and bottom lines, away from the lines, ink
    // that is neither a line nor paper, in many columns.
    const std::vector<int>& staff = best[0];
    const int nStep = staff[1] - staff[0];
    EXPECT_GE(InkedColumns(image, staff), 20) << "noteheads and stems on the first staff";

    // The image pane above the score: the scan's black block, larger than anything else dark on
    // the screen (the largest tool icon is 40 pixels wide).
    QPoint at;
    const int nSquare = LargestDarkSquare(image, 0, staff[0] - 4 * nStep, at);
    EXPECT_GE(nSquare, 80) << "the scan's square in the image pane";
}

} // namespace
} // namespace vq::test
