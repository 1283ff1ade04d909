#pragma once
// A scroll view whose content is a dialog form.

#include "Mac/MacMFC/View/ScrollView.h"

namespace vq {

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)

public:
    explicit CFormView(const char* lpszTemplateName);
    explicit CFormView(uint32_t nIDTemplate);

    bool Create(const char* lpszClassName, const char* lpszWindowName, uint32_t dwStyle, const tagRECT& rect,
                CWnd* pParentWnd, uint32_t nID, CCreateContext* pContext = nullptr) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    void OnInitialUpdate() override;
    bool SaveFocusControl();
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(uint32_t nState, CFrameWnd* pFrameWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnDraw(CDC* pDC) override;
    bool PreTranslateMessage(tagMSG* pMsg) override;

    const char* MacGetTemplateName() const { return m_lpszTemplateName; }
    QWidget* MacGetLastFocusControl() const { return m_hWndFocus; }

    DECLARE_MESSAGE_MAP()

protected:
    const char* m_lpszTemplateName = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    QWidget* m_hWndFocus = nullptr;
};

} // namespace vq
