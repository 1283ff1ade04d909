#pragma once
// A static control on a QLabel: text, alignment and, for the black-frame style, a black
// outline. Many of the system's own controls derive from it.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)

public:
    // Styles in the low four bits.
    static constexpr uint32_t kSsLeft = 0;
    static constexpr uint32_t kSsCenter = 1;
    static constexpr uint32_t kSsRight = 2;
    static constexpr uint32_t kSsBlackFrame = 7;
    static constexpr uint32_t kSsTypeMask = 0x0F;
    // The label tells its parent about clicks.
    static constexpr uint32_t kSsNotify = 0x0100;

    CStatic();
    ~CStatic() override;

    virtual bool Create(const char* lpszText, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd,
                        uint32_t nID = 0xFFFF);
    using CWnd::Create;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

    // Does nothing; owner-drawn subclasses paint here.
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;

    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnDraw(CDC* pDC) override;

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
