// The custom tablature dialog: a tuning of 1 to 20 strings chosen by pitch name, named after the
// library's tuning it matches, and the user's tunings saved and loaded by name, driven by keys
// and clicks as a user would.

#include "UI/Dialogs/Setup/CustTabDlg.h"

#include "Support/DialogControls.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// Strings are numbered from 1, so the widgets start at cmbString1, while the tuning's nPitches
// array starts at 0: string 1 is nPitches[0] and string 10 is nPitches[9].
QComboBox* String(QDialog* pDialog, int nString)
{
    return Named<QComboBox>(pDialog, ("cmbString" + std::to_string(nString)).c_str());
}

// The label is empty while the pitches match no tuning in the library, so an empty result is a
// valid answer here.
QString Name(QDialog* pDialog)
{
    return Named<QLabel>(pDialog, "name")->text();
}

// Pitch names come out in string order, string 1 first. isVisibleTo asks whether a box would show
// along with the dialog, so the answer follows the dialog's choice to hide a string and not
// whether the dialog itself is on screen.
std::vector<std::string> Shown(QDialog* pDialog)
{
    std::vector<std::string> names;
    for (int i = 1; i <= CCustTabDlgData::kMaxStrings; ++i) {
        if (String(pDialog, i)->isVisibleTo(pDialog))
            names.push_back(String(pDialog, i)->currentText().toStdString());
    }
    return names;
}

// Types the count into the spin box's edit, as the user does.
void TypeCount(QDialog* pDialog, int nCount)
{
    // The selection makes the typed digits replace the old count. Without it they would be joined
    // to the digits already in the edit.
    QLineEdit* pEdit = Named<QSpinBox>(pDialog, "numStringsUpdown")->findChild<QLineEdit*>();
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QString::number(nCount));
}

// A tuning's name typed into the save dialog's editable list, then OK.
ModalDriver::Step SaveAs(const char* pszName)
{
    // The step keeps the bare pointer and runs later, inside DoModal, so the name must live until
    // then; the callers pass string literals.
    return [pszName](QDialog* pSave) {
        EXPECT_EQ(pSave->objectName(), QStringLiteral("CSaveTemplateDlg"));
        QTest::keyClicks(Named<QComboBox>(pSave, "newTemplateName")->lineEdit(), QString::fromUtf8(pszName));
        Press(pSave, QDialogButtonBox::Ok);
    };
}

class CustTabDlgTest : public ::testing::Test
{
protected:
    // Members are constructed before SetUp runs, so XDG_DATA_HOME already names the temporary
    // folder when the path is asked for.
    void SetUp() override { QDir().mkpath(QFileInfo(LibraryPath()).path()); }
    static QString LibraryPath() { return QString::fromStdString(CCustTabTemplates::UserFilePath()); }
    // A file that cannot be opened gives an empty array, the same as an empty file, so a missing
    // library shows up as a failed comparison.
    static QByteArray Library()
    {
        QFile file(LibraryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // DoModal blocks until the dialog closes, so the driver has to exist before the call. The
    // steps are used in order, and a dialog opened from this one takes the next step in the same
    // list.
    int Run(CCustTabDlg& dlg, std::deque<ModalDriver::Step> steps)
    {
        ModalDriver driver(std::move(steps));
        const int nResult = dlg.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    // The window timers' ticks are posted tasks.
    ScopedGlobalEventFilter m_tasks;
    // The order of these two members matters: m_data reads the folder's path while it is
    // constructed, and it is destroyed first, before the folder is removed.
    QTemporaryDir m_home;
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST_F(CustTabDlgTest, ANewTablatureIsTheStandardTuningAndAChangedPitchIsRenamedLater)
{
    CCustTabDlg dlg;
    EXPECT_EQ(Run(dlg, {[](QDialog* pDialog) {
                      EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Custom tabulature"));
                      EXPECT_EQ(Shown(pDialog), (std::vector<std::string>{"E-6", "B-5", "G-5", "D-5", "A-4", "E-4"}));
                      EXPECT_EQ(Name(pDialog), QStringLiteral("Standard 6-string"));
                      QComboBox* pFirst = String(pDialog, 1);
                      // The list runs from high to low, so index = 127 - pitch. Pitch 127 is 10 *
                      // 12 + 7, which gives G-10 at index 0. E-6 is pitch 76 at index 51, and Down
                      // moves to index 52, pitch 75, which is D#-6.
                      EXPECT_EQ(pFirst->count(), 128);
                      EXPECT_EQ(pFirst->itemText(0), QStringLiteral("G-10"));
                      EXPECT_EQ(pFirst->itemText(127), QStringLiteral("C-0"));

                      // A pitch one step lower: the name goes about 200 ms later, not at once.
                      QElapsedTimer clock;
                      // Started before the key press, so the measured time includes the whole
                      // delay.
                      clock.start();
                      QTest::keyClick(pFirst, Qt::Key_Down);
                      EXPECT_EQ(pFirst->currentText(), QStringLiteral("D#-6"));
                      EXPECT_EQ(Name(pDialog), QStringLiteral("Standard 6-string"));
                      EXPECT_TRUE(PumpEventsUntil([&] { return Name(pDialog).isEmpty(); }, kGenerousWaitMs));
                      // The bound sits below the nominal 200 ms to leave room for a coarse timer
                      // tick that comes a little early.
                      EXPECT_GE(clock.elapsed(), 150);
                      // Back at E-6 the six pitches are the standard tuning again, so the name has
                      // to be found afresh and not merely cleared.
                      QTest::keyClick(pFirst, Qt::Key_Up);
                      EXPECT_TRUE(
                          PumpEventsUntil([&] { return Name(pDialog) == "Standard 6-string"; }, kGenerousWaitMs));
                      Press(pDialog, QDialogButtonBox::Ok);
                  }}),
              1);
    EXPECT_EQ(dlg.m_data.nStrings, 6);
    // String 1 is E-6: 6 * 12 + 4 = 76.
    EXPECT_EQ(dlg.m_data.nPitches[0], 76);
}

TEST_F(CustTabDlgTest, TenStringsShowTheirPitchesAndKeepTheHiddenStringsPlaces)
{
    CCustTabDlg dlg;
    const char* const pedalSteel[] = {"G-6", "E-6", "C-6", "A-5", "G-5", "E-5", "C-5", "A-4", "F-4", "C-4"};
    EXPECT_EQ(Run(dlg, {[&](QDialog* pDialog) {
                      // Both rectangles are read while six strings show. String 11 is hidden then
                      // and still hidden with ten, so the comparison below tells whether revealing
                      // strings 7 to 10 moved anything.
                      const QRect first = String(pDialog, 1)->geometry();
                      const QRect eleventh = String(pDialog, 11)->geometry();
                      TypeCount(pDialog, 10);
                      for (int i = 0; i < 10; ++i) {
                          // Typing on the closed list picks the item that begins with the keys.
                          // "C-5" cannot end on "C#-5", as the second character differs.
                          QTest::keyClicks(String(pDialog, i + 1), pedalSteel[i]);
                          EXPECT_EQ(String(pDialog, i + 1)->currentText(), QString(pedalSteel[i])) << i + 1;
                      }
                      EXPECT_TRUE(PumpEventsUntil([&] { return Name(pDialog) == "Pedal Steel C6"; }, kGenerousWaitMs));
                      EXPECT_EQ(Shown(pDialog).size(), 10u);
                      EXPECT_FALSE(String(pDialog, 11)->isVisibleTo(pDialog));
                      EXPECT_EQ(String(pDialog, 1)->geometry(), first);
                      EXPECT_EQ(String(pDialog, 11)->geometry(), eleventh) << "a hidden string keeps its place";
                      Press(pDialog, QDialogButtonBox::Ok);
                  }}),
              1);
    EXPECT_EQ(dlg.m_data.nStrings, 10);
    // String 10 is C-4: 4 * 12 + 0 = 48.
    EXPECT_EQ(dlg.m_data.nPitches[9], 48);
}

TEST_F(CustTabDlgTest, TuningsAreSavedUnderTheirNamesAndLoadedBack)
{
    CCustTabDlg dlg;
    // Filled inside the load step and compared after the dialog has closed, so it has to outlive
    // the steps that refer to it.
    std::vector<QString> listed;
    Run(dlg, {
                 [](QDialog* pDialog) { ClickLater(Named<QPushButton>(pDialog, "saveAsTemplate")); },
                 SaveAs("My Tab"),
                 [](QDialog* pDialog) { ClickLater(Named<QPushButton>(pDialog, "saveAsTemplate")); },
                 // A blank name leaves the dialog open; Cancel then writes nothing.
                 [](QDialog* pSave) {
                     // Three spaces are text but no name, so OK must not close the dialog. The
                     // library compared at the end has no line for this attempt.
                     QTest::keyClicks(Named<QComboBox>(pSave, "newTemplateName")->lineEdit(), "   ");
                     Press(pSave, QDialogButtonBox::Ok);
                     EXPECT_TRUE(pSave->isVisible());
                     Press(pSave, QDialogButtonBox::Cancel);
                 },
                 [](QDialog* pDialog) {
                     // Going from six strings to four drops the last two pitches, 57 and 52, and
                     // keeps 76 71 67 62. Both following saves store these four.
                     TypeCount(pDialog, 4);
                     ClickLater(Named<QPushButton>(pDialog, "saveAsTemplate"));
                 },
                 SaveAs("DADGAD"),
                 [](QDialog* pDialog) { ClickLater(Named<QPushButton>(pDialog, "saveAsTemplate")); },
                 SaveAs("A_B"),
                 [](QDialog* pDialog) {
                     EXPECT_EQ(Name(pDialog), QString()) << "four strings match nothing";
                     ClickLater(Named<QPushButton>(pDialog, "loadTemplate"));
                 },
                 [&](QDialog* pLoad) {
                     EXPECT_EQ(pLoad->objectName(), QStringLiteral("CLoadTemplateDlg"));
                     auto* pCombo = Named<QComboBox>(pLoad, "templateCombo");
                     for (int i = 0; i < pCombo->count(); ++i)
                         listed.push_back(pCombo->itemText(i));
                     // Chosen by its text, because the built-in names around it decide its index.
                     pCombo->setCurrentIndex(pCombo->findText("My Tab"));
                     Press(pLoad, QDialogButtonBox::Ok);
                 },
                 [](QDialog* pDialog) {
                     // Loading brings the string count back from four to six along with the
                     // pitches.
                     EXPECT_EQ(Shown(pDialog).size(), 6u);
                     EXPECT_EQ(Name(pDialog), QStringLiteral("My Tab")) << "the first match in name order";
                     Press(pDialog, QDialogButtonBox::Cancel);
                 },
             });
    // A line holds the name with underscores for spaces, the string count and that many pitches
    // from string 1 on. Lines are ordered by name and not by time of saving: My Tab was saved
    // first and stands last. Cancel in the main dialog does not undo the saves.
    EXPECT_EQ(Library(), QByteArray("A_B 4 76 71 67 62\nDADGAD 4 76 71 67 62\nMy_Tab 6 76 71 67 62 57 52\n"));
    // The user's names among the built-in ones, in byte order; a user's DADGAD replaces the
    // built-in one, and "A_B" reads back as "A B".
    const std::vector<QString> expected{"A B",
                                        "C6 6-string lap",
                                        "C6 8-string lap",
                                        "C6/Am7 6-string lap",
                                        "C6/Am7 8-string lap",
                                        "DADGAD",
                                        "Dobro \"G\" 6-string",
                                        "Drop \"D\" 6-string",
                                        "Hawaiian \"A\" 6-string",
                                        "My Tab",
                                        "Open \"A\" 6-string",
                                        "Open \"D\" 6-string",
                                        "Open \"E\" 6-string",
                                        "Open \"G\" 6-string",
                                        "Pedal Steel C6",
                                        "Pedal Steel E9",
                                        "Standard 6-string",
                                        "Wahine \"F\" 6-string"};
    // Byte order puts "C6 8-string lap" before "C6/Am7 6-string lap", because a space (32) sorts
    // below a slash (47).
    EXPECT_EQ(listed, expected);
    CCustTabTemplates library;
    library.Load();
    // A fresh library object reads the file back, so the entry comes from disk and not from the
    // dialog's memory. The assertion stops the test before a null result is dereferenced.
    ASSERT_NE(library.Find("DADGAD"), nullptr);
    EXPECT_EQ(library.Find("DADGAD")->nStrings, 4);
    EXPECT_FALSE(library.Find("DADGAD")->bBuiltIn);
}

TEST_F(CustTabDlgTest, ASaveThatCannotBeWrittenIsSaid)
{
    // SetUp has just made this folder. It is replaced by a plain file of the same name, so no path
    // below it can be created.
    const QString folder = QFileInfo(LibraryPath()).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    CCustTabDlg dlg;
    QString strMessage;
    Run(dlg, {
                 [](QDialog* pDialog) { ClickLater(Named<QPushButton>(pDialog, "saveAsTemplate")); },
                 SaveAs("Mine"),
                 [&](QDialog* pBox) {
                     // The box's labels are joined without regard to their order or number, which
                     // is why the check below looks for the message inside the text.
                     for (const QLabel* pLabel : pBox->findChildren<QLabel*>())
                         strMessage += pLabel->text();
                     pBox->accept();
                 },
                 [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); },
             });
    EXPECT_TRUE(strMessage.contains(QStringLiteral("Error during saving %1 file.").arg(LibraryPath())))
        << strMessage.toStdString();
}

} // namespace
} // namespace vq::test
