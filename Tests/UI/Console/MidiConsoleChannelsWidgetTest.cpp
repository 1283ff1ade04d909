// The channel strip table: rows inserted as strips come, widgets kept with their alignments,
// the spacer below the last row, the lock column's width and the rows' alternating colours.

#include "UI/Console/MidiConsoleChannelsWidget.h"

#include "Support/ScopedTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>

#include <memory>

namespace vq {
namespace {

class ChannelsWidgetTest : public ::testing::Test
{
protected:
    test::ScopedTheme m_theme{std::make_unique<CLightTheme>()};

    // A row of labels named "r<row>c<column>", as a strip places its widgets.
    static void FillRow(VQQtMidiConsoleChannelsWidget& table, int nRow, const char* pszTag)
    {
        // The row must exist first, because SetWidget refuses a cell in a row the table does not
        // have. Column 9 gets an alignment of its own so that a test can see whether alignments
        // move along with their widgets.
        table.InsertRow(nRow);
        for (int c = 0; c < VQQtMidiConsoleChannelsWidget::kColumns; ++c) {
            auto* pLabel = new QLabel(QStringLiteral("%1%2").arg(QLatin1String(pszTag)).arg(c), &table);
            table.SetWidget(pLabel, nRow, c, c == 9 ? Qt::AlignLeft : Qt::AlignCenter);
        }
    }
    static QString TextAt(const VQQtMidiConsoleChannelsWidget& table, int nRow, int nColumn)
    {
        // An empty cell has no item and a spacer has no widget; both end as an empty string, the
        // same as a label without text.
        QLayoutItem* pItem = table.GetGrid()->itemAtPosition(nRow, nColumn);
        auto* pLabel = pItem != nullptr ? qobject_cast<QLabel*>(pItem->widget()) : nullptr;
        return pLabel != nullptr ? pLabel->text() : QString();
    }
    static int SpacerRow(const VQQtMidiConsoleChannelsWidget& table)
    {
        QGridLayout* pGrid = table.GetGrid();
        // The grid cannot be asked for its spacer directly, so its items are searched and the row
        // of the first spacer is returned, or -1 if there is none.
        for (int i = 0; i < pGrid->count(); ++i) {
            if (pGrid->itemAt(i)->spacerItem() != nullptr) {
                int nRow = 0, nColumn = 0, nRowSpan = 0, nColumnSpan = 0;
                pGrid->getItemPosition(i, &nRow, &nColumn, &nRowSpan, &nColumnSpan);
                return nRow;
            }
        }
        return -1;
    }
};

TEST_F(ChannelsWidgetTest, WithoutRowsTheContentsAskForNoHeight)
{
    VQQtMidiConsoleChannelsWidget table;
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetContents()->sizeHint().height(), 0);
    FillRow(table, 0, "a");
    EXPECT_GE(table.GetContents()->sizeHint().height(), VQQtMidiConsoleChannelsWidget::kRowHeight);
    table.Clear();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetContents()->sizeHint().height(), 0);
    // This holds right after Clear, without the event loop running in between.
    EXPECT_EQ(TextAt(table, 0, 0), QString()) << "the strips' widgets are gone";
}

TEST_F(ChannelsWidgetTest, InsertingInTheMiddleMovesTheLowerRowsWithTheirAlignments)
{
    VQQtMidiConsoleChannelsWidget table;
    FillRow(table, 0, "a");
    FillRow(table, 1, "b");
    // Inserting at 1 again pushes "b" down to row 2, giving the order a, m, b.
    FillRow(table, 1, "m");
    ASSERT_EQ(table.GetRowCount(), 3);
    for (int c = 0; c < VQQtMidiConsoleChannelsWidget::kColumns; ++c) {
        EXPECT_EQ(TextAt(table, 0, c), QStringLiteral("a%1").arg(c));
        EXPECT_EQ(TextAt(table, 1, c), QStringLiteral("m%1").arg(c));
        EXPECT_EQ(TextAt(table, 2, c), QStringLiteral("b%1").arg(c));
    }
    // Row 2 is the one that moved, so both alignments must have been carried over from row 1.
    EXPECT_EQ(table.GetGrid()->itemAtPosition(2, 9)->alignment(), Qt::AlignLeft);
    EXPECT_EQ(table.GetGrid()->itemAtPosition(2, 3)->alignment(), Qt::AlignCenter);
    EXPECT_EQ(SpacerRow(table), 3) << "the spacer stays below the last row";
    EXPECT_EQ(table.GetGrid()->rowMinimumHeight(2), VQQtMidiConsoleChannelsWidget::kRowHeight);

    // Rows outside the table are refused, and so are cells outside the rows and columns.
    table.InsertRow(5);
    table.InsertRow(-1);
    EXPECT_EQ(table.GetRowCount(), 3);
    for (const auto& [nRow, nColumn] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 12}}) {
        // The label lives on the stack without a parent and dies at the end of each pass, so a
        // refused widget must not be left in the grid.
        QLabel stray(QStringLiteral("stray"));
        table.SetWidget(&stray, nRow, nColumn, Qt::AlignCenter);
        EXPECT_EQ(table.GetGrid()->indexOf(&stray), -1) << nRow << "," << nColumn;
    }
}

TEST_F(ChannelsWidgetTest, TheLockColumnHasNoWidthForAFileAndTitlesFollowTheirColumns)
{
    VQQtMidiConsoleChannelsWidget table;
    const int nLockWidth = table.GetGrid()->columnMinimumWidth(VQQtMidiConsoleChannelsWidget::kLockColumn);
    EXPECT_GT(nLockWidth, 0);
    // False stands for a file, which has no lock; only the lock column's minimum width has to drop
    // to zero, as the check of column 4 shows.
    table.SetMinimumColumnWidths(false);
    EXPECT_EQ(table.GetGrid()->columnMinimumWidth(VQQtMidiConsoleChannelsWidget::kLockColumn), 0);
    EXPECT_GT(table.GetGrid()->columnMinimumWidth(4), 0);

    FillRow(table, 0, "a");
    table.resize(900, 200);
    table.show();
    // The grid has real cell widths only once the table is shown and its layout has run, so the
    // header is adjusted after that.
    QCoreApplication::processEvents();
    table.AdjustHeaderWidths();
    for (int c = 0; c < VQQtMidiConsoleChannelsWidget::kColumns; ++c)
        EXPECT_EQ(table.GetHeaderCell(c)->width(), table.GetGrid()->cellRect(0, c).width()) << c;
}

TEST_F(ChannelsWidgetTest, RowsAlternateTheThemesTwoChannelRowColours)
{
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        // Both arms are converted to the base pointer because the conditional needs one common
        // type. The table is created after the theme and destroyed before it, so it lives entirely
        // under that theme.
        test::ScopedTheme theme(nTheme == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                            : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        VQQtMidiConsoleChannelsWidget table;
        for (int r = 0; r < 3; ++r)
            FillRow(table, r, "x");
        table.resize(900, 300);
        table.show();
        QCoreApplication::processEvents();
        QWidget* pContents = table.GetContents();
        const QImage image = pContents->grab().toImage();
        const QColor even = theme->GetPaletteColor(CTheme::PaletteRole::ChannelRowEven);
        const QColor odd = theme->GetPaletteColor(CTheme::PaletteRole::ChannelRowOdd);
        // With equal colours the check of the bands below would prove nothing.
        ASSERT_NE(even, odd);
        for (int r = 0; r < 3; ++r) {
            // Between the cells of columns 0 and 1: only the row's band shows there.
            const QRect left = table.GetGrid()->cellRect(r, 0);
            // QRect::right() is the last column inside the cell, so one more is the first pixel of
            // the gap. The grid's rectangles and the grabbed image share the contents widget's
            // coordinates.
            const QPoint probe(left.right() + 1, left.center().y());
            // The image is in device pixels: at a ratio of 2 the point (100, 12) is read at (200,
            // 24).
            const qreal ratio = image.devicePixelRatio();
            EXPECT_EQ(image.pixelColor(int(probe.x() * ratio), int(probe.y() * ratio)), r % 2 == 0 ? even : odd)
                << "theme " << nTheme << " row " << r;
        }
    }
}

} // namespace
} // namespace vq
