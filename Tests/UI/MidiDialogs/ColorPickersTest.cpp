// The colour pickers: the combo box's items are swatches of exactly their colour at the index
// the box reports, its records go with it, and the list box draws a chosen row in the theme's
// highlight colours with the swatch unchanged (in the selection dialog's channel list).

#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "Mac/MacMFC/GDI/QtColor.h"
#include "Support/ScopedTheme.h"
#include "UI/MidiDialogs/ColorCombo.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"
#include "UI/MidiDialogs/MidiSelectionDialog.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <memory>

namespace vq::test {
namespace {

class ColorPickersTest : public MidiDialogFixture
{};

TEST_F(ColorPickersTest, AComboItemIsASwatchOfItsColourAtTheIndexTheBoxReports)
{
    QWidget host;
    CWnd parent;
    // The combo box lives in the inner block, so it is destroyed while its parent window is still
    // attached.
    parent.Attach(&host);
    {
        auto pCombo = std::make_unique<CColorCombo>();
        ASSERT_TRUE(pCombo->Create(0, CRect(0, 0, 120, 20), &parent, 7));
        auto* pBox = qobject_cast<QComboBox*>(pCombo->m_hWnd);
        ASSERT_NE(pBox, nullptr);
        // A COLORREF holds red in its low byte: 0x0000CC is red and 0xCC0000 blue, so swapped
        // channels would fail the comparison.
        const COLORREF colours[] = {0x0000CC, 0x00CC00, 0xCC0000};
        for (int i = 0; i < 3; ++i) {
            const CString strText(std::to_string(i + 1).c_str());
            // Texts 1 and 2 are appended, then 3 is inserted at row 0, which leaves the order 3,
            // 1, 2. Each returned index is checked at once, before a later insertion can shift it.
            const int nIndex =
                i == 2 ? pCombo->InsertItem(0, colours[i], strText) : pCombo->AddItem(colours[i], strText);
            EXPECT_EQ(nIndex, pBox->findText(QString::number(i + 1))) << i;
        }
        ASSERT_EQ(pBox->count(), 3);
        // Row 0 is the one inserted first in place.
        const struct
        {
            int nRow;
            COLORREF colour;
        } rows[] = {{0, 0xCC0000}, {1, 0x0000CC}, {2, 0x00CC00}};
        for (const auto& row : rows) {
            const QImage swatch = pBox->itemIcon(row.nRow).pixmap(CColorCombo::kSwatchSize).toImage();
            ASSERT_FALSE(swatch.isNull());
            // Two opposite corners are sampled, so a border or a swatch filled only in part would
            // show.
            EXPECT_EQ(swatch.pixelColor(0, 0), ToQColor(row.colour)) << row.nRow;
            EXPECT_EQ(swatch.pixelColor(swatch.width() - 1, swatch.height() - 1), ToQColor(row.colour)) << row.nRow;
            ASSERT_NE(pCombo->GetItem(row.nRow), nullptr);
            EXPECT_EQ(pCombo->GetItem(row.nRow)->m_color, row.colour);
        }
        // One past the last row and a negative row both give null, and removing row 5 of three
        // changes nothing.
        EXPECT_EQ(pCombo->GetItem(3), nullptr);
        EXPECT_EQ(pCombo->GetItem(-1), nullptr);
        pCombo->RemoveItem(5);
        EXPECT_EQ(pBox->count(), 3);
        pCombo->RemoveItem(0);
        EXPECT_EQ(pBox->count(), 2);
        // With row 0 gone, the record of the old row 1 must have moved up together with its item.
        EXPECT_EQ(pCombo->GetItem(0)->m_color, 0x0000CCu);
        // Going, the box deletes the records it still holds (the leak checker sees it).
    }
    // Lets go of the host widget, which is a local object and is destroyed on its own when the
    // test ends.
    parent.Detach();
}

TEST_F(ColorPickersTest, AChosenListRowIsLitAndItsSwatchKeepsItsColour)
{
    // Declared before the dialog, so the light theme is in force until the dialog is gone.
    ScopedTheme theme(std::make_unique<CLightTheme>());
    FileMidiDocument document;
    ASSERT_TRUE(Read(document, SixEightFile(true)));
    CMidiSelectionDialog dialog(&document.Midi());
    Run(dialog, {[](QDialog* pDialog) {
                     pDialog->findChild<QCheckBox*>("checkBoxVoicesAll")->click();
                     QListWidget* pList = pDialog->findChild<QListWidget*>("listWidgetVoices");
                     // Row 3 is chosen and row 4, beside it, is not, so one picture shows both
                     // backgrounds.
                     pList->item(3)->setSelected(true);
                     pList->item(0)->setSelected(false);
                     // Without a current row, no row is painted with a current-item mark that
                     // could change the sampled pixels.
                     pList->setCurrentItem(nullptr);
                     QCoreApplication::processEvents();
                     const QImage image = pList->viewport()->grab().toImage();
                     for (const int nRow : {3, 4}) {
                         const QRect rect = pList->visualItemRect(pList->item(nRow));
                         // The swatch is sampled half a row height in from the left: in a row 20
                         // pixels high, at x = left + 10. The background is read two pixels from
                         // the right edge, away from the swatch.
                         const QColor swatch = image.pixelColor(rect.left() + rect.height() / 2, rect.center().y());
                         const QColor back = image.pixelColor(rect.right() - 2, rect.center().y());
                         EXPECT_EQ(swatch, ToQColor(CMidiInstrumentManager::GetChannelColor(nRow))) << nRow;
                         EXPECT_EQ(back, CTheme::GetColor(nRow == 3 ? CTheme::PaletteRole::Highlight
                                                                    : CTheme::PaletteRole::Base))
                             << nRow;
                     }
                 },
                 Cancel()});
}

} // namespace
} // namespace vq::test
