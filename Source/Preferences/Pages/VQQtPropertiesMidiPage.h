#pragma once
// The default voice of each staff of systems with one to four staves, and the colour of each of
// the sixteen MIDI channels.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesMidiPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesMidiPage : public QWidget
{
public:
    explicit VQQtPropertiesMidiPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesMidiPage() override;

private:
    std::unique_ptr<Ui::PropertiesMidiPage> m_pForm;
};

} // namespace vq
