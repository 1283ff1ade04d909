/*
 * Adapts Qt's colour dialog: a COLORREF becomes a QColor on the way in and is converted back on
 * the way out.
 */
#include "Mac/MacMFC/Dialog/ColorDialog.h"

#include "Mac/MacMFC/Widgets/QtUtils.h"

namespace vq {

CColorDialog::CColorDialog(COLORREF clrInit, uint32_t, CWnd*) : QColorDialog(ToQColor(clrInit), nullptr) {}

int CColorDialog::DoModal()
{
    return exec() == QDialog::Accepted ? 1 : 2;
}

COLORREF CColorDialog::GetColor() const
{
    return FromQColor(currentColor());
}

void CColorDialog::SetCurrentColor(COLORREF) {}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return nullptr;
}

} // namespace vq
