/*
 * Runs a search line whose pop-up list offers matching tools and triggers the one picked. Typing
 * and focus both lead to Complete(), which gets the model on the first visible use, passes the
 * text to the completer and opens the list. A pick comes back through Activate(), which finds the
 * action by the command stored in the entry. SetModel() or SetModelMaker() has to be called first,
 * otherwise no list appears.
 */
#include "UI/Tools/ToolSearchWidget.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "UI/MainFrame.h"
#include "UI/ToolSearchModel.h"
#include "ui_ToolSearchWidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>

namespace vq {

namespace {

constexpr int kEntrySide = 40;

// Entries of the pop-up are drawn the standard way, each exactly one icon high.
class VQQtActionItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width stays the standard one. The fixed height of 40 matches the grid and keeps all rows
    // alike, as setUniformItemSizes() requires.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kEntrySide);
    }
};

} // namespace

CToolSearchWidget::CToolSearchWidget(QWidget* pParent)
    : VQQtFormWidget(new VQQtUIImpl<Ui::CToolSearchWidget>(), pParent)
{
    if (VQQtUI* pUI = GetUI())
        m_pLineEdit = static_cast<Ui::CToolSearchWidget*>(pUI->GetForm())->lineEdit;
    setFocusProxy(m_pLineEdit);
    QObject::connect(m_pLineEdit, &QLineEdit::textChanged, this, [this]() { Complete(); });
    m_pLineEdit->installEventFilter(this);
}

CToolSearchWidget::~CToolSearchWidget()
{
    if (m_pLineEdit != nullptr)
        m_pLineEdit->removeEventFilter(this);
}

void CToolSearchWidget::SetModel(CToolSearchModel* pModel)
{
    // A later call only swaps the model. Connecting again would run Activate() twice for one pick.
    if (m_pCompleter != nullptr) {
        m_pCompleter->setModel(pModel);
        return;
    }
    m_pCompleter = new QCompleter(pModel, this);
    // With untranslated names, "note 1/1" finds "palette note 1/1", "palette note 1/16" and
    // "palette note 1/128".
    m_pCompleter->setFilterMode(Qt::MatchContains);
    m_pCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    m_pCompleter->setCompletionRole(CToolSearchModel::kSearchNameRole);
    // The list keeps the table's order.
    m_pCompleter->setModelSorting(QCompleter::UnsortedModel);
    // Attached with setWidget() and not through the line's own setCompleter(), so a pick does not
    // replace the typed text.
    m_pCompleter->setWidget(m_pLineEdit);
    if (auto* pView = qobject_cast<QListView*>(m_pCompleter->popup())) {
        pView->setGridSize(QSize(kEntrySide, kEntrySide));
        pView->setIconSize(QSize(kEntrySide, kEntrySide));
        // A view does not own its delegate; as the view's child it is deleted along with it.
        pView->setItemDelegate(new VQQtActionItemDelegate(pView));
        pView->setUniformItemSizes(true);
    }
    QObject::connect(m_pCompleter, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                     [this](const QModelIndex& index) { Activate(index); });
}

void CToolSearchWidget::SetModelMaker(std::function<CToolSearchModel*()> makeModel)
{
    m_makeModel = std::move(makeModel);
}

void CToolSearchWidget::SetText(const QString& strText)
{
    m_pLineEdit->setText(strText);
}

QString CToolSearchWidget::GetText() const
{
    return m_pLineEdit->text();
}

void CToolSearchWidget::SelectAll()
{
    m_pLineEdit->selectAll();
}

void CToolSearchWidget::Complete()
{
    if (m_pCompleter == nullptr) {
        // Until the list shows, the text is all there is: the prefix is taken from it then.
        if (!m_makeModel || !isVisible())
            return;
        CToolSearchModel* pModel = m_makeModel();
        // The completer stays null, so the next change of text or focus asks for the model again.
        if (pModel == nullptr)
            return;
        SetModel(pModel);
    }
    // The prefix follows the text even while the widget is hidden; only the pop-up waits.
    m_pCompleter->setCompletionPrefix(m_pLineEdit->text());
    if (!isVisible())
        return;
    m_pCompleter->complete(QRect());
    // Return then takes the first entry without the user moving into the list.
    QAbstractItemView* pPopup = m_pCompleter->popup();
    if (m_pCompleter->completionCount() > 0 && pPopup != nullptr)
        pPopup->setCurrentIndex(m_pCompleter->completionModel()->index(0, 0));
}

void CToolSearchWidget::Activate(const QModelIndex& index)
{
    const QVariant command = index.data(CToolSearchModel::kCommandRole);
    if (!command.isValid() || command.isNull())
        return;
    bool bOk = false;
    const int nCommand = command.toInt(&bOk);
    if (!bOk)
        return;
    // With no action for the command, the entry still counts as picked and the steps below run.
    if (VQQtAction* pAction = VQQtActionManager::Get()->GetAction(static_cast<uint32_t>(nCommand)))
        pAction->activate(QAction::Trigger);
    emit Activated();
    clearFocus();
}

bool CToolSearchWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pLineEdit && pEvent->type() == QEvent::FocusIn)
        Complete();
    // False lets the line edit handle the event itself; true would swallow its focus handling.
    return false;
}

QWidget* CToolSearchWidget::MakeForStatusBar(QWidget* pParent)
{
    auto* pWidget = new CToolSearchWidget(pParent);
    // Every tool with its icons: made when the search is first used, not with each window.
    pWidget->SetModelMaker([]() -> CToolSearchModel* {
        auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        return pMainFrame != nullptr ? pMainFrame->GetToolSearchModel() : nullptr;
    });
    return pWidget;
}

} // namespace vq
