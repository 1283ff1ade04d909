#pragma once
// How guitar chord symbols appear: name and fretboard, their scale, long tonality names and
// the chord name's font, colour, bold, italic and size.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesChordSymbolsPage;
}

namespace vq {

class CDialogPropertiesManager;

class VQQtPropertiesChordSymbolsPage : public QWidget
{
public:
    explicit VQQtPropertiesChordSymbolsPage(CDialogPropertiesManager* pDialog, QWidget* pParent = nullptr);
    ~VQQtPropertiesChordSymbolsPage() override;

private:
    std::unique_ptr<Ui::PropertiesChordSymbolsPage> m_pForm;
};

} // namespace vq
