// The thin form that binds its fields to the caller's values, driven as a user drives it: which
// ends write the fields back and with what result, and that a stored value the form cannot
// show never comes back as an index past its list.

#include "UI/Dialogs/General/ThinForm.h"

#include "Support/ModalDriver.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace vq {
namespace {

using test::ModalDriver;

// The ids double as the widgets' object names, which is how ThinField finds them. They stay clear
// of 1 and 2, the ids of OK and Cancel, and 77 differs from every id, so a returned button id
// cannot pass for the action's result.
constexpr int kIdCheck = 11;
constexpr int kIdNumber = 12;
constexpr int kIdReal = 13;
constexpr int kIdChoice = 14;
constexpr int kIdText = 15;
constexpr int kIdAction = 16;
constexpr int kActionResult = 77;

// Every default differs from what EditEveryField enters, for example 3 against 9, so each field
// shows by itself whether it was written back.
struct ThinFormValues
{
    bool bCheck = false;
    int nNumber = 3;
    double dReal = 1.5;
    int nChoice = 0;
    QString strText = QStringLiteral("before");
};

// Looks the widget up by type and by its id in decimal as the object name, so id 12 is found as
// "12".
template <class Widget>
Widget* ThinField(QDialog* pDialog, int nID)
{
    auto* pWidget = pDialog->findChild<Widget*>(QString::number(nID));
    EXPECT_NE(pWidget, nullptr) << nID;
    return pWidget;
}

// What the user types into every field.
void EditEveryField(QDialog* pDialog)
{
    ThinField<QCheckBox>(pDialog, kIdCheck)->setChecked(true);
    ThinField<QSpinBox>(pDialog, kIdNumber)->setValue(9);
    // Three decimals on purpose: a spin box left at Qt's default of two would round the value, and
    // the exact comparison after OK would fail.
    ThinField<QDoubleSpinBox>(pDialog, kIdReal)->setValue(2.125);
    ThinField<QComboBox>(pDialog, kIdChoice)->setCurrentIndex(2);
    ThinField<QLineEdit>(pDialog, kIdText)->setText(QStringLiteral("after"));
}

// Runs a form over the values with one step; the form's result.
int RunThinForm(ThinFormValues& values, const std::function<void(QDialog*)>& step)
{
    // The form is given the addresses of the caller's values, so they must stay alive until
    // DoModal returns.
    CThinForm form(QStringLiteral("Thin"));
    form.AddCheck(kIdCheck, QStringLiteral("Check"), &values.bCheck);
    form.AddNumber(kIdNumber, QStringLiteral("Number"), &values.nNumber, 0, 10);
    form.AddReal(kIdReal, QStringLiteral("Real"), &values.dReal, 0, 10);
    form.AddChoice(kIdChoice, QStringLiteral("Choice"), &values.nChoice,
                   {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    form.AddText(kIdText, QStringLiteral("Text"), &values.strText);
    form.AddButton(kIdAction, QStringLiteral("Action"), kActionResult);
    // Set up before DoModal, which blocks until the step has ended the form.
    ModalDriver driver({step});
    const int nResult = form.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return nResult;
}

} // namespace

// Every case makes the same edits and differs only in how the form ends, so a difference in the
// values comes from the ending alone.
TEST(ThinFormTest, EachEndWritesTheFieldsBackOrNot)
{
    struct Case
    {
        const char* name;
        std::function<void(QDialog*)> end;
        int nResult;
        bool bWritten;
    };
    // Escape must match Cancel in both result and discarded edits. The action button writes back
    // as OK does but ends with its own result, 77.
    const Case cases[] = {
        {"OK", [](QDialog* p) { ThinField<QPushButton>(p, 1)->click(); }, 1, true},
        {"Cancel", [](QDialog* p) { ThinField<QPushButton>(p, 2)->click(); }, 2, false},
        {"Escape", [](QDialog* p) { QTest::keyClick(p, Qt::Key_Escape); }, 2, false},
        {"action button", [](QDialog* p) { ThinField<QPushButton>(p, kIdAction)->click(); }, kActionResult, true},
    };
    for (const Case& c : cases) {
        ThinFormValues values;
        // Capturing the case by reference is fine because the step runs before RunThinForm
        // returns. Editing comes first, so that a cancelling end has something to discard.
        const int nResult = RunThinForm(values, [&c](QDialog* pDialog) {
            EditEveryField(pDialog);
            c.end(pDialog);
        });
        EXPECT_EQ(nResult, c.nResult) << c.name;
        // An untouched set of defaults serves as the expected values for the ends that discard.
        const ThinFormValues before;
        EXPECT_EQ(values.bCheck, c.bWritten ? true : before.bCheck) << c.name;
        EXPECT_EQ(values.nNumber, c.bWritten ? 9 : before.nNumber) << c.name;
        EXPECT_DOUBLE_EQ(values.dReal, c.bWritten ? 2.125 : before.dReal) << c.name;
        EXPECT_EQ(values.nChoice, c.bWritten ? 2 : before.nChoice) << c.name;
        EXPECT_EQ(values.strText, c.bWritten ? QStringLiteral("after") : before.strText) << c.name;
    }
}

TEST(ThinFormTest, AChoiceTheListCannotShowComesBackAsTheFirst)
{
    // The list has three entries, so valid indexes are 0 to 2: -1 lies below it, 3 is the first
    // index past it and 40 is far outside.
    for (const int nStored : {-1, 3, 40}) {
        ThinFormValues values;
        values.nChoice = nStored;
        RunThinForm(values, [](QDialog* pDialog) {
            // The fallback is already visible when the form opens. OK is then pressed without an
            // edit, so the 0 written back comes from the form and replaces the stored value.
            EXPECT_EQ(ThinField<QComboBox>(pDialog, kIdChoice)->currentIndex(), 0);
            ThinField<QPushButton>(pDialog, 1)->click();
        });
        EXPECT_EQ(values.nChoice, 0) << nStored;
    }
}

} // namespace vq
