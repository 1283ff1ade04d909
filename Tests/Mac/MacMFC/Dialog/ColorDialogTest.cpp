/*
 * Runs the colour dialog modally and checks its result, 1 for accept and 2 for reject, and the
 * colour it reports afterwards.
 */
#include "Mac/MacMFC/Dialog/ColorDialog.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>

namespace vq {
namespace {

TEST(ColorDialogTest, EndsWithOkOrCancelAndKeepsTheCurrentColour)
{
    struct Case
    {
        const char* name;
        bool bAccept;
        int nExpected;
    };
    const Case cases[] = {{"accepted", true, 1}, {"cancelled", false, 2}};
    for (const Case& c : cases) {
        CColorDialog dialog(RGB(255, 0, 0));
        EXPECT_EQ(RGB(255, 0, 0), dialog.GetColor()) << c.name;
        // Queued before DoModal blocks, the zero timer fires once the dialog's event loop runs.
        QTimer::singleShot(0, &dialog, [&dialog, &c] {
            dialog.setCurrentColor(QColor(0, 0, 255));
            if (c.bAccept)
                dialog.accept();
            else
                dialog.reject();
        });
        EXPECT_EQ(c.nExpected, dialog.DoModal()) << c.name;
        // Cancelling keeps the newly picked blue too.
        EXPECT_EQ(RGB(0, 0, 255), dialog.GetColor()) << c.name;
    }
}

} // namespace
} // namespace vq
