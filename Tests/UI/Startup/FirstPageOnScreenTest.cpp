// The built program on a real X server (Xvfb), as a user starts it with a score on the command
// line: a settings home that already holds English and no task window, the About box closed
// with a key press through xdotool, then a screenshot of the screen with ImageMagick's
// "import". The score window must show the first page: paper with staves whose five lines are
// evenly spaced dark rows. Fails when Xvfb, xdotool or import is missing
// (Tools/install-deps.sh installs them). With VQ_SCREENSHOT the picture is kept there.

#include "Exchange/MusicXml/MusicXmlFixtures.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/PageCheck.h"
#include "Support/TestEnvironment.h"
#include "UI/ScoreFileFixture.h"
#include "UI/Startup/ProgramOnScreen.h"
#include "UI/Startup/SeededSettings.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vq::test {
namespace {

TEST(FirstPageOnScreenTest, TheProgramShowsTheFirstPageOfTheScoreGivenToIt)
{
    if (const std::string missing = MissingScreenTool(); !missing.empty())
        FAIL() << missing << " is missing (Tools/install-deps.sh installs it)";

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString score = home.path() + "/score.zaz";
    ASSERT_TRUE(WriteBytes(score, TwoPartScoreBytes()));
    ScreenRun run;
    const QImage image = ProgramScreenshot(home.path(), score, run);
    const std::string errors = run.errors;
    ASSERT_FALSE(image.isNull()) << errors;
    // Not blank: a good share of the screen is paper, and there is ink on it.
    int nPaper = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            nPaper += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nPaper * 16, image.width() * image.height() / 10) << "too little paper";

    // The staves of the first system: the topmost staves found in any column, each five
    // evenly spaced dark rows.
    const std::vector<std::vector<int>> best = MostStaves(image);
    ASSERT_GE(best.size(), 2u) << "the first system's two staves\n" << errors;
    // Read as a musician reads it: each staff's lines begin at its opening barline and end at
    // its closing one.
    const PageReading reading = ReadStaves(image);
    EXPECT_GE(reading.nStaves, 2);
    EXPECT_TRUE(reading.faults.empty()) << reading.Faults();
    for (const std::vector<int>& staff : {best[0], best[1]}) {
        ASSERT_EQ(staff.size(), 5u);
        const int nStep = staff[1] - staff[0];
        for (size_t k = 1; k < 5; ++k)
            EXPECT_NEAR(staff[k] - staff[k - 1], nStep, 1);
    }
}

// The piano bar whose eighths are beamed across the grand staff (the export's fixture), saved as
// the program saves it: both staves drawn, the lower one with its rest, its half note and the
// two eighths written on it.
TEST(FirstPageOnScreenTest, AGrandStaffWhoseEighthsAreBeamedAcrossShowsBothStaves)
{
    if (const std::string missing = MissingScreenTool(); !missing.empty())
        FAIL() << missing << " is missing (Tools/install-deps.sh installs it)";

    const std::vector<MusicXmlFixture> fixtures = MusicXmlFixtures();
    const auto fixture = std::find_if(fixtures.begin(), fixtures.end(),
                                      [](const MusicXmlFixture& f) { return std::string(f.name) == "crossstaff"; });
    ASSERT_NE(fixture, fixtures.end());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString score = home.path() + "/piano.zaz";
    ASSERT_TRUE(WriteBytes(score, BuiltScoreBytes(fixture->build)));
    ScreenRun run;
    const QImage image = ProgramScreenshot(home.path(), score, run);
    ASSERT_FALSE(image.isNull()) << run.errors;
    const PageReading reading = ReadStaves(image);
    EXPECT_GE(reading.nStaves, 2);
    EXPECT_TRUE(reading.faults.empty()) << reading.Faults();
    const std::vector<std::vector<int>> best = MostStaves(image);
    ASSERT_EQ(best.size(), 2u) << "the grand staff's two staves\n" << run.errors;
    // The lower staff lies below the upper one, a few staff heights down, and holds music: the
    // clef, the rest, the half note and the eighths written on it.
    const int nStep = best[0][1] - best[0][0];
    EXPECT_GT(best[1][0] - best[0][4], 2 * nStep);
    EXPECT_LT(best[1][0] - best[0][4], 16 * nStep);
    EXPECT_GE(InkedColumns(image, best[1]), 3 * nStep) << "the lower staff's clef and notes";
}

} // namespace
} // namespace vq::test
