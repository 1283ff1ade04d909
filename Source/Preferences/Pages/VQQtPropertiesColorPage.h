#pragma once
// The program's score colours on screen and whether printouts keep them: a "Change" button and a
// swatch per colour.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesColorPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesColorPage : public QWidget
{
public:
    explicit VQQtPropertiesColorPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesColorPage() override;

private:
    std::unique_ptr<Ui::PropertiesColorPage> m_pForm;
};

} // namespace vq
