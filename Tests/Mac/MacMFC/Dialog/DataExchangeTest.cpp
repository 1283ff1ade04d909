/*
 * Checks the DDX functions, which move values between variables and controls, and the DDV
 * functions, which check a value's range or length. The fixture builds one window with a control
 * of each kind and gives the controls ids; a step run through Exchange then looks its control up
 * by id. With bSave true data goes from control to variable, with false the other way. A failed
 * step shows a message box, which the scripted responder records, and throws a CUserException that
 * Exchange turns into false. The last tests bind CWnd members to widgets through DDX_Control.
 */
#include "Mac/MacMFC/Dialog/DataExchange.h"

#include "Mac/MacMFC/Controls/Button.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtRadioButtonG.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>

namespace vq {
namespace {

constexpr int kIdEdit = 100;
constexpr int kIdLabel = 101;
constexpr int kIdGroup = 102;
constexpr int kIdCheck = 103;
constexpr int kIdRadioGroup = 104;
constexpr int kIdCombo = 105;
constexpr int kIdSlider = 106;
constexpr int kIdMissing = 999;

// A window with one control of each kind the exchange reads, each carrying its id.
class ExchangeFixture : public ::testing::Test
{
protected:
    // m_pWidget is declared before m_wnd, so the widget exists when m_wnd takes its pointer, and
    // m_wnd is destroyed first.
    ExchangeFixture() : m_pWidget(std::make_unique<QWidget>()), m_wnd(m_pWidget.get())
    {
        m_pEdit = Add(new QLineEdit(m_pWidget.get()), kIdEdit);
        m_pLabel = Add(new QLabel(m_pWidget.get()), kIdLabel);
        m_pGroup = Add(new QGroupBox(m_pWidget.get()), kIdGroup);
        m_pCheck = Add(new QCheckBox(m_pWidget.get()), kIdCheck);
        // Three states are needed for the value 2, partially checked, to be saved later.
        m_pCheck->setTristate(true);
        auto* pButtons = new QButtonGroup(m_pWidget.get());
        m_pRadioFirst = new VQQtRadioButtonG(m_pWidget.get());
        m_pRadioSecond = new QRadioButton(m_pWidget.get());
        pButtons->addButton(m_pRadioFirst);
        pButtons->addButton(m_pRadioSecond);
        // Only the first radio button carries the group's id. The second belongs to the group
        // through the shared QButtonGroup alone.
        CWnd::SetControlID(m_pRadioFirst, kIdRadioGroup, kControlKindRadioGroup);
        m_pCombo = Add(new QComboBox(m_pWidget.get()), kIdCombo);
        m_pCombo->addItems({"zero", "one", "two"});
        m_pSlider = Add(new QSlider(m_pWidget.get()), kIdSlider);
        m_pSlider->setRange(0, 100);
    }

    template <class W>
    W* Add(W* pWidget, int nID)
    {
        CWnd::SetControlID(pWidget, nID, 0);
        return pWidget;
    }

    // Runs one exchange step; false when it failed the exchange.
    bool Exchange(bool bSave, const std::function<void(CDataExchange*)>& step)
    {
        CDataExchange dx(&m_wnd, bSave);
        try {
            step(&dx);
        } catch (CUserException* e) {
            // MFC exceptions are thrown as pointers, and the catcher releases them with Delete.
            e->Delete();
            return false;
        }
        return true;
    }

    std::string LastPrompt() const
    {
        // The placeholder keeps back() off an empty list and makes a missing box readable in a
        // failed comparison.
        return m_responder.Boxes().empty() ? std::string("<no box>") : m_responder.Boxes().back().text;
    }

    test::ScriptedMessageBoxResponder m_responder;
    std::unique_ptr<QWidget> m_pWidget;
    CWnd m_wnd;
    // The controls are children of m_pWidget, which deletes them; these pointers own nothing.
    QLineEdit* m_pEdit;
    QLabel* m_pLabel;
    QGroupBox* m_pGroup;
    QCheckBox* m_pCheck;
    VQQtRadioButtonG* m_pRadioFirst;
    QRadioButton* m_pRadioSecond;
    QComboBox* m_pCombo;
    QSlider* m_pSlider;
};

// A text typed into the edit and saved through one integer form; on failure the variable keeps
// its sentinel and the prompt is the one shown.
struct IntegerCase
{
    const char* name;
    const char* text;
    bool bOk;
    long long expected;
    const char* prompt;
};

// Types one text after another into the edit and saves it through the given step. The box count
// before and after shows whether a prompt came up: none on success, exactly one on failure. The
// callbacks read the fixture's responder, which this free function can't see.
template <class T>
void RunIntegerCases(QLineEdit* pEdit, const IntegerCase* cases, size_t nCases, const std::function<bool(T&)>& save,
                     std::function<std::string()> lastPrompt, std::function<size_t()> boxCount)
{
    for (size_t i = 0; i < nCases; ++i) {
        const IntegerCase& c = cases[i];
        pEdit->setText(QString::fromUtf8(c.text));
        // 77 isn't an expected result in the tables, so an untouched variable can be told from a
        // stored one.
        T value = static_cast<T>(77);
        const size_t nBoxesBefore = boxCount();
        EXPECT_EQ(c.bOk, save(value)) << c.name;
        if (c.bOk) {
            EXPECT_EQ(static_cast<T>(c.expected), value) << c.name;
            EXPECT_EQ(nBoxesBefore, boxCount()) << c.name;
        } else {
            EXPECT_EQ(static_cast<T>(77), value) << c.name;
            EXPECT_EQ(nBoxesBefore + 1, boxCount()) << c.name;
            EXPECT_EQ(std::string(c.prompt), lastPrompt()) << c.name;
        }
    }
}

TEST_F(ExchangeFixture, IntegerFieldsParseOrPromptByWidth)
{
    const auto prompt = [this] { return LastPrompt(); };
    const auto boxes = [this] { return m_responder.Boxes().size(); };

    // An empty text and a lone minus save as 0. A plus sign, a space or a comma isn't part of a
    // number here, and a number too large for int gets the prompt with the bounds, even one that
    // no 64-bit type can hold.
    const IntegerCase intCases[] = {
        {"plain", "12", true, 12, ""},
        {"negative", "-42", true, -42, ""},
        {"empty is 0", "", true, 0, ""},
        {"lone minus is 0", "-", true, 0, ""},
        {"trailing letter", "12a", false, 0, "Please enter an integer"},
        {"leading plus", "+5", false, 0, "Please enter an integer"},
        {"leading space", " 5", false, 0, "Please enter an integer"},
        {"thousands separator", "1,000", false, 0, "Please enter an integer"},
        {"overflow", "99999999999", false, 0, "Please enter an integer between -2147483648 and 2147483647."},
        {"beyond 64 bits", "99999999999999999999999", false, 0,
         "Please enter an integer between -2147483648 and 2147483647."},
    };
    RunIntegerCases<int>(
        m_pEdit, intCases, std::size(intCases),
        [this](int& v) { return Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, v); }); }, prompt, boxes);

    // long has 64 bits on the Mac, so a value far below the int range must come back whole.
    const IntegerCase longCases[] = {
        {"full negative value", "-5000000000", true, -5000000000LL, ""},
    };
    RunIntegerCases<long>(
        m_pEdit, longCases, std::size(longCases),
        [this](long& v) { return Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, v); }); }, prompt, boxes);

    const IntegerCase shortCases[] = {
        {"short fits", "-32768", true, -32768, ""},
        {"short overflow", "40000", false, 0, "Please enter an integer between -32768 and 32767."},
    };
    RunIntegerCases<short>(
        m_pEdit, shortCases, std::size(shortCases),
        [this](short& v) { return Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, v); }); }, prompt, boxes);

    // For unsigned fields a minus sign is read and then fails the range, while a letter brings up
    // a box with an empty text. That box is still counted.
    const IntegerCase unsignedCases[] = {
        {"unsigned max", "4294967295", true, 4294967295LL, ""},
        {"unsigned negative", "-1", false, 0, "Please enter an integer between 0 and 4294967295."},
        {"unsigned letter shows its empty prompt", "x", false, 0, ""},
    };
    RunIntegerCases<unsigned int>(
        m_pEdit, unsignedCases, std::size(unsignedCases),
        [this](unsigned int& v) { return Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, v); }); }, prompt,
        boxes);

    // The byte form takes -1 and stores 255, the low eight bits, but refuses 256. Its failures
    // also show a box with an empty text.
    const IntegerCase byteCases[] = {
        {"byte max", "255", true, 255, ""},
        {"byte negative wraps", "-1", true, 255, ""},
        {"byte 256", "256", false, 0, ""},
        {"byte overflow", "99999999999999999999999", false, 0, ""},
    };
    RunIntegerCases<unsigned char>(
        m_pEdit, byteCases, std::size(byteCases),
        [this](unsigned char& v) { return Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, v); }); }, prompt,
        boxes);
}

TEST_F(ExchangeFixture, RealFieldsShowTwoDecimalsAndStopAtAComma)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool bOk;
        double expected;
    };
    // The number ends at a comma, so 3,7 gives 3.0, but the letter in 2.5e3 fails the whole field;
    // exponents aren't read.
    const Case cases[] = {
        {"decimal point", "2.5", true, 2.5}, {"comma ends the number", "3,7", true, 3.0},
        {"leading point", ".5", true, 0.5},  {"empty", "", true, 0.0},
        {"letter", "2.5e3", false, 0.0},
    };
    for (const Case& c : cases) {
        m_pEdit->setText(c.text);
        double value = -1.0;
        EXPECT_EQ(c.bOk, Exchange(true, [&](CDataExchange* p) { DDX_Text(p, kIdEdit, value); })) << c.name;
        EXPECT_DOUBLE_EQ(c.bOk ? c.expected : -1.0, value) << c.name;
        if (!c.bOk) {
            EXPECT_EQ("Please enter an real value", LastPrompt()) << c.name;
        }
    }

    double dValue = 2.5;
    // One third is shown as 0.33 and 2.5 as 2.50, since loading writes two decimals.
    float fValue = 1.0f / 3.0f;
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) {
        DDX_Text(p, kIdEdit, dValue);
        DDX_Text(p, kIdLabel, fValue);
    }));
    EXPECT_EQ("2.50", m_pEdit->text().toStdString());
    EXPECT_EQ("0.33", m_pLabel->text().toStdString());
}

TEST_F(ExchangeFixture, RangeChecksPromptWithTheirBoundsWhenSaving)
{
    struct Case
    {
        const char* name;
        std::function<void(CDataExchange*)> check;
        const char* prompt;
    };
    // In each case the value breaks its bound: 20 is above 16, 0 is below 1, and the last text has
    // six characters in seven bytes against a limit of 5. The wide bounds don't fit in 32 bits, so
    // cutting them short would change the prompt.
    const Case cases[] = {
        {"int", [](CDataExchange* p) { DDV_MinMaxInt(p, 20, 1, 16); }, "Please enter an integer between 1 and 16."},
        {"byte", [](CDataExchange* p) { DDV_MinMaxByte(p, 200, 0, 100); },
         "Please enter an integer between 0 and 100."},
        {"64-bit bounds are kept whole",
         [](CDataExchange* p) { DDV_MinMaxLongLong(p, 9000000000LL, -5000000000LL, 5000000000LL); },
         "Please enter an integer between -5000000000 and 5000000000."},
        {"unsigned 64-bit", [](CDataExchange* p) { DDV_MinMaxULongLong(p, 0, 1, 18446744073709551615ULL); },
         "Please enter an integer between 1 and 18446744073709551615."},
        {"double", [](CDataExchange* p) { DDV_MinMaxDouble(p, 5.5, 0.0, 2.5); },
         "Please enter an real value beetween 0 and 2.5"},
        {"max chars", [](CDataExchange* p) { DDV_MaxChars(p, CString("h\xC3\xA9llo!"), 5); },
         "Please enter text shorter than 5 characters"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Exchange(true, [&](CDataExchange* p) {
            // A DDV call names no control itself. It relies on the id that the DDX call before it
            // leaves here, so the test sets the id by hand.
            p->m_nLastControlID = kIdEdit;
            c.check(p);
        })) << c.name;
        EXPECT_EQ(std::string(c.prompt), LastPrompt()) << c.name;
        EXPECT_EQ(0x30u, m_responder.Boxes().back().type) << c.name;

        // The same bad value must pass silently when loading, as a check applies only to a save.
        const size_t nBoxes = m_responder.Boxes().size();
        EXPECT_TRUE(Exchange(false, [&](CDataExchange* p) {
            p->m_nLastControlID = kIdEdit;
            c.check(p);
        })) << c.name;
        EXPECT_EQ(nBoxes, m_responder.Boxes().size()) << c.name;
    }

    // Five characters, six bytes, pass.
    EXPECT_TRUE(Exchange(true, [&](CDataExchange* p) {
        p->m_nLastControlID = kIdEdit;
        DDV_MaxChars(p, CString("h\xC3\xA9llo"), 5);
    }));
}

TEST_F(ExchangeFixture, FailureFocusesTheControlAndStopsTheExchange)
{
    m_pWidget->show();
    // hasFocus is true only in the active window, so the window is shown and activated first.
    QApplication::setActiveWindow(m_pWidget.get());
    // A QLabel takes no focus by default. Giving it the focus first means that the edit can only
    // have it at the end if the failure moved it there.
    m_pLabel->setFocusPolicy(Qt::StrongFocus);
    m_pLabel->setFocus();
    m_pEdit->setText("12a");
    int nValue = 5;
    CString strAfter("untouched");
    EXPECT_FALSE(Exchange(true, [&](CDataExchange* p) {
        // This step throws on 12a, so the label is never read into strAfter.
        DDX_Text(p, kIdEdit, nValue);
        DDX_Text(p, kIdLabel, strAfter);
    }));
    EXPECT_EQ(5, nValue);
    EXPECT_STREQ("untouched", strAfter);
    EXPECT_TRUE(m_pEdit->hasFocus());
}

TEST_F(ExchangeFixture, ControlsLoadWithoutSignalsAndSaveBack)
{
    int nSignals = 0;
    // Connected after the combo was filled, so the count covers only what the exchange itself
    // sends.
    QObject::connect(m_pEdit, &QLineEdit::textChanged, [&] { ++nSignals; });
    QObject::connect(m_pCheck, &QCheckBox::stateChanged, [&] { ++nSignals; });
    QObject::connect(m_pCombo, &QComboBox::currentIndexChanged, [&] { ++nSignals; });
    QObject::connect(m_pSlider, &QSlider::valueChanged, [&] { ++nSignals; });

    CString strText("caf\xC3\xA9");
    CString strTitle("Group title");
    // 5 isn't a check state. Loading sets the variable itself to 0 as well as leaving the box
    // unchecked.
    int nCheck = 5;
    int nIndex = 2;
    int nSlider = 40;
    CString strCombo("one");
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) {
        DDX_Text(p, kIdEdit, strText);
        DDX_Text(p, kIdGroup, strTitle);
        DDX_Check(p, kIdCheck, nCheck);
        DDX_CBIndex(p, kIdCombo, nIndex);
        DDX_Slider(p, kIdSlider, nSlider);
    }));
    EXPECT_EQ(0, nSignals);
    EXPECT_EQ(QString::fromUtf8("caf\xC3\xA9"), m_pEdit->text());
    EXPECT_EQ("Group title", m_pGroup->title().toStdString());
    EXPECT_EQ(0, nCheck);
    EXPECT_EQ(Qt::Unchecked, m_pCheck->checkState());
    EXPECT_EQ(2, m_pCombo->currentIndex());
    EXPECT_EQ(40, m_pSlider->value());

    // Selects by text: "one" is the item at index 1, in place of the index 2 loaded above.
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_CBString(p, kIdCombo, strCombo); }));
    EXPECT_EQ(1, m_pCombo->currentIndex());

    m_pCheck->setCheckState(Qt::PartiallyChecked);
    m_pSlider->setValue(70);
    // Neither string may change: the group's title is loaded but not saved, and a missing id
    // leaves the variable alone without failing the exchange.
    CString strSavedTitle("kept");
    CString strMissing("kept");
    ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) {
        DDX_Text(p, kIdEdit, strText);
        DDX_Text(p, kIdGroup, strSavedTitle);
        DDX_Text(p, kIdMissing, strMissing);
        DDX_Check(p, kIdCheck, nCheck);
        DDX_CBIndex(p, kIdCombo, nIndex);
        DDX_CBString(p, kIdCombo, strCombo);
        DDX_Slider(p, kIdSlider, nSlider);
    }));
    EXPECT_STREQ("caf\xC3\xA9", strText);
    EXPECT_STREQ("kept", strSavedTitle);
    EXPECT_STREQ("kept", strMissing);
    EXPECT_EQ(2, nCheck);
    EXPECT_EQ(1, nIndex);
    EXPECT_STREQ("one", strCombo);
    EXPECT_EQ(70, nSlider);
}

TEST_F(ExchangeFixture, RadioGroupSavesMinusOneWhenNoneIsChecked)
{
    // Starts at 0, a valid button index, so the -1 must come from the save.
    int nRadio = 0;
    ASSERT_TRUE(Exchange(true, [&](CDataExchange* p) { DDX_Radio(p, kIdRadioGroup, nRadio); }));
    EXPECT_EQ(-1, nRadio);

    nRadio = 1;
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Radio(p, kIdRadioGroup, nRadio); }));
    EXPECT_TRUE(m_pRadioSecond->isChecked());

    // Loading -1 doesn't clear the group; the second button stays checked.
    nRadio = -1;
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Radio(p, kIdRadioGroup, nRadio); }));
    EXPECT_TRUE(m_pRadioSecond->isChecked());
}

// A control object of the edit kind, as a dialog member bound by DDX_Control.
class CEditMember : public CWnd
{
public:
    CEditMember() { m_nControlKind = kControlKindEdit; }
    CWnd* Parent() const { return m_pParentWnd; }
};

TEST_F(ExchangeFixture, ControlBindsTheMemberToItsWidget)
{
    CEditMember member;
    ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Control(p, kIdEdit, member); }));
    EXPECT_EQ(m_pEdit, member.m_hWnd);
    EXPECT_EQ(&m_wnd, member.Parent());
    // The link goes both ways: the widget names the member, and the window finds the member by id.
    EXPECT_EQ(&member, CWnd::GetPtrFromProperty(m_pEdit));
    EXPECT_EQ(&member, m_wnd.GetDlgItem(kIdEdit));
    // The member dies before the fixture's widget, so the tie is undone first.
    member.Detach();
}

// A dialog's button member stands for its form's check box or radio group as well as for a
// push button: bound, it reads and sets the box the user sees.
TEST_F(ExchangeFixture, ControlBindsAButtonMemberToACheckBoxOrARadioGroup)
{
    struct Case
    {
        int nID;
        QAbstractButton* pWidget;
    };
    const Case cases[] = {{kIdCheck, m_pCheck}, {kIdRadioGroup, m_pRadioFirst}};
    for (const Case& c : cases) {
        CButton button;
        ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Control(p, c.nID, button); }));
        ASSERT_EQ(button.m_hWnd, c.pWidget) << "id " << c.nID;
        c.pWidget->setChecked(true);
        EXPECT_EQ(button.GetCheck(), 1u) << "id " << c.nID;
        // Unchecking is tried on the check box only: Qt doesn't let the checked button of an
        // exclusive group be unchecked.
        if (c.pWidget == m_pCheck) {
            button.SetCheck(0);
            EXPECT_FALSE(m_pCheck->isChecked());
        }
        // Binding again, as every UpdateData does, finds the same widget.
        ASSERT_TRUE(Exchange(false, [&](CDataExchange* p) { DDX_Control(p, c.nID, button); }));
        EXPECT_EQ(button.m_hWnd, c.pWidget) << "id " << c.nID;
        button.Detach();
    }
}

} // namespace
} // namespace vq
