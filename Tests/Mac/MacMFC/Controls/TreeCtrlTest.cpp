/*
 * Drives the tree wrapper over a real QTreeWidget and compares its answers with the widget's own
 * state. A tree item handle is the Qt item's pointer, so the tests call Qt methods directly on the
 * handles they get back. The fixture creates the tree in its constructor, where a fatal assertion
 * is not possible, and keeps the result for each test to assert first. Some operations give only
 * empty answers, and the last test pins those down.
 */
#include "Mac/MacMFC/Controls/TreeCtrl.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include <cstdint>

namespace vq::test_tree {

class TreeCtrlTest : public ::testing::Test
{
protected:
    TreeCtrlTest()
    {
        m_parent.Attach(&m_parentWidget);
        m_bCreated = m_tree.Create(0x50000000, CRect(0, 0, 200, 200), &m_parent, 60);
    }
    ~TreeCtrlTest() override
    {
        // The tree goes first, while its parent is still bound.
        m_tree.DestroyWindow();
        m_parent.Detach();
    }

    // Fills in only the parent, the text and lParam and leaves the rest zero. A null parent makes
    // a top-level item. The cast is needed because the record's text pointer is not const.
    HTREEITEM Insert(const char* pszText, HTREEITEM hParent = nullptr)
    {
        tagTVINSERTSTRUCTA tvis{};
        tvis.hParent = hParent;
        tvis.item.pszText = const_cast<char*>(pszText);
        tvis.item.lParam = 77; // ignored: item data is set only by SetItemData
        return m_tree.InsertItem(&tvis);
    }

    QWidget m_parentWidget;
    CWnd m_parent;
    CTreeCtrl m_tree;
    bool m_bCreated = false;
};

TEST_F(TreeCtrlTest, InsertItemBuildsTheTreeInCallOrder)
{
    ASSERT_TRUE(m_bCreated);
    auto* pWidget = qobject_cast<QTreeWidget*>(m_tree.m_hWnd);
    ASSERT_NE(pWidget, nullptr);
    EXPECT_EQ(m_tree.GetRootItem(), nullptr);

    HTREEITEM hRoot = Insert("Strings");
    HTREEITEM hViolin = Insert("Violin", hRoot);
    HTREEITEM hCello = Insert("Cello", hRoot);
    // Only top-level items are counted: three items exist here, but two of them are children.
    EXPECT_EQ(m_tree.GetCount(), 1u);
    EXPECT_EQ(m_tree.GetRootItem(), hRoot);
    ASSERT_EQ(hRoot->childCount(), 2);
    EXPECT_EQ(hRoot->child(0), hViolin);
    EXPECT_EQ(hRoot->child(1), hCello);

    // The root marker and the text-callback marker are no pointers.
    tagTVINSERTSTRUCTA tvis{};
    // The marker is widened to pointer size with its sign kept. Following it, or the text marker
    // below, would read an invalid address, so InsertItem has to recognise both values first.
    tvis.hParent = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
    tvis.item.pszText = reinterpret_cast<char*>(-1);
    HTREEITEM hSecond = m_tree.InsertItem(&tvis);
    HTREEITEM hThird = Insert(nullptr);
    EXPECT_EQ(m_tree.GetCount(), 3u);
    EXPECT_EQ(pWidget->topLevelItem(1), hSecond);
    EXPECT_EQ(pWidget->topLevelItem(2), hThird);
    EXPECT_EQ(m_tree.GetItemText(hSecond), "");
    EXPECT_EQ(m_tree.GetItemText(hCello), "Cello");
    EXPECT_EQ(m_tree.GetItemText(nullptr), "");
    EXPECT_EQ(m_tree.InsertItem(nullptr), nullptr);

    // This deletes the Qt items, so the handles taken above must not be used afterwards.
    EXPECT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetCount(), 0u);
}

TEST_F(TreeCtrlTest, ItemDataKeepsAll64Bits)
{
    ASSERT_TRUE(m_bCreated);
    HTREEITEM hItem = Insert("Oboe");
    // Zero although Insert passed 77 in lParam.
    EXPECT_EQ(m_tree.GetItemData(hItem), 0u);
    struct Case
    {
        uint64_t nData;
    };
    // The second value sets both the highest and the lowest bit, which storage in 32 bits or in a
    // double would lose. The 0 comes after nonzero data, so it has to be really written.
    for (const Case c : {Case{0xFFFFFFFFFFFFFFFFull}, Case{0x8000000000000001ull}, Case{0}, Case{42}}) {
        EXPECT_TRUE(m_tree.SetItemData(hItem, c.nData));
        EXPECT_EQ(m_tree.GetItemData(hItem), c.nData) << std::hex << c.nData;
    }
    // Replaces the stored 42 behind the wrapper's back. Data that does not convert to a number
    // reads as 0.
    hItem->setData(0, Qt::UserRole, QStringLiteral("not a number"));
    EXPECT_EQ(m_tree.GetItemData(hItem), 0u);
    EXPECT_FALSE(m_tree.SetItemData(nullptr, 1));
    EXPECT_EQ(m_tree.GetItemData(nullptr), 0u);
}

TEST_F(TreeCtrlTest, ExpandAndSelect)
{
    ASSERT_TRUE(m_bCreated);
    HTREEITEM hRoot = Insert("Brass");
    HTREEITEM hHorn = Insert("Horn", hRoot);
    HTREEITEM hTuba = Insert("Tuba", hRoot);
    struct Case
    {
        uint32_t nCode;
        bool bExpanded;
    };
    // The state carries over from row to row, so the order matters. Code 2 expands, 1 collapses
    // and 3 toggles: from collapsed, 2, 3, 3 gives open, closed, open. Code 7 contains both bits
    // of 3 but must leave the open item open. The repeated 1 still returns true though nothing
    // changes.
    const Case cases[] = {{2, true}, {3, false}, {3, true}, {7, true}, {1, false}, {1, false}, {3, true}};
    for (const Case& c : cases) {
        EXPECT_TRUE(m_tree.Expand(hRoot, c.nCode)) << "code " << c.nCode;
        EXPECT_EQ(hRoot->isExpanded(), c.bExpanded) << "code " << c.nCode;
    }
    EXPECT_FALSE(m_tree.Expand(nullptr, 2));

    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(m_tree.SelectItem(hHorn));
    EXPECT_EQ(m_tree.GetSelectedItem(), hHorn);
    EXPECT_TRUE(m_tree.SelectItem(hTuba));
    EXPECT_EQ(m_tree.GetSelectedItem(), hTuba);
    EXPECT_FALSE(m_tree.SelectItem(nullptr));
}

TEST_F(TreeCtrlTest, ShimOperationsAnswerEmpty)
{
    ASSERT_TRUE(m_bCreated);
    HTREEITEM hItem = Insert("Flute");
    // Arbitrary start values, to show that a failed image query leaves its outputs alone; HitTest
    // below does reset its flags to 0.
    int nImage = 4;
    int nSelected = 5;
    EXPECT_FALSE(m_tree.GetItemImage(hItem, nImage, nSelected));
    EXPECT_EQ(nImage, 4);
    EXPECT_EQ(nSelected, 5);
    EXPECT_EQ(m_tree.GetItemState(hItem, 0xFF), 0u);
    EXPECT_FALSE(m_tree.ItemHasChildren(hItem));
    uint32_t nFlags = 9;
    EXPECT_EQ(m_tree.HitTest(CPoint(1, 1), &nFlags), nullptr);
    EXPECT_EQ(nFlags, 0u);
    EXPECT_EQ(m_tree.CreateDragImage(hItem), nullptr);
    EXPECT_FALSE(m_tree.GetCheck(hItem));
    EXPECT_FALSE(m_tree.SetCheck(hItem));
    // This overload inserts nothing and returns null, which the unchanged count of 1 confirms.
    EXPECT_EQ(m_tree.InsertItem(1, "x", 0, 0, 0, 0, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(m_tree.GetCount(), 1u);
}

} // namespace vq::test_tree
