// The controllers view under the piano roll of the mido song: the velocity bars of the melody,
// the tempo steps of the part and the pan controller of the chord track, as shapes, as values
// per system and as pixels; the value scale; the lane values after the part grows; the page
// commands and the snap grid, which is the piano roll's.

#include "UI/MidiViews/MidiControllersView.h"

#include "MIDI/Model/MidiSystem.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Support/ScopedTheme.h"
#include "Support/ScoreBuilder.h"
#include "Support/Screenshot.h"
#include "UI/MidiDialogs/ControllerCombo.h"
#include "UI/MidiViews/MidiPianoRollFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>

#include <vector>

namespace vq::test {
namespace {

class MidiControllersViewTest : public MidiPianoRollFixture
{
protected:
    CMidiControllersView* OpenLanes()
    {
        CMidiPianoRoll* pRoll = OpenRoll();
        if (pRoll == nullptr)
            return nullptr;
        m_pRoll = pRoll;
        return ViewOf<CMidiControllersView>(m_pDocument);
    }
    // Chooses the lane as a user does in the corner's box.
    static void Choose(CMidiControllersView* pView, int nRow)
    {
        auto* pBox = qobject_cast<QComboBox*>(pView->GetControllerCmb()->m_hWnd);
        pBox->setCurrentIndex(nRow);
        QCoreApplication::processEvents();
    }
    struct Shape
    {
        int left;
        int top;
        int right;
        int bottom;
        bool operator==(const Shape&) const = default;
    };
    // The shapes of the system's first measure shape.
    static std::vector<Shape> ShapesOf(CMidiControllersView* pView, int nSystem)
    {
        std::vector<Shape> shapes;
        const auto& line = pView->GetLineShapes().at(0);
        auto it = line.begin();
        std::advance(it, nSystem);
        for (const CMidiRect* pShape : it->GetShapes())
            shapes.push_back({pShape->left, pShape->top, pShape->right, pShape->bottom});
        return shapes;
    }
    static int64_t MeasureTicks(CMidiControllersView* pView)
    {
        return pView->GetDisplayedPart()->GetFirstSystem()->GetMeasureBaseDuration();
    }
    // The client pixel of a lane point (x in ticks of the part, y in lane units).
    static QPoint Pixel(CMidiControllersView* pView, int64_t x, int y)
    {
        return QPoint(pView->GetLeftMargin() + static_cast<int>(static_cast<double>(x) * pView->GetXScale())
                          - pView->GetScrollPosition().x,
                      pView->GetTopMargin() + static_cast<int>(y * pView->GetYScale()) - pView->GetScrollPosition().y);
    }

    CMidiPianoRoll* m_pRoll = nullptr;
};

TEST_F(MidiControllersViewTest, TempoLevelsAndScalesAsTheLaneDrawsThem)
{
    const struct
    {
        int64_t nBPM;
        int y;
    } tempos[] = {{20, 127}, {120, 82}, {150, 69}, {300, 0}, {400, -45}, {10, 131}};
    for (const auto& c : tempos)
        EXPECT_EQ(CMidiControllersView::TempoToY(c.nBPM), c.y) << c.nBPM;

    const struct
    {
        int nLow;
        int nHigh;
        int nHeight;
        std::vector<int> values;
    } scales[] = {
        {0, 128, 128, {0, 20, 40, 60, 80, 100, 120}},
        {20, 300, 128, {50, 100, 150, 200, 250}},
        {0, 128, 64, {0, 50, 100}},
        {0, 128, 10, {0, 100}},
        {0, 128, 0, {}},
    };
    for (const auto& c : scales) {
        const auto marks = CMidiControllersView::ScaleMarks(0, c.nHeight, c.nLow, c.nHigh);
        std::vector<int> values;
        for (const auto& mark : marks)
            values.push_back(mark.nValue);
        EXPECT_EQ(values, c.values) << c.nLow << ".." << c.nHigh << " in " << c.nHeight;
        for (const auto& mark : marks)
            EXPECT_EQ(mark.y, c.nHeight
                                  - static_cast<int>(static_cast<double>(mark.nValue - c.nLow) / (c.nHigh - c.nLow)
                                                     * c.nHeight))
                << mark.nValue;
    }
    EXPECT_EQ(CMidiControllersView::ScaleStep(128, 128), 20);
    EXPECT_EQ(CMidiControllersView::ScaleStep(280, 128), 50);
    EXPECT_EQ(CMidiControllersView::ScaleStep(128, 1000), 2);
    EXPECT_EQ(CMidiControllersView::ScaleStep(128, 2000), 1);
}

// A fraction of a 4/4 measure of four quarters at the positions 4000, 12000, 20000 and 28000
// lies between the quarters around its time; the measure's start and end bound the rest.
TEST(MidiControllersViewTempoPosition, BetweenTheEventsAroundTheTime)
{
    constexpr uint32_t kMiddle = 0x88004;
    ScoreBuilder score(1, 2);
    score.Meter(0, 0, 4, 4);
    for (const int32_t nPosition : {4000, 12000, 20000, 28000})
        score.Chord(0, 0, nPosition, 0, 4, 0, {kMiddle});
    score.Measure(0, 0)->SetupTimePositions(false);
    ASSERT_GT(score.Measure(0, 0)->GetTimeSignatureDuration(), 0);
    const struct
    {
        double fFraction;
        int nPosition;
    } cases[] = {{0.0, 4000},   {0.125, 8000},  {0.25, 12000}, {0.625, 24000},
                 {0.75, 28000}, {0.875, 30384}, {1.0, 32768}};
    for (const auto& c : cases)
        EXPECT_EQ(CMidiControllersView::FindXPositionForTempo(score.Measure(0, 0), c.fFraction), c.nPosition)
            << c.fFraction;
    EXPECT_EQ(CMidiControllersView::FindXPositionForTempo(nullptr, 0.5), 0);
}

TEST_F(MidiControllersViewTest, EachLaneShowsItsValuesAsShapesAndPixels)
{
    CMidiControllersView* pView = OpenLanes();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetControllerCmb(), nullptr);
    ASSERT_EQ(pView->GetDisplayedTrack(), m_pRoll->GetDisplayedTrack()) << "the melody in both panes";
    // The lane fills the pane's height.
    EXPECT_NEAR(pView->GetYScale(), (Client(pView).Height() - pView->GetTopMargin()) / 128.0, 1e-9);
    const int64_t d = MeasureTicks(pView);
    const int nBeat = static_cast<int>(d / 3);

    // Velocity: a bar at each melody note's start up to 127 − velocity; 90, 80 and 100.
    EXPECT_EQ(pView->GetLaneKind(), CMidiControllersView::kLaneVelocity);
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{-1, 37, 1, 128}, {nBeat - 1, 47, nBeat + 1, 128}}));
    EXPECT_EQ(ShapesOf(pView, 1), (std::vector<Shape>{{-1, 27, 1, 128}}));
    QImage image = Grab(pView);
    for (const int64_t x : {int64_t{0}, int64_t{nBeat}, d}) {
        const QPoint p = Pixel(pView, x, 100);
        EXPECT_EQ(image.pixel(p), Rgb(CMidiControllersView::kVelocityColor)) << "bar at " << x;
        const QPoint between = Pixel(pView, x + nBeat / 2, 100);
        EXPECT_NE(image.pixel(between), Rgb(CMidiControllersView::kVelocityColor)) << "no bar after " << x;
    }

    // Tempo: 100 from the start (the step from 120 at the first event), 150 from the second
    // measure on; systems without a change carry the value on.
    Choose(pView, CMidiControllersView::kLaneTempo);
    EXPECT_EQ(pView->GetLaneKind(), CMidiControllersView::kLaneTempo);
    const std::vector<int32_t>& tempo = pView->GetLaneValues();
    ASSERT_EQ(tempo.size(), static_cast<size_t>(pView->GetDisplayedPart()->GetNumSystems()));
    ASSERT_GE(tempo.size(), 2u);
    EXPECT_EQ(tempo[0], 100);
    for (size_t i = 1; i < tempo.size(); ++i)
        EXPECT_EQ(tempo[i], 150) << "system " << i;
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{0, 82, 0, 82}}));
    EXPECT_EQ(ShapesOf(pView, 1), (std::vector<Shape>{{0, 91, 0, 91}})) << "from 100 in the first system";
    image = Grab(pView);
    const QRgb orange = Rgb(CMidiControllersView::kValueColor);
    EXPECT_EQ(image.pixel(Pixel(pView, d / 2, CMidiControllersView::TempoToY(100))), orange);
    EXPECT_EQ(image.pixel(Pixel(pView, d + d / 2, CMidiControllersView::TempoToY(150))), orange);
    EXPECT_NE(image.pixel(Pixel(pView, d / 2, CMidiControllersView::TempoToY(150))), orange);

    // Pan of the chord track: its one event at the start gives the level from the first system
    // on, with no step.
    ASSERT_TRUE(Trigger(cmd::kNextPage));
    ASSERT_EQ(pView->GetDisplayedTrack()->GetDisplayName(false), m_pRoll->GetDisplayedTrack()->GetDisplayName(false));
    Choose(pView, 10 + 1);
    EXPECT_EQ(pView->GetLaneKind(), 11);
    for (const int32_t nValue : pView->GetLaneValues())
        EXPECT_EQ(nValue, 30);
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{0, 97, 0, 97}}));
    image = Grab(pView);
    EXPECT_EQ(image.pixel(Pixel(pView, d / 2, 97)), orange);
    EXPECT_EQ(image.pixel(Pixel(pView, d + d / 2, 97)), orange);
    // Back to the velocities: the chords' two notes start together.
    Choose(pView, CMidiControllersView::kLaneVelocity);
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{-1, 57, 1, 128}, {-1, 57, 1, 128}}));
}

TEST_F(MidiControllersViewTest, LaneValuesCoverSystemsTheModelGainsOrAnotherPartHas)
{
    CMidiControllersView* pView = OpenLanes();
    ASSERT_NE(pView, nullptr);
    Choose(pView, CMidiControllersView::kLaneTempo);
    CMidiPart* pPart = pView->GetDisplayedPart();
    const int nBefore = pPart->GetNumSystems();
    // As a paste beyond the end does: new systems, then the rebuild hint.
    for (int i = 0; i < 40; ++i)
        pPart->AppendNewSystem(true);
    pPart->UpdateSystemStartTimes();
    m_pDocument->UpdateAllViews(nullptr, CMidiView::kHintRebuild, nullptr);
    ASSERT_EQ(pPart->GetNumSystems(), nBefore + 40);
    EXPECT_EQ(pView->GetLaneValues().size(), static_cast<size_t>(nBefore + 40));
    EXPECT_EQ(pView->GetLaneValues().back(), 150);
    EXPECT_EQ(pView->GetLineShapes().at(0).size(), static_cast<size_t>(pPart->GetNumSystemsWithRests()));
    // Showing the same track again rebuilds from the part as it is now.
    for (int i = 0; i < 10; ++i)
        pPart->AppendNewSystem(true);
    pPart->UpdateSystemStartTimes();
    pView->SetDisplayedTrack(pView->GetDisplayedTrack());
    pView->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(pView->GetLaneValues().size(), static_cast<size_t>(nBefore + 50));
}

TEST_F(MidiControllersViewTest, PagesStepThroughTheTracksAndTheSnapGridIsThePianoRolls)
{
    CMidiControllersView* pView = OpenLanes();
    ASSERT_NE(pView, nullptr);
    CMidiTrack* pMelody = pView->GetDisplayedTrack();
    CMidi* pMidi = pView->GetMidi();
    pView->OnPrevPage();
    EXPECT_EQ(pView->GetDisplayedTrack(), pMidi->GetPrevTrack(pMelody));
    CTestCmdUI state;
    pView->OnUpdatePrevPage(&state);
    EXPECT_FALSE(state.m_bEnabled) << "no track before the first";
    pView->OnNextPage();
    pView->OnNextPage();
    pView->OnUpdateNextPage(&state);
    EXPECT_FALSE(state.m_bEnabled) << "no track after the chords";
    pView->OnUpdatePrevPage(&state);
    EXPECT_TRUE(state.m_bEnabled);
}

// A file without tempo events, with a note of no length and a note held over a bar line.
TEST_F(MidiControllersViewTest, EdgesOfTheLanes)
{
    const std::string path = PathOf("lanes.mid");
    ASSERT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_lanes.py '" + path + "'"), "");
    m_pDocument = Open(path);
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_NE(m_pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr), nullptr);
    auto* pView = ViewOf<CMidiControllersView>(m_pDocument);
    ASSERT_NE(pView, nullptr);
    CMidi* pMidi = pView->GetMidi();
    ASSERT_NE(pView->GetDisplayedTrack(), nullptr)
        << pMidi->GetNumParts() << " parts, tempo track " << pMidi->GetTempoTrack() << ", "
        << pMidi->GetPart(0)->GetNumTracks(false) << " tracks";
    const int64_t d = MeasureTicks(pView);
    const int nBeat = static_cast<int>(d / 4);

    // The note of no length ends the first measure's bars; the held note has one bar, at its
    // start, none where it goes on.
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{-1, 63, 1, 128}}));
    EXPECT_EQ(ShapesOf(pView, 1), (std::vector<Shape>{{nBeat - 1, 27, nBeat + 1, 128}}));
    EXPECT_TRUE(ShapesOf(pView, 2).empty());

    // No tempo at all: 120 everywhere.
    Choose(pView, CMidiControllersView::kLaneTempo);
    for (const int32_t nValue : pView->GetLaneValues())
        EXPECT_EQ(nValue, 120);
    for (size_t i = 0; i < pView->GetLaneValues().size(); ++i)
        for (const Shape& shape : ShapesOf(pView, static_cast<int>(i)))
            EXPECT_EQ(shape.top, 82) << "system " << i;
    const QRgb orange = Rgb(CMidiControllersView::kValueColor);
    EXPECT_EQ(Grab(pView).pixel(Pixel(pView, d / 2, 82)), orange);

    // The volume's first event, in the middle of the first measure: its own level before it.
    Choose(pView, 7 + 1);
    EXPECT_EQ(ShapesOf(pView, 0), (std::vector<Shape>{{0, 67, 2 * nBeat, 67}}));
    for (const int32_t nValue : pView->GetLaneValues())
        EXPECT_EQ(nValue, 60);
    EXPECT_EQ(Grab(pView).pixel(Pixel(pView, nBeat / 2, 67)), orange);
}

// The snap grid given to the lower pane is the piano roll's, which snaps its selected notes.
TEST_F(MidiControllersViewTest, SnapCommandsGoToThePianoRoll)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    auto* pRoll = dynamic_cast<CMidiPianoRoll*>(pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
    ASSERT_NE(pRoll, nullptr);
    auto* pView = ViewOf<CMidiControllersView>(pDocument);
    ASSERT_NE(pView, nullptr);
    const auto save = [&](const char* pszName) {
        const std::string path = PathOf(pszName);
        EXPECT_TRUE(pDocument->OnSaveDocument(path.c_str()));
        return ReadFile(path);
    };
    const Bytes before = save("before.zaz");
    pRoll->OnEditSelectAll();
    ASSERT_TRUE(pRoll->GetDisplayedTrack()->HasSelected());
    pView->OnNoteSnap(cmd::kSnapWhole);
    EXPECT_EQ(pView->GetMidi()->GetSnapCommand(), static_cast<uint32_t>(cmd::kSnapWhole));
    EXPECT_NE(save("snapped.zaz"), before) << "the piano roll snapped its selected notes";
}

// The lane of each kind under the piano roll, light and dark.
TEST_F(MidiControllersViewTest, ScreenshotOfTheLanes)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QImage themes[2];
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        ScopedTheme theme(nTheme == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                      : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        CMidiControllersView* pView = OpenLanes();
        ASSERT_NE(pView, nullptr);
        QImage lanes;
        for (const int nRow : {CMidiControllersView::kLaneVelocity, CMidiControllersView::kLaneTempo, 11}) {
            if (nRow == 11)
                pView->OnNextPage();
            Choose(pView, nRow);
            // The whole pane, with the chooser in its corner.
            const QImage image = pView->m_hWnd->grab().toImage();
            lanes = lanes.isNull() ? image : Joined(lanes, image, true);
        }
        themes[nTheme] = lanes;
        CloseEveryDocument();
    }
    ASSERT_TRUE(SaveSideBySide(themes[0], themes[1], path));
}

} // namespace
} // namespace vq::test
