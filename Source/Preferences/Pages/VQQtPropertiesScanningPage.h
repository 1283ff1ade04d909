#pragma once
// The scanner driver scans are taken with.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesScanningPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesScanningPage : public QWidget
{
public:
    explicit VQQtPropertiesScanningPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesScanningPage() override;

private:
    std::unique_ptr<Ui::PropertiesScanningPage> m_pForm;
};

} // namespace vq
