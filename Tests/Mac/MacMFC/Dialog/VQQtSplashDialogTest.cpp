/*
 * Checks the splash dialog as it is built and after its message changes, and that a new colour
 * state starts with white custom colours.
 */
#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"
#include "Mac/MacMFC/Dialog/ColorState.h"
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

namespace vq {
namespace {

TEST(VQQtSplashDialogTest, FormIsModalFramelessAndShowsTheMessage)
{
    VQQtSplashDialog dialog;
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dialog.objectName(), "VQQtSplashDialog");
    EXPECT_EQ(dialog.windowTitle(), "Splash Dialog");

    auto* pLogo = dialog.findChild<QLabel*>("logoLabel");
    auto* pLabel = dialog.findChild<QLabel*>("label");
    ASSERT_NE(pLogo, nullptr);
    ASSERT_NE(pLabel, nullptr);
    // Equal minimum and maximum sizes keep a layout from stretching the logo.
    EXPECT_EQ(pLogo->minimumSize(), QSize(500, 116));
    EXPECT_EQ(pLogo->maximumSize(), QSize(500, 116));
    EXPECT_EQ(pLabel->text(), "Initializing Plug-in");

    // The umlaut shows that the bytes are decoded as UTF-8; read as Latin-1, it would turn into
    // two characters.
    dialog.SetMessage(CString("Lade Klänge"));
    EXPECT_EQ(pLabel->text(), QString::fromUtf8("Lade Klänge"));
}

TEST(ColorStateTest, CustomColoursStartWhite)
{
    _AFX_COLOR_STATE state;
    for (COLORREF colour : state.m_crSavedCustom)
        EXPECT_EQ(colour, 0x00FFFFFFu);
}

} // namespace
} // namespace vq
