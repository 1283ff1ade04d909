#include "Mac/MacMFC/Dialog/FontDialog.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QFont>

#include <cstring>

namespace vq {
namespace {

TEST(FontDialogTest, AcceptedFontIsWrittenToTheCallersRecord)
{
    tagLOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Sans");
    CFontDialog dialog(&lf);
    EXPECT_EQ(104u, dialog.GetChooseFont().lStructSize);
    EXPECT_EQ(0x3u | CFontDialog::kCfEnableHook | CFontDialog::kCfInitToLogFontStruct, dialog.GetChooseFont().Flags);

    tagLOGFONTA shown{};
    QTimer::singleShot(0, &dialog, [&dialog, &shown] {
        QFont font = dialog.currentFont();
        font.setPointSize(31);
        dialog.setCurrentFont(font);
        dialog.GetCurrentFont(&shown);
        dialog.accept();
    });
    EXPECT_EQ(1, dialog.DoModal());
    EXPECT_EQ(nullptr, CFontDialog::sm_fontDialog);
    EXPECT_STREQ(shown.lfFaceName, lf.lfFaceName);
    EXPECT_EQ(shown.lfHeight, lf.lfHeight);
    EXPECT_NE(-12, lf.lfHeight);
}

TEST(FontDialogTest, ActivatingTheApplicationCancelsTheRunningDialog)
{
    tagLOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "untouched");
    CFontDialog dialog(&lf);
    QTimer::singleShot(0, [] { CFontDialog::ReEnterModalLoop(); });
    EXPECT_EQ(2, dialog.DoModal());
    EXPECT_STREQ("untouched", lf.lfFaceName);
    EXPECT_EQ(nullptr, CFontDialog::sm_fontDialog);
}

} // namespace
} // namespace vq
