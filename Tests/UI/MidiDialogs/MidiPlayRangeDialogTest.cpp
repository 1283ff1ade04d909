// "Set Playback Range" on a document opened from a file of six measures: one window however often
// the command runs, the range shown from 1 and stored from 0 with the whole-piece flag, a stored
// range beyond the piece shown clamped, Play while stopped and while playing, Cancel, a model
// without measures, and the window closing with the document whose model it shows.

#include "UI/MidiDialogs/MidiPlayRangeDialog.h"

#include "MIDI/Model/MidiPart.h"
#include "Support/RecordingMidiEngine.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"

#include <memory>

namespace vq::test {
namespace {

// The size of the test file and so the highest number the spin boxes may show. Shown numbers run
// from 1 to 6 and stored indexes from 0 to 5, which is why the last measure is stored as kMeasures
// - 1.
constexpr int kMeasures = 6;

// Counts what the dialog asks of its document.
class CountingDocument : public CVelzaQuorn4Doc
{
public:
    // The base is not called, so pressing Play in these tests starts no playback; a test that
    // needs a playing model calls StartPlayback itself.
    void OnPlayOnOff() override { ++m_nPlays; }
    void OnRewind() override
    {
        ++m_nRewinds;
        // Unlike OnPlayOnOff, this goes on to the base, so the document's own rewind takes effect
        // besides being counted.
        CVelzaQuorn4Doc::OnRewind();
    }
    int m_nPlays = 0;
    int m_nRewinds = 0;
};

class MidiPlayRangeDialogTest : public MidiDialogFixture
{
protected:
    void SetUp() override
    {
        m_pDocument = std::make_unique<CountingDocument>();
        ASSERT_TRUE(m_pDocument->OnOpenDocument(Write(SixEightFile(true, kMeasures)).c_str()));
        ASSERT_EQ(Midi().GetMaxNumSystems(), kMeasures);
    }
    void TearDown() override
    {
        // The window goes first, while the model it points to is still alive. Some tests end with
        // it open, and m_pInstance is static, so a window left behind would be met by the next
        // test.
        if (CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance)
            pDialog->OnClose();
        Flush();
        m_pDocument.reset();
        Flush();
    }
    // Deferred deletions wait for an event loop, and none runs between the lines of a test.
    // Sending them by hand lets a closed window go before the next check.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    CMidi& Midi() { return *m_pDocument->GetMidi(); }

    // The open dialog's window, made by the document's command.
    static QWidget* Window()
    {
        CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance;
        return pDialog != nullptr ? pDialog->m_hWnd : nullptr;
    }
    template <typename T>
    static T* Find(const char* pszName)
    {
        // ASSERT macros cannot be used in a function that returns a value, so a missing widget is
        // recorded as a failure and null is returned. From, To and Press use the result unchecked
        // and so need an open window.
        QWidget* pWindow = Window();
        T* pWidget = pWindow != nullptr ? pWindow->findChild<T*>(QString::fromLatin1(pszName)) : nullptr;
        EXPECT_NE(pWidget, nullptr) << pszName;
        return pWidget;
    }
    static VQQtSpinBox* From() { return Find<VQQtSpinBox>("scrollBar1"); }
    static VQQtSpinBox* To() { return Find<VQQtSpinBox>("scrollBar2"); }
    // Types the range as the user does, into the spin boxes.
    static void Type(int nFrom, int nTo)
    {
        From()->setValue(nFrom);
        To()->setValue(nTo);
    }
    // QAbstractButton covers both the push buttons and the tool buttons. click() runs the
    // connected handlers before it returns, so their effect can be checked on the next line.
    static void Press(const char* pszButton) { Find<QAbstractButton>(pszButton)->click(); }
    // Takes an index from 0: MeasureStart(1) is the start of the measure shown as 2.
    int64_t MeasureStart(int nIndex) { return Midi().GetPart(0)->GetTimeForMeasureBeat(nIndex, 0, 0); }

    std::unique_ptr<CountingDocument> m_pDocument;
};

TEST_F(MidiPlayRangeDialogTest, OneToolWindowShowsTheWholePieceAndStoresARange)
{
    m_pDocument->OnPlayRange();
    CMidiPlayRangeDialog* pDialog = CMidiPlayRangeDialog::m_pInstance;
    ASSERT_NE(pDialog, nullptr);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), "Set Playback Range");
    EXPECT_TRUE(Window()->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(Window()->isModal());
    EXPECT_TRUE(Find<QPushButton>("pushButtonPlay")->isDefault());
    EXPECT_EQ(From()->value(), 1);
    EXPECT_EQ(To()->value(), kMeasures);
    EXPECT_EQ(To()->maximum(), kMeasures);
    EXPECT_EQ(Find<QToolButton>("toolButton1")->text(), "|<");
    // The command again keeps the one window.
    m_pDocument->OnPlayRange();
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, pDialog);

    Type(2, 4);
    Find<QCheckBox>("checkBox1")->setChecked(true);
    Press("pushButton3");
    Flush();
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, nullptr);
    EXPECT_FALSE(Midi().IsPlayWhole());
    EXPECT_TRUE(Midi().IsLoop());
    // Shown 2 to 4 is stored as 1 to 3. The end time is the start of index 4, the measure after
    // the last, so the fourth measure is included to its end.
    EXPECT_EQ(Midi().GetPlayFirstMeasure(), 1);
    EXPECT_EQ(Midi().GetPlayLastMeasure(), 3);
    EXPECT_EQ(Midi().GetPlayStartTime(), MeasureStart(1));
    EXPECT_EQ(Midi().GetPlayEndTime(), MeasureStart(4));
    EXPECT_EQ(m_pDocument->m_nRewinds, 1);
    EXPECT_EQ(m_pDocument->m_nPlays, 0);

    // Opened again it shows the stored range; from 1 to the end is the whole piece.
    m_pDocument->OnPlayRange();
    EXPECT_EQ(From()->value(), 2);
    EXPECT_EQ(To()->value(), 4);
    Press("toolButton1");
    Press("toolButton2");
    EXPECT_EQ(From()->value(), 1);
    EXPECT_EQ(To()->value(), kMeasures);
    Press("pushButton3");
    EXPECT_TRUE(Midi().IsPlayWhole());
    EXPECT_EQ(Midi().GetPlayStartTime(), 0);
    // For the whole piece the end lies one tick past the total length instead of at the start of a
    // measure.
    EXPECT_EQ(Midi().GetPlayEndTime(), Midi().GetTotalTicks() + 1);
}

TEST_F(MidiPlayRangeDialogTest, ARangeBeyondThePieceShowsClampedAndOutOfOrderIsRefused)
{
    // Stored 8 and 11 would show as 9 and 12; with six measures both boxes show 6.
    Midi().SetPlayRange(8, 11, false, false);
    m_pDocument->OnPlayRange();
    EXPECT_EQ(From()->value(), kMeasures);
    EXPECT_EQ(To()->value(), kMeasures);
    {
        // To before from: the range message, nothing stored, the window stays.
        ScriptedMessageBoxResponder boxes;
        Type(4, 3);
        Press("pushButton3");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The lower bound in the message is the "from" just typed, 4, and the upper one is the
        // number of measures.
        EXPECT_EQ(boxes.Boxes()[0].text, "Please enter an integer between 4 and 6.");
        ASSERT_NE(CMidiPlayRangeDialog::m_pInstance, nullptr);
        // Still 8: neither opening the window with clamped numbers nor the refused press has
        // written to the model.
        EXPECT_EQ(Midi().GetPlayFirstMeasure(), 8);
    }
    Type(kMeasures, kMeasures);
    Press("pushButton3");
    EXPECT_EQ(Midi().GetPlayFirstMeasure(), kMeasures - 1);
    EXPECT_EQ(Midi().GetPlayLastMeasure(), kMeasures - 1);
    EXPECT_EQ(Midi().GetPlayStartTime(), MeasureStart(kMeasures - 1));
}

TEST_F(MidiPlayRangeDialogTest, PlayStartsWhenStoppedAndOnlyStopsWhilePlaying)
{
    RecordingMidiEngine engine;
    m_pDocument->OnPlayRange();
    Type(3, 5);
    Press("pushButtonPlay");
    EXPECT_EQ(m_pDocument->m_nRewinds, 1);
    EXPECT_EQ(m_pDocument->m_nPlays, 1);
    EXPECT_EQ(Midi().GetPlayStartTime(), MeasureStart(2));
    ASSERT_NE(CMidiPlayRangeDialog::m_pInstance, nullptr) << "Play leaves the window open";

    // The counted play request left the model stopped, so playback is begun directly to reach the
    // button's other case.
    Midi().StartPlayback();
    ASSERT_TRUE(Midi().IsPlaying());
    Press("pushButtonPlay");
    EXPECT_EQ(m_pDocument->m_nRewinds, 2);
    // While playing, the button rewinds again but makes no second play request, so this count
    // stays at 1.
    EXPECT_EQ(m_pDocument->m_nPlays, 1);
    EXPECT_FALSE(Midi().IsPlaying());
    Midi().RemoveState();
}

TEST_F(MidiPlayRangeDialogTest, CancelLeavesTheWholePieceWithoutLoop)
{
    // A partial range to start from. Cancel keeps neither this range nor the one typed below, but
    // puts the whole piece back.
    Midi().SetPlayRange(1, 2, false, true);
    m_pDocument->OnPlayRange();
    Type(2, 3);
    Press("pushButton4");
    Flush();
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, nullptr);
    EXPECT_TRUE(Midi().IsPlayWhole());
    EXPECT_FALSE(Midi().IsLoop());
    EXPECT_EQ(Midi().GetPlayFirstMeasure(), 0);
    EXPECT_EQ(Midi().GetPlayLastMeasure(), kMeasures - 1);
}

TEST_F(MidiPlayRangeDialogTest, AModelWithoutMeasuresCanOnlyBeCancelled)
{
    CMidi empty;
    // The window points to a local model, so it has to be closed before the test ends; pushButton4
    // does that below.
    CMidiPlayRangeDialog* pDialog = new CMidiPlayRangeDialog(&empty, nullptr);
    ASSERT_TRUE(pDialog->Create(CMidiPlayRangeDialog::kDialogID, nullptr));
    // With 0 as the highest measure no number counted from 1 fits, so UpdateFields has to refuse.
    EXPECT_EQ(pDialog->m_nHighest, 0);
    ScriptedMessageBoxResponder boxes;
    EXPECT_FALSE(pDialog->UpdateFields());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    Press("pushButtonPlay");
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, pDialog);
    Press("pushButton4");
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, nullptr);
    EXPECT_TRUE(empty.IsPlayWhole());
}

// The window holds its model by plain pointer: the document's end closes it before the model goes.
TEST_F(MidiPlayRangeDialogTest, TheDocumentsEndClosesTheWindowOnItsModel)
{
    m_pDocument->OnPlayRange();
    ASSERT_NE(CMidiPlayRangeDialog::m_pInstance, nullptr);
    m_pDocument.reset();
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance, nullptr);
    Flush();
    // A window on another document stays.
    auto other = std::make_unique<CountingDocument>();
    ASSERT_TRUE(other->OnOpenDocument(Write(SixEightFile(true, 2)).c_str()));
    CountingDocument third;
    ASSERT_TRUE(third.OnOpenDocument(Write(SixEightFile(true, 3)).c_str()));
    third.OnPlayRange();
    // One m_pInstance serves every document, so the end of this one must leave alone a window that
    // shows another document's model.
    other.reset();
    ASSERT_NE(CMidiPlayRangeDialog::m_pInstance, nullptr);
    EXPECT_EQ(CMidiPlayRangeDialog::m_pInstance->GetMidi(), third.GetMidi());
    CMidiPlayRangeDialog::m_pInstance->OnClose();
    Flush();
}

} // namespace
} // namespace vq::test
