#pragma once
// A button drawn from four bitmaps: up, down (selected), focus and disabled.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/GDI/Bitmap.h"

namespace vq {

class CBitmapButton : public CButton
{
    DECLARE_DYNAMIC(CBitmapButton)

public:
    CBitmapButton();
    ~CBitmapButton() override;

    // The up bitmap is required; the other names may be null. True when every given bitmap loaded.
    bool LoadBitmaps(const char* lpszBitmapResource, const char* lpszBitmapResourceSel = nullptr,
                     const char* lpszBitmapResourceFocus = nullptr, const char* lpszBitmapResourceDisabled = nullptr);
    // Binds the dialog item and loads the bitmaps named by its text plus "U", "D", "F" and "X".
    bool AutoLoad(uint32_t nID, CWnd* pParent);
    void SizeToContent();
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;

protected:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};

} // namespace vq
