/*
 * Exercises the window object against real widgets: control identity, child lookup, text,
 * creation, timers, device contexts and message boxes. Most tests attach a CWnd to a widget, call
 * the window and then read the widget directly, or the reverse. The recurring question is
 * ownership: who deletes a widget or a wrapper, and whether lookups by widget or by id forget an
 * object once it is gone. Children come to a dialog in three ways, as wrappers it makes itself, as
 * members subclassed by id, or as windows attached to the widget alone, and these are treated
 * differently.
 */
#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/EventLoop.h"
#include "Support/RecordingWnd.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <cstring>
#include <memory>
#include <utility>

namespace vq::test_wnd {

ControlID IdentityOf(QWidget* pWidget)
{
    ControlID controlID;
    // A failed lookup is reported but does not stop the caller, which then compares default
    // values.
    EXPECT_EQ(GetControlID(pWidget, &controlID), 0);
    return controlID;
}

TEST(WndControlKind, InferredFromTheWidgetClassInTableOrder)
{
    QWidget dialog;
    struct Case
    {
        QWidget* pWidget;
        uint32_t nKind;
        uint32_t dwStyle;
        const char* pszName;
    };
    // Several of these classes derive from one another, so the inference has to test the specific
    // class before the general one: QLabel and QListWidget are also QFrame, yet must not end up as
    // plain frames. Combo and list boxes get a style bit besides the child bit. The widgets belong
    // to the dialog, which deletes them.
    const Case cases[] = {
        {new QLineEdit(&dialog), kControlKindEdit, kWsChild, "QLineEdit"},
        {new QLabel(&dialog), kControlKindStatic, kWsChild, "QLabel is a QFrame too"},
        {new QComboBox(&dialog), kControlKindCombo, kWsChild | 0x200, "QComboBox"},
        {new QCheckBox(&dialog), kControlKindCheckBox, kWsChild, "QCheckBox"},
        {new QPushButton(&dialog), kControlKindButton, kWsChild, "QPushButton"},
        {new QToolButton(&dialog), kControlKindButton, kWsChild, "QToolButton"},
        {new QDoubleSpinBox(&dialog), kControlKindDoubleSpin, kWsChild, "QDoubleSpinBox"},
        {new QProgressBar(&dialog), kControlKindProgress, kWsChild, "QProgressBar"},
        {new QListWidget(&dialog), kControlKindListBox, kWsChild | 0x40, "QListWidget is a QFrame too"},
        {new QTableWidget(&dialog), kControlKindListCtrl, kWsChild, "QTableWidget"},
        {new QScrollBar(&dialog), kControlKindScrollBar, kWsChild, "QScrollBar"},
        {new QSlider(&dialog), kControlKindSlider, kWsChild, "QSlider"},
        {new QFrame(&dialog), kControlKindStatic, kWsChild, "QFrame"},
        {new QRadioButton(&dialog), kControlKindRadio, kWsChild, "QRadioButton"},
        {new QGroupBox(&dialog), kControlKindGroupBox, kWsChild, "QGroupBox"},
        {new QWidget(&dialog), kControlKindWidget, kWsChild, "plain QWidget"},
    };
    int nID = 1;
    for (const Case& c : cases) {
        // A kind of 0 asks for the kind to be inferred from the widget's class.
        CWnd::SetControlID(c.pWidget, nID, 0);
        const ControlID controlID = IdentityOf(c.pWidget);
        EXPECT_EQ(controlID.id, nID) << c.pszName;
        EXPECT_EQ(controlID.kind, c.nKind) << c.pszName;
        EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(c.pWidget, kGwlStyle)), c.dwStyle) << c.pszName;
        ++nID;
    }
}

class WndDialogTest : public ::testing::Test
{
protected:
    // The controls get their ids before the dialog is attached and have no window objects yet.
    // Each test decides whether a control is wrapped, subclassed or attached.
    WndDialogTest()
    {
        m_pEdit = AddControl(new QLineEdit(&m_dialogWidget), 10);
        m_pPlain = AddControl(new QWidget(&m_dialogWidget), 11);
        m_pProgress = AddControl(new QProgressBar(&m_dialogWidget), 12);
        m_pCheck = AddControl(new QCheckBox(&m_dialogWidget), 13);
        m_pRadio1 = AddControl(new QRadioButton(&m_dialogWidget), 20);
        m_pRadio2 = AddControl(new QRadioButton(&m_dialogWidget), 21);
        m_dialog.Attach(&m_dialogWidget);
    }

    template <class W>
    W* AddControl(W* pWidget, int nID)
    {
        CWnd::SetControlID(pWidget, nID, 0);
        return pWidget;
    }

    QWidget m_dialogWidget;
    CWnd m_dialog;
    QLineEdit* m_pEdit;
    QWidget* m_pPlain;
    QProgressBar* m_pProgress;
    QCheckBox* m_pCheck;
    QRadioButton* m_pRadio1;
    QRadioButton* m_pRadio2;
};

TEST_F(WndDialogTest, GetDlgItemMakesOneWrapperAndKeepsIt)
{
    // The first lookup creates the wrapper; later ones must return the same object.
    CWnd* pFirst = m_dialog.GetDlgItem(11);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_hWnd, m_pPlain);
    EXPECT_EQ(CWnd::FromHandle(m_pPlain), pFirst);
    EXPECT_EQ(pFirst->GetParent(), &m_dialog);
    EXPECT_EQ(pFirst->GetDlgCtrlID(), 11);
    EXPECT_EQ(m_dialog.GetDlgItem(11), pFirst);
    // The const overload creates nothing, so finding the wrapper shows that the dialog recorded
    // it.
    EXPECT_EQ(std::as_const(m_dialog).GetDlgItem(11), pFirst);

    // Kinds without a wrapper class, and ids without control.
    EXPECT_EQ(m_dialog.GetDlgItem(12), nullptr);
    EXPECT_EQ(m_dialog.GetDlgItem(99), nullptr);
}

TEST_F(WndDialogTest, GetDlgItemReturnsAMemberControlAndRecordsNothing)
{
    CWnd member;
    // Subclassing binds the member and also records it under its id, so both lookups below find
    // it.
    ASSERT_TRUE(member.SubclassDlgItem(10, &m_dialog));
    EXPECT_EQ(m_dialog.GetDlgItem(10), &member);
    EXPECT_EQ(m_dialog.MacGetChildId(&member), 10);

    CWnd attached;
    attached.Attach(m_pCheck);
    EXPECT_EQ(m_dialog.GetDlgItem(13), &attached);
    // Attach binds the window to the widget without telling the dialog. The non-const lookup finds
    // it through the widget, while the const one sees only recorded children.
    EXPECT_EQ(std::as_const(m_dialog).GetDlgItem(13), nullptr);
}

TEST_F(WndDialogTest, DestroyingTheDialogDeletesWrappersButNotMembers)
{
    CWnd member;
    ASSERT_TRUE(member.SubclassDlgItem(10, &m_dialog));
    CWnd* pWrapper = m_dialog.GetDlgItem(11);
    ASSERT_NE(pWrapper, nullptr);
    // Watches the wrapper without keeping it alive, since the raw pointer must not be used once
    // the dialog is destroyed.
    std::weak_ptr<CWnd> wpWrapper = pWrapper->GetWeakPtr();

    m_dialog.DestroyWindow();
    EXPECT_TRUE(wpWrapper.expired());
    // The member is the caller's own object: it is unbound and loses its parent, but is not
    // deleted.
    EXPECT_EQ(member.m_hWnd, nullptr);
    EXPECT_EQ(member.GetParent(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(m_pEdit), nullptr);
    EXPECT_EQ(m_dialog.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(&m_dialogWidget), nullptr);
}

TEST_F(WndDialogTest, WrappersWhoseParentIsAnotherWrapperDieSafely)
{
    auto* pGroup = AddControl(new QGroupBox(&m_dialogWidget), 1);
    auto* pInner = AddControl(new QWidget(pGroup), 2);
    // Overrides the inferred group box kind with the plain widget kind, for which GetDlgItem can
    // make a wrapper.
    CWnd::SetControlID(pGroup, 1, kControlKindWidget);
    CWnd* pGroupWnd = m_dialog.GetDlgItem(1);
    CWnd* pInnerWnd = m_dialog.GetDlgItem(2);
    ASSERT_NE(pInnerWnd, nullptr);
    EXPECT_EQ(pInnerWnd->GetParent(), pGroupWnd);
    EXPECT_EQ(pInnerWnd->m_hWnd, pInner);
    m_dialog.DestroyWindow(); // deletes the group's wrapper before the inner one's
}

TEST_F(WndDialogTest, SetDlgCtrlIdMovesTheChildEntry)
{
    CWnd member;
    ASSERT_TRUE(member.SubclassDlgItem(10, &m_dialog));
    // Returns the old id. The dialog's record has to move along with the widget's id, or a lookup
    // by 30 would miss and 10 would still find the member.
    EXPECT_EQ(member.SetDlgCtrlID(30), 10);
    EXPECT_EQ(IdentityOf(m_pEdit).id, 30);
    EXPECT_EQ(IdentityOf(m_pEdit).kind, kControlKindEdit);
    EXPECT_EQ(std::as_const(m_dialog).GetDlgItem(30), &member);
    EXPECT_EQ(std::as_const(m_dialog).GetDlgItem(10), nullptr);

    // A window keeps a plain integer.
    EXPECT_EQ(m_dialog.SetDlgCtrlID(7), 0);
    EXPECT_EQ(m_dialog.SetDlgCtrlID(8), 7);
    EXPECT_EQ(m_dialog.GetDlgCtrlID(), 8);
    EXPECT_FALSE(IsValidControlHandle(&m_dialogWidget));
}

TEST_F(WndDialogTest, TextCopiesNeverPassTheBufferSize)
{
    CWnd edit;
    ASSERT_TRUE(edit.SubclassDlgItem(10, &m_dialog));
    m_pEdit->setText("Hello");
    struct Case
    {
        int nSize;
        int nCopied;
        const char* pszBuffer; // what the buffer holds afterwards
    };
    // The size includes the terminating null, so 4 leaves room for "Hel" and 6 fits all of
    // "Hello". Size 1 yields an empty string, and sizes of 0 and below do not touch the buffer.
    const Case cases[] = {{4, 3, "Hel"}, {6, 5, "Hello"}, {1, 0, ""}, {0, 0, "#####"}, {-1, 0, "#####"}};
    for (const Case& c : cases) {
        char buffer[8];
        std::memset(buffer, '#', sizeof(buffer));
        // Ends the filler after five marks, so an untouched buffer compares as "#####" and the
        // comparison cannot run off the array.
        buffer[5] = '\0';
        EXPECT_EQ(m_dialog.GetDlgItemText(10, buffer, c.nSize), c.nCopied) << "size " << c.nSize;
        EXPECT_STREQ(buffer, c.pszBuffer) << "size " << c.nSize;
        if (c.nSize > 0 && c.nSize < 5) {
            EXPECT_EQ(buffer[c.nSize], '#') << "size " << c.nSize; // nothing written past the size
        }

        std::memset(buffer, '#', sizeof(buffer));
        buffer[5] = '\0';
        EXPECT_EQ(edit.GetWindowText(buffer, c.nSize), c.nCopied) << "size " << c.nSize;
        EXPECT_STREQ(buffer, c.pszBuffer) << "size " << c.nSize;
    }
    EXPECT_EQ(edit.GetWindowTextLength(), 5);
}

TEST_F(WndDialogTest, DialogItemTextAndNumbers)
{
    CWnd edit;
    ASSERT_TRUE(edit.SubclassDlgItem(10, &m_dialog));
    // The parameter is unsigned, but the text shows the signed value, and reading it back gives
    // the same bits.
    m_dialog.SetDlgItemInt(10, static_cast<unsigned int>(-42));
    EXPECT_EQ(m_pEdit->text(), "-42");
    EXPECT_EQ(static_cast<int>(m_dialog.GetDlgItemInt(10)), -42);
    // Leading blanks are skipped and reading stops at the first character that is no digit.
    m_dialog.SetDlgItemText(10, "  17 apples");
    EXPECT_EQ(m_dialog.GetDlgItemInt(10), 17u);
    // Filled beforehand to show that a missing item empties the string as well as returning 0.
    CString strText("stale");
    EXPECT_EQ(m_dialog.GetDlgItemText(99, strText), 0);
    EXPECT_TRUE(strText.IsEmpty());
}

TEST_F(WndDialogTest, SetWindowTextOnACheckBoxFiresNoSignalAndReadsNothingBack)
{
    CWnd check;
    ASSERT_TRUE(check.SubclassDlgItem(13, &m_dialog));
    // Watches the whole test up to the count below, so the text change and both CheckDlgButton
    // calls must stay silent.
    QSignalSpy toggled(m_pCheck, &QCheckBox::toggled);
    check.SetWindowText("Loop");
    EXPECT_EQ(m_pCheck->text(), "Loop");
    CString strText("unchanged");
    check.GetWindowText(strText);
    // Reading the text of a check box leaves the caller's string as it was, although the widget
    // shows "Loop".
    EXPECT_STREQ(strText, "unchanged");

    m_dialog.CheckDlgButton(13, 1);
    EXPECT_TRUE(m_pCheck->isChecked());
    m_dialog.CheckDlgButton(13, 2); // the third state is ignored
    EXPECT_TRUE(m_pCheck->isChecked());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(13), 1u);
    // An id without a control answers 2, so the result cannot be treated as a plain yes or no.
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(99), 2u);

    // The arguments are the first id, the last id and the one to check; the others in that range
    // are cleared.
    m_dialog.CheckRadioButton(20, 21, 21);
    EXPECT_FALSE(m_pRadio1->isChecked());
    EXPECT_TRUE(m_pRadio2->isChecked());
}

TEST(WndBinding, AttachDetachAndThePlacementWindows)
{
    QWidget widget;
    CWnd wnd;
    EXPECT_FALSE(wnd.Attach(nullptr));
    ASSERT_TRUE(wnd.Attach(&widget));
    EXPECT_EQ(CWnd::FromHandle(&widget), &wnd);
    EXPECT_EQ(wnd.Detach(), &widget);
    EXPECT_EQ(CWnd::FromHandle(&widget), nullptr);
    EXPECT_EQ(wnd.m_hWnd, nullptr);

    // The placement windows are only markers, so their handles must not lead back to a window
    // object.
    for (const CWnd* pPlacement : {&CWnd::wndTop, &CWnd::wndBottom, &CWnd::wndTopMost, &CWnd::wndNoTopMost})
        EXPECT_EQ(CWnd::FromHandle(pPlacement->m_hWnd), nullptr);
}

TEST(WndBinding, WindowObjectOutlivingItsWidgetIsHarmless)
{
    // Held on the heap so that it can outlive the widget in the inner scope.
    auto pWnd = std::make_unique<CWnd>();
    {
        QWidget widget;
        pWnd->Attach(&widget);
        pWnd->RegisterForQtEvents({QEvent::MouseButtonPress});
    }
    pWnd.reset(); // must not touch the deleted widget
}

// Runs the deletions scheduled with deleteLater and tells whether the widget went.
bool DeletedLater(const QPointer<QWidget>& widget)
{
    // Outside a running event loop, deferred deletions are not carried out by themselves; sending
    // just this event type runs them at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return widget.isNull();
}

// A window whose widget is a plain QWidget made by CreateMacView.
class CTestControl : public test::RecordingWnd
{
public:
    int m_nCreateAnswer = 0;
    QPointer<QWidget> m_created;

    // Reports the new widget and its kind through the two inherited members. The QPointer keeps
    // watching the widget after the window has let go of it.
    bool CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t) override
    {
        m_hControlWidget = new QWidget(hWndOwner);
        m_created = m_hControlWidget;
        m_nControlKind = kControlKindWidget;
        return true;
    }
    int OnCreate(tagCREATESTRUCTA* pCreateStruct) override
    {
        CWnd::OnCreate(pCreateStruct);
        // The base handler has already run by now; a test sets -1 to make Create fail late, when
        // the widget exists.
        return m_nCreateAnswer;
    }
};

TEST(WndCreate, CreateExBindsShowsByStyleAndRecordsTheChild)
{
    QWidget parentWidget;
    // Qt reports a child as visible only while its ancestors are visible, so the parent is shown
    // first.
    parentWidget.show();
    CWnd parent;
    parent.Attach(&parentWidget);

    CTestControl visible;
    ASSERT_TRUE(visible.Create(nullptr, "v", kWsVisible, CRect(1, 2, 41, 22), &parent, 5));
    EXPECT_EQ(visible.m_hWnd, visible.m_created.data());
    EXPECT_EQ(CWnd::FromHandle(visible.m_hWnd), &visible);
    EXPECT_EQ(GetDlgCtrlID(visible.m_hWnd), 5);
    EXPECT_EQ(IdentityOf(visible.m_hWnd).kind, kControlKindWidget);
    // The caller passed only the visible bit; creating the window under a parent added the child
    // bit.
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(visible.m_hWnd, kGwlStyle)), kWsVisible | kWsChild);
    EXPECT_EQ(std::as_const(parent).GetDlgItem(5), &visible);
    EXPECT_EQ(visible.GetParent(), &parent);
    EXPECT_TRUE(visible.m_hWnd->isVisible());

    CTestControl hidden;
    ASSERT_TRUE(hidden.Create(nullptr, "h", 0, CRect(0, 0, 10, 10), &parent, 6));
    EXPECT_FALSE(hidden.m_hWnd->isVisible());

    // The created widget is destroyed with the window.
    QPointer<QWidget> created = visible.m_created;
    EXPECT_TRUE(visible.DestroyWindow());
    EXPECT_EQ(visible.m_hWnd, nullptr);
    EXPECT_TRUE(DeletedLater(created));
}

TEST(WndCreate, FailingOnCreateLeavesTheWindowUnboundAndUnrecorded)
{
    QWidget parentWidget;
    CWnd parent;
    parent.Attach(&parentWidget);
    CTestControl control;
    control.m_nCreateAnswer = -1;
    EXPECT_FALSE(control.Create(nullptr, "x", kWsVisible, CRect(0, 0, 5, 5), &parent, 8));
    EXPECT_EQ(control.m_hWnd, nullptr);
    // Looked up through the const overload, which shows that no record was left behind under id 8.
    EXPECT_EQ(std::as_const(parent).GetDlgItem(8), nullptr);
    QPointer<QWidget> created = control.m_created;
    ASSERT_FALSE(created.isNull()); // deleted later, never at once
    EXPECT_TRUE(DeletedLater(created));
}

TEST(WndTimer, TicksReachOnTimerOnlyWhileTheWindowAndTimerLive)
{
    test::ScopedGlobalEventFilter tasks;
    auto pWnd = std::make_unique<test::RecordingWnd>();
    EXPECT_EQ(pWnd->SetTimer(7, 1, nullptr), 7u);
    EXPECT_EQ(pWnd->SetTimer(7, 2, nullptr), 7u); // replaces the first
    ASSERT_TRUE(test::PumpEventsUntil([&] { return pWnd->m_calls.size() >= 2; }));
    EXPECT_EQ(pWnd->m_calls.front(), "Timer 7");

    EXPECT_TRUE(pWnd->KillTimer(7));
    // The timer is already gone, so a second attempt reports failure.
    EXPECT_FALSE(pWnd->KillTimer(7));
    // Delivers ticks that were queued before the kill, so that they are not counted as late ones
    // below.
    QCoreApplication::processEvents();
    const size_t nTicks = pWnd->m_calls.size();
    // The condition never holds, so events are pumped for the whole time limit.
    test::PumpEventsUntil([] { return false; }, 30);
    EXPECT_EQ(pWnd->m_calls.size(), nTicks);

    // Ticks queued for a window that is then deleted do nothing.
    pWnd->SetTimer(8, 0, nullptr);
    test::PumpEventsUntil([] { return false; }, 5);
    pWnd.reset();
    test::PumpEventsUntil([] { return false; }, 20);
}

// Setting a timer again under its id replaces it: the first interval, 1 ms, would give hundreds
// of ticks in the time the second, 40 ms, gives a handful.
TEST(WndTimer, SettingAnIdAgainLeavesOneTimerWithTheSecondInterval)
{
    test::ScopedGlobalEventFilter tasks;
    test::RecordingWnd wnd;
    ASSERT_EQ(wnd.SetTimer(9, 1, nullptr), 9u);
    // Uses the same id while the first timer is still active, so nothing but replacement can stop
    // the 1 ms ticks.
    ASSERT_EQ(wnd.SetTimer(9, 40, nullptr), 9u);
    QElapsedTimer clock;
    clock.start();
    test::PumpEventsUntil([] { return false; }, 400);
    // Uses the measured time, since pumping may overrun: 400 ms give 10 expected ticks and so at
    // most 12. The lower bound of 3 leaves room for a slow machine.
    const double dExpected = static_cast<double>(clock.elapsed()) / 40.0;
    const auto nTicks = static_cast<double>(wnd.m_calls.size());
    EXPECT_GE(nTicks, 3.0);
    EXPECT_LE(nTicks, dExpected + 2.0) << nTicks << " ticks in " << clock.elapsed() << " ms";
    EXPECT_TRUE(wnd.KillTimer(9));
}

TEST(WndDeviceContext, OneCountedContextUntilTheLastRelease)
{
    QWidget widget;
    CWnd wnd;
    wnd.Attach(&widget);
    CDC* pDC = wnd.GetDC();
    ASSERT_NE(pDC, nullptr);
    // The second request returns the same context and raises its count, so it takes two releases
    // to let it go.
    EXPECT_EQ(wnd.GetDC(), pDC);
    ASSERT_NE(pDC->GetSafeHdc(), nullptr);
    EXPECT_TRUE(pDC->GetSafeHdc()->isActive()); // usable for measuring text
    EXPECT_EQ(CDC::FromHandle(pDC->GetSafeHdc()), pDC);
    // Kept because the context may not be used after its last release. From here on the painter's
    // address serves only as a lookup key.
    QPainter* pPainter = pDC->GetSafeHdc();
    EXPECT_TRUE(wnd.ReleaseDC(pDC));
    EXPECT_EQ(CDC::FromHandle(pPainter), pDC); // still held once
    EXPECT_TRUE(wnd.ReleaseDC(pDC));
    EXPECT_EQ(CDC::FromHandle(pPainter), nullptr);
    EXPECT_NE(wnd.GetDC(), nullptr); // a fresh one; the window deletes it with itself
}

TEST(WndMessageBox, GoesThroughTheResponderWithTheApplicationNameAsDefaultCaption)
{
    // Scripts the answer 6, which must come back as the return value of the message box.
    test::ScriptedMessageBoxResponder responder({6});
    CWnd wnd;
    EXPECT_EQ(wnd.MessageBoxA("Save?", nullptr, 0x24), 6);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    // The null caption was replaced before the box reached the responder.
    EXPECT_EQ(responder.Boxes()[0].caption, "VelzaQuorn Vantor");
    EXPECT_EQ(responder.Boxes()[0].type, 0x24u);
}

} // namespace vq::test_wnd
