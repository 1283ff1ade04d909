/*
 * Builds a modal form field by field and writes the edited values back through the callers'
 * pointers. Each Add method for a value fills a widget at once and queues a writer in m_writers;
 * OK and the added buttons run these writers in the order of adding, then end the dialog. The
 * pointed-to variables must therefore live until DoModal returns, and fields should be added
 * before it is called.
 */
#include "UI/Dialogs/ThinForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace vq {

namespace {

// These two numbers serve both as the dialog's results and as the object names of its buttons.
constexpr int kOK = 1;
constexpr int kCancel = 2;
constexpr int kDecimals = 3;

} // namespace

CThinForm::CThinForm(const QString& strTitle) : m_pDialog(new QDialog(QApplication::activeWindow()))
{
    m_pDialog->setWindowTitle(strTitle);
    m_pDialog->setModal(true);
    auto* pOuter = new QVBoxLayout(m_pDialog);
    m_pLayout = new QFormLayout;
    pOuter->addLayout(m_pLayout);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_pDialog);
    pButtons->setObjectName("buttons");
    pButtons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOK));
    pButtons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancel));
    // The list is read at the click, so it includes the fields added after the constructor.
    QObject::connect(pButtons, &QDialogButtonBox::accepted, m_pDialog, [this] {
        for (const auto& write : m_writers)
            write();
        m_pDialog->done(kOK);
    });
    QObject::connect(pButtons, &QDialogButtonBox::rejected, m_pDialog, [this] { m_pDialog->done(kCancel); });
    pOuter->addWidget(pButtons);
}

// The widgets and layouts go with the dialog, their Qt parent.
CThinForm::~CThinForm()
{
    delete m_pDialog;
}

void CThinForm::AddCheck(int nID, const QString& strLabel, bool* pValue)
{
    auto* pBox = new QCheckBox(strLabel, m_pDialog);
    pBox->setObjectName(QString::number(nID));
    pBox->setChecked(*pValue);
    m_pLayout->addRow(pBox);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->isChecked(); });
}

void CThinForm::AddNumber(int nID, const QString& strLabel, int* pValue, int nMin, int nMax)
{
    auto* pBox = new QSpinBox(m_pDialog);
    pBox->setObjectName(QString::number(nID));
    // The range comes before the value, as a spin box starts with 0 to 99 and would cut 300 to 99.
    // A value outside the given range is moved to its nearer end, and OK writes that back.
    pBox->setRange(nMin, nMax);
    pBox->setValue(*pValue);
    m_pLayout->addRow(strLabel, pBox);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->value(); });
}

void CThinForm::AddReal(int nID, const QString& strLabel, double* pValue, double dMin, double dMax)
{
    auto* pBox = new QDoubleSpinBox(m_pDialog);
    pBox->setObjectName(QString::number(nID));
    // The decimals come first, since range and value are rounded to the current precision: the
    // default of two would lose the last digit of 0.125. OK returns 0.1234 as 0.123 even if
    // untouched.
    pBox->setDecimals(kDecimals);
    pBox->setRange(dMin, dMax);
    pBox->setValue(*pValue);
    m_pLayout->addRow(strLabel, pBox);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->value(); });
}

void CThinForm::AddChoice(int nID, const QString& strLabel, int* pValue, const std::vector<QString>& choices)
{
    auto* pBox = new QComboBox(m_pDialog);
    pBox->setObjectName(QString::number(nID));
    for (const QString& strChoice : choices)
        pBox->addItem(strChoice);
    // The value is a position in choices, set once the entries exist. A position outside the list
    // selects nothing, and OK then writes -1.
    pBox->setCurrentIndex(*pValue);
    m_pLayout->addRow(strLabel, pBox);
    m_writers.push_back([pBox, pValue] { *pValue = pBox->currentIndex(); });
}

void CThinForm::AddText(int nID, const QString& strLabel, QString* pValue)
{
    auto* pEdit = new QLineEdit(*pValue, m_pDialog);
    pEdit->setObjectName(QString::number(nID));
    m_pLayout->addRow(strLabel, pEdit);
    m_writers.push_back([pEdit, pValue] { *pValue = pEdit->text(); });
}

// The result should differ from 1 and 2, or the caller can't tell this button from OK or Cancel.
void CThinForm::AddButton(int nID, const QString& strLabel, int nResult)
{
    auto* pButton = new QPushButton(strLabel, m_pDialog);
    pButton->setObjectName(QString::number(nID));
    m_pLayout->addRow(pButton);
    QObject::connect(pButton, &QPushButton::clicked, m_pDialog, [this, nResult] {
        for (const auto& write : m_writers)
            write();
        m_pDialog->done(nResult);
    });
}

// Returns what done() was given; closing with Escape goes through QDialog's own reject and gives
// 0, with no field written.
int CThinForm::DoModal()
{
    return m_pDialog->exec();
}

} // namespace vq
