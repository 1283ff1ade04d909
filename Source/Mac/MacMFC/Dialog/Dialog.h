#pragma once
// The framework's dialog window. A dialog object is long-lived and cheap; its Qt widget, a
// VQQtDialog built from a Designer form, exists only while the dialog is shown. Each dialog
// class stores, in its constructor, a creation function that builds that widget: it makes a
// VQQtDialogUIImpl of its form, a VQQtDialog on MainWindowIfNull(parent)'s widget, gives the
// form's controls their ids (CWnd::SetControlID) and connects their signals to the dialog's
// handlers with the dialog's QObject base as receiver. The host runs that function at every
// show, wires the standard buttons, exchanges the data and ends the dialog with a result code.

#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QObject>

#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

class VQQtDialog;
struct DLGTEMPLATE;

class CDialog : public QObject, public CWnd
{
    Q_OBJECT
    DECLARE_DYNAMIC(CDialog)

public:
    // How AdjustSize constrains one direction; other values act as kSizeFree.
    enum SizeConstraint : uint32_t
    {
        kSizeFree = 0,
        kSizeFixed = 1,   // minimum and maximum become the natural size
        kSizeMinimum = 2, // the natural size is the least size
        kSizeMaximum = 3, // the natural size is the largest size
    };

    // The end codes of the standard buttons.
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdAbort = 3;
    static constexpr int kIdRetry = 4;
    static constexpr int kIdIgnore = 5;
    static constexpr int kIdYes = 6;
    static constexpr int kIdNo = 7;
    static constexpr int kIdClose = 8;

    using CreationFunction = std::function<VQQtDialog*()>;

    CDialog();
    CDialog(const char* lpszTemplateName, CWnd* pParentWnd);
    CDialog(uint32_t nIDTemplate, CWnd* pParentWnd);
    explicit CDialog(CWnd* pParentWnd);
    ~CDialog() override;

    // The list of all live dialog objects, oldest first.
    static CDialog* GetFirstDialog();
    CDialog* GetNextDialog() const;

    // Stores the dialog's creation function; dialog constructors call it once through a
    // wrapper of their own.
    void DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback(const CreationFunction& function);
    // The window, or the main window when it is null.
    static CWnd* MainWindowIfNull(CWnd* pWnd);

    virtual bool Create(const char* lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual bool Create(uint32_t nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual bool CreateIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);
    virtual bool CreateIndirect(void* hDialogTemplate, CWnd* pParentWnd = nullptr);
    // The end code: 1 OK, 2 cancelled or nothing shown, -1 when the controls could not be
    // loaded, or what EndDialog was given.
    virtual int DoModal();
    virtual bool OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog();
    virtual int64_t OnCommandHelp(uint64_t wParam, int64_t lParam);
    virtual int64_t OnHelpHitTest(uint64_t wParam, int64_t lParam);
    virtual int64_t HandleInitDialog(uint64_t wParam, int64_t lParam);
    virtual int64_t HandleSetFont(uint64_t wParam, int64_t lParam);

    bool InitModalIndirect(void* hDialogTemplate, CWnd* pParentWnd = nullptr);
    bool InitModalIndirect(const DLGTEMPLATE* lpDialogTemplate, CWnd* pParentWnd = nullptr,
                           void* lpDialogInit = nullptr);

    void EndDialog(int nResult);
    void SetHelpID(uint32_t nIDR) { m_nDialogKey = nIDR; }

    void SetSizeConstraint(uint32_t nWidthConstraint, uint32_t nHeightConstraint);
    void SetWidthConstraint(uint32_t nConstraint) { m_nWidthConstraint = nConstraint; }
    void SetHeightConstraint(uint32_t nConstraint) { m_nHeightConstraint = nConstraint; }
    void AdjustSize();
    void SaveGeometry();
    bool RestoreGeometry();

    bool MapDialogRect(tagRECT* lpRect) const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(uint32_t nID);
    uint32_t GetDefID() const;
    QWidget* PreModal();
    void PostModal();

    // The dialog's widget as its Qt class; null while it is not shown.
    VQQtDialog* GetQtDialog() const;

    // CWnd.
    void OnClose() override;
    bool PreTranslateMessage(tagMSG* pMsg) override;
    bool OnCmdMsg(unsigned int nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    bool CheckAutoCenter() override;
    void OnPaint() override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnMButtonDown(uint32_t nFlags, CPoint point) override;
    void OnMButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnRButtonDblClk(uint32_t nFlags, CPoint point) override;
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;
    void OnRButtonUp(uint32_t nFlags, CPoint point) override;

    DECLARE_MESSAGE_MAP()

protected:
    // Gives the button box's standard buttons the ids of their roles.
    void SetButtonBoxIDs();
    // Connects the buttons with ids 1, 2 and 8 to OnOK, OnCancel and OnClose.
    void MakeQtConnections();

    uint32_t m_nDialogKey = 0;
    uintptr_t m_lpszTemplate = 0;
    void* m_hTemplate = nullptr;
    const DLGTEMPLATE* m_pTemplate = nullptr;
    void* m_pTemplateInit = nullptr;
    int32_t m_nResult = kIdCancel;
    CDialog* m_pNextDialog = nullptr;
    uint32_t m_nWidthConstraint = kSizeFree;
    uint32_t m_nHeightConstraint = kSizeFree;
    std::vector<uint8_t> m_savedGeometry;
    // The creation-registry key this dialog stored its function under; 0 when it stored none.
    // Kept apart from m_nDialogKey, which may also be a template or help id.
    uint32_t m_nCreationKey = 0;

    static CDialog* sm_pFirstDialog;

private:
    void Init(CWnd* pParentWnd);
    void LinkIntoList();
    void UnlinkFromList();
    // Builds the widget with the stored function and binds it; false when it returned null.
    bool BuildWidget(const CreationFunction& function);
};

} // namespace vq
