// The page editor driven as a user drives it: the form against its table, lengths shown and read
// in inches and centimetres, the paper and orientation rules, the margins dragged on the page
// picture with the cursor of each zone, a page of no size, and what OK holds the lengths to.

#include "UI/Dialogs/Score/PageTemplateSettings.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/Dialogs/Score/PageDialogsFixture.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// Opens the real dialog modally and works on it from inside a step, comparing the widgets with the
// dialog's public m_pageInfo, which changes as the user types, picks or drags. Lengths are whole
// numbers with 9144 to the inch and 3600 to the centimetre, so the expected values can be worked
// out by hand. The unit is a property of the application and is set before a dialog is
// constructed. Steps end with Cancel or OK, because DoModal returns only once the dialog closes;
// results of OK are read after that.
class PageTemplateSettingsTest : public PageDialogsFixture
{
protected:
    static QLineEdit* Edit(QDialog* pDialog, const char* pszName) { return Named<QLineEdit>(pDialog, pszName); }
    // Types the text into the edit as the keyboard would.
    static void Type(QDialog* pDialog, const char* pszEdit, const char* pszText)
    {
        // Selecting the whole text lets one Delete empty the edit, so nothing of the old value
        // mixes with the new. The edit must be enabled, as Qt gives a disabled widget no key
        // input. The dialog takes in the text as it changes, so callers can check m_pageInfo right
        // after this returns.
        QLineEdit* pEdit = Edit(pDialog, pszEdit);
        pEdit->selectAll();
        QTest::keyClick(pEdit, Qt::Key_Delete);
        QTest::keyClicks(pEdit, QString::fromLatin1(pszText));
    }
};

TEST_F(PageTemplateSettingsTest, TheFormHasItsControlsTextsAndRanges)
{
    struct Control
    {
        int nID;
        const char* pszName;
        const char* pszText;
        // Spin limits in tenths of the unit: 40 to 160 is 4.0 to 16.0 inches, and 100 to 400 is
        // 10.0 to 40.0 cm. They are compared for spin boxes only; other rows hold zeros.
        int nInches[2];
        int nCm[2];
    };
    // The texts are those for inches; the loop below derives the ones for centimetres. The frame
    // and the spin boxes have an empty text because the loop reads none from them.
    const Control controls[] = {
        {1091, "framePagePreview", "", {0, 0}, {0, 0}},
        {1185, "lineEditName", "New Layout", {0, 0}, {0, 0}},
        {1137, "comboBoxType", "Letter (8.5 x 11 in.)", {0, 0}, {0, 0}},
        {1138, "comboBoxOrientation", "Portrait", {0, 0}, {0, 0}},
        {1152, "lineEditPageWidth", "8.5", {0, 0}, {0, 0}},
        {1153, "lineEditPageHeight", "11.0", {0, 0}, {0, 0}},
        {1154, "lineEditLeftMargin", "0.5", {0, 0}, {0, 0}},
        {1155, "lineEditRightMargin", "0.5", {0, 0}, {0, 0}},
        {1156, "lineEditTopMargin", "0.5", {0, 0}, {0, 0}},
        {1157, "lineEditBottomMargin", "0.5", {0, 0}, {0, 0}},
        {1168, "spinBoxPageWidth", "", {40, 160}, {100, 400}},
        {1169, "spinBoxPageHeight", "", {40, 160}, {100, 400}},
        {1170, "spinBoxLeftMargin", "", {0, 160}, {0, 400}},
        {1171, "spinBoxRightMargin", "", {0, 160}, {0, 400}},
        {1172, "spinBoxTopMargin", "", {0, 160}, {0, 400}},
        {1173, "spinBoxBottomMargin", "", {0, 160}, {0, 400}},
        {1094, "labelUnitPageWidth", "inches", {0, 0}, {0, 0}},
        {1090, "labelUnitPageHeight", "inches", {0, 0}, {0, 0}},
        {1093, "labelUnitLeftMargin", "inches", {0, 0}, {0, 0}},
        {1089, "labelUnitRightMargin", "inches", {0, 0}, {0, 0}},
        {1088, "labelUnitTopMargin", "inches", {0, 0}, {0, 0}},
        {1092, "labelUnitBottomMargin", "inches", {0, 0}, {0, 0}},
    };
    for (const bool bCm : {false, true}) {
        SCOPED_TRACE(bCm ? "cm" : "inches");
        SetCentimetres(bCm);
        CPageTemplateSettings dialog;
        dialog.m_pageInfo.paper = 0;
        dialog.m_pageInfo.orientation = 0;
        // The blanks around the name are there on purpose: the table expects the edit to show it
        // without them.
        dialog.m_pageInfo.name = " New Layout ";
        const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                    EXPECT_EQ(pDialog->objectName(), QStringLiteral("CPageTemplateSettings"));
                                    EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Page Margins"));
                                    for (const Control& c : controls) {
                                        SCOPED_TRACE(c.pszName);
                                        QWidget* pWidget = Named(pDialog, c.pszName);
                                        // A failed ASSERT leaves only this lambda, and does so
                                        // before the Cancel click at its end.
                                        ASSERT_NE(pWidget, nullptr);
                                        // Ties the number of the control to its object name, so a
                                        // control that got another one's number fails here.
                                        EXPECT_EQ(GetDlgCtrlID(pWidget), c.nID);
                                        QString strText;
                                        if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
                                            strText = pEdit->text();
                                        else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
                                            strText = pCombo->currentText();
                                        else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
                                            strText = pLabel->text();
                                        QString strExpected = QString::fromUtf8(c.pszText);
                                        if (bCm && strExpected == QStringLiteral("inches"))
                                            strExpected = QStringLiteral("cm");
                                        // The six length edits have consecutive numbers, so the
                                        // number less 1152 is the index into the texts. Letter is
                                        // 77724 / 3600 = 21.59 wide, shown as 21.6, and a margin
                                        // of 4572 / 3600 = 1.27 is shown as 1.3.
                                        if (bCm && c.nID >= 1152 && c.nID <= 1157) {
                                            const char* cm[] = {"21.6", "27.9", "1.3", "1.3", "1.3", "1.3"};
                                            strExpected = QString::fromLatin1(cm[c.nID - 1152]);
                                        }
                                        EXPECT_EQ(strText, strExpected);
                                        if (auto* pSpin = qobject_cast<QSpinBox*>(pWidget)) {
                                            const int* range = bCm ? c.nCm : c.nInches;
                                            EXPECT_EQ(pSpin->minimum(), range[0]);
                                            EXPECT_EQ(pSpin->maximum(), range[1]);
                                            // At most 15 pixels wide, the spin box has little room
                                            // beyond its arrows; the length is read in the edit.
                                            EXPECT_LE(pSpin->maximumWidth(), 15);
                                        }
                                    }
                                    // Only a custom paper lets the size be typed.
                                    EXPECT_FALSE(Edit(pDialog, "lineEditPageWidth")->isEnabled());
                                    EXPECT_FALSE(Named(pDialog, "spinBoxPageHeight")->isEnabled());
                                    EXPECT_TRUE(Edit(pDialog, "lineEditLeftMargin")->isEnabled());
                                    Click(pDialog, QDialogButtonBox::Cancel);
                                }});
        EXPECT_EQ(nResult, CDialog::kIdCancel);
    }
}

TEST_F(PageTemplateSettingsTest, LengthsConvertBothWaysInEitherUnit)
{
    struct Case
    {
        bool bCm;
        // A case holds two separate checks: nLength goes out to pszText and nSpin, while pszTyped
        // comes in as nRead. The two lengths need not agree.
        int32_t nLength;
        const char* pszText;
        int nSpin;
        const char* pszTyped;
        int32_t nRead;
    };
    // The text has one decimal and the spin counts tenths, so 4572 in centimetres is 1.27, shown
    // as 1.3 and 13. Reading keeps more than showing does: 1.27 * 3600 gives back 4572, and 0.05
    // gives 180. An empty text and a word both read as 0.
    const Case cases[] = {
        {false, 4572, "0.5", 5, "0.5", 4572},  {false, 77724, "8.5", 85, "8.5", 77724},
        {false, 0, "0.0", 0, "", 0},           {false, -9144, "-1.0", -9, "one", 0},
        {true, 4572, "1.3", 13, "1.27", 4572}, {true, 75600, "21.0", 210, "21", 75600},
        {true, 3600, "1.0", 10, "0.05", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        SetCentimetres(c.bCm);
        EXPECT_EQ(CPageTemplateSettings::LengthText(c.nLength), CString(c.pszText));
        EXPECT_EQ(CPageTemplateSettings::SpinPosition(c.nLength), c.nSpin);
        EXPECT_EQ(CPageTemplateSettings::LengthFromText(CString(c.pszTyped)), c.nRead);
    }
}

// The paper type sets its size in the current orientation and Custom keeps the size; the
// orientation swaps the sides only when they do not match it; a typed length is stored as typed
// and its spin box goes to the nearer end of its range.
TEST_F(PageTemplateSettingsTest, PaperAndOrientationRules)
{
    CPageTemplateSettings dialog;
    // Paper 3 is Custom, so the dialog starts with a size that belongs to none of the papers
    // picked below.
    dialog.m_pageInfo.paper = 3;
    dialog.m_pageInfo.orientation = 0;
    dialog.m_pageInfo.width = 50000;
    dialog.m_pageInfo.height = 60000;
    // Holds the dialog by reference, so a call gives the size at that moment.
    const auto size = [&dialog] { return std::make_pair(dialog.m_pageInfo.width, dialog.m_pageInfo.height); };
    Run(dialog, {[&](QDialog* pDialog) {
            Choose(pDialog, "comboBoxType", "A4 (210 x 297 mm)");
            // A millimetre is 360 units: 210 * 360 = 75600 and 297 * 360 = 106920.
            EXPECT_EQ(size(), std::make_pair(75600, 106920));
            EXPECT_FALSE(Edit(pDialog, "lineEditPageWidth")->isEnabled());
            Choose(pDialog, "comboBoxOrientation", "Landscape");
            EXPECT_EQ(size(), std::make_pair(106920, 75600));
            // The edits follow the swap: 106920 / 9144 = 11.69, shown as 11.7 inches.
            EXPECT_EQ(Edit(pDialog, "lineEditPageWidth")->text(), QStringLiteral("11.7"));
            Choose(pDialog, "comboBoxType", "Legal (8.5 x 14 in.)");
            // The dialog is still in landscape, so the new paper arrives with its long side as the
            // width: 14 * 9144 = 128016.
            EXPECT_EQ(size(), std::make_pair(128016, 77724));
            Choose(pDialog, "comboBoxType", "Custom");
            EXPECT_EQ(size(), std::make_pair(128016, 77724)) << "Custom keeps the size";
            ASSERT_TRUE(Edit(pDialog, "lineEditPageWidth")->isEnabled());
            // Typed wider than high in portrait stays so until the next paper or orientation.
            Choose(pDialog, "comboBoxOrientation", "Portrait");
            EXPECT_EQ(size(), std::make_pair(77724, 128016));
            Type(pDialog, "lineEditPageWidth", "20");
            // 20 * 9144 = 182880. Portrait is still selected, yet typing does not swap the sides.
            EXPECT_EQ(size(), std::make_pair(182880, 128016));
            // 20 inches would be position 200, past the range; the spin stops at 160 while the
            // stored width stays 182880.
            EXPECT_EQ(Named<QSpinBox>(pDialog, "spinBoxPageWidth")->value(), 160) << "the spin's upper end";
            Choose(pDialog, "comboBoxOrientation", "Landscape");
            // The page is already wider than high, so choosing landscape leaves it alone; a swap
            // on every change would turn it upright here.
            EXPECT_EQ(size(), std::make_pair(182880, 128016));
            Choose(pDialog, "comboBoxOrientation", "Portrait");
            EXPECT_EQ(size(), std::make_pair(128016, 182880));
            // A text that is no number is a length of 0; the spin steps write the edit.
            Type(pDialog, "lineEditLeftMargin", "x");
            EXPECT_EQ(dialog.m_pageInfo.leftMargin, 0);
            Named<QSpinBox>(pDialog, "spinBoxTopMargin")->stepBy(1);
            EXPECT_EQ(Edit(pDialog, "lineEditTopMargin")->text(), QStringLiteral("0.6"));
            // The margin starts at 4572, which is position 5. One step makes it 6, the edit shows
            // 0.6, and 0.6 * 9144 = 5486.4 is stored without its fraction.
            EXPECT_EQ(dialog.m_pageInfo.topMargin, 5486);
            Type(pDialog, "lineEditName", "  Wide  ");
            Click(pDialog, QDialogButtonBox::Ok);
        }});
    // The name keeps its blanks on OK; it is not trimmed the way the shown name is.
    EXPECT_EQ(dialog.m_strName, CString("  Wide  "));
}

// Mouse events over the page picture: each zone gives its drag mode and cursor, a pressed
// button drags the margins of the zone, and a margin past the page's edge is drawn at the edge.
class PageTemplateDragTest : public PageTemplateSettingsTest
{
protected:
    // The preview point of a page point, by the picture's own scale.
    static QPoint At(CPageTemplateSettings& dialog, int32_t x, int32_t y)
    {
        // Needs the open dialog, as the scale comes from the preview's current client area. The
        // result is rounded to a whole pixel, so a length dragged to this point comes back only
        // roughly equal.
        CRect client;
        dialog.m_preview.GetClientRect(&client);
        CRect page;
        const double r = dialog.m_preview.CalcRatio(page, client);
        return QPoint(page.left + static_cast<int>(std::lround(x * r)),
                      page.top + static_cast<int>(std::lround(y * r)));
    }
    // As in Qt, button is the one that caused the event and buttons are those held after it: a
    // move has no button of its own, and a release no longer lists the one let go. The events are
    // handled before this returns, so callers can check the dialog at once.
    static void Send(QWidget* pFrame, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(pFrame->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pFrame, &event);
        QCoreApplication::processEvents();
    }
    static void Hover(QWidget* pFrame, QPoint at) { Send(pFrame, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
};

TEST_F(PageTemplateDragTest, ZonesGiveTheirModesAndCursorsAndDragTheirMargins)
{
    CPageTemplateSettings dialog;
    dialog.m_pageInfo.paper = 0;
    dialog.m_pageInfo.orientation = 0;
    // Letter: 77724 x 100584 with margins of 4572; each zone reaches 77724 / 8 = 9715 each way.
    struct Zone
    {
        int32_t x, y;
        // The mode is a sum of sides: 0x20 left, 0x10 top, 2 right and 1 bottom. A corner adds its
        // two sides, so top left is 0x30 and top right is 0x12.
        int32_t nMode;
        Qt::CursorShape cursor;
    };
    // The right line lies at 77724 - 4572 = 73152 and the bottom line at 100584 - 4572 = 96012. Of
    // the last rows, 9000 below the top line is within the reach of 9715 and 10500 is outside it.
    // An eighth of the height would be 12573 and would take in both, so these rows show that the
    // width sets the reach in both directions.
    const Zone zones[] = {
        {4572, 50000, 0x20, Qt::SizeHorCursor},
        {73152, 50000, 2, Qt::SizeHorCursor},
        {38000, 4572, 0x10, Qt::SizeVerCursor},
        {38000, 96012, 1, Qt::SizeVerCursor},
        {4572, 4572, 0x30, Qt::SizeFDiagCursor},
        {73152, 96012, 3, Qt::SizeFDiagCursor},
        {73152, 4572, 0x12, Qt::SizeBDiagCursor},
        {4572, 96012, 0x21, Qt::SizeBDiagCursor},
        // The band around a horizontal line is as wide as the one around a vertical line.
        {38000, 4572 + 9000, 0x10, Qt::SizeVerCursor},
        {38000, 4572 + 10500, 0, Qt::ArrowCursor},
        {38000, 50000, 0, Qt::ArrowCursor},
    };
    Run(dialog, {[&](QDialog* pDialog) {
            QWidget* pFrame = Named(pDialog, "framePagePreview");
            for (const Zone& zone : zones) {
                SCOPED_TRACE(testing::Message() << zone.x << ", " << zone.y);
                Hover(pFrame, At(dialog, zone.x, zone.y));
                EXPECT_EQ(dialog.m_nDragMode, zone.nMode);
                // The cursor is set on the dialog, not on the frame that gets the events.
                EXPECT_EQ(pDialog->cursor().shape(), zone.cursor);
            }
            // The top left corner follows the pointer, top and left at once.
            const QPoint corner = At(dialog, 4572, 4572);
            // The last zone of the loop left the mode at 0, so the pointer has to hover over the
            // corner again before the press.
            Hover(pFrame, corner);
            Send(pFrame, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
            // Different distances for the two sides, 1 inch across and 1.5 inches down, so that
            // mixing up left and top would show.
            const QPoint inside = At(dialog, 9144, 13716);
            Send(pFrame, QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
            // Pixels are coarser than page units, hence a tolerance of 400 instead of an exact
            // value.
            EXPECT_NEAR(dialog.m_pageInfo.leftMargin, 9144, 400);
            EXPECT_NEAR(dialog.m_pageInfo.topMargin, 13716, 400);
            EXPECT_EQ(Edit(pDialog, "lineEditLeftMargin")->text(),
                      CPageTemplateSettings::LengthText(dialog.m_pageInfo.leftMargin).GetString());
            // The sides that are not part of the mode stay put.
            EXPECT_EQ(dialog.m_pageInfo.rightMargin, 4572);
            // Past the page's edge, inside the picture: the margins go negative and their lines stay
            // on the page's edge.
            CRect client;
            dialog.m_preview.GetClientRect(&client);
            CRect page;
            // Called for the page rectangle alone; the scale is not needed here.
            dialog.m_preview.CalcRatio(page, client);
            // Still the same drag, as no release has been sent. Three pixels beyond the corner is
            // outside the page on both axes, which makes both margins negative.
            Send(pFrame, QEvent::MouseMove, QPoint(page.left - 3, page.top - 3), Qt::NoButton, Qt::LeftButton);
            EXPECT_LT(dialog.m_pageInfo.leftMargin, 0);
            EXPECT_LT(dialog.m_pageInfo.topMargin, 0);
            const QImage picture = pFrame->grab().toImage();
            // The colour around the page. The column just left of the page would have it if the
            // margin line were missing or drawn further out.
            const QColor grey(0xDC, 0xDC, 0xDC);
            // Samples every seventh row and stays two pixels clear of the corners, where the top
            // or bottom line could be met instead of the left one.
            for (int y = page.top + 2; y < page.bottom - 2; y += 7)
                EXPECT_NE(picture.pixelColor(page.left - 1, y), grey) << "no line left of the page at " << y;
            Send(pFrame, QEvent::MouseButtonRelease, QPoint(page.left - 3, page.top - 3), Qt::LeftButton, Qt::NoButton);
            Click(pDialog, QDialogButtonBox::Cancel);
        }});
}

// A page without width has no scale: the picture draws nothing and the mouse drags nothing.
TEST_F(PageTemplateDragTest, APageOfNoWidthDrawsAndDragsNothing)
{
    CPageTemplateSettings dialog;
    // Custom paper, so the width of 0 stands and is not replaced by the size of a paper.
    dialog.m_pageInfo.paper = 3;
    dialog.m_pageInfo.width = 0;
    Run(dialog, {[&](QDialog* pDialog) {
            QWidget* pFrame = Named(pDialog, "framePagePreview");
            CRect page;
            // A client area with a size of its own, so a scale of 0 can only come from the page.
            CRect client(0, 0, 200, 200);
            EXPECT_EQ(dialog.m_preview.CalcRatio(page, client), 0.0);
            const QImage picture = pFrame->grab().toImage();
            EXPECT_FALSE(picture.isNull());
            const QPoint middle(pFrame->width() / 2, pFrame->height() / 2);
            // The page is drawn white, and the middle of the frame would lie on it.
            EXPECT_NE(picture.pixelColor(middle), QColor(Qt::white)) << "no page is drawn";
            Hover(pFrame, QPoint(2, 2));
            EXPECT_EQ(dialog.m_nDragMode, 0);
            // A full press, move and release with mode 0: going through the drag code must leave
            // the margins alone, not just the hover.
            Send(pFrame, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
            Send(pFrame, QEvent::MouseMove, middle, Qt::NoButton, Qt::LeftButton);
            Send(pFrame, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
            // The test sets no margins, so 4572 is what the dialog starts with.
            EXPECT_EQ(dialog.m_pageInfo.leftMargin, 4572);
            EXPECT_EQ(dialog.m_pageInfo.topMargin, 4572);
            Click(pDialog, QDialogButtonBox::Cancel);
        }});
}

// Typing and dragging stay free; OK raises a page below the spin's lower end to it and holds
// each margin to 0 and below half its side. Larger pages stay as typed.
TEST_F(PageTemplateSettingsTest, OkHoldsThePageAndItsMargins)
{
    struct Case
    {
        bool bCm;
        const char* width;
        const char* height;
        const char* left;
        const char* right;
        const char* top;
        const char* bottom;
        // In the order width, height, left, right, top, bottom.
        int32_t expected[6];
    };
    // In the first case a width of 0 becomes 4.0 inches, 36576, while 50 inches stays though the
    // spin ends at 16. The right margin of 30 inches is held to 36576 / 2 - 1 = 18287, which shows
    // that the page is raised before its margins are held. The third does the same in centimetres:
    // 5 becomes 10 cm, 36000, and a bottom of 30 cm becomes 151200 / 2 - 1 = 75599.
    const Case cases[] = {
        {false, "0", "50", "-1", "30", "0.5", "26", {36576, 457200, 0, 18287, 4572, 228599}},
        {false, "8.5", "11", "1", "1", "1", "1", {77724, 100584, 9144, 9144, 9144, 9144}},
        {true, "5", "42", "1", "1", "-3", "30", {36000, 151200, 3600, 3600, 0, 75599}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetCentimetres(c.bCm);
        CPageTemplateSettings dialog;
        // Only with Custom are the width and height edits enabled for typing.
        dialog.m_pageInfo.paper = 3;
        dialog.m_pageInfo.orientation = 0;
        Run(dialog, {[&](QDialog* pDialog) {
                const std::pair<const char*, const char*> typed[] = {
                    {"lineEditPageWidth", c.width}, {"lineEditPageHeight", c.height},
                    {"lineEditLeftMargin", c.left}, {"lineEditRightMargin", c.right},
                    {"lineEditTopMargin", c.top},   {"lineEditBottomMargin", c.bottom}};
                for (const auto& [pszEdit, pszText] : typed)
                    Type(pDialog, pszEdit, pszText);
                // In the first case this is 0, not yet 36576, so the limits are applied by OK and
                // not while typing.
                EXPECT_EQ(dialog.m_pageInfo.width, CPageTemplateSettings::LengthFromText(CString(c.width)))
                    << "stored as typed until OK";
                Click(pDialog, QDialogButtonBox::Ok);
            }});
        const CPageInfo& info = dialog.m_pageInfo;
        // Compared as whole vectors, so a failure prints all six lengths together.
        EXPECT_EQ((std::vector<int32_t>{info.width, info.height, info.leftMargin, info.rightMargin, info.topMargin,
                                        info.bottomMargin}),
                  std::vector<int32_t>(std::begin(c.expected), std::end(c.expected)));
    }
}

} // namespace
} // namespace vq::test
