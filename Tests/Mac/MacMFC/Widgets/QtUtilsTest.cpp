// Colour conversion, signal guards, shortcuts, list editing, tool-tip texts and the painter
// over a caller's pixel buffer.

#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/GDI/VQQtInMemoryPainter.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "ResourceTables/CommandIds.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaObject>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QWidget>

#include <vector>

namespace vq {
namespace {

// In these values red sits in the lowest byte, then green, then blue. The top byte counts
// transparency, so alpha is 255 minus it: 0x80 gives 127, 0xFF gives 0 and 0x00 is opaque.
TEST(QtUtilsColours, ColourValuesRoundTripWithAlpha)
{
    struct Case
    {
        COLORREF color;
        QColor expected;
    };
    const Case cases[] = {
        {0x000000FF, QColor(255, 0, 0, 255)},        {0xFF0000FF, QColor(255, 0, 0, 0)},
        {0x00336699, QColor(0x99, 0x66, 0x33, 255)}, {0x80FFFFFF, QColor(255, 255, 255, 127)},
        {0x00000000, QColor(0, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        const QColor color = ToQColor(c.color);
        EXPECT_EQ(color, c.expected) << std::hex << c.color;
        // The way back has to rebuild the top byte too, or a half transparent colour would come
        // back as an opaque one.
        EXPECT_EQ(FromQColor(color), c.color) << std::hex << c.color;
    }
}

// A guard does not nest: the inner one's end unblocks what the outer one still guards.
TEST(QtUtilsSignalBlock, GuardsBlockAndAlwaysUnblockAtTheirEnd)
{
    QLineEdit edit;
    QLineEdit other;
    {
        // A null entry in the list is accepted, so callers may pass optional widgets without
        // testing them first.
        VQQtSignalBlock outer{&edit, nullptr};
        EXPECT_TRUE(edit.signalsBlocked());
        {
            VQQtSignalBlock inner{&edit, &other};
            EXPECT_TRUE(other.signalsBlocked());
            // Unblock acts before the scope ends, and BlockSignals(true) then takes hold again,
            // which leaves the destructor real work to do at the closing brace.
            inner.Unblock();
            EXPECT_FALSE(edit.signalsBlocked());
            inner.BlockSignals(true);
            EXPECT_TRUE(edit.signalsBlocked());
        }
        // The outer guard is still alive here, yet its widget already sends signals again.
        EXPECT_FALSE(edit.signalsBlocked());
        EXPECT_FALSE(other.signalsBlocked());
    }
    // The block is set by hand before the guard exists. A guard that restored the earlier state
    // would leave the edit blocked after the scope.
    edit.blockSignals(true);
    {
        VQQtSignalBlock guard(std::vector<QObject*>{&edit});
    }
    EXPECT_FALSE(edit.signalsBlocked()) << "unblocked whatever the state before";
}

TEST(QtUtilsShortcuts, ShortcutCallsACopyOfTheFunction)
{
    QWidget widget;
    int nCalls = 0;
    // The lambda is a temporary that is gone after this statement, so the later activation works
    // only if the shortcut holds its own copy. What the lambda refers to, here nCalls, must still
    // outlive the shortcut.
    QShortcut* pShortcut = InstallShortcut(
        QKeySequence(Qt::CTRL | Qt::Key_K), &widget, [&nCalls]() { ++nCalls; }, Qt::WindowShortcut);
    ASSERT_NE(pShortcut, nullptr);
    EXPECT_EQ(pShortcut->parent(), &widget);
    EXPECT_EQ(pShortcut->context(), Qt::WindowShortcut);
    EXPECT_EQ(pShortcut->key(), QKeySequence(Qt::CTRL | Qt::Key_K));
    // The signal is raised by name through the meta object, which needs neither a key event nor
    // keyboard focus.
    QMetaObject::invokeMethod(pShortcut, "activated");
    EXPECT_EQ(nCalls, 1);
}

TEST(QtUtilsResizing, ChildFollowsItsParentsSize)
{
    QWidget parent;
    auto* pChild = new QWidget(&parent);
    // The start position is off the origin, so the check below shows that the child is moved to
    // 0,0 as well as resized.
    pChild->setGeometry(5, 5, 10, 10);
    InstallResizingWithParent(&parent, pChild);
    // Qt holds back the resize event of a hidden widget until it is shown, so the parent must be
    // visible before the resize can reach the child at once.
    parent.show();
    parent.resize(640, 480);
    EXPECT_EQ(pChild->geometry(), QRect(0, 0, 640, 480));
    // Deleting the child also takes it out of the parent's list of children, so the parent will
    // not delete it a second time.
    delete pChild;
    parent.resize(320, 200); // the filter outlives the child harmlessly
}

// Each getter returns a function that acts on the row that is current when it is called. Moves
// past either end and a removal without a current row leave the list as it is.
TEST(QtUtilsListEditing, MoveAndRemoveTheCurrentRow)
{
    QListWidget list;
    list.addItems({"a", "b", "c"});
    // Joins the item texts into one string, so a single comparison checks both order and count.
    auto texts = [&list]() {
        QString s;
        for (int i = 0; i < list.count(); ++i)
            s += list.item(i)->text();
        return s;
    };
    list.setCurrentRow(0);
    GetMoveListItemUp (&list)();
    EXPECT_EQ(texts(), "abc");
    GetMoveListItemDown (&list)();
    EXPECT_EQ(texts(), "bac");
    // The selection travels with the moved item, so repeated calls keep moving the same one.
    EXPECT_EQ(list.currentRow(), 1);
    GetMoveListItemUp (&list)();
    EXPECT_EQ(texts(), "abc");
    EXPECT_EQ(list.currentRow(), 0);
    list.setCurrentRow(2);
    GetMoveListItemDown (&list)();
    EXPECT_EQ(texts(), "abc");
    GetRemoveListItem (&list)();
    EXPECT_EQ(texts(), "ab");
    // Row -1 means that no row is current.
    list.setCurrentRow(-1);
    GetRemoveListItem (&list)();
    EXPECT_EQ(texts(), "ab");
}

// Command strings hold the status text, a line break and the tool tip.
TEST(QtUtilsToolTips, CommandStringsSplitIntoToolTipAndStatusText)
{
    struct Case
    {
        unsigned int nID;
        const char* toolTip;
        const char* status;
    };
    // Where only one of the two parts has text, it serves as both tool tip and status text. An id
    // without a string gives two empty texts.
    const Case cases[] = {
        {cmd::kFileOpen, "Open", "Open an existing document"},
        {24669, "Failed to create toolbar", "Failed to create toolbar"}, // empty second line
        {25, "Add files to associate", "Add files to associate"},        // no line break
        {3, "", ""},                                                     // no string
        {500, "", ""},                                                   // refused id
    };
    for (const Case& c : cases) {
        const auto [strToolTip, strStatus] = LoadToolTips(c.nID);
        // EXPECT_STREQ tells a null pointer from an empty text, so the last two ids must yield
        // real, empty strings.
        EXPECT_STREQ(strToolTip, c.toolTip) << c.nID;
        EXPECT_STREQ(strStatus, c.status) << c.nID;
    }
}

TEST(QtUtilsInMemoryPainter, PaintsIntoTheCallersBuffer)
{
    // Twelve pixels of 32 bits, stored row after row without padding, so pixel x,y is at index y *
    // 4 + x.
    std::vector<uint32_t> pixels(4 * 3, 0);
    {
        // The painter lives in its own scope, so that painting has ended before the pixels are
        // read.
        VQQtInMemoryPainter painter(reinterpret_cast<unsigned char*>(pixels.data()), 4, 3);
        ASSERT_TRUE(painter.isActive());
        painter.fillRect(QRect(1, 1, 2, 1), QColor(255, 0, 0));
    }
    // Pixels are laid out as 0xAARRGGBB. The rectangle covers x 1 and 2 of row 1, which are
    // indexes 5 and 6; indexes 0 and 7 lie outside it and keep their zero.
    EXPECT_EQ(pixels[1 * 4 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[1 * 4 + 2], 0xFFFF0000u);
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[1 * 4 + 3], 0u);
}

} // namespace
} // namespace vq
