#pragma once
// A plain modal form of labelled fields with OK and Cancel, for the dialogs that so far have
// only their fields: each field's widget is named by its control id, OK writes every field
// back and ends with 1, Cancel (or Escape) ends with 2 and writes nothing, and an extra button
// writes the fields back and ends with its own result. The dialog itself is a CPropertyForm;
// this layer only binds the fields to the values they edit.

#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace vq {

class CThinForm : private CPropertyForm
{
public:
    explicit CThinForm(const QString& strTitle);
    ~CThinForm() override;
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
    void OnOK() override;
    void WriteBack();

    std::vector<std::function<void()>> m_writers;
};

} // namespace vq
