/*
 * Stores a window's rectangle under a string table entry and reads it back, with a real QWidget
 * behind the CWnd. A maximized window must not overwrite what is stored, and a missing entry must
 * not move the window.
 */
#include "Mac/MacMFC/Profile.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

namespace vq::test {
namespace {

constexpr unsigned int kZoomWndRect = 297; // "Settings\nZoomWndRect\n0"

class ProfileWindowTest : public ProfileFixture
{
protected:
    std::unique_ptr<QWidget> m_pWidget = std::make_unique<QWidget>();
    // Holds the widget by raw pointer, so it is declared after m_pWidget: it is then built later
    // and destroyed earlier.
    CWnd m_wnd{m_pWidget.get()};
};

TEST_F(ProfileWindowTest, OnlyANormalWindowReplacesTheStoredRectangle)
{
    const CRect stored(1, 2, 3, 4);
    ASSERT_EQ(CProfile::WriteProfileRect(kZoomWndRect, stored), 1);
    m_pWidget->showMaximized();
    // The 0 reports that nothing was written; the read below proves that the old rectangle
    // survived.
    EXPECT_EQ(CProfile::WriteProfileWindowRect(kZoomWndRect, &m_wnd), 0);
    CRect read;
    ASSERT_EQ(CProfile::GetProfileRect(kZoomWndRect, read), 1);
    EXPECT_EQ(read, stored);

    m_pWidget->showNormal();
    m_pWidget->setGeometry(30, 40, 200, 100);
    EXPECT_EQ(CProfile::WriteProfileWindowRect(kZoomWndRect, &m_wnd), 1);
    CRect windowRect;
    m_wnd.GetWindowRect(&windowRect);
    ASSERT_EQ(CProfile::GetProfileRect(kZoomWndRect, read), 1);
    EXPECT_EQ(read, windowRect);
}

TEST_F(ProfileWindowTest, NothingStoredLeavesTheWindowWhereItIs)
{
    m_pWidget->setGeometry(30, 40, 200, 100);
    EXPECT_EQ(CProfile::GetProfileWindowRect(kZoomWndRect, &m_wnd), 0);
    EXPECT_EQ(m_pWidget->geometry(), QRect(30, 40, 200, 100));
}

} // namespace
} // namespace vq::test
