#pragma once
// When a score is saved by itself: every so many minutes or every so many actions.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesAutosavePage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesAutosavePage : public QWidget
{
public:
    explicit VQQtPropertiesAutosavePage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesAutosavePage() override;

private:
    std::unique_ptr<Ui::PropertiesAutosavePage> m_pForm;
};

} // namespace vq
