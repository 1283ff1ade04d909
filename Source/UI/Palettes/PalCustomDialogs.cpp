#include "UI/Palettes/PalCustomDialogs.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/EMFPalettes.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace vq {

void MakePaletteToolWindow(CDialog& dialog)
{
    if (QWidget* pWindow = dialog.m_hWnd)
        pWindow->setWindowFlag(Qt::Tool, true);
}

void ShowPaletteToolWindow(CDialog& dialog, uint32_t nDialogID, bool bShow)
{
    if (dialog.m_hWnd == nullptr) {
        if (!bShow || !dialog.Create(nDialogID, nullptr))
            return;
    }
    if (QWidget* pWindow = dialog.m_hWnd)
        pWindow->setVisible(bShow);
}

void CopyCustomToPalette(uint32_t nCommand)
{
    CEMFPalettes::GetInstance()->UpdateCustomCommandsSettings(true, nCommand);
}

void SetSpinIDs(VQQtSpinBox* pSpin, int nSpinID, int nEditID)
{
    CWnd::SetControlID(pSpin, nSpinID, 0);
    CWnd::SetControlID(pSpin->GetRelatedLineEdit(), nEditID, 0);
}

} // namespace vq
