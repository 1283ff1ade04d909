// The Go To dialog in a score window of two parts and five pages, the first part's measures
// numbered 1 to 12, opened by the View menu's command or the status bar's page field and
// driven by clicks and typing as a user would.

#include "Support/ScoreViewHitFixture.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Support/ModalDriver.h"
#include "Support/ScoreWindow.h"
#include "Support/Screenshot.h"
#include "UI/Dialogs/Score/GotoDlg.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The ranges written out in the tests, such as "1 ... 12", depend on this number.
constexpr int kMeasures = 12;

// Builds one score window per test and drives the dialog in it. The last chosen kind and the
// status bar flags live outside the window, so SetUp gives both a known value; a test then opens
// the dialog through RunGoTo or a click on the bar and works on it from the driver's steps.
class GotoDlgTest : public ScoreViewHitTest
{
protected:
    // The view's commands registered here go again at the end, so that later tests of the
    // program find the action manager as they would without a score view.
    static void SetUpTestSuite() { s_actions.Record(); }
    static void TearDownTestSuite() { s_actions.Remove(); }
    void BuildScore(WholeScoreBuilder& builder) override
    {
        for (const char* pszName : {"Flute", "Oboe"}) {
            auto& grid = builder.AddPart(1, kMeasures, pszName);
            for (int i = 0; i < kMeasures; ++i) {
                grid.Width(i, 30000);
                grid.Chord(0, i, 0, 0, 4, 0, {0x88004});
            }
            grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
        }
        // The two templates differ in height, 28000 against 100584. Page sizes and measure widths
        // bear on how many pages the score gets, so a change here can upset the five pages the
        // tests count on.
        builder.PageTemplate(0, 77724, 28000);
        builder.PageTemplate(1, 77724, 100584);
    }
    void SetUp() override
    {
        ScoreViewHitTest::SetUp();
        // A test program may have made the action manager before the view's class was known.
        if (VQQtActionManager::Get()->GetAction(32876) == nullptr)
            CVelzaQuorn4View::RegisterActions();
        m_pFrame->SetActiveView(m_pView);
        // m_enGoTo is static and outlives the dialog, so a test that ended on Page could otherwise
        // change the kind the next one opens on.
        CGotoDlg::m_enGoTo = kGoToMeasure;
        AfxGetModuleState()->m_nStatusBarClickFlags = 0;
    }
    void TearDown() override
    {
        CGotoDlg::m_enGoTo = kGoToMeasure;
        ScoreViewHitTest::TearDown();
    }
    static inline ActionsMadeLater s_actions;

    int Pages() const { return static_cast<int>(m_pDocument->GetScore()->GetPages().size()); }
    static QRadioButton* Radio(QDialog* pDialog, const char* pszName)
    {
        return pDialog->findChild<QRadioButton*>(pszName);
    }
    static QString Range(QDialog* pDialog) { return pDialog->findChild<QLabel*>("label2")->text(); }
    static VQQtSpinBox* Spin(QDialog* pDialog) { return pDialog->findChild<VQQtSpinBox*>("scrollBar1"); }
    // Replaces the number as a user does: select all, type, no Return.
    static void Type(QDialog* pDialog, const char* pszText)
    {
        // This is the object name Qt itself gives the edit inside a spin box. The keys go there,
        // so the spin box sees typing and not a value set by code.
        QLineEdit* pEdit = Spin(pDialog)->findChild<QLineEdit*>("qt_spinbox_lineedit");
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, pszText);
    }
    static void Click(QWidget* pWidget)
    {
        // A radio button answers to clicks on its indicator and text. When the layout stretches
        // it, its centre can lie outside that area, so the click goes near the left edge.
        QTest::mouseClick(pWidget, Qt::LeftButton, {}, QPoint(4, pWidget->height() / 2));
    }
    static void Ok(QDialog* pDialog)
    {
        QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    // Runs View > Go To... with the steps; the steps that ran.
    int RunGoTo(std::deque<ModalDriver::Step> steps)
    {
        VQQtAction* pAction = RefreshedAction(32876);
        // The ASSERT macros of GoogleTest need a void function. Here a missing action is reported
        // by EXPECT and the trigger below is guarded, so the failure does not end in a null
        // dereference.
        EXPECT_NE(pAction, nullptr);
        EXPECT_TRUE(pAction != nullptr && pAction->isEnabled());
        // Counted before the move, after which the deque's content can no longer be relied on.
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        if (pAction != nullptr)
            pAction->trigger();
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
        return driver.StepsRun();
    }
};

TEST_F(GotoDlgTest, MovesTheViewToTheChosenPlaceWithinItsRange)
{
    ASSERT_EQ(Pages(), 5) << "the fixture needs five pages";
    // Page indexes start at 0 and run on from part to part, so the page count of the first part is
    // the index of the second part's first page: with three pages, 0 to 2 would belong to part 1
    // and index 3 would open part 2.
    const int nFirstPageOfPart2 = static_cast<int>(m_pDocument->GetScore()->GetParts()[0]->GetPages().size());
    struct Case
    {
        const char* pszName;
        const char* pszRadio; // null: keep the kind
        const char* pszTyped;
        bool bOk;
        int nPage;          // the view's page index after, -1: unchanged
        EnumGoTo kindAfter; // m_enGoTo after
    };
    // The user counts from 1, the index from 0. With five pages, 0 is raised to 1 and gives index
    // 0, 99 is lowered to 5 and gives index 4, and 3 gives index 2.
    const Case cases[] = {
        {"page 0 goes to page 1", "radioButton2", "0", true, 0, kGoToPage},
        {"page 99 goes to the last page", "radioButton2", "99", true, 4, kGoToPage},
        {"page 3", "radioButton2", "3", true, 2, kGoToPage},
        {"part 2 goes to its first page", "radioButton1", "2", true, nFirstPageOfPart2, kGoToPart},
        {"Cancel keeps the view but the kind change", "radioButton2", "5", false, -1, kGoToPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Page and kind are both put back before each case, so no case leans on the one before it.
        // The starting index is read back for the Cancel case.
        m_pContext->GoTo(kGoToPage, 2);
        const int nBefore = m_pContext->GetCurrentPageIndex();
        CGotoDlg::m_enGoTo = kGoToMeasure;
        RunGoTo({[&](QDialog* pDialog) {
            Click(Radio(pDialog, c.pszRadio));
            Type(pDialog, c.pszTyped);
            if (c.bOk)
                Ok(pDialog);
            else
                QTest::keyClick(pDialog, Qt::Key_Escape);
        }});
        EXPECT_EQ(m_pContext->GetCurrentPageIndex(), c.nPage < 0 ? nBefore : c.nPage);
        EXPECT_EQ(CGotoDlg::m_enGoTo, c.kindAfter);
    }
}

TEST_F(GotoDlgTest, OpensOnMeasureAndSwitchingKindsKeepsTheClampedNumber)
{
    m_pContext->GoTo(kGoToPage, 1);
    const CSystemManager& manager = *m_pDocument->GetScore()->GetParts()[0]->GetSystemManager();
    QString strRange, strText, strPartRange, strPartText, strPageAgain;
    bool bBoxHidden = false;
    RunGoTo({[&](QDialog* pDialog) {
        EXPECT_TRUE(Radio(pDialog, "radioButton3")->isChecked());
        strRange = Range(pDialog);
        strText = Spin(pDialog)->text();
        bBoxHidden = !pDialog->findChild<QCheckBox*>("checkBox1")->isVisible();
        // The order of the switches matters. 99 is typed under Page and left without Return, then
        // Part shows its own range and its own 1, and on the way back Page shows 5, the typed
        // number cut to the last page.
        Click(Radio(pDialog, "radioButton2"));
        Type(pDialog, "99");
        Click(Radio(pDialog, "radioButton1"));
        strPartRange = Range(pDialog);
        strPartText = Spin(pDialog)->text();
        Click(Radio(pDialog, "radioButton2"));
        strPageAgain = Spin(pDialog)->text();
        QTest::keyClick(pDialog, Qt::Key_Escape);
    }});
    EXPECT_EQ(strRange.toStdString(), std::to_string(manager.GetFirstMeasureNumber()) + " ... "
                                          + std::to_string(manager.GetLastMeasureNumber()));
    // The comparison above follows the model, this one fixes the numbers, so a wrong count in the
    // model cannot hide behind a label that agrees with it.
    EXPECT_EQ(strRange, QStringLiteral("1 ... 12"));
    EXPECT_EQ(strText, QStringLiteral("1")) << "the line's first measure";
    EXPECT_TRUE(bBoxHidden);
    EXPECT_EQ(strPartRange, QStringLiteral("1 ... 2"));
    EXPECT_EQ(strPartText, QStringLiteral("1")) << "the part's own current value";
    EXPECT_EQ(strPageAgain, QStringLiteral("5")) << "the typed page, clamped";
}

TEST_F(GotoDlgTest, ThePageFieldOpensOnPageAndTheRequestIsUsedOnce)
{
    // The request is stale from an earlier part click; the page click replaces it.
    AfxGetModuleState()->m_nStatusBarClickFlags = 0x100;
    RefreshedAction(32876);
    auto pBar = std::make_unique<CStatusBarMac>();
    ASSERT_TRUE(pBar->Create(nullptr, CStatusBarMac::kPaneCount));
    ASSERT_NE(pBar->GetPaneButton(2), nullptr);
    bool bOnPage = false;
    // Starts with bits set, so that the 0 checked below can only come from the step reading the
    // flags.
    uint32_t nBitsInside = 0xFFFF;
    ModalDriver driver({[&](QDialog* pDialog) {
        bOnPage = Radio(pDialog, "radioButton2")->isChecked();
        // Read while the dialog is still open, which shows that the request is already cleared by
        // then and not on closing.
        nBitsInside = AfxGetModuleState()->m_nStatusBarClickFlags & CGotoDlg::kRequestMask;
        QTest::keyClick(pDialog, Qt::Key_Escape);
    }});
    QTest::mouseClick(pBar->GetPaneButton(2), Qt::LeftButton);
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_TRUE(bOnPage);
    EXPECT_EQ(nBitsInside, 0u);
    EXPECT_EQ(CGotoDlg::m_enGoTo, kGoToPage);
}

TEST_F(GotoDlgTest, TheConnectorEndsAtTopMiddleAndBottomForKindsZeroToTwo)
{
    struct Case
    {
        const char* pszRadio;
        int nKind;
    };
    const Case cases[] = {{"radioButton1", 0}, {"radioButton2", 1}, {"radioButton3", 2}};
    std::vector<std::string> failures;
    RunGoTo({[&](QDialog* pDialog) {
        QWidget* pFrame = pDialog->findChild<QWidget*>("frame");
        for (const Case& c : cases) {
            Click(Radio(pDialog, c.pszRadio));
            const QImage image = pFrame->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int w = image.width();
            const int h = image.height();
            // The sample must miss the line. For kind 0 the line keeps to the upper half, so a
            // pixel near the bottom is taken; for kinds 1 and 2 it runs at the middle or below, so
            // one near the top is.
            const QRgb background = image.pixel(w / 2, c.nKind == 0 ? h - 2 : 1);
            // Looks two rows up and down, clipped to the image, since a slanted line need not
            // touch the exact row at the edge.
            auto inkNear = [&](int x0, int x1, int y) {
                for (int x = x0; x <= x1; ++x)
                    for (int yy = std::max(0, y - 2); yy <= std::min(h - 1, y + 2); ++yy)
                        if (image.pixel(x, yy) != background)
                            return true;
                return false;
            };
            // The right end is the same for the three kinds, at half height. The left end moves:
            // in a frame 100 pixels high it is looked for at 0, 50 and, capped to the last row,
            // 99.
            if (!inkNear(w - 3, w - 1, h / 2))
                failures.push_back(std::string(c.pszRadio) + ": no line at the right edge's middle");
            // The bottom corner lies just outside the frame, so the end is looked for near it.
            if (!inkNear(0, 6, std::min(h - 1, h * c.nKind / 2)))
                failures.push_back(std::string(c.pszRadio) + ": the line does not end at the left edge");
        }
        QTest::keyClick(pDialog, Qt::Key_Escape);
    }});
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(GotoDlgTest, TheDialogDrawsItsLineToTheNumberLabel)
{
    QImage shot;
    QPoint label;
    RunGoTo({[&](QDialog* pDialog) {
        Click(Radio(pDialog, "radioButton2"));
        // Handles what the click left in the event queue, so that the picture shows the state
        // after the change of kind.
        QCoreApplication::processEvents();
        shot = pDialog->grab().toImage();
        const QLabel* pLabel = pDialog->findChild<QLabel*>("label1");
        label = pLabel->mapTo(pDialog, QPoint(0, pLabel->height() / 2));
        if (const QString strPath = ScreenshotPath(); !strPath.isEmpty())
            shot.save(strPath, "PNG");
        QTest::keyClick(pDialog, Qt::Key_Escape);
    }});
    ASSERT_FALSE(shot.isNull());
    // The grabbed image counts in device pixels, the label's position in logical ones. At a ratio
    // of 2, a label at x = 100 has its column -6 at pixel 188.
    const qreal dScale = shot.devicePixelRatio();
    const QRgb background = shot.pixel(static_cast<int>(2 * dScale), static_cast<int>(2 * dScale));
    int nInk = 0;
    // The line for Page ends at middle height, so the one row through the label's middle is
    // enough. Six columns left of the label are read and four must carry ink, which leaves room
    // for a small gap.
    for (int dx = -6; dx <= -1; ++dx)
        nInk +=
            shot.pixel(static_cast<int>((label.x() + dx) * dScale), static_cast<int>(label.y() * dScale)) != background;
    EXPECT_GE(nInk, 4) << "the line reaches the label's left edge";
}

} // namespace
} // namespace vq::test
