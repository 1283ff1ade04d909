/*
 * Drives the font dialog through its modal loop and checks what comes back in the caller's font
 * record and in the choose-font record. DoModal blocks, so the two modal tests queue a zero-delay
 * timer first; it fires inside the loop and ends the dialog, once by accepting and once by
 * cancelling. The last test only constructs dialogs and reads their flags and colour.
 */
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
    // Has to be queued before DoModal, which does not return until the dialog ends.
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
    // The height went in as -12, so a different value shows that the record was rewritten and not
    // just left alone.
    EXPECT_NE(-12, lf.lfHeight);
}

TEST(FontDialogTest, ActivatingTheApplicationCancelsTheRunningDialog)
{
    tagLOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "untouched");
    CFontDialog dialog(&lf);
    QTimer::singleShot(0, [] { CFontDialog::ReEnterModalLoop(); });
    // Cancelling gives 2 where accepting gave 1, and the face name in the record stays as it was.
    EXPECT_EQ(2, dialog.DoModal());
    EXPECT_STREQ("untouched", lf.lfFaceName);
    EXPECT_EQ(nullptr, CFontDialog::sm_fontDialog);
}

TEST(FontDialogTest, CharacterFormatGivesFlagsAndOnlyAColourItNames)
{
    struct Case
    {
        const char* name;
        uint32_t dwMask;
        bool bPrinter;
        uint32_t flags;
        COLORREF colour;
    };
    const Case cases[] = {
        {"colour named", _charformat::kCfmColor, false, 0x3 | 0x48, 0x00123456},
        {"colour not named", 0, false, 0x3 | 0x48, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _charformat format{};
        format.dwMask = c.dwMask;
        format.crTextColor = 0x00123456;
        CFontDialog dialog(format);
        EXPECT_EQ(c.flags, dialog.GetChooseFont().Flags);
        // Both cases set crTextColor to 0x00123456; without the mask bit that value is ignored and
        // the colour is 0.
        EXPECT_EQ(c.colour, dialog.GetChooseFont().rgbColors);
        // The record written on OK is the dialog's own, not a caller's.
        EXPECT_NE(nullptr, dialog.GetChooseFont().lpLogFont);
    }
}

} // namespace
} // namespace vq
