#pragma once
// The face, bold, italic, underline and size of seven kinds of score text, and the way to
// the text styles editor.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesTextSymbolsPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesTextSymbolsPage : public QWidget
{
public:
    explicit VQQtPropertiesTextSymbolsPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesTextSymbolsPage() override;

private:
    std::unique_ptr<Ui::PropertiesTextSymbolsPage> m_pForm;
};

} // namespace vq
