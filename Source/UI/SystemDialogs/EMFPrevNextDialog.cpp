/*
 * Wires six buttons that step a score context to the previous or next part, page or system, both
 * through the command map and through Qt click signals. The six handlers differ only in the step
 * they pass to Move, which asks PreChangePrevNext for leave, runs the step, repaints, calls
 * PostChangePrevNext and sets the buttons' state again. The hooks here let a move pass and do
 * nothing else, so a subclass supplies the question, the reload and the apply.
 * PreChangePrevNextWithAsk is a ready question for such a subclass to call.
 */
#include "UI/SystemDialogs/EMFPrevNextDialog.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/Dialogs/General/ChxMessageBox.h"
#include "UI/VelzaQuorn4App.h"

#include "ui_EMFPrevNextWidget.h"

#include <QtWidgets/QPushButton>

namespace vq {

namespace {

using PrevNextForm = VQQtUIImpl<Ui::CEMFPrevNextWidget>;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

} // namespace

BEGIN_MESSAGE_MAP(CEMFPrevNextDialog, CDialog)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevPart, OnPrevPart)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevPage, OnPrevPage)
ON_COMMAND(CEMFPrevNextDialog::kIdPrevSystem, OnPrevSystem)
ON_COMMAND(CEMFPrevNextDialog::kIdNextSystem, OnNextSystem)
ON_COMMAND(CEMFPrevNextDialog::kIdNextPage, OnNextPage)
ON_COMMAND(CEMFPrevNextDialog::kIdNextPart, OnNextPart)
END_MESSAGE_MAP()

CEMFPrevNextDialog::CEMFPrevNextDialog(uint32_t nIDTemplate, CWnd* pParentWnd) : CEMFDialog(nIDTemplate, pParentWnd)
{
    BuildPrevNextWidget();
}

// Defined here because the unique_ptr to the form needs the complete VQQtUI type, which the header
// only declares.
CEMFPrevNextDialog::~CEMFPrevNextDialog()
{
    // A widget no Qt dialog took is still ours.
    if (m_pPrevNextWidget != nullptr && m_pPrevNextWidget->parentWidget() == nullptr)
        delete m_pPrevNextWidget.data();
    m_pPrevNextForm.reset();
}

void CEMFPrevNextDialog::BuildPrevNextWidget()
{
    auto pForm = std::make_unique<PrevNextForm>();
    // Made without a parent: a layout that takes it gives it one, and that parent then deletes it.
    auto* pWidget = new QWidget;
    pForm->SetupUi(pWidget);
    Ui::CEMFPrevNextWidget* pUi = pForm->Ui();
    struct Button
    {
        QPushButton* pButton;
        int nID;
        void (CEMFPrevNextDialog::*pHandler)();
    };
    const Button buttons[] = {
        {pUi->btnPrevPart, kIdPrevPart, &CEMFPrevNextDialog::OnPrevPart},
        {pUi->btnPrevPage, kIdPrevPage, &CEMFPrevNextDialog::OnPrevPage},
        {pUi->btnPrevSystem, kIdPrevSystem, &CEMFPrevNextDialog::OnPrevSystem},
        {pUi->btnNextSystem, kIdNextSystem, &CEMFPrevNextDialog::OnNextSystem},
        {pUi->btnNextPage, kIdNextPage, &CEMFPrevNextDialog::OnNextPage},
        {pUi->btnNextPart, kIdNextPart, &CEMFPrevNextDialog::OnNextPart},
    };
    for (const Button& button : buttons) {
        SetControlID(button.pButton, button.nID, 0);
        const auto pHandler = button.pHandler;
        // The handler is captured by value because the table ends with this method while the
        // connection lives on. The call is virtual, so a click runs a subclass's override.
        QObject::connect(button.pButton, &QPushButton::clicked, this, [this, pHandler] { (this->*pHandler)(); });
    }
    m_pPrevNextForm = std::move(pForm);
    m_pPrevNextWidget = pWidget;
}

QWidget* CEMFPrevNextDialog::GetPrevNextWidget()
{
    // The QPointer turns null by itself when the widget's parent deletes it, so a dialog opened a
    // second time gets a fresh set of buttons.
    if (m_pPrevNextWidget == nullptr)
        BuildPrevNextWidget();
    return m_pPrevNextWidget;
}

void CEMFPrevNextDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdPrevPart, m_btnPrevPart);
    DDX_Control(pDX, kIdPrevPage, m_btnPrevPage);
    DDX_Control(pDX, kIdPrevSystem, m_btnPrevSystem);
    DDX_Control(pDX, kIdNextSystem, m_btnNextSystem);
    DDX_Control(pDX, kIdNextPage, m_btnNextPage);
    DDX_Control(pDX, kIdNextPart, m_btnNextPart);
}

bool CEMFPrevNextDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnablePrevNextBtns(true);
    return true;
}

void CEMFPrevNextDialog::EnablePrevNextBtns(bool bEnable)
{
    struct Button
    {
        int nID;
        bool (CScoreContext::*pHas)();
    };
    static constexpr Button kButtons[] = {
        {kIdPrevPart, &CScoreContext::HasPrevPart},     {kIdPrevPage, &CScoreContext::HasPrevPage},
        {kIdPrevSystem, &CScoreContext::HasPrevSystem}, {kIdNextSystem, &CScoreContext::HasNextSystem},
        {kIdNextPage, &CScoreContext::HasNextPage},     {kIdNextPart, &CScoreContext::HasNextPart},
    };
    for (const Button& button : kButtons) {
        CWnd* pButton = GetDlgItem(button.nID);
        // A template without one of the buttons is allowed; the others are still set.
        if (pButton == nullptr)
            continue;
        // The order of the tests matters: the context is called only when it is known not to be
        // null, and without one each button ends up disabled.
        pButton->EnableWindow(bEnable && m_pScoreContext != nullptr && (m_pScoreContext->*button.pHas)());
    }
}

void CEMFPrevNextDialog::RefreshEMFView()
{
    if (m_pScoreContext != nullptr)
        m_pScoreContext->InvalidateView();
}

void CEMFPrevNextDialog::Move(void (CScoreContext::*pStep)())
{
    // A refusal leaves the position, the view and the buttons as they were.
    if (!PreChangePrevNext())
        return;
    if (m_pScoreContext != nullptr) {
        (m_pScoreContext->*pStep)();
        m_pScoreContext->InvalidateView();
        // Runs after the step, so that an override reads the new position and not the old one.
        PostChangePrevNext();
    }
    EnablePrevNextBtns(true);
}

void CEMFPrevNextDialog::OnPrevPart()
{
    Move(&CScoreContext::ChangeToPrevPart);
}

void CEMFPrevNextDialog::OnPrevPage()
{
    Move(&CScoreContext::ChangeToPrevPage);
}

void CEMFPrevNextDialog::OnPrevSystem()
{
    Move(&CScoreContext::ChangeToPrevSystem);
}

void CEMFPrevNextDialog::OnNextSystem()
{
    Move(&CScoreContext::ChangeToNextSystem);
}

void CEMFPrevNextDialog::OnNextPage()
{
    Move(&CScoreContext::ChangeToNextPage);
}

void CEMFPrevNextDialog::OnNextPart()
{
    Move(&CScoreContext::ChangeToNextPart);
}

bool CEMFPrevNextDialog::PreChangePrevNext()
{
    return true;
}

// Returns false only when the user picks the third button, Cancel; the caller must then stay where
// it is.
bool CEMFPrevNextDialog::PreChangePrevNextWithAsk()
{
    if (m_bModified == 0)
        return true;
    IPropertiesOwner* pSettings = Settings();
    // Without a settings owner the value is -1, which is neither kApply nor kAsk, so the move goes
    // ahead without a question.
    const int nRemembered =
        pSettings != nullptr ? pSettings->GetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer) : -1;
    if (nRemembered == kApply) {
        OnApply();
        return true;
    }
    if (nRemembered != kAsk)
        return true;
    int nTicked = 0;
    const int nAnswer = ChxMessageBoxExt(CCheckedMessageBox::kIdsApplicationName, kIdsChangesPending, kIdsDoNotAskAgain,
                                         kIdsApply, kIdsDiscard, kIdsCancel, &nTicked);
    switch (nAnswer) {
    // Cancel ignores the tick, so it is not remembered as an answer.
    case CCheckedMessageBox::kIdThirdButton:
        return false;
    case CCheckedMessageBox::kIdFirstButton:
        OnApply();
        if (nTicked != 0 && pSettings != nullptr)
            pSettings->SetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer, kApply);
        return true;
    case CCheckedMessageBox::kIdSecondButton:
        m_bModified = 0;
        if (nTicked != 0 && pSettings != nullptr)
            pSettings->SetPropertyValue_int(CVelzaQuorn4App::kPropPrevNextAnswer, kDiscard);
        return true;
    default:
        return true;
    }
}

void CEMFPrevNextDialog::PostChangePrevNext() {}

void CEMFPrevNextDialog::OnApply() {}

} // namespace vq
