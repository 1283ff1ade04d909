#pragma once
// The plain modal form every thin dialog is made of: a column of labelled fields named after
// what they hold, an OK and a Cancel button. A dialog adds its fields, runs the form and reads
// the fields back after OK; tests find the fields by their object names. The forms that write
// their fields back themselves (CThinForm) are built on this one.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vq {

class CPropertyForm
{
public:
    // The caption is a string id (0: the given text); the object name names the dialog.
    CPropertyForm(const char* pszObjectName, uint32_t nCaptionID, const QString& strCaption = QString());
    virtual ~CPropertyForm();
    CPropertyForm(const CPropertyForm&) = delete;
    CPropertyForm& operator=(const CPropertyForm&) = delete;

    // The text of a string id.
    static QString Text(uint32_t nID);
    // The note values from the breve (ZAZ duration 1) to the 128th (9), as the lists show them.
    static QStringList DurationNames();

    QSpinBox* AddSpin(const char* pszName, const QString& strLabel, int nMinimum, int nMaximum, int nValue);
    // A number with three decimals.
    QDoubleSpinBox* AddReal(const char* pszName, const QString& strLabel, double dMinimum, double dMaximum,
                            double dValue);
    QCheckBox* AddCheck(const char* pszName, const QString& strText, bool bChecked);
    QComboBox* AddCombo(const char* pszName, const QString& strLabel, const QStringList& items, int nIndex);
    QLineEdit* AddEdit(const char* pszName, const QString& strLabel, const QString& strText);
    QPushButton* AddButton(const char* pszName, const QString& strText);

    // Runs the form modally: 1 after OK, 2 after Cancel, or the code the form was ended with.
    int Exec();
    // Ends the running form with a code of the dialog's own.
    void End(int nResult);
    QDialog& Dialog() { return *m_pDialog; }

protected:
    // The codes OK and Cancel end the form with.
    static constexpr int kOK = 1;
    static constexpr int kCancel = 2;

    // What OK does: end the form with kOK.
    virtual void OnOK();
    QDialogButtonBox& Buttons() { return *m_pButtons; }

private:
    std::unique_ptr<QDialog> m_pDialog;
    QFormLayout* m_pLayout = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
};

} // namespace vq
