#pragma once
// The header control; it keeps only creation and owner-draw routing.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)

public:
    CHeaderCtrl() = default;
    ~CHeaderCtrl() override;

    // Always false: no widget is made in code.
    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);

    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;
};

} // namespace vq
