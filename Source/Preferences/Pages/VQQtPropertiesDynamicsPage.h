#pragma once
// The velocities that new dynamics marks and hairpins receive. A hairpin's pair stays in order
// while it is edited: a crescendo never ends below its start, a decrescendo never above it.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesDynamicsPage;
}

namespace vq {

class VQQtPropertiesDynamicsPage : public QWidget
{
public:
    explicit VQQtPropertiesDynamicsPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesDynamicsPage() override;

private:
    std::unique_ptr<Ui::PropertiesDynamicsPage> m_pForm;
};

} // namespace vq
