#pragma once
// Which questions and notices the program shows while a score is edited and written.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesNotificationsPage;
}

namespace vq {

class VQQtPropertiesNotificationsPage : public QWidget
{
public:
    explicit VQQtPropertiesNotificationsPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesNotificationsPage() override;

private:
    std::unique_ptr<Ui::PropertiesNotificationsPage> m_pForm;
};

} // namespace vq
