#pragma once
// The Windows up-down control on a QSpinBox (in the forms a VQQtSpinBox). The spin box shows
// the number itself; a buddy window, when one is set, is kept in step as text whenever the
// position is set or read. Every setter blocks the widget's signals, so only the user's
// changes reach a dialog's valueChanged handlers.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QSpinBox;

namespace vq {

class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    // Command ids that step the control.
    static constexpr unsigned int kCmdUp = 11024;
    static constexpr unsigned int kCmdDown = 11025;

    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    bool CreateMacView(QWidget* hWndOwner, const CRect& rect, uint32_t dwStyle, const char* lpszWindowName,
                       uint32_t nID) override;

    // The buddy is not owned; returns the previous one.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const { return m_pBuddy; }

    // With a buddy: the leading number of its text, which the spin box also takes (clamped).
    int GetPos() const;
    // Returns the position before the change.
    int SetPos(int nPos);
    void SetRange(int16_t nLower, int16_t nUpper);
    // A lower bound above the upper one makes the control count down.
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& lower, int& upper) const;
    // The minimum in the low 16 bits, the maximum in the high 16 bits.
    uint32_t GetRange() const;
    // As GetRange, through pointers (a null one is skipped); without a live control the outputs
    // are left alone.
    void GetRange32(int* lpLower, int* lpUpper) const;

    void OnUp();
    void OnDown();

    DECLARE_MESSAGE_MAP()

private:
    QSpinBox* SpinBox() const;
    void StepBy(int nSteps);

    CWnd* m_pBuddy = nullptr;
};

} // namespace vq
