/*
 * Declares a window object whose creation goes through Create, CreateMacView and OnCreate, after
 * which the bitmap, state and string calls can use the window handle.
 */
#pragma once
// A toolbar control. It keeps the Windows interface; its operations go to the message shim.

#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

namespace vq {

class CBitmap;
class CMacPreferences;

class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)

public:
    // Size in bytes that OnCreate reports for one button record; it has to match the records sent
    // to the control.
    static constexpr uint32_t kButtonRecordSize = 32;

    CToolBarCtrl();
    ~CToolBarCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::Create;
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    using CWnd::CreateEx;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;
    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;

    // Called by OnChildNotify for a draw request; the base version does nothing, so an owner-drawn
    // subclass overrides it.
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);
    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;

    int AddBitmap(int nNumButtons, uint32_t nBitmapID);
    int AddBitmap(int nNumButtons, CBitmap* pBitmap);
    int AddString(uint32_t nStringID);
    void SaveState(CMacPreferences* hKeyRoot, const char* lpszSubKey, const char* lpszValueName);
    void RestoreState(CMacPreferences* hKeyRoot, const char* lpszSubKey, const char* lpszValueName);
    // Returns -1 and leaves str unchanged if the length cannot be had; otherwise returns the
    // result of the fetch.
    int GetString(int nString, CString& str) const;

    DECLARE_MESSAGE_MAP()
};

} // namespace vq
