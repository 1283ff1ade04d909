// The piano roll of a long track in the program started in process and offscreen: one track of
// 100,000 sixteenths (6,250 measures of 4/4 at division 480) in a piano-roll window of
// 1280 × 800. The paint of the visible window (the cached picture made again) at the default
// zoom scrolled to the middle, and zoomed out to an x scale of 0.01 (aim: 16 ms each); a mouse
// move that changes the hovered note, with its repaint (aim: 2 ms); the rebuild of hint 0
// (aim: 150 ms). The event list of the same track: its rebuild (aim: 50 ms, at most 16 bytes a
// row beyond the events), a page down with its repaint (aim: 16 ms, painting only the rows
// shown) and a scroll to the middle time (aim: 1 ms). The track overview of 16 tracks x 2,000
// measures of 4/4 (a quarter a beat in every track): the paint of the visible window scrolled to
// the middle (aim: 16 ms) and the rebuild of hint 0 (aim: 200 ms). Not a test: it reports figures.

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"
#include "Support/StartedProgram.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiBaseFrame.h"
#include "UI/MidiViews/MidiEventList.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/VelzaQuorn4Doc.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace vq;

// Ticks in a quarter note, written to both file headers as two bytes, high byte first: 480 becomes
// 1 and 224. It must stay below 0x8000, because the top bit of that field switches a MIDI file to
// SMPTE time, and must divide by 4 for kSixteenth to be exact, here 120.
constexpr int kDivision = 480;
constexpr int kNotes = 100000;
constexpr int kSixteenth = kDivision / 4;

// The track count in the header of ManyTracksFile is written as a single byte holding
// kOverviewTracks + 1, so this can be 254 at most. Above 16, channels start to repeat.
constexpr int kOverviewTracks = 16;
constexpr int kOverviewMeasures = 2000;

// The benchmark functions take nothing but the state, so main hands them the views here. A pointer
// stays null when its view could not be made, and the benchmarks that use it then skip with an
// error. Nothing here owns or deletes the views.
CMidiPianoRoll* g_pRoll = nullptr;
CMidiEventList* g_pList = nullptr;
CMidiOverView* g_pOverview = nullptr;

// Appends the four bytes high byte first, as MIDI files store numbers: 0x1234 becomes 0, 0, 0x12,
// 0x34.
void Put32(std::vector<uint8_t>& bytes, uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(n >> shift));
}

// Splits the number into groups of 7 bits, collected low group first and written in reverse, with
// the high bit set on all but the last byte. 480 is 3 * 128 + 96, so it becomes 0x83 0x60; 120
// fits one byte, 0x78.
void PutVarLen(std::vector<uint8_t>& bytes, uint32_t n)
{
    // Five groups of 7 bits cover the 32 bits of the argument.
    uint8_t buffer[5];
    int count = 0;
    // The body runs once even for 0, since a delta time of zero still needs its one byte.
    do {
        buffer[count++] = static_cast<uint8_t>(n & 0x7F);
        n >>= 7;
    } while (n != 0);
    while (count > 1)
        bytes.push_back(static_cast<uint8_t>(buffer[--count] | 0x80));
    bytes.push_back(buffer[0]);
}

// The length goes before the events and counts them alone, without the 8 bytes of tag and length,
// so the events must be complete, End of Track included, when this is called.
void PutTrack(std::vector<uint8_t>& file, const std::vector<uint8_t>& events)
{
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    Put32(file, static_cast<uint32_t>(events.size()));
    file.insert(file.end(), events.begin(), events.end());
}

// A format-1 file: a tempo track with 4/4, and the track of sixteenths walking up and down two
// octaves from middle C.
std::vector<uint8_t> LongTrackFile()
{
    // Header of 6 bytes: format 1, two tracks. The count must match the number of PutTrack calls
    // below; the division follows as the last two bytes.
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2};
    file.push_back(static_cast<uint8_t>(kDivision >> 8));
    file.push_back(static_cast<uint8_t>(kDivision & 0xFF));
    // Three events at tick 0: a tempo of 0x07A120 = 500,000 microseconds a quarter (120 a minute),
    // the time signature, whose denominator is stored as a power of two (2 for quarters), and End
    // of Track.
    std::vector<uint8_t> tempo{0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x58, 4, 4, 2, 24, 8, 0, 0xFF, 0x2F, 0};
    PutTrack(file, tempo);
    std::vector<uint8_t> notes;
    for (int i = 0; i < kNotes; ++i) {
        // Steps 0 to 23 give pitches 60 to 83 and steps 24 to 47 give 84 down to 61, so
        // neighbouring notes are a semitone apart, also where the cycle starts again.
        // BM_MouseMoveToAnotherNote relies on the first two being 60 and 61.
        const int nStep = i % 48;
        const auto nPitch = static_cast<uint8_t>(60 + (nStep < 24 ? nStep : 48 - nStep));
        // The delta of 0 starts a note at the tick where the one before ended, so note i begins at
        // tick i * 120 without gaps.
        PutVarLen(notes, 0);
        notes.insert(notes.end(), {0x90, nPitch, 80});
        PutVarLen(notes, kSixteenth);
        notes.insert(notes.end(), {0x80, nPitch, 0});
    }
    notes.insert(notes.end(), {0, 0xFF, 0x2F, 0});
    PutTrack(file, notes);
    return file;
}

// A format-1 file: a tempo track with 4/4, and 16 tracks of quarters, each track in its own
// octave band and on its own channel, rising and falling over an octave.
std::vector<uint8_t> ManyTracksFile()
{
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, kOverviewTracks + 1};
    file.push_back(static_cast<uint8_t>(kDivision >> 8));
    file.push_back(static_cast<uint8_t>(kDivision & 0xFF));
    std::vector<uint8_t> tempo{0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x58, 4, 4, 2, 24, 8, 0, 0xFF, 0x2F, 0};
    PutTrack(file, tempo);
    for (int track = 0; track < kOverviewTracks; ++track) {
        std::vector<uint8_t> notes;
        // Channel 9, counted from 0, is the percussion channel of General MIDI, so track 9 is
        // moved to channel 10, which it shares with track 10.
        const auto nChannel = static_cast<uint8_t>(track % 16 == 9 ? 10 : track % 16);
        // Bases run from 28 to 84 in steps of 8, and a track rises 8 semitones above its base, so
        // the highest pitch is 92. The bands repeat after 8 tracks: tracks 0 and 8 both cover 28
        // to 36.
        const int nBase = 28 + (track % 8) * 8;
        for (int i = 0; i < kOverviewMeasures * 4; ++i) {
            // Adding the track number shifts the 16-step cycle, so tracks in the same band do not
            // play the same pitch at the same time.
            const int nStep = (i + track) % 16;
            const auto nPitch = static_cast<uint8_t>(nBase + (nStep < 8 ? nStep : 16 - nStep));
            PutVarLen(notes, 0);
            notes.insert(notes.end(), {static_cast<uint8_t>(0x90 | nChannel), nPitch, 80});
            PutVarLen(notes, kDivision);
            notes.insert(notes.end(), {static_cast<uint8_t>(0x80 | nChannel), nPitch, 0});
        }
        notes.insert(notes.end(), {0, 0xFF, 0x2F, 0});
        PutTrack(file, notes);
    }
    return file;
}

// A Qt scroll area draws its contents on its viewport, a child widget, so that is the widget to
// repaint; a view whose window is no scroll area is painted directly.
QWidget* Viewport(CView* pView)
{
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pView->m_hWnd);
    return pArea != nullptr ? pArea->viewport() : pView->m_hWnd;
}

// The whole visible window painted, its cached picture made again first.
void PaintAll(CMidiViewBase* pView)
{
    // The hint has to come before the repaint; without it the loops would time the copying of a
    // finished picture.
    pView->OnUpdate(nullptr, CMidiView::kHintEditMark, nullptr);
    // repaint() paints before it returns, where update() would just queue the work outside the
    // timed loop. It does nothing for a hidden widget, which is why main shows the window first.
    Viewport(pView)->repaint();
}

void BM_PaintScrolledToTheMiddle(benchmark::State& state)
{
    if (g_pRoll == nullptr) {
        state.SkipWithError("no piano roll");
        return;
    }
    // The roll is shared with the other benchmarks, so the scale is set here and not assumed. The
    // zoom precedes the scroll so that the middle is taken from the range at this scale.
    g_pRoll->Zoom(CMidiPianoRoll::kInitialXScale, g_pRoll->GetYScale());
    g_pRoll->OnHScroll2(CScrView::kSbThumbTrack, g_pRoll->GetScrollRangeSize().cx / 2);
    for (auto _ : state)
        PaintAll(g_pRoll);
    // Shows that the scroll took effect: 0 would mean the start of the track was painted.
    state.counters["scroll_x"] = g_pRoll->GetScrollPosition().x;
}
BENCHMARK(BM_PaintScrolledToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_PaintZoomedOut(benchmark::State& state)
{
    if (g_pRoll == nullptr) {
        state.SkipWithError("no piano roll");
        return;
    }
    // At this scale a sixteenth of 120 ticks is 1.2 pixels wide and a measure of 1,920 ticks 19.2,
    // so a window of 1280 pixels holds about 66 measures, some 1,000 notes.
    g_pRoll->Zoom(0.01, g_pRoll->GetYScale());
    for (auto _ : state)
        PaintAll(g_pRoll);
    // Read back from the view before the scale is restored, so it reports the scale that was
    // really painted.
    state.counters["x_scale"] = g_pRoll->GetXScale();
    g_pRoll->Zoom(CMidiPianoRoll::kInitialXScale, g_pRoll->GetYScale());
}
BENCHMARK(BM_PaintZoomedOut)->Unit(benchmark::kMillisecond);

// Back and forth between two neighbouring notes of the middle row band.
void BM_MouseMoveToAnotherNote(benchmark::State& state)
{
    if (g_pRoll == nullptr) {
        state.SkipWithError("no piano roll");
        return;
    }
    // Brings the first notes into view horizontally; the paint that follows settles the window
    // before timing begins.
    g_pRoll->OnHScroll2(CScrView::kSbThumbTrack, 0);
    Viewport(g_pRoll)->repaint();
    // The first two notes, pitches 60 and 61, side by side.
    const auto pointOf = [](int nIndex) {
        // Aims 20 ticks into a note of 120, clear of its left edge: tick 20 for note 0 and tick
        // 140 for note 1.
        const int x = g_pRoll->GetLeftMargin() + static_cast<int>((nIndex * kSixteenth + 20) * g_pRoll->GetXScale())
                      - g_pRoll->GetScrollPosition().x;
        // A pitch takes 256 units, counted down from the top. 0x7F80 is 127 * 256 + 128, so the
        // point falls in the middle of the row: pitch 60 gives 17280 and pitch 61 gives 17024, one
        // row higher.
        const int y = g_pRoll->GetTopMargin() + static_cast<int>((0x7F80 - 256 * (60 + nIndex)) * g_pRoll->GetYScale())
                      - g_pRoll->GetScrollPosition().y;
        return CPoint(x, y);
    };
    int nIndex = 0;
    int nChanged = 0;
    for (auto _ : state) {
        const CMidiRect* pBefore = g_pRoll->GetHoveredShape();
        g_pRoll->OnMouseMove(0, pointOf(nIndex));
        g_pRoll->OnSetCursor(g_pRoll, 1, 0);
        Viewport(g_pRoll)->repaint();
        // Counts the moves that ended on a different note. The old pointer is compared, not read.
        // A changed_share well below 1 means the time is partly that of moves which changed
        // nothing.
        nChanged += g_pRoll->GetHoveredShape() != pBefore && g_pRoll->GetHoveredShape() != nullptr ? 1 : 0;
        nIndex = 1 - nIndex;
    }
    state.counters["changed_share"] = static_cast<double>(nChanged) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MouseMoveToAnotherNote)->Unit(benchmark::kMicrosecond);

void BM_RebuildOnHint0(benchmark::State& state)
{
    if (g_pRoll == nullptr) {
        state.SkipWithError("no piano roll");
        return;
    }
    for (auto _ : state)
        g_pRoll->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    state.counters["measures"] = static_cast<double>(g_pRoll->GetLineShapes()[0].size());
}
BENCHMARK(BM_RebuildOnHint0)->Unit(benchmark::kMillisecond);

void BM_EventListResetList(benchmark::State& state)
{
    if (g_pList == nullptr) {
        state.SkipWithError("no event list");
        return;
    }
    CMidiEventListBox& box = g_pList->GetListBox();
    for (auto _ : state)
        box.ResetList();
    state.counters["rows"] = box.GetCount();
    // The lower bound of 1 keeps an empty list from dividing by zero.
    state.counters["bytes_per_row"] =
        static_cast<double>(box.GetRowBytes()) / static_cast<double>(std::max(box.GetCount(), 1));
}
BENCHMARK(BM_EventListResetList)->Unit(benchmark::kMillisecond);

void BM_EventListPageDown(benchmark::State& state)
{
    if (g_pList == nullptr) {
        state.SkipWithError("no event list");
        return;
    }
    CMidiEventListBox& box = g_pList->GetListBox();
    QListView* pView = box.GetListView();
    box.ScrollToTime(0);
    pView->viewport()->repaint();
    // Whole rows that fit, plus two for rows cut off at the top and bottom. It is the yardstick
    // for rows_painted, which should not exceed it by much.
    const int nVisible = pView->viewport()->height() / std::max(box.GetItemHeight(0), 1) + 2;
    int nMostPainted = 0;
    for (auto _ : state) {
        // The box keeps a running total, so the difference across the repaint is what this page
        // painted; the largest page is reported.
        const int nBefore = box.GetPaintedRows();
        // At the end of the list the bar stays at its maximum, and further rounds repaint the last
        // page without scrolling.
        pView->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pView->viewport()->repaint();
        nMostPainted = std::max(nMostPainted, box.GetPaintedRows() - nBefore);
    }
    state.counters["rows_painted"] = nMostPainted;
    state.counters["rows_visible"] = nVisible;
}
BENCHMARK(BM_EventListPageDown)->Unit(benchmark::kMillisecond);

void BM_EventListScrollToTheMiddle(benchmark::State& state)
{
    if (g_pList == nullptr) {
        state.SkipWithError("no event list");
        return;
    }
    CMidiEventListBox& box = g_pList->GetListBox();
    // Half of 100,000 * 120 ticks, that is 6,000,000.
    const int64_t nMiddle = static_cast<int64_t>(kNotes) * kSixteenth / 2;
    bool bAtTop = false;
    for (auto _ : state) {
        // Going back to the start makes the next scroll a real move; the reported time covers both
        // scrolls.
        box.ScrollToTime(0);
        box.ScrollToTime(nMiddle);
    }
    const CMidiTrackEvent* pTop = box.GetEvent(box.GetTopIndex());
    // Checks the last scroll: the top row must hold an event at the middle time or later. An empty
    // row counts as a failure, reported as 0.
    bAtTop = pTop != nullptr && pTop->GetAbsTime(box.GetTimeType()) >= nMiddle;
    state.counters["top_at_time"] = bAtTop ? 1 : 0;
}
BENCHMARK(BM_EventListScrollToTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_OverviewPaintScrolledToTheMiddle(benchmark::State& state)
{
    if (g_pOverview == nullptr) {
        state.SkipWithError("no overview");
        return;
    }
    // No zoom is set here, so the overview is painted at the scale it already has.
    g_pOverview->OnHScroll2(CScrView::kSbThumbTrack, g_pOverview->GetScrollRangeSize().cx / 2);
    for (auto _ : state)
        PaintAll(g_pOverview);
    state.counters["scroll_x"] = g_pOverview->GetScrollPosition().x;
    state.counters["lines"] = static_cast<double>(g_pOverview->GetLineShapes().size());
}
BENCHMARK(BM_OverviewPaintScrolledToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_OverviewRebuildOnHint0(benchmark::State& state)
{
    if (g_pOverview == nullptr) {
        state.SkipWithError("no overview");
        return;
    }
    for (auto _ : state)
        g_pOverview->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    // Lines may differ in length, so the longest one is reported; 0 would mean that there are no
    // lines.
    size_t nMeasures = 0;
    for (const auto& line : g_pOverview->GetLineShapes())
        nMeasures = std::max(nMeasures, line.size());
    state.counters["measures_per_line"] = static_cast<double>(nMeasures);
}
BENCHMARK(BM_OverviewRebuildOnHint0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Locals are destroyed in reverse order, so the program goes before the QApplication its
    // widgets need, and this object goes last.
    test::ProgramProcess process;
    QApplication application(argc, argv);
    test::InstallProgramLayers();
    test::StartedProgram program(argc, argv);
    if (program.bStarted) {
        // Set before either file is opened, so that it already holds for both.
        program.pApp->SetHiddenPropertyValue_bool(CMidiBaseFrame::kPropShowConvertInfo, false);
        const QString path = program.folder.path() + "/long.mid";
        QFile file(path);
        const std::vector<uint8_t> bytes = LongTrackFile();
        // If the file cannot be written, the open below has nothing to read; a null document then
        // leaves the view pointers null and the benchmarks skip.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
            file.close();
        }
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(program.pApp->OpenDocumentFile(path.toUtf8().constData()));
        if (pDocument != nullptr)
            g_pRoll = dynamic_cast<CMidiPianoRoll*>(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
        if (g_pRoll != nullptr) {
            auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            pMainFrame->m_hWnd->resize(1280, 800);
            pMainFrame->m_hWnd->show();
            if (QMdiSubWindow* pWindow = qobject_cast<QMdiSubWindow*>(g_pRoll->GetParentFrame()->m_hWnd))
                pWindow->resize(1280, 800);
            // Delivers the pending show, resize and paint events now, so that they do not fall
            // into the first timed loop.
            QCoreApplication::processEvents();
            // Lists the track the roll displays, so both views measure the same 100,000 notes;
            // without a roll there is no list either.
            g_pList = dynamic_cast<CMidiEventList*>(
                pDocument->NewMidiView(kMidiViewEventList, nullptr, g_pRoll->GetDisplayedTrack()));
            if (g_pList != nullptr) {
                if (QMdiSubWindow* pWindow = qobject_cast<QMdiSubWindow*>(g_pList->GetParentFrame()->m_hWnd))
                    pWindow->resize(1280, 800);
                QCoreApplication::processEvents();
            }
        }
    }
    if (program.bStarted) {
        const QString path = program.folder.path() + "/tracks.mid";
        QFile file(path);
        const std::vector<uint8_t> bytes = ManyTracksFile();
        if (file.open(QIODevice::WriteOnly)) {
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
            file.close();
        }
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(program.pApp->OpenDocumentFile(path.toUtf8().constData()));
        if (pDocument != nullptr)
            g_pOverview = dynamic_cast<CMidiOverView*>(pDocument->NewMidiView(kMidiViewOverview, nullptr, nullptr));
        if (g_pOverview != nullptr) {
            if (QMdiSubWindow* pWindow = qobject_cast<QMdiSubWindow*>(g_pOverview->GetParentFrame()->m_hWnd))
                pWindow->resize(1280, 800);
            QCoreApplication::processEvents();
        }
    }
    // The views are ready before the benchmarks start, so loading the files is not part of the
    // reported times.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The views belong to the program, which is destroyed on return from main, so the pointers are
    // dropped first.
    g_pRoll = nullptr;
    g_pList = nullptr;
    g_pOverview = nullptr;
    return 0;
}
