/*
 * Ties the fields of a property form to variables of the caller. Each Add method for a field
 * creates a widget from the variable's current value and stores a writer in m_writers that copies
 * the widget's value back. WriteBack runs the writers on OK or on an extra button. The variables
 * are held by plain pointer, so they must outlive the form's modal run.
 */
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace vq {

namespace {

// The callers pass constData() of this temporary, which lives only until the end of the call it is
// used in.
QByteArray ThinFormFieldName(int nID)
{
    return QByteArray::number(nID);
}

} // namespace

CThinForm::CThinForm(const QString& strTitle) : CPropertyForm("", 0, strTitle)
{
    // These forms name their buttons by control id too, as the fields.
    Buttons().setObjectName(QStringLiteral("buttons"));
    Buttons().button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOK));
    Buttons().button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancel));
}

CThinForm::~CThinForm() = default;

void CThinForm::AddCheck(int nID, const QString& strLabel, bool* pValue)
{
    // The base class has a method of the same name that this one hides, so the call must be
    // qualified; AddReal and AddButton do the same.
    QCheckBox* pBox = CPropertyForm::AddCheck(ThinFormFieldName(nID).constData(), strLabel, *pValue);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->isChecked(); });
}

void CThinForm::AddNumber(int nID, const QString& strLabel, int* pValue, int nMin, int nMax)
{
    // A spin box keeps its value within its range, so a starting value outside nMin to nMax comes
    // back changed on OK even if the user never touched it.
    QSpinBox* pBox = AddSpin(ThinFormFieldName(nID).constData(), strLabel, nMin, nMax, *pValue);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->value(); });
}

void CThinForm::AddReal(int nID, const QString& strLabel, double* pValue, double dMin, double dMax)
{
    // The box rounds to its number of decimals, so an untouched value can come back rounded.
    QDoubleSpinBox* pBox = CPropertyForm::AddReal(ThinFormFieldName(nID).constData(), strLabel, dMin, dMax, *pValue);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->value(); });
}

void CThinForm::AddChoice(int nID, const QString& strLabel, int* pValue, const std::vector<QString>& choices)
{
    // A value the list does not hold opens on the first choice, so OK never hands back an
    // index past the list.
    QComboBox* pBox =
        AddCombo(ThinFormFieldName(nID).constData(), strLabel, QStringList(choices.begin(), choices.end()), *pValue);
    // With an empty list the index is -1, and that is what OK writes.
    m_writers.push_back([pBox, pValue] { *pValue = pBox->currentIndex(); });
}

void CThinForm::AddText(int nID, const QString& strLabel, QString* pValue)
{
    QLineEdit* pEdit = AddEdit(ThinFormFieldName(nID).constData(), strLabel, *pValue);
    m_writers.push_back([pEdit, pValue] { *pValue = pEdit->text(); });
}

void CThinForm::AddButton(int nID, const QString& strLabel, int nResult)
{
    QPushButton* pButton = CPropertyForm::AddButton(ThinFormFieldName(nID).constData(), strLabel);
    // Enter presses the action button that has the focus here, as on a framework dialog.
    pButton->setAutoDefault(true);
    QObject::connect(pButton, &QPushButton::clicked, &Dialog(), [this, nResult] {
        // The values are written before the form ends, so they are ready when DoModal returns
        // nResult. A result other than 1 or 2 keeps the button apart from OK and Cancel.
        WriteBack();
        End(nResult);
    });
}

int CThinForm::DoModal()
{
    return Exec();
}

void CThinForm::OnOK()
{
    WriteBack();
    CPropertyForm::OnOK();
}

void CThinForm::WriteBack()
{
    // Writers run in the order the fields were added; if two fields share a variable, the later
    // one wins.
    for (const auto& write : m_writers)
        write();
}

} // namespace vq
