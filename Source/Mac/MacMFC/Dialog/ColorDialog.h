#pragma once
// The colour chooser with the framework's interface over Qt's own colour dialog.

#include "Mac/MacMFC/GdiTypes.h"

#include <QtWidgets/QColorDialog>

#include <cstdint>

namespace vq {

class CWnd;

class CColorDialog : public QColorDialog
{
public:
    // The flags and the parent window are not used; the Qt dialog has no parent.
    explicit CColorDialog(COLORREF clrInit = 0, uint32_t dwFlags = 0, CWnd* pParentWnd = nullptr);

    // 1 when the user accepted the colour, else 2.
    virtual int DoModal();
    // The dialog's current colour, also after a cancel.
    COLORREF GetColor() const;
    void SetCurrentColor(COLORREF clr);
    COLORREF* GetSavedCustomColors();
};

} // namespace vq
