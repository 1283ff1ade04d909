#pragma once
// Paints the rows of an owner-drawn list box through the list box's DrawItem, the way a
// Windows owner-drawn list hands each item to its owner.

#include <QtWidgets/QItemDelegate>

namespace vq {

class CListBox;

class VQQtListBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    VQQtListBoxDelegate(CListBox* pListBox, QObject* pParent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CListBox* m_pListBox;
};

} // namespace vq
