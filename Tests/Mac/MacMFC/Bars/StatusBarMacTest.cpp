/*
 * Checks a status bar that is a Qt widget and a CWnd in one object, from creation to pane clicks.
 * The tests build a bar through one helper and reach its buttons in two ways: by pane index over
 * the whole row, or by command index, which starts at pane 5. The click test also goes through the
 * action manager and the module state, which outlive a single bar, so it sets the click flags
 * before each click it measures. Visibility tests call show() first, since Qt reports a child as
 * visible only when its parent is shown.
 */
#include "Mac/MacMFC/Bars/StatusBarMac.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <memory>
#include <string>

namespace vq::test_status_bar_mac {

// Creates the bar without a parent, so the returned pointer is its sole owner. A failed Create is
// recorded by EXPECT_TRUE, which does not stop the test, and the bar is still returned.
std::unique_ptr<CStatusBarMac> MakeBar(int nPanes)
{
    auto pBar = std::make_unique<CStatusBarMac>();
    EXPECT_TRUE(pBar->Create(nullptr, nPanes));
    return pBar;
}

TEST(StatusBarMac, CreatesElevenButtonsUnderItsIdentity)
{
    auto pBar = MakeBar(CStatusBarMac::kPaneCount);
    EXPECT_EQ(pBar->objectName().toStdString(), "CStatusBarMac");
    ControlID controlID;
    ASSERT_EQ(GetControlID(pBar.get(), &controlID), 0);
    EXPECT_EQ(controlID.id, 0xE801);
    EXPECT_EQ(controlID.kind, kControlKindGroupBox);
    // One object is both the widget and its window wrapper, so looking up the widget must lead
    // back to the same address seen as a CWnd.
    EXPECT_EQ(CWnd::FromHandle(pBar.get()), static_cast<CWnd*>(pBar.get()));
    // Restricted to direct children so that tool buttons nested inside other child widgets are not
    // counted.
    EXPECT_EQ(pBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 11);
    ASSERT_NE(pBar->GetToolSearch(), nullptr);
    EXPECT_EQ(pBar->GetToolSearch()->maximumWidth(), 250);
    EXPECT_EQ(pBar->GetPaneButton(0)->minimumWidth(), 50);
    EXPECT_EQ(pBar->GetPaneButton(10)->popupMode(), QToolButton::InstantPopup);
    // Both accessors must give the same pointer: command button 0 is pane 5, command button 1 is
    // pane 6, and so on.
    for (int i = 0; i < CStatusBarMac::kCommandPaneCount; ++i) {
        QToolButton* pButton = pBar->GetPane(i);
        ASSERT_NE(pButton, nullptr) << "command button " << i;
        EXPECT_EQ(pButton, pBar->GetPaneButton(i + 5)) << "command button " << i;
        EXPECT_EQ(pButton->size(), QSize(30, 20)) << "command button " << i;
        EXPECT_TRUE(pButton->isCheckable()) << "command button " << i;
    }
}

TEST(StatusBarMac, PaneTextsAndCommandButtonsAreReachedOnlyWithinTheirRange)
{
    auto pBar = MakeBar(CStatusBarMac::kPaneCount);
    struct Case
    {
        int nIndex;
        bool bSet;
    };
    // With 11 panes the last index is 10, so -1 and 11 are the nearest values outside the range.
    // Setting a text there must do nothing.
    const Case cases[] = {{-1, false}, {0, true}, {3, true}, {10, true}, {11, false}};
    for (const Case& c : cases) {
        pBar->SetPaneText(c.nIndex, " 1.5,2.0 cm");
        QToolButton* pButton = pBar->GetPaneButton(c.nIndex);
        EXPECT_EQ(pButton != nullptr, c.bSet) << "index " << c.nIndex;
        if (pButton != nullptr) {
            EXPECT_EQ(pButton->text().toStdString(), " 1.5,2.0 cm") << "index " << c.nIndex;
        }
    }

    EXPECT_EQ(pBar->GetPane(5), nullptr);
    EXPECT_EQ(pBar->GetPane(-1), nullptr);
    EXPECT_EQ(pBar->GetPane(0), pBar->GetPaneButton(5)) << "the button of command 906";

    // The flags go to the command buttons in order, and the alternating pattern shows up a swapped
    // or shifted pair.
    pBar->EnableItems(true, false, true, false, true);
    const bool expected[] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pBar->GetPane(i)->isEnabled(), expected[i]) << "command button " << i;
}

TEST(StatusBarMac, PaneSizesSetMinimumWidthsAndZeroHides)
{
    auto pBar = MakeBar(CStatusBarMac::kPaneCount);
    pBar->show();
    pBar->SetPaneSize(3, 100);
    EXPECT_EQ(pBar->GetPaneButton(3)->minimumWidth(), 100);
    EXPECT_TRUE(pBar->GetPaneButton(3)->isVisible());
    pBar->SetPaneSize(5, 0);
    EXPECT_TRUE(pBar->GetPane(0)->isHidden());
    pBar->SetPaneSize(11, 0); // outside the panes: nothing
}

TEST(StatusBarMac, ClickingAFieldPaneSetsItsBitsAndRunsTheGoToCommand)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    pManager->RegisterAction<CFrameWnd>(CStatusBarMac::kGoToCommand, [](CObject*) {});
    VQQtAction* pAction = pManager->GetAction(CStatusBarMac::kGoToCommand);
    ASSERT_NE(pAction, nullptr);
    auto pBar = MakeBar(CStatusBarMac::kPaneCount);

    struct Case
    {
        int nPane;
        uint32_t nBits;
    };
    // Starting from 0x104, pane 2 must leave 0x204: the low bit 0x4 survives and 0x100 is
    // replaced. Merely adding the new bits would give 0x304.
    const Case cases[] = {{1, 0x100}, {2, 0x200}, {3, 0x300}};
    for (const Case& c : cases) {
        // An unread part request (0x100) is replaced, not mixed into the new one.
        AfxGetModuleState()->m_nStatusBarClickFlags = 0x104;
        // The command update that follows each command disables it without a frame to run in.
        pAction->setEnabled(true);
        int nTriggered = 0;
        QMetaObject::Connection connection =
            QObject::connect(pAction, &QAction::triggered, [&nTriggered]() { ++nTriggered; });
        pBar->GetPaneButton(c.nPane)->click();
        // The lambda holds a reference to this pass's counter, so the connection has to end before
        // the counter goes out of scope.
        QObject::disconnect(connection);
        EXPECT_EQ(AfxGetModuleState()->m_nStatusBarClickFlags, c.nBits | 0x4) << "pane " << c.nPane;
        EXPECT_EQ(nTriggered, 1) << "pane " << c.nPane;
    }

    AfxGetModuleState()->m_nStatusBarClickFlags = 0;
    pBar->GetPaneButton(0)->click();
    pBar->GetPaneButton(4)->click();
    EXPECT_EQ(AfxGetModuleState()->m_nStatusBarClickFlags, 0u) << "other panes set no bits";
}

TEST(StatusBarMac, FewerPanesLeaveTheZoomButtonWithoutMenuAndOutOfTheRow)
{
    // Four panes are indexes 0 to 3, so index 4 has no pane button although the widget still owns
    // 11 buttons. The test therefore looks at the surplus ones through the child list.
    auto pBar = MakeBar(4);
    EXPECT_EQ(pBar->GetPaneCount(), 4);
    EXPECT_EQ(pBar->GetPaneButton(4), nullptr);
    pBar->SetPaneText(5, "ignored");
    pBar->show();
    const auto buttons = pBar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 11);
    EXPECT_EQ(buttons.last()->menu(), nullptr);
    EXPECT_TRUE(buttons.last()->isHidden());
    EXPECT_TRUE(buttons[3]->isVisible());
}

TEST(StatusBarMac, ToolSearchTextAndFocus)
{
    auto pBar = MakeBar(CStatusBarMac::kPaneCount);
    pBar->SetToolSearchText("crescendo");
    EXPECT_EQ(std::string(pBar->GetToolSearchText().GetString()), "crescendo");
    pBar->show();
    pBar->SetToolSearchFocus();
    // Taking the focus also selects the whole text.
    EXPECT_EQ(pBar->GetToolSearch()->selectedText().toStdString(), "crescendo");
}

} // namespace vq::test_status_bar_mac
