/*
 * Sends Qt events to a widget and compares, as text, the handler calls that reach a RecordingWnd
 * attached to it. Only event types registered by the test are translated. Mouse, key and wheel
 * calls happen while the event is being sent; characters, cursor changes and the release of a
 * control-click are posted, so tests run DeliverPostedEvents before they look for them. The flag
 * m_bPass decides whether the widget gets the event after the handler.
 */
#include "Mac/MacMFC/Widgets/Qt2MfcEventFilter.h"

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/Widgets/VQQtInputEvents.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/EventLoop.h"
#include "Support/RecordingWnd.h"

#include <gtest/gtest.h>

#include <QtGui/QInputMethodEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

namespace vq::test_eventfilter {

using test::RecordingWnd;

// Posted character and set-cursor events arrive in a later turn of the event loop.
void DeliverPostedEvents()
{
    // Several turns leave room for events that are posted while earlier ones are being delivered.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class Qt2MfcEventFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_widget.resize(200, 100);
        m_widget.setMouseTracking(true); // plain moves reach the widget's filters only then
        m_widget.show();
        m_pWnd = std::make_unique<RecordingWnd>(&m_widget);
    }

    void Register(const std::vector<int>& types) { m_pWnd->RegisterForQtEvents(types); }

    // Destruction runs in reverse order: the window goes before the widget it is attached to, and
    // the global filter goes last.
    test::ScopedGlobalEventFilter m_tasks;
    QWidget m_widget;
    std::unique_ptr<RecordingWnd> m_pWnd;
};

TEST_F(Qt2MfcEventFilterTest, MouseButtonsReachHandlersWithKeyFlags)
{
    Register({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick});
    struct Case
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::string down;
        std::string up;
    };
    // The flags are added up: the left button 0x1 and shift 0x4 give 0x5. On release the button's
    // own bit is gone and the keys remain, so 0x5 becomes 0x4.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, "LButtonDown 0x1 (10,20)", "LButtonUp 0 (10,20)"},
        {Qt::LeftButton, Qt::ShiftModifier, "LButtonDown 0x5 (10,20)", "LButtonUp 0x4 (10,20)"},
        {Qt::LeftButton, Qt::ControlModifier, "LButtonDown 0x9 (10,20)", "LButtonUp 0x8 (10,20)"},
        {Qt::LeftButton, Qt::MetaModifier, "LButtonDown 0x4001 (10,20)", "LButtonUp 0x4000 (10,20)"},
        // Alt is not reported.
        {Qt::LeftButton, Qt::AltModifier, "LButtonDown 0x1 (10,20)", "LButtonUp 0 (10,20)"},
        {Qt::RightButton, Qt::NoModifier, "RButtonDown 0x2 (10,20)", "RButtonUp 0 (10,20)"},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, "RButtonDown 0xe (10,20)", "RButtonUp 0xc (10,20)"},
        {Qt::MiddleButton, Qt::NoModifier, "MButtonDown 0x10 (10,20)", "MButtonUp 0 (10,20)"},
        {Qt::MiddleButton, Qt::ShiftModifier, "MButtonDown 0x14 (10,20)", "MButtonUp 0x4 (10,20)"},
    };
    for (const Case& c : cases) {
        m_pWnd->m_calls.clear();
        QTest::mouseClick(&m_widget, c.button, c.modifiers, QPoint(10, 20));
        EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{c.down, c.up})) << c.down;
    }

    m_pWnd->m_calls.clear();
    QTest::mouseDClick(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    QTest::mouseRelease(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4)); // QTest leaves it held
    // A double click from QTest includes ordinary presses and releases as well, so only the
    // double-click calls are picked out.
    EXPECT_EQ(m_pWnd->CallsStartingWith("LButtonDblClk"), std::vector<std::string>{"LButtonDblClk 0x1 (3,4)"});
}

TEST_F(Qt2MfcEventFilterTest, ControlClickIsALeftClickReleasedByAPostedTask)
{
    Register({QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    // On the Mac, Qt reports the Control key as MetaModifier and a control-click as the right
    // button. The handler gets a left click, but the flags keep the real state: 0x4000 + 0x2 =
    // 0x4002.
    QTest::mousePress(&m_widget, Qt::RightButton, Qt::MetaModifier, QPoint(5, 6));
    EXPECT_EQ(m_pWnd->m_calls, std::vector<std::string>{"LButtonDown 0x4002 (5,6)"});
    DeliverPostedEvents();
    // The posted release repeats the flags of the press, so the handlers see a matching pair while
    // the real button is still down.
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"LButtonDown 0x4002 (5,6)", "LButtonUp 0x4002 (5,6)"}));
    QTest::mouseRelease(&m_widget, Qt::RightButton, Qt::MetaModifier, QPoint(5, 6));
    // The real release is still passed on as the right button's, now without its bit 0x2.
    EXPECT_EQ(m_pWnd->m_calls.back(), "RButtonUp 0x4000 (5,6)");
}

TEST_F(Qt2MfcEventFilterTest, ControlClickReleaseOfADeletedWindowDoesNothing)
{
    Register({QEvent::MouseButtonPress});
    QTest::mousePress(&m_widget, Qt::RightButton, Qt::MetaModifier, QPoint(5, 6));
    QTest::mouseRelease(&m_widget, Qt::RightButton, Qt::MetaModifier, QPoint(5, 6));
    // The release task is still queued at this point, so when it runs it has to notice that its
    // window no longer exists.
    m_pWnd.reset();
    DeliverPostedEvents(); // would call OnLButtonUp on the deleted window
    SUCCEED();
}

TEST_F(Qt2MfcEventFilterTest, OnlyRegisteredTypesAreTranslated)
{
    Register({QEvent::MouseButtonPress});
    QTest::mouseClick(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
    // A click is a press and a release; the release is not registered and leaves no call.
    EXPECT_EQ(m_pWnd->m_calls, std::vector<std::string>{"LButtonDown 0x1 (1,2)"});
}

TEST_F(Qt2MfcEventFilterTest, KeysGiveVirtualKeysAndOneCharacterEach)
{
    Register({QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride, QEvent::InputMethod, VQQtEvent::kChar});
    QTest::keyClick(&m_widget, Qt::Key_A);
    DeliverPostedEvents();
    // Both key calls are made during keyClick while the character waits in the event queue, so
    // Char comes last. The key is 0x41 for A, and the character 0x61 is the lower-case letter.
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"KeyDown 0x41 1 0", "KeyUp 0x41 1 0", "Char 0x61 0 0"}));

    m_pWnd->m_calls.clear();
    QTest::keyClicks(&m_widget, "xy");
    DeliverPostedEvents();
    EXPECT_EQ(m_pWnd->CallsStartingWith("Char"), (std::vector<std::string>{"Char 0x78 0 0", "Char 0x79 0 0"}));

    // Qt asks for a shortcut override before each key press; the press alone types.
    m_pWnd->m_calls.clear();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(&m_widget, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(&m_widget, &press);
    DeliverPostedEvents();
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"KeyDown 0x5a 1 0", "Char 0x7a 0 0"}));

    // A key the table lacks reaches the handler as virtual key 0.
    m_pWnd->m_calls.clear();
    QTest::keyClick(&m_widget, Qt::Key_BracketLeft);
    DeliverPostedEvents();
    EXPECT_EQ(m_pWnd->CallsStartingWith("KeyDown"), std::vector<std::string>{"KeyDown 0 1 0"});
    // The character comes from the text of the event and not from the virtual key, so the bracket
    // is still typed as 0x5b.
    EXPECT_EQ(m_pWnd->CallsStartingWith("Char"), std::vector<std::string>{"Char 0x5b 0 0"});
}

TEST_F(Qt2MfcEventFilterTest, ReturnAndEnterBothGiveVkReturn)
{
    // The character event is left out here, so the calls show the key codes alone.
    Register({QEvent::KeyPress});
    QTest::keyClick(&m_widget, Qt::Key_Return);
    QTest::keyClick(&m_widget, Qt::Key_Enter);
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"KeyDown 0xd 1 0", "KeyDown 0xd 1 0"}));
}

TEST_F(Qt2MfcEventFilterTest, CharacterBeyondTheBasicPlaneArrivesWhole)
{
    Register({QEvent::KeyPress, VQQtEvent::kChar});
    const QString strClef = QString::fromUcs4(U"\U0001D11E");
    ASSERT_EQ(strClef.size(), 2); // a surrogate pair
    // The text is the UTF-16 pair D834 DD1E. It must arrive as one call with 0x1d11e, a value that
    // does not fit in 16 bits, and not as two calls with half a character each.
    QTest::sendKeyEvent(QTest::Press, &m_widget, Qt::Key_unknown, strClef, Qt::NoModifier);
    DeliverPostedEvents();
    EXPECT_EQ(m_pWnd->CallsStartingWith("Char"), std::vector<std::string>{"Char 0x1d11e 0 0"});
}

TEST_F(Qt2MfcEventFilterTest, InputMethodCommitBecomesCharacters)
{
    Register({QEvent::InputMethod, VQQtEvent::kChar});
    QInputMethodEvent composing("é", {});
    QApplication::sendEvent(&m_widget, &composing); // still composing: no characters
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("éa"));
    QApplication::sendEvent(&m_widget, &commit);
    DeliverPostedEvents();
    // The committed text gives one call per character, in order. The composed text was never
    // committed and adds none.
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"Char 0xe9 0 0", "Char 0x61 0 0"}));
}

TEST_F(Qt2MfcEventFilterTest, DiagonalWheelCallsTheHandlerTwiceHorizontalFirst)
{
    Register({QEvent::Wheel});
    // One event with both axes becomes two calls. Shift and the left button give 0x5, and the
    // horizontal call adds 0x8000. The point passed on is the global one, rounded from
    // (-300.4,20.5) to (-300,21), and not the local (4,5).
    QWheelEvent wheel(QPointF(4, 5), QPointF(-300.4, 20.5), QPoint(), QPoint(120, -240), Qt::LeftButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_widget, &wheel);
    EXPECT_EQ(m_pWnd->m_calls,
              (std::vector<std::string>{"MouseWheel 0x8005 120 (-300,21)", "MouseWheel 0x5 -240 (-300,21)"}));
}

TEST_F(Qt2MfcEventFilterTest, MouseMovePostsASetCursorEvent)
{
    Register({QEvent::MouseMove, VQQtEvent::kSetCursor});
    QMouseEvent move(QEvent::MouseMove, QPointF(7.5, -2.5), QPointF(7.5, -2.5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&m_widget, &move);
    // Halves round away from zero on both axes, so 7.5 becomes 8 and -2.5 becomes -3. The cursor
    // call is missing until the posted event is delivered.
    EXPECT_EQ(m_pWnd->m_calls, std::vector<std::string>{"MouseMove 0 (8,-3)"});
    DeliverPostedEvents();
    EXPECT_EQ(m_pWnd->m_calls.back(), "SetCursor 1 0");
}

TEST_F(Qt2MfcEventFilterTest, PassingHandlersLetTheWidgetHaveTheEvent)
{
    QLineEdit edit;
    edit.show();
    RecordingWnd wnd(&edit);
    wnd.RegisterForQtEvents({QEvent::KeyPress});
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), "a");

    // From here on the handler keeps the events it gets. The key still reaches it, as the count of
    // 2 shows, but the edit box no longer sees it.
    wnd.m_bPass = false;
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), "a");
    EXPECT_EQ(wnd.m_calls.size(), 2u);
}

TEST_F(Qt2MfcEventFilterTest, ConsumedCloseKeepsTheWidgetOpen)
{
    Register({QEvent::Close});
    m_pWnd->m_bPass = false;
    // QWidget::close() goes by the accepted flag of the event, which starts out set. A consumed
    // close therefore has to clear that flag as well as stop the event, or the widget would close
    // all the same.
    EXPECT_FALSE(m_widget.close());
    EXPECT_TRUE(m_widget.isVisible());

    m_pWnd->m_bPass = true;
    EXPECT_TRUE(m_widget.close());
    EXPECT_FALSE(m_widget.isVisible());
    EXPECT_EQ(m_pWnd->m_calls, (std::vector<std::string>{"Close", "Close"}));
}

TEST_F(Qt2MfcEventFilterTest, CommandStatesRefreshAfterInputButNotAfterMotion)
{
    static int s_nRefreshes = 0;
    // The callback captures nothing and so has to count in a static, which keeps its value when
    // the test is repeated in one process.
    s_nRefreshes = 0;
    AFX_ACTION_CALLBACKS callbacks;
    callbacks.pfnUpdateCommandUI = [] { ++s_nRefreshes; };
    // The callbacks and the main window are global state. The old callbacks are put back at the
    // end, and the pointer to the local mainWnd is cleared before that object goes away.
    const AFX_ACTION_CALLBACKS previous = AfxGetActionCallbacks();
    AfxSetActionCallbacks(callbacks);
    CWnd mainWnd;
    AfxGetModuleState()->m_pMainWnd = &mainWnd;

    Register({QEvent::KeyPress, QEvent::MouseMove, QEvent::Resize});
    QTest::keyPress(&m_widget, Qt::Key_A);
    EXPECT_EQ(s_nRefreshes, 1);
    QTest::mouseMove(&m_widget, QPoint(3, 3));
    m_widget.resize(50, 50);
    // Moves and size changes are registered too, so they do pass through the filter and must still
    // leave the count at 1.
    EXPECT_EQ(s_nRefreshes, 1);

    AfxGetModuleState()->m_pMainWnd = nullptr;
    QTest::keyPress(&m_widget, Qt::Key_B);
    EXPECT_EQ(s_nRefreshes, 1); // no main window, nothing to refresh
    AfxSetActionCallbacks(previous);
}

TEST_F(Qt2MfcEventFilterTest, UnregisteredWidgetPassesEverything)
{
    Register({QEvent::MouseButtonPress});
    // The window object stays alive; only its link to the widget's events is cut, so an empty call
    // list shows that nothing is routed any more.
    m_pWnd->UnregisterFromQtEvents(&m_widget);
    QTest::mouseClick(&m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(m_pWnd->m_calls.empty());
}

TEST(Qt2MfcEventFilterRounding, CoordinatesRoundHalfAwayFromZeroAndClamp)
{
    struct Case
    {
        double dValue;
        int32_t nExpected;
    };
    // The limit applies to the rounded value: 2147483646.6 rounds to 2147483647, which just fits.
    // Values such as 1e12 have to be clamped while they are still doubles, because converting an
    // out-of-range double to an integer is undefined in C++.
    const Case cases[] = {
        {0.5, 1}, {-0.5, -1}, {2.49, 2}, {-2.5, -3}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {2147483646.6, INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(Qt2MfcEventFilter::RoundCoordinate(c.dValue), c.nExpected) << c.dValue;
}

} // namespace vq::test_eventfilter
