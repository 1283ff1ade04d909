#pragma once
// The page units and the zoom calibration: the user measures a line on the screen and types its
// length, so that a score at 100 % appears at its printed size. Switching the unit converts the
// typed length, so that it keeps describing the same line.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesDisplayPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesDisplayPage : public QWidget
{
public:
    explicit VQQtPropertiesDisplayPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesDisplayPage() override;

private:
    std::unique_ptr<Ui::PropertiesDisplayPage> m_pForm;
};

} // namespace vq
