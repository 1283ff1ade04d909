#include "Mac/MacMFC/Widgets/QtUtils.h"

#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QListWidget>

namespace vq {

QShortcut* InstallShortcut(const QKeySequence& key, QWidget* pWidget, const std::function<void()>& function,
                           Qt::ShortcutContext context)
{
    auto* pShortcut = new QShortcut(key, pWidget);
    pShortcut->setContext(context);
    QObject::connect(
        pShortcut, &QShortcut::activated, pShortcut, [function]() { function(); }, Qt::DirectConnection);
    return pShortcut;
}

void InstallResizingWithParent(QWidget* pParent, QWidget* pChild)
{
    auto* pFilter = new LambdaEventFilter(pParent);
    QPointer<QWidget> child(pChild);
    pFilter->RegisterLambdaFilter(QEvent::Resize, [child](QObject*, QEvent* pEvent) {
        if (child != nullptr)
            child->setGeometry(0, 0, static_cast<QResizeEvent*>(pEvent)->size().width(),
                               static_cast<QResizeEvent*>(pEvent)->size().height());
        return false;
    });
    pParent->installEventFilter(pFilter);
}

std::function<void()> GetMoveListItemUp(QListWidget* pList)
{
    return [pList]() {
        const int nRow = pList->currentRow();
        if (nRow <= 0)
            return;
        QListWidgetItem* pItem = pList->takeItem(nRow);
        pList->insertItem(nRow - 1, pItem);
        pList->setCurrentRow(nRow - 1);
    };
}

std::function<void()> GetMoveListItemDown(QListWidget* pList)
{
    return [pList]() {
        const int nRow = pList->currentRow();
        if (nRow < 0 || nRow >= pList->count() - 1)
            return;
        QListWidgetItem* pItem = pList->takeItem(nRow);
        pList->insertItem(nRow + 1, pItem);
        pList->setCurrentRow(nRow + 1);
    };
}

std::function<void()> GetRemoveListItem(QListWidget* pList)
{
    return [pList]() {
        if (pList->currentItem() == nullptr)
            return;
        delete pList->takeItem(pList->currentRow());
    };
}

std::pair<CString, CString> LoadToolTips(unsigned int nID)
{
    CString strText;
    if (!strText.LoadStringA(nID))
        return {};
    const int nBreak = strText.Find('\n');
    if (nBreak < 0)
        return {strText, strText};
    CString strStatus = strText.Left(nBreak);
    CString strToolTip = strText.Mid(nBreak + 1);
    if (strStatus.IsEmpty())
        strStatus = strToolTip;
    if (strToolTip.IsEmpty())
        strToolTip = strStatus;
    return {strToolTip, strStatus};
}

} // namespace vq
