#pragma once
// The Windows progress bar on a form's QProgressBar. Its setters do not block signals.

#include "Mac/MacMFC/Window/Wnd.h"

#include <cstdint>

class QProgressBar;

namespace vq {

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    CProgressCtrl();
    ~CProgressCtrl() override;

    // Always false: a progress bar only exists bound to a form's QProgressBar.
    virtual bool Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);
    virtual bool CreateEx(uint32_t dwExStyle, uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID);

    // Always 1; Qt ignores a value outside the range.
    int SetPos(int nPos);
    int GetPos() const;
    void SetRange(int16_t nLower, int16_t nUpper);
    void SetRange32(int nLower, int nUpper);

    // Windows operations without a Qt counterpart: they do nothing and answer 0.
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
    uint32_t SetBkColor(uint32_t clrNew);
    void MakeInterminate();
    void MakeNotInterminate();

private:
    QProgressBar* ProgressBar() const;
};

} // namespace vq
