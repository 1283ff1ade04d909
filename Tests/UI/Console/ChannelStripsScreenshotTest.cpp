// The strip table as a person sees it, in the light and the dark theme: the song of
// MIDI/write_song.py (a file: no lock column) and a score of three parts (part:track numbers,
// the name boxes and the lock column). The images the strips and the table's buttons take load
// in both themes. With VQ_SCREENSHOT the four tables are written there for review:
//   VQ_SCREENSHOT=/tmp/strips.png build/release/Tests/vq_ui_tests --gtest_filter='ChannelStripsScreenshot*'

#include "UI/Console/ConsoleImages.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"
#include "UI/Console/TrPlDlg.h"

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Support/FileMidiDocument.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Console/ChannelStripsFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Themes/StyleSheetBuilders.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace vq {
namespace {

std::unique_ptr<CTheme> MakeTheme(bool bDark)
{
    if (bDark)
        return std::make_unique<CDarkTheme>();
    return std::make_unique<CLightTheme>();
}

// The strips of the MIDI document built on the table, laid out and grabbed as it shows; the
// host is left with its strips.
QImage ShootStrips(VQQtMidiConsoleChannelsWidget& table, CTrPlDlg& host, bool bWithLock, const CTheme& theme)
{
    QPalette palette = table.palette();
    const_cast<CTheme&>(theme).SetColors(palette);
    table.setPalette(palette);
    table.setAutoFillBackground(true);
    table.SetMinimumColumnWidths(bWithLock);
    host.Attach(&table);
    host.OnInitDialog();
    EXPECT_FALSE(host.GetStrips().empty());
    table.resize(1000, 60 + 42 * static_cast<int>(host.GetStrips().size()));
    table.show();
    QCoreApplication::processEvents();
    table.AdjustHeaderWidths();
    QCoreApplication::processEvents();
    return table.grab().toImage();
}

// The table of the MIDI document's strips on a table of its own.
QImage ShootTable(CMidi* pMidi, bool bWithLock, const CTheme& theme)
{
    VQQtMidiConsoleChannelsWidget table;
    CTrPlDlg host(pMidi);
    QImage image = ShootStrips(table, host, bWithLock, theme);
    host.OnDestroy();
    return image;
}

class ChannelStripsScreenshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBitmapSheetBuilders();
        if (CMidiInstrumentManager::m_pInstance == nullptr)
            m_pOwnManager = std::make_unique<CMidiInstrumentManager>();
    }
    std::unique_ptr<CMidiInstrumentManager> m_pOwnManager;
};

TEST_F(ChannelStripsScreenshot, EveryImageOfTheStripsAndTheTableLoadsInBothThemes)
{
    for (bool bDark : {false, true}) {
        test::ScopedTheme theme(MakeTheme(bDark));
        std::vector<uint32_t> ids;
        for (int nKey : {VQQtMidiConsoleChannelsWidget::kPortButtonKey, VQQtMidiConsoleChannelsWidget::kLockButtonKey,
                         CTrPlayCtrls::kCheckBoxKey}) {
            const ConsoleButtonImages images = GetConsoleButtonImages(nKey);
            ids.insert(ids.end(), {images.nNormal, images.nHover, images.nPressed, images.nDisabled});
        }
        for (int i = 0; i < CTheme::kSliderIconCount; ++i)
            ids.push_back(theme->GetSliderIconsId(CTrPlayCtrls::kSliderKey, static_cast<CTheme::SliderIcon>(i)));
        for (uint32_t nId : ids) {
            CBitmap bitmap;
            EXPECT_NE(nId, 0u) << (bDark ? "dark" : "light");
            EXPECT_NE(bitmap.LoadBitmapA(nId, CBitmap::Bitmap), 0) << nId << (bDark ? " dark" : " light");
        }
    }
    // The drop-down's up and down buttons name images the bitmap table does not hold.
    for (uint32_t nId = 151; nId <= 156; ++nId) {
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBitmapA(nId, CBitmap::Bitmap), 0) << nId;
    }
}

// A rebuild takes the widgets of the strips it replaces: each table built after another one on
// the same table, also a file's after a score's, in the other theme or with fewer strips,
// looks as it does on a table of its own, and its controls reach its own strips only.
TEST_F(ChannelStripsScreenshot, ARebuildLooksAndWorksAsTheFirstBuild)
{
    test::FileMidiDocument file;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string song = dir.filePath(QStringLiteral("song.mid")).toStdString();
    ASSERT_EQ(test::RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_song.py '" + song + "'"), "");
    CMidiFileReader songReader{CString(song.c_str())};
    ASSERT_TRUE(songReader.ReadFromDisk(&file.Midi()));
    std::unique_ptr<test::MirroredScore> score = test::LoadMirrored(test::ThreePartScoreBytes());
    ASSERT_NE(score, nullptr);
    struct Build
    {
        CMidi* pMidi;
        bool bWithLock;
        bool bDark;
    };
    const Build song0{&file.Midi(), false, false};
    const Build score0{&score->Midi(), true, false};
    const Build song1{&file.Midi(), false, true};
    const Build score1{&score->Midi(), true, true};
    const std::pair<Build, Build> cases[] = {
        {song0, song0}, {score0, score0}, {score0, song0}, {song0, score0}, {song0, song1}, {score1, score0},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(std::to_string(first.bWithLock) + std::to_string(first.bDark) + " then "
                     + std::to_string(second.bWithLock) + std::to_string(second.bDark));
        // The second table grabbed after the first on the same table; without reuse the first
        // strips' widgets are deleted under them, so that the second build makes every one.
        const auto shootSecond = [&](bool bReuse, const std::function<void(CTrPlDlg&)>& check) {
            VQQtMidiConsoleChannelsWidget table;
            {
                test::ScopedTheme theme(MakeTheme(first.bDark));
                CTrPlDlg host(first.pMidi);
                ShootStrips(table, host, first.bWithLock, *theme);
                if (!bReuse)
                    table.Clear();
                host.OnDestroy();
            }
            test::ScopedTheme theme(MakeTheme(second.bDark));
            CTrPlDlg host(second.pMidi);
            const QImage image = ShootStrips(table, host, second.bWithLock, *theme);
            check(host);
            host.OnDestroy();
            return image;
        };
        const QImage expected = shootSecond(false, [](CTrPlDlg&) {});
        // A click reaches the rebuilt strip once, and no strip that went.
        const QImage rebuilt = shootSecond(true, [](CTrPlDlg& host) {
            CTrPlayCtrls* pStrip = host.GetStrips().back();
            const bool bMuted = pStrip->GetInstrument()->GetMute();
            auto* pMute = qobject_cast<QCheckBox*>(pStrip->GetControl(kTrCtrlMute)->m_hWnd);
            ASSERT_NE(pMute, nullptr);
            QTest::mouseClick(pMute, Qt::LeftButton);
            EXPECT_NE(pStrip->GetInstrument()->GetMute(), bMuted);
            pStrip->GetInstrument()->SetMute(bMuted);
        });
        ASSERT_EQ(rebuilt.size(), expected.size());
        EXPECT_TRUE(rebuilt == expected);
    }
}

TEST_F(ChannelStripsScreenshot, TheSongAndAThreePartScoreInBothThemes)
{
    const QString path = test::ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string song = dir.filePath(QStringLiteral("song.mid")).toStdString();
    ASSERT_EQ(test::RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_song.py '" + song + "'"), "");
    test::FileMidiDocument file;
    CMidiFileReader reader{CString(song.c_str())};
    ASSERT_TRUE(reader.ReadFromDisk(&file.Midi()));
    std::unique_ptr<test::MirroredScore> score = test::LoadMirrored(test::ThreePartScoreBytes());
    ASSERT_NE(score, nullptr);

    QImage rows;
    for (bool bDark : {false, true}) {
        test::ScopedTheme theme(MakeTheme(bDark));
        const QImage both =
            test::Joined(ShootTable(&file.Midi(), false, *theme), ShootTable(&score->Midi(), true, *theme), true);
        rows = rows.isNull() ? both : test::Joined(rows, both);
    }
    ASSERT_TRUE(rows.save(path, "PNG"));
}

} // namespace
} // namespace vq
