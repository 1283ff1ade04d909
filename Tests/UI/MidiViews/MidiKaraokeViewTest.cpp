// The karaoke view on a score with a repeat and on files written by mido: the lines its
// syllables make (verses by pass, the gap of a measure without lyrics, the shown texts), the
// position for a time, the alignment and page jump of the "Scroll ball" mode, the text sizes,
// the repaints the play time asks for, and what it draws at a fixed time, probed by pixel.

#include "UI/MidiViews/MidiKaraokeView.h"

#include "MIDI/Model/Hint.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Support/PaintCanvas.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/Themes/DarkTheme.h"

#include <QtCore/QEvent>
#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kC4 = 0x87FFE;

KaraokeSyllable Syllable(int64_t nStart, int64_t nDuration, int32_t nLeft, int32_t nRight)
{
    KaraokeSyllable s;
    s.syllable = CMidiSyllabe(nStart, nDuration, CString("la"), ' ', 0);
    s.nLeftX = nLeft;
    s.nRightX = nRight;
    return s;
}

std::string Text(const KaraokeSyllable& s)
{
    return s.syllable.GetText().GetString();
}

QRgb Rgb(COLORREF clr)
{
    return qRgb(clr & 0xFF, (clr >> 8) & 0xFF, (clr >> 16) & 0xFF);
}

// Before the first syllable one pixel a tick; between two in proportion; after the end of the
// last at its rate; the index found is kept as the start of the next search.
TEST(KaraokeLine, PositionForATime)
{
    CKaraokeLine empty;
    EXPECT_EQ(empty.FindPosForTime(500, true), 0);

    CKaraokeLine line;
    line.m_syllables = {Syllable(100, 0, 0, 50), Syllable(200, 0, 50, 120), Syllable(400, 100, 120, 200)};
    const struct
    {
        int64_t nTime;
        int32_t nX;
        int32_t nIndex;
    } rows[] = {
        {40, -60, -1}, {100, 0, 0},   {150, 25, 0}, {300, 85, 1},  {450, 160, 2},
        {500, 200, 3}, {600, 280, 3}, {250, 67, 1}, {0, -100, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nTime);
        EXPECT_EQ(line.FindPosForTime(row.nTime, true), row.nX);
        EXPECT_EQ(line.m_nCurrent, row.nIndex);
    }
    line.m_nCurrent = 1;
    EXPECT_EQ(line.FindPosForTime(600, false), 280);
    EXPECT_EQ(line.m_nCurrent, 1) << "kept without remembering";
}

// The sung syllables fade from the lyric text at the ball to the background at the left edge;
// a ball at the edge or left of it (a window under ten pixels wide) leaves the background.
TEST(KaraokeLine, FadeOfTheSungSyllables)
{
    const struct
    {
        int nCentre;
        int nBallX;
        COLORREF clr;
    } rows[] = {
        {50, 100, 0x808080},  {100, 100, 0x000000}, {1, 100, 0xFDFDFD}, {0, 100, 0xFFFFFF},
        {-20, 100, 0xFFFFFF}, {5, 0, 0xFFFFFF},     {5, -40, 0xFFFFFF},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CMidiKaraokeView::FadedColor(0xFFFFFF, 0x000000, row.nCentre, row.nBallX), row.clr)
            << row.nCentre << " " << row.nBallX;
    EXPECT_EQ(CMidiKaraokeView::FadedColor(0x000000, 0x00FFFF, 64, 128), 0x007F7F);
}

class MidiKaraokeViewTest : public MidiViewsFixture
{
protected:
    void SetUp() override
    {
        MidiViewsFixture::SetUp();
        for (const uint32_t nID : {CMidiKaraokeView::kPropScrollMode, CMidiKaraokeView::kPropBallFrequency})
            Settings().SetPropertyValue_int(nID, 0);
        Settings().SetPropertyValue_int(CMidiKaraokeView::kPropTextSize, 2);
        Settings().SetPropertyValue_bool(CMidiKaraokeView::kPropShowDashes, false);
        // Registered once in the process, by whichever fixture comes first.
        const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(cmd::kKaraokeShowDashes);
        const bool bRegistered = pAction != nullptr
                                 && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                                                [](const auto& p) { return p->type == VQQtAction::kActiveView; });
        if (!bRegistered)
            CMidiKaraokeView::RegisterActions();
    }

    CVelzaQuorn4Doc* OpenSung(const char* pszName = "sung.mid", int nDivision = 96)
    {
        const std::string path = PathOf(pszName);
        EXPECT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_karaoke.py '" + path + "' "
                             + std::to_string(nDivision)),
                  "");
        return Open(path);
    }
    static CMidiKaraokeView* Karaoke(CVelzaQuorn4Doc* pDocument)
    {
        auto* pView = dynamic_cast<CMidiKaraokeView*>(pDocument->NewMidiView(kMidiViewKaraoke, nullptr, nullptr));
        QCoreApplication::processEvents();
        return pView;
    }
    static const CKaraokeLine* LineOf(const CMidiKaraokeView& view, const char* pszName)
    {
        for (const CKaraokeLine& line : view.GetLines())
            if (line.m_pTrack != nullptr && std::string(line.m_pTrack->GetName().GetString()) == pszName)
                return &line;
        return nullptr;
    }
    // Sizes the window so that its client area (inside the frame) is the size asked for.
    static CRect SizeClient(CMidiKaraokeView& view, int nWidth, int nHeight)
    {
        CRect client;
        view.GetClientRect(&client);
        const int nFrameX = view.m_hWnd->width() - client.Width();
        const int nFrameY = view.m_hWnd->height() - client.Height();
        view.m_hWnd->resize(nWidth + nFrameX, nHeight + nFrameY);
        view.GetClientRect(&client);
        return client;
    }
    static void PlayTime(CMidiKaraokeView& view, int64_t nTime)
    {
        CPlayTimeHint hint(view.GetMidi(), {}, nTime, true);
        view.OnUpdate(nullptr, CMidiView::kHintPlayTime, &hint);
    }
    // The view as it draws itself at the time, on a canvas of its client size.
    static QImage Draw(CMidiKaraokeView& view, int64_t nTime)
    {
        CRect client;
        view.GetClientRect(&client);
        PaintCanvas canvas(std::max(1, client.Width()), std::max(1, client.Height()));
        view.DrawForTime(&canvas.DC(), nTime);
        return canvas.Image().copy();
    }
};

// One verse a pass through the repeat, and verse 0 where a position has one verse only; the
// measure without lyrics is a gap of 100 pixels lasting the measure; a file's track without
// lyrics makes a line of no height.
TEST_F(MidiKaraokeViewTest, LinesOfAScoreWithARepeat)
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    ScoreBuilder& grid = builder.AddPart(1, 3, "Voice");
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 15000);
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4).Barline(1, BARLINE_RIGHT_REPEAT);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kHalf, 0, {kC4});
    grid.Chord(0, 0, 20000, 0, CDurationChunk::kHalf, 0, {kC4});
    grid.Chord(0, 1, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Chord(0, 2, 1000, 0, CDurationChunk::kWhole, 0, {kC4});
    grid.Lyric(0, 0, 1000, 0, "one").Lyric(0, 0, 1000, 1, "two").Lyric(0, 0, 20000, 0, "la", '-');
    grid.Lyric(0, 2, 1000, 0, "end");
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    const std::string path = PathOf("repeat.zaz");
    WriteFile(path, builder.Save());
    CVelzaQuorn4Doc* pScore = Open(path);
    ASSERT_NE(pScore, nullptr);
    CMidi* pMidi = pScore->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    CMidiKaraokeView* pView = Karaoke(pScore);
    ASSERT_NE(pView, nullptr);
    const CKaraokeLine* pLine = nullptr;
    for (const CKaraokeLine& line : pView->GetLines())
        if (line.m_pTrack != nullptr && line.m_nHeight > 0)
            pLine = &line;
    ASSERT_NE(pLine, nullptr);
    const int64_t nMeasure = pMidi->GetDivision() * 4;
    const std::vector<KaraokeSyllable>& s = pLine->m_syllables;
    ASSERT_EQ(s.size(), 6u);
    const struct
    {
        const char* pszText;
        int64_t nStart;
    } rows[] = {
        {"one ", 0},        {"la", nMeasure / 2},   {"two ", nMeasure}, {"la", nMeasure * 3 / 2},
        {"", 2 * nMeasure}, {"end ", 3 * nMeasure},
    };
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(s[i]), rows[i].pszText);
        EXPECT_EQ(s[i].syllable.GetStart(), rows[i].nStart);
        if (i > 0) {
            EXPECT_EQ(s[i].nLeftX, s[i - 1].nRightX) << "side by side";
        }
    }
    EXPECT_EQ(s[4].nRightX - s[4].nLeftX, CMidiKaraokeView::kEmptyMeasureWidth);
    EXPECT_EQ(s[4].syllable.GetDuration(), nMeasure);
    EXPECT_GT(s[0].nRightX, s[0].nLeftX);
    EXPECT_EQ(pLine->m_nWidth, s.back().nRightX);
    EXPECT_GT(pLine->m_nHeight, 0);
}

// What a syllable shows, with show dashes off and on; the command stores the switch.
TEST_F(MidiKaraokeViewTest, ShownTextsOfSyllables)
{
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    const struct
    {
        const char* pszText;
        char cSeparator;
        const char* pszPlain;
        const char* pszDashes;
    } rows[] = {
        {"_", ' ', "", " "},     {"_", '_', "", ""},       {"Hal", '-', "Hal", "Hal-"},
        {"lo", '_', "lo", "lo"}, {"lo", ' ', "lo", "lo "},
    };
    for (const bool bDashes : {false, true}) {
        if (pView->IsShowDashes() != bDashes) {
            ASSERT_TRUE(Trigger(cmd::kKaraokeShowDashes));
        }
        EXPECT_EQ(Settings().GetPropertyValue_bool(CMidiKaraokeView::kPropShowDashes), bDashes);
        for (const auto& row : rows)
            EXPECT_EQ(std::string(
                          pView->GetSyllable(CMidiSyllabe(0, 0, CString(row.pszText), row.cSeparator, 0)).GetString()),
                      bDashes ? row.pszDashes : row.pszPlain)
                << row.pszText << row.cSeparator << bDashes;
    }
    // The file's "Hal-" is shown as "Hal-" only with dashes; its second bar is a gap.
    const CKaraokeLine* pVoice = LineOf(*pView, "Voice");
    ASSERT_NE(pVoice, nullptr);
    ASSERT_GE(pVoice->m_syllables.size(), 5u);
    EXPECT_EQ(std::string(pView->GetSyllable(pVoice->m_syllables[0].syllable).GetString()), "Hal-");
    EXPECT_EQ(Text(pVoice->m_syllables[4]), "");
    EXPECT_EQ(pVoice->m_syllables[4].nRightX - pVoice->m_syllables[4].nLeftX, 100);
}

// The line of a track taken out of the model goes at the next rebuild; the trailing line
// without a track stays last.
TEST_F(MidiKaraokeViewTest, TheLineOfARemovedTrackGoes)
{
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    const CKaraokeLine* pEcho = LineOf(*pView, "Echo");
    ASSERT_NE(pEcho, nullptr);
    const CMidiTrack* pGone = pEcho->m_pTrack;
    const size_t nLines = pView->GetLines().size();
    CMidi* pMidi = pDocument->GetMidi();
    pMidi->GetOperator()->BeginOperation(0);
    const_cast<CMidiTrack*>(pGone)->OpRemove(pMidi->GetOperator());
    pMidi->GetOperator()->FinishOperation();
    pDocument->UpdateAllViews(nullptr, CMidiView::kHintRebuild, nullptr);
    ASSERT_EQ(pView->GetLines().size(), nLines - 1);
    for (const CKaraokeLine& line : pView->GetLines())
        EXPECT_NE(line.m_pTrack, pGone);
    EXPECT_EQ(pView->GetLines().back().m_pTrack, nullptr);
    EXPECT_NE(LineOf(*pView, "Voice"), nullptr);
    Draw(*pView, 100);
}

// "Largest" and "Smallest" make fonts of 60 and 20 and store their index; a stored index
// beyond the list is the size itself. The menu shows the size in force.
TEST_F(MidiKaraokeViewTest, TextSizes)
{
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetFontSize(), 40);
    const struct
    {
        uint32_t nCommand;
        int nSize;
        int nIndex;
    } rows[] = {
        {cmd::kKaraokeTextLargest, 60, 4},
        {cmd::kKaraokeTextSmallest, 20, 0},
        {cmd::kKaraokeTextLarger, 50, 3},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(Trigger(row.nCommand));
        EXPECT_EQ(pView->GetFontSize(), row.nSize);
        EXPECT_EQ(Settings().GetPropertyValue_int(CMidiKaraokeView::kPropTextSize), row.nIndex);
        ASSERT_NE(pView->GetFont(), nullptr);
        EXPECT_EQ(pView->GetFont()->GetLogFontRecord().lfHeight, row.nSize);
        EXPECT_TRUE(RefreshedAction(row.nCommand)->isChecked());
    }
    Settings().SetPropertyValue_int(CMidiKaraokeView::kPropTextSize, 7);
    pView->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
    EXPECT_EQ(pView->GetFontSize(), 7);
    EXPECT_EQ(pView->GetFont()->GetLogFontRecord().lfHeight, 7);
}

// Syllables that start together stand at one x in the "Scroll ball" mode; the page turns by the
// client width less a tenth when the ball passes the right tenth; a play time given again asks
// for no repaint.
TEST_F(MidiKaraokeViewTest, ScrollBallAlignsTheLinesAndTurnsThePage)
{
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    const CKaraokeLine* pVoice = LineOf(*pView, "Voice");
    const CKaraokeLine* pEcho = LineOf(*pView, "Echo");
    ASSERT_NE(pVoice, nullptr);
    ASSERT_NE(pEcho, nullptr);
    ASSERT_GE(pVoice->m_syllables.size(), 2u);
    EXPECT_NE(pVoice->m_syllables[1].nLeftX, pEcho->m_syllables[1].nLeftX) << "unaligned while lyrics scroll";

    ASSERT_TRUE(Trigger(cmd::kKaraokeScrollBall));
    EXPECT_TRUE(pView->IsScrollBall());
    EXPECT_EQ(Settings().GetPropertyValue_int(CMidiKaraokeView::kPropScrollMode), 1);
    pVoice = LineOf(*pView, "Voice");
    pEcho = LineOf(*pView, "Echo");
    ASSERT_EQ(pVoice->m_syllables.size(), pEcho->m_syllables.size());
    for (size_t i = 1; i < pVoice->m_syllables.size(); ++i) {
        ASSERT_EQ(pVoice->m_syllables[i].syllable.GetStart(), pEcho->m_syllables[i].syllable.GetStart());
        EXPECT_EQ(pVoice->m_syllables[i].nLeftX, pEcho->m_syllables[i].nLeftX) << i;
    }

    ASSERT_EQ(SizeClient(*pView, 400, 300).Width(), 400);
    const int nTenth = 40;
    const int nStep = 400 - nTenth;
    // Before the first syllable the page stands a tenth to the left, the ball on the tenth.
    Draw(*pView, 0);
    EXPECT_EQ(pView->GetScrollOffset(), -nTenth);
    EXPECT_EQ(pView->GetBallPosition().x, nTenth);
    int nOffset = pView->GetScrollOffset();
    int nJumps = 0;
    const int64_t nEnd = pVoice->m_syllables.back().syllable.GetStart();
    for (int64_t nTime = 0; nTime <= nEnd; nTime += 24) {
        Draw(*pView, nTime);
        const int nMoved = pView->GetScrollOffset() - nOffset;
        ASSERT_GE(nMoved, 0) << nTime;
        ASSERT_EQ(nMoved % nStep, 0) << nTime;
        nJumps += nMoved / nStep;
        nOffset = pView->GetScrollOffset();
        EXPECT_LE(pView->GetBallPosition().x, nStep) << nTime;
    }
    EXPECT_GT(nJumps, 0) << "the lines are wider than a page";

    int nPaints = 0;
    QWidget* pViewport = pView->m_hWnd->findChild<QWidget*>("qt_scrollarea_viewport");
    QWidget* pWatched = pViewport != nullptr ? pViewport : pView->m_hWnd;
    struct PaintCounter : QObject
    {
        int* pCount;
        explicit PaintCounter(int* p) : pCount(p) {}
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            *pCount += pEvent->type() == QEvent::Paint;
            return false;
        }
    } counter(&nPaints);
    pWatched->installEventFilter(&counter);
    PlayTime(*pView, 96);
    QCoreApplication::processEvents();
    EXPECT_EQ(pView->GetCurrentTime(), 96);
    EXPECT_GT(nPaints, 0);
    nPaints = 0;
    PlayTime(*pView, 96);
    PlayTime(*pView, -5);
    QCoreApplication::processEvents();
    EXPECT_EQ(nPaints, 0) << "the same time and a negative one repaint nothing";
    EXPECT_EQ(pView->GetCurrentTime(), 96);
    pWatched->removeEventFilter(&counter);
}

// A window without width, or narrower than ten pixels, in the "Scroll ball" mode, and a ball
// period below a tick (division 2 at sixteenths) draw and end.
TEST_F(MidiKaraokeViewTest, NarrowWindowsAndATinyDivisionDraw)
{
    CVelzaQuorn4Doc* pDocument = OpenSung("tiny.mid", 2);
    ASSERT_NE(pDocument, nullptr);
    ASSERT_EQ(pDocument->GetMidi()->GetDivision(), 2);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(Trigger(cmd::kKaraokeScrollBall));
    ASSERT_TRUE(Trigger(cmd::kKaraokeBallSixteenth));
    EXPECT_EQ(pView->GetBallFrequency(), 4);
    for (const int nWidth : {0, 5, 300}) {
        SCOPED_TRACE(nWidth);
        ASSERT_EQ(SizeClient(*pView, nWidth, 200).Width(), nWidth);
        for (const int64_t nTime : {int64_t(0), int64_t(3), int64_t(20), int64_t(31)}) {
            Draw(*pView, nTime);
            const int nTop = pView->GetBallPosition().y;
            EXPECT_GE(nTop, 0);
            EXPECT_LE(nTop, 200 / 3 - CMidiKaraokeView::kBallSize);
        }
    }
}

// Drawn at a fixed time in the "Scroll lyrics" mode, the first line drawn being the track's:
// the syllable being sung in the current lyric colour at its x, the one before it faded towards
// the background, the next in the lyric text colour, and the ball in its column at the height
// of the bounce (period a quarter, bottom at the even multiples).
void ExpectDrawnAt(CMidiKaraokeView& view, const CKaraokeLine& line, int64_t nTime, int nCurrent)
{
    CRect client;
    view.GetClientRect(&client);
    PaintCanvas canvas(client.Width(), client.Height());
    view.DrawForTime(&canvas.DC(), nTime);
    const QImage& image = canvas.Image();
    ASSERT_EQ(line.m_nCurrent, nCurrent);
    ASSERT_GE(nCurrent, 1);
    ASSERT_LT(nCurrent + 1, static_cast<int>(line.m_syllables.size()));
    const int nBallX = client.Width() / 10;
    const int nThird = client.Height() / 3;
    const KaraokeSyllable& current = line.m_syllables[static_cast<size_t>(nCurrent)];
    const KaraokeSyllable& next = line.m_syllables[static_cast<size_t>(nCurrent + 1)];
    const int64_t nStart = current.syllable.GetStart();
    EXPECT_EQ(line.m_nOffset,
              current.nLeftX + (nTime - nStart) * (next.nLeftX - current.nLeftX) / (next.syllable.GetStart() - nStart)
                  - nBallX);
    const auto count = [&](const KaraokeSyllable& s, QRgb rgb) {
        int n = 0;
        for (int y = nThird; y < nThird + line.m_nHeight; ++y)
            for (int x = std::max(0, s.nLeftX - line.m_nOffset);
                 x < std::min(client.Width(), s.nRightX - line.m_nOffset); ++x)
                n += image.pixel(x, y) == rgb;
        return n;
    };
    const KaraokeSyllable& sung = line.m_syllables[static_cast<size_t>(nCurrent - 1)];
    const int nCentre = ((sung.nLeftX - line.m_nOffset) + (sung.nRightX - line.m_nOffset)) / 2;
    EXPECT_GT(count(current, Rgb(view.GetCurrentLyricColor())), 20) << "current";
    EXPECT_GT(count(sung, Rgb(CMidiKaraokeView::FadedColor(view.GetBackgroundColor(), view.GetLyricTextColor(), nCentre,
                                                           nBallX))),
              10)
        << "faded";
    EXPECT_EQ(count(sung, Rgb(view.GetLyricTextColor())), 0) << "not in the text colour";
    EXPECT_GT(count(next, Rgb(view.GetLyricTextColor())), 20) << "coming";

    const int64_t nPeriod = view.GetMidi()->GetDivision();
    const int nRoom = nThird - CMidiKaraokeView::kBallSize;
    const int nTop =
        nRoom - static_cast<int>(std::trunc(std::fabs(std::sin(nTime * std::numbers::pi / 2 / nPeriod)) * nRoom));
    EXPECT_EQ(view.GetBallPosition(), CPoint(nBallX, nTop));
    QRect ink;
    for (int y = 0; y < nThird; ++y)
        for (int x = 0; x < client.Width(); ++x)
            if (image.pixel(x, y) != Rgb(view.GetBackgroundColor()))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), nBallX);
    EXPECT_LT(ink.right(), nBallX + CMidiKaraokeView::kBallSize);
    EXPECT_GE(ink.top(), nTop);
    EXPECT_LT(ink.bottom(), nTop + CMidiKaraokeView::kBallSize);
}

// The song written by mido, into its third syllable.
TEST_F(MidiKaraokeViewTest, AFileOfLyricEventsDrawnAtAFixedTime)
{
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(SizeClient(*pView, 800, 300).Width(), 800);
    const CKaraokeLine* pVoice = LineOf(*pView, "Voice");
    ASSERT_NE(pVoice, nullptr);
    ExpectDrawnAt(*pView, *pVoice, 2 * 96 + 30, 2);
}

// An ABC tune's w: line as abc2midi writes it (karaoke text events, made lyric events), into
// "lit" at division 480.
TEST_F(MidiKaraokeViewTest, AnAbcTuneDrawnAtAFixedTime)
{
    const std::string path = PathOf("sung-lyrics.mid");
    EXPECT_EQ(RunCommand("abc2midi '" VQ_TESTS_DIR "/MIDI/Abc/sung-lyrics.abc' -silent -o '" + path + "'"), "");
    EXPECT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/kar_to_lyrics.py '" + path + "'"), "");
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    ASSERT_EQ(pDocument->GetMidi()->GetDivision(), 480);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(SizeClient(*pView, 900, 330).Width(), 900);
    const CKaraokeLine* pLine = nullptr;
    for (const CKaraokeLine& line : pView->GetLines())
        if (line.m_pTrack != nullptr && line.m_nHeight > 0)
            pLine = pLine != nullptr ? pLine : &line;
    ASSERT_NE(pLine, nullptr);
    ASSERT_GE(pLine->m_syllables.size(), 9u);
    EXPECT_EQ(Text(pLine->m_syllables[0]), "Twin");
    EXPECT_EQ(Text(pLine->m_syllables[2]), "lit");
    ExpectDrawnAt(*pView, *pLine, 2 * 480 + 200, 2);
}

// The view in both scroll modes, light above dark.
TEST_F(MidiKaraokeViewTest, Screenshot)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    CVelzaQuorn4Doc* pDocument = OpenSung();
    ASSERT_NE(pDocument, nullptr);
    CMidiKaraokeView* pView = Karaoke(pDocument);
    ASSERT_NE(pView, nullptr);
    SizeClient(*pView, 720, 240);
    // The program keeps the theme it started with: the dark row shows the dark theme's
    // karaoke colours in its place, and the light ones come back after.
    CTheme* pTheme = CTheme::Get();
    ASSERT_NE(pTheme, nullptr);
    using Role = CTheme::KaraokeViewRole;
    const Role roles[] = {static_cast<Role>(0), static_cast<Role>(1), static_cast<Role>(2)};
    COLORREF light[3] = {};
    COLORREF dark[3] = {};
    const CDarkTheme darkTheme;
    for (int i = 0; i < 3; ++i) {
        light[i] = pTheme->GetKaraokeViewColor(roles[i]);
        dark[i] = darkTheme.GetKaraokeViewColor(roles[i]);
    }
    QImage rows[2];
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        for (int i = 0; i < 3; ++i)
            pTheme->SetKaraokeViewColor(roles[i], nTheme == 0 ? light[i] : dark[i]);
        pView->OnUpdate(nullptr, CMidiView::kHintRebuild, nullptr);
        const QImage lyrics = Draw(*pView, 2 * 96 + 30);
        ASSERT_TRUE(Trigger(cmd::kKaraokeScrollBall));
        const QImage ball = Draw(*pView, 9 * 96 + 50);
        ASSERT_TRUE(Trigger(cmd::kKaraokeScrollLyrics));
        rows[nTheme] = Joined(lyrics, ball);
    }
    for (int i = 0; i < 3; ++i)
        pTheme->SetKaraokeViewColor(roles[i], light[i]);
    ASSERT_TRUE(Joined(rows[0], rows[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
