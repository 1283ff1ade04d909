// The program's and a document's preferences dialogs over the declared sets: the captions, the
// pages in declaration order, and controls that show the defaults.

#include "UI/DeclaredFormsDialog.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtGui/QFontDatabase>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>

#include <cstdlib>
#include <string>

namespace vq::test {
namespace {

// Clicks the dialog's own Cancel button, so the modal call ends as it does for a user and returns
// kIdCancel, which both callers check. A missing button box is a fatal failure, but ASSERT_NE
// returns from this helper alone: the calling lambda runs on with the dialog still open.
void Cancel(QDialog* pDialog)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(pBox, nullptr);
    pBox->button(QDialogButtonBox::Cancel)->click();
}

// What is kept of a dialog after it has closed. The set is borrowed from the owner that was
// opened, so the owner has to live as long as pSet is used; the tests hold both in the same scope.
struct Opened
{
    QString caption;
    QStringList pages;
    CPropertiesManager* pSet = nullptr;
};

// Opens the owner's dialog the way the program does and cancels it.
Opened OpenAndCancel(IPropertiesOwner& owner, bool bDocument)
{
    Opened opened;
    // The driver has to exist before the dialog opens, because UserPropertiesDialog blocks until
    // the lambda cancels it. The lambda fills the result by reference, so it is complete once that
    // call returns.
    ModalDriver driver({[&](QDialog* pDialog) {
        opened.caption = pDialog->windowTitle();
        auto* pList = pDialog->findChild<QListWidget*>("listWidget");
        // A dialog without the list leaves the pages empty, and the test then fails on its page
        // comparison instead of on a null pointer.
        for (int i = 0; pList != nullptr && i < pList->count(); ++i)
            opened.pages << pList->item(i)->text();
        // Goes from the Qt dialog back to the window object behind it. Another dialog class leaves
        // pSet null, which the tests assert against before they dereference it.
        if (auto* pManager = dynamic_cast<CDialogPropertiesManager*>(CWnd::FromHandle(pDialog)))
            opened.pSet = pManager->GetPropertiesManager();
        Cancel(pDialog);
    }});
    EXPECT_EQ(CDialog::kIdCancel, owner.UserPropertiesDialog(nullptr, bDocument, -1));
    EXPECT_FALSE(driver.TimedOut());
    return opened;
}

// What a control shows, as text.
std::string Shown(QWidget* pWidget)
{
    // Checkable buttons come first because their state matters, not their caption; a plain push
    // button falls through to the next case and gives its text, such as "Change".
    if (auto* p = qobject_cast<QAbstractButton*>(pWidget); p != nullptr && p->isCheckable())
        return p->isChecked() ? "on" : "off";
    if (auto* p = qobject_cast<QAbstractButton*>(pWidget))
        return p->text().toStdString();
    // The entry count goes into the text, so "Portrait of 2" also fails when a choice is added or
    // lost.
    if (auto* p = qobject_cast<QComboBox*>(pWidget))
        return p->currentText().toStdString() + " of " + std::to_string(p->count());
    if (auto* p = qobject_cast<QLineEdit*>(pWidget))
        return p->text().toStdString();
    if (auto* p = qobject_cast<QSpinBox*>(pWidget))
        return std::to_string(p->value()) + " in " + std::to_string(p->minimum()) + ".." + std::to_string(p->maximum());
    if (auto* p = qobject_cast<QSlider*>(pWidget))
        return std::to_string(p->value()) + " in " + std::to_string(p->minimum()) + ".." + std::to_string(p->maximum());
    // Stands before the QLabel case so that a widget which is both gives its color rather than its
    // text. QColor::name() writes lower-case #rrggbb, so expected colors must be spelled that way.
    if (auto* p = qobject_cast<VQQtStaticColor*>(pWidget))
        return p->palette().color(QPalette::Window).name().toStdString();
    if (auto* p = qobject_cast<QLabel*>(pWidget))
        return p->text().toStdString();
    // Marks a widget that was found but has a type not handled here; ShowControls writes "missing"
    // when no widget has the id.
    return "?";
}

// One row of an expectation table: the control's id and the exact text Shown must give for it.
struct Control
{
    uint32_t nID;
    const char* pszShown;
};

// The screenshot file for a dialog: the name VQ_SCREENSHOT gives, with a suffix before the
// extension for the second dialog; empty when the variable is not set.
QString ScreenshotPath(const char* pszSuffix)
{
    const char* pszPath = std::getenv("VQ_SCREENSHOT");
    // A variable that is set but empty counts as unset; the empty path makes ShowControls skip the
    // picture.
    if (pszPath == nullptr || *pszPath == '\0')
        return QString();
    QString path = QString::fromUtf8(pszPath);
    const qsizetype nDot = path.lastIndexOf('.');
    // A dot counts as the start of an extension only after the last slash. With "-document",
    // "out/prefs.png" becomes "out/prefs-document.png", while "/tmp/a.b/shot" has its dot at 6 and
    // its slash at 8 and becomes "/tmp/a.b/shot-document".
    return nDot > path.lastIndexOf('/') ? path.insert(nDot, QString::fromUtf8(pszSuffix))
                                        : path + QString::fromUtf8(pszSuffix);
}

// Runs the dialog with forms made from the set's declarations, opened at the start page, and
// reads the controls; writes the shown page to the screenshot file when one is named.
std::vector<std::string> ShowControls(CPropertiesManager& set, bool bDocument, int nStartPage,
                                      const std::vector<Control>& controls, const QString& screenshot)
{
    std::vector<std::string> shown;
    CDeclaredFormsDialog dialog(set, bDocument, nStartPage);
    dialog.SetPropertiesManager(&set, nullptr, &set.GetItems());
    set.UpdateValues(false);
    dialog.SetCaption(set.GetDialogCaption());
    // Made before DoModal, which blocks until this lambda has read the controls and cancelled.
    ModalDriver driver({[&](QDialog* pDialog) {
        for (const Control& control : controls) {
            QWidget* pWidget = nullptr;
            // The search covers descendants at any depth, visible or not, so controls outside the
            // shown page are found too if they exist. With several matches the last one wins.
            for (QWidget* pChild : pDialog->findChildren<QWidget*>()) {
                if (GetDlgCtrlID(pChild) == static_cast<int>(control.nID))
                    pWidget = pChild;
            }
            // Each control adds exactly one entry, found or not, which keeps the result in step
            // with Expected.
            shown.push_back(pWidget != nullptr ? Shown(pWidget) : "missing");
        }
        if (!screenshot.isEmpty()) {
            // Resized only after the controls are read, and grabbed before Cancel closes the
            // dialog.
            pDialog->resize(900, 700);
            EXPECT_TRUE(pDialog->grab().save(screenshot, "PNG"));
        }
        Cancel(pDialog);
    }});
    EXPECT_EQ(CDialog::kIdCancel, dialog.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    return shown;
}

// Brings the table into the form ShowControls returns, so one comparison covers all rows and a
// failure prints both lists.
std::vector<std::string> Expected(const std::vector<Control>& controls)
{
    std::vector<std::string> expected;
    for (const Control& control : controls)
        expected.emplace_back(control.pszShown);
    return expected;
}

class PreferencesDialogsTest : public ProfileFixture
{};

TEST_F(PreferencesDialogsTest, TheProgramPreferencesListTheirPagesAndShowTheDefaults)
{
    // Owns the set that opened.pSet points to, so it must outlive the ShowControls call below. The
    // properties are declared on it before its dialog opens.
    IPropertiesOwner application;
    CVelzaQuorn4App::DeclareProperties(application);
    const Opened opened = OpenAndCancel(application, false);
    EXPECT_EQ("Program Preferences", opened.caption);
    EXPECT_EQ(QStringList({"User Interface", "Page Type & Printing", "Units & zoom", "Tabulature", "Color settings",
                           "Midi", "Karaoke settings", "Dynamics", "Systems", "Score symbols", "Page numbers"}),
              opened.pages);
    ASSERT_NE(opened.pSet, nullptr);

    // The bit tells apart two controls that share a number: 8386 is the button "Change", and 8386
    // with the bit is the color "#ffff00".
    const uint32_t kAux = SWndDescr::kAuxIDBit;
    const std::vector<Control> controls{
        {83, "off"},
        {73, "on"},
        {67, "on"},
        {8372, "Vertical of 4"},
        {8373, "View TIFF and ZAZ of 3"},
        {50, "Letter (8.5 x 11 in.) of 3"},
        {51, "Portrait of 2"},
        {48, "inches of 2"},
        {49, "4.30"},
        {70, "4"},
        {71, "4 in 0..60"},
        {1552 | kAux, "#000000"},
        {1553 | kAux, "#ffffcc"},
        {1555 | kAux, "#cc0000"},
        {1557 | kAux, "#0000cc"},
        {1285 | kAux, "#ff0000"},
        {8386 | kAux, "#ffff00"},
        {8386, "Change"},
        {1449, "on"},
        {1450, "off"},
        {1451, "Quarter of 3"},
        {1452, "Medium of 5"},
        {1034, "40 in 10..200"},
        {1029, "130 in 10..200"},
        {8240, "Don't show of 6"},
        {8245, "Middle of 5"},
        {8242, "1"},
        {8300, "1"},
        {8301, "1 in 1..10000"},
        {8214, "100"},
        {8215, "100 in 10..300"},
    };
    EXPECT_EQ(Expected(controls), ShowControls(*opened.pSet, false, 50001, controls, ScreenshotPath("")));
}

TEST_F(PreferencesDialogsTest, TheDocumentPreferencesListTheirPagesAndShowTheDefaults)
{
    // Here the document is itself the owner of the properties.
    CVelzaQuorn4Doc document;
    const Opened opened = OpenAndCancel(document, true);
    EXPECT_EQ("Document Preferences", opened.caption);
    EXPECT_EQ(QStringList({"Text symbols", "Systems", "Score symbols", "Page numbers", "Chord symbols", "Playback"}),
              opened.pages);
    ASSERT_NE(opened.pSet, nullptr);

    const std::vector<Control> controls{
        {8257, "on"},
        {8294, "off"},
        {8260, "100"},
        {8261, "100 in 10..300"},
        {8292, "Text styles"},
        {8324, "5 in 1..50"},
        {8325, "5%"},
        {8327, "15%"},
        {8194, "Chord name and fretboard of 4"},
        {8204, "100 in 10..500"},
        {8193 | SWndDescr::kAuxIDBit, "#000000"},
        {8321, "Lock to Time Signature of 2"},
        {8240, "Don't show of 6"},
        {8244, "None of 3"},
    };
    EXPECT_EQ(Expected(controls), ShowControls(*opened.pSet, true, 54005, controls, ScreenshotPath("-document")));
}

// A text style's font box over a family the machine lacks shows the stored name with the
// family it is drawn in, and OK leaves the stored name alone unless another family is picked.
TEST_F(PreferencesDialogsTest, FontBoxesShowTheStoredNameAndStoreOnlyWhatIsPicked)
{
    constexpr uint32_t kMultimeasureRestsFont = 8256;
    constexpr uint32_t kTupletsFont = 8262;
    // On a machine that has the family, the expected text with a substitute in parentheses would
    // not apply, so the test stops before it opens a dialog.
    ASSERT_TRUE(QFontDatabase::families().indexOf(QStringLiteral("Times New Roman")) < 0)
        << "the test needs a machine without Times New Roman";
    CVelzaQuorn4Doc document;
    const Opened opened = OpenAndCancel(document, true);
    ASSERT_NE(opened.pSet, nullptr);
    CPropertiesManager& set = *opened.pSet;
    // Reads the stored value from the set, not the text in the box. The unchecked cast relies on
    // both ids being string properties.
    auto Font = [&](uint32_t nID) {
        return static_cast<CPropertyItem_string*>(set.GetItems().at(nID))->GetValue().GetString();
    };

    QString shown;
    QString picked;
    CDeclaredFormsDialog dialog(set, true, 54005);
    dialog.SetPropertiesManager(&set, nullptr, &set.GetItems());
    set.UpdateValues(false);
    ModalDriver driver({[&](QDialog* pDialog) {
        QComboBox* pRests = nullptr;
        QComboBox* pTuplets = nullptr;
        for (QComboBox* pCombo : pDialog->findChildren<QComboBox*>()) {
            if (GetDlgCtrlID(pCombo) == static_cast<int>(kMultimeasureRestsFont))
                pRests = pCombo;
            if (GetDlgCtrlID(pCombo) == static_cast<int>(kTupletsFont))
                pTuplets = pCombo;
        }
        ASSERT_TRUE(pRests != nullptr && pTuplets != nullptr);
        // Taken before anything is picked, so it is the text the dialog opened with.
        shown = pRests->currentText();
        // The user picks a family for the tuplets only.
        const int nSans = pTuplets->findText(QStringLiteral("Liberation Sans"));
        // findText gives -1 for an absent family; requiring at least 1 rules out the first entry
        // as well.
        ASSERT_GE(nSans, 1);
        pTuplets->setCurrentIndex(nSans);
        picked = pTuplets->currentText();
        auto* pBox = pDialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(pBox, nullptr);
        // OK rather than Cancel, since this test is about what gets stored.
        pBox->button(QDialogButtonBox::Ok)->click();
    }});
    EXPECT_EQ(CDialog::kIdOk, dialog.DoModal());
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(QStringLiteral("Times New Roman (Liberation Serif)"), shown);
    EXPECT_EQ(QStringLiteral("Liberation Sans"), picked);
    // The name comes back without "(Liberation Serif)": the display text of the untouched box has
    // not replaced the stored one, though OK was pressed and the other box changed.
    EXPECT_STREQ("Times New Roman", Font(kMultimeasureRestsFont));
    EXPECT_STREQ("Liberation Sans", Font(kTupletsFont));
}

} // namespace
} // namespace vq::test
