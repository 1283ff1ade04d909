#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace vq::test_edit {

class EditControlTest : public ::testing::Test
{
protected:
    static constexpr int kID = 500;

    EditControlTest() : m_pLineEdit(new QLineEdit(&m_dialogWidget))
    {
        CWnd::SetControlID(m_pLineEdit, kID, 0);
        m_dialog.Attach(&m_dialogWidget);
        m_edit.SubclassDlgItem(kID, &m_dialog);
    }

    QWidget m_dialogWidget;
    QLineEdit* m_pLineEdit;
    CWnd m_dialog;
    CEdit m_edit;
};

TEST_F(EditControlTest, SetSelSelectsSilently)
{
    ASSERT_EQ(m_edit.m_hWnd, m_pLineEdit);
    QSignalSpy selectionChanged(m_pLineEdit, &QLineEdit::selectionChanged);
    QSignalSpy cursorMoved(m_pLineEdit, &QLineEdit::cursorPositionChanged);

    struct Case
    {
        const char* pszText;
        int nStart;
        int nEnd;
        const char* pszSelected;
        const char* pszName;
    };
    const Case cases[] = {
        {"120", 0, -1, "120", "0 to -1 selects all"},       {"120", -1, 2, "", "start -1 removes the selection"},
        {"120", -1, -1, "", "start -1 with any end"},       {"abcdefg", 2, 5, "cde", "a range"},
        {"abcdefg", 0, 3, "abc", "a range from the start"},
    };
    for (const Case& c : cases) {
        m_pLineEdit->setText(QString::fromUtf8(c.pszText));
        m_pLineEdit->selectAll(); // something to replace or remove
        selectionChanged.clear();
        cursorMoved.clear();
        m_edit.SetSel(c.nStart, c.nEnd);
        EXPECT_EQ(m_pLineEdit->selectedText(), QString::fromUtf8(c.pszSelected)) << c.pszName;
        EXPECT_EQ(selectionChanged.count(), 0) << c.pszName;
        EXPECT_EQ(cursorMoved.count(), 0) << c.pszName;
        EXPECT_FALSE(m_pLineEdit->signalsBlocked()) << c.pszName;
    }

    m_pLineEdit->setText("abcdefg");
    m_edit.SetSel(uint32_t{0x0005'0002});
    EXPECT_EQ(m_pLineEdit->selectedText(), "cde") << "packed start and end";
}

// After the history is emptied an undo takes back only what was typed since: the text, cursor,
// selection and modified flag stay, no change is reported and nothing is logged.
TEST_F(EditControlTest, ClearUndoHistoryKeepsTheTextAndUndoGoesBackNoFurther)
{
    struct Case
    {
        int nStart;
        int nLength; // negative: the cursor at the selection's start
        int nCursor;
        const char* pszSelected;
        const char* pszName;
    };
    const Case cases[] = {
        {-1, 0, 1, "", "the cursor inside the text"},
        {1, 2, 3, "23", "a selection with the cursor at its end"},
        {3, -2, 1, "23", "a selection with the cursor at its start"},
    };
    for (const Case& c : cases) {
        m_pLineEdit->clear();
        QTest::keyClicks(m_pLineEdit, "1234");
        ASSERT_TRUE(m_edit.CanUndo()) << c.pszName;
        if (c.nStart < 0)
            m_pLineEdit->setCursorPosition(c.nCursor);
        else
            m_pLineEdit->setSelection(c.nStart, c.nLength);
        QSignalSpy textChanged(m_pLineEdit, &QLineEdit::textChanged);
        QSignalSpy selectionChanged(m_pLineEdit, &QLineEdit::selectionChanged);
        ::testing::internal::CaptureStderr();
        m_edit.ClearUndoHistory();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.pszName;
        EXPECT_FALSE(m_edit.CanUndo()) << c.pszName;
        EXPECT_EQ(m_pLineEdit->text(), "1234") << c.pszName;
        EXPECT_EQ(m_pLineEdit->cursorPosition(), c.nCursor) << c.pszName;
        EXPECT_EQ(m_pLineEdit->selectedText(), QString::fromUtf8(c.pszSelected)) << c.pszName;
        EXPECT_TRUE(m_pLineEdit->isModified()) << c.pszName;
        EXPECT_EQ(textChanged.count(), 0) << c.pszName;
        EXPECT_EQ(selectionChanged.count(), 0) << c.pszName;

        QTest::keyClicks(m_pLineEdit, "x");
        m_edit.Undo();
        EXPECT_EQ(m_pLineEdit->text(), "1234") << c.pszName << ": back to the text of the clearing";
        EXPECT_FALSE(m_edit.CanUndo()) << c.pszName;
    }
}

TEST(EditControlUnbound, SetSelWithoutAWidgetDoesNothing)
{
    CEdit edit;
    edit.SetSel(0, -1);
    edit.SetSel(uint32_t{0x0005'0002});
    edit.ClearUndoHistory();
    EXPECT_EQ(edit.m_hWnd, nullptr);
}

TEST(EditControlCreate, CreateMakesAlignedSingleLineEdits)
{
    QWidget parentWidget;
    CWnd parent;
    parent.Attach(&parentWidget);

    const Qt::Alignment defaultAlignment = QLineEdit().alignment() & Qt::AlignHorizontal_Mask;
    struct Case
    {
        uint32_t dwStyle;
        Qt::Alignment alignment;
        const char* pszName;
    };
    const Case cases[] = {
        {0x0000, Qt::AlignLeft, "ES_LEFT"},
        {0x0001, Qt::AlignHCenter, "ES_CENTER"},
        {0x0002, Qt::AlignRight, "ES_RIGHT"},
        {0x0004, defaultAlignment, "ES_MULTILINE stays one line, left"},
        {0x0003, defaultAlignment, "style 3 keeps the default"},
    };
    uint32_t nID = 1;
    for (const Case& c : cases) {
        CEdit edit;
        ASSERT_TRUE(edit.Create(c.dwStyle, CRect(0, 0, 60, 20), &parent, nID++)) << c.pszName;
        auto* pLineEdit = qobject_cast<QLineEdit*>(edit.m_hWnd);
        ASSERT_NE(pLineEdit, nullptr) << c.pszName;
        EXPECT_EQ(pLineEdit->alignment() & Qt::AlignHorizontal_Mask, c.alignment) << c.pszName;
        EXPECT_EQ(pLineEdit->parentWidget(), &parentWidget) << c.pszName;
        ControlID controlID;
        ASSERT_EQ(GetControlID(pLineEdit, &controlID), 0) << c.pszName;
        EXPECT_EQ(controlID.kind, kControlKindEdit) << c.pszName;
    }
}

} // namespace vq::test_edit
