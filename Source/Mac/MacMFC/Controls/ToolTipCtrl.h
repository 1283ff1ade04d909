#pragma once
// A tool-tip control. It keeps the Windows interface but shows nothing: creation fails and
// its operations go to the message shim. It keeps its own copy of every tool text it is
// given, so that the texts outlive the callers' buffers.

#include "Mac/MacMFC/MapStringToPtr.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

// A tool record.
struct tagTOOLINFOA
{
    uint32_t cbSize;
    uint32_t uFlags;
    QWidget* hwnd;
    uint64_t uId;
    tagRECT rect;
    void* hinst;
    char* lpszText;
    int64_t lParam;
    void* lpReserved;
};

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    static constexpr int kToolTextBlockSize = 10;
    static constexpr uint32_t kToolInfoSize = 56;
    static constexpr int kTextBufferSize = 256;
    // The text pointer that asks the owner for the text.
    static inline char* const kTextCallback = reinterpret_cast<char*>(-1);

    CToolTipCtrl();
    ~CToolTipCtrl() override;

    virtual bool Create(CWnd* pParentWnd, uint32_t dwStyle = 0);
    using CWnd::Create;
    virtual bool CreateEx(CWnd* pParentWnd, uint32_t dwStyle = 0, uint32_t dwStyleEx = 0);
    using CWnd::CreateEx;
    bool DestroyToolTipCtrl();

    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;

    void GetText(CString& str, CWnd* pWnd, uint64_t nIDTool = 0) const;
    bool GetToolInfo(tagTOOLINFOA* lpToolInfo, CWnd* pWnd, uint64_t nIDTool = 0) const;
    bool HitTest(CWnd* pWnd, CPoint pt, tagTOOLINFOA* lpToolInfo) const;
    void SetToolRect(CWnd* pWnd, uint64_t nIDTool, const tagRECT* lpRect);
    void UpdateTipText(const char* lpszText, CWnd* pWnd, uint64_t nIDTool = 0);
    void UpdateTipText(uint32_t nIDText, CWnd* pWnd, uint64_t nIDTool = 0);
    int GetDelayTime(uint32_t dwDuration) const;
    void GetMargin(tagRECT* lprc) const;
    int GetMaxTipWidth() const;
    uint32_t GetTipBkColor() const;
    uint32_t GetTipTextColor() const;
    void Pop();
    void SetMargin(const tagRECT* lprc);
    int SetMaxTipWidth(int iWidth);
    void SetTipBkColor(uint32_t clr);
    void SetTipTextColor(uint32_t clr);
    void Update();
    using CWnd::Update;

    void Activate(bool bActivate);
    bool AddTool(CWnd* pWnd, const char* lpszText = kTextCallback, const tagRECT* lpRectTool = nullptr,
                 uint64_t nIDTool = 0);
    bool AddTool(CWnd* pWnd, uint32_t nIDText, const tagRECT* lpRectTool = nullptr, uint64_t nIDTool = 0);
    void DelTool(CWnd* pWnd, uint64_t nIDTool = 0);
    void RelayEvent(tagMSG* lpMsg);
    void SetDelayTime(uint32_t nDelay);
    void SetDelayTime(uint32_t dwDuration, int iTime);
    void FillInToolInfo(tagTOOLINFOA& ti, CWnd* pWnd, uint64_t nIDTool) const;

    // The record handed to the default procedure: a copy whose text, when it has one, is this
    // control's own permanent copy. Returns the default procedure's answer.
    int64_t OnAddTool(uint64_t wParam, int64_t lParam);
    int64_t OnDisableModal(uint64_t wParam, int64_t lParam);
    int64_t OnEnable(uint64_t wParam, int64_t lParam);
    using CWnd::OnEnable;
    int64_t OnWindowFromPoint(uint64_t wParam, int64_t lParam);

    // The control's permanent copy of a text; null when it has none.
    const char* MacFindToolText(const char* lpszText) const;

    DECLARE_MESSAGE_MAP()

private:
    // The permanent copy of a text, made on first use.
    const char* MacKeepToolText(const char* lpszText);

    CMapStringToPtr m_mapString{kToolTextBlockSize};
};

} // namespace vq
