#pragma once
// The button control: drives a Qt push button, check box, radio button, group box or the
// radio-group widget. Checking a button from code blocks the widget's signals, so a dialog's
// clicked or toggled handler runs only for the user's clicks; buttons notify nothing.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QAbstractButton;

namespace vq {

class CBitmap;
class CCursor;

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)

public:
    // Button styles (the low four bits, BS_TYPEMASK) that make a widget.
    static constexpr uint32_t kStyleTypeMask = 0x000F;
    static constexpr uint32_t kStylePushButton = 0;      // BS_PUSHBUTTON
    static constexpr uint32_t kStyleAutoCheckBox = 3;    // BS_AUTOCHECKBOX
    static constexpr uint32_t kStyleGroupBox = 7;        // BS_GROUPBOX
    static constexpr uint32_t kStyleAutoRadioButton = 9; // BS_AUTORADIOBUTTON
    static constexpr uint32_t kStyleRadioGroup = 12;     // the system's radio group

    CButton();
    ~CButton() override;

    virtual bool Create(const char* lpszCaption, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct);

    bool OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult) override;
    void SetControlAction() override;
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

    // 1 when the Qt button is checked; 0 otherwise and for a widget that is no button.
    unsigned int GetCheck() const;
    // Above 0 checks (the third state 2 too), otherwise unchecks; makes the button checkable.
    void SetCheck(int nCheck);
    // The checked index of a radio-group widget; GetCheck for every other button.
    int Mac_GetValue() const;
    void Mac_SetValue(int nValue);
    void SetState(bool bHighlight);
    unsigned int GetState() const;
    // The low byte of the window style.
    unsigned int GetButtonStyle() const;
    // Replaces the whole style word; returns the previous one.
    uint32_t SetButtonStyle(uint32_t nStyle, bool bRedraw = true);

    // Buttons show no images of their own: these do nothing and answer null.
    void* SetIcon(void* hIcon);
    void* GetIcon() const;
    CBitmap* SetBitmap(CBitmap* hBitmap);
    CBitmap* GetBitmap() const;
    CCursor* SetCursor(CCursor* hCursor);
    CCursor* GetCursor();

protected:
    // The Qt button behind the window; null when it is none (a group box).
    QAbstractButton* MacButton() const;
};

} // namespace vq
