// The event list's table on its own, under ten header labels as the event list view has them:
// which rows a track gives, how a note and its note-off select together, how a row's cells are
// drawn, and where a scroll to a time lands.

#include "UI/MidiViews/MidiEventListBox.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiLyricText.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Support/MidiTestEvents.h"
#include "Support/MirroredScore.h"
#include "Support/SmfBuilder.h"
#include "Support/SmfDocument.h"
#include "UI/MidiViews/MidiParamEdit.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <vector>

namespace vq::test {
namespace {

// With 120 ticks to the quarter a 4/4 measure holds 480 ticks, so sixty controllers spaced 10
// ticks apart (the last at 590) run on into a second measure.
constexpr int kDivision = 120;
// The tie test also compares a case's filter with this value to decide whether a note-off row is
// expected, so another mask that shows note-offs would take the wrong branch there.
constexpr uint32_t kEveryKind = 0x7FFF;

// The list under ten header labels, in a window.
class ListHost : public IMidiEventListOwner
{
public:
    // Builds the widgets first, then binds the box, gives it its owner and sets up drawing, and
    // shows the window last. The checks are EXPECT because a fatal ASSERT returns from its
    // function and cannot be used in a constructor.
    ListHost()
    {
        // The height is kept small on purpose for the scroll test, which needs its 62 rows to
        // overflow the list.
        m_window.resize(760, 260);
        auto* pLayout = new QVBoxLayout(&m_window);
        auto* pHeader = new QWidget;
        auto* pHeaderLayout = new QHBoxLayout(pHeader);
        pHeaderLayout->setContentsMargins(0, 0, 0, 0);
        pHeaderLayout->setSpacing(0);
        for (size_t i = 0; i < m_labels.size(); ++i) {
            m_labels[i] = new QLabel(QStringLiteral("Column %1").arg(i));
            // Equal stretch, with no margins or spacing in the header, gives the labels about the
            // same width and leaves no gaps between columns.
            pHeaderLayout->addWidget(m_labels[i], 1);
        }
        pLayout->addWidget(pHeader);
        m_pView = new QListView;
        pLayout->addWidget(m_pView);
        EXPECT_TRUE(m_box.BindTo(m_pView));
        m_box.SetListOwner(this);
        m_box.Init();
        m_box.SetupCustomDrawing();
        // Layouts get their real geometry once the window is shown and its events are processed.
        // Row rectangles and label positions read before that would be of no use to the tests.
        m_window.show();
        QApplication::processEvents();
    }
    // Detaches the box while the host is still whole. The box is a member and is destroyed after
    // this body, when a call back to the owner would reach an object already being torn down.
    ~ListHost() { m_box.SetListOwner(nullptr); }

    QWidget* GetHeaderLabel(int nColumn) const override { return m_labels[static_cast<size_t>(nColumn)]; }
    void OnScrollSynchronize(int64_t) override {}

    // The track and the filter are set before ResetList, so the rows are built once from both. The
    // posted events are then run, so that a following Click or Draw finds the rows laid out.
    void Show(CMidiTrack* pTrack, uint32_t nFilter)
    {
        m_box.SetTrack(pTrack);
        m_box.SetFilter(nFilter);
        m_box.ResetList();
        QApplication::processEvents();
    }
    // Sends a real mouse click to the viewport, whose coordinates visualRect uses. The row has to
    // be scrolled into view, as the centre of a hidden row lies outside the viewport.
    void Click(int nRow, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect rect = m_pView->visualRect(m_pView->model()->index(nRow, 0));
        QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // Paints the row as the list does and answers the row's rectangle.
    QRect Draw(int nRow)
    {
        const QRect rect = m_pView->visualRect(m_pView->model()->index(nRow, 0));
        // The image is as large as the viewport, so the row's rectangle serves unchanged as
        // painting coordinates. Its pixels are never read; the tests ask the box for the cells it
        // laid out.
        QImage image(m_pView->viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        m_box.DrawRow(&painter, rect, false, nRow);
        return rect;
    }
    // Answers -1 for an event without a row, which the tie test relies on when note-offs are
    // filtered out.
    int RowOf(const CMidiTrackEvent* pEvent) const { return m_box.FindEventIndex(pEvent, 0); }

    CMidiEventListBox& Box() { return m_box; }
    QListView& View() { return *m_pView; }

private:
    // Members are destroyed in reverse order, so the box goes before the window that owns the list
    // view it is bound to. Keep m_box after m_window.
    QWidget m_window;
    std::array<QLabel*, CMidiEventListBox::kMaxColumns> m_labels{};
    QListView* m_pView = nullptr;
    CMidiEventListBox m_box;
};

// Goes from the score's measure to its MIDI measure at each call and takes the first note there,
// or null if there is none. Calling it again after an edit or undo gives the note the model holds
// now, not an older pointer.
CMidiNote* NoteAt(MirroredScore& mirrored, int nColumn)
{
    const auto notes = EventsOf<CMidiNote>(ScoreMeasure(mirrored, 0, nColumn)->GetCorrespondingMidiMeasure());
    return notes.empty() ? nullptr : notes.front();
}

// One staff of three measures of 4/4: a C4 held over all three, tied from measure to measure.
std::unique_ptr<MirroredScore> TiedScore()
{
    WholeScoreBuilder builder;
    ScoreBuilder& grid = builder.AddPart(1, 3);
    grid.Time(0, 4, 4);
    CStemChunk* pFirst = grid.Chord(0, 0, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    CStemChunk* pSecond = grid.Chord(0, 1, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    CStemChunk* pThird = grid.Chord(0, 2, 0, 0, CDurationChunk::kWhole, 0, {kC4});
    // The two ties make one chain of three notes, so the first and the last note must answer the
    // same tied end.
    grid.Tie(0, pFirst->GetFirstNote(), pSecond->GetFirstNote());
    grid.Tie(0, pSecond->GetFirstNote(), pThird->GetFirstNote());
    return LoadMirrored(builder);
}

int CountRows(CMidiEventListBox& box, const std::function<bool(CMidiTrackEvent*)>& fnTake)
{
    int nCount = 0;
    for (int i = 0; i < box.GetCount(); ++i)
        nCount += fnTake(box.GetEvent(i)) ? 1 : 0;
    return nCount;
}

TEST(MidiEventListBox, ANoteTiedOverThreeMeasuresIsOneRowSelectedWithItsNoteOff)
{
    auto mirrored = TiedScore();
    CMidiNote* pNote = NoteAt(*mirrored, 0);
    ASSERT_NE(pNote, nullptr);
    const std::array<CMidiNote*, 3> chain = {pNote, NoteAt(*mirrored, 1), NoteAt(*mirrored, 2)};
    // Precondition for the cases below: without a common end the notes would not be one chain, and
    // one row would be the wrong expectation.
    ASSERT_EQ(pNote->GetTiedEnd(), chain[2]->GetTiedEnd());
    ListHost host;
    CMidiEventListBox& box = host.Box();

    struct Case
    {
        const char* name;
        uint32_t nFilter;
        bool bNoteOffRow; // click the note-off row instead of the note row
        int nSelectedRows;
    };
    // With every kind shown, a click on either end selects the pair, two rows. With note-offs
    // hidden the same chain has just its note row to select.
    const Case cases[] = {
        {"every kind shown, the note clicked", kEveryKind, false, 2},
        {"every kind shown, the note-off clicked", kEveryKind, true, 2},
        {"note-offs hidden, the note clicked", CMidiEventListBox::kInitialFilter, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case ends with the chain still selected in the model, so the next one has to start by
        // clearing it.
        mirrored->Midi().UnselectAll(true);
        host.Show(pNote->GetTrack(), c.nFilter);
        EXPECT_EQ(CountRows(box, [](CMidiTrackEvent* p) { return dynamic_cast<CMidiNote*>(p) != nullptr; }), 1)
            << "one row for the tie chain";
        const int nNoteRow = host.RowOf(pNote);
        const int nEndRow = host.RowOf(pNote->GetTiedEnd());
        ASSERT_GE(nNoteRow, 0);
        if (c.bNoteOffRow) {
            ASSERT_GE(nEndRow, 0);
        }
        host.Click(c.bNoteOffRow ? nEndRow : nNoteRow);
        EXPECT_EQ(box.GetSelCount(), c.nSelectedRows);
        EXPECT_EQ(box.GetSel(nNoteRow), 1);
        if (c.nFilter == kEveryKind) {
            EXPECT_EQ(box.GetSel(nEndRow), 1) << "the note-off of the chain's last note goes along";
        } else {
            EXPECT_EQ(nEndRow, -1) << "no note-off row";
        }
        for (CMidiNote* pTied : chain)
            EXPECT_TRUE(pTied->IsSelected()) << "the model selects the whole chain";

        // Taking the last row out of the selection leaves the model's selection as it was.
        for (int i = box.GetCount() - 1; i >= 0; --i) {
            // A Control click toggles, and one click may take the partner row out as well. The
            // state is therefore read afresh for each row; clicking a row already out would select
            // it again.
            if (box.GetSel(i) == 1)
                host.Click(i, Qt::ControlModifier);
        }
        EXPECT_EQ(box.GetSelCount(), 0);
        for (CMidiNote* pTied : chain)
            EXPECT_TRUE(pTied->IsSelected());
    }
}

// An event with as many parameters as it is made with.
class CountedEvent : public TestChannelEvent
{
public:
    // The count is free of what the event really holds, so the drawing can be tried below and
    // above the ten columns.
    CountedEvent(uint32_t id, int nParams) : TestChannelEvent(id, 0xB0), m_nParams(nParams) {}
    int GetParamCount() const override { return m_nParams; }

private:
    int m_nParams;
};

// A lyric whose text is not its last field.
class WideLyric : public CMidiLyricText
{
public:
    explicit WideLyric(uint32_t id) : CMidiLyricText(id) {}
    // Seven fields put column 5 before the last cell, as in a controller's row, so the two
    // alignments are compared at the same column.
    int GetParamCount() const override { return 7; }
};

// A MIDI file of one track: volume at the start, then controller 1 every 10 ticks.
class ControllerFile
{
public:
    // Takes the first track whose first measure holds a controller event, as the loader decides
    // how parts and tracks are arranged. Both loops stop once it is found; callers assert that
    // Track() is not null before using it.
    explicit ControllerFile(int nSteps) : m_file(Controllers(nSteps))
    {
        EXPECT_TRUE(m_file.IsRead());
        CMidi& midi = m_file.Midi();
        for (int p = 0; p < midi.GetNumParts() && m_pTrack == nullptr; ++p) {
            CMidiPart* pPart = midi.GetPart(p);
            for (int t = 0; t < pPart->GetNumTracks(false) && m_pTrack == nullptr; ++t) {
                CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(t));
                if (pTrack->GetFirstMeasure() != nullptr
                    && !EventsOf<CMidiControlEvent>(pTrack->GetFirstMeasure()).empty())
                    m_pTrack = pTrack;
            }
        }
        EXPECT_NE(m_pTrack, nullptr);
    }
    CMidiTrack* Track() const { return m_pTrack; }

private:
    static Bytes Controllers(int nSteps)
    {
        Bytes events = Ev(0, {0xB0, 7, 100});
        // Times in the file are deltas: the first step follows the volume at once and each later
        // one comes 10 ticks on, so step i lies at 10 * i. The modulo keeps the value within 0 to
        // 127, since a data byte with its high bit set would be read as a status byte.
        for (int i = 0; i < nSteps; ++i)
            events = Cat({events, Ev(i == 0 ? 0 : 10, {0xB0, 1, static_cast<uint8_t>(i % 128)})});
        return Cat({SmfHeader(0, 1, kDivision), SmfTrack(Cat({events, EndOfTrack()}))});
    }

    // The track pointer leads into this document's model, so a ControllerFile has to outlive the
    // list that shows its track.
    SmfDocument m_file;
    CMidiTrack* m_pTrack = nullptr;
};

TEST(MidiEventListBox, ARowDrawsOneCellPerParameterUpToTenUnderTheHeaderLabels)
{
    ControllerFile file(1);
    ASSERT_NE(file.Track(), nullptr);
    CMidiMeasure* pMeasure = file.Track()->GetFirstMeasure();
    auto* pTwelve = new CountedEvent(9001, 12);
    auto* pOne = new CountedEvent(9002, 1);
    auto* pLyric = new WideLyric(9003);
    pLyric->SetTimes(0, 0);
    ASSERT_TRUE(pTwelve->InsertSelfToMeasure(pMeasure));
    ASSERT_TRUE(pOne->InsertSelfToMeasure(pMeasure));
    ASSERT_TRUE(pLyric->InsertSelfToMeasure(pMeasure));
    const CMidiControlEvent* pVolume = nullptr;
    for (CMidiControlEvent* p : EventsOf<CMidiControlEvent>(pMeasure)) {
        // The first measure also holds controller 1, so the volume is picked by its number.
        if (p->GetControllerNumber() == 7)
            pVolume = p;
    }
    ASSERT_NE(pVolume, nullptr);
    ASSERT_EQ(pVolume->GetParamCount(), 7);
    ListHost host;
    host.Show(file.Track(), kEveryKind);

    struct Case
    {
        const char* name;
        const CMidiTrackEvent* pEvent;
        int nCells;
        uint32_t nFifthAlignment; // of column 5; 0 without one
    };
    // Twelve parameters are cut to ten cells. With one parameter, cell 0 is also the last cell and
    // reaches the row's end.
    const Case cases[] = {
        {"twelve parameters", pTwelve, 10, 0},
        {"one parameter", pOne, 1, 0},
        {"a controller's short value", pVolume, 7, CMidiEventListBox::kDrawRight},
        {"a lyric's text", pLyric, 7, CMidiEventListBox::kDrawLeft},
    };
    CMidiEventListBox& box = host.Box();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nRow = host.RowOf(c.pEvent);
        ASSERT_GE(nRow, 0);
        // The cell count, rectangles and alignments asked for below are those of the row drawn
        // last, so Draw comes first in each case.
        const QRect row = host.Draw(nRow);
        ASSERT_EQ(box.GetDrawnCellCount(), c.nCells);
        EXPECT_EQ(box.GetCellRect(c.nCells - 1).right, row.right()) << "the last cell reaches the row's end";
        EXPECT_EQ(box.GetCellAlignment(0), CMidiEventListBox::kDrawLeft);
        // The last cell is left out here, having its own check above; a row of one cell has
        // nothing to compare.
        for (int i = 0; i + 1 < c.nCells; ++i) {
            const QWidget* pLabel = host.GetHeaderLabel(i);
            // Label and viewport sit in different widgets, so both are mapped to the window and
            // subtracted. A label at 85 with the viewport at 10 would give a cell starting at 75.
            const int nLeft = pLabel->mapTo(host.View().window(), QPoint(0, 0)).x()
                              - host.View().viewport()->mapTo(host.View().window(), QPoint(0, 0)).x();
            EXPECT_EQ(box.GetCellRect(i).left, nLeft) << "column " << i << " under its label";
        }
        if (c.nFifthAlignment != 0) {
            EXPECT_EQ(box.GetCellAlignment(5), c.nFifthAlignment);
        }
    }
}

TEST(MidiEventListBox, ScrollToTimeBringsTheFirstRowAtOrAfterTheTimeToTheTop)
{
    constexpr int kSteps = 60; // controller 1 at 0, 10, ... 590, after the volume at 0
    ControllerFile file(kSteps);
    ASSERT_NE(file.Track(), nullptr);
    ListHost host;
    host.Show(file.Track(), kEveryKind);
    CMidiEventListBox& box = host.Box();
    ASSERT_EQ(box.GetCount(), kSteps + 2) << "the controllers and the end of the track";
    QScrollBar* pBar = host.View().verticalScrollBar();
    ASSERT_GT(pBar->maximum(), 0) << "more rows than the window shows";
    // The scroll bar counts in rows here, so its maximum is also the highest row that can stand at
    // the top.
    const int nLastTop = pBar->maximum();

    struct Case
    {
        int64_t nTime;
        int nTop;
    };
    // Row 0 is the volume and row i + 1 the controller at 10 * i. Time 250 is step 25, row 26;
    // time 5 falls between steps and goes on to the one at 10, row 2; time 0 gives the volume, the
    // first of two rows at 0. Times past the end stop at the last top row. Of the negative times,
    // -1 goes to the top and -2 to the bottom.
    const Case cases[] = {
        {250, 26}, {-1, 0}, {100000, nLastTop}, {-2, nLastTop}, {0, 0}, {5, 2},
    };
    for (const Case& c : cases) {
        box.ScrollToTime(c.nTime);
        EXPECT_EQ(box.GetTopIndex(), c.nTop) << "time " << c.nTime;
    }
    box.ScrollToTime(100000);
    // Row 61 is the end of the track. Testing its bottom edge rules out a last row that is cut
    // off.
    EXPECT_TRUE(host.View().viewport()->rect().contains(
        host.View().visualRect(host.View().model()->index(kSteps + 1, 0)).bottomLeft()))
        << "the last row shows";
    box.ScrollToTime(250);
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(box.GetTopIndex(), 27) << "the list goes on scrolling";
}

// The list opens no edit in its rows; this one opens an edit of a note's velocity as the list's
// in-place machinery holds one.
class EditingListBox : public CMidiEventListBox
{
public:
    // The parameter is released from its smart pointer into the list's own slots. It takes the
    // time type and the event's value before its control is created, so the editor starts from the
    // current value. The event and column are recorded last, which is what marks the edit as open.
    CWnd* OpenEdit(CMidiTrackEvent* pEvent, int nColumn)
    {
        CMidiParam* pParam = pEvent->GetParam(nColumn).release();
        pParam->SetTimeType(GetTimeType());
        pParam->UpdateFromEvent();
        m_vParams[static_cast<size_t>(nColumn)] = pParam;
        m_vEditors[static_cast<size_t>(nColumn)] =
            pParam->CreateControl(CRect(0, 0, 80, 20), this, static_cast<unsigned int>(nColumn + 3));
        m_pEditedEvent = pEvent;
        m_nEditedColumn = nColumn;
        return m_vEditors[static_cast<size_t>(nColumn)];
    }
    bool IsEditOpen() const { return m_pEditedEvent != nullptr; }
};

TEST(MidiEventListBox, ApplyingAnOpenEditIsOneUndoStep)
{
    constexpr int kVelocity = 5;
    InstallMidiParamEditors();
    auto mirrored = TiedScore();
    CMidiNote* pNote = NoteAt(*mirrored, 0);
    ASSERT_NE(pNote, nullptr);
    const int nVelocity = pNote->GetVelocity();
    QListView view;
    view.resize(400, 200);
    EditingListBox box;
    ASSERT_TRUE(box.BindTo(&view));
    box.Init();
    box.SetTrack(pNote->GetTrack());
    box.ResetList();

    auto* pLine = qobject_cast<QLineEdit*>(box.OpenEdit(pNote, kVelocity)->m_hWnd);
    ASSERT_NE(pLine, nullptr);
    pLine->setText(QStringLiteral("33"));
    // Same event and same column as the open edit, but another object: the notice must be matched
    // by the parameter's address, not by what it describes.
    CMidiNumericParam foreign(CString("Velocity"), 10, pNote, kVelocity, 10);
    EXPECT_EQ(box.OnParamUpdate(0, static_cast<int64_t>(reinterpret_cast<intptr_t>(&foreign))), 0)
        << "a notice of a parameter of no open edit is passed over";
    box.OnApply();
    EXPECT_FALSE(box.IsEditOpen());
    Settle(*mirrored);
    EXPECT_EQ(NoteAt(*mirrored, 0)->GetVelocity(), 33);
    CUndoManager& history = mirrored->document->UndoManager();
    // Exactly one entry means that a single Undo has to bring the old velocity back. That velocity
    // was saved as a number, and the note is looked up again after each Settle.
    ASSERT_EQ(history.GetUndoStackLength(), 1);
    ASSERT_TRUE(history.Undo());
    Settle(*mirrored);
    EXPECT_EQ(NoteAt(*mirrored, 0)->GetVelocity(), nVelocity);
    box.ResetList();
}

} // namespace
} // namespace vq::test
