#pragma once
// The paper size and orientation that new scores start with.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesPageTypePage;
}

namespace vq {

class VQQtPropertiesPageTypePage : public QWidget
{
public:
    explicit VQQtPropertiesPageTypePage(QWidget* pParent = nullptr);
    ~VQQtPropertiesPageTypePage() override;

private:
    std::unique_ptr<Ui::PropertiesPageTypePage> m_pForm;
};

} // namespace vq
