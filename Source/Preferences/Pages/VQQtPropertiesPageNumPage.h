#pragma once
// Whether, where and from which number pages are numbered.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesPageNumPage;
}

namespace vq {

class VQQtPropertiesPageNumPage : public QWidget
{
public:
    explicit VQQtPropertiesPageNumPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesPageNumPage() override;

private:
    std::unique_ptr<Ui::PropertiesPageNumPage> m_pForm;
};

} // namespace vq
