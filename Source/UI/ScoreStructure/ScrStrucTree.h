#pragma once
// The score-structure editor's tree: the structure model shown in a tree widget. The open
// scores' items are greyed and only copied; items under "New documents" are moved by dragging,
// copied by dragging with Ctrl, renamed in place and removed, and the context menu of an item
// offers what can be done with it. A drop that would mix sources is refused with a message.

#include "Score/Structure/ScrStrucModel.h"

#include <QtCore/QPointer>

class QTreeWidget;
class QTreeWidgetItem;
class QPoint;

namespace vq {

class CScrStrucTreeWidget;

class CScrStrucTree
{
public:
    // The information box about refused mixing, which its check box keeps from coming again.
    static constexpr unsigned int kIdsDoNotShowAgain = 124;

    CScrStrucTree();
    ~CScrStrucTree();
    CScrStrucTree(const CScrStrucTree&) = delete;
    CScrStrucTree& operator=(const CScrStrucTree&) = delete;

    CScrStrucModel& Model() { return m_model; }
    const CScrStrucModel& Model() const { return m_model; }

    // The widget the tree is shown in, made as a child of the parent; it follows the model.
    QTreeWidget* CreateWidget(QWidget* pParent);
    QTreeWidget* GetWidget() const;
    // The widget's items again from the model, with the item of the id current.
    void Refresh(int nCurrentId = 0);

    CScrStrucItem* GetSelectedItem() const;
    void Select(const CScrStrucItem* pItem);
    QTreeWidgetItem* WidgetItemOf(const CScrStrucItem* pItem) const;

    // A drop of one item on another (null target: nothing happens), as the mouse makes it.
    void Drop(CScrStrucItem* pItem, CScrStrucItem* pTarget, bool bCopy);
    // The context menu of the item at the widget's point.
    void ShowContextMenu(const QPoint& point);
    // The operations of the context menu.
    void CopyToNewDocuments(const CScrStrucItem* pItem);
    void InsertNew(CScrStrucItem* pParent);
    void StartRename(const CScrStrucItem* pItem);
    void Remove(CScrStrucItem* pItem);
    void ShowItemInfo(const CScrStrucItem* pItem);

    // Whether the refused-mixing box is still shown (its check box clears it for the run).
    static inline bool s_bShowMixingInfo = true;

private:
    friend class CScrStrucTreeWidget;
    void OnItemRenamed(QTreeWidgetItem* pWidgetItem);
    void AddWidgetItems(const CScrStrucItem& item, QTreeWidgetItem* pParent);

    CScrStrucModel m_model;
    QPointer<CScrStrucTreeWidget> m_pWidget;
    bool m_bRefreshing = false;
};

} // namespace vq
