// The guitar-chord dialog through its real form, on a chord library in a temporary user folder:
// the label panel, browsing the records of a label, the edit dialogs it opens, the library
// management it opens, and the library file written when it closes; and its picture.

#include "UI/Setup/GuchMainDlg.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Support/ChordProperties.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Setup/GuchEditDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace vq::test {
namespace {

// The search covers the dialog's whole widget tree by object name and also needs the type to
// match, so a form widget that is renamed or changes its class fails here. The name is put into
// the failure text because callers use the pointer straight away.
template <typename Widget>
Widget* Child(QDialog* pDialog, const char* pszName)
{
    auto* pWidget = pDialog->findChild<Widget*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// The button is found by its standard role, not by its caption, and click() needs no position or
// focus. The dialog's own handling of OK or Cancel has run when this returns.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton which)
{
    Child<QDialogButtonBox>(pDialog, "buttonBox")->button(which)->click();
}

// Unlike Press, this sends real mouse events to the middle of the widget, so a disabled button
// does not react. Asking for QAbstractButton lets one helper serve push buttons and tool buttons
// alike.
void Click(QDialog* pDialog, const char* pszButton)
{
    QTest::mouseClick(Child<QAbstractButton>(pDialog, pszButton), Qt::LeftButton);
}

QString LabelText(QDialog* pDialog, const char* pszName)
{
    return Child<QLabel>(pDialog, pszName)->text();
}

// A chord with a diagram of six strings whose third string is played at the fret given.
CGuitarChunkData Chord(unsigned char nRoot, const char* pszKind, const char* pszDegree, int nFret)
{
    CGuitarChunkData data;
    // Roots count from 1 for C, so 2 is D and 7 is B. The 0 after the root is the bass, meaning
    // none: Chord(2, "min", "7", 1) reads as Dmin7.
    data.SetChordData(nRoot, 0, pszKind, pszDegree, "");
    data.layout = 0x65;
    data.position = 1;
    // Strings count from 0, so 2 is the third string. Tests tell otherwise equal chords apart by
    // reading the fret back from strings[2] with kFretMask.
    data.MxSetShape(2, nFret, CGuitarChunkData::kPlayed);
    return data;
}

// Each test builds a dialog, sets its start chord and passes Run the steps to perform while the
// dialog is modal. Afterwards the test looks at two things that outlive the dialog: the static
// m_lastguch and the library file at m_strPath, which it reads into a fresh library.
class GuchMainDlgTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so no test goes on without its
    // temporary folder. m_lastguch is static and would otherwise carry the chord of the previous
    // test into this one.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(GetDefaultUserDir("").GetString())));
        CGuchLibrary::GenerateLibFileName(m_strPath);
        // A chord was chosen before in this run.
        CGuchMainDlg::m_lastguch.GetData() = Chord(5, "", "", 1);
        CGuchMainDlg::m_lastguch.SetDisplayModeDirect(0);
    }
    // The edit mode is static too and survives the dialog that changed it. Putting it back to the
    // dot mode keeps tests independent of the order they run in.
    void TearDown() override { CGuchEditDlg::m_idMode = CGuchEditDlg::kIdDot; }

    // The user's library: three diagrams of C major, then D minor 7.
    void WriteLibrary()
    {
        CGuchLibrary library;
        // The order fixes the indices used throughout: 0, 1 and 2 are C at frets 1, 2 and 3, and 3
        // is Dmin7. Index 1 is therefore shown as "2/3", the second of three records for C, and
        // index 3 as "1/1".
        for (const CGuitarChunkData& data :
             {Chord(1, "", "", 1), Chord(1, "", "", 2), Chord(1, "", "", 3), Chord(2, "min", "7", 1)})
            library.Add(&data);
        ASSERT_EQ(library.Save(m_strPath.GetString()), 0);
    }
    void ReadLibrary(CGuchLibrary& library) const { library.Load(m_strPath.GetString()); }
    // Counts what is on disk and not what a dialog holds in memory, by loading the file into a
    // library of its own.
    int WrittenCount() const
    {
        CGuchLibrary library;
        ReadLibrary(library);
        return library.GetSize();
    }

    // DoModal blocks until the dialog ends, so the driver with its steps has to exist before the
    // call. The steps may capture the caller's locals by reference because they run inside this
    // call. The properties owner is replaced here, so a test that needs another one must drive the
    // dialog itself.
    int Run(CGuchMainDlg& dialog, std::deque<ModalDriver::Step> steps)
    {
        dialog.m_guch.SetPropertiesOwner(&m_properties);
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    const ScopedGlobalEventFilter m_tasks;
    const ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    // Must stay declared before m_data, whose initializer takes the path of this folder. Members
    // are initialized in order of declaration, so the variable is already set when SetUp asks for
    // the user folder.
    QTemporaryDir m_home;
    const ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
    CString m_strPath;
    // True selects the long spelling of the kinds, which is why the previews in most tests read
    // "Dmin7" and not "Dm7".
    ChordProperties m_properties{true};
};

TEST_F(GuchMainDlgTest, WithoutAUserFileTheBuiltInLibraryIsShownAndADeletionIsWrittenOnCancel)
{
    CGuchLibrary builtIn;
    const int nBuiltIn = builtIn.LoadDefaultLibrary();
    // The checks below read the second record and expect records to remain after one is deleted,
    // so a tiny built-in library would prove nothing.
    ASSERT_GT(nBuiltIn, 2);
    // Until a chord is chosen in the run, the dialog starts from the library's second record.
    CGuchMainDlg::MarkLastChordUnset();
    CGuchMainDlg dialog;
    const int nResult =
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Guitar Chord"));
                EXPECT_EQ(LabelText(pDialog, "labelIndex"), QStringLiteral("Index (1..%1)").arg(nBuiltIn));
                EXPECT_EQ(Child<QSpinBox>(pDialog, "spinBoxFretboardPos")->value(), 1);
                EXPECT_EQ(dialog.GetCurrentIndex(), 0);
                Click(pDialog, "btnDelete");
                EXPECT_EQ(LabelText(pDialog, "labelIndex"), QStringLiteral("Index (1..%1)").arg(nBuiltIn - 1));
                Press(pDialog, QDialogButtonBox::Cancel);
            }});
    EXPECT_EQ(nResult, CDialog::kIdCancel);
    // After the deletion the dialog shows the former second record, and Cancel still leaves it as
    // the last chord. The comparison covers the whole record byte by byte.
    EXPECT_EQ(std::memcmp(&CGuchMainDlg::m_lastguch.GetData(), &builtIn[1], sizeof(CGuitarChunkData)), 0);
    CGuchLibrary written;
    ReadLibrary(written);
    ASSERT_EQ(written.GetSize(), nBuiltIn - 1);
    // The old second record now comes first, which shows that the record at index 0 was the one
    // deleted and that the rest moved up.
    EXPECT_EQ(std::memcmp(&written[0], &builtIn[1], sizeof(CGuitarChunkData)), 0);
}

TEST_F(GuchMainDlgTest, TheLabelPanelFindsTheRecordsOfTheLabel)
{
    WriteLibrary();
    // Each case changes the label through act, starting from C at index 1. The remaining fields
    // are the root kept after OK, the preview text, the index found and the position among the
    // records of that label. An index of -1 goes with "0/0".
    struct Case
    {
        const char* label;
        std::function<void(QDialog*)> act;
        unsigned char nRoot;
        const char* pszPreview;
        int nIndex;
        const char* pszPosition;
    };
    const Case cases[] = {
        {"a second kind", [](QDialog* p) { Child<QComboBox>(p, "comboBoxTonality")->setEditText("mi"); }, 1, "Cmin", -1,
         "0/0"},
        {"another root with its degree",
         [](QDialog* p) {
             // Row 0 of the root box is C, so row 1 is D. With "min" and "7" the label matches the
             // record at index 3, the sole Dmin7, hence "1/1".
             Child<QComboBox>(p, "comboBoxRoot")->setCurrentIndex(1);
             Child<QComboBox>(p, "comboBoxTonality")->setEditText("min");
             Child<QComboBox>(p, "comboBoxExtension")->setEditText("7");
         },
         2, "Dmin7", 3, "1/1"},
        {"sharp then flat leaves the flat",
         [](QDialog* p) {
             // The accidentals exclude each other: the second click must switch the sharp off, so
             // that the root ends as 1 with just the flat flag added.
             Click(p, "btnSharpRoot");
             Click(p, "btnFlatRoot");
             EXPECT_FALSE(Child<QAbstractButton>(p, "btnSharpRoot")->isChecked());
         },
         1 | CGuitarChunkData::kFlat, "Cb", -1, "0/0"},
        {"a flat bass",
         [](QDialog* p) {
             // The bass box has an extra first row for no bass, so row 7 is B here, while in the
             // root box row 7 would lie one past B. The flat then gives "C/Bb" and leaves the root
             // at 1.
             Child<QComboBox>(p, "comboBoxBass")->setCurrentIndex(7);
             Click(p, "btnFlatBass");
         },
         1, "C/Bb", -1, "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CGuchMainDlg dialog;
        // Has to come before DoModal, since the dialog looks up its first record from this chord.
        // A new dialog for each case keeps one label change from affecting the next.
        dialog.m_guch.SetDataDirect(Chord(1, "", "", 2));
        Run(dialog, {[&](QDialog* pDialog) {
                EXPECT_EQ(dialog.GetCurrentIndex(), 1);
                EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QStringLiteral("2/3"));
                c.act(pDialog);
                EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreview")->text(), QString::fromLatin1(c.pszPreview));
                EXPECT_EQ(dialog.GetCurrentIndex(), c.nIndex);
                EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QString::fromLatin1(c.pszPosition));
                // A label without a record shows the hint instead of a diagram.
                EXPECT_EQ(Child<QLabel>(pDialog, "labelMatrix")->isVisible(), c.nIndex < 0);
                EXPECT_EQ(Child<QPushButton>(pDialog, "btnChange")->isEnabled(), c.nIndex >= 0);
                Press(pDialog, QDialogButtonBox::Ok);
            }});
        EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().root, c.nRoot);
        // OK keeps a label that has no record, but with layout 0 and not the diagram shown before.
        // For the Dmin7 case the layout is that of the record found.
        EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().layout, c.nIndex < 0 ? 0 : 0x65);
    }
}

TEST_F(GuchMainDlgTest, LongTonalityFormRespellsTheKindsAndStoresTheSetting)
{
    WriteLibrary();
    ChordProperties shortForm(false);
    CGuchMainDlg dialog;
    dialog.m_guch.SetDataDirect(Chord(2, "min", "7", 1));
    // Run would put the fixture's long-form properties in place of these, so this test sets up the
    // driver and calls DoModal directly.
    dialog.m_guch.SetPropertiesOwner(&shortForm);
    ModalDriver driver({[&](QDialog* pDialog) {
        auto* pKinds = Child<QComboBox>(pDialog, "comboBoxTonality");
        auto* pLong = Child<QCheckBox>(pDialog, "checkBoxLongTonality");
        EXPECT_FALSE(pLong->isChecked());
        EXPECT_EQ(pKinds->itemText(1), QStringLiteral("M"));
        EXPECT_EQ(pKinds->itemText(2), QStringLiteral("m"));
        // The record stores "min", yet the short form shows "m". Only the spelling differs, and
        // the chord is still found at index 3 after the switch to the long form below.
        EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreview")->text(), QStringLiteral("Dm7"));
        // On the box itself: the check box takes clicks on its box and text only.
        QTest::mouseClick(pLong, Qt::LeftButton, {}, QPoint(8, pLong->height() / 2));
        EXPECT_TRUE(shortForm.GetPropertyValue_bool(CGuitarChordChunk::kPropLongStyle));
        EXPECT_EQ(pKinds->itemText(1), QStringLiteral("maj"));
        EXPECT_EQ(pKinds->itemText(2), QStringLiteral("min"));
        EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreview")->text(), QStringLiteral("Dmin7"));
        // The record and its panel keep the setting when another record is shown.
        EXPECT_EQ(dialog.GetCurrentIndex(), 3);
        QTest::keyClick(Child<QSlider>(pDialog, "slider"), Qt::Key_Home);
        EXPECT_TRUE(pLong->isChecked());
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdCancel);
    EXPECT_FALSE(driver.TimedOut());
}

TEST_F(GuchMainDlgTest, TheSliderIndexAndScaleBrowseTheLibrary)
{
    WriteLibrary();
    CGuchMainDlg dialog;
    dialog.m_guch.SetDataDirect(Chord(1, "", "", 1));
    Run(dialog, {[&](QDialog* pDialog) {
            auto* pSlider = Child<QSlider>(pDialog, "slider");
            auto* pIndex = Child<QSpinBox>(pDialog, "spinBoxFretboardPos");
            EXPECT_EQ(LabelText(pDialog, "labelIndex"), QStringLiteral("Index (1..4)"));
            // The slider counts records from 0 and keeps -1 below them for a label without a
            // record. The index box counts from 1, so the last of four records is 3 on the slider
            // and 4 in the box.
            EXPECT_EQ(pSlider->minimum(), -1);
            EXPECT_EQ(pSlider->maximum(), 3);
            QTest::keyClick(pSlider, Qt::Key_End);
            EXPECT_EQ(dialog.GetCurrentIndex(), 3);
            EXPECT_EQ(pIndex->value(), 4);
            EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreview")->text(), QStringLiteral("Dmin7"));
            // 0 typed into the index selects the first record and is written back as 1.
            QTest::keyClick(pIndex, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(pIndex, QStringLiteral("0"));
            EXPECT_EQ(dialog.GetCurrentIndex(), 0);
            EXPECT_EQ(pIndex->value(), 1);
            EXPECT_EQ(pSlider->value(), 0);
            EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QStringLiteral("1/3"));
            // Selecting the text first makes the typed digit replace the 1 on show. Without it the
            // 3 would be added to the existing digit.
            QTest::keyClick(pIndex, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(pIndex, QStringLiteral("3"));
            EXPECT_EQ(dialog.GetCurrentIndex(), 2);
            EXPECT_EQ(pSlider->value(), 2);
            EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QStringLiteral("3/3"));
            // The scale goes to the document's diagram scale.
            auto* pScale = Child<QSpinBox>(pDialog, "spinBoxScale");
            EXPECT_EQ(pScale->maximum(), 500);
            EXPECT_EQ(pScale->value(), 100);
            QTest::keyClick(pScale, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(pScale, QStringLiteral("250"));
            EXPECT_EQ(m_properties.GetPropertyValue_int(CGuitarChordChunk::kPropDiagramScale), 250);
            Press(pDialog, QDialogButtonBox::Ok);
        }});
    // OK keeps the record browsed to last, index 2, which is the C at fret 3. The mask removes the
    // other bits stored with the fret.
    EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().strings[2] & CGuitarChunkData::kFretMask, 3);
    // Browsing changes nothing in the library, so the file is not written.
    EXPECT_EQ(WrittenCount(), 4);
}

TEST_F(GuchMainDlgTest, PrimaryOnTheSecondOfThreeSortsItFirst)
{
    WriteLibrary();
    CGuchMainDlg dialog;
    dialog.m_guch.SetDataDirect(Chord(1, "", "", 2));
    Run(dialog, {[&](QDialog* pDialog) {
            auto* pPrimary = Child<QCheckBox>(pDialog, "checkBoxPrimary");
            EXPECT_TRUE(pPrimary->isEnabled());
            EXPECT_FALSE(pPrimary->isChecked());
            {
                // The "Ready" pop-up of the reordering closes by itself.
                ModalDriver popup({[](QDialog*) {}});
                // The click does not return until the pop-up has closed, so the driver for it must
                // be in place first, and the checks after this block see the finished reordering.
                QTest::mouseClick(pPrimary, Qt::LeftButton);
            }
            EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QStringLiteral("1/3"));
            EXPECT_EQ(dialog.GetCurrentIndex(), 0);
            EXPECT_TRUE(pPrimary->isChecked());
            Press(pDialog, QDialogButtonBox::Ok);
        }});
    CGuchLibrary written;
    ReadLibrary(written);
    ASSERT_EQ(written.GetSize(), 4);
    EXPECT_TRUE(written[0].IsPrimary());
    // Fret 2 marks the record that was at index 1. It now leads the file, with the primary mark
    // saved along with the new order.
    EXPECT_EQ(written[0].strings[2] & CGuitarChunkData::kFretMask, 2);
    EXPECT_FALSE(written[1].IsPrimary());
}

TEST_F(GuchMainDlgTest, AddAndChangeGoThroughTheEditDialog)
{
    // In the edit dialog: a ninth added to the library, or the diagram made "4 x 4".
    const auto addNinth = [](QDialog* p) {
        Child<QComboBox>(p, "comboBoxExtension")->setEditText(QStringLiteral("9"));
        // The condition is never true, so this simply runs the event loop for 50 ms and gives the
        // edit dialog time to deal with the new text before OK is pressed.
        PumpEventsUntil([] { return false; }, 50);
        ModalDriver popup({[](QDialog*) {}});
        // When adding, OK stores the chord, shows a pop-up and leaves the edit dialog open. That
        // is why the add cases still have to press Cancel afterwards; when changing, OK closes the
        // dialog.
        Press(p, QDialogButtonBox::Ok);
    };
    const auto fourByFour = [](QDialog* p) {
        Child<QTabWidget>(p, "tabWidget")->setCurrentIndex(1);
        Child<QComboBox>(p, "comboBoxStringFrets")->setCurrentIndex(4);
    };
    // nRecords and nFirstLayout are checked in the file, nIndex and pszPreview in the main dialog
    // once the edit dialog has closed. A first layout of 0x45 means the "4 x 4" choice reached
    // record 0, and 0x65 means it stayed as written.
    struct Case
    {
        const char* label;
        const char* pszButton;
        std::function<void(QDialog*)> edit;
        int nRecords;
        int nIndex;
        const char* pszPreview;
        unsigned char nFirstLayout;
    };
    const Case cases[] = {
        {"added", "btnAdd",
         [&](QDialog* p) {
             addNinth(p);
             Press(p, QDialogButtonBox::Cancel);
         },
         5, 4, "C9", 0x65},
        // The chord added is kept although the one left in the edit dialog is not in the library.
        {"added, then changed again", "btnAdd",
         [&](QDialog* p) {
             addNinth(p);
             fourByFour(p);
             Press(p, QDialogButtonBox::Cancel);
         },
         5, 0, "C", 0x65},
        {"changed", "btnChange",
         [&](QDialog* p) {
             // While a record is being changed its label is fixed, so the first tab is locked and
             // the diagram tab is the one to work on.
             EXPECT_FALSE(Child<QTabWidget>(p, "tabWidget")->isTabEnabled(0));
             fourByFour(p);
             Press(p, QDialogButtonBox::Ok);
         },
         4, 0, "C", 0x45},
        {"change cancelled", "btnChange",
         [&](QDialog* p) {
             fourByFour(p);
             Press(p, QDialogButtonBox::Cancel);
         },
         4, 0, "C", 0x65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written anew for each case, because the cases before it add or change records in the
        // same file.
        WriteLibrary();
        CGuchMainDlg dialog;
        dialog.m_guch.SetDataDirect(Chord(1, "", "", 1));
        Run(dialog, {[&](QDialog* pDialog) {
                {
                    // A second driver serves the dialog nested in the main one. Click returns when
                    // that dialog has ended, and the count of one step proves that it really
                    // opened.
                    ModalDriver edit({c.edit});
                    Click(pDialog, c.pszButton);
                    EXPECT_EQ(edit.StepsRun(), 1);
                }
                EXPECT_EQ(dialog.GetCurrentIndex(), c.nIndex);
                EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreview")->text(), QString::fromLatin1(c.pszPreview));
                // Even though the main dialog is cancelled, the additions and changes confirmed in
                // the edit dialog are expected in the file.
                Press(pDialog, QDialogButtonBox::Cancel);
            }});
        CGuchLibrary written;
        ReadLibrary(written);
        ASSERT_EQ(written.GetSize(), c.nRecords);
        EXPECT_EQ(written[0].layout, c.nFirstLayout);
        if (c.nRecords == 5) {
            EXPECT_STREQ(written[4].degree, "9");
        }
    }
}

TEST_F(GuchMainDlgTest, ClearingTheLibraryLeavesCWithoutARecord)
{
    WriteLibrary();
    CGuchMainDlg dialog;
    dialog.m_guch.SetDataDirect(Chord(2, "min", "7", 1));
    Run(dialog, {[&](QDialog* pDialog) {
            {
                ModalDriver advanced({[](QDialog* pAdvanced) { Click(pAdvanced, "btnClear"); }});
                Click(pDialog, "btnFile");
            }
            // With no records left the dialog falls back from Dmin7 to a plain C: first root, no
            // bass, no index. The index label then has an upper end of 0 and the slider is
            // switched off.
            EXPECT_EQ(dialog.GetCurrentIndex(), -1);
            EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxRoot")->currentIndex(), 0);
            EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxBass")->currentIndex(), 0);
            EXPECT_EQ(LabelText(pDialog, "labelFretboardPos"), QStringLiteral("0/0"));
            EXPECT_EQ(LabelText(pDialog, "labelIndex"), QStringLiteral("Index (1..0)"));
            EXPECT_FALSE(Child<QSlider>(pDialog, "slider")->isEnabled());
            EXPECT_TRUE(Child<QLabel>(pDialog, "labelMatrix")->isVisible());
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
    EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().root, 1);
    EXPECT_EQ(CGuchMainDlg::m_lastguch.GetData().bass, 0);
    // Cleared is a change the file keeps, whichever button closed the dialog.
    EXPECT_EQ(WrittenCount(), 0);
}

TEST_F(GuchMainDlgTest, ALibraryFileThatCannotBeWrittenIsToldAndTheDialogCloses)
{
    // Where the file belongs, a folder of the same name stands.
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(m_strPath.GetString())));
    const CGuitarChunkData c = Chord(1, "", "", 1);
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        CGuchMainDlg dialog;
        // The record is put into the dialog's library directly, since no file can be read from
        // this path. Deleting it below marks the library as modified, and that makes closing try
        // to save.
        dialog.GetLibrary().Add(&c);
        dialog.m_guch.SetDataDirect(c);
        ScriptedMessageBoxResponder boxes;
        const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                    Click(pDialog, "btnDelete");
                                    Press(pDialog, button);
                                }});
        // The failed save changes neither the result nor the closing: the caller still learns
        // which button was pressed.
        EXPECT_EQ(nResult, button == QDialogButtonBox::Ok ? CDialog::kIdOk : CDialog::kIdCancel);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find(std::string(m_strPath.GetString()) + " could not be saved"),
                  std::string::npos)
            << boxes.Boxes()[0].text;
        // The changes did not reach the disk, so the library must go on counting as modified.
        EXPECT_TRUE(dialog.IsLibraryModified());
    }
}

TEST_F(GuchMainDlgTest, ScreenshotLightAndDark)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    WriteLibrary();
    // Rows are the themes, light then dark. Columns are the chords, a plain one with a record and
    // a long label without one.
    QImage images[2][2];
    for (int nRow = 0; nRow < 2; ++nRow) {
        // The two branches make different types, so each is converted to a pointer to CTheme for
        // the conditional to compile.
        const ScopedTheme theme(nRow == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                          : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        for (int nColumn = 0; nColumn < 2; ++nColumn) {
            CGuchMainDlg dialog;
            CGuitarChunkData chord = Chord(1, "", "", 2);
            if (nColumn == 1)
                chord.SetChordData(7, 0x42, "dim", "13", "(b9)");
            dialog.m_guch.SetDataDirect(chord);
            Run(dialog, {[&](QDialog* pDialog) {
                    QPalette palette = pDialog->palette();
                    theme->SetColors(palette);
                    pDialog->setPalette(palette);
                    // This picture is thrown away. It paints the diagram frame once before the
                    // whole dialog is grabbed.
                    Child<VQQtPaintFrame>(pDialog, "matrix")->grab();
                    images[nRow][nColumn] = pDialog->grab().toImage();
                    Press(pDialog, QDialogButtonBox::Cancel);
                }});
            ASSERT_FALSE(images[nRow][nColumn].isNull());
        }
    }
    ASSERT_TRUE(
        Joined(Joined(images[0][0], images[0][1]), Joined(images[1][0], images[1][1]), true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
