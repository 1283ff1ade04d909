// The percussion map dialog and its drawing control: the staff drawn for each line count, links
// made and removed by mouse on the control, drums sounded with Shift, the line-count pages and
// the user's library of named maps, driven as a user would.

#include "UI/Dialogs/Setup/DrumSetDlg.h"

#include "MIDI/Model/MidiNotePlayer.h"
#include "Support/DialogControls.h"
#include "Support/EventLoop.h"
#include "Support/ModalDriver.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

constexpr int kCowbell = 56;

// The centre of an instrument's name and of a staff position on the control.
QPoint Instrument(int nKey)
{
    return nKey < CDrumStatic::kFirstLeftKey ? QPoint(408, 379 - 15 * (nKey - CDrumStatic::kFirstKey))
                                             : QPoint(52, 357 - 15 * (nKey - CDrumStatic::kFirstLeftKey));
}
// Position 0 is the lowest, at y 380, and each step up is 15 pixels: position 12 is at 380 - 180 =
// 200.
QPoint Position(int nPosition)
{
    return {250, 380 - 15 * nPosition};
}

// An entry of 0 means that no drum is linked there. The clearing is needed because a default map
// already holds links. Rows are line counts and start at 1; positions start at 0.
CDrumSet EmptyMap()
{
    CDrumSet map;
    for (int nRow = 1; nRow <= CDrumSet::kRows; ++nRow)
        for (int i = 0; i < CDrumSet::kPositions; ++i)
            map.SetEntry(nRow, i, 0);
    return map;
}

// sendEvent calls the widget's handlers before it returns, so the effects can be checked on the
// next line. The button is the one that changed and the buttons are those down after the event: a
// press includes its own button, a release does not, and a move has no changed button.
void Mouse(QWidget* pWidget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(point), pWidget->mapToGlobal(QPointF(point)), button, buttons, modifiers);
    QApplication::sendEvent(pWidget, &event);
}

// A left-button drag over the points, the button going up on the last.
void Drag(QWidget* pWidget, std::vector<QPoint> points, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The list must not be empty. Points A, B, C give a press at A, moves to B and C and a release
    // at C; a single point gives a plain click.
    Mouse(pWidget, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton, modifiers);
    for (size_t i = 1; i < points.size(); ++i)
        Mouse(pWidget, QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton, modifiers);
    Mouse(pWidget, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton, modifiers);
}

void RightClick(QWidget* pWidget, QPoint point)
{
    Mouse(pWidget, QEvent::MouseButtonPress, point, Qt::RightButton, Qt::RightButton);
    Mouse(pWidget, QEvent::MouseButtonRelease, point, Qt::RightButton, Qt::NoButton);
}

// Stands in for the sound output and writes down what would be played. It installs itself on
// construction and puts the previous preview back on destruction, so it must be created before the
// dialog and outlive it.
class RecordingPreview : public IMidiNotePreview
{
public:
    RecordingPreview() : m_pPrevious(CMidiNotePlayer::SetPreview(this)) {}
    ~RecordingPreview() override { CMidiNotePlayer::SetPreview(m_pPrevious); }
    void PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bHeld) override
    {
        // "held" is added only for a held note with zero ticks, and " elsewhere" when the
        // instrument is not the drum one. A plain "play 56 held" therefore checks pitch, length
        // and instrument together.
        m_calls.push_back("play " + std::to_string(nPitch) + (bHeld && nTicks == 0 ? " held" : "")
                          + (pInstrument == CDrumStatic::m_pDrumInstrument ? "" : " elsewhere"));
    }
    void StopNote() override { m_calls.push_back("stop"); }

    std::vector<std::string> m_calls;

private:
    // Declared after m_calls, so the list already exists when SetPreview makes this object
    // reachable.
    IMidiNotePreview* m_pPrevious;
};

// Counts what reaches the dialog's handlers.
class CountingDrumSetDlg : public CDrumSetDlg
{
public:
    // Counts and then passes the call on, so the dialog behaves as it would without the counter.
    void OnDrumStaticChanged(tagNMHDR* pHeader, int64_t* pResult) override
    {
        ++m_nChanged;
        CDrumSetDlg::OnDrumStaticChanged(pHeader, pResult);
    }
    // Also reached while the dialog opens, when the starting page is not the first one.
    void OnTcnSelchangeNumLines(tagNMHDR* pHeader, int64_t* pResult) override
    {
        ++m_nPageChanges;
        CDrumSetDlg::OnTcnSelchangeNumLines(pHeader, pResult);
    }
    int m_nChanged = 0;
    int m_nPageChanges = 0;
};

// The user's library in a data folder of the test's own.
class DrumSetDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(QFileInfo(LibraryPath()).path()); }
    static QString LibraryPath() { return QString::fromStdString(CDrumSetTemplates::UserFilePath()); }
    static QByteArray Library()
    {
        QFile file(LibraryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The widget the mouse events are sent to; Instrument and Position give points in its
    // coordinates.
    static QWidget* Frame(QDialog* pDialog) { return Named<QWidget>(pDialog, "drumStatic"); }
    static QString TemplateName(QDialog* pDialog) { return Named<QLabel>(pDialog, "templateName")->text(); }

    // The driver lives across the whole DoModal call. The result is 1 after OK and 2 after Cancel.
    int Run(CDrumSetDlg& dlg, std::deque<ModalDriver::Step> steps)
    {
        ModalDriver driver(std::move(steps));
        return dlg.DoModal();
    }

    // The folder must be declared before the environment entry that is built from its path.
    QTemporaryDir m_home;
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST(DrumStaticTest, TheStaffLinesOfEachLineCountSitAtTheirRows)
{
    struct Case
    {
        int nLines;
        std::vector<int> lines;
        // Number of positions from the lowest staff line to the highest, both included. Two lines
        // at y 230 and 170 are positions 10 and 14, which makes 5; five lines run from position 8
        // to 16, which makes 9.
        int nOnStaff;
    } const cases[] = {
        {1, {200}, 1},
        {2, {170, 230}, 5},
        {4, {155, 185, 215, 245}, 7},
        {5, {140, 170, 200, 230, 260}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLines);
        // With no links in the map, no link line can cross the columns of pixels that are
        // examined.
        CDrumSet map = EmptyMap();
        CDrumStatic control;
        control.Init(&map, c.nLines);
        PaintCanvas canvas(CDrumStatic::kWidth, CDrumStatic::kHeight);
        control.OnDraw(&canvas.DC());
        // Left of the clef bar and right of the anchor bar only the staff's own lines are drawn.
        std::vector<int> centres;
        for (int y = 0; y < CDrumStatic::kHeight; ++y) {
            // Ink with none directly above it marks the top edge of a line, so a line is counted
            // once however thick it is.
            if (canvas.IsInk(188, y) && !canvas.IsInk(188, y - 1)) {
                int nEnd = y;
                while (canvas.IsInk(188, nEnd + 1))
                    ++nEnd;
                EXPECT_EQ(nEnd - y + 1, 6) << "line at " << y;
                centres.push_back(y + 3);
            }
        }
        EXPECT_EQ(centres, c.lines);
        const int y = c.lines.front();
        EXPECT_TRUE(canvas.IsInk(168, y) && canvas.IsInk(291, y)) << canvas.Row(y, 160, 300);
        // The line runs from x 168 to 291 inclusive; the pixel beyond each end must be blank.
        EXPECT_FALSE(canvas.IsInk(167, y) || canvas.IsInk(292, y)) << canvas.Row(y, 160, 300);
        int nOnStaff = 0;
        // A position on the staff starts at the same x as the staff lines, while one off the staff
        // starts further right. Comparing the left edge is enough to tell them apart.
        for (int p = 0; p < CDrumStatic::kPositions; ++p)
            nOnStaff += control.m_positions[p].rect.left == 168 ? 1 : 0;
        EXPECT_EQ(nOnStaff, c.nOnStaff);
        EXPECT_EQ(control.m_positions[12].anchor1.y, 200) << "the middle position is the staff's middle";
    }
}

TEST(DrumStaticTest, ALinkEndsAtTheSideOfItsInstrumentsColumn)
{
    struct Case
    {
        int nKey;
        int nPosition;
        // The x at which the link meets the position. Positions share the right edge 291, on the
        // staff or off it, but the left edge is 168 on the staff and 208 off it, so the position
        // matters only for the left column.
        int nEndX;
    } const cases[] = {
        {36, 21, 291}, // right column
        {70, 21, 208}, // left column, above the staff
        {70, 12, 168}, // left column, on the staff
        {kCowbell, 3, 291},
    };
    for (const Case& c : cases) {
        CDrumSet map = EmptyMap();
        map.SetEntry(5, c.nPosition, static_cast<uint8_t>(c.nKey));
        CDrumStatic control;
        control.Init(&map, 5);
        const CDrumField& position = control.m_positions[c.nPosition];
        // The instruments are stored by index, so the key goes through m_keyIndex; at() throws for
        // a key that has no entry.
        const CDrumField& instrument = control.m_instruments[control.m_keyIndex.at(c.nKey)];
        CPoint from;
        CPoint to;
        // The two points are read below, so the test stops here if no pair of anchors is found.
        ASSERT_TRUE(instrument.GetClosestAnchors(position, from, to));
        EXPECT_EQ(to.x, c.nEndX) << c.nKey << " at " << c.nPosition;
        // The end lies at the height of the position's centre: position 21 gives 380 - 315 = 65.
        EXPECT_EQ(to.y, 380 - 15 * c.nPosition);
    }
}

TEST_F(DrumSetDlgTest, DragsLinkOneInstrumentToOnePositionAndRightClicksRemoveLinks)
{
    CountingDrumSetDlg dlg;
    dlg.m_drumSet = EmptyMap();
    // Both links are in the way of the first drag: Cowbell already has a position, and position 12
    // already has a drum.
    dlg.m_drumSet.SetEntry(1, 5, kCowbell);
    dlg.m_drumSet.SetEntry(1, 12, 38);
    dlg.m_nLines = 1;
    // Returns a copy of the shown page's links, so that a state can be kept and compared after
    // later mouse actions.
    const auto notes = [&dlg] {
        return std::vector<int>(dlg.m_drumStatic.m_notes.begin(), dlg.m_drumStatic.m_notes.end());
    };
    EXPECT_EQ(
        Run(dlg, {[&](QDialog* pDialog) {
                QWidget* pFrame = Frame(pDialog);
                // The drag passes over position 8 on its way. The link is made once, at the
                // release on position 12, which is why the change count is 1.
                Drag(pFrame, {Instrument(kCowbell), Position(8), Position(12)});
                EXPECT_EQ(dlg.m_drumStatic.m_notes[5], 0) << "Cowbell's old link is gone";
                EXPECT_EQ(dlg.m_drumStatic.m_notes[12], kCowbell);
                const std::vector<int> afterDrag = notes();
                EXPECT_EQ(std::count(afterDrag.begin(), afterDrag.end(), 38), 0) << "the position's old drum is gone";
                EXPECT_EQ(dlg.m_nChanged, 1);
                // The drawn field holds the key as well, and it must agree with the note list
                // after a link changes.
                EXPECT_EQ(dlg.m_drumStatic.m_positions[12].nKey, kCowbell);

                const std::vector<int> linked = notes();
                // One kind onto the same kind links nothing, also across the other kind.
                Drag(pFrame, {Position(3), Instrument(40), Position(4)});
                // The middle point is of the other kind, but the release is on an instrument
                // again; start and end decide, not what was crossed.
                Drag(pFrame, {Instrument(40), Position(3), Instrument(41)});
                Drag(pFrame, {Instrument(70), Instrument(71)});
                // A right click during a drag only ends it.
                Mouse(pFrame, QEvent::MouseButtonPress, Instrument(40), Qt::LeftButton, Qt::LeftButton);
                // The move gives the drag a valid target, so a link would follow if the left
                // button simply went up here.
                Mouse(pFrame, QEvent::MouseMove, Position(7), Qt::NoButton, Qt::LeftButton);
                EXPECT_TRUE(dlg.m_drumStatic.m_bTargetSet);
                Mouse(pFrame, QEvent::MouseButtonPress, Position(7), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
                EXPECT_FALSE(dlg.m_drumStatic.m_bDragging);
                // Both buttons are still to be released. Neither release may make the link that
                // was given up, and the handler must not be told of a change.
                Mouse(pFrame, QEvent::MouseButtonRelease, Position(7), Qt::LeftButton, Qt::RightButton);
                Mouse(pFrame, QEvent::MouseButtonRelease, Position(7), Qt::RightButton, Qt::NoButton);
                EXPECT_EQ(notes(), linked);
                EXPECT_EQ(dlg.m_nChanged, 1);

                RightClick(pFrame, Instrument(kCowbell));
                EXPECT_EQ(notes(), linked) << "a right click on an instrument does nothing";
                // On a position the same click removes the link and reports one change, which
                // brings the count to 2.
                RightClick(pFrame, Position(12));
                EXPECT_EQ(dlg.m_drumStatic.m_notes[12], 0);
                EXPECT_EQ(dlg.m_nChanged, 2);
                Drag(pFrame, {Position(20), Instrument(70)});
                EXPECT_EQ(dlg.m_drumStatic.m_notes[20], 70) << "a drag from a position links as well";
                Press(pDialog, QDialogButtonBox::Ok);
            }}),
        1);
    // The control works on the page shown; after OK its links are found in row 1 of the dialog's
    // map, the row for one line.
    EXPECT_EQ(dlg.m_drumSet.GetEntry(1, 20), 70);
    EXPECT_EQ(dlg.m_drumSet.GetEntry(1, 12), 0);
    EXPECT_EQ(dlg.m_drumSet.GetEntry(1, 5), 0);
}

TEST_F(DrumSetDlgTest, ShiftSoundsTheDrumUnderThePointerUntilReleaseOrFocusLoss)
{
    // Created before the dialog and so destroyed after it, which keeps the recorder in place for
    // the dialog's whole life.
    RecordingPreview preview;
    CDrumSetDlg dlg;
    dlg.m_drumSet = EmptyMap();
    // Gives position 12 a drum to sound: over a position it is the linked drum that plays.
    dlg.m_drumSet.SetEntry(5, 12, 38);
    dlg.m_nLines = 5;
    Run(dlg, {[&](QDialog* pDialog) {
            QWidget* pFrame = Frame(pDialog);
            // The doubled points check that staying on the same drum does not start it again. Five
            // mouse points give three notes, 56, 57 and 38, and the one stop comes with the
            // release.
            Drag(pFrame, {Instrument(kCowbell), Instrument(kCowbell), Instrument(57), Position(12), Position(12)},
                 Qt::ShiftModifier);
            EXPECT_EQ(preview.m_calls,
                      (std::vector<std::string>{"play 56 held", "play 57 held", "play 38 held", "stop"}));
            preview.m_calls.clear();
            Drag(pFrame, {Instrument(40), Instrument(41)});
            EXPECT_TRUE(preview.m_calls.empty()) << "without Shift nothing sounds";
            // A widget gets keyboard focus only in an active window, and the rest of this step
            // depends on focus.
            pDialog->activateWindow();
            Mouse(pFrame, QEvent::MouseButtonPress, Instrument(70), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
            EXPECT_TRUE(pFrame->hasFocus());
            // No release is sent after the press, so the stop recorded next can come only from the
            // loss of focus.
            Named<QPushButton>(pDialog, "pushButton1")->setFocus();
            EXPECT_EQ(preview.m_calls, (std::vector<std::string>{"play 70 held", "stop"}));
            EXPECT_FALSE(dlg.m_drumStatic.m_bDragging) << "focus loss ends the drag";
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
}

TEST_F(DrumSetDlgTest, TheLineCountChoosesThePageAndEachPageKeepsItsEdits)
{
    struct Case
    {
        int nLines;
        int nPage;
        int nPageChanges;
    } const cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 1}, {7, 4, 1}};
    // The page is the line count less one, held within 0 to 4: a count of 0 gives page 0 and 7
    // gives page 4. The change handler runs once when the dialog has to leave the first page and
    // not at all otherwise.
    for (const Case& c : cases) {
        CountingDrumSetDlg dlg;
        dlg.m_nLines = c.nLines;
        Run(dlg, {[&](QDialog* pDialog) {
                EXPECT_EQ(Named<QTabWidget>(pDialog, "tab1")->currentIndex(), c.nPage) << c.nLines;
                EXPECT_EQ(dlg.m_nPageChanges, c.nPageChanges) << c.nLines;
                // One control serves the five pages and is moved to whichever page is current.
                EXPECT_EQ(Frame(pDialog)->parentWidget(), Named<QTabWidget>(pDialog, "tab1")->currentWidget());
                Press(pDialog, QDialogButtonBox::Cancel);
            }});
    }

    CDrumSetDlg dlg;
    dlg.m_nLines = 1;
    const CDrumSet before = dlg.m_drumSet;
    // Both entries must hold a drum at the start, or removing them below would prove nothing.
    ASSERT_NE(before.GetEntry(1, 12), 0);
    ASSERT_NE(before.GetEntry(3, 10), 0);
    // Goes through the tab bar with a real press and release, so the page changes by the path a
    // user's click takes.
    const auto clickTab = [](QDialog* pDialog, int nPage) {
        QTabBar* pBar = Named<QTabWidget>(pDialog, "tab1")->tabBar();
        Mouse(pBar, QEvent::MouseButtonPress, pBar->tabRect(nPage).center(), Qt::LeftButton, Qt::LeftButton);
        Mouse(pBar, QEvent::MouseButtonRelease, pBar->tabRect(nPage).center(), Qt::LeftButton, Qt::NoButton);
    };
    EXPECT_EQ(Run(dlg, {[&](QDialog* pDialog) {
                      RightClick(Frame(pDialog), Position(12));
                      clickTab(pDialog, 2);
                      EXPECT_EQ(dlg.m_drumStatic.m_nNumLines, 3);
                      // Position 10 is changed in row 3 while row 1 already has its own edit; the
                      // return to the first page shows that neither overwrote the other.
                      RightClick(Frame(pDialog), Position(10));
                      clickTab(pDialog, 0);
                      EXPECT_EQ(dlg.m_drumStatic.m_notes[12], 0) << "the first page kept its edit";
                      Press(pDialog, QDialogButtonBox::Ok);
                  }}),
              1);
    CDrumSet expected = before;
    expected.SetEntry(1, 12, 0);
    expected.SetEntry(3, 10, 0);
    // The whole map is compared, so an edit stored in the wrong row or lost from the page not
    // shown at OK would fail.
    EXPECT_TRUE(dlg.m_drumSet == expected);
}

TEST_F(DrumSetDlgTest, MapsAreSavedLoadedAndNamedFromTheLibrary)
{
    const auto typeName = [](const char* pszName) {
        return [pszName](QDialog* pSave) {
            EXPECT_EQ(pSave->objectName(), QStringLiteral("CSaveTemplateDlg"));
            auto* pCombo = Named<QComboBox>(pSave, "newTemplateName");
            EXPECT_TRUE(pCombo->currentText().isEmpty()) << "no name is chosen";
            // Keys are sent one by one to the line edit, so the list's own handling of typed text
            // takes part.
            pCombo->lineEdit()->setFocus();
            for (const char c : std::string(pszName))
                QTest::keyClick(pCombo->lineEdit(), c);
            Press(pSave, QDialogButtonBox::Ok);
        };
    };
    CDrumSetDlg dlg;
    dlg.m_nLines = 1;
    const CDrumSet before = dlg.m_drumSet;
    // Built here and not through Run, because the number of steps is read after the dialog has
    // closed.
    ModalDriver driver({
        [&](QDialog* pDialog) {
            EXPECT_EQ(TemplateName(pDialog), QStringLiteral("<default>")) << "no file gives the default map";
            RightClick(Frame(pDialog), Position(12));
            EXPECT_EQ(TemplateName(pDialog), QString()) << "the working map is named again after a change";
            // The save dialog is answered by the next step, so this one has to return before it
            // opens.
            ClickLater(Named<QPushButton>(pDialog, "pushButton3"));
        },
        typeName("My Kit"),
        [&](QDialog* pDialog) {
            EXPECT_EQ(TemplateName(pDialog), QStringLiteral("My Kit"));
            // Goes back to the default map without opening another dialog, so a direct click can
            // be checked on the next line.
            Named<QPushButton>(pDialog, "pushButton1")->click();
            EXPECT_EQ(TemplateName(pDialog), QStringLiteral("<default>"));
            ClickLater(Named<QPushButton>(pDialog, "pushButton2"));
        },
        [](QDialog* pLoad) {
            auto* pCombo = Named<QComboBox>(pLoad, "templateCombo");
            // The default map and the saved one; the default comes first, so index 1 is the
            // user's.
            EXPECT_EQ(pCombo->count(), 2);
            EXPECT_EQ(pCombo->itemText(0), QStringLiteral("<default>"));
            pCombo->setCurrentIndex(1);
            Press(pLoad, QDialogButtonBox::Ok);
        },
        [&](QDialog* pDialog) {
            EXPECT_EQ(TemplateName(pDialog), QStringLiteral("My_Kit")) << "the file's name, right after loading";
            EXPECT_EQ(dlg.m_drumStatic.m_notes[12], 0);
            // Position 12 is already empty in the loaded map, so the links stay the same. The
            // click makes the dialog look the name up again, and the underscore becomes a space.
            RightClick(Frame(pDialog), Position(12));
            EXPECT_EQ(TemplateName(pDialog), QStringLiteral("My Kit"));
            Press(pDialog, QDialogButtonBox::Cancel);
        },
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    // Five steps, two of them in the save and load dialogs. A lower number would mean that a
    // dialog did not open.
    EXPECT_EQ(driver.StepsRun(), 5);
    EXPECT_TRUE(dlg.m_drumSet == before) << "Cancel leaves the opener's map";
    const QByteArray bytes = Library();
    EXPECT_TRUE(bytes.startsWith("0\n5\n25\n<default> ")) << "the default record is written with the new one";
    EXPECT_TRUE(bytes.contains("\nMy_Kit "));
    // The names take 9 and 6 bytes and each record 251 more, with 6 for the head: 6 + 502 + 15 =
    // 523. The new map, with one link fewer, takes as much room as the default.
    EXPECT_EQ(bytes.size(), 6 + 2 * 251 + 9 + 6);
}

TEST_F(DrumSetDlgTest, ASaveThatCannotBeWrittenIsSaidAndLeavesTheLibrary)
{
    // The library's folder is a file: nothing can be written below it.
    const QString folder = QFileInfo(LibraryPath()).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        // The inner scope closes the file, now standing where the folder was, before the dialog
        // tries to save.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    CDrumSetDlg dlg;
    QString strMessage;
    ModalDriver driver({
        [](QDialog* pDialog) { ClickLater(Named<QPushButton>(pDialog, "pushButton3")); },
        [](QDialog* pSave) {
            auto* pCombo = Named<QComboBox>(pSave, "newTemplateName");
            // Sets the text directly; how a name is typed does not matter for this test.
            pCombo->setEditText("Kit");
            Press(pSave, QDialogButtonBox::Ok);
        },
        [&](QDialog* pBox) {
            for (const QLabel* pLabel : pBox->findChildren<QLabel*>())
                strMessage += pLabel->text();
            pBox->accept();
        },
        [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); },
    });
    dlg.DoModal();
    EXPECT_TRUE(strMessage.contains(QStringLiteral("Error during saving %1 file.").arg(LibraryPath())))
        << strMessage.toStdString();
    // The failed save must not have removed the file in its way or turned it into a folder.
    EXPECT_TRUE(QFileInfo(folder).isFile());
}

} // namespace
} // namespace vq::test
