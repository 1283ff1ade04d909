// The editors of an event's parameters, typed into as a user types: the allowed characters of
// the parameter decide what goes in, Escape and Return in a combo box restore and commit, and a
// refused value keeps the focus.

#include "UI/MidiViews/MidiParamEdit.h"

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Threads/GlobalEventFilter.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Support/MirroredScore.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <memory>

namespace vq::test {
namespace {

// Indices for CMidiNote::GetParam. The tests rely on the kind of editor behind each: the pitch is
// edited in a combo box, the velocity in a line edit.
constexpr int kPitchColumn = 4;
constexpr int kVelocityColumn = 5;

// One staff, one measure of 4/4 holding a whole C4.
std::unique_ptr<MirroredScore> OneNoteScore()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    return LoadMirrored(builder);
}

// Takes the note from the MIDI measure that mirrors the score's first measure, or null when that
// measure holds no note. The pointer is not owned.
CMidiNote* FirstNote(MirroredScore& mirrored)
{
    const auto notes = EventsOf<CMidiNote>(ScoreMeasure(mirrored, 0, 0)->GetCorrespondingMidiMeasure());
    return notes.empty() ? nullptr : notes.front();
}

// Gives each test a fresh one-note document and a shown parent window to put editors in. Each test
// makes its parameter before the editor that works on it, so the editor is destroyed first.
class MidiParamEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallMidiParamEditors();
        // Posted tasks run as the application runs them.
        QCoreApplication::instance()->installEventFilter(&m_tasks);
        // The CWnd only wraps m_widget, which is a member of the fixture; TearDown detaches it
        // before either is destroyed.
        m_parent.Attach(&m_widget);
        m_widget.resize(300, 200);
        m_widget.show();
        m_mirrored = OneNoteScore();
        m_pNote = FirstNote(*m_mirrored);
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pNote
        // without checking it again.
        ASSERT_NE(m_pNote, nullptr);
    }
    void TearDown() override
    {
        m_parent.Detach();
        // The application object outlives the fixture, so the filter must not stay installed once
        // m_tasks is gone.
        QCoreApplication::instance()->removeEventFilter(&m_tasks);
    }

    // The editor of the parameter, made as the parameter asks; the test owns it.
    std::unique_ptr<CWnd> Editor(CMidiParam& param, unsigned int nID)
    {
        // The rectangle is left, top, right, bottom: it ends at y 32, which leaves room below for
        // the second line edit of the focus test.
        return std::unique_ptr<CWnd>(param.CreateControl(CRect(10, 10, 150, 32), &m_parent, nID));
    }

    GlobalEventFilter m_tasks;
    QWidget m_widget;
    CWnd m_parent;
    std::unique_ptr<MirroredScore> m_mirrored;
    CMidiNote* m_pNote = nullptr;
};

TEST_F(MidiParamEditTest, TypedCharactersOutsideTheAllowedSetBeepAndAreDropped)
{
    std::unique_ptr<CMidiParam> pVelocity = m_pNote->GetParam(kVelocityColumn);
    ASSERT_NE(pVelocity, nullptr);
    ASSERT_FALSE(pVelocity->GetAllowedChars().IsEmpty());
    // The counterpart to the velocity: its set of allowed characters is empty, which stands for no
    // restriction, not for nothing allowed.
    CMidiStringParam text(CString("Text"), CString("la"), nullptr, kVelocityColumn, 0);
    ASSERT_TRUE(text.GetAllowedChars().IsEmpty());

    struct Case
    {
        const char* name;
        CMidiParam* pParam;
        char cTyped;
        bool bTaken;
    };
    const Case cases[] = {
        {"a letter into a number", pVelocity.get(), 'x', false},
        {"a digit into a number", pVelocity.get(), '7', true},
        {"a letter into a text of any characters", &text, 'x', true},
        {"a sign into a text of any characters", &text, '#', true},
    };
    unsigned int nID = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWnd> pEditor = Editor(*c.pParam, nID++);
        ASSERT_NE(pEditor, nullptr);
        auto* pLine = qobject_cast<QLineEdit*>(pEditor->m_hWnd);
        ASSERT_NE(pLine, nullptr);
        const QString before = pLine->text();
        EXPECT_EQ(before.toStdString(), std::string(c.pParam->GetString().GetString()));
        // With the cursor at the end a taken character lands last, as the comparison with the old
        // text plus that character expects.
        pLine->setCursorPosition(static_cast<int>(before.size()));
        // The count is shared by all editors and runs on from case to case, so only the difference
        // across the key press is compared.
        const int nBeeps = CMidiParamEdit::GetBeepCount();
        QTest::keyClick(pLine, c.cTyped);
        // Lets posted work run before the checks, so that they see the settled text.
        QApplication::processEvents();
        EXPECT_EQ(pLine->text(), c.bTaken ? before + QChar::fromLatin1(c.cTyped) : before);
        EXPECT_EQ(CMidiParamEdit::GetBeepCount() - nBeeps, c.bTaken ? 0 : 1);
    }
}

// Three values are kept apart here: the event's pitch, the parameter's value and the combo box's
// row. Rows run downwards from 127, so a pitch of 60 is row 67, and two rows up, row 65, is pitch
// 62.
TEST_F(MidiParamEditTest, EscapeInAComboRestoresTheValueButNotTheItemAndReturnCommitsIt)
{
    std::unique_ptr<CMidiParam> pParam = m_pNote->GetParam(kPitchColumn);
    auto* pPitch = dynamic_cast<CMidiNumericParam*>(pParam.get());
    ASSERT_NE(pPitch, nullptr);
    std::unique_ptr<CWnd> pEditor = Editor(*pPitch, 7);
    ASSERT_NE(pEditor, nullptr);
    auto* pCombo = qobject_cast<QComboBox*>(pEditor->m_hWnd);
    ASSERT_NE(pCombo, nullptr);
    const int64_t nPitch = m_pNote->GetPitch();
    ASSERT_EQ(pPitch->GetValue(), nPitch);
    ASSERT_EQ(pCombo->currentIndex(), 127 - nPitch) << "the highest pitch first";

    // Selecting a row from code is followed by an explicit UpdateFromControl, which carries the
    // row's pitch into the parameter; the event is still untouched.
    pCombo->setCurrentIndex(pCombo->currentIndex() - 2);
    ASSERT_TRUE(pPitch->UpdateFromControl(pEditor.get()));
    ASSERT_EQ(pPitch->GetValue(), nPitch + 2);
    // After Escape the parameter and the shown row disagree on purpose: the value is back at
    // nPitch while the row still stands for nPitch + 2. Return then reads that row again.
    QTest::keyClick(pCombo, Qt::Key_Escape);
    EXPECT_EQ(pPitch->GetValue(), nPitch) << "Escape takes the event's value";
    EXPECT_EQ(pCombo->currentIndex(), 127 - (nPitch + 2)) << "the shown item stays";
    QTest::keyClick(pCombo, Qt::Key_Return);
    EXPECT_EQ(pPitch->GetValue(), nPitch + 2) << "Return commits the shown item";
    EXPECT_EQ(m_pNote->GetPitch(), nPitch) << "the event changes only when its owner writes it";
}

TEST_F(MidiParamEditTest, AVoiceComboShowsOneSwatchPerVoice)
{
    std::unique_ptr<CMidiParam> pParam = m_pNote->GetParam(1);
    ASSERT_NE(pParam, nullptr);
    ASSERT_EQ(pParam->GetControlKind(), kMidiParamColorComboControl);
    std::unique_ptr<CWnd> pEditor = Editor(*pParam, 4);
    auto* pColorCombo = dynamic_cast<CMidiColorParamCombo*>(pEditor.get());
    ASSERT_NE(pColorCombo, nullptr);
    EXPECT_TRUE(pColorCombo->IsKindOf(RUNTIME_CLASS(CColorCombo))) << "a swatch list like the dialogs' colour boxes";
    auto* pCombo = qobject_cast<QComboBox*>(pEditor->m_hWnd);
    ASSERT_NE(pCombo, nullptr);
    const auto items = pParam->GetControlItems();
    ASSERT_EQ(pCombo->count(), static_cast<int>(items.size()));
    for (int i = 0; i < pCombo->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pCombo->itemText(i).toStdString(), std::string(items[static_cast<size_t>(i)].strText.GetString()));
        // The pixel sampled below is near the middle of the 8 by 8 swatch, away from its edges.
        const QImage swatch = pCombo->itemIcon(i).pixmap(8, 8).toImage();
        ASSERT_FALSE(swatch.isNull());
        const uint32_t nColor = items[static_cast<size_t>(i)].nColor;
        // nColor holds red in the low byte, then green, then blue: 0x0000FF is pure red and
        // 0xFF0000 pure blue.
        EXPECT_EQ(swatch.pixelColor(4, 4),
                  QColor(static_cast<int>(nColor & 0xFF), static_cast<int>((nColor >> 8) & 0xFF),
                         static_cast<int>((nColor >> 16) & 0xFF)));
    }
    EXPECT_EQ(pCombo->currentIndex(), pParam->GetControlSelection());
    // Its rows keep the swatch records the colour boxes give their items.
    ASSERT_NE(pColorCombo->GetItem(0), nullptr);
    // The record holds the colour in the same byte order as the parameter's item, so the two
    // compare without unpacking.
    EXPECT_EQ(pColorCombo->GetItem(0)->m_color, static_cast<COLORREF>(items[0].nColor));
}

// Focus is real only on a windowing system: the vq_ui_tests_focus entry runs this on an X server.
TEST_F(MidiParamEditTest, LeavingAnEditWithARefusedValueBeepsAndKeepsTheFocus)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a window system's focus: the vq_ui_tests_focus entry runs it on an X server";
    std::unique_ptr<CMidiParam> pVelocity = m_pNote->GetParam(kVelocityColumn);
    std::unique_ptr<CWnd> pEditor = Editor(*pVelocity, 8);
    auto* pLine = qobject_cast<QLineEdit*>(pEditor->m_hWnd);
    ASSERT_NE(pLine, nullptr);
    QLineEdit other(&m_widget);
    other.move(10, 60);
    other.show();
    m_widget.activateWindow();
    // Activation and focus arrive from the window system some time after the request, hence the
    // waits with a limit instead of immediate checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_widget.isActiveWindow(); }, 2000));
    pLine->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pLine->hasFocus(); }, 1000));

    // setText goes past the key handling that would drop a typed letter, so the edit really holds
    // a value the parameter refuses when it loses the focus.
    pLine->setText(QStringLiteral("x"));
    const int nBeeps = CMidiParamEdit::GetBeepCount();
    // The count is read before this move, so the single beep expected below belongs to the refusal
    // on leaving.
    other.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pLine->hasFocus(); }, 1000)) << "the focus comes back";
    EXPECT_EQ(CMidiParamEdit::GetBeepCount() - nBeeps, 1);

    pLine->setText(QStringLiteral("90"));
    other.setFocus();
    // There is no event to wait for when the focus is meant to stay away; the pause gives a
    // wrongly returning focus time to show.
    QTest::qWait(50);
    EXPECT_TRUE(other.hasFocus()) << "a value the parameter takes lets the focus go";
    // The test never calls UpdateFromControl here: leaving the edit is what wrote the text into
    // the parameter.
    EXPECT_EQ(pVelocity->GetString().GetString(), std::string("90"));
}

} // namespace
} // namespace vq::test
