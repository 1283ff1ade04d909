#pragma once
// A plain modal form of labelled fields with OK and Cancel, for the dialogs that so far have
// only their fields: each field's widget is named by its control id, OK writes every field
// back and ends with 1, Cancel ends with 2 and writes nothing, and an extra button writes the
// fields back and ends with its own result.

#include <QtCore/QString>

#include <functional>
#include <vector>

class QDialog;
class QFormLayout;

namespace vq {

class CThinForm
{
public:
    explicit CThinForm(const QString& strTitle);
    ~CThinForm();
    CThinForm(const CThinForm&) = delete;
    CThinForm& operator=(const CThinForm&) = delete;

    void AddCheck(int nID, const QString& strLabel, bool* pValue);
    void AddNumber(int nID, const QString& strLabel, int* pValue, int nMin, int nMax);
    void AddReal(int nID, const QString& strLabel, double* pValue, double dMin, double dMax);
    void AddChoice(int nID, const QString& strLabel, int* pValue, const std::vector<QString>& choices);
    void AddText(int nID, const QString& strLabel, QString* pValue);
    void AddButton(int nID, const QString& strLabel, int nResult);

    // Runs the form modally; its result.
    int DoModal();

private:
    QDialog* m_pDialog;
    QFormLayout* m_pLayout;
    std::vector<std::function<void()>> m_writers;
};

} // namespace vq
