#pragma once
// The program's colour picker for track, karaoke, voice and text colours: the framework's
// colour chooser started on the low 24 bits of the colour it is given.

#include "Mac/MacMFC/Dialog/ColorDialog.h"

namespace vq {

class CVQColorDlg : public CColorDialog
{
public:
    // The flags and the parent window are not used.
    explicit CVQColorDlg(COLORREF clrInit = 0, uint32_t dwFlags = 0, CWnd* pParentWnd = nullptr);
};

} // namespace vq
