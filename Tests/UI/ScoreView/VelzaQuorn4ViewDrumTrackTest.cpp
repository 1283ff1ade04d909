// The score view's automatic drum track in a score window of two parts with its MIDI mirror:
// the dialog driven as a user would (patterns from the built-in folder and a user folder of the
// test's own), its OK one undo step that reaches the mirror, its two other ends handed to the
// application; and the audio export with the stand-in player and with a device of the test's.

#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Export/AudioFileWriter.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Setup/DrumData.h"
#include "Score/Setup/DrumEvent.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ModalDriver.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreWindow.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/SelectAutoDrumPtrn.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using D = CSelectAutoDrumPtrn;
using Bytes = std::vector<uint8_t>;

// A built-in pattern of four beats and one measure.
constexpr const char* kBuiltIn = "Straight 8ths";

// The form's control of the id.
template <typename Widget>
Widget* Ctrl(QDialog* pDialog, int nID)
{
    // The cast gives null both when the dialog has no control of this id and when the control is
    // of another type, so one check covers the two and prints the id. It is an EXPECT because an
    // ASSERT returns void, which a function with a result cannot do.
    auto* pWidget = qobject_cast<Widget*>(GetDlgItem(pDialog, nID));
    EXPECT_NE(pWidget, nullptr) << nID;
    return pWidget;
}

QTableWidget* Table(QDialog* pDialog)
{
    return Ctrl<QTableWidget>(pDialog, D::kIdPatterns);
}

QListWidget* Entries(QDialog* pDialog)
{
    return Ctrl<QListWidget>(pDialog, D::kIdEntries);
}

// The entry list as the user reads it. A line is the first measure, the last measure or "..." for
// an open end, a tab and the pattern name. Measures are padded to three places, as in "  9 - 11
// \tBeat", and a silent entry has nothing after the tab.
QStringList Lines(QDialog* pDialog)
{
    QStringList lines;
    const QListWidget* pList = Entries(pDialog);
    for (int i = 0; i < pList->count(); ++i)
        lines.push_back(pList->item(i)->text());
    return lines;
}

QSpinBox* Spin(QDialog* pDialog, int nID)
{
    return Ctrl<QSpinBox>(pDialog, nID);
}

QPushButton* Button(QDialog* pDialog, int nID)
{
    return Ctrl<QPushButton>(pDialog, nID);
}

// Finds a button by its object name instead of its id. The clone and delete buttons are reached
// this way.
QPushButton* Button(QDialog* pDialog, const char* pszName)
{
    return pDialog->findChild<QPushButton*>(QString::fromLatin1(pszName));
}

void Press(QDialog* pDialog, int nID)
{
    // click() runs the connected slots before it returns, so the caller can check the result on
    // the next line. On a disabled button it does nothing.
    Button(pDialog, nID)->click();
}

// Ends the dialog through its standard button box. The tests rely on DoModal then returning 1 for
// OK and 2 for Cancel.
void PressOk(QDialog* pDialog, bool bOk)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    pBox->button(bOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

// The table rows of a pattern name (in the name column).
int Rows(QDialog* pDialog, const char* pszName)
{
    // findItems looks through the whole table, so a pattern called "Latin" is also found where
    // "Latin" stands as a style. Counting the hits in column 0 alone leaves the pattern names.
    const auto items = Table(pDialog)->findItems(QString::fromUtf8(pszName), Qt::MatchExactly);
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](const QTableWidgetItem* pItem) { return pItem->column() == 0; }));
}

// The text must occur once in the whole table, whatever the column, so a name that is also a style
// is refused here. A failed ASSERT leaves this helper, not the test that called it.
void SelectPattern(QDialog* pDialog, const char* pszName)
{
    const auto items = Table(pDialog)->findItems(QString::fromUtf8(pszName), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << pszName;
    Table(pDialog)->selectRow(items.front()->row());
}

// Inserts a pattern from a measure (counted from 1).
void Insert(QDialog* pDialog, const char* pszName, int nMeasure)
{
    // Pattern and measure are set before the click, which acts on what the dialog shows at that
    // moment. The inserted pattern runs from its measure to the open end and shortens the entry it
    // falls into: "Beat" from 1, then "Beat Fill" at 9, gives 1 - 8 and 9 - ....
    SelectPattern(pDialog, pszName);
    Spin(pDialog, D::kIdInsertMeasure)->setValue(nMeasure);
    Press(pDialog, D::kIdInsert);
}

// A pattern of the beats with a bass drum on each, saved in the user folder.
void SaveUserPattern(const char* pszName, int nBeats)
{
    CDrumData pattern;
    pattern.SetName(pszName);
    pattern.m_nBeats = static_cast<uint16_t>(nBeats);
    // One event a beat, counted from 0: four beats give events on beats 0 to 3. The test of Modify
    // counts on these four events arriving with the pattern.
    for (int beat = 0; beat < nBeats; ++beat) {
        CDrumEvent event;
        event.m_nBeat = static_cast<uint8_t>(beat);
        event.m_nDuration = 500;
        event.m_nKey = 36;
        event.m_nVelocity = 100;
        pattern.AddEvent(event);
    }
    // The folder is made before the save, since the test's data directory starts out empty. mkpath
    // also succeeds when the folder is already there, so the helper can be called repeatedly.
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString())));
    ASSERT_TRUE(pattern.Save());
}

// The path a user pattern of this name would have. The name is joined as it is, so "../Escaped"
// gives a path outside the pattern folder, which the clone test uses to look for a stray file.
QString UserFile(const char* pszName)
{
    return QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString()) + QLatin1Char('/')
           + QString::fromUtf8(pszName) + QStringLiteral(".vqd");
}

// Two parts, "Upper" and "Drums", of three 4/4 measures each, a note in every measure; the user
// patterns "Beat" and "Beat Fill" of four beats, and a user "Straight 8ths" of three beats that
// the built-in one of four hides.
class ScoreViewDrumTrack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        // These three user files are part of the record count that the table test checks. The
        // third shares its name with a built-in pattern but has three beats instead of four, so
        // the beat column tells which of the two is listed.
        SaveUserPattern("Beat", 4);
        SaveUserPattern("Beat Fill", 4);
        SaveUserPattern(kBuiltIn, 3);
        for (const char* pszName : {"Upper", "Drums"}) {
            auto& grid = m_builder.AddPart(1, 3, pszName);
            grid.Time(0, 4, 4);
            for (int column = 0; column < 3; ++column) {
                grid.Width(column, 15000);
                grid.Chord(0, column, 1000, 0, CDurationChunk::kWhole, 0, {0x88004});
            }
        }
        m_builder.PageTemplate(0, 77724, 100584);
        m_builder.Finish();
        // The built score goes into a passing document first, and the document under test is
        // cloned from that one. The clone must come out with a MIDI document of its own, as the
        // tests of the mirror depend on it.
        auto pSource = std::make_unique<CVelzaQuorn4Doc>();
        pSource->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(pSource.get(), nullptr)));
        m_pDocument = new CVelzaQuorn4Doc;
        ASSERT_TRUE(m_pDocument->Clone(pSource.get(), nullptr));
        ASSERT_NE(m_pDocument->GetMidi(), nullptr);
        // The unique_ptr owns this document. Without clearing the flag, closing would delete the
        // document as well, and the pointer would then delete it a second time.
        pSource->m_bAutoDelete = 0;
        pSource->OnCloseDocument();
        m_pFrame = OpenScoreWindow(m_mdi, m_pDocument);
        ASSERT_NE(m_pFrame, nullptr);
        m_pView = dynamic_cast<CVelzaQuorn4View*>(m_pFrame->GetSplitter()->GetPane(1, 0));
        ASSERT_NE(m_pView, nullptr);
        // Lets the events posted while the window opened run now, so that they do not fall into
        // the middle of a test.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ended SetUp early, and then there may be no frame yet.
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        // Objects given to deleteLater wait for an event loop that the test does not return to.
        // Sending these events here deletes them while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CScore& Score() const { return *m_pDocument->GetScore(); }
    CUndoManager& Undo() const { return *m_pDocument->GetUndoManager(); }
    // The score as file bytes, so that a test can compare its whole saved state before and after a
    // step instead of single fields. A saver that is not valid gives an empty result.
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        Score().Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

    // This must stay above m_data, whose initializer reads its path: members are built in the
    // order of declaration. They are destroyed in reverse, so the folder outlives the environment
    // setting that points to it.
    QTemporaryDir m_home;
    ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    CEMFFrame* m_pFrame = nullptr;
    CVelzaQuorn4View* m_pView = nullptr;
};

TEST_F(ScoreViewDrumTrack, TheDialogOpensOnTheScoresTrackAndParts)
{
    // A second score with a single part and no part name, for the case where there is nothing to
    // choose and the part box stays hidden.
    WholeScoreBuilder solo;
    solo.AddPart(1, 2).Time(0, 4, 4);
    solo.Finish();
    struct Case
    {
        const char* label;
        CScore* pScore;
        QStringList parts; // empty: the part box and its label are hidden
    };
    const Case cases[] = {
        {"two named parts", &Score(), {QStringLiteral("1: Upper"), QStringLiteral("2: Drums")}},
        {"one part without name", &solo.Score(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        D dialog(c.pScore);
        // The list is handed over before DoModal because the dialog fills its entries from it on
        // opening. The score's track is still empty, which shows as one silent entry.
        dialog.m_list = c.pScore->GetDrumPatternList();
        // DoModal does not return until the dialog is closed, so the checks are given to the
        // driver beforehand and run while the dialog is up. The step has to close the dialog
        // itself at its end.
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Automatic Drum Track"));
            EXPECT_EQ(Lines(pDialog), QStringList{QStringLiteral("  1 - ...\t")}) << "silence to the open end";
            EXPECT_EQ(pDialog->size(), QSize(921, 420));
            EXPECT_FALSE(Spin(pDialog, D::kIdBegin)->isEnabled());
            EXPECT_FALSE(Spin(pDialog, D::kIdEnd)->isEnabled());
            // isVisibleTo asks whether the control would show along with the dialog, so the answer
            // does not depend on the dialog being on the screen.
            EXPECT_FALSE(Ctrl<QLineEdit>(pDialog, D::kIdBeginEdit)->isVisibleTo(pDialog));
            EXPECT_FALSE(Ctrl<QLineEdit>(pDialog, D::kIdEndEdit)->isVisibleTo(pDialog));
            EXPECT_EQ(Spin(pDialog, D::kIdInsertMeasure)->value(), 1);
            EXPECT_EQ(Spin(pDialog, D::kIdInsertMeasure)->maximum(), 999);
            QTableWidget* pTable = Table(pDialog);
            EXPECT_TRUE(pTable->isSortingEnabled());
            const QHeaderView* pHeader = pTable->horizontalHeader();
            // Columns 0 and 1 share the free width. Columns 2 and 3, the beats and the measures,
            // stay as wide as their contents.
            EXPECT_EQ(
                (std::vector<QHeaderView::ResizeMode>{pHeader->sectionResizeMode(0), pHeader->sectionResizeMode(1),
                                                      pHeader->sectionResizeMode(2), pHeader->sectionResizeMode(3)}),
                (std::vector<QHeaderView::ResizeMode>{QHeaderView::Stretch, QHeaderView::Stretch,
                                                      QHeaderView::ResizeToContents, QHeaderView::ResizeToContents}));
            EXPECT_FALSE(Button(pDialog, D::kIdModify)->isVisibleTo(pDialog));
            EXPECT_FALSE(Button(pDialog, D::kIdNewPattern)->isVisibleTo(pDialog));
            auto* pParts = Ctrl<QComboBox>(pDialog, D::kIdPart);
            auto* pLabel = Ctrl<QLabel>(pDialog, D::kIdPartLabel);
            ASSERT_NE(pLabel, nullptr);
            EXPECT_EQ(pParts->isVisibleTo(pDialog), !c.parts.isEmpty());
            EXPECT_EQ(pLabel->isVisibleTo(pDialog), !c.parts.isEmpty());
            QStringList items;
            for (int i = 0; i < pParts->count(); ++i)
                items.push_back(pParts->itemText(i));
            // The hidden box is still filled: the part without a name appears as its bare number
            // "1", where a named one reads "1: Upper".
            EXPECT_EQ(items, c.parts.isEmpty() ? QStringList{QStringLiteral("1")} : c.parts);
            EXPECT_EQ(pParts->currentIndex(), 0) << "no drum part: the first part";
            PressOk(pDialog, false);
        }});
        EXPECT_EQ(dialog.DoModal(), 2);
        // The checks sit in the driver's step, so a dialog that closed without running it would
        // pass unnoticed. The count of one rules that out.
        EXPECT_EQ(driver.StepsRun(), 1);
    }
}

TEST_F(ScoreViewDrumTrack, InsertedPatternsShareTheMeasures)
{
    D dialog(&Score());
    dialog.m_list = Score().GetDrumPatternList();
    ModalDriver driver({[&](QDialog* pDialog) {
        QSpinBox* pBegin = Spin(pDialog, D::kIdBegin);
        // The new pattern begins at the same measure as the silence and also runs to the open end,
        // so it replaces that entry and no empty one stays before it.
        Insert(pDialog, "Beat", 1);
        EXPECT_EQ(Lines(pDialog), QStringList{QStringLiteral("  1 - ...\tBeat")});
        EXPECT_TRUE(pBegin->isEnabled());
        EXPECT_EQ(pBegin->minimum(), 1);
        EXPECT_EQ(pBegin->maximum(), 999);
        EXPECT_TRUE(Ctrl<QLineEdit>(pDialog, D::kIdBeginEdit)->isVisibleTo(pDialog));
        EXPECT_FALSE(Spin(pDialog, D::kIdEnd)->isEnabled()) << "an open end has no last measure to edit";
        EXPECT_FALSE(Ctrl<QLineEdit>(pDialog, D::kIdEndEdit)->isVisibleTo(pDialog));

        Insert(pDialog, "Beat Fill", 9);
        EXPECT_EQ(Lines(pDialog),
                  (QStringList{QStringLiteral("  1 - 8  \tBeat"), QStringLiteral("  9 - ...\tBeat Fill")}));

        // Row 0 now has a last measure, because the pattern inserted at 9 cut it off at 8. That is
        // what enables the end spin and shows its edit.
        Entries(pDialog)->setCurrentRow(0);
        EXPECT_TRUE(Spin(pDialog, D::kIdEnd)->isEnabled());
        EXPECT_EQ(Spin(pDialog, D::kIdEnd)->value(), 8);
        EXPECT_TRUE(Ctrl<QLineEdit>(pDialog, D::kIdEndEdit)->isVisibleTo(pDialog));
        EXPECT_EQ(Ctrl<QLineEdit>(pDialog, D::kIdEndEdit)->text(), QStringLiteral("8"));

        // The begin spin counts down: its up arrow moves the entry to an earlier measure.
        Entries(pDialog)->setCurrentRow(1);
        EXPECT_EQ(pBegin->value(), 9);
        pBegin->stepUp();
        // The entries keep covering the measures without gap or overlap: when the second begins at
        // 8 instead of 9, the first gives up its last measure and ends at 7.
        EXPECT_EQ(Lines(pDialog),
                  (QStringList{QStringLiteral("  1 - 7  \tBeat"), QStringLiteral("  8 - ...\tBeat Fill")}));
        EXPECT_EQ(pBegin->value(), 8);
        // The first entry's end moved back to 8 takes the second on to 9.
        Entries(pDialog)->setCurrentRow(0);
        Spin(pDialog, D::kIdEnd)->setValue(8);
        EXPECT_EQ(Lines(pDialog),
                  (QStringList{QStringLiteral("  1 - 8  \tBeat"), QStringLiteral("  9 - ...\tBeat Fill")}));

        // The first entry made to begin where the second does pushes the second on.
        Entries(pDialog)->setCurrentRow(0);
        // "Beat" held 1 - 8 and now begins at 9. The measures it leaves become a silent entry in
        // front of it, it keeps one measure, 9 - 9, and "Beat Fill" moves on to 10. The list grows
        // to three rows, so the moved entry is found in row 1.
        pBegin->setValue(9);
        EXPECT_EQ(Lines(pDialog), (QStringList{QStringLiteral("  1 - 8  \t"), QStringLiteral("  9 - 9  \tBeat"),
                                               QStringLiteral(" 10 - ...\tBeat Fill")}));
        EXPECT_EQ(Entries(pDialog)->currentRow(), 1) << "the moved entry";

        // Its end moved later takes the measure from the next one.
        Spin(pDialog, D::kIdEnd)->setValue(11);
        EXPECT_EQ(Lines(pDialog), (QStringList{QStringLiteral("  1 - 8  \t"), QStringLiteral("  9 - 11 \tBeat"),
                                               QStringLiteral(" 12 - ...\tBeat Fill")}));

        // The swap exchanges the patterns and leaves the ranges alone: 9 - 11 and 12 - ... stay,
        // and just the names change places. The selection goes with "Beat" to the last row, where
        // there is no next entry to swap with.
        Press(pDialog, D::kIdSwapNext);
        EXPECT_EQ(Lines(pDialog), (QStringList{QStringLiteral("  1 - 8  \t"), QStringLiteral("  9 - 11 \tBeat Fill"),
                                               QStringLiteral(" 12 - ...\tBeat")}));
        EXPECT_EQ(Entries(pDialog)->currentRow(), 2) << "the selection follows";
        EXPECT_FALSE(Button(pDialog, D::kIdSwapNext)->isEnabled());

        // Removing blanks the entry instead of dropping its row, since the measures from 12 on
        // must still belong to an entry.
        Press(pDialog, D::kIdRemove);
        EXPECT_EQ(Lines(pDialog), (QStringList{QStringLiteral("  1 - 8  \t"), QStringLiteral("  9 - 11 \tBeat Fill"),
                                               QStringLiteral(" 12 - ...\t")}));
        // Silence inserted at 10 works like a pattern: it cuts "Beat Fill" from 9 - 11 to 9 - 9
        // and runs to the open end. The silent entry from 12 is absorbed, so a single silent row
        // is left at the end.
        Spin(pDialog, D::kIdInsertMeasure)->setValue(10);
        Press(pDialog, D::kIdInsertSilents);
        EXPECT_EQ(Lines(pDialog), (QStringList{QStringLiteral("  1 - 8  \t"), QStringLiteral("  9 - 9  \tBeat Fill"),
                                               QStringLiteral(" 10 - ...\t")}));
        Press(pDialog, D::kIdDeleteAll);
        EXPECT_EQ(Lines(pDialog), QStringList{QStringLiteral("  1 - ...\t")});
        // Starting at measure 2 leaves measure 1 silent, so the list read after OK has two
        // records. The dialog counts measures from 1 and the records from 0, which is why this
        // pattern's first measure is checked as 1 below.
        Insert(pDialog, "Beat", 2);
        PressOk(pDialog, true);
    }});
    ASSERT_EQ(dialog.DoModal(), 1);
    CDrumData* pData = nullptr;
    // The enumeration must be reset before the first GetNext. The records then come in measure
    // order: the silence without a name first, then "Beat".
    dialog.m_list.BeginEnumeration();
    ASSERT_TRUE(dialog.m_list.GetNext(pData));
    EXPECT_TRUE(pData->GetName().IsEmpty());
    ASSERT_TRUE(dialog.m_list.GetNext(pData));
    EXPECT_STREQ(pData->GetName().GetString(), "Beat");
    EXPECT_EQ(pData->m_nFirstMeasure, 1);
    EXPECT_EQ(pData->m_nLastMeasure, CDrumData::kOpenEnd);
}

TEST_F(ScoreViewDrumTrack, ThePatternTableListsEachNameOnce)
{
    // Without the built-in file the user's pattern of the same name would be listed once as well,
    // and the row count below would prove nothing. So the test first makes sure that both exist.
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/drum_patterns/%1.vqd").arg(QString::fromUtf8(kBuiltIn))));
    // Named like the style of the built-in "Mambo", listed before it.
    SaveUserPattern("Latin", 4);
    D dialog(&Score());
    ModalDriver driver({[&](QDialog* pDialog) {
        // The built-in file's header wins over the user's file of the same name.
        ASSERT_EQ(Rows(pDialog, kBuiltIn), 1);
        // The ASSERT before this line matters, as front() on an empty result is undefined. The row
        // is looked up afresh because the table is sorted and a pattern's position is not fixed.
        const int nRow = Table(pDialog)->findItems(QString::fromUtf8(kBuiltIn), Qt::MatchExactly).front()->row();
        // Four beats come from the built-in file. The user's file of the same name would show 3
        // here.
        EXPECT_EQ(Table(pDialog)->item(nRow, 2)->text(), QStringLiteral("4"));
        EXPECT_EQ(Table(pDialog)->item(nRow, 3)->text(), QStringLiteral("1"));
        // A name that begins another name is listed too.
        EXPECT_EQ(Rows(pDialog, "Beat"), 1);
        EXPECT_EQ(Rows(pDialog, "Beat Fill"), 1);
        EXPECT_EQ(Rows(pDialog, "Latin"), 1) << "a style's name in another row is no pattern's";

        QPushButton* pDelete = Button(pDialog, D::kDeleteName);
        SelectPattern(pDialog, kBuiltIn);
        EXPECT_FALSE(pDelete->isEnabled()) << "built-in patterns stay";
        SelectPattern(pDialog, "Beat");
        EXPECT_TRUE(pDelete->isEnabled());
        pDelete->click();
        EXPECT_EQ(Rows(pDialog, "Beat"), 0);
        EXPECT_FALSE(QFile::exists(UserFile("Beat"))) << "the file goes at once";
        PressOk(pDialog, false);
    }});
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_FALSE(QFile::exists(UserFile("Beat"))) << "Cancel does not bring it back";
    // The 3 stands for the user records left: three from SetUp and "Latin" make four, and the
    // deleted "Beat" takes one away. To these comes one record for each built-in file.
    EXPECT_EQ(dialog.GetRecords().size(), 3u + QDir(QStringLiteral(":/drum_patterns")).entryList().size())
        << "the hidden user file keeps its record";
}

TEST_F(ScoreViewDrumTrack, CloneCopiesThePatternUnderAPlainName)
{
    const QString strBuiltInFile = QStringLiteral(":/drum_patterns/%1.vqd").arg(QString::fromUtf8(kBuiltIn));
    struct Case
    {
        const char* label;
        const char* pszSource;
        QString sourceFile;
        const char* pszName;
        bool bCopied;
    };
    // Each source is copied under a plain name. The last two names must be refused, the one
    // because it climbs out of the pattern folder and the other because it is empty.
    const Case cases[] = {
        {"built-in pattern", kBuiltIn, strBuiltInFile, "Mine", true},
        {"user pattern", "Beat", UserFile("Beat"), "Beat Copy", true},
        {"name leaving the folder", kBuiltIn, strBuiltInFile, "../Escaped", false},
        {"empty name", kBuiltIn, strBuiltInFile, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        D dialog(&Score());
        // The name is asked in a dialog of its own, which the next step answers once the click
        // has come from the event loop.
        ModalDriver driver({[&](QDialog* pDialog) {
                                SelectPattern(pDialog, c.pszSource);
                                // The click is queued so that this step can return first. Clicked
                                // directly, the button would open the name dialog inside the step,
                                // which would then wait for an answer that the next step is meant
                                // to give.
                                QTimer::singleShot(0, Button(pDialog, D::kCloneName), &QPushButton::click);
                            },
                            [&](QDialog* pDialog) {
                                auto* pAsk = qobject_cast<QInputDialog*>(pDialog);
                                ASSERT_NE(pAsk, nullptr);
                                EXPECT_EQ(pAsk->windowTitle(), QStringLiteral("New pattern name"));
                                pAsk->setTextValue(QString::fromUtf8(c.pszName));
                                pAsk->accept();
                            },
                            [&](QDialog* pDialog) {
                                // The third step is back in the pattern dialog. An accepted name
                                // has its row there at once, without reopening the dialog, and a
                                // refused one has left no row.
                                EXPECT_EQ(Rows(pDialog, c.pszName), c.bCopied ? 1 : 0);
                                PressOk(pDialog, false);
                            }});
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_EQ(driver.StepsRun(), 3);
        EXPECT_FALSE(QFile::exists(UserFile("../Escaped")));
        if (c.bCopied) {
            QFile copy(UserFile(c.pszName));
            QFile original(c.sourceFile);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            // The copy equals its source byte for byte although it is listed under the new name,
            // so the name in the table comes from the file name and not from the contents.
            EXPECT_EQ(copy.readAll(), original.readAll());
        }
    }
}

TEST_F(ScoreViewDrumTrack, OkIsOneStepThatReachesTheMirrorAndCancelNone)
{
    // The score starts without a drum part, so the part found after OK can only come from the
    // choice made in the dialog.
    ASSERT_EQ(Score().GetDrumPart(), nullptr);
    {
        SCOPED_TRACE("Cancel");
        // Saved bytes and undo depth are both compared: a cancelled dialog must neither change the
        // score nor leave an empty step on the stack.
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();
        ModalDriver driver({[](QDialog* pDialog) {
            Insert(pDialog, "Beat", 1);
            PressOk(pDialog, false);
        }});
        m_pView->OnAutomaticDrumTrack();
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_EQ(Save(), before);
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
    }
    const Bytes before = Save();
    const int32_t nSteps = Undo().GetUndoStackLength();
    ModalDriver driver({[](QDialog* pDialog) {
        Insert(pDialog, "Beat", 1);
        // Index 1 is "Drums". The box opens on index 0, so another choice is needed to show that
        // OK takes over the part along with the patterns.
        Ctrl<QComboBox>(pDialog, D::kIdPart)->setCurrentIndex(1);
        PressOk(pDialog, true);
    }});
    m_pView->OnAutomaticDrumTrack();
    EXPECT_EQ(driver.StepsRun(), 1);
    // Patterns and part go into the same undo step, so a single Undo takes both back. This is an
    // ASSERT because the next line looks into the last operation.
    ASSERT_EQ(Undo().GetUndoStackLength(), nSteps + 1);
    EXPECT_EQ(Undo().GetLastOperation()->GetNameID(), CScoreContext::kChangeDrumTrackName);
    EXPECT_EQ(Score().GetDrumPart(), Score().GetParts()[1]);
    CMidi& midi = *m_pDocument->GetMidi();
    EXPECT_EQ(midi.GetPart(0)->GetAutoDrumTrack(), nullptr);
    EXPECT_NE(midi.GetPart(1)->GetAutoDrumTrack(), nullptr) << "the mirror plays the track in the chosen part";
    const Bytes after = Save();
    EXPECT_NE(after, before);
    // Undo and redo must carry the mirror along with the score. The bytes are compared for the
    // one, and for the other the MIDI part is asked again for its track after each step.
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(midi.GetPart(1)->GetAutoDrumTrack(), nullptr);
    ASSERT_TRUE(Undo().Redo());
    EXPECT_EQ(Save(), after);
    EXPECT_NE(midi.GetPart(1)->GetAutoDrumTrack(), nullptr);
}

// An application whose new-file command and piano-roll template only record what they were
// asked with.
class RecordingApp : public CVelzaQuorn4App
{
public:
    using CVelzaQuorn4App::CVelzaQuorn4App;
    // The flags are how a caller tells the application what kind of document it wants, so they are
    // noted at the moment of the call.
    void OnFileNew() override { m_newFileFlags.push_back(m_nAppFlags); }
    std::vector<uint32_t> m_newFileFlags;
};

class RecordingTemplate : public CMultiExtDocTemplate
{
public:
    RecordingTemplate()
        : CMultiExtDocTemplate(CVelzaQuorn4App::kIdMidiTemplate, RUNTIME_CLASS(CVelzaQuorn4Doc),
                               RUNTIME_CLASS(CEMFFrame), RUNTIME_CLASS(CVelzaQuorn4View))
    {}
    // The pattern and the flags are not arguments; they wait in the application. They are
    // therefore copied out during the call, before later code can change them. Returning null
    // means that no document is opened.
    CDocument* OpenDocumentFile(const char* lpszPathName, bool bMakeVisible) override
    {
        CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
        m_opened.push_back({lpszPathName == nullptr, bMakeVisible, pApp->m_nAppFlags,
                            std::string(pApp->m_drumData.GetName().GetString()), pApp->m_drumData.GetEvents().size()});
        return nullptr;
    }
    struct Opened
    {
        bool bNoPath;
        bool bVisible;
        uint32_t nFlags;
        std::string name;
        size_t nEvents;
    };
    std::vector<Opened> m_opened;
};

TEST_F(ScoreViewDrumTrack, ModifyAndNewPatternAskTheApplication)
{
    {
        // The argument count and array are declared before the application that is given them, so
        // they outlive it. The block ends the application's life before the fixture is torn down.
        int argc = 1;
        char name[] = "vq_ui_tests";
        char* argv[] = {name, nullptr};
        RecordingApp app(argc, argv);
        RecordingTemplate pianoRoll;
        app.m_pPianoRollTemplate = &pianoRoll;
        const Bytes before = Save();
        const int32_t nSteps = Undo().GetUndoStackLength();

        ModalDriver modify({[](QDialog* pDialog) {
            // "Beat Fill" goes into the track but "Beat" is selected when Modify is pressed. This
            // shows that the selected row decides which pattern is handed over, and that the
            // edited track is dropped when the dialog ends this way.
            Insert(pDialog, "Beat Fill", 1);
            SelectPattern(pDialog, "Beat");
            Press(pDialog, D::kIdModify);
        }});
        m_pView->OnAutomaticDrumTrack();
        ASSERT_EQ(pianoRoll.m_opened.size(), 1u);
        const RecordingTemplate::Opened& opened = pianoRoll.m_opened.front();
        EXPECT_TRUE(opened.bNoPath);
        EXPECT_TRUE(opened.bVisible);
        EXPECT_EQ(opened.nFlags, CVelzaQuorn4Doc::kFlagDrumPattern);
        EXPECT_EQ(opened.name, "Beat");
        EXPECT_EQ(opened.nEvents, 4u) << "the pattern comes with its events";
        EXPECT_TRUE(app.m_newFileFlags.empty());

        // The flags are set back to zero so that the next record holds just what the new-pattern
        // command sets, with nothing left from Modify.
        app.m_nAppFlags = 0;
        ModalDriver newPattern({[](QDialog* pDialog) { Press(pDialog, D::kIdNewPattern); }});
        m_pView->OnAutomaticDrumTrack();
        EXPECT_EQ(app.m_newFileFlags, std::vector<uint32_t>{CVelzaQuorn4Doc::kFlagDrumScore});
        EXPECT_EQ(pianoRoll.m_opened.size(), 1u);

        EXPECT_EQ(Save(), before) << "neither end changes the score";
        EXPECT_EQ(Undo().GetUndoStackLength(), nSteps);
        // The template was declared after the application and is destroyed first. Clearing the
        // pointer keeps the application from holding a destroyed template.
        app.m_pPianoRollTemplate = nullptr;
    }
}

// A device whose writer records the export's steps; the writer starts, renders and is
// cancelled as the case says.
class TestSoundsDevice : public CNativeSoundsDevice
{
public:
    // The cases of the export test fill this struct by position, as {created, started, rendered,
    // ended, deleted, path}. Changing the order of the fields would change what those numbers
    // mean.
    struct Log
    {
        int nCreated = 0;
        int nStarted = 0;
        int nRendered = 0;
        int nEnded = 0;
        int nDeleted = 0;
        std::string path;
    };
    class Writer : public CAudioFileWriter
    {
    public:
        Writer(Log& log, bool bStarts, bool bCancels) : m_log(log), m_bStarts(bStarts), m_bCancels(bCancels) {}
        bool OnStart(IPlaybackDocument*) override
        {
            ++m_log.nStarted;
            return m_bStarts;
        }
        bool OnEnd(IPlaybackDocument*) override
        {
            ++m_log.nEnded;
            return true;
        }
        // The cancel comes from inside the rendering, as it would when the user stops an export
        // that is under way. The export has to notice it once this returns.
        void ThreadProc(CProgressInterface* pProgress) override
        {
            ++m_log.nRendered;
            if (m_bCancels)
                pProgress->Cancel();
        }

    private:
        Log& m_log;
        bool m_bStarts;
        bool m_bCancels;
    };

    TestSoundsDevice(bool bMakesWriter, bool bStarts, bool bCancels)
        : CNativeSoundsDevice(kAudioUnits), m_bMakesWriter(bMakesWriter), m_bStarts(bStarts), m_bCancels(bCancels)
    {}
    // The path is noted before the choice whether to make a writer, so it can be checked in the
    // case without one too. In that case GetPlaybackWriter goes on giving null.
    void CreatePlaybackWriter(const CString& strPath) override
    {
        ++m_log.nCreated;
        m_log.path = strPath.GetString();
        if (m_bMakesWriter)
            m_pWriter = std::make_unique<Writer>(m_log, m_bStarts, m_bCancels);
    }
    void DeletePlaybackWriter() override
    {
        ++m_log.nDeleted;
        m_pWriter.reset();
    }
    CAudioFileWriter* GetPlaybackWriter() override { return m_pWriter.get(); }
    // The export never plays through the device itself.
    bool Initialize() override { return true; }
    bool Finalize() override { return true; }
    bool Reset() override { return true; }
    std::optional<uint32_t> GetVolume() const override { return std::nullopt; }
    bool SetVolume(uint32_t) override { return false; }
    bool OnMidiMessage(uint32_t) override { return false; }

    // The writer holds a reference to this log. Being a member of the device and declared before
    // the writer, it outlives it, and the counts can still be read after the writer has been
    // deleted.
    Log m_log;

private:
    bool m_bMakesWriter;
    bool m_bStarts;
    bool m_bCancels;
    std::unique_ptr<Writer> m_pWriter;
};

TEST_F(ScoreViewDrumTrack, TheAudioExportRunsTheDevicesWriter)
{
    // This is a static flag, shared by the whole program, so it is put back to false at the end of
    // the test.
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    const QString strPath = m_home.path() + QStringLiteral("/export.aiff");
    EXPECT_FALSE(m_pView->SaveNativeSoundsAsAudioFile(CString(strPath.toUtf8().constData())))
        << "the stand-in player has no Audio Units device";
    EXPECT_FALSE(QFile::exists(strPath));

    struct Case
    {
        const char* label;
        bool bMakesWriter;
        bool bStarts;
        bool bCancels;
        bool bResult;
        TestSoundsDevice::Log expected; // path left out
    };
    // OnEnd is expected in the cancelled case only; a finished rendering goes straight to the
    // deletion. The writer is deleted in the two cases where rendering ran, and not where it was
    // missing or refused to start.
    const Case cases[] = {
        {"no writer", false, true, false, false, {1, 0, 0, 0, 0, {}}},
        {"writer does not start", true, false, false, false, {1, 1, 0, 0, 0, {}}},
        {"rendered", true, true, false, true, {1, 1, 1, 0, 1, {}}},
        {"cancelled", true, true, true, false, {1, 1, 1, 1, 1, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new device for each case, so its counts start from zero.
        TestSoundsDevice device(c.bMakesWriter, c.bStarts, c.bCancels);
        EXPECT_EQ(m_pView->SaveNativeSoundsAsAudioFile(&device, CString("/tmp/out.aiff")), c.bResult);
        const TestSoundsDevice::Log& log = device.m_log;
        EXPECT_EQ(log.path, "/tmp/out.aiff");
        // The counts are compared as one vector, so a failure prints the five together and shows
        // at which stage the export went another way.
        EXPECT_EQ((std::vector<int>{log.nCreated, log.nStarted, log.nRendered, log.nEnded, log.nDeleted}),
                  (std::vector<int>{c.expected.nCreated, c.expected.nStarted, c.expected.nRendered, c.expected.nEnded,
                                    c.expected.nDeleted}));
    }
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
}

} // namespace
} // namespace vq::test
