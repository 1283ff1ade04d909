/*
 * Drives a CListCtrl that is bound to a real QTableWidget and compares its answers with what the
 * table holds. The fixture puts a three-column table without rows into a dialog widget and binds
 * the list to it before each test, so a test adds the rows it needs. Most tests then run a small
 * array of cases against that one list, which makes the order of the cases matter wherever a case
 * changes rows or selection. The last tests use lists and headers without any widget, to check the
 * failure answers and the way a draw message reaches DrawItem.
 */
#include "Mac/MacMFC/Controls/ListCtrl.h"
#include "Mac/MacMFC/Controls/HeaderCtrl.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test_listctrl {

// A form's table with three columns bound to a CListCtrl the way a dialog binds it.
class ListCtrlTest : public ::testing::Test
{
protected:
    static constexpr int kID = 610;

    // The table is created with m_dialogWidget as its parent, which works because members are
    // built in declaration order and m_dialogWidget is declared first.
    ListCtrlTest() : m_pTable(new QTableWidget(0, 3, &m_dialogWidget))
    {
        CWnd::SetControlID(m_pTable, kID, 0);
        m_dialog.Attach(&m_dialogWidget);
    }

    // Tables are bound by kind (DDX_Control), not found by id alone.
    void SetUp() override { ASSERT_TRUE(m_list.SubclassWindow(m_pTable)); }

    // Expects an empty list: row n is inserted when exactly n rows exist, so each insert appends
    // and returns its own index. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    void AddRows(int nCount)
    {
        for (int nRow = 0; nRow < nCount; ++nRow)
            ASSERT_EQ(m_list.InsertItem(nRow, ("row " + std::to_string(nRow)).c_str()), nRow);
    }

    // Follows the selection from the first position until the position becomes null.
    // GetNextSelectedItem returns the row and moves pos on to the next selected one.
    std::vector<int> Walk() const
    {
        std::vector<int> rows;
        POSITION pos = m_list.GetFirstSelectedItemPosition();
        // The limit of 10 ends a walk whose position never becomes null, so such an error shows as
        // a wrong result and not as a hang. The longest expected walk has 5 rows.
        while (pos != nullptr && rows.size() < 10)
            rows.push_back(m_list.GetNextSelectedItem(pos));
        return rows;
    }

    // Destruction runs in reverse order, so the list and the dialog wrapper go before the widget.
    // The table is a child of m_dialogWidget and is deleted with it, which is why m_pTable is
    // never deleted here.
    QWidget m_dialogWidget;
    QTableWidget* m_pTable;
    CWnd m_dialog;
    CListCtrl m_list;
};

TEST_F(ListCtrlTest, NumericTextsAreStoredAsNumbers)
{
    AddRows(1);
    struct Case
    {
        const char* pszText;
        bool bNumber;
        const char* pszReadBack;
    };
    // A text counts as a number only if all of it, apart from spaces around it, is an integer that
    // fits an int. " 7" therefore reads back as "7", while 99999999999 exceeds 2147483647 and
    // stays a text. The last case is a two-byte UTF-8 character that must come back unchanged.
    const Case cases[] = {{"42", true, "42"},
                          {" 7", true, "7"},
                          {"-12 ", true, "-12"},
                          {"7a", false, "7a"},
                          {"99999999999", false, "99999999999"},
                          {"", false, ""},
                          {"3.5", false, "3.5"},
                          {"\xC3\xA9", false, "\xC3\xA9"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_list.SetItemText(0, 1, c.pszText)) << '"' << c.pszText << '"';
        // The type of the display value has to be checked, because the number 42 and the text "42"
        // look the same once they are read as text.
        const QVariant display = m_pTable->item(0, 1)->data(Qt::DisplayRole);
        EXPECT_EQ(display.typeId() == QMetaType::Int, c.bNumber) << '"' << c.pszText << '"';
        char buffer[32];
        m_list.GetItemText(0, 1, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.pszReadBack) << '"' << c.pszText << '"';
    }
    // A null text empties the cell. It does not fail, unlike a row or column outside the table.
    EXPECT_TRUE(m_list.SetItemText(0, 1, nullptr));
    EXPECT_EQ(m_pTable->item(0, 1)->text(), "");
    EXPECT_FALSE(m_list.SetItemText(1, 0, "x")) << "no such row";
    EXPECT_FALSE(m_list.SetItemText(0, 3, "x")) << "no such cell";
}

TEST_F(ListCtrlTest, NumericColumnsSortByValue)
{
    // Compared as texts these would sort as 10, 100, 9. Only values stored as integers give 9, 10,
    // 100.
    const char* values[] = {"10", "9", "100"};
    for (int nRow = 0; nRow < 3; ++nRow) {
        m_list.InsertItem(nRow, "name");
        m_list.SetItemText(nRow, 2, values[nRow]);
    }
    m_pTable->sortItems(2, Qt::AscendingOrder);
    std::vector<std::string> sorted;
    for (int nRow = 0; nRow < 3; ++nRow)
        sorted.push_back(m_pTable->item(nRow, 2)->text().toStdString());
    EXPECT_EQ(sorted, (std::vector<std::string>{"9", "10", "100"}));
}

TEST_F(ListCtrlTest, InsertItemChecksTheRowAndFillsEveryColumn)
{
    AddRows(2);
    struct Case
    {
        int nRow;
        int nExpected;
        int nCountAfter;
    };
    // The cases build on each other, starting from 2 rows. Row 3 lies past the end and is refused,
    // row 2 equals the count and appends, and row 0 then inserts in front, which makes 4 rows.
    const Case cases[] = {{3, -1, 2}, {-1, -1, 2}, {-2, -1, 2}, {2, 2, 3}, {0, 0, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_list.InsertItem(c.nRow, "new"), c.nExpected) << "row " << c.nRow;
        EXPECT_EQ(m_list.GetItemCount(), c.nCountAfter) << "row " << c.nRow;
    }
    // QTableWidget returns null for a cell that never got an item, so this proves that an insert
    // also fills the columns for which no text was given.
    for (int nColumn = 0; nColumn < 3; ++nColumn)
        EXPECT_NE(m_pTable->item(0, nColumn), nullptr) << "column " << nColumn;
    EXPECT_EQ(m_pTable->item(0, 0)->text(), "new");
    EXPECT_EQ(m_pTable->item(1, 0)->text(), "row 0");

    // The record form takes the row from iItem and the text from pszText. Inserting at 1 pushes
    // "row 0" down to row 2.
    tagLVITEMA item{};
    item.iItem = 1;
    item.pszText = const_cast<char*>("record");
    EXPECT_EQ(m_list.InsertItem(&item), 1);
    EXPECT_EQ(m_pTable->item(1, 0)->text(), "record");
}

TEST_F(ListCtrlTest, CellTextCopiesNeverWritePastTheGivenSize)
{
    AddRows(1);
    m_list.SetItemText(0, 1, "abcdef");
    struct Case
    {
        int nColumn;
        int nSize;
        int nExpected;
        const char* pszExpected; // null: the buffer stays untouched
    };
    // nSize includes the terminating null. Size 4 leaves room for "abc" and returns 4, size 7
    // holds all of "abcdef" and returns its length 6, and a size of 0 or less writes nothing.
    // Column 2 was never given a text and reads as empty.
    const Case cases[] = {{1, 4, 4, "abc"},    {1, 0, 0, nullptr},   {1, -1, 0, nullptr}, {1, 1, 1, ""},
                          {1, 7, 6, "abcdef"}, {1, 30, 6, "abcdef"}, {2, 30, 0, ""}};
    for (const Case& c : cases) {
        char buffer[32];
        // The filler makes every byte that the call writes visible afterwards.
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(m_list.GetItemText(0, c.nColumn, buffer, c.nSize), c.nExpected)
            << "column " << c.nColumn << " size " << c.nSize;
        if (c.pszExpected == nullptr) {
            EXPECT_EQ(buffer[0], '#') << "size " << c.nSize;
        } else {
            EXPECT_STREQ(buffer, c.pszExpected) << "size " << c.nSize;
            // The byte behind the terminator must still be filler. With size 4 the call may use
            // bytes 0 to 3, so byte 4 is checked.
            EXPECT_EQ(buffer[std::strlen(c.pszExpected) + 1], '#') << "size " << c.nSize;
        }
    }
    // Without a buffer the call only reports the length of the text.
    EXPECT_EQ(m_list.GetItemText(0, 1, nullptr, 0), 6);
    EXPECT_EQ(m_list.GetItemText(5, 1, nullptr, 0), 0) << "a missing cell is an empty text";

    tagLVITEMA item{};
    item.iItem = 0;
    item.iSubItem = 1;
    ASSERT_TRUE(m_list.GetItem(&item));
    ASSERT_NE(item.pszText, nullptr);
    EXPECT_STREQ(item.pszText, "abcdef");
    // GetItem hands over a text allocated with new[], and the caller has to free it.
    delete[] item.pszText;
    EXPECT_FALSE(m_list.GetItem(nullptr));
}

TEST_F(ListCtrlTest, RowDataRowsAndDeletion)
{
    AddRows(3);
    // The value needs 48 bits, so storing it in 32 bits would be noticed.
    EXPECT_TRUE(m_list.SetItemData(1, 0xFEEDFACECAFEull));
    EXPECT_EQ(m_list.GetItemData(1), 0xFEEDFACECAFEull);
    // A row without data and a row that does not exist both answer 0, so 0 alone does not tell
    // them apart.
    EXPECT_EQ(m_list.GetItemData(0), 0u);
    EXPECT_FALSE(m_list.SetItemData(3, 1));
    EXPECT_EQ(m_list.GetItemData(-1), 0u);

    EXPECT_FALSE(m_list.DeleteItem(3));
    EXPECT_FALSE(m_list.DeleteItem(-1));
    // Removing row 0 moves the former row 1, with its data, up to row 0.
    EXPECT_TRUE(m_list.DeleteItem(0));
    EXPECT_EQ(m_list.GetItemData(0), 0xFEEDFACECAFEull) << "the data moves with its row";
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(m_pTable->item(0, 0), nullptr);
    EXPECT_EQ(m_pTable->columnCount(), 3);
}

TEST_F(ListCtrlTest, SelectionWalksReturnEachSelectedRowOnce)
{
    AddRows(5);
    struct Case
    {
        std::vector<int> selected;
        std::vector<int> walk;
        // A position is the row plus one, so that row 0 gives 1 and stays distinct from null,
        // which means no further row.
        intptr_t nFirstPosition;
    };
    const Case cases[] = {
        {{1, 3}, {1, 3}, 2}, {{1, 4}, {1, 4}, 2}, {{}, {}, 0}, {{0}, {0}, 1}, {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 1}};
    for (const Case& c : cases) {
        // The cases share one list, so the selection of the previous case is cleared first: state
        // 0 under the selected mask.
        for (int nRow = 0; nRow < 5; ++nRow)
            m_list.SetItemState(nRow, 0, CListCtrl::kStateSelected);
        for (int nRow : c.selected)
            EXPECT_TRUE(m_list.SetItemState(nRow, CListCtrl::kStateSelected, CListCtrl::kStateSelected));
        EXPECT_EQ(m_list.GetSelectedCount(), c.selected.size());
        EXPECT_EQ(reinterpret_cast<intptr_t>(m_list.GetFirstSelectedItemPosition()), c.nFirstPosition);
        EXPECT_EQ(Walk(), c.walk) << "selected count " << c.selected.size();
    }

    // The positions themselves: rows 1 and 3 selected.
    for (int nRow = 0; nRow < 5; ++nRow)
        m_list.SetItemState(nRow, (nRow == 1 || nRow == 3) ? CListCtrl::kStateSelected : 0, CListCtrl::kStateSelected);
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    EXPECT_EQ(m_list.GetNextSelectedItem(pos), 1);
    // After row 1 is returned, the position already stands for row 3, that is 3 + 1 = 4.
    EXPECT_EQ(reinterpret_cast<intptr_t>(pos), 4);
    EXPECT_EQ(m_list.GetNextSelectedItem(pos), 3);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(ListCtrlTest, GetNextItemAnswersOnlySelectedRowsAfterTheStart)
{
    AddRows(4);
    EXPECT_EQ(m_list.GetNextItem(-1, CListCtrl::kNextSelected), -1) << "no selection";
    m_list.SetItemState(0, CListCtrl::kStateSelected, CListCtrl::kStateSelected);
    m_list.SetItemState(2, CListCtrl::kStateSelected, CListCtrl::kStateSelected);
    struct Case
    {
        int nStart;
        int nFlags;
        int nExpected;
    };
    // Rows 0 and 2 are selected, and the search begins behind nStart: from 0 it finds 2, from 2
    // nothing. Flags 0 and 3 find nothing although 3 contains the bit of 2, so the flags must
    // match exactly. A start below -1 searches from the first row.
    const Case cases[] = {{-1, 2, 0}, {0, 2, 2}, {2, 2, -1}, {-1, 0, -1}, {-1, 3, -1}, {-5, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_list.GetNextItem(c.nStart, c.nFlags), c.nExpected) << "start " << c.nStart << " flags " << c.nFlags;

    // An empty mask selects nothing but still succeeds, so the count stays at the two rows chosen
    // above.
    EXPECT_TRUE(m_list.SetItemState(1, CListCtrl::kStateSelected, 0)) << "mask 0";
    EXPECT_EQ(m_list.GetSelectedCount(), 2u);
    EXPECT_FALSE(m_list.SetItemState(4, CListCtrl::kStateSelected, CListCtrl::kStateSelected));
}

TEST_F(ListCtrlTest, FindItemMatchesWholeValuesOrPartsIgnoringCase)
{
    AddRows(4);
    m_list.SetItemText(2, 1, "The Rock Beat");
    m_list.SetItemText(3, 2, "42");
    struct Case
    {
        uint32_t nFlags;
        const char* pszText;
        int nStart;
        int nExpected;
    };
    // All columns are searched, and the number stored in row 3 is found by its text. A whole match
    // respects case, a partial one ignores it. The search begins behind nStart and does not wrap
    // around: "row 0" is not found from start 0, and "row" from start 1 gives row 2.
    const Case cases[] = {{CListCtrl::kFindPartial, "ROCK", -1, 2},
                          {0, "ROCK", -1, -1},
                          {0, "The Rock Beat", -1, 2},
                          {0, "the rock beat", -1, -1},
                          {CListCtrl::kFindPartial, "rock", 2, -1},
                          {0, "row 0", -1, 0},
                          {0, "row 0", 0, -1},
                          {0, "42", -1, 3},
                          {CListCtrl::kFindPartial, "row", 1, 2}};
    for (const Case& c : cases) {
        tagLVFINDINFOA info{};
        info.flags = c.nFlags;
        info.psz = c.pszText;
        EXPECT_EQ(m_list.FindItem(&info, c.nStart), c.nExpected)
            << '"' << c.pszText << "\" flags " << c.nFlags << " start " << c.nStart;
    }
    EXPECT_EQ(m_list.FindItem(nullptr), -1);
}

TEST_F(ListCtrlTest, ColumnAndGeometryOperationsGoNowhere)
{
    AddRows(2);
    // The nonzero start value shows that HitTest really writes 0 to the flags.
    unsigned int nFlags = 77;
    for (CPoint point : {CPoint(0, 0), CPoint(5, 40), CPoint(-3, 500)})
        EXPECT_EQ(m_list.HitTest(point, &nFlags), 0) << point.x << "," << point.y;
    EXPECT_EQ(nFlags, 0u);
    EXPECT_EQ(m_list.InsertColumn(0, "Name", 0, 100), 0);
    EXPECT_EQ(m_pTable->columnCount(), 3);
    EXPECT_EQ(m_list.GetItemText(0, 0).GetLength(), 0);
    CRect rect(1, 2, 3, 4);
    m_list.GetSubItemRect(0, 0, 0, rect);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(m_list.GetImageList(0), nullptr);
    EXPECT_EQ(m_list.GetNumberOfWorkAreas(), 0u);
}

TEST(ListCtrlUnbound, AnswersFailure)
{
    CListCtrl list;
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.InsertItem(0, "a"), -1);
    EXPECT_FALSE(list.DeleteItem(0));
    EXPECT_EQ(list.GetNextItem(-1, CListCtrl::kNextSelected), -1);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
    tagRECT rect{};
    EXPECT_FALSE(list.Create(0, rect, nullptr, 1));
    CHeaderCtrl header;
    EXPECT_FALSE(header.Create(0, rect, nullptr, 1));
}

// The list view and the header route only WM_DRAWITEM to their own DrawItem.
template <typename Base>
class DrawRecorder : public Base
{
public:
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override { m_pDrawn = lpDrawItemStruct; }
    tagDRAWITEMSTRUCT* m_pDrawn = nullptr;
};

TEST(ListCtrlOwnerDraw, DrawItemMessagesReachDrawItem)
{
    tagDRAWITEMSTRUCT record{};
    // Message parameters are integers, so the address of the record travels in lParam and has to
    // arrive at DrawItem unchanged.
    const auto lParam = static_cast<int64_t>(reinterpret_cast<intptr_t>(&record));
    DrawRecorder<CListCtrl> list;
    EXPECT_TRUE(list.OnChildNotify(0x002B, 0, lParam, nullptr));
    EXPECT_EQ(list.m_pDrawn, &record);
    DrawRecorder<CHeaderCtrl> header;
    EXPECT_TRUE(header.OnChildNotify(0x002B, 0, lParam, nullptr));
    EXPECT_EQ(header.m_pDrawn, &record);
}

} // namespace vq::test_listctrl
