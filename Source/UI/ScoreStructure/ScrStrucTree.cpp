#include "UI/ScoreStructure/ScrStrucTree.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/UiLogging.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

namespace vq {

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr uint32_t kFirstVoiceColourProperty = 1554;
// The colour of the open scores' items, which are only read.
const QColor kOriginalColour(0x80, 0x80, 0x80);

QString Tr(const char* pszText)
{
    return QCoreApplication::translate("CScrStrucDlg", pszText);
}

QString ToQt(const CString& str)
{
    return QString::fromUtf8(str.GetString());
}

// A voice colour of the application's settings (0x00BBGGRR).
QColor VoiceColour(int nVoice)
{
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    if (pApp == nullptr || nVoice < 0 || nVoice > 3)
        return QColor(Qt::black);
    const uint32_t nColour = pApp->GetPropertyValue_dword(kFirstVoiceColourProperty + static_cast<uint32_t>(nVoice));
    return QColor(static_cast<int>(nColour & 0xFF), static_cast<int>((nColour >> 8) & 0xFF),
                  static_cast<int>((nColour >> 16) & 0xFF));
}

} // namespace

// The tree widget: drags go by the mouse within the tree, without the platform's drag and
// drop, so that a drag is one press, moves and a release over the target.
class CScrStrucTreeWidget : public QTreeWidget
{
public:
    CScrStrucTreeWidget(CScrStrucTree& tree, QWidget* pParent) : QTreeWidget(pParent), m_tree(tree)
    {
        setObjectName(QStringLiteral("structureTree"));
        setHeaderHidden(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::EditKeyPressed);
        setContextMenuPolicy(Qt::DefaultContextMenu);
        connect(this, &QTreeWidget::itemChanged, this,
                [this](QTreeWidgetItem* pItem, int) { m_tree.OnItemRenamed(pItem); });
    }

    CScrStrucItem* ItemAt(const QPoint& point) const
    {
        QTreeWidgetItem* pWidgetItem = itemAt(point);
        return pWidgetItem != nullptr ? m_tree.Model().Find(pWidgetItem->data(0, kIdRole).toInt()) : nullptr;
    }

protected:
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        QTreeWidget::mousePressEvent(pEvent);
        m_nDragId = 0;
        m_bDragging = false;
        if (pEvent->button() == Qt::LeftButton) {
            if (CScrStrucItem* pItem = ItemAt(pEvent->position().toPoint())) {
                m_nDragId = pItem->nId;
                m_pressPoint = pEvent->position().toPoint();
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        if (m_nDragId == 0) {
            QTreeWidget::mouseMoveEvent(pEvent);
            return;
        }
        if ((pEvent->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_bDragging = true;
            viewport()->setCursor(Qt::DragMoveCursor);
        }
    }
    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        const int nDragId = m_nDragId;
        const bool bDragging = m_bDragging;
        m_nDragId = 0;
        m_bDragging = false;
        viewport()->unsetCursor();
        if (!bDragging || pEvent->button() != Qt::LeftButton) {
            QTreeWidget::mouseReleaseEvent(pEvent);
            return;
        }
        CScrStrucItem* pItem = m_tree.Model().Find(nDragId);
        CScrStrucItem* pTarget = ItemAt(pEvent->position().toPoint());
        if (pItem != nullptr && pTarget != nullptr && pTarget != pItem)
            m_tree.Drop(pItem, pTarget, (pEvent->modifiers() & Qt::ControlModifier) != 0);
    }
    void contextMenuEvent(QContextMenuEvent* pEvent) override { m_tree.ShowContextMenu(pEvent->pos()); }

private:
    CScrStrucTree& m_tree;
    int m_nDragId = 0;
    bool m_bDragging = false;
    QPoint m_pressPoint;
};

CScrStrucTree::CScrStrucTree() = default;

CScrStrucTree::~CScrStrucTree()
{
    delete m_pWidget.data();
}

QTreeWidget* CScrStrucTree::CreateWidget(QWidget* pParent)
{
    delete m_pWidget.data();
    m_pWidget = new CScrStrucTreeWidget(*this, pParent);
    Refresh();
    return m_pWidget;
}

QTreeWidget* CScrStrucTree::GetWidget() const
{
    return m_pWidget;
}

void CScrStrucTree::AddWidgetItems(const CScrStrucItem& item, QTreeWidgetItem* pParent)
{
    auto* pWidgetItem = new QTreeWidgetItem(pParent);
    pWidgetItem->setText(0, ToQt(item.strName));
    pWidgetItem->setData(0, kIdRole, item.nId);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool bEditable = !item.bOriginal && item.kind != ScrStrucKind::Root;
    if (bEditable)
        flags |= Qt::ItemIsEditable;
    pWidgetItem->setFlags(flags);
    if (item.kind == ScrStrucKind::Voice)
        pWidgetItem->setForeground(0, VoiceColour(item.nVoice));
    else if (item.bOriginal)
        pWidgetItem->setForeground(0, kOriginalColour);
    for (const auto& pChild : item.children)
        AddWidgetItems(*pChild, pWidgetItem);
}

void CScrStrucTree::Refresh(int nCurrentId)
{
    if (m_pWidget == nullptr)
        return;
    if (nCurrentId == 0) {
        if (const CScrStrucItem* pCurrent = GetSelectedItem())
            nCurrentId = pCurrent->nId;
    }
    m_bRefreshing = true;
    m_pWidget->clear();
    for (const auto& pDoc : m_model.Originals())
        AddWidgetItems(*pDoc, m_pWidget->invisibleRootItem());
    AddWidgetItems(*m_model.NewDocuments(), m_pWidget->invisibleRootItem());
    m_pWidget->expandAll();
    m_bRefreshing = false;
    if (const CScrStrucItem* pCurrent = m_model.Find(nCurrentId))
        Select(pCurrent);
}

CScrStrucItem* CScrStrucTree::GetSelectedItem() const
{
    if (m_pWidget == nullptr || m_pWidget->currentItem() == nullptr)
        return nullptr;
    return m_model.Find(m_pWidget->currentItem()->data(0, kIdRole).toInt());
}

QTreeWidgetItem* CScrStrucTree::WidgetItemOf(const CScrStrucItem* pItem) const
{
    if (m_pWidget == nullptr || pItem == nullptr)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_pWidget); *it != nullptr; ++it) {
        if ((*it)->data(0, kIdRole).toInt() == pItem->nId)
            return *it;
    }
    return nullptr;
}

void CScrStrucTree::Select(const CScrStrucItem* pItem)
{
    if (QTreeWidgetItem* pWidgetItem = WidgetItemOf(pItem)) {
        m_pWidget->setCurrentItem(pWidgetItem);
        m_pWidget->scrollToItem(pWidgetItem);
    }
}

void CScrStrucTree::Drop(CScrStrucItem* pItem, CScrStrucItem* pTarget, bool bCopy)
{
    const bool bMove = !bCopy && !pItem->bOriginal;
    const CScrStrucModel::DropResult result = bMove ? m_model.Move(pItem, pTarget) : m_model.Copy(pItem, pTarget);
    if (result == CScrStrucModel::DropResult::Refused) {
        if (s_bShowMixingInfo) {
            CCheckedMessageBox box(nullptr);
            const std::string caption = QCoreApplication::applicationName().toStdString();
            box.DoMessageBox(caption.c_str(), CString::LoadString_(CScrStrucModel::kIdsMixingRefused).GetString(),
                             CString::LoadString_(kIdsDoNotShowAgain).GetString(), kMbIconInformation, false);
            if (box.IsChecked())
                s_bShowMixingInfo = false;
        }
        return;
    }
    if (result == CScrStrucModel::DropResult::Done)
        Refresh(bMove ? pItem->nId : 0);
}

void CScrStrucTree::CopyToNewDocuments(const CScrStrucItem* pItem)
{
    Drop(const_cast<CScrStrucItem*>(pItem), m_model.NewDocuments(), true);
}

void CScrStrucTree::InsertNew(CScrStrucItem* pParent)
{
    if (pParent == nullptr)
        return;
    const char* pszName = pParent == m_model.NewDocuments()         ? "New document"
                          : pParent->kind == ScrStrucKind::Document ? "New score part"
                                                                    : "New part";
    CScrStrucItem* pNew = m_model.InsertNew(pParent, CString(Tr(pszName).toUtf8().toStdString()));
    if (pNew == nullptr)
        return;
    Refresh(pNew->nId);
    StartRename(pNew);
}

void CScrStrucTree::StartRename(const CScrStrucItem* pItem)
{
    if (QTreeWidgetItem* pWidgetItem = WidgetItemOf(pItem)) {
        if ((pWidgetItem->flags() & Qt::ItemIsEditable) != 0)
            m_pWidget->editItem(pWidgetItem, 0);
    }
}

void CScrStrucTree::Remove(CScrStrucItem* pItem)
{
    const int nParentId = pItem != nullptr && pItem->pParent != nullptr ? pItem->pParent->nId : 0;
    if (m_model.Remove(pItem))
        Refresh(nParentId);
}

void CScrStrucTree::ShowItemInfo(const CScrStrucItem* pItem)
{
    if (pItem == nullptr || pItem == m_model.NewDocuments())
        return;
    AfxMessageBox(m_model.ItemInfo(pItem).GetString(), kMbIconInformation);
}

void CScrStrucTree::OnItemRenamed(QTreeWidgetItem* pWidgetItem)
{
    if (m_bRefreshing || pWidgetItem == nullptr)
        return;
    CScrStrucItem* pItem = m_model.Find(pWidgetItem->data(0, kIdRole).toInt());
    if (pItem == nullptr)
        return;
    if (!m_model.Rename(pItem, CString(pWidgetItem->text(0).toUtf8().toStdString())))
        qCWarning(lcUi, "score structure: item %d is not renamed", pItem->nId);
}

void CScrStrucTree::ShowContextMenu(const QPoint& point)
{
    if (m_pWidget == nullptr)
        return;
    CScrStrucItem* pItem = m_pWidget->ItemAt(point);
    if (pItem == nullptr)
        return;
    Select(pItem);
    using Node = CMenu::MenuNode;
    auto item = [](const char* pszText, std::function<void()> run) {
        return Node{Node::kItem, std::move(run), Tr(pszText), {}};
    };
    Node menu{Node::kPopup, uint32_t{0}, QString(), {}};
    const int nId = pItem->nId;
    // Each entry finds its item again by id: the tree may have changed when it runs.
    auto find = [this, nId] { return m_model.Find(nId); };
    if (pItem->bOriginal) {
        menu.children.push_back(item("&Copy to New documents", [this, find] {
            if (CScrStrucItem* p = find())
                CopyToNewDocuments(p);
        }));
    } else {
        if (pItem->kind == ScrStrucKind::Root || pItem->kind == ScrStrucKind::Document
            || pItem->kind == ScrStrucKind::ScorePart) {
            const char* pszInsert = pItem->kind == ScrStrucKind::Root       ? "Insert &Document"
                                    : pItem->kind == ScrStrucKind::Document ? "Insert &Score Part"
                                                                            : "Insert &Part";
            menu.children.push_back(item(pszInsert, [this, find] { InsertNew(find()); }));
        }
        if (pItem->kind != ScrStrucKind::Root) {
            menu.children.push_back(item("&Rename", [this, find] { StartRename(find()); }));
            menu.children.push_back(item("Re&move", [this, find] { Remove(find()); }));
        }
    }
    if (pItem->kind != ScrStrucKind::Root) {
        menu.children.push_back(Node{Node::kSeparator, uint32_t{0}, QString(), {}});
        menu.children.push_back(item("Item &Info", [this, find] { ShowItemInfo(find()); }));
    }
    CMenu popup;
    if (!popup.LoadMenu(menu))
        return;
    const QPoint global = m_pWidget->viewport()->mapToGlobal(point);
    popup.TrackPopupMenu(0, global.x(), global.y(), nullptr);
}

} // namespace vq
