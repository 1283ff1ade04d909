#pragma once
// The task window: one large button per start action (scan, recognise, edit an image, open the
// last score, browse, new score, MIDI to score, online help), each with its picture and text
// and enabled as its command is. A button ends the window and then posts its command to the
// main window; the close button ends it with nothing posted.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <array>

namespace vq {

class VQQtDialog;

class CTaskDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 32899;

    struct TaskRow
    {
        uint32_t nCommandID;
        // The button's text: a string id, or 0 for the literal below.
        uint32_t nTextID;
        const char* pszText;
    };
    static const std::array<TaskRow, 8> kTasks;

    explicit CTaskDlg(CWnd* pParent);
    ~CTaskDlg() override;

    bool OnInitDialog() override;

    // Closes the task window when one is shown and forgets it.
    static void CloseTaskDlg();
    // The task window now shown; null when none is.
    static CTaskDlg* GetShown();

private:
    VQQtDialog* CreateQtDialog();
    void RunTask(uint32_t nCommandID);

    static CTaskDlg* s_pShown;
};

} // namespace vq
