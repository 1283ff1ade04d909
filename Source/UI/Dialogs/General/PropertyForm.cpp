/*
 * Builds a modal Qt form row by row. The constructor puts a field layout above the OK and Cancel
 * buttons; each Add method appends one row in call order and returns its widget, which the caller
 * reads after Exec. OK goes through the virtual OnOK and Cancel straight to End, and the code
 * given to End is what Exec gets back. The widgets belong to the dialog, so the returned pointers
 * are valid no longer than the form.
 */
#include "UI/Dialogs/General/PropertyForm.h"

#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QObject>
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

constexpr int kPropertyFormDecimals = 3;

} // namespace

CPropertyForm::CPropertyForm(const char* pszObjectName, uint32_t nCaptionID, const QString& strCaption)
    // Not over a dialog that has just ended: its widget goes in the form's own event loop and
    // would take the form, which this object owns, with it.
    : m_pDialog(std::make_unique<QDialog>(VQQtFileDialog::PromptParent()))
{
    m_pDialog->setObjectName(QString::fromLatin1(pszObjectName));
    m_pDialog->setWindowTitle(nCaptionID != 0 ? Text(nCaptionID) : strCaption);
    m_pDialog->setModal(true);
    auto* pColumn = new QVBoxLayout(m_pDialog.get());
    // Kept as a member because later rows go into this inner layout and so stay above the buttons.
    m_pLayout = new QFormLayout;
    pColumn->addLayout(m_pLayout);
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_pDialog.get());
    m_pButtons->setObjectName(QStringLiteral("buttonBox"));
    // The lambda makes a virtual call, so a derived form can check its fields in OnOK and stay
    // open by not calling End.
    QObject::connect(m_pButtons, &QDialogButtonBox::accepted, m_pDialog.get(), [this] { OnOK(); });
    QObject::connect(m_pButtons, &QDialogButtonBox::rejected, m_pDialog.get(), [this] { End(kCancel); });
    pColumn->addWidget(m_pButtons);
}

CPropertyForm::~CPropertyForm() = default;

QString CPropertyForm::Text(uint32_t nID)
{
    return QString::fromUtf8(CString::LoadString_(nID).GetString());
}

// The order is part of the meaning: a name's index plus one is its duration, so "Quarter" at index
// 3 is duration 4.
QStringList CPropertyForm::DurationNames()
{
    return {QObject::tr("Breve"),   QObject::tr("Whole"),  QObject::tr("Half"),
            QObject::tr("Quarter"), QObject::tr("Eighth"), QObject::tr("16th"),
            QObject::tr("32nd"),    QObject::tr("64th"),   QObject::tr("128th")};
}

QSpinBox* CPropertyForm::AddSpin(const char* pszName, const QString& strLabel, int nMinimum, int nMaximum, int nValue)
{
    auto* pSpin = new QSpinBox(m_pDialog.get());
    pSpin->setObjectName(QString::fromLatin1(pszName));
    // The range comes before the value because setValue clamps to the range in force; with Qt's
    // default of 0 to 99, a value of 150 set first would become 99.
    pSpin->setRange(nMinimum, nMaximum);
    pSpin->setValue(nValue);
    m_pLayout->addRow(strLabel, pSpin);
    return pSpin;
}

QDoubleSpinBox* CPropertyForm::AddReal(const char* pszName, const QString& strLabel, double dMinimum, double dMaximum,
                                       double dValue)
{
    auto* pSpin = new QDoubleSpinBox(m_pDialog.get());
    pSpin->setObjectName(QString::fromLatin1(pszName));
    // Set before range and value, since Qt rounds both to the decimals in force. With the default
    // of two, 0.125 would lose its third decimal.
    pSpin->setDecimals(kPropertyFormDecimals);
    pSpin->setRange(dMinimum, dMaximum);
    pSpin->setValue(dValue);
    m_pLayout->addRow(strLabel, pSpin);
    return pSpin;
}

QCheckBox* CPropertyForm::AddCheck(const char* pszName, const QString& strText, bool bChecked)
{
    auto* pCheck = new QCheckBox(strText, m_pDialog.get());
    pCheck->setObjectName(QString::fromLatin1(pszName));
    pCheck->setChecked(bChecked);
    // A row without a label spans both columns; the check box carries its own text.
    m_pLayout->addRow(pCheck);
    return pCheck;
}

QComboBox* CPropertyForm::AddCombo(const char* pszName, const QString& strLabel, const QStringList& items, int nIndex)
{
    auto* pCombo = new QComboBox(m_pDialog.get());
    pCombo->setObjectName(QString::fromLatin1(pszName));
    pCombo->addItems(items);
    // An index outside the list falls back to the first entry: with nine items, both -1 and 9
    // select 0. An empty list stays without a selection.
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < items.size() ? nIndex : 0);
    m_pLayout->addRow(strLabel, pCombo);
    return pCombo;
}

QLineEdit* CPropertyForm::AddEdit(const char* pszName, const QString& strLabel, const QString& strText)
{
    auto* pEdit = new QLineEdit(strText, m_pDialog.get());
    pEdit->setObjectName(QString::fromLatin1(pszName));
    m_pLayout->addRow(strLabel, pEdit);
    return pEdit;
}

QPushButton* CPropertyForm::AddButton(const char* pszName, const QString& strText)
{
    auto* pButton = new QPushButton(strText, m_pDialog.get());
    pButton->setObjectName(QString::fromLatin1(pszName));
    // Push buttons in a dialog are auto-default in Qt, so Enter could otherwise press this one
    // instead of OK.
    pButton->setAutoDefault(false);
    m_pLayout->addRow(pButton);
    return pButton;
}

int CPropertyForm::Exec()
{
    const int nResult = m_pDialog->exec();
    // Escape and the window's close button end a QDialog with Rejected, which is 0; they are
    // reported as kCancel. Other codes pass unchanged, so End(0) also comes back as 2.
    return nResult == QDialog::Rejected ? kCancel : nResult;
}

void CPropertyForm::End(int nResult)
{
    m_pDialog->done(nResult);
}

void CPropertyForm::OnOK()
{
    End(kOK);
}

} // namespace vq
