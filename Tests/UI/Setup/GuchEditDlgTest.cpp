// The chord edit dialog through its real form: naming a chord on the "Label" tab, adding it to
// a library, change mode, and editing the diagram with the tools, the lists and the clipboard.

#include "UI/Setup/GuchEditDlg.h"

#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Score/Setup/GuchLibrary.h"
#include "Support/ChordProperties.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Setup/GuchPopupDlg.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// C major, open position, on the default diagram.
CGuitarChunkData CMajor()
{
    CGuitarChunkData data;
    data.SetChordData(1, 0, "maj", "", "");
    data.layout = 0x65;
    data.position = 1;
    // Frets by string number, with -1 for a string that is not played. String 0 becomes fret 0
    // with kNotPlayed, string 1 becomes fret 3 with kPlayed.
    const int frets[] = {-1, 3, 2, 0, 1, 0};
    for (int s = 0; s < 6; ++s)
        data.MxSetShape(s, frets[s] < 0 ? 0 : frets[s],
                        frets[s] < 0 ? CGuitarChunkData::kNotPlayed : CGuitarChunkData::kPlayed);
    return data;
}

template <typename Widget>
Widget* Child(QDialog* pDialog, const char* pszName)
{
    // A missing child is reported by name here. ASSERT_NE cannot be used because it returns
    // without a value, so the null pointer still goes back to the caller.
    auto* pWidget = pDialog->findChild<Widget*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

QPushButton* Button(QDialog* pDialog, QDialogButtonBox::StandardButton which)
{
    // Looks the button up by its standard role, since its text depends on the mode: the Ok button
    // reads "Add" or "OK".
    return Child<QDialogButtonBox>(pDialog, "buttonBox")->button(which);
}

QString Preview(QDialog* pDialog)
{
    return Child<QLineEdit>(pDialog, "lineEditPreviewLabel")->text();
}

class GuchEditDlgTest : public ::testing::Test
{
protected:
    // The chosen tool is static and outlives the dialog, so it is set back to the dot; otherwise a
    // test would start with the tool of the one before.
    void TearDown() override { CGuchEditDlg::m_idMode = CGuchEditDlg::kIdDot; }

    // Runs the dialog with the steps; answers its result.
    int Run(CGuchEditDlg& dialog, std::deque<ModalDriver::Step> steps)
    {
        // The driver must exist before DoModal blocks, as the steps run inside its modal loop.
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }

    // Paints the diagram so that its positions are those of the form.
    static void Paint(QDialog* pDialog) { Child<VQQtPaintFrame>(pDialog, "matrix")->grab(); }

    // The dialog point of a string and fret of the painted diagram (fret 0 above the nut).
    static CPoint At(CGuchEditDlg& dialog, QDialog* pDialog, int nString, int nFret)
    {
        // Valid only after Paint, since m_stringX and m_lineY are filled in by drawing. A fret is
        // aimed at halfway between its two lines: with lines at 20, 42 and 64, fret 1 gives 31,
        // fret 2 gives 53, and fret 0 gives 14, above the nut.
        const CGuchCtrl& ctrl = dialog.GetDiagram();
        const int y = nFret == 0 ? ctrl.m_lineY[0] - 6 : (ctrl.m_lineY[nFret - 1] + ctrl.m_lineY[nFret]) / 2;
        // The positions are relative to the diagram frame while the mouse handlers take dialog
        // coordinates, so the point is mapped from one to the other.
        const QPoint point =
            Child<VQQtPaintFrame>(pDialog, "matrix")->mapTo(pDialog, QPoint(ctrl.m_stringX[nString], y));
        return CPoint(point.x(), point.y());
    }

    const ScopedGlobalEventFilter m_tasks;
    // The tool buttons paint in the theme's colours.
    const ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    // Selects the long spelling of names, "Cmin" where the short form gives "Cm". As a fixture
    // member it outlives every dialog that is given its address.
    ChordProperties m_longForm{true};
};

TEST_F(GuchEditDlgTest, AddIsOfferedOnlyForANewChordAndShowsThePopup)
{
    CGuchLibrary library;
    const CGuitarChunkData cmajor = CMajor();
    library.Add(&cmajor);
    CGuchEditDlg dialog(CGuchEditDlg::kIdsAddTitle, nullptr, 0, &library);
    // The dialog starts with exactly the chord the library already holds, so there is nothing new
    // to add until the label is edited.
    dialog.m_guch.SetDataDirect(cmajor);
    dialog.m_guch.SetPropertiesOwner(&m_longForm);
    bool bPopupSeen = false;
    const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Add Guitar Chords"));
                                QPushButton* pAdd = Button(pDialog, QDialogButtonBox::Ok);
                                EXPECT_EQ(pAdd->text(), QStringLiteral("Add"));
                                EXPECT_EQ(Button(pDialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("Done"));
                                EXPECT_EQ(Child<QTabWidget>(pDialog, "tabWidget")->currentIndex(), 0);
                                // The condition never becomes true, so this pumps events for the
                                // whole wait and gives the dialog time to update the Add button
                                // before it is checked.
                                PumpEventsUntil([] { return false; }, 50);
                                EXPECT_FALSE(pAdd->isEnabled());
                                Child<QComboBox>(pDialog, "comboBoxExtension")->setEditText("7");
                                PumpEventsUntil([] { return false; }, 50);
                                EXPECT_TRUE(pAdd->isEnabled());
                                EXPECT_EQ(Preview(pDialog), QStringLiteral("Cmaj7"));
                                {
                                    // The pop-up of the Add, which closes by itself.
                                    ModalDriver popup({[&](QDialog* pPopup) {
                                        // A modal CDialog is shown through a VQQtDialog, so the
                                        // type of the pop-up can only be checked on the object
                                        // behind the Qt window. The step clicks nothing.
                                        auto* pQt = qobject_cast<VQQtDialog*>(pPopup);
                                        bPopupSeen =
                                            pQt != nullptr && dynamic_cast<CGuchPopupDlg*>(pQt->GetDialog()) != nullptr;
                                    }});
                                    // The second driver has to be in place before this click,
                                    // because the pop-up appears as a result of it.
                                    pAdd->click();
                                }
                                EXPECT_EQ(library.GetSize(), 2);
                                PumpEventsUntil([] { return false; }, 50);
                                // The edited chord is now in the library too, so Add is disabled
                                // again.
                                EXPECT_FALSE(pAdd->isEnabled());
                                Button(pDialog, QDialogButtonBox::Cancel)->click();
                            }});
    // Adding does not end the dialog. It is left through "Done", which is the Cancel button, so
    // the result is kIdCancel even though a chord was added.
    EXPECT_EQ(nResult, CDialog::kIdCancel);
    EXPECT_TRUE(bPopupSeen);
    CGuitarChunkData added;
    // Index 1 is the place after the original chord: new chords go to the end.
    ASSERT_EQ(library.GetAt(1, &added), 1);
    EXPECT_STREQ(added.degree, "7");
}

TEST_F(GuchEditDlgTest, AnExistingLabelAsksBeforeAdding)
{
    // The library holds a C minor 7 with another diagram.
    CGuitarChunkData other = CMajor();
    other.SetChordData(1, 0, "min", "7", "");
    // String 2 moves from fret 2 to fret 1. The chords then share a label but are not equal, so
    // Add stays enabled and the question about the label is reached.
    other.MxSetShape(2, 1, CGuitarChunkData::kPlayed);
    for (const int nAnswer : {7, 6}) { // No, then Yes
        CGuchLibrary library;
        library.Add(&other);
        CGuchEditDlg dialog(CGuchEditDlg::kIdsAddTitle, nullptr, 0, &library);
        CGuitarChunkData chord = CMajor();
        chord.SetChordData(1, 0, "min", "7", "");
        dialog.m_guch.SetDataDirect(chord);
        dialog.m_guch.SetPropertiesOwner(&m_longForm);
        ScriptedMessageBoxResponder boxes({nAnswer});
        // The first step clicks Add, which raises the scripted question, and then leaves through
        // Cancel. The empty second step is there for the pop-up that a completed add shows.
        Run(dialog, {[&](QDialog* pDialog) {
                         PumpEventsUntil([] { return false; }, 50);
                         Button(pDialog, QDialogButtonBox::Ok)->click();
                         Button(pDialog, QDialogButtonBox::Cancel)->click();
                     },
                     [](QDialog*) {}});
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].text.find("label 'Cmin7' already exists"), std::string::npos)
            << boxes.Boxes()[0].text;
        // Yes keeps both chords under the same label, giving 2; No leaves the library with its
        // single chord.
        EXPECT_EQ(library.GetSize(), nAnswer == 6 ? 2 : 1) << nAnswer;
    }
}

TEST_F(GuchEditDlgTest, LabelTabComposesTheName)
{
    ChordProperties shortForm(false);
    // One edit on the label tab: act works the widgets, pszPreview is the name that must result,
    // and check looks at the stored data and the form while the dialog is still open.
    struct Case
    {
        const char* pszName;
        bool bLong;
        std::function<void(QDialog*)> act;
        const char* pszPreview;
        std::function<void(const CGuitarChunkData&, QDialog*)> check;
    };
    // Each case starts from C major, so parts that are not edited stay in the name, as in
    // "Cmajsus4". Typing "mi" is stored as "min" in both forms; only the preview differs, "Cmin"
    // against "Cm".
    const Case cases[] = {
        {"sharp then flat", true,
         [](QDialog* p) {
             Child<QAbstractButton>(p, "btnSharpRoot")->click();
             Child<QAbstractButton>(p, "btnFlatRoot")->click();
         },
         "Cbmaj",
         [](const CGuitarChunkData& d, QDialog* p) {
             // The root holds the note number, 1 for C, combined with the accidental flag. Sharp
             // and flat exclude each other: choosing flat drops the earlier sharp and unchecks its
             // button.
             EXPECT_EQ(d.root, 1 | CGuitarChunkData::kFlat);
             EXPECT_FALSE(Child<QAbstractButton>(p, "btnSharpRoot")->isChecked());
         }},
        {"mi long", true, [](QDialog* p) { Child<QComboBox>(p, "comboBoxTonality")->setEditText("mi"); }, "Cmin",
         [](const CGuitarChunkData& d, QDialog*) { EXPECT_STREQ(d.kind, "min"); }},
        {"mi short", false, [](QDialog* p) { Child<QComboBox>(p, "comboBoxTonality")->setEditText("mi"); }, "Cm",
         [](const CGuitarChunkData& d, QDialog*) { EXPECT_STREQ(d.kind, "min"); }},
        {"sus4 as typed", true, [](QDialog* p) { Child<QComboBox>(p, "comboBoxAugmentation")->setEditText("sus4"); },
         "Cmajsus4", [](const CGuitarChunkData& d, QDialog*) { EXPECT_STREQ(d.addition, "sus4"); }},
        {"short kind list", false, [](QDialog*) {}, "CM",
         [](const CGuitarChunkData&, QDialog* p) {
             QComboBox* pKinds = Child<QComboBox>(p, "comboBoxTonality");
             QStringList items;
             for (int i = 0; i < pKinds->count(); ++i)
                 items << pKinds->itemText(i);
             // The list offers the short spellings with an empty entry first, while the data keeps
             // "maj" for what is shown as "M".
             EXPECT_EQ(items, (QStringList{"", "M", "m", "dim", "aug"}));
         }},
        {"no bass", true, [](QDialog* p) { Child<QComboBox>(p, "comboBoxBass")->setCurrentIndex(0); }, "Cmaj",
         [](const CGuitarChunkData& d, QDialog*) { EXPECT_EQ(d.bass, 0); }},
        {"bass B flat", true,
         [](QDialog* p) {
             // Entry 0 means no bass and the other entries follow the note numbers, so 7 is B. The
             // flat button then adds its flag, which gives "/Bb".
             Child<QComboBox>(p, "comboBoxBass")->setCurrentIndex(7);
             Child<QAbstractButton>(p, "btnFlatBass")->click();
         },
         "Cmaj/Bb", [](const CGuitarChunkData& d, QDialog*) { EXPECT_EQ(d.bass, 7 | CGuitarChunkData::kFlat); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CGuchLibrary library;
        CGuchEditDlg dialog(CGuchEditDlg::kIdsAddTitle, nullptr, 0, &library);
        dialog.m_guch.SetDataDirect(CMajor());
        dialog.m_guch.SetPropertiesOwner(c.bLong ? &m_longForm : &shortForm);
        Run(dialog, {[&](QDialog* pDialog) {
                c.act(pDialog);
                EXPECT_EQ(Preview(pDialog), QString::fromLatin1(c.pszPreview));
                // The frets tab has a preview of its own, which must show the same name as the one
                // on the label tab.
                EXPECT_EQ(Child<QLineEdit>(pDialog, "lineEditPreviewFrets")->text(), QString::fromLatin1(c.pszPreview));
                c.check(dialog.m_guch.GetData(), pDialog);
                Button(pDialog, QDialogButtonBox::Cancel)->click();
            }});
    }
}

TEST_F(GuchEditDlgTest, ChangeModeEditsOnlyTheDiagramAndOkCloses)
{
    // Change mode is chosen by the title id and works without a library, hence the null pointer.
    CGuchEditDlg dialog(CGuchEditDlg::kIdsChangeTitle, nullptr, 0, nullptr);
    dialog.m_guch.SetDataDirect(CMajor());
    dialog.m_guch.SetPropertiesOwner(&m_longForm);
    ScriptedMessageBoxResponder boxes;
    const int nResult = Run(dialog, {[&](QDialog* pDialog) {
                                EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Change Guitar Chord"));
                                auto* pTabs = Child<QTabWidget>(pDialog, "tabWidget");
                                // The label cannot be changed in this mode, so its tab is disabled
                                // and the dialog opens on the diagram tab.
                                EXPECT_FALSE(pTabs->isTabEnabled(0));
                                EXPECT_EQ(pTabs->currentIndex(), 1);
                                EXPECT_EQ(Button(pDialog, QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
                                Button(pDialog, QDialogButtonBox::Ok)->click();
                            }});
    EXPECT_EQ(nResult, CDialog::kIdOk);
    // OK in change mode closes the dialog without asking anything.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Edits of an empty 6 x 4 diagram with a tool, by mouse, and the string words they leave.
TEST_F(GuchEditDlgTest, ToolsWriteTheStringWords)
{
    // One mouse event aimed at a string and a fret, turned into a point only when it is played
    // back, because the positions depend on the painted form.
    struct Press
    {
        enum Kind
        {
            Down,
            Move,
            Up,
            Right
        } kind;
        int nString;
        int nFret;
    };
    // nString is the string whose word is compared, and nToolAfter is the tool expected once the
    // presses are done, since a press can switch tools.
    struct Case
    {
        const char* pszName;
        int nTool;
        std::vector<Press> presses;
        int nString;
        uint16_t word;
        int nToolAfter;
    };
    using P = Press;
    // A barre is stored in the word of its first string: 0x5180 runs to string 5 at fret 1, 0x4280
    // runs to string 4 at fret 2. Moving left of the start keeps the last valid end, and a barre
    // on one string stores nothing. A cross makes sense only above the nut (0x20); in cell 2 it
    // becomes a dot (0x12) and the tool changes to the dot. A right click above the nut clears the
    // dot at fret 3 of the same string.
    const Case cases[] = {
        {"cross above the nut",
         CGuchEditDlg::kIdCross,
         {{P::Down, 0, 0}, {P::Up, 0, 0}},
         0,
         0x20,
         CGuchEditDlg::kIdCross},
        {"cross in cell 2", CGuchEditDlg::kIdCross, {{P::Down, 1, 2}, {P::Up, 1, 2}}, 1, 0x12, CGuchEditDlg::kIdDot},
        {"dot above the nut", CGuchEditDlg::kIdDot, {{P::Down, 3, 0}, {P::Up, 3, 0}}, 3, 0x10, CGuchEditDlg::kIdDot},
        {"barre 0 to 5 at fret 1",
         CGuchEditDlg::kIdBarre,
         {{P::Down, 0, 1}, {P::Move, 3, 1}, {P::Move, 5, 1}, {P::Up, 5, 1}},
         0,
         0x5180,
         CGuchEditDlg::kIdBarre},
        {"barre on one string", CGuchEditDlg::kIdBarre, {{P::Down, 2, 1}, {P::Up, 2, 1}}, 2, 0, CGuchEditDlg::kIdBarre},
        {"drag left ignored",
         CGuchEditDlg::kIdBarre,
         {{P::Down, 2, 2}, {P::Move, 4, 2}, {P::Move, 0, 2}, {P::Up, 0, 2}},
         2,
         0x4280,
         CGuchEditDlg::kIdBarre},
        {"right click clears", CGuchEditDlg::kIdDot, {{P::Down, 1, 3}, {P::Right, 1, 0}}, 1, 0, CGuchEditDlg::kIdDot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Set before the dialog is created, as a dialog starts with the tool stored here.
        CGuchEditDlg::m_idMode = c.nTool;
        CGuchEditDlg dialog(CGuchEditDlg::kIdsChangeTitle, nullptr, 0, nullptr);
        CGuitarChunkData empty;
        empty.layout = 0x65;
        empty.position = 1;
        dialog.m_guch.SetDataDirect(empty);
        dialog.m_guch.SetPropertiesOwner(&m_longForm);
        Run(dialog, {[&](QDialog* pDialog) {
                // Must come before the first At, which reads positions that only painting sets.
                Paint(pDialog);
                for (const Press& press : c.presses) {
                    const CPoint point = At(dialog, pDialog, press.nString, press.nFret);
                    switch (press.kind) {
                    case Press::Down:
                        dialog.OnLButtonDown(0, point);
                        break;
                    case Press::Move:
                        dialog.OnMouseMove(0, point);
                        break;
                    case Press::Up:
                        dialog.OnLButtonUp(0, point);
                        break;
                    case Press::Right:
                        dialog.OnRButtonDown(0, point);
                        break;
                    }
                }
                // Only the dot button is compared here; the full tool id is checked after the
                // dialog has closed.
                EXPECT_EQ(Child<QAbstractButton>(pDialog, "toolBtnStringMarker")->isChecked(),
                          c.nToolAfter == CGuchEditDlg::kIdDot);
                Button(pDialog, QDialogButtonBox::Cancel)->click();
            }});
        // The tools write straight into m_guch, so the edits are still there after Cancel. Undoing
        // them is not part of the dialog's own work.
        EXPECT_EQ(dialog.m_guch.GetData().strings[c.nString], c.word);
        EXPECT_EQ(CGuchEditDlg::m_idMode, c.nToolAfter);
        // Only the string aimed at changed.
        for (int s = 0; s < CGuitarChunkData::kMaxStrings; ++s) {
            if (s != c.nString) {
                EXPECT_EQ(dialog.m_guch.GetData().strings[s], 0) << s;
            }
        }
    }
}

TEST_F(GuchEditDlgTest, ListsAndCursorsFollowTheDiagram)
{
    CGuchEditDlg::m_idMode = CGuchEditDlg::kIdBarre;
    CGuchEditDlg dialog(CGuchEditDlg::kIdsChangeTitle, nullptr, 0, nullptr);
    CGuitarChunkData chord = CMajor();
    // Zero strings and lines stand for a chord that has no diagram size yet.
    chord.layout = 0;
    dialog.m_guch.SetDataDirect(chord);
    dialog.m_guch.SetPropertiesOwner(&m_longForm);
    Run(dialog, {[&](QDialog* pDialog) {
            // A reference to the dialog's live data: list changes show up here at once, and
            // assigning to it replaces the chord being edited.
            CGuitarChunkData& data = dialog.m_guch.GetData();
            // A diagram without counts gets the default before any painting.
            EXPECT_EQ(data.layout, 0x65);
            // The tool of the last dialog, with its cursor.
            EXPECT_TRUE(Child<QAbstractButton>(pDialog, "toolBtnBarreMarker")->isChecked());
            // Cursors are compared as handles, which relies on LoadCursorA giving the same handle
            // each time for the same id.
            EXPECT_EQ(CGuchEditDlg::m_hCursor, CCursor::LoadCursorA(CGuchEditDlg::kIdBarre));
            for (const int nTool : {CGuchEditDlg::kIdDot, CGuchEditDlg::kIdCross}) {
                dialog.OnRangeButton(nTool);
                EXPECT_EQ(CGuchEditDlg::m_hCursor, CCursor::LoadCursorA(nTool)) << nTool;
            }
            dialog.OnRangeButton(CGuchEditDlg::kIdBarre);
            Paint(pDialog);
            dialog.OnLButtonDown(0, At(dialog, pDialog, 0, 1));
            // The drag cursor is shown only while the button is down; releasing it brings back the
            // cursor of the barre tool.
            EXPECT_EQ(CGuchEditDlg::m_hCursor, CCursor::LoadCursorA(CGuchEditDlg::kIdBarreDragCursor));
            dialog.OnLButtonUp(0, At(dialog, pDialog, 0, 1));
            EXPECT_EQ(CGuchEditDlg::m_hCursor, CCursor::LoadCursorA(CGuchEditDlg::kIdBarre));

            // Every layout both ways.
            auto* pLayouts = Child<QComboBox>(pDialog, "comboBoxStringFrets");
            ASSERT_EQ(pLayouts->count(), 16);
            // First the list drives the data, then SetSize drives the list, so both directions
            // must agree on the order of kLayouts.
            for (int i = 0; i < 16; ++i) {
                pLayouts->setCurrentIndex(i);
                EXPECT_EQ(data.layout, CGuchEditDlg::kLayouts[static_cast<size_t>(i)]) << i;
            }
            for (int i = 15; i >= 0; --i) {
                dialog.SetSize(CGuchEditDlg::kLayouts[static_cast<size_t>(i)]);
                EXPECT_EQ(pLayouts->currentIndex(), i);
            }
            // A layout that is not in kLayouts is expected to show the first entry.
            dialog.SetSize(0x99);
            EXPECT_EQ(pLayouts->currentIndex(), 0);
            // Every first fret both ways; 11 is not offered.
            data.position = 0x71;
            auto* pFrets = Child<QComboBox>(pDialog, "comboBoxPosSelector");
            ASSERT_EQ(pFrets->count(), 11);
            for (int i = 0; i < 11; ++i) {
                pFrets->setCurrentIndex(i);
                EXPECT_EQ(data.position, 0x70 | CGuchEditDlg::kFirstFrets[static_cast<size_t>(i)]) << i;
                dialog.SetFret(CGuchEditDlg::kFirstFrets[static_cast<size_t>(i)]);
                EXPECT_EQ(pFrets->currentIndex(), i);
            }
            dialog.SetFret(11);
            // For a first fret that is not offered, the last entry is expected.
            EXPECT_EQ(pFrets->currentIndex(), 10);

            // "6 x 4" to "4 x 4" hides strings 4 and 5 without losing them.
            data = CMajor();
            // Brings the list in line with the chord just assigned. In a layout the high digit
            // counts strings and the low digit counts lines, one more than the frets, so "6 x 4"
            // is 0x65 and "4 x 4" is 0x45.
            pLayouts->setCurrentIndex(1);
            // String 4 is played at fret 1 in this chord, so its word is worth keeping track of
            // while the string is hidden.
            const uint16_t fifth = data.strings[4];
            pLayouts->setCurrentIndex(4);
            EXPECT_EQ(data.layout, 0x45);
            EXPECT_EQ(data.strings[4], fifth);
            pLayouts->setCurrentIndex(1);
            EXPECT_EQ(data.layout, 0x65);
            EXPECT_EQ(data.strings[4], fifth);
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
}

TEST_F(GuchEditDlgTest, CopyInOneDialogPastesInTheNext)
{
    CGuitarChunkData source = CMajor();
    // Five strings, seven lines and first fret 5 all differ from the second dialog's chord, so
    // each pasted value can be recognised.
    source.layout = 0x57;
    source.position = 5;
    {
        // The block destroys the first dialog before the second is created, so the diagram can
        // only travel through the shared clipboard. Leaving by Cancel does not take the copy back.
        CGuchEditDlg first(CGuchEditDlg::kIdsChangeTitle, nullptr, 0, nullptr);
        first.m_guch.SetDataDirect(source);
        first.m_guch.SetPropertiesOwner(&m_longForm);
        Run(first, {[&](QDialog* pDialog) {
                Child<QAbstractButton>(pDialog, "toolBtnCopy")->click();
                Button(pDialog, QDialogButtonBox::Cancel)->click();
            }});
    }
    CGuchEditDlg second(CGuchEditDlg::kIdsChangeTitle, nullptr, 0, nullptr);
    CGuitarChunkData target;
    target.SetChordData(5, 0, "min", "", "");
    target.layout = 0x65;
    target.position = 1;
    second.m_guch.SetDataDirect(target);
    second.m_guch.SetPropertiesOwner(&m_longForm);
    Run(second, {[&](QDialog* pDialog) {
            EXPECT_TRUE(Child<QAbstractButton>(pDialog, "toolBtnPaste")->isEnabled());
            Child<QAbstractButton>(pDialog, "toolBtnPaste")->click();
            // The paste must update the lists as well as the data: entry 9 is layout 0x57 and
            // entry 4 is first fret 5.
            EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxStringFrets")->currentIndex(), 9);
            EXPECT_EQ(Child<QComboBox>(pDialog, "comboBoxPosSelector")->currentIndex(), 4);
            // Clearing empties the strings but keeps the pasted layout and first fret, which is
            // why both are still checked after the dialog closes.
            Child<QAbstractButton>(pDialog, "toolBtnClear")->click();
            Button(pDialog, QDialogButtonBox::Cancel)->click();
        }});
    const CGuitarChunkData& data = second.m_guch.GetData();
    EXPECT_EQ(data.layout, 0x57);
    EXPECT_EQ(data.position, 5);
    EXPECT_EQ(data.root, 5); // the label is not part of the diagram
    for (const uint16_t word : data.strings)
        EXPECT_EQ(word, 0);
    // Leave the run's clipboard as it started.
    CGuitarChordChunk empty;
    // The layout is set by hand because a paste made before any copy is expected to give 0x65 with
    // first fret 0.
    empty.GetData().layout = 0x65;
    theGuchClipboard.CopyMatrix(&empty);
}

TEST_F(GuchEditDlgTest, ScreenshotBothTabsInAddAndChangeModeLightAndDark)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QImage rows[2];
    for (int nRow = 0; nRow < 2; ++nRow) {
        // Takes the place of the fixture's light theme for this row, and ends after both dialogs
        // of the row are gone.
        const ScopedTheme theme(nRow == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                          : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        QImage shots[2];
        for (int nMode = 0; nMode < 2; ++nMode) {
            CGuchLibrary library;
            // Add mode opens on the label tab and change mode on the diagram tab, so the two modes
            // picture both tabs without switching.
            CGuchEditDlg dialog(nMode == 0 ? CGuchEditDlg::kIdsAddTitle : CGuchEditDlg::kIdsChangeTitle, nullptr, 0,
                                nMode == 0 ? &library : nullptr);
            CGuitarChunkData chord = CMajor();
            chord.SetChordData(1, 0x80 | 7, "maj", "7", "");
            dialog.m_guch.SetDataDirect(chord);
            dialog.m_guch.SetPropertiesOwner(&m_longForm);
            Run(dialog, {[&](QDialog* pDialog) {
                    QPalette palette = pDialog->palette();
                    theme->SetColors(palette);
                    pDialog->setPalette(palette);
                    // Lets pending updates, such as the state of the Add button, reach the form
                    // before it is grabbed.
                    PumpEventsUntil([] { return false; }, 50);
                    shots[nMode] = pDialog->grab().toImage();
                    Button(pDialog, QDialogButtonBox::Cancel)->click();
                }});
        }
        // Each row pairs the add and change pictures of one theme; the two rows are then joined
        // into a single file.
        rows[nRow] = Joined(shots[0], shots[1]);
    }
    ASSERT_TRUE(Joined(rows[0], rows[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
