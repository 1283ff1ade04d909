// The controller chooser in the corner of the piano roll's controllers view: velocity, tempo and
// the 127 controllers with their names, the height of its field by the room above the lanes, and a
// picture of it and of a colour combo box dropped down.

#include "UI/MidiDialogs/ControllerCombo.h"

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/MidiDialogs/ColorCombo.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

#include <memory>

namespace vq::test {
namespace {

using ControllerComboTest = MidiPianoRollFixture;

TEST_F(ControllerComboTest, VelocityTempoAndTheControllersInTheCorner)
{
    // The roll has to be open first, because the controllers view is then looked up in the
    // document and serves as the chooser's parent.
    ASSERT_NE(OpenRoll(), nullptr);
    auto* pView = ViewOf<CMidiControllersView>(m_pDocument);
    ASSERT_NE(pView, nullptr);
    CGrCtControllerCmb combo;
    ASSERT_TRUE(combo.CreateControllerCmb(pView, pView->GetLeftMargin(), pView->GetTopMargin()));
    EXPECT_EQ(combo.GetView(), pView);
    EXPECT_EQ(combo.GetDlgCtrlID(), static_cast<int>(CGrCtControllerCmb::kControlID));
    auto* pBox = qobject_cast<QComboBox*>(combo.m_hWnd);
    ASSERT_NE(pBox, nullptr);
    // 129 rows are velocity, tempo and controllers 1 to 127; controller 0 has no row.
    ASSERT_EQ(pBox->count(), 129);
    // From row 2 on, the controller number is the row less one: row 11 holds 10 and row 128 holds
    // 127. Velocity and tempo use 255 and 254, above the highest controller number, so the data
    // alone tells them apart. A controller without a name shows just its number.
    const struct
    {
        int nRow;
        uint64_t nData;
        const char* text;
    } rows[] = {{0, 255, "VELOCITY"},  {1, 254, "TEMPO"},         {2, 1, " 1 - Modulation"}, {4, 3, " 3"},
                {11, 10, " 10 - Pan"}, {71, 70, " 70 - Sound 1"}, {128, 127, "127"}};
    for (const auto& row : rows) {
        EXPECT_EQ(combo.GetItemData(row.nRow), row.nData) << row.nRow;
        EXPECT_EQ(pBox->itemText(row.nRow).toStdString(), row.text) << row.nRow;
    }
    // The field has three heights, changing at 17 and 20: 16 gives 15, 17 to 19 give 17, and from
    // 20 on it stays at 20 however much room there is.
    const struct
    {
        int nBottom;
        int nHeight;
    } heights[] = {{16, 15}, {17, 17}, {19, 17}, {20, 20}, {40, 20}};
    for (const auto& c : heights) {
        combo.AdjustControllerCmb(50, c.nBottom);
        EXPECT_EQ(CGrCtControllerCmb::ItemHeightFor(c.nBottom), c.nHeight) << c.nBottom;
        // The lower edge stays on nBottom and spare room is left above: for 40 the field starts at
        // 40 - 20 = 20, for 16 at 16 - 15 = 1.
        EXPECT_EQ(pBox->geometry(), QRect(0, c.nBottom - c.nHeight, 50, c.nHeight)) << c.nBottom;
    }
    // Taken down by hand while the view it was created on still exists.
    combo.DestroyWindow();
}

} // namespace
} // namespace vq::test

namespace vq::test {
namespace {

// The chooser's list and a colour combo box of channels, each dropped down, light above dark.
TEST_F(ControllerComboTest, ScreenshotOfThePickersOpen)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    ASSERT_NE(OpenRoll(), nullptr);
    auto* pView = ViewOf<CMidiControllersView>(m_pDocument);
    ASSERT_NE(pView, nullptr);
    QImage rows[2];
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        // Both branches are turned into a pointer to the base class, because the conditional
        // operator finds no common type for the two different unique_ptr types.
        ScopedTheme theme(nTheme == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                      : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        QPalette palette;
        theme->SetColors(palette);
        CGrCtControllerCmb controllers;
        ASSERT_TRUE(controllers.CreateControllerCmb(pView, pView->GetLeftMargin(), pView->GetTopMargin()));
        controllers.AdjustControllerCmb(170, 20);
        QWidget host;
        host.setPalette(palette);
        host.resize(200, 40);
        CWnd parent;
        // Lends the plain Qt widget to a CWnd, which the colour combo box needs as its parent.
        parent.Attach(&host);
        QImage shots[2];
        {
            // The inner block ends the colour combo box's life before its parent is detached and
            // the host widget goes away.
            CColorCombo colours;
            ASSERT_TRUE(colours.Create(0, CRect(0, 0, 160, 20), &parent, 7));
            for (int i = 0; i < 8; ++i) {
                CString strText;
                // Labels count channels from 1 while the colours are indexed from 0, so row 2,
                // selected below, reads 3.
                strText.Format(" %2u", static_cast<unsigned>(i + 1));
                colours.AddItem(CMidiInstrumentManager::GetChannelColor(i), strText);
            }
            host.show();
            const struct
            {
                QComboBox* pBox;
                int nRow;
            } boxes[] = {{qobject_cast<QComboBox*>(controllers.m_hWnd), 9},
                         {qobject_cast<QComboBox*>(colours.m_hWnd), 2}};
            for (int i = 0; i < 2; ++i) {
                QComboBox* pBox = boxes[i].pBox;
                ASSERT_NE(pBox, nullptr);
                pBox->setPalette(palette);
                // The dropped-down list lives in a window of its own, so it gets the palette
                // separately from the field.
                pBox->view()->setPalette(palette);
                pBox->setCurrentIndex(boxes[i].nRow);
                pBox->showPopup();
                // Lets the popup be laid out and painted before it is grabbed.
                QCoreApplication::processEvents();
                const QImage field = pBox->grab().toImage();
                // Grabbing the window around the list, and not the list itself, brings the popup's
                // frame into the picture.
                const QImage list = pBox->view()->window()->grab().toImage();
                shots[i] = Joined(field, list, true);
                pBox->hidePopup();
            }
        }
        // Releases the widget, which is a local variable, before the wrapper and the widget go out
        // of scope.
        parent.Detach();
        controllers.DestroyWindow();
        rows[nTheme] = Joined(shots[0], shots[1]);
    }
    ASSERT_TRUE(Joined(rows[0], rows[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
