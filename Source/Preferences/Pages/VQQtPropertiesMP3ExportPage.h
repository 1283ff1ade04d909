#pragma once
// The channels, bit rate, quality and volume of MP3 export.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesMP3ExportPage;
}

namespace vq {

class VQQtPropertiesMP3ExportPage : public QWidget
{
public:
    explicit VQQtPropertiesMP3ExportPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesMP3ExportPage() override;

private:
    std::unique_ptr<Ui::PropertiesMP3ExportPage> m_pForm;
};

} // namespace vq
