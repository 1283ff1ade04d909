#include "Mac/MacMFC/Window/WinWindows.h"

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

namespace vq::test_winwindows {

QWidget* Pseudo(intptr_t nValue)
{
    return reinterpret_cast<QWidget*>(nValue);
}

TEST(WinWindowsHandles, PseudoHandlesAreNeitherWindowsNorControls)
{
    for (intptr_t nValue : {-2, -1, 0, 1}) {
        QWidget* h = Pseudo(nValue);
        EXPECT_FALSE(IsWindow(h)) << nValue;
        EXPECT_FALSE(IsValidWindowPtr(h)) << nValue;
        EXPECT_FALSE(IsValidControlHandle(h)) << nValue;
        EXPECT_EQ(GetParent(h), nullptr) << nValue;
        EXPECT_EQ(GetWindowLong(h, kGwlStyle), 0) << nValue;
        EXPECT_EQ(DestroyWindow(h), 0) << nValue;
        EXPECT_EQ(SetFocus(h), nullptr) << nValue;
    }
}

TEST(WinWindowsHandles, ViewKindCountsAsAWindow)
{
    QWidget parent;
    auto* pView = new QWidget(&parent);
    SetControlID(pView, ControlID{5, kControlKindView});
    EXPECT_TRUE(IsValidWindowPtr(pView));
    EXPECT_TRUE(IsValidControlHandle(pView));
    EXPECT_EQ(GetParent(pView), &parent);
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(pView, kGwlStyle)) & kWsChild, 0u);
}

class WinWindowsDialogTest : public ::testing::Test
{
protected:
    WinWindowsDialogTest()
    {
        m_pGroup = new QGroupBox(&m_dialog);
        m_pEdit = new QLineEdit(m_pGroup);
        m_pButton = new QPushButton(&m_dialog);
        SetControlID(m_pEdit, ControlID{1001, kControlKindEdit});
        SetControlID(m_pButton, ControlID{1001, kControlKindButton});
    }

    QWidget m_dialog;
    QGroupBox* m_pGroup;
    QLineEdit* m_pEdit;
    QPushButton* m_pButton;
};

TEST_F(WinWindowsDialogTest, GetDlgItemPrefersTheKindsInOrder)
{
    EXPECT_EQ(GetDlgItem(&m_dialog, 1001), m_pEdit); // 'Edit' comes before 'Bton', however deep
    SetControlID(m_pEdit, ControlID{1002, kControlKindEdit});
    EXPECT_EQ(GetDlgItem(&m_dialog, 1001), m_pButton);

    QWidget* pFound = nullptr;
    EXPECT_EQ(GetControlByID(&m_dialog, ControlID{1002, kControlKindEdit}, &pFound), 0);
    EXPECT_EQ(pFound, m_pEdit);
    EXPECT_EQ(GetControlByID(&m_dialog, ControlID{1002, kControlKindButton}, &pFound), 1);
    EXPECT_EQ(pFound, nullptr);

    // A table (list control) is found by its id too.
    QWidget table(&m_dialog);
    SetControlID(&table, ControlID{1173, kControlKindListCtrl});
    EXPECT_EQ(GetDlgItem(&m_dialog, 1173), &table);
}

TEST_F(WinWindowsDialogTest, GetDlgItemUnderAControlFindsNothingAndWarns)
{
    test::ScopedEnvironment env("VQ_NOT_IMPLEMENTED", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetDlgItem(m_pButton, 1001), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NOT_IMPLEMENTED_WARN: HiView API at "), std::string::npos);
}

TEST_F(WinWindowsDialogTest, StylesAndIds)
{
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(m_pButton, kGwlStyle)), kWsChild);
    EXPECT_EQ(SetWindowLongA(m_pButton, kGwlStyle, 0x50010000), static_cast<int32_t>(kWsChild));
    EXPECT_EQ(GetWindowLong(m_pButton, kGwlStyle), 0x50010000);

    QWidget spin;
    SetControlID(&spin, ControlID{3, kControlKindSpin});
    EXPECT_EQ(SetWindowLongA(&spin, kGwlId, 7), 3);
    ControlID controlID;
    ASSERT_EQ(GetControlID(&spin, &controlID), 0);
    EXPECT_EQ(controlID, (ControlID{7, kControlKindSpin}));
    EXPECT_EQ(GetWindowLong(&spin, kGwlId), 7);
    QWidget plain;
    EXPECT_EQ(SetWindowLongA(&plain, kGwlId, 7), 0);
    EXPECT_NE(GetControlID(&plain, &controlID), 0);

    // Changing the extended style reads back what was written before.
    EXPECT_TRUE(_AfxModifyStyle(m_pButton, kGwlExStyle, 0, 0x200, 0));
    EXPECT_TRUE(_AfxModifyStyle(m_pButton, kGwlExStyle, 0, 0x4, 0));
    EXPECT_EQ(GetWindowLong(m_pButton, kGwlExStyle), 0x204);
    EXPECT_FALSE(_AfxModifyStyle(m_pButton, kGwlExStyle, 0, 0x4, 0));
}

TEST_F(WinWindowsDialogTest, WindowStyleComesFromTheWidget)
{
    // Customised flags keep Qt from adding its default hints.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    window.setEnabled(false);
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(&window, kGwlStyle)), 0x00C40000u | 0x00020000u | kWsDisabled);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    window.setEnabled(true);
    window.show();
    EXPECT_EQ(static_cast<uint32_t>(GetWindowLong(&window, kGwlStyle)), kWsVisible);
}

TEST_F(WinWindowsDialogTest, NavigationAndState)
{
    EXPECT_FALSE(IsChild(&m_dialog, m_pEdit)); // grandchildren do not count
    EXPECT_TRUE(IsChild(&m_dialog, m_pGroup));
    EXPECT_EQ(GetTopWindow(&m_dialog), m_pGroup);
    EXPECT_EQ(GetWindow(m_pGroup, kGwHwndNext), m_pButton);
    EXPECT_EQ(GetWindow(m_pGroup, kGwHwndPrev), nullptr);
    EXPECT_EQ(GetWindow(m_pButton, kGwHwndPrev), nullptr); // a control has no relations
    EXPECT_EQ(GetParent(m_pEdit), m_pGroup);
    EXPECT_EQ(GetParent(m_pGroup), nullptr); // a window's parent is the main window, and there is none

    m_pButton->setEnabled(false);
    EXPECT_EQ(EnableWindow(m_pButton, 1), 1);
    EXPECT_TRUE(IsWindowEnabled(m_pButton));
    EXPECT_EQ(EnableWindow(m_pButton, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(m_pButton));
}

TEST_F(WinWindowsDialogTest, PropertiesCopyNoMoreThanAsked)
{
    const char bytes[] = "ABCDEFG";
    EXPECT_EQ(SetControlData(m_pButton, 0, 0x64636261, 7, bytes), 0); // named "abcd"
    char out[8] = "#######";
    EXPECT_EQ(GetControlProperty(m_pButton, 0, "abcd", 3, nullptr, out), 0);
    EXPECT_STREQ(out, "ABC####");
    EXPECT_EQ(GetControlData(m_pButton, 0, 0x64636261, 100, out, nullptr), 0);
    EXPECT_STREQ(out, "ABCDEFG");
    EXPECT_EQ(GetControlProperty(m_pButton, 0, "none", 3, nullptr, out), 1);
}

TEST(WinWindowsGeometry, SliderPositionAndRectangles)
{
    QSlider slider;
    slider.setRange(0, 100);
    EXPECT_EQ(SetScrollPos(&slider, 0, 42, 1), 1);
    EXPECT_EQ(GetScrollPos(&slider, 0), 42);
    QWidget plain;
    EXPECT_EQ(GetScrollPos(&plain, 0), 0);

    CRect rect(0, 0, 0, 0);
    const tagRECT source{1, 2, 3, 4};
    EXPECT_EQ(CopyRect(&rect, &source), 1);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
}

TEST(WinWindowsGeometry, SetWindowPosNeedsFrameworkWindows)
{
    QWidget parent;
    auto* pChild = new QPushButton(&parent);
    SetControlID(pChild, ControlID{9, kControlKindButton});
    pChild->setGeometry(5, 5, 10, 10);
    EXPECT_EQ(SetWindowPos(pChild, nullptr, 20, 30, 40, 50, 0), 0);
    CWnd control;
    control.Attach(pChild);
    EXPECT_EQ(SetWindowPos(pChild, nullptr, 20, 30, 40, 50, kSwpNoMove), 1);
    EXPECT_EQ(pChild->geometry(), QRect(5, 5, 40, 50));
    EXPECT_EQ(SetWindowPos(pChild, nullptr, 20, 30, 1, 1, kSwpNoSize), 1);
    EXPECT_EQ(pChild->geometry(), QRect(20, 30, 40, 50));
}

} // namespace vq::test_winwindows
