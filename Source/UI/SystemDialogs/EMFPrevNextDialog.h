#pragma once
// The system dialogs' base with the six Prev/Next buttons: while the dialog is open they walk
// the editing controller through the score's parts, pages and lines, repaint the view and let
// the dialog read its data again. Before a move the dialog may apply or drop the changes it
// holds, as the user answers (or as the remembered answer in setting 769 says).

#include "Mac/MacMFC/Controls/Button.h"
#include "UI/SystemDialogs/EMFDialog.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <memory>

class QWidget;

namespace vq {

class CScoreContext;
class VQQtUI;

class CEMFPrevNextDialog : public CEMFDialog
{
public:
    static constexpr int kIdPrevPart = 1029;
    static constexpr int kIdPrevPage = 1030;
    static constexpr int kIdPrevSystem = 1031;
    static constexpr int kIdNextSystem = 1032;
    static constexpr int kIdNextPage = 1033;
    static constexpr int kIdNextPart = 1034;
    // The question before a move drops unapplied changes, its check box and its buttons.
    static constexpr unsigned int kIdsChangesPending = 112;
    static constexpr unsigned int kIdsDoNotAskAgain = 30;
    static constexpr unsigned int kIdsApply = 24634;
    static constexpr unsigned int kIdsDiscard = 24650;
    static constexpr unsigned int kIdsCancel = 24603;
    // The remembered answer: ask, apply without asking, discard without asking.
    static constexpr int kAsk = 0;
    static constexpr int kApply = 1;
    static constexpr int kDiscard = 2;

    CEMFPrevNextDialog(uint32_t nIDTemplate, CWnd* pParentWnd);
    ~CEMFPrevNextDialog() override;

    virtual void OnPrevPart();
    virtual void OnPrevPage();
    virtual void OnPrevSystem();
    virtual void OnNextSystem();
    virtual void OnNextPage();
    virtual void OnNextPart();
    // Whether a move may go ahead; true here.
    virtual bool PreChangePrevNext();
    virtual bool PreChangePrevNextWithAsk();
    // The current part, page or line changed: the data must be read again.
    virtual void PostChangePrevNext();
    virtual void OnApply();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Each button enabled by the controller's answer, or all disabled.
    void EnablePrevNextBtns(bool bEnable);
    void RefreshEMFView();
    // The buttons' widget, for the subclass's form to take into one of its layouts; made
    // again when the Qt dialog that took it last has gone.
    QWidget* GetPrevNextWidget();

    CScoreContext* m_pScoreContext = nullptr;
    CButton m_btnPrevPart;
    CButton m_btnPrevPage;
    CButton m_btnPrevSystem;
    CButton m_btnNextSystem;
    CButton m_btnNextPage;
    CButton m_btnNextPart;
    int32_t m_bModified = 0;

    DECLARE_MESSAGE_MAP()

protected:
    // One move: the question, the controller's step, the repaint and the reload.
    void Move(void (CScoreContext::*pStep)());

private:
    void BuildPrevNextWidget();

    std::unique_ptr<VQQtUI> m_pPrevNextForm;
    QPointer<QWidget> m_pPrevNextWidget;
};

} // namespace vq
