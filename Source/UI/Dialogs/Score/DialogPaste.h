#pragma once
// The paste options before a system paste: merge the clipboard's bars with the existing ones,
// insert them as new bars before or after the barline at the paste point, or replace the
// existing bars; and whether to ask before every paste. Every choice goes into the clipboard's
// options at once: OK lets the paste go on, Cancel skips it and keeps the choices.

#include "Mac/MacMFC/Dialog/Dialog.h"

namespace vq {

class CClipboard;
class VQQtDialog;

class CDialogPaste : public CDialog
{
    Q_OBJECT

public:
    static constexpr uint32_t kDialogID = 308;
    static constexpr int kIdShow = 2041;
    static constexpr int kIdBefore = 2042;
    static constexpr int kIdAfter = 2043;
    static constexpr int kIdInsert = 2044;
    static constexpr int kIdMerge = 2045;
    static constexpr int kIdReplace = 2099;
    // A button's click notification.
    static constexpr int kBnClicked = 0;

    explicit CDialogPaste(CWnd* pParent = nullptr);

    void SetClipboard(CClipboard* pClipboard) { m_pClipboard = pClipboard; }
    CClipboard* GetClipboard() const { return m_pClipboard; }
    // Runs the dialog on the clipboard; true after OK.
    static bool RunFor(CClipboard& clipboard);

    bool OnInitDialog() override;

    virtual void OnBnClickedPasteBeforeAfter();
    virtual void OnBnClickedPasteInsertMerge();
    virtual void OnBnClickedChkshow();
    virtual void OnPasteBefore();
    virtual void OnPasteAfter();
    virtual void OnPasteInsert();
    virtual void OnPasteMerge();
    virtual void OnPasteReplace();

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    bool IsChecked(int nID);
    void Uncheck(int nID) { CheckDlgButton(nID, 0); }
    void EnableBeforeAfter(bool bEnable);

    CClipboard* m_pClipboard = nullptr;
};

} // namespace vq
