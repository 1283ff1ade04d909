// Floating tool boxes: the sizes of both layouts, finding a control depth first, and what
// presses, hovers and the sub tool box's timer do to the buttons, their bar and its parent.

#include "UI/Tools/VQToolBox.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>

namespace vq::test {
namespace {

// Checks floating tool boxes whose buttons may carry a sub box of their own. The fixture builds
// two levels: a horizontal bar with a parent button and a plain one, and a vertical sub box with
// one choice hanging on the parent. Mouse events go to the widgets behind the buttons; the
// commands they post run from the event loop and are counted per id in m_posted, so a test settles
// the loop before it reads a count. The actions are shared with other tests, and settling enables
// them again.
constexpr int kParentCmd = 16403;
constexpr int kSubCmd = 16404;
constexpr int kPlainCmd = 16405;

// A window's m_hWnd is its QWidget here, which QTest needs as the target of its events.
QWidget* WidgetOf(CWnd* pWnd)
{
    return pWnd->m_hWnd;
}

class ToolBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int nID : {kParentCmd, kSubCmd, kPlainCmd}) {
            VQQtActionManager* pManager = VQQtActionManager::Get();
            if (pManager->GetAction(static_cast<uint32_t>(nID)) == nullptr)
                pManager->RegisterAction<CFrameWnd>(static_cast<uint32_t>(nID), [](CObject*) {});
            VQQtAction* pAction = pManager->GetAction(static_cast<uint32_t>(nID));
            // m_counter is the context object: when it is destroyed with the fixture the
            // connections go too, so a later trigger of the shared action does not reach m_posted.
            QObject::connect(pAction, &QAction::triggered, &m_counter, [this, nID]() { ++m_posted[nID]; });
        }
        // An earlier test may have left the shared actions disabled, and a disabled action does
        // not emit triggered.
        EnableCommands();
        m_box.Create(&m_frame, 0, 59500);
        m_pParent = m_box.AddButton(kParentCmd, 1, 2, 3, 4);
        m_pPlain = m_box.AddButton(kPlainCmd, 1, 2, 3, 4);
        m_pSub = m_pParent->AddToolBox(&m_frame, 59501);
        m_pChoice = m_pSub->AddButton(kSubCmd, 5, 6, 7, 8);
        m_box.CreateLayoutH();
        m_pSub->CreateLayoutV();
        WidgetOf(&m_box)->show();
        QCoreApplication::processEvents();
    }

    // Looks up with find, so an id that was not posted gives 0 without an entry being made.
    int Posted(int nID) const
    {
        const auto it = m_posted.find(nID);
        return it != m_posted.end() ? it->second : 0;
    }

    // The command update after a command disables those without a frame to run in.
    static void EnableCommands()
    {
        for (int nID : {kParentCmd, kSubCmd, kPlainCmd})
            VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nID))->setEnabled(true);
    }

    // Lets posted commands and due timers run.
    static void Settle(int nMs)
    {
        // qWait runs the event loop instead of sleeping. Enabling comes last, since commands that
        // ran during the wait may have disabled the actions.
        QTest::qWait(nMs);
        EnableCommands();
    }

    ScopedGlobalEventFilter m_tasks;
    QObject m_counter;
    std::map<int, int> m_posted;
    CFrameWnd m_frame;
    CVQToolBox m_box;
    CVQToolBoxBtn* m_pParent = nullptr;
    CVQToolBoxBtn* m_pPlain = nullptr;
    CVQToolBox* m_pSub = nullptr;
    CVQToolBoxBtn* m_pChoice = nullptr;
};

} // namespace

TEST(ToolBoxLayout, ThreeButtonsInARowAndInAColumn)
{
    CVQToolBox box;
    for (int nID : {1, 2, 3})
        box.AddButton(nID, 0, 0, 0, 0);
    // Three 40-pixel buttons between 2-pixel borders: 2 + 3 * 40 + 2 = 124, and across 2 + 40 + 2
    // = 44. The sizes come out without Create having been called.
    EXPECT_EQ(box.CreateLayoutH(), CSize(124, 44));
    EXPECT_EQ(box.m_size, CSize(124, 44));
    CRect rect;
    box.GetControll(2)->GetWindowRect(&rect);
    CRect boxRect;
    box.GetWindowRect(&boxRect);
    // The second button starts after the border and one button: 2 + 40 = 42.
    EXPECT_EQ(rect.left - boxRect.left, 42);
    EXPECT_EQ(rect.top - boxRect.top, 2);
    EXPECT_EQ(box.CreateLayoutV(), CSize(44, 124));
    EXPECT_EQ(box.CalcDynamicLayout(0, CVQToolBox::kVerticalLayoutMode), CSize(44, 124));
    // The box was last laid out as a column; a horizontal query still gives the row's size.
    EXPECT_EQ(box.CalcDynamicLayout(0, LM_HORZ), CSize(124, 44));
    EXPECT_EQ(box.CalcFixedLayout(false, true), CSize(124, 44));
    EXPECT_EQ(box.CalcFixedLayout(false, false), CSize(44, 124));

    // A smaller control is centred on the row.
    box.AddButton(4, 0, 0, 0, 0, CSize(20, 20));
    // The row grows by the new control's own width, 124 + 20 = 144, and keeps the height of the
    // tallest control.
    EXPECT_EQ(box.CreateLayoutH(), CSize(144, 44));
    box.GetControll(4)->GetWindowRect(&rect);
    // 2 + (40 - 20) / 2 = 12. boxRect was read after the first layout, so this also relies on the
    // box's top not having moved since.
    EXPECT_EQ(rect.top - boxRect.top, 12);

    CVQOpacityToolBox opacity;
    // Asked before Create and with no button added here, the size equals that of three 40-pixel
    // buttons.
    EXPECT_EQ(opacity.CalcFixedLayout(false, true), CSize(124, 44));
    EXPECT_EQ(opacity.Create(nullptr, 0, 1), 0);
}

TEST_F(ToolBox, GetControllSearchesSubBoxesDepthFirst)
{
    EXPECT_EQ(m_box.GetControll(kSubCmd), m_pChoice) << "only in the sub box";
    EXPECT_EQ(m_box.GetControll(kPlainCmd), m_pPlain);
    EXPECT_EQ(m_box.GetControll(4711), nullptr);
    // A second control of the sub box's id, later in the bar: the sub box's is reached first.
    m_box.AddButton(kSubCmd, 1, 2, 3, 4);
    EXPECT_EQ(m_box.GetControll(kSubCmd), m_pChoice);
    m_pSub->AddButton(kPlainCmd, 1, 2, 3, 4);
    // The id now stands in the sub box too, so m_pPlain, second in the bar, is no longer reached.
    EXPECT_EQ(m_box.GetControll(kPlainCmd), m_pSub->m_controls.back()) << "inside the first button's sub box";
}

TEST_F(ToolBox, ControlPressOpensTheSubBoxAtOnceAndPostsTheCommand)
{
    QTest::mousePress(WidgetOf(m_pParent), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // Still pressed right after the event: the opening takes effect once the event loop runs. No
    // release is sent in this test.
    EXPECT_TRUE(m_pParent->IsPressed());
    Settle(100);
    EXPECT_FALSE(m_pParent->IsPressed()) << "opening ends the press";
    EXPECT_EQ(Posted(kParentCmd), 1);
    CRect rect;
    m_pSub->GetWindowRect(&rect);
    EXPECT_EQ(m_pSub->m_shownRect, rect) << "recorded when it opened";
}

TEST_F(ToolBox, AReleaseWithinHalfASecondOnlyPostsAndAHeldPressOpens)
{
    QTest::mousePress(WidgetOf(m_pParent), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(m_pParent->GetState(), CVQToolBoxBtn::kStatePressed);
    // 150 ms stays under the half second after which a held press opens the sub box.
    Settle(150);
    QTest::mouseRelease(WidgetOf(m_pParent), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(m_pParent->GetState(), CVQToolBoxBtn::kStateNormal);
    // Another 700 ms go past that half second; a timer that survived the release would open the
    // box and raise the count to 2.
    Settle(700);
    EXPECT_EQ(Posted(kParentCmd), 1) << "posted by the release only";

    // Cleared so that a different rectangle afterwards proves that the opening recorded it.
    m_pSub->m_shownRect = CRect(0, 0, 0, 0);
    QTest::mousePress(WidgetOf(m_pParent), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(PumpEventsUntil([this]() { return !m_pParent->IsPressed(); }, kGenerousWaitMs))
        << "opened by the timer";
    // PumpEventsUntil does not enable the actions as Settle does, so it is done here before the
    // opening's command gets more time to run.
    EnableCommands();
    Settle(50);
    // One post from the release above and one from this opening.
    EXPECT_EQ(Posted(kParentCmd), 2);
    EXPECT_NE(m_pSub->m_shownRect, CRect(0, 0, 0, 0));
}

TEST_F(ToolBox, MiddlePressOpensASubBoxAtOnceAndOnlyRepaintsAPlainButton)
{
    QTest::mousePress(WidgetOf(m_pPlain), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    Settle(100);
    EXPECT_EQ(Posted(kPlainCmd), 0);
    QTest::mousePress(WidgetOf(m_pParent), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    Settle(100);
    EXPECT_EQ(Posted(kParentCmd), 1) << "opening posts the button's command";
}

TEST_F(ToolBox, ChoosingInTheSubBoxRebindsTheParentAndHidesTheBoxUnlessMoved)
{
    QWidget* pSubWidget = WidgetOf(m_pSub);
    pSubWidget->show();
    // The box was shown by hand and not by its parent button, so the rectangle that opening would
    // record is set here. A choice hides the box while its window rectangle still equals
    // m_shownRect.
    m_pSub->GetWindowRect(&m_pSub->m_shownRect);
    QTest::mouseClick(WidgetOf(m_pChoice), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Settle(50);
    EXPECT_EQ(Posted(kSubCmd), 1);
    EXPECT_EQ(m_pParent->GetID(), kSubCmd);
    // 5 is the first picture id given to the choice in SetUp; the parent started with 1.
    EXPECT_EQ(m_pParent->GetBitmapIds()[0], 5);
    EXPECT_EQ(m_pParent->GetSubToolBox(), m_pSub) << "the sub box is not copied";
    EXPECT_FALSE(pSubWidget->isVisible());

    pSubWidget->show();
    m_pSub->GetWindowRect(&m_pSub->m_shownRect);
    // After the move the window no longer matches the rectangle just recorded, so the choice
    // leaves it open.
    pSubWidget->move(pSubWidget->pos() + QPoint(30, 10));
    QTest::mouseClick(WidgetOf(m_pChoice), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Settle(50);
    EXPECT_TRUE(pSubWidget->isVisible()) << "moved away, it stays";
    pSubWidget->hide();

    // The top bar has no parent button: choosing there changes no other button.
    QTest::mouseClick(WidgetOf(m_pPlain), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Settle(50);
    EXPECT_EQ(m_pParent->GetID(), kSubCmd);
    EXPECT_EQ(Posted(kPlainCmd), 1);
}

TEST_F(ToolBox, DisabledOrIgnoredButtonsTakeNoPressesButHover)
{
    m_pPlain->EnableWindow(false);
    // EnableWindow acted on the control, while SetUp left its action enabled, so it is the button
    // that refuses the click.
    QTest::mouseClick(WidgetOf(m_pPlain), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Settle(50);
    EXPECT_EQ(Posted(kPlainCmd), 0);
    EXPECT_EQ(m_pPlain->GetState(), CVQToolBoxBtn::kStateNormal);
    m_pPlain->EnableWindow(true);

    // Hovering a button without sub box beyond the hover time changes nothing more.
    QTest::mouseMove(WidgetOf(m_pPlain), QPoint(6, 6));
    EXPECT_TRUE(
        PumpEventsUntil([this]() { return m_pPlain->GetState() == CVQToolBoxBtn::kStateHover; }, kGenerousWaitMs));
    Settle(400);
    EXPECT_EQ(m_pPlain->GetState(), CVQToolBoxBtn::kStateHover);
    EXPECT_EQ(Posted(kPlainCmd), 0);
}

// Command states arrive through the record: enabling and checking reach the control.
TEST_F(ToolBox, CommandStateRecordEnablesAndChecksTheControl)
{
    CVQToolCmdUI state;
    // The record acts on the control it points to, so this has to be set before Enable or SetCheck
    // is called.
    state.m_pControl = m_pPlain;
    state.Enable(0);
    EXPECT_FALSE(m_pPlain->IsWindowEnabled());
    state.Enable(1);
    EXPECT_TRUE(m_pPlain->IsWindowEnabled());
    state.SetCheck(1);
    EXPECT_TRUE(m_pPlain->GetCheck());
    state.SetCheck(0);
    EXPECT_FALSE(m_pPlain->GetCheck());
}

} // namespace vq::test
