#pragma once
// The karaoke view's colours, in the light and in the dark theme, and how it scrolls the lyrics.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesKaraokePage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesKaraokePage : public QWidget
{
public:
    explicit VQQtPropertiesKaraokePage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesKaraokePage() override;

private:
    std::unique_ptr<Ui::PropertiesKaraokePage> m_pForm;
};

} // namespace vq
