#pragma once
// How a score is laid out: part names, measure numbers, clefs, lyrics, cross-staff lines,
// measure widths and rhythmic errors.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesSystemPage;
}

namespace vq {

class VQQtPropertiesSystemPage : public QWidget
{
public:
    explicit VQQtPropertiesSystemPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesSystemPage() override;

private:
    std::unique_ptr<Ui::PropertiesSystemPage> m_pForm;
};

} // namespace vq
