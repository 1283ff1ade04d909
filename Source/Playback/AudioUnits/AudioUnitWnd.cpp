/*
 * Shows one unit's editor in a floating tool window. Create makes the native window, obtains a
 * view, lets it build its container and passes it to SetView, which lays it out and applies the
 * remembered size. OnClose hands the current size back to the view for storing and hides the
 * window, so the same editor can be shown again.
 */
#include "Playback/AudioUnits/AudioUnitWnd.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/AudioUnits/AudioUnitWndListener.h"

#include "ui_AudioUnitWnd.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace vq {

namespace {

using EditorForm = VQQtDialogUIImpl<Ui::CAudioUnitWnd>;

} // namespace

IMPLEMENT_DYNAMIC(CAudioUnitWnd, CDialog)

CAudioUnitWnd::CAudioUnitWnd(CWnd* pParent, bool bGeneric) : CAudioUnitWnd(kDialogID, pParent, bGeneric) {}

CAudioUnitWnd::CAudioUnitWnd(uint32_t nIDTemplate, CWnd* pParent, bool bGeneric)
    : CDialog(nIDTemplate, pParent), m_bGeneric(bGeneric)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CAudioUnitWnd::~CAudioUnitWnd() = default;

VQQtDialog* CAudioUnitWnd::CreateQtDialog()
{
    auto* pUI = new EditorForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    return new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
}

void CAudioUnitWnd::Create(const CAudioUnit& unit, CWnd* pParent)
{
    // Nothing is returned on failure; CAudioUnitsDevice::CreateEditor looks at m_hWnd instead.
    if (!CDialog::Create(kDialogID, pParent) || m_hWnd == nullptr)
        return;
    // A tool window floats above the main window.
    m_hWnd->setWindowFlags((m_hWnd->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    std::unique_ptr<CAudioUnitView> pView = m_bGeneric ? unit.GetGenericView() : unit.CreateCustomView(nullptr);
    if (pView == nullptr) {
        DestroyWindow();
        return;
    }
    const std::string name = unit.GetComponent().GetName();
    if (!name.empty())
        SetWindowText(name.c_str());
    // The view is built before SetView, which reads its container and size hint. For a version-3
    // unit this call waits until the editor arrives or the splash closes.
    pView->Create(unit);
    SetView(std::move(pView));
}

void CAudioUnitWnd::SetView(std::unique_ptr<CAudioUnitView> pView)
{
    // The assignment deletes an earlier view, whose destructor removes its container from the
    // window.
    m_pView = std::move(pView);
    if (m_hWnd == nullptr || m_pView == nullptr)
        return;
    QLayout* pLayout = m_hWnd->layout();
    if (pLayout == nullptr) {
        pLayout = new QHBoxLayout(m_hWnd);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    // A view without a container, for example when the unit refused the request, gets the text
    // instead.
    if (QWidget* pContainer = m_pView->GetWindowContainer()) {
        pLayout->addWidget(pContainer);
    } else {
        auto* pText = new QLabel(QCoreApplication::translate("CAudioUnitWnd", kNoEditorText), m_hWnd);
        pText->setAlignment(Qt::AlignCenter);
        pLayout->addWidget(pText);
    }
    // The fitted size is the fallback; a valid hint then overrides it.
    AdjustSize();
    const QSize hint = m_pView->GetSizeHint();
    if (hint.isValid())
        m_hWnd->resize(hint);
}

void CAudioUnitWnd::OnClose()
{
    if (m_pView != nullptr && m_hWnd != nullptr) {
        // The size goes to the view first because OnWindowClosing saves the view's hint, not the
        // window's geometry.
        m_pView->SetSizeHint(m_hWnd->geometry().size());
        m_pView->OnWindowClosing();
    }
    ShowWindow(0);
    // The listener is called last, when the window is already hidden.
    if (m_pListener != nullptr)
        m_pListener->OnWindowHidden();
}

} // namespace vq
