// The built program on a real X server (Xvfb) plays a score: started on the falling scale (its G
// tied over the barline) with a settings
// home whose only output device is "Soundfont A" on FluidSynth's file driver, Space plays,
// screens taken while the first three notes sound show each lit in turn, Space pauses, and the
// file FluidSynth wrote holds those notes at their pitches and spacing and silence after the
// pause. With VQ_SCREENSHOT the picture of the third note is kept there.

#include "Support/AudioAnalysis.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/TestEnvironment.h"
#include "UI/ScaleScore.h"
#include "UI/Startup/ProgramOnScreen.h"
#include "UI/Startup/SeededSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// Starts the program on the score, closes the About box, presses Space, takes the screen a
// quarter of a second into each of the first three notes, presses Space again at 2.2 s and ends
// the program a second later.
const std::string kPlayScript = std::string(kStartUntilAbout) + kCloseAbout + R"SH(
for i in $(seq 1 60); do
  sleep 0.5
  import -window root "$shot.0.png"
  mean=$(convert "$shot.0.png" -crop 200x200+300+500 +repage -format "%[fx:mean]" info: 2>/dev/null)
  awk -v m="${mean:-0}" 'BEGIN { exit !(m > 0.97) }' && break
done
sleep 2
# The keys go to the score view: a click on the grey beside the page gives it the focus.
xdotool windowfocus --sync "$main"
xdotool mousemove 1100 700 click 1
sleep 0.5
xdotool mousemove 5 1015
sleep 0.5
import -window root "$shot.0.png"
start=$(date +%s.%N)
xdotool key --clearmodifiers space
at() { sleep "$(awk -v s="$start" -v t="$1" -v n="$(date +%s.%N)" 'BEGIN { d = s + t - n; print (d > 0 ? d : 0) }')"; }
at 0.25; import -window root "$shot.1.png"
at 0.75; import -window root "$shot.2.png"
at 1.25; import -window root "$shot.3.png"
at 2.2; xdotool key --clearmodifiers space
sleep 1.5
kill $pid
wait $pid 2>/dev/null
exit 0
)SH";

// The settings home of a user whose only output device is "Soundfont A", rendering to the file.
void SeedSound(const QString& configHome, const std::string& rawPath)
{
    QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, configHome);
    {
        const QString previousOrganisation = QCoreApplication::organizationName();
        const QString previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QString::fromLatin1(CVelzaQuorn4App::kOrganisation));
        QCoreApplication::setApplicationName(QString::fromLatin1(CVelzaQuorn4App::kAppName));
        CMacPreferences(CVelzaQuorn4App::kOrganisation, CVelzaQuorn4App::kAppName)
            .SetString("Midi Devs", "OutDevNames", "Soundfont A");
        {
            SoundSettingsOwner settings(true);
            settings.SetDevice(0,
                               "audio.driver:file;audio.file.type:raw;audio.file.name:" + rawPath
                                   + ";audio.period-size:441;synth.sample-rate:44100",
                               VQ_TEST_SOUNDFONT);
        }
        QCoreApplication::setOrganizationName(previousOrganisation);
        QCoreApplication::setApplicationName(previousApplication);
    }
    QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, ConfigHome());
}

// The columns of the screen where coloured ink (the lit note) stands on what was plain paper or
// black ink before playing: the leftmost and rightmost x of each group of such columns.
std::vector<std::pair<int, int>> LitColumns(const QImage& before, const QImage& image)
{
    const auto spread = [](QRgb c) {
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
    };
    std::vector<bool> lit(size_t(image.width()), false);
    for (int y = 0; y < image.height() && y < before.height(); ++y) {
        for (int x = 0; x < image.width() && x < before.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != before.pixel(x, y) && spread(c) > 80 && spread(before.pixel(x, y)) < 16)
                lit[size_t(x)] = true;
        }
    }
    std::vector<std::pair<int, int>> groups;
    for (int x = 0; x < image.width(); ++x) {
        if (!lit[size_t(x)])
            continue;
        if (!groups.empty() && x - groups.back().second <= 6)
            groups.back().second = x;
        else
            groups.push_back({x, x});
    }
    return groups;
}

TEST(PlayOnScreenTest, SpacePlaysTheScoreLightingEachNoteAndPausesIt)
{
    if (const std::string missing = MissingScreenTool(); !missing.empty())
        FAIL() << missing << " is missing (Tools/install-deps.sh installs it)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString score = home.path() + "/scale.zaz";
    ASSERT_TRUE(WriteBytes(score, ScaleScoreBytes()));
    const std::string rawPath = (home.path() + "/heard.raw").toStdString();
    const QString configHome = home.path() + "/config";
    SeedEnglishWithoutTaskWindow(configHome);
    SeedSound(configHome, rawPath);
    const QByteArray kept = qgetenv("VQ_SCREENSHOT");
    const QString shot = home.path() + "/screen";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
    environment.insert(QStringLiteral("VQ_APPEARANCE"), QStringLiteral("light"));
    Screen screen;
    QProcess run;
    ASSERT_TRUE(
        StartScriptOnScreen(screen, run, environment, kPlayScript, {QStringLiteral(VQ_PROGRAM_PATH), score, shot}));
    const bool bFinished = run.waitForFinished(kTimeoutMs);
    const std::string errors = run.readAllStandardError().toStdString() + screen.State();
    if (!bFinished)
        run.kill();
    ASSERT_TRUE(bFinished) << errors;
    ASSERT_EQ(run.exitCode(), 0) << errors;

    // What FluidSynth wrote: the first four notes (the tied G holds on to the pause) at their
    // pitches half a second apart, then silence.
    const audio::Sound sound = audio::ReadRaw16(rawPath, 2, 44100.0);
    const std::vector<double> onsets = audio::Onsets(sound, 0.002, 1.5);
    EXPECT_GE(onsets.size(), 4u) << "recorded " << sound.Seconds() << " s";
    EXPECT_LE(onsets.size(), 5u);
    for (size_t i = 0; i < onsets.size() && i < std::size(kScaleStruckKeys); ++i) {
        if (i > 0) {
            EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.5, 0.025) << "note " << i;
        }
        const double dPitch = audio::LowestPartial(sound, onsets[i] + 0.01);
        EXPECT_NEAR(audio::SemitonesFrom(dPitch, kScaleStruckKeys[i]), 0.0, 0.3) << "note " << i << " at " << dPitch;
    }
    const double dPause = (onsets.empty() ? 0.0 : onsets.front()) + 2.2;
    EXPECT_LT(audio::Rms(sound, dPause + 0.6, std::min(dPause + 1.2, sound.Seconds())), 1e-3)
        << "silent after the pause";

    // One note lit in each screen, each further right by the same step: the first, second and
    // third note in turn, the others not.
    const QImage before = QImage(shot + QStringLiteral(".0.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(before.isNull()) << errors;
    std::vector<int> centres;
    for (int i = 1; i <= 3; ++i) {
        const QImage image = QImage(shot + QStringLiteral(".%1.png").arg(i)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull()) << "screen " << i << "\n" << errors;
        if (!kept.isEmpty())
            image.save(i == 3 ? QString::fromUtf8(kept) : QString::fromUtf8(kept) + QStringLiteral(".%1.png").arg(i));
        const std::vector<std::pair<int, int>> groups = LitColumns(before, image);
        ASSERT_EQ(groups.size(), 1u) << "screen " << i << ": " << testing::PrintToString(groups);
        EXPECT_LT(groups[0].second - groups[0].first, 40) << "a notehead's width";
        centres.push_back((groups[0].first + groups[0].second) / 2);
    }
    const int nStep = centres[1] - centres[0];
    EXPECT_GT(nStep, 10);
    EXPECT_NEAR(centres[2] - centres[1], nStep, 4) << testing::PrintToString(centres);
}

} // namespace
} // namespace vq::test
