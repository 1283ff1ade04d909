/*
 * Tests the combo box wrapper bound to a real QComboBox, comparing the wrapper's results with what
 * the widget holds. Most tests share a fixture that binds the wrapper before each test and
 * afterwards checks that no signal escaped. They cover inserting, three kinds of search with
 * different start rules, item data that moves with its item, text copying and selection. Later
 * tests take item objects instead of texts, create boxes from a rectangle, and use a wrapper
 * without any widget, which must answer with failure values.
 */
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test_combo {

// A form with one combo box, bound to a CComboBox member the way a dialog binds it. Every
// signal a dialog connects to is watched: changes made from code must fire none of them.
class ComboBoxControlTest : public ::testing::Test
{
protected:
    static constexpr int kID = 300;

    // The spies are built from m_pWidget, so that member has to be declared before them: members
    // are initialized in the order of declaration, not in the order of this list.
    ComboBoxControlTest()
        : m_pWidget(new QComboBox(&m_dialogWidget)), m_currentIndex(m_pWidget, &QComboBox::currentIndexChanged),
          m_currentText(m_pWidget, &QComboBox::currentTextChanged), m_activated(m_pWidget, &QComboBox::activated),
          m_editText(m_pWidget, &QComboBox::editTextChanged)
    {
        CWnd::SetControlID(m_pWidget, kID, 0);
        m_dialog.Attach(&m_dialogWidget);
    }

    // Kept out of the constructor because an ASSERT returns from its function, which GoogleTest
    // does not allow in constructors.
    void SetUp() override { ASSERT_TRUE(m_combo.SubclassDlgItem(kID, &m_dialog)); }

    // Runs after each test of the fixture, so a test that causes signals on purpose must clear the
    // spies itself. The last check catches a call that silenced the widget and never released it.
    void TearDown() override
    {
        EXPECT_EQ(m_currentIndex.count(), 0);
        EXPECT_EQ(m_currentText.count(), 0);
        EXPECT_EQ(m_activated.count(), 0);
        EXPECT_EQ(m_editText.count(), 0);
        EXPECT_FALSE(m_pWidget->signalsBlocked());
    }

    // A failed ASSERT leaves only this helper; the calling test goes on with fewer items.
    void Fill(std::initializer_list<const char*> texts)
    {
        for (const char* pszText : texts)
            ASSERT_GE(m_combo.AddString(pszText), 0) << pszText;
    }

    QWidget m_dialogWidget;
    QComboBox* m_pWidget;
    QSignalSpy m_currentIndex;
    QSignalSpy m_currentText;
    QSignalSpy m_activated;
    QSignalSpy m_editText;
    CWnd m_dialog;
    CComboBox m_combo;
};

TEST_F(ComboBoxControlTest, InsertStringAcceptsIndexesUpToTheCount)
{
    Fill({"a", "b"});
    struct Case
    {
        int nIndex;
        int nExpected;
        const char* pszName;
    };
    // The rows build on each other. From two items, index 2 appends and makes three, so 4 is one
    // beyond the count and is refused. The insertion at 0 then gives x, a, b, x.
    const Case cases[] = {
        {2, 2, "at the count appends"},
        {4, -1, "count + 1"},
        {-1, -1, "negative"},
        {0, 0, "at the front"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_combo.InsertString(c.nIndex, "x"), c.nExpected) << c.pszName;
    ASSERT_EQ(m_combo.GetCount(), 4);
    EXPECT_EQ(m_pWidget->itemText(0), "x");
    EXPECT_EQ(m_pWidget->itemText(3), "x");
    // The cast selects the text overload, as a bare null would also fit the one that takes an item
    // object.
    EXPECT_EQ(m_combo.InsertString(4, static_cast<const char*>(nullptr)), 4) << "a null text gives an empty item";
    EXPECT_EQ(m_pWidget->itemText(4), "");
}

TEST_F(ComboBoxControlTest, FindStringMatchesWholeTextsAfterTheStartWithoutWrapping)
{
    Fill({"abc", "ab", "Ab", "ab"});
    struct Case
    {
        int nStart;
        const char* pszText;
        int nExpected;
    };
    // The search begins behind the start index: from 1, the "ab" at 1 is skipped and 3 is found.
    // The start -1 therefore covers the whole list, while -2 is refused. Case counts, and a prefix
    // such as "a" is no match.
    const Case cases[] = {
        {-1, "ab", 1}, {-1, "AB", -1}, {-1, "a", -1},     {-1, "Ab", 2},  {1, "ab", 3},
        {3, "ab", -1}, {-2, "ab", -1}, {-1, nullptr, -1}, {2, "abc", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_combo.FindString(c.nStart, c.pszText), c.nExpected)
            << "start " << c.nStart << " text " << (c.pszText != nullptr ? c.pszText : "(null)");
}

TEST_F(ComboBoxControlTest, FindStringExactIgnoresCaseAndWrapsRound)
{
    Fill({"Melody", "bass", "ab", "AB"});
    struct Case
    {
        int nStart;
        const char* pszText;
        int nExpected;
    };
    // Unlike FindString, this search tests the start item itself first: "ab" from 3 gives 3,
    // although 2 also matches when case is ignored. It then wraps, so "Bass" from 2 gives 1. A
    // start beyond the end, such as 9, still searches the list. "mel" fails because whole texts
    // are compared.
    const Case cases[] = {
        {-1, "melody", 0}, {0, "MELODY", 0}, {1, "melody", 0}, {-1, "ab", 2},     {3, "ab", 3},
        {-1, "mel", -1},   {2, "Bass", 1},   {9, "bass", 1},   {-1, nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_combo.FindStringExact(c.nStart, c.pszText), c.nExpected)
            << "start " << c.nStart << " text " << (c.pszText != nullptr ? c.pszText : "(null)");
}

TEST_F(ComboBoxControlTest, SelectStringWrapsRoundToTheStartItem)
{
    Fill({"a", "b", "a"});
    struct Case
    {
        int nStart;
        const char* pszText;
        int nExpected;
        int nSelected;
    };
    // The search starts behind the given item, wraps and ends with that item: "b" from 1 looks at
    // 2, 0 and finally 1. A start equal to the count is refused here. Failed rows must keep the
    // selection of the row before, which is why {3, "a"} still expects item 0.
    const Case cases[] = {
        {1, "a", 2, 2}, {2, "a", 0, 0},  {3, "a", -1, 0},  {-1, "b", 1, 1},
        {1, "b", 1, 1}, {0, "z", -1, 1}, {-2, "a", -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_combo.SelectString(c.nStart, c.pszText), c.nExpected) << "start " << c.nStart << " " << c.pszText;
        EXPECT_EQ(m_combo.GetCurSel(), c.nSelected) << "start " << c.nStart << " " << c.pszText;
    }
}

TEST_F(ComboBoxControlTest, ItemDataStaysWithItsItem)
{
    Fill({"i0", "i1", "i2", "i3"});
    EXPECT_EQ(m_combo.SetItemData(2, 0x1234'5678'9ABCull), 1);
    EXPECT_EQ(m_combo.SetItemData(3, 33), 1);
    // With four items, index 4 would be one past the end and still accepted, so 5 is the first
    // index refused.
    EXPECT_EQ(m_combo.SetItemData(5, 55), -1);
    EXPECT_EQ(m_combo.SetItemData(-1, 1), -1);

    EXPECT_EQ(m_combo.DeleteString(0), 3);
    EXPECT_EQ(m_combo.GetItemData(1), 0x1234'5678'9ABCull) << "i2 moved up to index 1 with its value";
    EXPECT_EQ(m_combo.GetItemData(2), 33u);
    // The list is now new, i1, i2, i3, which moves the value of i2 from index 1 to 2.
    EXPECT_EQ(m_combo.InsertString(0, "new"), 0);
    EXPECT_EQ(m_combo.GetItemData(0), static_cast<uint64_t>(-1)) << "a new item has no value";
    EXPECT_EQ(m_combo.GetItemData(2), 0x1234'5678'9ABCull);
    // Sorting through the model bypasses the wrapper, so values can only follow if they are stored
    // with the items. The order becomes i1, i2, i3, new.
    m_pWidget->model()->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(m_pWidget->itemText(1), "i2");
    EXPECT_EQ(m_combo.GetItemData(1), 0x1234'5678'9ABCull) << "sorting keeps each value on its item";
    EXPECT_EQ(m_combo.GetItemData(2), 33u);

    // Data for the index one past the end goes to the item added there next.
    EXPECT_EQ(m_combo.SetItemData(4, 44), 1) << "the count itself may get data";
    EXPECT_EQ(m_combo.AddString("i4"), 4);
    EXPECT_EQ(m_combo.GetItemData(4), 44u);

    m_combo.ResetContent();
    EXPECT_EQ(m_combo.GetCount(), 0);
    EXPECT_EQ(m_combo.GetItemData(2), static_cast<uint64_t>(-1)) << "no such item";
    // At least three items are needed, so that index 2 exists again and an old value left there
    // would show.
    Fill({"n0", "n1", "n2"});
    EXPECT_EQ(m_combo.GetItemData(2), static_cast<uint64_t>(-1)) << "the old items' values went with them";
    // The pointer form marks a missing value with 32 set bits, whereas GetItemData returns 64 set
    // bits. Callers must compare with the marker of the function they used.
    EXPECT_EQ(m_combo.GetItemDataPtr(0), reinterpret_cast<void*>(uintptr_t{0xFFFFFFFF}));
    EXPECT_EQ(m_combo.SetItemDataPtr(0, &m_dialog), 1);
    EXPECT_EQ(m_combo.GetItemDataPtr(0), &m_dialog);

    struct Case
    {
        unsigned int nIndex;
        int nExpected;
    };
    // A successful deletion returns the number of items left: from three, removing index 2 leaves
    // 2 and removing index 0 leaves 1. The index is unsigned, so a -1 passed by a caller arrives
    // as 0xFFFFFFFF and is refused.
    const Case cases[] = {{3, -1}, {0xFFFFFFFFu, -1}, {2, 2}, {0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(m_combo.DeleteString(c.nIndex), c.nExpected) << "index " << c.nIndex;
}

TEST_F(ComboBoxControlTest, SetCurSelChecksTheIndexAndFiresNothing)
{
    Fill({"a", "b", "c"});
    struct Case
    {
        int nIndex;
        int nResult;
        int nCurrent;
    };
    // The index -1 clears the selection and also returns -1, the same as a refused index. Only the
    // current index tells them apart: -2 keeps item 1, while -1 leaves none.
    const Case cases[] = {{1, 1, 1}, {3, -1, 1}, {-2, -1, 1}, {-1, -1, -1}, {2, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_combo.SetCurSel(c.nIndex), c.nResult) << "index " << c.nIndex;
        EXPECT_EQ(m_pWidget->currentIndex(), c.nCurrent) << "index " << c.nIndex;
        EXPECT_EQ(m_combo.GetCurSel(), c.nCurrent) << "index " << c.nIndex;
    }
}

// Lengths are in UTF-8 bytes, not characters, and leave out the closing zero. The literal is split
// before its last letter because "e" is a hex digit and would otherwise be read as part of the
// escape.
TEST_F(ComboBoxControlTest, TextLengthsCountTheBytesThatAreCopied)
{
    // 5 characters, 7 bytes in UTF-8.
    const char* const pszText = "Gr\xC3\xB6\xC3\x9F"
                                "e";
    Fill({"ab", pszText});
    EXPECT_EQ(m_combo.GetLBTextLen(1), 7);
    EXPECT_EQ(m_combo.GetLBTextMaxUtf8Len(1), 7);
    EXPECT_EQ(m_combo.GetLBTextLen(2), -1);
    EXPECT_EQ(m_combo.GetLBTextMaxUtf8Len(-1), -1);

    struct Case
    {
        int nSize;
        int nResult;
        const char* pszCopied;
        const char* pszName;
    };
    // One byte of the size is kept for the zero. Size 5 leaves 4 bytes, just enough for G, r and
    // the two-byte letter. Size 4 leaves 3, where that letter would be halved, so only "Gr" is
    // copied and the result is 2.
    const Case cases[] = {
        {8, 7, pszText, "sized by GetLBTextLen + 1"},
        {64, 7, pszText, "large buffer"},
        {5, 4, "Gr\xC3\xB6", "cut after a whole character"},
        {4, 2, "Gr", "never half a character"},
        {1, 0, "", "room for the zero only"},
        {0, -1, nullptr, "no room"},
    };
    for (const Case& c : cases) {
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        EXPECT_EQ(m_combo.GetLBText(1, buffer, c.nSize), c.nResult) << c.pszName;
        if (c.pszCopied != nullptr) {
            EXPECT_STREQ(buffer, c.pszCopied) << c.pszName;
        }
        // For size 0 this covers the whole buffer, so not even a closing zero may be written.
        for (size_t i = static_cast<size_t>(c.nSize); i < sizeof(buffer); ++i)
            ASSERT_EQ(buffer[i], '#') << c.pszName << ": byte " << i << " written past the buffer";
    }

    char small[4];
    EXPECT_EQ(m_combo.GetLBText(0, small), 2);
    EXPECT_STREQ(small, "ab");
    EXPECT_EQ(m_combo.GetLBText(9, small), -1);

    CString strText("old");
    m_combo.GetLBText(1, strText);
    EXPECT_STREQ(strText, pszText);
    // A bad index empties the string instead of leaving the text of the previous call in it.
    m_combo.GetLBText(5, strText);
    EXPECT_TRUE(strText.IsEmpty());
}

TEST_F(ComboBoxControlTest, EditableComboBoxReportsItsStoredSelection)
{
    m_pWidget->setEditable(true);
    // Turning the form's combo box editable is the form's doing, not ours.
    m_editText.clear();
    m_currentText.clear();
    Fill({"a", "b"});
    // From here on GetCurSel answers from the wrapper's stored selection, so it can differ from
    // the widget's current index.
    m_combo.MacSetControlKind(kControlKindEditCombo);
    EXPECT_EQ(m_combo.SetCurSel(1), 1);
    EXPECT_EQ(m_pWidget->currentIndex(), 1);
    EXPECT_EQ(m_combo.GetCurSel(), -1) << "the stored selection does not follow";

    EXPECT_EQ(m_combo.LimitText(5), 1);
    EXPECT_EQ(m_pWidget->lineEdit()->maxLength(), 5);
}

TEST_F(ComboBoxControlTest, LimitTextNeedsALineEdit)
{
    // The fixture's combo box is not editable and has no line edit to limit, which gives 0.
    EXPECT_EQ(m_combo.LimitText(5), 0);
}

TEST_F(ComboBoxControlTest, OnlyTheSelectionFieldHasAHeight)
{
    // Index -1 means the selection field, and its new height is added to the present one: 22 + 5 =
    // 27. Other indexes are refused with -1 and leave the geometry alone.
    m_pWidget->setGeometry(10, 20, 100, 22);
    EXPECT_EQ(m_combo.SetItemHeight(0, 5), -1);
    EXPECT_EQ(m_pWidget->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(m_combo.GetItemHeight(0), -1);
    EXPECT_EQ(m_combo.GetItemHeight(-1), 22);
    EXPECT_EQ(m_combo.SetItemHeight(-1, 5), 0);
    EXPECT_EQ(m_pWidget->geometry(), QRect(10, 20, 100, 27)) << "grows downwards where it stands";
}

TEST_F(ComboBoxControlTest, SetItemEnabledChangesTheModelItem)
{
    Fill({"a", "b"});
    m_combo.SetItemEnabled(1, false);
    // A QComboBox uses a QStandardItemModel unless it is given another, and the enabled flag is
    // kept on that model's items.
    auto* pModel = qobject_cast<QStandardItemModel*>(m_pWidget->model());
    ASSERT_NE(pModel, nullptr);
    EXPECT_FALSE(pModel->item(1, 0)->isEnabled());
    EXPECT_TRUE(pModel->item(0, 0)->isEnabled());
    // There is no item 7, so the call must return without touching anything.
    m_combo.SetItemEnabled(7, false);
    EXPECT_FALSE(m_combo.GetDroppedState());
}

// A colour item: inserts a text of its own and records where it went.
class CTestItem : public VQQtComboBoxItem
{
public:
    explicit CTestItem(const char* pszName) : m_name(pszName) {}
    // The method is const, so the fields that record the call are mutable. The index starts at -2,
    // a value no insertion produces, which keeps an item that was never asked distinguishable.
    void InsertSelf(QComboBox* pComboBox, int nIndex) const override
    {
        m_pInto = pComboBox;
        m_nAt = nIndex;
        pComboBox->insertItem(nIndex, QString::fromUtf8(m_name));
    }

    std::string m_name;
    mutable QComboBox* m_pInto = nullptr;
    mutable int m_nAt = -2;
};

TEST_F(ComboBoxControlTest, AComboBoxWithoutStringsTakesItemObjects)
{
    // Without this style bit the box expects item objects, which insert themselves and are then
    // kept as the item data.
    m_combo.ModifyStyle(CComboBox::kStyleHasStrings, 0);
    ASSERT_EQ(m_combo.GetStyle() & CComboBox::kStyleHasStrings, 0u);
    CTestItem red("red");
    CTestItem blue("blue");
    EXPECT_EQ(m_combo.AddString(&red), 0);
    // Red went in at 0 and is pushed to 1 by blue. Its m_nAt stays 0, as it records the insertion
    // and not the present place.
    EXPECT_EQ(m_combo.InsertString(0, &blue), 0);
    EXPECT_EQ(red.m_pInto, m_pWidget);
    EXPECT_EQ(red.m_nAt, 0);
    EXPECT_EQ(m_pWidget->itemText(0), "blue");
    EXPECT_EQ(m_combo.GetItemDataPtr(0), &blue);
    EXPECT_EQ(m_combo.GetItemDataPtr(1), &red) << "the item that moved keeps its object";

    EXPECT_EQ(m_combo.AddString("text"), -1) << "a text is no item object";
    EXPECT_EQ(m_combo.AddString(static_cast<const VQQtComboBoxItem*>(nullptr)), -1);
    EXPECT_EQ(m_combo.GetCount(), 2);
}

TEST(ComboBoxControlCreate, CreateClampsTheHeightAndAddsHasStrings)
{
    class CRecordingCombo : public CComboBox
    {
    public:
        CRect m_rect{0, 0, 0, 0};
        // Create passes its adjusted rectangle to this virtual method, so overriding it shows the
        // values used before the widget is made. The base call still has to run, or no combo box
        // would exist.
        bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                           uint32_t nID) override
        {
            m_rect = rect;
            return CComboBox::CreateMacView(hWndOwner, rect, dwStyle, lpszWindowName, nID);
        }
    };
    QWidget parentWidget;
    CWnd parent;
    parent.Attach(&parentWidget);

    struct Case
    {
        tagRECT rect;
        int nHeight;
    };
    // Heights above 20 are cut to 20 and smaller ones are kept: 110 - 10 = 100 becomes 20, while
    // 25 - 10 = 15 stays 15.
    const Case cases[] = {{{5, 10, 105, 110}, 20}, {{5, 10, 105, 25}, 15}, {{0, 0, 50, 20}, 20}};
    int nID = 1;
    for (const Case& c : cases) {
        CRecordingCombo combo;
        ASSERT_TRUE(combo.Create(0, c.rect, &parent, static_cast<uint32_t>(nID++)));
        EXPECT_EQ(combo.m_rect.top, c.rect.top);
        EXPECT_EQ(combo.m_rect.Height(), c.nHeight) << "height " << c.rect.bottom - c.rect.top;
        EXPECT_NE(qobject_cast<QComboBox*>(combo.m_hWnd), nullptr);
        EXPECT_NE(combo.GetStyle() & CComboBox::kStyleHasStrings, 0u);
        EXPECT_EQ(combo.AddString("x"), 0);
    }

    CComboBox orphan;
    EXPECT_FALSE(orphan.Create(0, CRect(0, 0, 10, 10), nullptr, 9)) << "no parent widget, no combo box";
}

TEST(ComboBoxControlUnbound, EveryOperationFailsQuietly)
{
    // Never bound to a widget, so each call has to notice the missing window itself. GetCount
    // answers 0, because -1 would disturb loops over the items, and ResetContent has to return
    // without effect.
    CComboBox combo;
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.AddString("a"), -1);
    EXPECT_EQ(combo.SetItemData(0, 1), -1);
    EXPECT_EQ(combo.GetItemData(0), static_cast<uint64_t>(-1));
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.SetCurSel(0), -1);
    EXPECT_EQ(combo.FindString(-1, "a"), -1);
    EXPECT_EQ(combo.SelectString(-1, "a"), -1);
    combo.ResetContent();
}

TEST(ComboBoxControlNotify, OwnerDrawMessagesReachTheirHooks)
{
    class CHookCombo : public CComboBox
    {
    public:
        std::vector<std::string> m_calls;
        void DrawItem(tagDRAWITEMSTRUCT*) override { m_calls.push_back("draw"); }
        void MeasureItem(tagMEASUREITEMSTRUCT*) override { m_calls.push_back("measure"); }
        void DeleteItem(tagDELETEITEMSTRUCT*) override { m_calls.push_back("delete"); }
        // The only one of the four hooks with a return value. OnChildNotify must pass it on
        // through its result argument, so 7 has to appear in nResult.
        int CompareItem(tagCOMPAREITEMSTRUCT*) override
        {
            m_calls.push_back("compare");
            return 7;
        }
    };
    CHookCombo combo;
    int64_t nResult = 0;
    // The record address is 0 in these calls, which is fine here because the hooks ignore their
    // argument. The order of the messages fixes the order expected in m_calls.
    for (uint32_t nMessage : {0x002Bu, 0x002Cu, 0x002Du, 0x0039u})
        EXPECT_TRUE(combo.OnChildNotify(nMessage, 0, 0, &nResult)) << nMessage;
    EXPECT_EQ(combo.m_calls, (std::vector<std::string>{"draw", "measure", "delete", "compare"}));
    EXPECT_EQ(nResult, 7);
}

TEST(StyledComboBox, ArrowFlagAndTransparentLineEdit)
{
    VQQtStyledComboBox combo;
    EXPECT_TRUE(combo.HasArrow());
    combo.SetArrow(false);
    EXPECT_FALSE(combo.HasArrow());

    // Without a line edit the call does nothing and is not remembered. Once the box is editable it
    // has to be repeated, since the line edit exists only from then on.
    combo.MakeLineEditTransparent();
    EXPECT_EQ(combo.lineEdit(), nullptr);
    combo.setEditable(true);
    combo.MakeLineEditTransparent();
    ASSERT_NE(combo.lineEdit(), nullptr);
    EXPECT_EQ(combo.lineEdit()->styleSheet(), "QLineEdit { background: transparent; }");
}

} // namespace vq::test_combo
