/*
 * Binds the chord symbol controls to item ids between 8193 and 8204, and has two spin boxes feed
 * the line edits that hold their sizes.
 */
#include "Preferences/Pages/VQQtPropertiesChordSymbolsPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesChordSymbolsPage.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

namespace vq {

VQQtPropertiesChordSymbolsPage::VQQtPropertiesChordSymbolsPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesChordSymbolsPage>())
{
    // Creates the widgets that the form's pointers name, so it must come before any id or
    // connection.
    m_pForm->setupUi(this);
    Ui::PropertiesChordSymbolsPage& f = *m_pForm;
    SetControlIDs({{f.comboBoxAppearance, 8194},
                   {f.checkBoxLongTonalityNames, 8196},
                   {f.lineEditGuitarScale, 8203},
                   {f.spinBoxGuitarScale, 8204}});
    // The sizes are edited in the spin boxes; the hidden edits the dialog reads follow them.
    FollowSpinText(f.spinBoxGuitarScale, f.lineEditGuitarScale);
    SetControlIDs({{f.comboBoxFontName, 8197}});
    BindColours({{f.btnColor, f.colorFrame, 8193}}, pDialog);
    SetControlIDs({{f.checkBoxBold, 8200}, {f.checkBoxItalic, 8198}, {f.lineEditSize, 8201}, {f.spinBoxSize, 8202}});
    // A value the form set in setupUi came before this connection and is not copied; the edit
    // changes with the next change of the box.
    FollowSpinText(f.spinBoxSize, f.lineEditSize);
}

VQQtPropertiesChordSymbolsPage::~VQQtPropertiesChordSymbolsPage() = default;

} // namespace vq
