#pragma once
// The angle by which a page image is to be rotated, and whether the rotated image keeps the
// page's size (clip) or grows to hold the whole page (expand). It only collects the two values.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CRotateDlg : public CDialog
{
    DECLARE_DYNAMIC(CRotateDlg)

public:
    static constexpr uint32_t kDialogID = 11006;
    static constexpr int kIdAngle = 1152;
    // The "Expand image" radio button.
    static constexpr int kIdExpand = 1056;
    static constexpr int kModeClip = 0;
    static constexpr int kModeExpand = 1;

    explicit CRotateDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    // Degrees.
    double m_angle = 45.0;
    int32_t m_mode = kModeExpand;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
