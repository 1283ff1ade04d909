// The "Ready" pop-up: the time it is given, that it closes by itself, and its look.

#include "UI/Setup/GuchPopupDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {
namespace {

// The driver hands over the Qt window, while the duration and the timer belong to the MFC-style
// dialog behind it. The result is null if the window is of another kind or has another dialog
// behind it, so callers check it before use.
CGuchPopupDlg* PopupOf(QDialog* pDialog)
{
    auto* pQtDialog = qobject_cast<VQQtDialog*>(pDialog);
    return pQtDialog != nullptr ? dynamic_cast<CGuchPopupDlg*>(pQtDialog->GetDialog()) : nullptr;
}

TEST(GuchPopupDlgTest, DurationIsLimitedAndTheRunEndsOnItsTimer)
{
    struct Case
    {
        int nAsked;
        int nStored;
    };
    const ScopedGlobalEventFilter tasks;
    // The duration is held between 100 and 5000 ms: 0 is raised to 100, 100 stays, and 60000 is
    // cut to 5000.
    for (const Case c : {Case{0, 100}, Case{100, 100}, Case{60000, 5000}}) {
        // Starts at a value that no case expects, so a step that never ran shows up as a failure.
        int nStored = -1;
        bool bFrameless = false;
        QString strText;
        const bool bLong = c.nStored > 1000;
        ModalDriver driver({[&](QDialog* pDialog) {
            CGuchPopupDlg* pPopup = PopupOf(pDialog);
            // Inside the lambda a failed assertion leaves just this step. The pop-up still ends on
            // its timer and the test goes on.
            ASSERT_NE(pPopup, nullptr);
            nStored = pPopup->m_nDuration;
            bFrameless = (pDialog->windowFlags() & Qt::FramelessWindowHint) != 0;
            if (auto* pLabel = pDialog->findChild<QLabel*>(QStringLiteral("label")))
                strText = pLabel->text();
            // The five seconds are not waited for; the short runs end by themselves.
            if (bLong)
                pPopup->EndDialog(1);
        }});
        // Started before the pop-up opens, so the measured time includes the whole timer run and
        // may not be shorter than the stored duration. The upper limit is generous to allow for
        // slow machines.
        QElapsedTimer clock;
        clock.start();
        const int nResult = GuchPopup(c.nAsked);
        const qint64 nElapsed = clock.elapsed();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(nStored, c.nStored) << c.nAsked;
        EXPECT_EQ(nResult, 1) << c.nAsked;
        EXPECT_TRUE(bFrameless);
        EXPECT_EQ(strText, QStringLiteral("Ready"));
        if (!bLong) {
            EXPECT_GE(nElapsed, c.nStored) << c.nAsked;
            EXPECT_LT(nElapsed, 3000) << c.nAsked;
        }
    }
}

TEST(GuchPopupDlgTest, ForeignTimerIdsAreIgnored)
{
    const ScopedGlobalEventFilter tasks;
    int nResult = 0;
    ModalDriver driver({[&](QDialog* pDialog) {
        CGuchPopupDlg* pPopup = PopupOf(pDialog);
        ASSERT_NE(pPopup, nullptr);
        // The handler is called directly with an id one above its own. The window must still be
        // visible afterwards, and the real timer then ends the run with 1.
        pPopup->OnTimer(CGuchPopupDlg::kTimerId + 1);
        nResult = pDialog->isVisible() ? 1 : 0;
    }});
    EXPECT_EQ(GuchPopup(300), 1);
    EXPECT_EQ(nResult, 1);
}

TEST(GuchPopupDlgTest, ScreenshotLightAndDark)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const ScopedGlobalEventFilter tasks;
    QImage images[2];
    for (int nRow = 0; nRow < 2; ++nRow) {
        const ScopedTheme theme(nRow == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                          : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        ModalDriver driver({[&](QDialog* pDialog) {
            QPalette palette = pDialog->palette();
            theme->SetColors(palette);
            pDialog->setPalette(palette);
            images[nRow] = pDialog->grab().toImage();
        }});
        // The step takes the picture and does not close the window, so each theme's run lasts the
        // full second until the timer ends it.
        GuchPopup(1000);
        ASSERT_FALSE(images[nRow].isNull());
    }
    ASSERT_TRUE(SaveSideBySide(images[0], images[1], strPath));
}

} // namespace
} // namespace vq::test
