/*
 * Sets up the page for the fonts of score text and pairs its controls with numeric ids. A table
 * holds one row of six controls for each kind of text, and a single loop numbers the row and ties
 * its hidden size edit to its spin box. The text styles button stands outside the table and is
 * connected to the dialog's manager as a command.
 */
#include "Preferences/Pages/VQQtPropertiesTextSymbolsPage.h"

#include "Preferences/Pages/PageControls.h"

#include "ui_PropertiesTextSymbolsPage.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace vq {

namespace {

// The command item that opens the text styles editor.
constexpr uint32_t kTextStylesItem = 8292;

} // namespace

VQQtPropertiesTextSymbolsPage::VQQtPropertiesTextSymbolsPage(CDialogPropertiesManager* pDialog, QWidget* pParent)
    : QWidget(pParent), m_pForm(std::make_unique<Ui::PropertiesTextSymbolsPage>())
{
    m_pForm->setupUi(this);
    Ui::PropertiesTextSymbolsPage& f = *m_pForm;
    // Each size is edited in its spin box; the hidden edit beside it, which the dialog reads,
    // always holds the spin box's text.
    const struct
    {
        QComboBox* pFont;
        QCheckBox* pBold;
        QCheckBox* pItalic;
        QCheckBox* pUnderline;
        QLineEdit* pSize;
        QSpinBox* pSpin;
        // The first of six consecutive ids, given out in the order of the fields above. The
        // tuplets row starts at 8262, so its font is 8262, its bold box 8263, its size edit 8266
        // and its spin box 8267.
        uint32_t nFirstID;
    } rows[] = {
        {f.comboBoxMultimeasureRests, f.checkBoxMultimeasureRestsBold, f.checkBoxMultimeasureRestsItalic,
         f.checkBoxMultimeasureRestsUnderline, f.lineEditMultimeasureRests, f.spinBoxMultimeasureRests, 8256},
        {f.comboBoxTuplets, f.checkBoxTupletsBold, f.checkBoxTupletsItalic, f.checkBoxTupletsUnderline,
         f.lineEditTuplets, f.spinBoxTuplets, 8262},
        {f.comboBoxDynamics, f.checkBoxDynamicsBold, f.checkBoxDynamicsItalic, f.checkBoxDynamicsUnderline,
         f.lineEditDynamics, f.spinBoxDynamics, 8268},
        {f.comboBoxCodeMarkings, f.checkBoxCodaMarkingsBold, f.checkBoxCodaMarkingsItalic,
         f.checkBoxCodaMarkingsUnderline, f.lineEditCodaMarkings, f.spinBoxCodaMarkings, 8274},
        {f.comboBoxTempo, f.checkBoxTempoBold, f.checkBoxTempoItalic, f.checkBoxTempoUnderline, f.lineEditTempo,
         f.spinBoxTempo, 8280},
        {f.comboBoxExpression, f.checkBoxExpressionBold, f.checkBoxExpressionItalic, f.checkBoxExpressionUnderline,
         f.lineEditExpression, f.spinBoxExpression, 8286},
        {f.comboBoxMeasureNumbers, f.checkBoxMeasureNumbersBold, f.checkBoxMeasureNumbersItalic,
         f.checkBoxMeasureNumbersUnderline, f.lineEditMeasureNumbers, f.spinBoxMeasureNumbers, 8293},
    };
    // The rows must not overlap. The expression row ends at 8286 + 5 = 8291 and 8292 belongs to
    // the text styles button, which is why measure numbers start at 8293 and not at 8292.
    for (const auto& row : rows) {
        SetControlIDs({{row.pFont, row.nFirstID},
                       {row.pBold, row.nFirstID + 1},
                       {row.pItalic, row.nFirstID + 2},
                       {row.pUnderline, row.nFirstID + 3},
                       {row.pSize, row.nFirstID + 4},
                       {row.pSpin, row.nFirstID + 5}});
        FollowSpinText(row.pSpin, row.pSize);
    }
    SetControlIDs({{f.btnTextStyles, kTextStylesItem}});
    ConnectCommand(f.btnTextStyles, pDialog, kTextStylesItem);
}

VQQtPropertiesTextSymbolsPage::~VQQtPropertiesTextSymbolsPage() = default;

} // namespace vq
