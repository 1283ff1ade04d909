#include "UI/Dialogs/General/VQColorDlg.h"

namespace vq {

namespace {

// A stored colour may carry flags in its top byte; only the colour is shown.
constexpr COLORREF kColourBits = 0x00FFFFFF;

} // namespace

CVQColorDlg::CVQColorDlg(COLORREF clrInit, uint32_t dwFlags, CWnd* pParentWnd)
    : CColorDialog(clrInit & kColourBits, dwFlags, pParentWnd)
{}

} // namespace vq
