/*
 * Translates a Qt paint request into a Windows owner-draw record and hands it to the list box's
 * DrawItem. The check box, if the row has one, is painted first by the Qt base class helpers, and
 * its width is then taken off the row's rectangle. The record and its drawing context are locals,
 * so DrawItem must not keep pointers to them.
 */
#include "Mac/MacMFC/Controls/VQQtListBoxDelegate.h"

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

namespace vq {

namespace {

constexpr uint32_t kOwnerDrawListBox = 2;
constexpr uint32_t kDrawEntire = 1;
constexpr uint32_t kStateSelected = 1;

} // namespace

// The list box is borrowed, not owned, and must outlive any painting done through this delegate.
VQQtListBoxDelegate::VQQtListBoxDelegate(CListBox* pListBox, QObject* pParent)
    : QItemDelegate(pParent), m_pListBox(pListBox)
{}

void VQQtListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect checkRect;
    if (index.model() != nullptr) {
        const QVariant checkState = index.model()->data(index, Qt::CheckStateRole);
        // A row without a check state returns an invalid variant; checkRect then stays empty and
        // the row keeps its full width.
        if (checkState.isValid()) {
            checkRect = doCheck(option, option.rect, checkState);
            drawCheck(painter, option, checkRect, static_cast<Qt::CheckState>(checkState.toInt()));
        }
    }
    if (m_pListBox == nullptr)
        return;

    tagDRAWITEMSTRUCT record{};
    record.CtlType = kOwnerDrawListBox;
    record.CtlID = static_cast<uint32_t>(m_pListBox->GetDlgCtrlID());
    record.itemID = static_cast<uint32_t>(index.row());
    record.itemAction = kDrawEntire;
    record.itemState = option.state.testFlag(QStyle::State_Selected) ? kStateSelected : 0;
    // No window is supplied, so the drawing has to go through hDC.
    record.hwndItem = nullptr;
    const QRect& rect = option.rect;
    record.rcItem = tagRECT{rect.left(), rect.top(), rect.right(), rect.bottom()};
    // Moves the owner's area past the check box: a row starting at 0 with a box 16 wide gives
    // DrawItem a left edge of 16.
    if (!checkRect.isEmpty())
        record.rcItem.left += checkRect.width();
    record.itemData = m_pListBox->GetItemData(index.row());

    CDC dc(m_pListBox, painter, nullptr);
    // The context starts with the painter's current pen and brush colours as its text and
    // background colours.
    dc.SetTextColor(FromQColor(painter->pen().color()));
    dc.SetBkColor(FromQColor(painter->brush().color()));
    record.hDC = &dc;
    m_pListBox->DrawItem(&record);
    // The painter is Qt's; the context must not delete it.
    dc.Detach();
}

} // namespace vq
