/*
 * Opens the preferences dialog on a set of declared properties and operates it from steps that run
 * inside its modal loop. Declare fills a properties manager, the test dialog supplies plain
 * widgets carrying the matching control ids, and Run ties the two together and waits for the
 * result. A value passes from its control to the item's working copy, then to the committed value
 * and, for a stored set, on to the settings store; the tests check which button moves it how far.
 * The set must be declared before a dialog runs on it, and it outlives the dialog, so it can be
 * inspected or opened again afterwards.
 */
#include "Preferences/DialogPropertiesManager.h"

#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/VQQtStaticColor.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Properties/PMGenerator.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <climits>
#include <functional>
#include <string>

namespace vq {
namespace {

using test::ModalDriver;

// Page titles with texts in the string table.
constexpr uint32_t kPageInterface = 50002; // "User Interface"
constexpr uint32_t kPagePrinting = 50028;  // "Page Type & Printing"
constexpr uint32_t kPageUnits = 50000;     // "Units & zoom"
constexpr uint32_t kPageTab = 52046;       // "Tabulature"

// Items, one per kind of value control.
constexpr uint32_t kRadio = 0x1010; // radios 0x1010, 0x1011, 0x1012; declared outside any group
constexpr uint32_t kCheck = 0x1000;
constexpr uint32_t kDouble = 0x1020;
constexpr uint32_t kIntEdit = 0x1030; // its spin button is 0x1031
constexpr uint32_t kText = 0x1040;
constexpr uint32_t kSpin = 0x1050;
constexpr uint32_t kDoubleSpin = 0x1060;
constexpr uint32_t kComboIndex = 0x1070;
constexpr uint32_t kComboText = 0x1080;
constexpr uint32_t kSlider = 0x1090; // its text is 0x1091
constexpr uint32_t kColour = 0x1100; // its swatch is 0x5100
constexpr uint32_t kCommand = 0x1110;
constexpr uint32_t kCommandID = 47110;

// One rectangle serves all the controls: the test builds its own widgets, so positions play no
// part.
const CRect kRect(0, 0, 100, 20);

// A set of four pages declared the way the owners declare theirs.
void Declare(CPMGenerator& gen)
{
    // The calls depend on their order: an item goes to the page created last, and a control call
    // adds to the item created last.
    gen.CreatePage(kPageInterface);
    gen.CreateItem_int(kRadio, true, 1);
    // Three radios share one integer item, each standing for one value. The default 1 means that
    // the middle one is checked at first.
    for (int nValue = 0; nValue < 3; ++nValue)
        gen.ItemRadio(CString("choice"), kRect, SWndDescr::kRoleValue, nValue);
    gen.CreateGroup(CString("General"), CRect(0, 0, 400, 300));
    gen.CreateItem_bool(kCheck, true, true);
    gen.ItemCheck(CString("Check"), kRect, SWndDescr::kRoleValue);
    gen.CreateItem_double(kDouble, true, 1.5);
    gen.ItemEdit(kRect, SWndDescr::kRoleValue, kWndNone, 0, 0);
    gen.CreateItem_int(kIntEdit, true, 5);
    // Asks for a spin button beside the edit field, which takes the next control id, and limits it
    // to 0 to 100.
    gen.ItemEdit(kRect, SWndDescr::kRoleValue, kWndSpin, 0, 100);
    gen.CreateItem_string(kText, true, "abc", false);
    gen.ItemEdit(kRect, SWndDescr::kRoleValue, kWndNone, 0, 0);

    gen.CreatePage(kPagePrinting);
    gen.CreateGroup(CString("More"), CRect(0, 0, 400, 300));
    gen.CreateItem_int(kSpin, true, 3);
    // The upper limit lies beyond 65535, so a position cut to 16 bits anywhere on the way would
    // show.
    gen.ItemSpin(kRect, SWndDescr::kRoleValue, 0, 100000);
    gen.CreateItem_double(kDoubleSpin, true, 2.25);
    gen.ItemSpin(kRect, SWndDescr::kRoleValue, 0.0, 10.0);
    gen.CreateItem_int(kComboIndex, true, 1);
    gen.ItemCombo(std::vector<CString>{"one", "two", "three"}, kRect, SWndDescr::kRoleValue, false);
    gen.CreateItem_string(kComboText, true, "beta", false);
    gen.ItemCombo(std::vector<CString>{"alpha", "beta"}, kRect, SWndDescr::kRoleValue, false);
    gen.CreateItem_int(kSlider, true, 40);
    // The static beside the slider gets its text from this format: position 40 reads "40 %".
    gen.ItemSlider(kRect, 0, 100, SWndDescr::kRoleValue, kWndStatic, kRect, "%d %%");
    // Red sits in the lowest byte, as in a Windows COLORREF, so this value is shown as #ff0000.
    gen.CreateItem_dword(kColour, true, 0x0000FF);
    gen.ItemButton(CString("Colour"), kRect, SWndDescr::kRoleValue);
    // The auxiliary role makes this the swatch belonging to the button, not a second control for
    // the value.
    gen.ItemStatic(CString(""), kRect, SWndDescr::kRoleAux, 0, 0);
    gen.CreateItem_command(kCommand, kCommandID);
    gen.ItemButton(CString("Run"), kRect, SWndDescr::kRoleValue);

    // The last two pages are declared without items; they only have to appear in the list.
    gen.CreatePage(kPageUnits);
    gen.CreatePage(kPageTab);
}

// The widgets of the two pages that have forms, as the page classes give them their ids.
struct PageWidgets
{
    // The widgets belong to their page, so QPointer is used here: it turns null when the page
    // deletes its widgets.
    QPointer<QCheckBox> check;
    QPointer<QRadioButton> radios[3];
    QPointer<QLineEdit> doubleEdit, intEdit, text;
    QPointer<QSpinBox> intEditSpin, spin;
    QPointer<QDoubleSpinBox> doubleSpin;
    QPointer<QComboBox> comboIndex, comboText, units;
    QPointer<QSlider> slider;
    QPointer<QLabel> sliderText;
    QPointer<QPushButton> colour, command;
    QPointer<VQQtStaticColor> swatch;
    QPointer<QLineEdit> length;
    QPointer<QRadioButton> choices[4];
    QPointer<QLineEdit> choiceControls[4];
};

// Builds a bare widget under the page, which owns it, and gives it the control id by which the
// dialog finds it for its item.
template <class W>
W* Add(QWidget* pPage, uint32_t nID)
{
    auto* pWidget = new W(pPage);
    CWnd::SetControlID(pWidget, static_cast<int>(nID), 0);
    return pWidget;
}

// The dialog with forms for the first two pages in place of the program's; the others show
// empty.
class CTestPropertiesDialog : public CDialogPropertiesManager
{
public:
    CTestPropertiesDialog(bool bDocument, int nStartPage) : CDialogPropertiesManager(bDocument, nStartPage, nullptr)
    {
        // Drops whatever pages the base constructor prepared, so that only the two built here can
        // be bound to the items.
        m_pages.clear();
        auto* pFirst = new QWidget;
        w.check = Add<QCheckBox>(pFirst, kCheck);
        for (int i = 0; i < 3; ++i)
            w.radios[i] = Add<QRadioButton>(pFirst, kRadio + static_cast<uint32_t>(i));
        w.doubleEdit = Add<QLineEdit>(pFirst, kDouble);
        w.intEdit = Add<QLineEdit>(pFirst, kIntEdit);
        // The edit field's spin button follows it by one, the numbering the declaration of the
        // edit field implies.
        w.intEditSpin = Add<QSpinBox>(pFirst, kIntEdit + 1);
        w.text = Add<QLineEdit>(pFirst, kText);
        m_pages.emplace(kPageInterface, pFirst);

        auto* pSecond = new QWidget;
        w.spin = Add<QSpinBox>(pSecond, kSpin);
        w.doubleSpin = Add<QDoubleSpinBox>(pSecond, kDoubleSpin);
        w.comboIndex = Add<QComboBox>(pSecond, kComboIndex);
        w.comboText = Add<QComboBox>(pSecond, kComboText);
        w.slider = Add<QSlider>(pSecond, kSlider);
        w.sliderText = Add<QLabel>(pSecond, kSlider + 1);
        w.colour = Add<QPushButton>(pSecond, kColour);
        // The swatch has the button's id with the auxiliary bit set: 0x1100 with 0x4000 added
        // gives 0x5100.
        w.swatch = Add<VQQtStaticColor>(pSecond, kColour | SWndDescr::kAuxIDBit);
        w.command = Add<QPushButton>(pSecond, kCommand);
        w.units = Add<QComboBox>(pSecond, CDPMExceptionalBehavior::kUnitCombo);
        // The order matters to the unit test, which selects by index: 0 is inch, 1 cm and 2 mm.
        w.units->addItems({"inch", "cm", "mm"});
        w.length = Add<QLineEdit>(pSecond, CDPMExceptionalBehavior::kUnitLengthEdit);
        for (int i = 0; i < 4; ++i) {
            w.choices[i] = Add<QRadioButton>(pSecond, CDPMExceptionalBehavior::kFirstChoiceRadio + i);
            w.choiceControls[i] = Add<QLineEdit>(pSecond, CDPMExceptionalBehavior::kFirstChoiceControl + i);
        }
        // The pages' slots call back into the dialog.
        QObject::connect(w.colour, &QPushButton::clicked, [this] { OnCommandRange(kColour); });
        QObject::connect(w.command, &QPushButton::clicked, [this] { OnCommandRange(kCommand); });
        m_pages.emplace(kPagePrinting, pSecond);
    }

    PageWidgets w;
};

// Gives null when the dialog has no button box or the box lacks that button.
QPushButton* Button(QDialog* pDialog, QDialogButtonBox::StandardButton which)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
    return pBox != nullptr ? pBox->button(which) : nullptr;
}

// Returns the base type; a test that needs the working copy casts it to the item's own type.
CPropertyItem* Item(CPropertiesManager& set, uint32_t nID)
{
    return set.GetItem(nID);
}

class PreferencesDialogTest : public test::ProfileFixture
{
protected:
    // Builds a fresh set with the default values and drops the one before. A test that loops calls
    // this before it creates its dialog, so no dialog is open on the set being replaced.
    void Make(bool bStored)
    {
        m_pSet = std::make_unique<CPropertiesManager>(bStored);
        m_pSet->SetDialogCaption("Test Preferences");
        CPMGenerator gen;
        gen.SetPM(m_pSet.get());
        Declare(gen);
    }

    // What DialogDoModal does, with the test dialog in place of the plain one.
    int Run(CTestPropertiesDialog& dialog, std::deque<ModalDriver::Step> steps)
    {
        dialog.SetPropertiesManager(m_pSet.get(), nullptr, &m_pSet->GetItems());
        // Refills the working copies from the committed values. The controls are loaded from the
        // working copies, so without this call an abandoned edit would show again.
        m_pSet->UpdateValues(false);
        dialog.SetCaption(m_pSet->GetDialogCaption());
        // Must exist before DoModal, which does not return until a step has closed the dialog.
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        // A time-out means that the steps did not bring the dialog to its end.
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    std::unique_ptr<CPropertiesManager> m_pSet;
    test::ScriptedMessageBoxResponder m_responder;
};

// An owner whose visible set has the four pages.
class TestOwner : public IPropertiesOwner
{
public:
    TestOwner()
    {
        // Comes first, as it creates the set that the caption and the pages then go into.
        InitializeProperties(true);
        SetPropertiesDialogCaption("Test Preferences");
        CreatePage(kPageInterface);
        CreatePage(kPagePrinting);
        CreatePage(kPageUnits);
        CreatePage(kPageTab);
    }
};

// The start page is given by its title id and not by its row: the id of "Units & zoom" opens row
// 2. The values -1, 0 and 99999 match no page and fall back to row 0.
TEST_F(PreferencesDialogTest, ListsTheDeclaredPagesAndOpensAtTheStartPage)
{
    struct Case
    {
        int nStartPage;
        int nRow;
    };
    const Case cases[] = {
        {-1, 0}, {0, 0}, {static_cast<int>(kPageUnits), 2}, {static_cast<int>(kPageTab), 3}, {99999, 0}};
    const QStringList titles{"User Interface", "Page Type & Printing", "Units & zoom", "Tabulature"};
    for (const Case& c : cases) {
        TestOwner owner;
        QStringList listed;
        int nRow = -1;
        int nStackIndex = -1;
        int nStackCount = 0;
        QString label;
        QString caption;
        // The step copies all it sees into locals, because the widgets no longer exist when the
        // checks run.
        ModalDriver driver({[&](QDialog* pDialog) {
            auto* pList = pDialog->findChild<QListWidget*>("listWidget");
            for (int i = 0; i < pList->count(); ++i)
                listed << pList->item(i)->text();
            nRow = pList->currentRow();
            auto* pStack = pDialog->findChild<QStackedWidget*>("stackedWidget");
            nStackIndex = pStack->currentIndex();
            nStackCount = pStack->count();
            label = pDialog->findChild<QLabel*>("label")->text();
            caption = pDialog->windowTitle();
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
        EXPECT_EQ(CDialog::kIdCancel, owner.UserPropertiesDialog(nullptr, false, c.nStartPage)) << c.nStartPage;
        EXPECT_EQ(titles, listed) << c.nStartPage;
        EXPECT_EQ(4, nStackCount) << c.nStartPage;
        EXPECT_EQ(c.nRow, nRow) << c.nStartPage;
        // The list row and the stacked page are separate widgets; both must follow the start page,
        // or a title would stand over another page's controls.
        EXPECT_EQ(c.nRow, nStackIndex) << c.nStartPage;
        EXPECT_EQ(titles.value(c.nRow), label) << c.nStartPage;
        EXPECT_EQ("Test Preferences", caption) << c.nStartPage;
    }
}

TEST_F(PreferencesDialogTest, AnOwnerWithoutVisibleSetShowsNothing)
{
    class EmptyOwner : public IPropertiesOwner
    {
    } owner;
    // Returns 0, neither OK nor Cancel, without opening anything, so no driver is needed to close
    // a dialog.
    EXPECT_EQ(0, owner.UserPropertiesDialog(nullptr, false, -1));
}

TEST_F(PreferencesDialogTest, ControlsShowTheValuesAndOkCommitsThemAndStoresAStoredSet)
{
    // The same edits run on both kinds of set: both commit on OK, and they differ only in whether
    // the store is written.
    for (const bool bStored : {true, false}) {
        Make(bStored);
        // A working copy left over from an abandoned edit must not show.
        static_cast<CPropertyItem_bool*>(Item(*m_pSet, kCheck))->SetTempValue(0);
        CTestPropertiesDialog dialog(false, -1);
        PageWidgets& w = dialog.w;
        std::string shown;
        const int nResult =
            Run(dialog, {[&](QDialog* pDialog) {
                    // Joins what the controls show into one line, read before the edits below
                    // replace it.
                    shown = std::to_string(w.check->isChecked()) + "|" + std::to_string(w.radios[1]->isChecked()) + "|"
                            + w.doubleEdit->text().toStdString() + "|" + w.intEdit->text().toStdString() + "|"
                            + std::to_string(w.intEditSpin->value()) + "|" + w.text->text().toStdString() + "|"
                            + std::to_string(w.spin->value()) + "|" + std::to_string(w.doubleSpin->value()) + "|"
                            + w.comboIndex->currentText().toStdString() + "|" + w.comboText->currentText().toStdString()
                            + "|" + std::to_string(w.slider->value()) + "|" + w.sliderText->text().toStdString() + "|"
                            + w.swatch->palette().color(QPalette::Window).name().toStdString();

                    w.check->setChecked(false);
                    // Radios under one parent exclude each other, so this also clears the radio
                    // for value 1.
                    w.radios[2]->setChecked(true);
                    w.doubleEdit->setText("-2.75");
                    w.intEdit->setText("77");
                    w.text->setText("xyz");
                    // Above 65535, to prove that the whole number reaches the property.
                    w.spin->setValue(90000);
                    w.doubleSpin->setValue(7.5);
                    w.comboIndex->setCurrentIndex(2);
                    w.comboText->setCurrentIndex(0);
                    w.slider->setValue(60);
                    Button(pDialog, QDialogButtonBox::Ok)->click();
                }});
        const char* name = bStored ? "stored" : "document";
        EXPECT_EQ(CDialog::kIdOk, nResult) << name;
        // The double edit shows two decimals, hence 1.50, while 2.250000 is merely how
        // std::to_string prints a double. The combo box declared with index 1 shows "two".
        EXPECT_EQ("1|1|1.50|5|5|abc|3|2.250000|two|beta|40|40 %|#ff0000", shown) << name;

        EXPECT_FALSE(m_pSet->GetPropertyValue_bool(kCheck)) << name;
        EXPECT_EQ(2, m_pSet->GetPropertyValue_int(kRadio)) << name;
        EXPECT_DOUBLE_EQ(-2.75, m_pSet->GetPropertyValue_double(kDouble)) << name;
        EXPECT_EQ(77, m_pSet->GetPropertyValue_int(kIntEdit)) << name;
        EXPECT_STREQ("xyz", m_pSet->GetPropertyValue_string(kText)) << name;
        EXPECT_EQ(90000, m_pSet->GetPropertyValue_int(kSpin)) << name;
        EXPECT_DOUBLE_EQ(7.5, m_pSet->GetPropertyValue_double(kDoubleSpin)) << name;
        EXPECT_EQ(2, m_pSet->GetPropertyValue_int(kComboIndex)) << name;
        EXPECT_STREQ("alpha", m_pSet->GetPropertyValue_string(kComboText)) << name;
        EXPECT_EQ(60, m_pSet->GetPropertyValue_int(kSlider)) << name;

        // Only the application's set writes to the settings store.
        EXPECT_EQ(bStored ? 77 : -99, Store().GetInt64("Settings", "1030", -99)) << name;
        EXPECT_EQ(bStored ? "alpha" : "none", std::string(Store().GetString("Settings", "1080", "none"))) << name;
        // Empties the store, so that values from the stored round cannot be taken for writes by
        // the document round.
        Store().Clear();
    }
}

TEST_F(PreferencesDialogTest, CancelCommitsNothingButKeepsWhatApplyCommitted)
{
    Make(true);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    // Two steps are needed because Apply leaves the dialog open. The first edit is committed
    // there, and the second is made afterwards and dropped by Cancel.
    const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                         w.check->setChecked(false);
                                         Button(pDialog, QDialogButtonBox::Apply)->click();
                                     },
                                     [&](QDialog* pDialog) {
                                         w.spin->setValue(12);
                                         Button(pDialog, QDialogButtonBox::Cancel)->click();
                                     }});
    EXPECT_EQ(CDialog::kIdCancel, nResult);
    EXPECT_FALSE(m_pSet->GetPropertyValue_bool(kCheck));
    // Apply also reaches the store at once: the unchecked box is kept there as 0.
    EXPECT_EQ(0, Store().GetInt64("Settings", "1000", -99));
    // Still the declared default; the 12 never left the dialog.
    EXPECT_EQ(3, m_pSet->GetPropertyValue_int(kSpin));
}

TEST_F(PreferencesDialogTest, AFieldThatIsNoNumberKeepsTheDialogOpenWithNothingCommitted)
{
    Make(true);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    bool bVisibleAfterOk = false;
    const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                         // A valid change made beside the bad one. That it is not
                                         // committed either shows that all fields must pass before
                                         // any is taken over.
                                         w.check->setChecked(false);
                                         w.doubleEdit->setText("abc");
                                         Button(pDialog, QDialogButtonBox::Ok)->click();
                                         // Read straight after the click, while the step still
                                         // runs, to show that OK was refused.
                                         bVisibleAfterOk = pDialog->isVisible();
                                     },
                                     [&](QDialog* pDialog) { Button(pDialog, QDialogButtonBox::Cancel)->click(); }});
    EXPECT_EQ(CDialog::kIdCancel, nResult);
    EXPECT_TRUE(bVisibleAfterOk);
    ASSERT_EQ(1u, m_responder.Boxes().size());
    EXPECT_EQ("Please enter an real value", m_responder.Boxes()[0].text);
    EXPECT_TRUE(m_pSet->GetPropertyValue_bool(kCheck));
    EXPECT_DOUBLE_EQ(1.5, m_pSet->GetPropertyValue_double(kDouble));
}

TEST_F(PreferencesDialogTest, AComboTextThatIsNoEntryLeavesTheSelectionAndNoSelectionKeepsTheText)
{
    Make(false);
    // Neither of the two entries of the combo box, "alpha" and "beta".
    m_pSet->SetPropertyValue_string(kComboText, "gamma");
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    // Starts at -2 because -1 is a real answer of the combo box, meaning no selection.
    int nShownIndex = -2;
    Run(dialog, {[&](QDialog* pDialog) {
            nShownIndex = w.comboText->currentIndex();
            // With no entry selected there is no text to take over, so OK leaves the committed
            // "gamma" alone.
            w.comboText->setCurrentIndex(-1);
            Button(pDialog, QDialogButtonBox::Ok)->click();
        }});
    // Filling the combo selected its first entry; loading "gamma" left it there.
    EXPECT_EQ(0, nShownIndex);
    EXPECT_STREQ("gamma", m_pSet->GetPropertyValue_string(kComboText));
}

// Restore Defaults changes only the working copies; a document's defaults are the application's
// stored preferences where the store has them.
TEST_F(PreferencesDialogTest, RestoreDefaultsShowsDefaultsOrTheStoredPreferencesAndCommitsNothing)
{
    for (const bool bDocument : {false, true}) {
        Store().SetInt64("Settings", "1050", 777);
        Make(false);
        // Both values are moved away from their defaults, so that a button doing nothing would be
        // noticed.
        m_pSet->SetPropertyValue_int(kSpin, 12);
        m_pSet->SetPropertyValue_bool(kCheck, false);
        CTestPropertiesDialog dialog(bDocument, -1);
        PageWidgets& w = dialog.w;
        int nSpin = -1;
        bool bCheck = false;
        Run(dialog, {[&](QDialog* pDialog) {
                Button(pDialog, QDialogButtonBox::RestoreDefaults)->click();
                nSpin = w.spin->value();
                bCheck = w.check->isChecked();
                Button(pDialog, QDialogButtonBox::Cancel)->click();
            }});
        const char* name = bDocument ? "document" : "application";
        // Three numbers compete: 12 is committed, 3 is the declared default and 777 is in the
        // store. The application's dialog goes back to 3, the document's takes 777.
        EXPECT_EQ(bDocument ? 777 : 3, nSpin) << name;
        // The store has no entry for the check box, so in both rounds it goes back to its declared
        // default.
        EXPECT_TRUE(bCheck) << name;
        // The restored values were only shown; after Cancel the committed 12 is still there.
        EXPECT_EQ(12, m_pSet->GetPropertyValue_int(kSpin)) << name;
        EXPECT_FALSE(m_pSet->GetPropertyValue_bool(kCheck)) << name;
        Store().Clear();
    }
}

TEST_F(PreferencesDialogTest, SpinNotificationsAreClampedIntoTheRangeAndWrittenToTheBuddy)
{
    struct Case
    {
        int nPos;
        int nDelta;
        const char* expected;
    };
    // 8 + 5 = 13 is held at 10, 1 - 5 = -4 at 0, and 4 + 3 = 7 passes. The last two pairs have
    // sums that do not fit into an int, so the limit must hold without the sum wrapping round.
    const Case cases[] = {{8, 5, "10"}, {1, -5, "0"}, {4, 3, "7"}, {INT_MAX, INT_MAX, "10"}, {INT_MIN, -1, "0"}};
    Make(false);
    CTestPropertiesDialog dialog(false, -1);
    std::vector<std::string> written;
    Run(dialog, {[&](QDialog* pDialog) {
            auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(static_cast<int>(kIntEdit + 1)));
            ASSERT_NE(nullptr, pSpin);
            // Narrows the declared range of 0 to 100, so that small numbers are enough to reach
            // both ends.
            pSpin->SetRange32(0, 10);
            for (const Case& c : cases) {
                // Builds by hand the notification a Windows up-down control sends before it moves:
                // where it stands and by how much it is about to change.
                tagNMUPDOWN notification{{pSpin->m_hWnd, kIntEdit + 1, UDN_DELTAPOS}, c.nPos, c.nDelta};
                dialog.OnRangeDeltaPos(kIntEdit + 1, &notification.hdr, nullptr);
                written.push_back(dialog.w.intEdit->text().toStdString());
            }
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    // Checked first, because the loop below uses the index of a written text to find its case.
    ASSERT_EQ(std::size(cases), written.size());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(cases[i].expected, written[i]) << cases[i].nPos << " + " << cases[i].nDelta;
}

TEST_F(PreferencesDialogTest, TheUnitSelectorConvertsTheLengthBetweenInchesAndCentimetres)
{
    Make(false);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    std::vector<std::string> lengths;
    // The unit and the length are set before the dialog opens, so that inch is the unit the first
    // change starts from.
    w.units->setCurrentIndex(0);
    w.length->setText("4.30");
    Run(dialog, {[&](QDialog* pDialog) {
            for (const int nUnit : {1, 0, 2, 0}) {
                w.units->setCurrentIndex(nUnit);
                // Called directly, since these plain widgets have no slot connected that would
                // report the new unit.
                dialog.OnExceptionalBehavior();
                lengths.push_back(w.length->text().toStdString());
            }
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    // Between inches and centimetres the number converts; any other change only reformats it.
    EXPECT_EQ((std::vector<std::string>{"10.92", "4.30", "4.30", "4.30"}), lengths);
}

TEST_F(PreferencesDialogTest, TheFourWayChoiceEnablesItsControls)
{
    struct Case
    {
        int nChoice;
        // One digit for each control in order, 1 for enabled: "1100" means that the first two can
        // be used.
        const char* enabled; // controls 116-119
    };
    const Case cases[] = {{0, "1100"}, {1, "0011"}, {2, "1111"}, {3, "0000"}};
    Make(false);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    std::vector<std::string> states;
    Run(dialog, {[&](QDialog* pDialog) {
            for (const Case& c : cases) {
                // Checking one radio clears the one from the case before, as all four share a
                // parent.
                w.choices[c.nChoice]->setChecked(true);
                // The radios have no slot connected here, so the rule is run by hand after each
                // choice.
                dialog.OnExceptionalBehavior();
                std::string state;
                for (auto& pControl : w.choiceControls)
                    state += pControl->isEnabled() ? '1' : '0';
                states.push_back(state);
            }
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    ASSERT_EQ(std::size(cases), states.size());
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(cases[i].enabled, states[i]) << "choice " << cases[i].nChoice;
}

TEST_F(PreferencesDialogTest, TheColourButtonEditsTheWorkingColourAndTheSwatchFollows)
{
    for (const bool bAccept : {true, false}) {
        Make(false);
        CTestPropertiesDialog dialog(false, -1);
        PageWidgets& w = dialog.w;
        QString swatch;
        const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                    // The click on the colour button returns only when the chooser
                                    // has closed. The timer is therefore started first and fires
                                    // inside the chooser's own event loop.
                                    QTimer::singleShot(50, [bAccept] {
                                        // The chooser lies on top of the preferences dialog, so it
                                        // is the active modal widget at that moment.
                                        auto* pChooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                                        if (pChooser == nullptr)
                                            return;
                                        pChooser->setCurrentColor(QColor(0, 255, 0));
                                        if (bAccept)
                                            pChooser->accept();
                                        else
                                            pChooser->reject();
                                    });
                                    w.colour->click();
                                    // Read before OK, so it shows that the swatch follows the
                                    // working colour and does not wait for a commit.
                                    swatch = w.swatch->palette().color(QPalette::Window).name();
                                    Button(pDialog, QDialogButtonBox::Ok)->click();
                                }});
        const char* name = bAccept ? "accepted" : "cancelled";
        EXPECT_EQ(CDialog::kIdOk, nResult) << name;
        EXPECT_EQ(bAccept ? "#00ff00" : "#ff0000", swatch) << name;
        // The dialog ends with OK in both rounds, so after a cancelled chooser it is the unchanged
        // red that gets committed.
        EXPECT_EQ(bAccept ? 0x00FF00u : 0x0000FFu, m_pSet->GetPropertyValue_dword(kColour)) << name;
    }
}

// A command may work on the values being edited, so the click must first bring the working copy up
// to date without committing it.
TEST_F(PreferencesDialogTest, ACommandButtonFirstMovesTheControlsIntoTheWorkingCopies)
{
    Make(false);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    int nWorking = -1;
    Run(dialog, {[&](QDialog* pDialog) {
            w.check->setChecked(false);
            // No action has the command id: the button does nothing more.
            w.command->click();
            // Read while the dialog is still open, right after the click and before Cancel.
            nWorking = static_cast<CPropertyItem_bool*>(Item(*m_pSet, kCheck))->GetTempValue();
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    EXPECT_EQ(0, nWorking);
    EXPECT_TRUE(m_pSet->GetPropertyValue_bool(kCheck));
}

TEST_F(PreferencesDialogTest, TheSliderTextFollowsTheSliderOnlyForItsOwnSlider)
{
    Make(false);
    CTestPropertiesDialog dialog(false, -1);
    PageWidgets& w = dialog.w;
    std::string text;
    bool bOther = true;
    Run(dialog, {[&](QDialog* pDialog) {
            // The slider's wrapper object is fetched from the dialog, because the scroll handler
            // tells sliders apart by that object.
            auto* pSlider = dynamic_cast<CSliderCtrl*>(dialog.GetDlgItem(static_cast<int>(kSlider)));
            ASSERT_NE(nullptr, pSlider);
            w.slider->setValue(75);
            // As in MFC, the handler receives the slider through a parameter typed as a scroll
            // bar, hence the cast.
            dialog.OnHScroll(0, 75, reinterpret_cast<CScrollBar*>(pSlider));
            text = w.sliderText->text().toStdString();
            CSliderCtrl other;
            // A slider that belongs to no item has no text to update, and the call reports this
            // with false. The flag starts as true, so a step that did not run would fail the
            // check.
            bOther = dialog.UpdateSliderBuddy(&other);
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    EXPECT_EQ("75 %", text);
    EXPECT_FALSE(bOther);
}

// Every opening binds the items to that dialog's controls alone, also items outside any group.
TEST_F(PreferencesDialogTest, ReopeningBindsTheItemsAfresh)
{
    // Called once, outside the loop, because both openings must work on the same set.
    Make(false);
    for (int nOpening = 0; nOpening < 2; ++nOpening) {
        bool bShown = false;
        {
            // The inner block destroys the dialog before the checks, one of which is that no
            // control stays attached to the item.
            CTestPropertiesDialog dialog(false, -1);
            PageWidgets& w = dialog.w;
            Run(dialog, {[&](QDialog* pDialog) {
                    // The first opening expects the default, value 1; the second expects value 2,
                    // which the first one committed. Had the item stayed bound to the old radios,
                    // the new ones would not show it.
                    bShown = w.radios[1 + nOpening]->isChecked();
                    w.radios[2]->setChecked(true);
                    Button(pDialog, QDialogButtonBox::Ok)->click();
                }});
        }
        EXPECT_TRUE(bShown) << "opening " << nOpening;
        EXPECT_EQ(2, m_pSet->GetPropertyValue_int(kRadio)) << "opening " << nOpening;
        // This item was declared before any group, so a clean-up that went through the groups
        // alone would leave its radios attached.
        EXPECT_TRUE(Item(*m_pSet, kRadio)->GetAttachedControls().empty()) << "opening " << nOpening;
    }
}

} // namespace
} // namespace vq
