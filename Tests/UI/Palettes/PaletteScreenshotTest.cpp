// Pictures for review, the light theme above the dark one: the symbol selection window on
// "Notes" and on "Key Signatures", and a palette bar of note values with a label between
// them, docked at the left of a main window:
//   VQ_SCREENSHOT=/tmp/palettes.png build/release/Tests/vq_ui_tests
//       --gtest_filter='PaletteScreenshot.*'

#include "Support/ProgramSettings.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Palettes/PaletteBar.h"
#include "UI/Palettes/PaletteSelectorDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {
namespace {

QImage Shoot(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    ProgramSettings settings;
    CPaletteSelectorDlg selector(nullptr);
    EXPECT_TRUE(selector.Create(0xFFFFu, nullptr));
    selector.m_hWnd->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(selector.m_hWnd));
    selector.SetCurrentPage(CPaletteSelectorDlg::kNotes);
    const QImage notes = GrabInTheme(selector.m_hWnd, *theme);
    selector.SetCurrentPage(CPaletteSelectorDlg::kKeySignatures);
    const QImage keys = GrabInTheme(selector.m_hWnd, *theme);
    selector.m_hWnd->hide();

    QMainWindow window;
    auto* pBar = new CPaletteBar(&window);
    window.addToolBar(Qt::LeftToolBarArea, pBar);
    pBar->AddButtons({16400, 16401, 16402, 16403}, CSize(31, 31));
    pBar->AddLabel(647965, CSize(15, 45));
    pBar->AddButtons({16416, 16418, 16420}, CSize(31, 31));
    window.resize(200, 360);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage bar = GrabInTheme(&window, *theme);

    return Joined(Joined(notes, keys), bar);
}

TEST(PaletteScreenshot, SelectorAndBar)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Shoot(std::make_unique<CLightTheme>());
    const QImage dark = Shoot(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Joined(light, dark, true).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
