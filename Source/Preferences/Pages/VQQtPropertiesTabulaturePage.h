#pragma once
// Whether tablature prints note values, and how long a fret number being typed stays open.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesTabulaturePage;
}

namespace vq {

class VQQtPropertiesTabulaturePage : public QWidget
{
public:
    explicit VQQtPropertiesTabulaturePage(QWidget* pParent = nullptr);
    ~VQQtPropertiesTabulaturePage() override;

private:
    std::unique_ptr<Ui::PropertiesTabulaturePage> m_pForm;
};

} // namespace vq
