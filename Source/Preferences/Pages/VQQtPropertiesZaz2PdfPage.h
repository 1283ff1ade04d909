#pragma once
// The printer driver that turns a score into PDF. Nothing is connected to its buttons.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesZaz2PdfPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesZaz2PdfPage : public QWidget
{
public:
    explicit VQQtPropertiesZaz2PdfPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesZaz2PdfPage() override;

private:
    std::unique_ptr<Ui::PropertiesZaz2PdfPage> m_pForm;
};

} // namespace vq
