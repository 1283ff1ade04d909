/*
 * Shows channel strips as rows of a grid beneath a line of column titles, without deciding what a
 * row holds. InsertRow has to make a row before SetWidget can fill its cells, and Clear deletes
 * the placed widgets again. The row count is shared by pointer with the scroll area's contents,
 * which take their height hint and painted bands from it. Widths are settled in two directions:
 * the titles set the minimum widths of the columns, then the laid-out columns set the fixed widths
 * of the titles on show and on resize.
 */
#include "UI/Console/MidiConsoleChannelsWidget.h"

#include "Mac/MacMFC/Widgets/VQQtAutoSizeScrollArea.h"
#include "UI/Console/ConsoleImages.h"
#include "UI/Themes/Theme.h"

#include "ui_VQQtMidiConsoleChannelsWidget.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QSpacerItem>

namespace vq {

namespace {

QColor RowColor(CTheme::PaletteRole role)
{
    const CTheme* pTheme = CTheme::Get();
    return pTheme != nullptr ? pTheme->GetPaletteColor(role) : QColor();
}

QSpacerItem* FindSpacer(QGridLayout* pGrid)
{
    for (int i = 0; i < pGrid->count(); ++i) {
        if (QSpacerItem* pSpacer = pGrid->itemAt(i)->spacerItem())
            return pSpacer;
    }
    return nullptr;
}

} // namespace

// The theme is read once, here, so the bands keep these colours for the life of the widget.
VQQtMidiConsoleChannelsScrollAreaWidget::VQQtMidiConsoleChannelsScrollAreaWidget(QWidget* parent)
    : QWidget(parent), m_evenColor(RowColor(CTheme::PaletteRole::ChannelRowEven)),
      m_oddColor(RowColor(CTheme::PaletteRole::ChannelRowOdd))
{}

QSize VQQtMidiConsoleChannelsScrollAreaWidget::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // Until SetRowCount has attached a count, the inherited hint stands.
    if (m_pRowCount != nullptr && *m_pRowCount == 0)
        size.setHeight(0);
    return size;
}

void VQQtMidiConsoleChannelsScrollAreaWidget::paintEvent(QPaintEvent* pEvent)
{
    auto* pGrid = qobject_cast<QGridLayout*>(layout());
    if (pGrid != nullptr && m_pRowCount != nullptr) {
        QPainter painter(this);
        const double h = pGrid->horizontalSpacing();
        const double v = pGrid->verticalSpacing();
        for (int i = 0; i < *m_pRowCount; ++i) {
            for (int j = 0; j < VQQtMidiConsoleChannelsWidget::kColumns; ++j) {
                const QRect cell = pGrid->cellRect(i, j);
                // Each band reaches half a spacing beyond its cell so that neighbours meet without
                // a gap. With a spacing of 6, a cell at x 10 of width 40 is painted from 7 to 53,
                // and the next cell, at 56, starts its band at 53.
                const QRectF band(cell.x() - h / 2, cell.y() - v / 2, cell.width() + h, cell.height() + v);
                painter.fillRect(band, i % 2 == 0 ? m_evenColor : m_oddColor);
            }
        }
    }
    QWidget::paintEvent(pEvent);
}

VQQtMidiConsoleChannelsWidget::VQQtMidiConsoleChannelsWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_pForm(std::make_unique<Ui::VQQtMidiConsoleChannelsWidget>())
{
    m_pForm->setupUi(this);
    m_pForm->scrollArea->SetOrientation(Qt::Vertical);
    // The style sheets come before the minimum widths are measured, since they can change the
    // buttons' size hints.
    const QString portSheet = ConsoleToolButtonStyleSheet(kPortButtonKey);
    m_pForm->btnPartName->setStyleSheet(portSheet);
    m_pForm->btnPort->setStyleSheet(portSheet);
    m_pForm->btnLock->setStyleSheet(ConsoleToolButtonStyleSheet(kLockButtonKey));
    SetMinimumColumnWidths(true);
    m_pForm->btnPartName->hide();
    // The contents read the live count through this pointer, so InsertRow and Clear need not
    // report to them.
    m_pForm->scrollAreaWidgetContents->SetRowCount(&m_nRowCount);
}

// Defined here because deleting the form needs its complete type, which the header only declares.
VQQtMidiConsoleChannelsWidget::~VQQtMidiConsoleChannelsWidget() = default;

QGridLayout* VQQtMidiConsoleChannelsWidget::GetGrid() const
{
    return m_pForm->scrollLayout;
}

QWidget* VQQtMidiConsoleChannelsWidget::GetHeaderCell(int nColumn) const
{
    QLayoutItem* pItem = m_pForm->headerLayout->itemAt(nColumn);
    return pItem != nullptr ? pItem->widget() : nullptr;
}

QWidget* VQQtMidiConsoleChannelsWidget::GetContents() const
{
    return m_pForm->scrollAreaWidgetContents;
}

void VQQtMidiConsoleChannelsWidget::InsertRow(int nRow)
{
    const int n = m_nRowCount;
    if (nRow < 0 || nRow > n)
        return;
    QGridLayout* pGrid = m_pForm->scrollLayout;
    QSpacerItem* pSpacer = FindSpacer(pGrid);
    if (pSpacer != nullptr)
        pGrid->removeItem(pSpacer);
    // Rows move from the bottom up, so the row below is already vacated when a widget arrives.
    // With three rows and an insertion at 1, row 2 goes to 3, then row 1 to 2, and row 1 is left
    // empty for the new strip.
    for (int r = n - 1; r >= nRow; --r) {
        for (int c = 0; c < kColumns; ++c) {
            QLayoutItem* pItem = pGrid->itemAtPosition(r, c);
            if (pItem == nullptr || pItem->widget() == nullptr)
                continue;
            QWidget* pWidget = pItem->widget();
            const Qt::Alignment alignment = pItem->alignment();
            pGrid->removeWidget(pWidget);
            pGrid->addWidget(pWidget, r + 1, c, alignment);
        }
    }
    pGrid->setRowMinimumHeight(n, kRowHeight);
    m_nRowCount = n + 1;
    // The spacer goes back below the new last row, whose index is n.
    if (pSpacer != nullptr)
        pGrid->addItem(pSpacer, n + 1, 0);
}

void VQQtMidiConsoleChannelsWidget::SetWidget(QWidget* pWidget, int nRow, int nColumn, Qt::Alignment alignment)
{
    if (pWidget == nullptr || nRow < 0 || nRow >= m_nRowCount || nColumn < 0 || nColumn >= kColumns)
        return;
    m_pForm->scrollLayout->addWidget(pWidget, nRow, nColumn, alignment);
}

void VQQtMidiConsoleChannelsWidget::Clear()
{
    QGridLayout* pGrid = m_pForm->scrollLayout;
    for (int r = 0; r < m_nRowCount; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            QLayoutItem* pItem = pGrid->itemAtPosition(r, c);
            // The spacer stays in the grid, where the next InsertRow looks for it.
            if (pItem == nullptr || pItem->spacerItem() != nullptr)
                continue;
            QWidget* pWidget = pItem->widget();
            // Removing an item from a layout deletes neither the item nor its widget, so both are
            // deleted here.
            pGrid->removeItem(pItem);
            delete pWidget;
            delete pItem;
        }
    }
    m_nRowCount = 0;
}

void VQQtMidiConsoleChannelsWidget::AdjustHeaderWidths()
{
    QGridLayout* pGrid = m_pForm->scrollLayout;
    if (m_nRowCount == 0)
        return;
    for (int i = 0; i < kColumns; ++i) {
        QWidget* pCell = GetHeaderCell(i);
        // The first row stands for its whole column; a column without an item there keeps its
        // title's width.
        if (pCell != nullptr && pGrid->itemAtPosition(0, i) != nullptr)
            pCell->setFixedWidth(pGrid->cellRect(0, i).width());
    }
}

void VQQtMidiConsoleChannelsWidget::SetMinimumColumnWidths(bool bWithLock)
{
    for (int i = 0; i < kColumns; ++i) {
        QWidget* pCell = GetHeaderCell(i);
        const int nWidth = pCell != nullptr ? pCell->minimumSizeHint().width() : 0;
        // Without the lock, its column may shrink to nothing.
        m_pForm->scrollLayout->setColumnMinimumWidth(i, i == kLockColumn && !bWithLock ? 0 : nWidth);
    }
}

void VQQtMidiConsoleChannelsWidget::UpdateGeometry()
{
    m_pForm->scrollArea->updateGeometry();
}

QToolButton* VQQtMidiConsoleChannelsWidget::GetLockBtn() const
{
    return m_pForm->btnLock;
}

QToolButton* VQQtMidiConsoleChannelsWidget::GetPortBtn() const
{
    return m_pForm->btnPort;
}

QLabel* VQQtMidiConsoleChannelsWidget::GetLabelMute() const
{
    return m_pForm->labelMute;
}

QLabel* VQQtMidiConsoleChannelsWidget::GetLabelChannel() const
{
    return m_pForm->labelChannel;
}

void VQQtMidiConsoleChannelsWidget::resizeEvent(QResizeEvent* pEvent)
{
    AdjustHeaderWidths();
    QWidget::resizeEvent(pEvent);
}

void VQQtMidiConsoleChannelsWidget::showEvent(QShowEvent* pEvent)
{
    AdjustHeaderWidths();
    QWidget::showEvent(pEvent);
}

} // namespace vq
