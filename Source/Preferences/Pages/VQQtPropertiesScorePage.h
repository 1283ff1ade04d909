#pragma once
// Triplet brackets, the font and size of octava signs, and whether voices share noteheads.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesScorePage;
}

namespace vq {

class VQQtPropertiesScorePage : public QWidget
{
public:
    explicit VQQtPropertiesScorePage(QWidget* pParent = nullptr);
    ~VQQtPropertiesScorePage() override;

private:
    std::unique_ptr<Ui::PropertiesScorePage> m_pForm;
};

} // namespace vq
