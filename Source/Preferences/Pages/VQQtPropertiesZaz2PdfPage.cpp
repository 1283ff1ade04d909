#include "Preferences/Pages/VQQtPropertiesZaz2PdfPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesZaz2PdfPage.h"

namespace vq {

VQQtPropertiesZaz2PdfPage::VQQtPropertiesZaz2PdfPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesZaz2PdfPage>())
{
    m_pForm->setupUi(this);
    // No control edits a declared item and no button is connected yet.
    static_cast<void>(pDialog);
}

VQQtPropertiesZaz2PdfPage::~VQQtPropertiesZaz2PdfPage() = default;

} // namespace vq
