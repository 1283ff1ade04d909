#pragma once
// The step-recording window: a tool window with a button for each step value (the chosen one
// stays checked) and the cursor moves; every button sends its command to the recording that
// owns the window. Hiding the window takes the checked value over (UpdateData).

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

class QAbstractButton;

namespace vq {

class IStepRecordingTarget;
class VQQtDialog;

class CStepRecWnd : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 166;
    static constexpr int kFirstValue = 310;
    static constexpr int kLastValue = 322;
    static constexpr int kFirstMove = 323;
    static constexpr int kLastMove = 327;
    static constexpr int kQuarter = 318;

    explicit CStepRecWnd(IStepRecordingTarget* pTarget, CWnd* pParent = nullptr);
    ~CStepRecWnd() override;

    // Makes and shows the modeless window.
    bool Create(CWnd* pParent = nullptr);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A button of the window: a step value is checked, and the command goes to the target.
    void OnStepCommand(int nID);

    // The checked step value's command.
    int m_nStepValue = kQuarter;

private:
    VQQtDialog* CreateQtDialog();
    QAbstractButton* Button(int nID);

    IStepRecordingTarget* m_pTarget;
};

} // namespace vq
