// The system dialogs' owner-drawn list: cells at the tab stops, texts cut with "...", the
// colours of selected, disabled and coloured rows in the light theme, the circle column, the
// row records through text changes, deletion and reset, and the check boxes of the check list,
// whose changes from code reach no one while a user's click does.

#include "UI/SystemDialogs/ScrollListBox.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kID = 1120;
constexpr int kRowHeight = 20;
constexpr int kRowWidth = 320;

QColor Role(CTheme::PaletteRole role)
{
    return CTheme::GetColor(role);
}

// The three channels are compared one by one and alpha is ignored. With the default tolerance a
// red of 210 matches 200, and 211 does not.
bool Near(QRgb pixel, const QColor& colour, int nTolerance = 10)
{
    return std::abs(qRed(pixel) - colour.red()) <= nTolerance && std::abs(qGreen(pixel) - colour.green()) <= nTolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= nTolerance;
}

// The red channel is in the lowest byte and blue in the third: 0x000000CC gives red 204, green 0,
// blue 0.
QColor FromRef(uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// A list of the dialogs' shape on a form, bound as data exchange binds it, with a large bold
// font so that the strokes of its letters carry their colour unblended.
template <class List>
class ListFixture : public ::testing::Test
{
protected:
    ListFixture() : m_pWidget(new QListWidget(&m_form))
    {
        QFont font = m_pWidget->font();
        font.setPixelSize(16);
        font.setBold(true);
        m_pWidget->setFont(font);
        // The ID has to be set before SubclassDlgItem, which finds the widget by it among the
        // owner's controls.
        CWnd::SetControlID(m_pWidget, kID, 0);
        m_owner.Attach(&m_form);
        // EXPECT is used because ASSERT returns from its function and so can't be used in a
        // constructor.
        EXPECT_TRUE(m_list.SubclassDlgItem(kID, &m_owner));
        m_form.resize(kRowWidth + 20, 200);
    }
    ~ListFixture() override
    {
        // The list's window goes first, while its owner is still attached. The owner then lets go
        // of the form, which is a plain member and is destroyed with the fixture.
        m_list.DestroyWindow();
        m_owner.Detach();
    }
    // A tab character in a string separates the fields that are drawn in the columns.
    void Rows(std::initializer_list<const char*> rows)
    {
        for (const char* pszRow : rows)
            m_list.AddString(pszRow);
    }
    // Row nRow drawn as the delegate asks for it, on a white canvas of one row.
    std::unique_ptr<PaintCanvas> Draw(int nRow, bool bSelected, uint32_t nAction = 1)
    {
        auto pCanvas = std::make_unique<PaintCanvas>(kRowWidth, kRowHeight);
        // The record starts zeroed, so fields not set here have a defined value.
        tagDRAWITEMSTRUCT record{};
        record.CtlType = 2;
        record.CtlID = kID;
        record.itemID = static_cast<uint32_t>(nRow);
        record.itemAction = nAction;
        record.itemState = bSelected ? 1u : 0u;
        // The list draws straight into the canvas, which the caller then owns and can read pixel
        // by pixel.
        record.hDC = &pCanvas->DC();
        record.rcItem = tagRECT{0, 0, kRowWidth, kRowHeight};
        m_list.DrawItem(&record);
        return pCanvas;
    }
    // The columns from x0 to x1 (inclusive) that hold a pixel of the colour in the middle band.
    static std::vector<int> ColumnsOf(const PaintCanvas& canvas, const QColor& colour, int x0, int x1)
    {
        std::vector<int> columns;
        for (int x = x0; x <= x1; ++x) {
            // Rows 2 to 17 of the 20 are searched. A column is listed once, at its first hit, and
            // the columns come in rising order, so front and back of the result are the outer
            // edges of the ink. The tolerance of 2 leaves out blended edge pixels.
            for (int y = 2; y < kRowHeight - 2; ++y) {
                if (Near(canvas.Pixel(x, y), colour, 2)) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        return columns;
    }

    // Members are made in this order and destroyed in reverse: the theme is in place before any
    // widget exists and goes last, and the form exists before the list widget that takes it as its
    // parent.
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    QWidget m_form;
    QListWidget* m_pWidget;
    CWnd m_owner;
    List m_list;
};

using ScrollListBoxTest = ListFixture<CScrollListBox>;
using CheckScrollListBoxTest = ListFixture<CCheckScrollListBox>;

TEST_F(ScrollListBoxTest, FieldsAreDrawnInTheCellsOfTheTabStops)
{
    // A stop is where the next cell begins, so six stops make seven cells, the first from 0 to 15
    // and the last from 255 to the row's end.
    const int stops[] = {15, 66, 94, 143, 200, 255};
    m_list.SetTabStops(6, stops);
    ASSERT_EQ(m_list.GetTabCount(), 6);
    // Seven cells; each text starts 5 px into its cell. Fields past the seventh are not drawn.
    Rows({"I\tI\tI\tI\tI\tI\tI\tIIIIIIII", "I\tI\tI"});
    const int lefts[] = {0, 15, 66, 94, 143, 200, 255};
    const int rights[] = {15, 66, 94, 143, 200, 255, kRowWidth};
    const QColor text = Role(CTheme::PaletteRole::Text);
    struct Case
    {
        int nRow;
        int nFilledCells;
    };
    // Row 0 fills all seven cells. Row 1 has three fields, so its cells 3 to 6 must stay blank.
    for (const Case c : {Case{0, 7}, Case{1, 3}}) {
        const auto pCanvas = Draw(c.nRow, false);
        for (int nCell = 0; nCell < 7; ++nCell) {
            SCOPED_TRACE("row " + std::to_string(c.nRow) + " cell " + std::to_string(nCell));
            // The right edge belongs to the next cell, hence the 1 taken off the inclusive end.
            const std::vector<int> ink = ColumnsOf(*pCanvas, text, lefts[nCell], rights[nCell] - 1);
            if (nCell >= c.nFilledCells) {
                EXPECT_TRUE(ink.empty()) << pCanvas->Row(kRowHeight / 2, lefts[nCell], rights[nCell] - 1);
                continue;
            }
            ASSERT_FALSE(ink.empty());
            // In the last cell, which starts at 255, an indent of 5 puts the first ink between 260
            // and 263 and the last before 272. That leaves room for one letter, so the row's
            // eighth field can't have been added to the seventh.
            EXPECT_GE(ink.front(), lefts[nCell] + CScrollListBox::kTextIndent);
            EXPECT_LE(ink.front(), lefts[nCell] + CScrollListBox::kTextIndent + 3);
            EXPECT_LT(ink.back(), lefts[nCell] + CScrollListBox::kTextIndent + 12) << "one letter only";
        }
    }
}

TEST_F(ScrollListBoxTest, DotsCutATextToTheCellLessTheRightMargin)
{
    // The canvas is only there for its device context; the test measures text and draws nothing.
    PaintCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    const CString strText("Violoncello");
    const int nFull = dc.GetTextExtent(strText).cx;
    const int nDots = dc.GetTextExtent(CString("...")).cx;
    const int nFirstWithDots = dc.GetTextExtent(CString("V...")).cx;
    // The whole text must be wider than its shortest cut form, or the narrow cases below would not
    // need a cut.
    ASSERT_GT(nFull, nFirstWithDots);
    struct Case
    {
        const char* pszName;
        int nWidth;
        int nMargin;
    };
    // The margin case is 6 px wider than "half" and gives those 6 px up again, so both leave the
    // same usable width.
    const Case cases[] = {
        {"fits", nFull, 0},
        {"half", nFull / 2, 0},
        {"half less a margin", nFull / 2 + 6, 6},
        {"not one letter", nFirstWithDots - 1, 0},
        {"narrower than the dots", nDots - 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_list.SetRightMargin(c.nMargin);
        const CString strCut = m_list.TruncTextWithDots(&dc, CRect(10, 0, 10 + c.nWidth, 20), strText);
        const std::string cut = strCut.GetString();
        const int nUsable = c.nWidth - c.nMargin;
        // A text exactly as wide as the usable space is not cut.
        if (nFull <= nUsable) {
            EXPECT_EQ(cut, "Violoncello");
            continue;
        }
        // This has to hold before the next line, where size() - 3 would wrap round for a shorter
        // string.
        ASSERT_GE(cut.size(), 3u);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...");
        const std::string kept = cut.substr(0, cut.size() - 3);
        // A search backwards from position 0 can match only at the front, so the result is 0 just
        // when the text begins with the kept letters.
        EXPECT_EQ(std::string("Violoncello").rfind(kept, 0), 0u) << "the front of the text is kept";
        // When no letter fits, the dots come back alone even if they are wider than the cell, so
        // the width checks don't apply.
        if (kept.empty())
            continue;
        EXPECT_LE(dc.GetTextExtent(strCut).cx, nUsable);
        // One more letter of the text plus the dots must be too wide. Together with the check
        // above this pins the cut to the longest one that fits.
        const CString strOneMore((std::string("Violoncello").substr(0, kept.size() + 1) + "...").c_str());
        EXPECT_GT(dc.GetTextExtent(strOneMore).cx, nUsable) << "as many letters as fit";
    }
    m_list.SetRightMargin(0);
    // A negative margin is refused with -1.
    EXPECT_EQ(m_list.SetRightMargin(-1), -1);
    // A cell without any width gives an empty text, unlike one that is merely narrower than the
    // dots.
    EXPECT_EQ(std::string(m_list.TruncTextWithDots(&dc, CRect(10, 0, 10, 20), strText).GetString()), "");
}

TEST_F(ScrollListBoxTest, SelectionDisabledStatesAndRowColoursChooseTheColours)
{
    const int stops[] = {120};
    m_list.SetTabStops(1, stops);
    Rows({"HHHH\tHHHH"});
    constexpr uint32_t kRed = 0x000000CC;
    using R = CTheme::PaletteRole;
    struct Case
    {
        const char* pszName;
        uint32_t nFlags;
        bool bSelected;
        bool bListEnabled;
        bool bRowEnabled;
        bool bRedRow;
        bool bHighlightBack;
        QColor text;
    };
    const QColor red = FromRef(kRed);
    // The cases share one list and one row, so the loop sets flags, list state, row state and
    // colour anew for each. Background and text are decided separately: a selected but disabled
    // row keeps the highlight and gets the disabled text colour, while a disabled list drops the
    // highlight as well. The row's own colour counts only under 0x01.
    const Case cases[] = {
        {"plain", 0, false, true, true, false, false, Role(R::Text)},
        {"selected", 0, true, true, true, false, true, Role(R::HighlightedText)},
        {"selected in a disabled list", 0, true, false, true, false, false, Role(R::DisabledText)},
        {"selected disabled row", 0, true, true, false, false, true, Role(R::DisabledText)},
        {"0x04: a disabled row is never selected", 0x04, true, true, false, false, false, Role(R::DisabledText)},
        {"0x01: a selected row keeps its own colour", 0x01, true, true, true, true, true, red},
        {"0x01: not selected, the row's colour", 0x01, false, true, true, true, false, red},
        {"the column's colour without 0x01", 0, false, true, true, true, false, Role(R::Text)},
        {"0x08: selected keeps the normal colour", 0x08, true, true, true, false, true, Role(R::Text)},
        {"0x02: the column enables the cell", 0x02, false, true, false, false, false, Role(R::Text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_list.SetFlags(c.nFlags | CScrollListBox::kFlagNoRepaint);
        m_pWidget->setEnabled(c.bListEnabled);
        ASSERT_EQ(m_list.EnableItem(0, c.bRowEnabled), 0);
        // A row that isn't red is given the column's colour, which clears the red of an earlier
        // case.
        ASSERT_EQ(m_list.SetItemColor(0, c.bRedRow ? kRed : static_cast<uint32_t>(m_list.GetTabColor(0))), 0);
        const auto pCanvas = Draw(0, c.bSelected);
        const QColor back = Role(c.bHighlightBack ? R::Highlight : R::Base);
        // Pixel 2 lies left of the first cell's text and pixel 122 left of the second's, which
        // starts at 120, so both show the bare background.
        EXPECT_TRUE(Near(pCanvas->Pixel(2, kRowHeight / 2), back, 1)) << std::hex << pCanvas->Pixel(2, kRowHeight / 2);
        EXPECT_TRUE(Near(pCanvas->Pixel(122, kRowHeight / 2), back, 1));
        EXPECT_FALSE(ColumnsOf(*pCanvas, c.text, 5, 110).empty()) << "first cell in " << c.text.name().toStdString();
        EXPECT_FALSE(ColumnsOf(*pCanvas, c.text, 125, 230).empty()) << "second cell";
    }
    m_pWidget->setEnabled(true);
}

TEST_F(ScrollListBoxTest, TheCircleColumnIsAFilledCircleInsteadOfText)
{
    const int stops[] = {40};
    m_list.SetTabStops(1, stops);
    // Column 0 is drawn as the circle, and its long text must not appear.
    m_list.m_nCircleTab = 0;
    Rows({"HHHHHHHH\tHH"});
    const auto pCanvas = Draw(0, false);
    const QColor ink = Role(CTheme::PaletteRole::Text);
    // A square at the cell's left, 2 px in from every side: 16 px across in a row of 20.
    EXPECT_TRUE(Near(pCanvas->Pixel(10, 10), ink, 2));
    // In the square's corner at least one channel has to differ from the ink by more than 40.
    EXPECT_FALSE(Near(pCanvas->Pixel(2, 2), ink, 40)) << "a circle, not a square";
    // The circle ends at 18, so ink from 20 to 39 could only come from the cell's text, which is
    // long enough to reach there.
    EXPECT_TRUE(ColumnsOf(*pCanvas, ink, 20, 39).empty()) << "no text in the circle's cell";
    EXPECT_FALSE(ColumnsOf(*pCanvas, ink, 45, 60).empty()) << "the next column has its text";
}

TEST_F(ScrollListBoxTest, ColumnRecordsReachToTheTabCountAndNoFurther)
{
    // Three stops make four columns, 0 to 3, each with a record. Setters return the column's
    // index, or -1 for a column outside that range.
    const int stops[] = {30, 60, 90};
    m_list.SetTabStops(3, stops);
    EXPECT_EQ(m_list.EnableTab(3, false), 3) << "the column after the last stop";
    EXPECT_EQ(m_list.IsTabEnabled(3), 0);
    EXPECT_EQ(m_list.EnableTab(4, false), -1);
    // A column without a record reads as 0, the same as a disabled one, so the two can't be told
    // apart by this call.
    EXPECT_EQ(m_list.IsTabEnabled(4), 0);
    EXPECT_EQ(m_list.SetTabColor(-1, 0x123456), -1);
    EXPECT_EQ(m_list.GetTabColor(4), -1);
    EXPECT_EQ(m_list.SetTabColor(0, 0x123456), 0);
    EXPECT_EQ(m_list.GetTabColor(0), 0x123456);
}

TEST_F(ScrollListBoxTest, RecordsFollowTheRowsAndARowWithoutOneIsSkipped)
{
    Rows({"Flute", "Oboe", "Clarinet"});
    for (int nRow = 0; nRow < 3; ++nRow)
        ASSERT_EQ(m_list.SetItemData(nRow, 100u + static_cast<uint64_t>(nRow)), 0);
    EXPECT_EQ(m_list.GetItemColor(0), static_cast<int64_t>(CTheme::GetColorRef(CTheme::PaletteRole::Text)));
    EXPECT_EQ(m_list.IsItemEnabled(0), 1);

    // The oboe row loses its record.
    delete m_list.GetSlbItemDataPtr(1);
    static_cast<CListBox&>(m_list).SetItemDataPtr(1, nullptr);
    EXPECT_EQ(m_list.GetItemColor(1), -1);
    EXPECT_EQ(m_list.EnableItem(1, false), -1);
    EXPECT_EQ(m_list.SetItemData(1, 5), -1);
    // The return type is unsigned, so the -1 for failure has to be cast for the comparison.
    EXPECT_EQ(m_list.GetItemData(1), static_cast<uint64_t>(-1));
    const auto pCanvas = Draw(1, true, 1 | 4);
    EXPECT_EQ(pCanvas->InkCount(), 0) << "nothing drawn, not even the focus";
    // The same selected drawing of a row that has its record does leave ink, so the empty canvas
    // above comes from the missing record.
    EXPECT_GT(Draw(0, true, 1)->InkCount(), 0);

    // Deleting and resetting free the records; the rows after a deleted one keep theirs.
    EXPECT_EQ(m_list.DeleteString(0), 2);
    EXPECT_EQ(m_list.GetItemData(1), 102u);
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
    Rows({"Horn", "Tuba"});
    // Each row has a record of its own; a shared one would mix up their colours and values.
    EXPECT_NE(m_list.GetSlbItemDataPtr(0), m_list.GetSlbItemDataPtr(1));
    EXPECT_EQ(m_list.GetItemData(1), 0u) << "a new row's record starts empty";
    // The fixture destroys the list with its two rows.
}

TEST_F(CheckScrollListBoxTest, SetTextKeepsCheckColourValueAndSelection)
{
    Rows({"Violin I\tVl. I", "Violin II\tVl. II", "Viola\tVla."});
    // Check, colour, value and selection are all set to something other than a new row's state, so
    // losing any of them with the text change would show.
    m_list.SetChecked(1, true);
    m_list.SetItemColor(1, 0x0000FF);
    m_list.SetItemData(1, 77);
    m_list.SetCurSel(1);
    // On success the row's index is returned. Row 3 further down is one past the last row and
    // gives -1.
    EXPECT_EQ(m_list.SetText(1, "Violino II\tVl. II"), 1);
    CString strText;
    m_list.GetText(1, strText);
    EXPECT_STREQ(strText.GetString(), "Violino II\tVl. II");
    EXPECT_TRUE(m_list.GetChecked(1));
    EXPECT_EQ(m_list.GetCheckedCount(), 1);
    EXPECT_EQ(m_list.GetItemColor(1), 0x0000FF);
    EXPECT_EQ(m_list.GetItemData(1), 77u);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(m_list.SetText(3, "Cello"), -1);
}

TEST_F(CheckScrollListBoxTest, OnlyAUsersClickOnTheCheckBoxIsReported)
{
    Rows({"Soprano", "Alto", "Tenor"});
    // The window has to be on screen before the click below, so that the row has its final
    // rectangle and the viewport takes the mouse event.
    m_form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    int nReported = 0;
    // The test listens to the widget's own model and counts only changes that name the check
    // state, so other changes of a row don't add to the count.
    QObject::connect(m_pWidget->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         nReported += roles.contains(Qt::CheckStateRole) ? 1 : 0;
                     });
    m_list.SetChecked(0, true);
    // There is no row 5: the call does nothing, reports nothing and must not show up in the
    // checked count at the end.
    m_list.SetChecked(5, true);
    // This disables the check box alone; the row itself still counts as enabled.
    m_list.SetCheckEnabled(2, false);
    EXPECT_EQ(nReported, 0);
    EXPECT_TRUE(m_list.GetChecked(0));
    EXPECT_FALSE(m_list.GetCheckEnabled(2));
    EXPECT_TRUE(m_list.GetEnabled(2));

    // The box sits at the row's left, one indicator wide.
    const QRect row = m_pWidget->visualItemRect(m_pWidget->item(1));
    const int nBox = m_pWidget->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // The point is 3 px plus half an indicator from the row's left edge, halfway down the row,
    // given in viewport coordinates.
    QTest::mouseClick(m_pWidget->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 3 + nBox / 2, row.center().y()));
    EXPECT_EQ(nReported, 1);
    EXPECT_TRUE(m_list.GetChecked(1));
    // Row 0 was checked from code and row 1 by the click, and only the second was reported.
    EXPECT_EQ(m_list.GetCheckedCount(), 2);
}

} // namespace
} // namespace vq::test
