// The instrument templates dialog driven as a user drives it: clicks at the cells under the
// column headers, typing into the cell editors, the colour strip double-clicked, and the
// buttons that load and write the user's default table (in a private data folder).

#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScopedTheme.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace vq::test {
namespace {

using Dialog = CInstrumentTemplatesDialog;

// Plain values that Quintet copies into a tagVoice. For a percussion voice nProgram is a drum key
// rather than an instrument.
struct VoiceRow
{
    const char* pszName;
    const char* pszAbbreviation;
    int nProgram;
    int nTransposition;
    // The low byte is red, the next green, the third blue: 0x0000AA is a dark red and 0xAA0000 a
    // dark blue.
    uint32_t nColour;
    bool bPercussion;
};

// A wind quintet's voices with its percussion: the snare drum (key 38) on the drum set.
CVoices Quintet()
{
    // The order matters, because the tests address these voices by row: 0 is the flute, 1 the
    // clarinet, 2 the percussion voice and 3 the horn with transposition -7.
    const VoiceRow rows[] = {
        {"Flute", "Fl.", 73, 0, 0x0000AA, false},
        {"Clarinet in Bb", "Cl.", 71, -2, 0x00AA00, false},
        {"Snare Drum", "S.D.", 38, 0, 0xAA0000, true},
        {"Horn in F", "Hn.", 60, -7, 0x00AAAA, false},
    };
    CVoices voices;
    // Emptying the table first gives the four rows the indices 0 to 3, whatever a fresh CVoices
    // holds.
    voices.RemoveAllVoices();
    for (const VoiceRow& row : rows) {
        tagVoice& voice = voices.GetVoice(voices.AddVoice());
        // One byte is held back for the terminating zero. The names here are shorter than the
        // buffer, so strncpy fills the remainder with zeros.
        std::strncpy(voice.name, row.pszName, sizeof voice.name - 1);
        std::strncpy(voice.abbreviation, row.pszAbbreviation, sizeof voice.abbreviation - 1);
        voice.program = static_cast<int16_t>(row.nProgram);
        voice.transposition = static_cast<int16_t>(row.nTransposition);
        voice.colour = row.nColour;
        voice.percussion = row.bPercussion ? 1 : 0;
    }
    voices.SetDrumSet(8);
    return voices;
}

template <typename T>
T* Child(QDialog* pDialog, const char* pszName)
{
    // Searches all descendants and needs both the object name and the type T to match. A mismatch
    // gives null, which the helpers dereference at once, so the strings passed in must follow the
    // widget names of the form.
    return pDialog->findChild<T*>(QString::fromLatin1(pszName));
}

// The middle of a row's cell in the dialog: the column under its header.
QPoint Cell(QDialog* pDialog, int nRow, int nColumn)
{
    // nColumn indexes this array: 0 name, 1 abbreviation, 2 instrument, 3 transposition.
    const char* headers[] = {"labelName", "labelAbbr", "labelInstrument", "labelTranspose"};
    auto* pList = Child<QListWidget>(pDialog, "listWidget");
    // visualItemRect answers in viewport coordinates, hence the mapping from the viewport and not
    // from the list widget, whose frame would shift the point.
    const QRect row = pList->visualItemRect(pList->item(nRow));
    const QPoint inList = pList->viewport()->mapTo(pDialog, row.center());
    // Takes x from the header, 8 pixels inside its label, and y from the row, so the point follows
    // the layout when the dialog is resized.
    return {Child<QLabel>(pDialog, headers[nColumn])->mapTo(pDialog, QPoint(8, 0)).x(), inList.y()};
}

// Through the window, so that the press finds its way past the list as a real one does.
void Click(QDialog* pDialog, QPoint point)
{
    QTest::mouseClick(pDialog->windowHandle(), Qt::LeftButton, {}, point);
    // Lets events queued by the click run before the caller looks at which editor is shown.
    QCoreApplication::processEvents();
}

void DoubleClick(QDialog* pDialog, QPoint point)
{
    QTest::mouseDClick(pDialog->windowHandle(), Qt::LeftButton, {}, point);
}

// A double click on the colour strip at the height y, from the dialog's own loop so that the
// colour dialog it opens runs its loop inside.
void DoubleClickStrip(QDialog* pDialog, int y)
{
    auto* pStrip = pDialog->findChild<QWidget*>(QStringLiteral("colorsFrame"));
    // The x is the middle of the strip mapped into the dialog, while y is taken as a dialog
    // coordinate already, the form in which Cell returns it.
    const QPoint point(pStrip->mapTo(pDialog, QPoint(pStrip->width() / 2, 0)).x(), y);
    // The timer fires after the current driver step has returned, which leaves the driver free to
    // run its next step in the colour dialog. The point is captured by value because this function
    // is long finished by then, and pDialog as context drops the call if the dialog is destroyed
    // first.
    QTimer::singleShot(0, pDialog, [pDialog, point] { DoubleClick(pDialog, point); });
}

// Types the colour into the colour dialog and confirms it; the colour it showed goes to pShown.
void ChooseColour(QDialog* pColour, const char* pszTyped, QString* pShown)
{
    for (QLineEdit* pEdit : pColour->findChildren<QLineEdit*>()) {
        // The spin boxes of the colour dialog own line edits too. The leading # picks out the one
        // that holds the colour as hexadecimal text.
        if (!pEdit->text().startsWith(QLatin1Char('#')))
            continue;
        if (pShown != nullptr)
            *pShown = pEdit->text();
        pEdit->setFocus();
        // With the old text selected, the first typed character replaces it instead of adding to
        // it.
        pEdit->selectAll();
        QTest::keyClicks(pEdit, pszTyped);
    }
    QTest::keyClick(pColour, Qt::Key_Return);
}

void Press(QDialog* pDialog, const char* pszButton)
{
    QTest::mouseClick(Child<QPushButton>(pDialog, pszButton), Qt::LeftButton);
}

// While a cell editor is open, this click commits the cell and leaves the dialog open; the next
// one closes it. Steps that end with an open editor therefore call it twice.
void Ok(QDialog* pDialog)
{
    QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void Cancel(QDialog* pDialog)
{
    QTest::mouseClick(pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

bool AnyEditorShown(QDialog* pDialog)
{
    // The line edit serves the name and abbreviation columns, hiddenCmb2 the instruments,
    // hiddenCmb9 the drums and hiddenCmb7 the transpositions. A new cell editor has to be added
    // here, or the checks for "no editor" would overlook it.
    for (const char* pszName : {"hiddenEdt2", "hiddenCmb2", "hiddenCmb9", "hiddenCmb7"}) {
        if (pDialog->findChild<QWidget*>(QString::fromLatin1(pszName))->isVisible())
            return true;
    }
    return false;
}

void Type(QDialog* pDialog, const QString& strText)
{
    auto* pEdit = Child<QLineEdit>(pDialog, "hiddenEdt2");
    // A failed ASSERT returns from this helper only; the calling step carries on after the failure
    // is recorded.
    ASSERT_TRUE(pEdit->isVisible());
    pEdit->selectAll();
    // Key by key with the typed text, which also carries letters beyond ASCII.
    for (const QChar letter : strText) {
        // QLineEdit inserts the text an event carries, so the key code may stay unknown. sendEvent
        // delivers before it returns, which makes an event on the stack sufficient.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(pEdit, &press);
    }
}

// GoogleTest builds a new fixture for each test, so each starts with an empty data folder. Within
// one test the folder persists, and a file written by one dialog is there for the next.
class InstrumentTemplatesDialogTest : public ::testing::Test
{
protected:
    // A file that cannot be opened and an empty file both give an empty array, so compare against
    // content that is not empty.
    QByteArray UserFile() const
    {
        QFile file(QString::fromUtf8(Dialog::UserFilePath().GetString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteUserFile(const QByteArray& bytes) const
    {
        const QString strPath = QString::fromUtf8(Dialog::UserFilePath().GetString());
        // Nothing has created the parent folder yet when no dialog has saved, and opening a file
        // for writing does not create folders.
        QDir().mkpath(QFileInfo(strPath).absolutePath());
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Must be declared before m_data, which reads its path. Destruction runs in reverse, so the
    // environment override ends before the folder is removed.
    QTemporaryDir m_home;
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
};

TEST_F(InstrumentTemplatesDialogTest, CellEditsThroughTheForm)
{
    // prepare may be null and is tested before the call; act and check are called unconditionally
    // and must be set. nResult is what DoModal returns: 1 after OK, 2 after Cancel.
    struct Case
    {
        const char* pszName;
        std::function<void(CVoices&)> prepare;
        std::function<void(QDialog*)> act;
        int nResult;
        std::function<void(const CVoices&)> check;
    };
    const Case cases[] = {
        {"a percussion voice's transposition opens nothing, its instrument the drum list", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 2, 3));
             EXPECT_FALSE(AnyEditorShown(pDialog));
             Click(pDialog, Cell(pDialog, 2, 2));
             auto* pDrums = Child<QComboBox>(pDialog, "hiddenCmb9");
             ASSERT_TRUE(pDrums->isVisible());
             // The index in the drum list is the stored program itself, with no offset: the
             // snare's 38 selects item 38, and choosing item 42 stores 42.
             EXPECT_EQ(pDrums->currentIndex(), 38);
             EXPECT_FALSE(Child<QComboBox>(pDialog, "hiddenCmb2")->isVisible());
             pDrums->setCurrentIndex(42);
             Ok(pDialog);
             Ok(pDialog);
         },
         1, [](const CVoices& voices) { EXPECT_EQ(voices.GetVoice(2).program, 42); }},
        {"Add then Escape keeps the default name", nullptr,
         [](QDialog* pDialog) {
             Press(pDialog, "btnAdd");
             auto* pEdit = Child<QLineEdit>(pDialog, "hiddenEdt2");
             ASSERT_TRUE(pEdit->isVisible());
             EXPECT_EQ(pEdit->text(), QStringLiteral("Piano"));
             // The new row counts while its name is still being edited: four voices of the quintet
             // plus one.
             EXPECT_EQ(Child<QListWidget>(pDialog, "listWidget")->count(), 5);
             // Escape would normally reject a QDialog. With an editor open it must end just the
             // edit, so the dialog stays visible and a single OK closes it.
             QTest::keyClick(pDialog, Qt::Key_Escape);
             EXPECT_FALSE(AnyEditorShown(pDialog));
             EXPECT_TRUE(pDialog->isVisible());
             Ok(pDialog);
         },
         1,
         [](const CVoices& voices) {
             ASSERT_EQ(voices.GetCount(), 5);
             EXPECT_STREQ(voices.GetVoice(4).name, "Piano");
             EXPECT_STREQ(voices.GetVoice(4).abbreviation, "Pia");
             EXPECT_EQ(voices.GetVoice(4).colour, 0U);
             EXPECT_EQ(voices.GetVoice(4).percussion, 0);
         }},
        {"OK while editing commits, a second OK closes", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 0, 0));
             Type(pDialog, QStringLiteral("Piccolo"));
             Ok(pDialog);
             EXPECT_TRUE(pDialog->isVisible());
             EXPECT_FALSE(AnyEditorShown(pDialog));
             Ok(pDialog);
         },
         1, [](const CVoices& voices) { EXPECT_STREQ(voices.GetVoice(0).name, "Piccolo"); }},
        {"Escape while editing discards the cell only", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 1, 1));
             Type(pDialog, QStringLiteral("Kl."));
             // The typed "Kl." is dropped and the editor closes, so one OK is enough and the
             // abbreviation is still "Cl.".
             QTest::keyClick(pDialog, Qt::Key_Escape);
             EXPECT_TRUE(pDialog->isVisible());
             Ok(pDialog);
         },
         1, [](const CVoices& voices) { EXPECT_STREQ(voices.GetVoice(1).abbreviation, "Cl."); }},
        {"the transposition combo gives 24 minus its item", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 3, 3));
             auto* pCombo = Child<QComboBox>(pDialog, "hiddenCmb7");
             ASSERT_TRUE(pCombo->isVisible());
             EXPECT_EQ(pCombo->currentText(), QStringLiteral("-7"));
             // Item 0 stands for 24 and the values fall from there: the horn's -7 is item 31, and
             // item 29 gives 24 - 29 = -5.
             pCombo->setCurrentIndex(24 + 5);
             Ok(pDialog);
             Ok(pDialog);
         },
         1, [](const CVoices& voices) { EXPECT_EQ(voices.GetVoice(3).transposition, -5); }},
        {"25 two-byte letters are stored whole up to 24 bytes", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 0, 0));
             // U+00FC takes two bytes in UTF-8, so 25 letters need 50 bytes. The 24 bytes kept
             // hold 12 whole letters, with none cut in half.
             Type(pDialog, QString(25, QChar(0x00FC)));
             Ok(pDialog);
             Ok(pDialog);
         },
         1,
         [](const CVoices& voices) {
             EXPECT_EQ(QString::fromUtf8(voices.GetVoice(0).name), QString(12, QChar(0x00FC)));
         }},
        {"values outside the combos' items are kept by a commit",
         [](CVoices& voices) {
             // Program 200 has no item in the instrument list, and transposition 30 would need
             // item 24 - 30 = -6. Both combos then show index -1, which a commit must not write
             // back as a value.
             voices.GetVoice(0).program = 200;
             voices.GetVoice(1).transposition = 30;
         },
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 0, 2));
             EXPECT_EQ(Child<QComboBox>(pDialog, "hiddenCmb2")->currentIndex(), -1);
             Click(pDialog, Cell(pDialog, 1, 3));
             EXPECT_EQ(Child<QComboBox>(pDialog, "hiddenCmb7")->currentIndex(), -1);
             Ok(pDialog);
             Ok(pDialog);
         },
         1,
         [](const CVoices& voices) {
             EXPECT_EQ(voices.GetVoice(0).program, 200);
             EXPECT_EQ(voices.GetVoice(1).transposition, 30);
         }},
        {"a resize commits the cell", nullptr,
         [](QDialog* pDialog) {
             Click(pDialog, Cell(pDialog, 3, 0));
             Type(pDialog, QStringLiteral("Tuba"));
             pDialog->resize(pDialog->width() + 60, pDialog->height() + 40);
             // Makes sure pending layout and resize events are handled before the editors are
             // checked.
             QCoreApplication::processEvents();
             EXPECT_FALSE(AnyEditorShown(pDialog));
             // The resize has already written "Tuba" into m_voices, and Cancel does not take it
             // back: DoModal returns 2 and the new name remains.
             Cancel(pDialog);
         },
         2, [](const CVoices& voices) { EXPECT_STREQ(voices.GetVoice(3).name, "Tuba"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Dialog dialog;
        // A new dialog and table for each case keep the edits of one case out of the next.
        dialog.m_voices = Quintet();
        if (c.prepare)
            c.prepare(dialog.m_voices);
        // The driver has to exist before DoModal, which blocks until the dialog closes; the clicks
        // happen inside that call.
        ModalDriver driver({c.act});
        EXPECT_EQ(dialog.DoModal(), c.nResult);
        // Without this count a case whose step never ran would skip its expectations unnoticed.
        EXPECT_EQ(driver.StepsRun(), 1);
        c.check(dialog.m_voices);
    }
}

TEST_F(InstrumentTemplatesDialogTest, TheTwoHundredFiftySixthVoiceLeavesAddDisabled)
{
    Dialog dialog;
    dialog.m_voices = Quintet();
    // Filling up to 255 leaves room for exactly one more voice, the one at index 255 that the step
    // adds.
    while (dialog.m_voices.GetCount() < 255)
        dialog.m_voices.AddVoice();
    ModalDriver driver({[](QDialog* pDialog) {
        auto* pAdd = Child<QPushButton>(pDialog, "btnAdd");
        EXPECT_TRUE(pAdd->isEnabled());
        Press(pDialog, "btnAdd");
        EXPECT_FALSE(pAdd->isEnabled()) << "while the name is edited";
        Type(pDialog, QStringLiteral("Tuba"));
        Ok(pDialog);
        EXPECT_FALSE(AnyEditorShown(pDialog));
        // The edit is over, so the button is now disabled because the table is full with 256
        // voices, not because of an open editor.
        EXPECT_FALSE(pAdd->isEnabled());
        Ok(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 1);
    ASSERT_EQ(dialog.m_voices.GetCount(), 256);
    EXPECT_STREQ(dialog.m_voices.GetVoice(255).name, "Tuba");
}

// The strip's rows answer a double click with the colour dialog; the colour reaches the table
// only when the dialog is confirmed.
TEST_F(InstrumentTemplatesDialogTest, TheColourStripOpensTheColourDialogOnARow)
{
    struct Case
    {
        const char* pszName;
        bool bEmpty;
        bool bBelowLast;
        // Counts the modal dialogs the case should see: 1 is the templates dialog alone, 2 adds
        // the colour dialog.
        int nModals;
    };
    const Case cases[] = {
        {"at the second row", false, false, 2},
        {"below the last row", false, true, 1},
        {"an empty table", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Dialog dialog;
        dialog.m_voices = Quintet();
        if (c.bEmpty)
            dialog.m_voices.RemoveAllVoices();
        QString strShown;
        uint32_t nColourWhileOpen = 0;
        std::deque<ModalDriver::Step> steps{
            [&](QDialog* pDialog) {
                auto* pStrip = pDialog->findChild<QWidget*>(QStringLiteral("colorsFrame"));
                DoubleClickStrip(pDialog, c.bBelowLast ? pStrip->height() - 4 : Cell(pDialog, 1, 0).y());
                if (c.nModals == 1)
                    QTimer::singleShot(200, pDialog, [pDialog] {
                        EXPECT_EQ(QApplication::activeModalWidget(), pDialog);
                        Ok(pDialog);
                    });
            },
            [&](QDialog* pColour) { ChooseColour(pColour, "#ff8000", &strShown); },
            [&](QDialog* pDialog) {
                // Read after the colour dialog was confirmed but before OK, to show that the table
                // still has the old colour at this moment.
                nColourWhileOpen = dialog.m_voices.GetVoice(1).colour;
                Ok(pDialog);
            }};
        // The driver gets just the steps that will run: all three when the colour dialog opens
        // (before, inside and after it), otherwise the first.
        steps.resize(static_cast<size_t>(c.nModals == 2 ? 3 : 1));
        ModalDriver driver(std::move(steps));
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(driver.StepsRun(), c.nModals == 2 ? 3 : 1);
        if (c.nModals == 2) {
            EXPECT_EQ(strShown.toLower(), QStringLiteral("#00aa00"));
            EXPECT_EQ(nColourWhileOpen, 0x00AA00U);
            // Typed as #ff8000, the colour has red FF in the low byte, green 80 above it and blue
            // 00 on top, which makes 0x0080FF.
            EXPECT_EQ(dialog.m_voices.GetVoice(1).colour, 0x0080FFU);
        } else if (!c.bEmpty) {
            EXPECT_EQ(dialog.m_voices, Quintet());
        }
    }
}

// The quintet's table with the built-in template loaded into it.
CVoices TemplateOverQuintet()
{
    // Starts from the same quintet as the dialogs under test, so whatever LoadTemplate leaves
    // alone is equal on both sides of the comparison.
    CVoices voices = Quintet();
    voices.LoadTemplate();
    return voices;
}

// The three blocks share one data folder and depend on their order: the first creates the file,
// the second replaces its content, the third overwrites it with damaged text.
TEST_F(InstrumentTemplatesDialogTest, TheUserFile)
{
    const CVoices builtIn = TemplateOverQuintet();
    CVoices fromFile;

    // Reset Default then Cancel: the file holds the template, the opener's table is as it was.
    {
        Dialog dialog;
        dialog.m_voices = Quintet();
        ModalDriver driver({[](QDialog* pDialog) {
            // The button writes the file at once, without waiting for OK, so the file is there
            // although the dialog is cancelled.
            Press(pDialog, "btnResetDefault");
            Cancel(pDialog);
        }});
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_EQ(UserFile().toStdString(), builtIn.ToText());
    }
    // The future-files box writes the confirmed table with the colour chosen in the dialog.
    {
        Dialog dialog;
        dialog.m_voices = Quintet();
        ModalDriver driver({[](QDialog* pDialog) {
                                EXPECT_FALSE(Child<QCheckBox>(pDialog, "checkBoxApplySettings")->isChecked());
                                DoubleClickStrip(pDialog, Cell(pDialog, 0, 0).y());
                            },
                            [](QDialog* pColour) { ChooseColour(pColour, "#123456", nullptr); },
                            [](QDialog* pDialog) {
                                auto* pBox = Child<QCheckBox>(pDialog, "checkBoxApplySettings");
                                // A check box reacts on its indicator and label text, not on its
                                // whole width. Clicking 8 pixels from the left hits the indicator
                                // even if the layout stretches the widget.
                                QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(8, pBox->height() / 2));
                                Ok(pDialog);
                            }});
        EXPECT_EQ(dialog.DoModal(), 1);
        CVoices expected = Quintet();
        // #123456 with red in the low byte: 0x12 red, 0x34 green and 0x56 blue give 0x563412.
        expected.GetVoice(0).colour = 0x563412;
        EXPECT_EQ(dialog.m_voices, expected);
        ASSERT_TRUE(fromFile.LoadFromFile(Dialog::UserFilePath().GetString()));
        EXPECT_EQ(fromFile.ToText(), expected.ToText());
    }
    // Default over a damaged file: the template in the table, the file untouched and named.
    {
        const QByteArray damaged("this is not a voice table\n");
        WriteUserFile(damaged);
        // Set up before the dialog runs, so that the message box raised by the button is answered
        // and recorded instead of waiting for a user.
        ScriptedMessageBoxResponder boxes;
        Dialog dialog;
        dialog.m_voices = Quintet();
        ModalDriver driver({[](QDialog* pDialog) {
            Press(pDialog, "btnDefault");
            Ok(pDialog);
        }});
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.m_voices, builtIn);
        // Falling back to the template must not replace the damaged file, whose bytes have to stay
        // as written.
        EXPECT_EQ(UserFile(), damaged);
        ASSERT_EQ(boxes.Boxes().size(), 1U);
        EXPECT_NE(boxes.Boxes()[0].text.find("unexpected format"), std::string::npos);
        EXPECT_NE(boxes.Boxes()[0].text.find(Dialog::UserFilePath().GetString()), std::string::npos);
    }
}

// A folder the program may not write in: the failed write is told, naming the file, and the
// dialog goes on.
TEST_F(InstrumentTemplatesDialogTest, AFailedWriteOfTheUserFileIsTold)
{
    const QString strFile = QString::fromUtf8(Dialog::UserFilePath().GetString());
    // The file's place taken by a folder cannot be written even by the super-user.
    QDir().mkpath(strFile);
    ScriptedMessageBoxResponder boxes;
    Dialog dialog;
    dialog.m_voices = Quintet();
    ModalDriver driver({[](QDialog* pDialog) {
        Press(pDialog, "btnResetDefault");
        EXPECT_TRUE(pDialog->isVisible());
        Ok(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 1);
    // The template reaches the table even though writing it to the file failed.
    EXPECT_EQ(dialog.m_voices, TemplateOverQuintet());
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    EXPECT_NE(boxes.Boxes()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_NE(boxes.Boxes()[0].text.find(strFile.toStdString()), std::string::npos);
}

// The rows follow the headers, also after a resize; a percussion row is red and has no
// transposition; the strip shows each fitting row's colour.
TEST_F(InstrumentTemplatesDialogTest, RowsAndStripAsDrawn)
{
    Dialog dialog;
    dialog.m_voices = Quintet();
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pList = Child<QListWidget>(pDialog, "listWidget");
        auto* pStrip = pDialog->findChild<QWidget*>(QStringLiteral("colorsFrame"));
        // The first pass checks the dialog at its opening size, the second after widening it by
        // 120 pixels, when the columns and the strip must have followed.
        for (const QSize& grow : {QSize(0, 0), QSize(120, 0)}) {
            SCOPED_TRACE(grow.width());
            pDialog->resize(pDialog->size() + grow);
            QCoreApplication::processEvents();
            // The pixel reads below use widget coordinates on this image, which match at a device
            // pixel ratio of 1.
            const QImage image = pList->viewport()->grab().toImage();
            const char* headers[] = {"labelAbbr", "labelInstrument", "labelTranspose"};
            for (int i = 0; i < 3; ++i) {
                const int x =
                    pList->viewport()->mapFromGlobal(Child<QLabel>(pDialog, headers[i])->mapToGlobal(QPoint(0, 0))).x();
                // Stop i belongs to column i + 1, in viewport coordinates; the name column starts
                // at the left edge and has no stop.
                EXPECT_EQ(Dialog::m_anTabStops[i], x) << headers[i];
            }
            // Row 0 is selected: its background is the highlight; the others the base.
            const QRect row0 = pList->visualItemRect(pList->item(0));
            const QRect row1 = pList->visualItemRect(pList->item(1));
            EXPECT_EQ(image.pixelColor(row0.right() - 2, row0.center().y()),
                      CTheme::GetColor(CTheme::PaletteRole::Highlight));
            EXPECT_EQ(image.pixelColor(row1.right() - 2, row1.center().y()),
                      CTheme::GetColor(CTheme::PaletteRole::Base));
            // The text of column 1 starts right of its stop.
            auto inked = [&](const QRect& row, int nLeft, int nRight, const QColor& background) {
                // Scans column by column from the left, so nFirst is the leftmost x with a pixel
                // unlike the background, or -1 when the area is blank. nRight is excluded. The
                // background passed in must be the row's own, so the highlighted row 0 would need
                // another colour than base.
                int nFirst = -1;
                bool bRed = false;
                for (int x = nLeft; x < nRight; ++x) {
                    for (int y = row.top(); y <= row.bottom(); ++y) {
                        const QColor colour = image.pixelColor(x, y);
                        if (colour != background) {
                            if (nFirst < 0)
                                nFirst = x;
                            // Loose limits, since antialiased text blends its edges into the
                            // background; one clearly red pixel is enough.
                            bRed = bRed || (colour.red() > 150 && colour.green() < 100 && colour.blue() < 100);
                        }
                    }
                }
                return std::pair{nFirst, bRed};
            };
            const QColor base = CTheme::GetColor(CTheme::PaletteRole::Base);
            const int nStop0 = Dialog::m_anTabStops[0];
            // The scan begins one pixel left of the stop, so ink running over from the name column
            // would be found first and fail the next check, as would the -1 of an empty cell.
            const auto [nAbbr, bAbbrRed] = inked(row1, nStop0 - 1, Dialog::m_anTabStops[1], base);
            EXPECT_GE(nAbbr, nStop0 + 2);
            EXPECT_FALSE(bAbbrRed);
            const QRect drums = pList->visualItemRect(pList->item(2));
            EXPECT_TRUE(inked(drums, 0, nStop0, base).second) << "percussion red";
            EXPECT_EQ(inked(drums, Dialog::m_anTabStops[2], drums.right(), base).first, -1) << "no transposition";
            // The clarinet's -2 must leave ink in the same column, which proves that the blank
            // result for the drums is not due to a column that is never drawn.
            EXPECT_NE(inked(row1, Dialog::m_anTabStops[2], row1.right(), base).first, -1);

            // The strip paints inside its frame.
            const QRect client = qobject_cast<QFrame*>(pStrip)->contentsRect();
            // Cropping to the contents rectangle puts the origin at the inner corner of the frame.
            // Row heights from the list are then used unchanged as y in the strip.
            const QImage strip = pStrip->grab().toImage().copy(client);
            const uint32_t colours[] = {0x0000AA, 0x00AA00, 0xAA0000, 0x00AAAA};
            for (int nRow = 0; nRow < 4; ++nRow) {
                const QRect row = pList->visualItemRect(pList->item(nRow));
                const QColor expected(static_cast<int>(colours[nRow] & 0xFF),
                                      static_cast<int>((colours[nRow] >> 8) & 0xFF),
                                      static_cast<int>(colours[nRow] >> 16));
                // These four probes fix the edges of the patch: x 4 is inside and x 3 outside,
                // while top + 2 is inside and top + 1 outside. The second probe makes sure it
                // reaches close to the right and bottom edges.
                EXPECT_EQ(strip.pixelColor(4, row.top() + 2), expected) << nRow;
                EXPECT_EQ(strip.pixelColor(client.width() - 6, row.bottom() - 1), expected) << nRow;
                EXPECT_NE(strip.pixelColor(3, row.center().y()), expected) << nRow;
                EXPECT_NE(strip.pixelColor(client.width() / 2, row.top() + 1), expected) << nRow;
            }
        }
        Ok(pDialog);
    }});
    EXPECT_EQ(dialog.DoModal(), 1);
}

} // namespace
} // namespace vq::test
