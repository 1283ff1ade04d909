/*
 * Shows the undo or redo history as a list and takes several steps in one go. OnInitDialog fills
 * the list from the history and sends mouse moves over the list's viewport to OnMouseMove, which
 * passes them on to the list. The list's own reports of the last highlighted row arrive in the
 * same method, marked by x -1, and set the count label. OnLbnSelchangeListUndoredo then takes the
 * steps up to that row, runs the callback and ends the dialog. The command given at construction
 * picks undo or redo throughout.
 */
#include "UI/Dialogs/General/DialogUndoRedo.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Score/Operations/Core/UndoManager.h"

#include "ui_DialogUndoRedo.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QListWidget>

#include <utility>

namespace vq {

namespace {

using UndoRedoForm = VQQtDialogUIImpl<Ui::CDialogUndoRedo>;

// The history's names go straight into the step list.
class ListSink : public IUndoListSink
{
public:
    explicit ListSink(CMenuListBox& list) : m_list(list) {}
    void ResetContent() override { m_list.ResetContent(); }
    void AddString(const char* pszText) override { m_list.AddString(pszText); }

private:
    CMenuListBox& m_list;
};

} // namespace

CDialogUndoRedo::CDialogUndoRedo(uint32_t nCommand, CUndoManager* pHistory, std::function<void()> afterSteps,
                                 CWnd* pParent)
    : CDialog(kDialogID, pParent), m_nCommand(nCommand), m_pHistory(pHistory), m_afterSteps(std::move(afterSteps))
{
    m_list.SetOwner(this);
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDialogUndoRedo::~CDialogUndoRedo() = default;

VQQtDialog* CDialogUndoRedo::CreateQtDialog()
{
    auto* pUI = new UndoRedoForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CDialogUndoRedo* pForm = pUI->Ui();
    SetControlID(pForm->listSteps, kIdList, 0);
    SetControlID(pForm->labelCount, kIdCount, 0);
    // Lets Qt measure one row and reuse its size for the rest; this holds only while the rows are
    // equally high.
    pForm->listSteps->setUniformItemSizes(true);
    pDialog->setWindowTitle(m_nCommand == kRedoCommand ? QObject::tr("Redo List") : QObject::tr("Undo List"));
    return pDialog;
}

void CDialogUndoRedo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_list);
}

bool CDialogUndoRedo::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pHistory != nullptr) {
        ListSink sink(m_list);
        m_pHistory->UpdateContentsList(sink, m_nCommand == kRedoCommand ? CUndoManager::kRedoCommandID
                                                                        : CUndoManager::kUndoCommandID);
    }
    // Null when the list has no widget or one of another kind; the dialog then works without the
    // move handling below.
    auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd);
    if (pList != nullptr) {
        QWidget* pViewport = pList->viewport();
        // Without tracking, Qt reports moves only while a mouse button is held down.
        pViewport->setMouseTracking(true);
        auto* pFilter = new LambdaEventFilter(pViewport);
        // The event's position is relative to the viewport. It is mapped to the dialog here
        // because OnMouseMove expects dialog coordinates and maps them back itself.
        pFilter->RegisterLambdaFilter(QEvent::MouseMove, [this, pViewport](QObject*, QEvent* pEvent) {
            const auto* pMove = static_cast<QMouseEvent*>(pEvent);
            const QPoint at =
                m_hWnd != nullptr ? pViewport->mapTo(m_hWnd, pMove->position().toPoint()) : pMove->position().toPoint();
            OnMouseMove(static_cast<uint32_t>(pMove->buttons()), CPoint(at.x(), at.y()));
            return true;
        });
        pViewport->installEventFilter(pFilter);
    }
    m_list.RegisterQtEvents();
    return true;
}

void CDialogUndoRedo::OnMouseMove(uint32_t nFlags, CPoint point)
{
    // A report from the list, not a position: y is a zero-based row, so y 2 means rows 0 to 2 and
    // reads "Undo 3 actions".
    if (point.x == -1) {
        // The list's count of highlighted steps.
        const int nSteps = point.y + 1;
        const bool bRedo = m_nCommand == kRedoCommand;
        QString strText;
        if (nSteps == 1)
            strText = bRedo ? QObject::tr("Redo 1 action") : QObject::tr("Undo 1 action");
        else
            strText = (bRedo ? QObject::tr("Redo %1 actions") : QObject::tr("Undo %1 actions")).arg(nSteps);
        SetDlgItemText(kIdCount, strText.toUtf8().constData());
        return;
    }
    if (point.x == 0 && point.y == 0 && nFlags == 0) {
        SetDlgItemText(kIdCount, "");
        return;
    }
    auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd);
    if (pList == nullptr || m_hWnd == nullptr)
        return;
    QWidget* pViewport = pList->viewport();
    // In a viewport 100 high, a y of -5 still reaches the list, while a y of 100 is dropped as
    // below it.
    const QPoint inList = pViewport->mapFrom(m_hWnd, QPoint(point.x, point.y));
    // Above the list counts as well: the pointer leaving it upwards backs out of the steps.
    if (inList.x() < 0 || inList.x() >= pViewport->width() || inList.y() >= pViewport->height())
        return;
    m_list.OnMouseMove(nFlags, CPoint(inList.x(), inList.y()));
    pViewport->update();
}

void CDialogUndoRedo::OnLbnSelchangeListUndoredo()
{
    // With no row highlighted the method returns before EndDialog, so nothing is taken and the
    // dialog stays open.
    const int nLast = m_list.GetNumOfSelected();
    if (nLast == CMenuListBox::kNoRow)
        return;
    if (m_pHistory != nullptr) {
        // nLast is a row index and is included: 2 makes three calls. The first call that returns
        // false ends the run, and the steps already taken stay taken.
        for (int i = 0; i <= nLast; ++i) {
            if (!(m_nCommand == kRedoCommand ? m_pHistory->Redo() : m_pHistory->Undo()))
                break;
        }
    }
    // Runs once for the whole batch, not per step, and also when the loop stopped early or there
    // is no history.
    if (m_afterSteps)
        m_afterSteps();
    ReleaseCapture();
    EndDialog(1);
}

} // namespace vq
