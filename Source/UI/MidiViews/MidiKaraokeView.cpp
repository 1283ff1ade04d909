/*
 * Shows track lyrics as lines of measured syllables with a ball bouncing above them. A rebuild
 * hint makes OnUpdate reread the settings, drop lines of vanished tracks and measure the syllables
 * again, while a play-time hint only stores the time and repaints. Drawing runs from OnDraw
 * through DrawForTime to BallX, DrawBall and DrawLine; FindPosForTime turns the time into an x and
 * remembers the current syllable, which decides the colours. Option commands save their setting
 * first and then lead back into the rebuild, which reads it again.
 */
#include "UI/MidiViews/MidiKaraokeView.h"

#include "MIDI/Model/Hint.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Time/PlaybackOrder.h"
#include "UI/Dialogs/General/VQColorDlg.h"
#include "UI/MainFrame.h"
#include "UI/Themes/Theme.h"
#include "UI/VelzaQuorn4App.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace vq {

IMPLEMENT_DYNCREATE(CMidiKaraokeView, CMidiScrView)

namespace {

// The application's property store, which callers test for null before use.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// Maps the saved indexes 0 to 4 to the sizes 20, 30, 40, 50 and 60; a value outside that range is
// taken as the size itself, so 72 stays 72.
int SizeForIndex(int nIndex)
{
    return nIndex >= 0 && nIndex <= 4 ? 20 + 10 * nIndex : nIndex;
}

// Maps the saved indexes 0, 1 and 2 to 1, 2 and 4; other values pass through unchanged.
int FrequencyForIndex(int nIndex)
{
    return nIndex >= 0 && nIndex <= 2 ? 1 << nIndex : nIndex;
}

// The x of the greatest key not after the time, 0 when there is none.
int32_t Floor(const std::map<int64_t, int32_t>& positions, int64_t nTime)
{
    // upper_bound gives the first key after the time, so its predecessor is the one wanted. With
    // keys 0 and 480, time 479 uses key 0 and time 480 uses key 480.
    auto it = positions.upper_bound(nTime);
    return it == positions.begin() ? 0 : std::prev(it)->second;
}

// Moves every key at or after the time right so that the first of them stands at nWant at
// least.
void PushFrom(std::map<int64_t, int32_t>& positions, int64_t nTime, int32_t nWant)
{
    auto it = positions.lower_bound(nTime);
    if (it == positions.end() || it->second >= nWant)
        return;
    // All later keys move by the same amount and keep their spacing. With x 50 at tick 480 and 90
    // at tick 960, asking for 70 from tick 480 gives 70 and 110.
    const int32_t nShift = nWant - it->second;
    for (; it != positions.end(); ++it)
        it->second += nShift;
}

} // namespace

// Interpolates between the left edges of the current and the next syllable, starting its search at
// the syllable remembered from the last call, so steady playback needs few steps. Syllables at
// ticks 0 and 480 with left edges 0 and 60 give x 30 at tick 240. An empty line answers 0.
int32_t CKaraokeLine::FindPosForTime(int64_t nTime, bool bRemember)
{
    const int n = static_cast<int>(m_syllables.size());
    if (n == 0)
        return 0;
    // The remembered index may be -1 (before the first syllable) or n (past the last), so it is
    // brought back into range before it is used as a subscript.
    int i = std::clamp(m_nCurrent, 0, n - 1);
    if (i != m_nCurrent)
        m_nCurrent = i;
    while (i >= 0 && m_syllables[static_cast<size_t>(i)].syllable.GetStart() > nTime)
        --i;
    while (i + 1 < n && m_syllables[static_cast<size_t>(i + 1)].syllable.GetStart() <= nTime)
        ++i;
    const KaraokeSyllable& first = m_syllables.front();
    // Before the first syllable the position runs one pixel per tick to its left: 10 ticks early
    // is 10 pixels left of its edge.
    if (i < 0) {
        if (bRemember)
            m_nCurrent = -1;
        return static_cast<int32_t>(first.nLeftX + (nTime - first.syllable.GetStart()));
    }
    const KaraokeSyllable& last = m_syllables.back();
    // Past the end of the last syllable the index becomes n, so no syllable counts as current. The
    // position keeps moving at the last syllable's rate: start 480, duration 480 and edges 60 and
    // 100 give x 120 at tick 1200.
    if (i == n - 1 && last.syllable.GetDuration() > 0
        && last.syllable.GetStart() + last.syllable.GetDuration() <= nTime)
        i = n;
    const int j = std::min(i, n - 1);
    const KaraokeSyllable& from = m_syllables[static_cast<size_t>(j)];
    const int64_t nTime0 = from.syllable.GetStart();
    const int64_t nX0 = from.nLeftX;
    int64_t nTime1 = 0;
    int64_t nX1 = 0;
    if (i + 1 < n) {
        const KaraokeSyllable& to = m_syllables[static_cast<size_t>(i + 1)];
        nTime1 = to.syllable.GetStart();
        nX1 = to.nLeftX;
    } else {
        nTime1 = last.syllable.GetStart() + last.syllable.GetDuration();
        nX1 = last.nRightX;
    }
    if (bRemember)
        m_nCurrent = i;
    // Two syllables with the same start, or a last one of no duration, would otherwise divide by
    // zero.
    if (nTime1 == nTime0)
        return static_cast<int32_t>(nX0);
    return static_cast<int32_t>(nX0 + (nTime - nTime0) * (nX1 - nX0) / (nTime1 - nTime0));
}

CMidiKaraokeView::CMidiKaraokeView()
{
    m_balls[0].LoadBitmapA(kBallBitmap, CBitmap::Bitmap);
    m_balls[1].LoadBitmapA(kSecondBallBitmap, CBitmap::Bitmap);
    // The list ends with a line that has no track; AddLine inserts in front of it and OnUpdate
    // restores it when it is missing.
    m_lines.emplace_back();
    ReadSettings();
}

CMidiKaraokeView::~CMidiKaraokeView() = default;

void CMidiKaraokeView::RegisterActions()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    using T = CMidiKaraokeView;
    for (const uint32_t nID :
         {cmd::kKaraokeColorBackground, cmd::kKaraokeColorCurrentLyric, cmd::kKaraokeColorLyricText})
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnOptionsColor));
    // The loop counts through the ids, so the text size commands must be numbered consecutively
    // from largest to smallest. The ball commands below follow the same rule.
    for (uint32_t nID = cmd::kKaraokeTextLargest; nID <= cmd::kKaraokeTextSmallest; ++nID)
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnOptionsTextsize), &T::OnUpdateOptionsTextsize);
    for (uint32_t nID = cmd::kKaraokeBallQuarter; nID <= cmd::kKaraokeBallSixteenth; ++nID)
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnOptionsBallfrequency),
                                    &T::OnUpdateOptionsBallfrequency);
    for (const uint32_t nID : {cmd::kKaraokeScrollLyrics, cmd::kKaraokeScrollBall})
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnOptionsScrollMode),
                                    &T::OnUpdateOptionsScrollMode);
    pManager->RegisterAction<T>(cmd::kKaraokeShowDashes,
                                M::CreateCallback(cmd::kKaraokeShowDashes, &T::OnShowDashesAndUnderlines),
                                &T::OnUpdateShowDashesAndUnderlines);
}

void CMidiKaraokeView::ReadSettings()
{
    const CTheme* pTheme = CTheme::Get();
    // Without a theme the colours keep their previous values.
    if (pTheme != nullptr) {
        using Role = CTheme::KaraokeViewRole;
        m_clrBackground = pTheme->GetKaraokeViewColor(static_cast<Role>(0));
        m_clrCurrentLyric = pTheme->GetKaraokeViewColor(static_cast<Role>(1));
        m_clrLyricText = pTheme->GetKaraokeViewColor(static_cast<Role>(2));
    }
    if (const IPropertiesOwner* pSettings = Settings()) {
        m_bScrollBall = pSettings->GetPropertyValue_int(kPropScrollMode) != 0;
        m_bShowDashes = pSettings->GetPropertyValue_bool(kPropShowDashes);
    }
}

CString CMidiKaraokeView::GetSyllable(const CMidiSyllabe& syllable) const
{
    CString strText = syllable.GetText();
    // A text of just an underscore stands for no text, so only its separator can still show.
    if (std::strcmp(strText.GetString(), "_") == 0)
        strText = CString();
    // With dashes shown, "la" with the separator '-' becomes "la-"; an underscore separator is not
    // added here.
    if (m_bShowDashes && syllable.GetSeparator() != '_') {
        const char szSeparator[2] = {syllable.GetSeparator(), '\0'};
        strText += szSeparator;
    }
    return strText;
}

CKaraokeLine* CMidiKaraokeView::FindLine(const CMidiTrack* pTrack)
{
    // The null test keeps a null track from matching the line that has no track.
    for (CKaraokeLine& line : m_lines)
        if (pTrack != nullptr && line.m_pTrack == pTrack)
            return &line;
    return nullptr;
}

CKaraokeLine* CMidiKaraokeView::AddLine(CMidiTrack* pTrack)
{
    // Reusing the line across rebuilds keeps its remembered syllable index.
    if (CKaraokeLine* pLine = FindLine(pTrack))
        return pLine;
    if (pTrack == nullptr)
        return nullptr;
    // The track number serves as the line's index, which stacks lines in track order; a negative
    // number counts as 0.
    const size_t n = static_cast<size_t>(std::max(0, pTrack->GetAbsTrackNo()));
    m_lines.resize(n + 1);
    CKaraokeLine line;
    line.m_pTrack = pTrack;
    // Inserting at n leaves one element behind the new line: for n = 0 a list holding just the
    // trackless line becomes the track's line followed by the trackless one. The returned pointer
    // holds only until the list next changes, since resizing or inserting may move the elements.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(n), std::move(line));
    return &m_lines[n];
}

// Lays the track's syllables out from left to right, system by system. With a playback order a
// repeated system is visited once per pass, each at its own time; without one the systems are
// walked in their stored order. Texts are measured with the current font, so a font change calls
// for a new run.
void CMidiKaraokeView::PrepareLine(CKaraokeLine& line, CPlaybackOrder* pOrder)
{
    line.m_syllables.clear();
    CMidiTrack* pTrack = line.m_pTrack;
    CMidiPart* pPart = pTrack != nullptr ? pTrack->GetPart() : nullptr;
    // A height of 0 makes BallX and DrawForTime skip the line.
    if (pPart == nullptr) {
        line.m_nWidth = 0;
        line.m_nHeight = 0;
        return;
    }
    // Before the window exists there is no device context, and text extents count as 0.
    CDC* pDC = m_hWnd != nullptr ? GetDC() : nullptr;
    CFont* pOldFont = pDC != nullptr && m_pFont ? pDC->SelectObject(m_pFont.get()) : nullptr;
    int32_t nX = 0;
    int32_t nHeight = 0;
    int k = 0;
    CMidiSystem* pSystem = pOrder != nullptr ? pOrder->GetMidiSystem(0) : pPart->GetFirstSystem();
    while (pOrder != nullptr ? k < pOrder->GetCount() : pSystem != nullptr) {
        if (pSystem != nullptr) {
            const int64_t nSystemTime = pOrder != nullptr ? pOrder->GetTimeForSystem(k) : pSystem->GetStartTime();
            // The pass number picks the verse, so the second time through sings the second one.
            int nVerse = pOrder != nullptr ? pOrder->GetAt(k).nPass : 0;
            CMidiMeasure* pMeasure = pSystem->GetMeasureByTrack(pTrack);
            // A measure that repeats the last one takes its lyrics from the nearest earlier
            // measure that does not.
            while (pMeasure != nullptr && pMeasure->IsRepeatLastMeasure())
                pMeasure = pMeasure->GetPrevMeasure();
            // A system in which the track has nothing to sing from adds nothing.
            if (pMeasure != nullptr) {
                const std::vector<std::vector<CMidiSyllabe>> lyrics = pMeasure->GetMeasureLyrics();
                // A measure without lyrics becomes one blank syllable of fixed width lasting the
                // whole measure, so the ball has a stretch to cross while nothing is sung.
                if (lyrics.empty()) {
                    KaraokeSyllable gap;
                    gap.syllable = CMidiSyllabe(nSystemTime, pMeasure->GetMeasureDuration(), CString(), ' ', nVerse);
                    gap.nLeftX = nX;
                    gap.nRightX = nX + kEmptyMeasureWidth;
                    nX += kEmptyMeasureWidth;
                    line.m_syllables.push_back(std::move(gap));
                }
                for (const std::vector<CMidiSyllabe>& position : lyrics) {
                    // An empty position would turn the verse index into -1 below.
                    if (position.empty())
                        continue;
                    // If there are fewer verses than passes, the last verse is used: index 2 with
                    // two verses becomes 1.
                    nVerse = std::min(nVerse, static_cast<int>(position.size()) - 1);
                    const CMidiSyllabe& chosen = position[static_cast<size_t>(nVerse)];
                    KaraokeSyllable copy;
                    // The start is counted from the system, so the system's time is added to place
                    // it in playback.
                    copy.syllable = CMidiSyllabe(chosen.GetStart() + nSystemTime, chosen.GetDuration(), chosen);
                    // A syllable joined to the next by '-' gets no space; others get one so that
                    // words stand apart.
                    if (chosen.GetSeparator() != '-')
                        copy.syllable.SetText(GetSyllable(chosen) + " ");
                    // DrawLine gets its text through the same call, so the measured width fits
                    // what is drawn.
                    const CString strShown = GetSyllable(copy.syllable);
                    const CSize size = pDC != nullptr ? pDC->GetTextExtent(strShown) : CSize(0, 0);
                    copy.nLeftX = nX;
                    copy.nRightX = nX + size.cx;
                    nX += size.cx;
                    // The tallest text sets the line's height. Blank measures add none, so a track
                    // with nothing but those keeps height 0 and is not drawn.
                    nHeight = std::max(nHeight, static_cast<int32_t>(size.cy));
                    line.m_syllables.push_back(std::move(copy));
                }
            }
        }
        ++k;
        pSystem = pOrder != nullptr ? pOrder->GetMidiSystem(k) : pSystem->GetNextSystem();
    }
    if (pDC != nullptr) {
        // The old font must be back in the device context before release, because ChangeFontSize
        // later replaces m_pFont.
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        ReleaseDC(pDC);
    }
    line.m_nWidth = nX;
    line.m_nHeight = nHeight;
}

void CMidiKaraokeView::PrepareLines(CMidiPart* pPart)
{
    if (pPart == nullptr)
        return;
    // The order is owned here and shared by all tracks of the part; if null, PrepareLine uses the
    // stored order.
    std::unique_ptr<CPlaybackOrder> pOrder(pPart->GetPlaybackOrder());
    const int nTracks = pPart->GetNumTracks(false);
    for (int i = 0; i < nTracks; ++i)
        if (CKaraokeLine* pLine = AddLine(pPart->GetTrack(static_cast<unsigned int>(i))))
            PrepareLine(*pLine, pOrder.get());
}

void CMidiKaraokeView::PrepareLines()
{
    if (CMidi* pMidi = GetMidi())
        for (int i = 0; i < pMidi->GetNumParts(); ++i)
            PrepareLines(pMidi->GetPart(i));
}

// Lines up syllables that sound together in different tracks. The first pass collects, for each
// start and end time, the furthest x a line needs; the second moves and widens the syllables to
// match. Both passes begin at index 1, so the first syllable of a line stays where PrepareLine put
// it, at x 0.
void CMidiKaraokeView::PrepareAlignedLines()
{
    PrepareLines();
    std::map<int64_t, int32_t> positions;
    for (CKaraokeLine& line : m_lines) {
        for (size_t i = 1; i < line.m_syllables.size(); ++i) {
            const KaraokeSyllable& s = line.m_syllables[i];
            const int64_t nStart = s.syllable.GetStart();
            // If two tracks start a syllable at tick 480, one at x 40 and the other at x 70, the
            // map ends up with 70 and both move there.
            const int32_t nWant = std::max(Floor(positions, nStart), s.nLeftX);
            // Pushing later times along keeps x from running backwards as time advances, which
            // Floor relies on.
            PushFrom(positions, nStart, nWant);
            positions[nStart] = nWant;
            if (s.syllable.GetDuration() > 0) {
                const int64_t nEnd = nStart + s.syllable.GetDuration();
                const int32_t nWantEnd = std::max(nWant + (s.nRightX - s.nLeftX), Floor(positions, nEnd));
                PushFrom(positions, nEnd, nWantEnd);
                positions[nEnd] = nWantEnd;
            }
        }
    }
    if (positions.empty())
        return;
    for (CKaraokeLine& line : m_lines) {
        for (size_t i = 1; i < line.m_syllables.size(); ++i) {
            KaraokeSyllable& s = line.m_syllables[i];
            const int32_t nWidth = s.nRightX - s.nLeftX;
            s.nLeftX = std::max(s.nLeftX, positions[s.syllable.GetStart()]);
            s.nRightX = s.nLeftX + nWidth;
            // The right edge stretches to the x of the syllable's end time, which the first pass
            // entered as a key.
            if (s.syllable.GetDuration() > 0)
                s.nRightX = std::max(s.nRightX, Floor(positions, s.syllable.GetStart() + s.syllable.GetDuration()));
        }
    }
}

void CMidiKaraokeView::ChangeFontSize(int nSize)
{
    // This return also ends the recursion: the rebuild started below calls ChangeFontSize again,
    // which by then finds the size and font already set.
    if (nSize == m_nFontSize && m_pFont)
        return;
    m_nFontSize = nSize;
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreateFont(nSize, 0, 0, 0, 400, 0, 0, 0, 1, 4, 0, 0, 0, "Times New Roman");
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiKaraokeView::OnUpdate(CView* /*pSender*/, int64_t lHint, CObject* pHint)
{
    if (lHint == kHintRebuild) {
        ReadSettings();
        m_nBallImage = 0;
        if (const IPropertiesOwner* pSettings = Settings()) {
            m_nBallFrequency = FrequencyForIndex(pSettings->GetPropertyValue_int(kPropBallFrequency));
            ChangeFontSize(SizeForIndex(pSettings->GetPropertyValue_int(kPropTextSize)));
        }
        // Lines of tracks the model no longer holds go; the trailing line stays.
        std::set<const CMidiTrack*> tracks;
        // The set holds addresses, and lines are matched by address alone, so the pointer of a
        // track that is gone is never followed.
        if (CMidi* pMidi = GetMidi())
            for (CMidiTrack* pTrack = pMidi->GetNextTrack(nullptr); pTrack != nullptr;
                 pTrack = pMidi->GetNextTrack(pTrack))
                tracks.insert(pTrack);
        std::erase_if(m_lines, [&](const CKaraokeLine& line) {
            return line.m_pTrack != nullptr && tracks.count(line.m_pTrack) == 0;
        });
        if (m_lines.empty() || m_lines.back().m_pTrack != nullptr)
            m_lines.emplace_back();
        // With a moving ball the lines share one scroll offset, so their syllables must be
        // aligned; with moving lyrics each line has an offset of its own.
        if (m_bScrollBall)
            PrepareAlignedLines();
        else
            PrepareLines();
        if (m_hWnd != nullptr)
            Invalidate();
        return;
    }
    if (lHint == kHintPlayTime) {
        const auto* pTimeHint = dynamic_cast<const CPlayTimeHint*>(pHint);
        if (pTimeHint == nullptr)
            return;
        const int64_t nTime = pTimeHint->GetPlayTime();
        // A negative or unchanged time causes no repaint.
        if (nTime >= 0 && nTime != m_nCurrentTime) {
            m_nCurrentTime = nTime;
            if (m_hWnd != nullptr)
                CScrView::Update();
        }
    }
}

bool CMidiKaraokeView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (pDC != nullptr)
        pDC->FillSolidRect(&client, m_clrBackground);
    // True reports the background as erased, so no default erase follows.
    return true;
}

void CMidiKaraokeView::OnDraw(CDC* pDC)
{
    DrawForTime(pDC, m_nCurrentTime);
}

void CMidiKaraokeView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (bActivate)
        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance())
            pApp->ViewActivated(CMainFrame::kViewKindMidi, false);
    CMidiScrView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Blends each colour channel from the background at the left edge to the full text colour at the
// ball. With background 255, text 0, centre 50 and ball 100 the channel becomes 128.
COLORREF CMidiKaraokeView::FadedColor(COLORREF clrBackground, COLORREF clrText, int nCentre, int nBallX)
{
    // A ball at the left edge or beyond leaves nothing to fade over.
    if (nCentre <= 0 || nBallX <= 0)
        return clrBackground;
    COLORREF clr = 0;
    for (int nShift = 0; nShift <= 16; nShift += 8) {
        const int64_t nBack = (clrBackground >> nShift) & 0xFF;
        const int64_t nText = (clrText >> nShift) & 0xFF;
        const int64_t nValue = nBack + (nText - nBack) * nCentre / nBallX;
        clr |= static_cast<COLORREF>(nValue & 0xFF) << nShift;
    }
    return clr;
}

int CMidiKaraokeView::BallTop(int nTop, int nBottom, int64_t nTime) const
{
    const CMidi* pMidi = GetMidi();
    const int64_t nDivision = pMidi != nullptr ? pMidi->GetDivision() : 0;
    // A period of at least one tick, whatever the division and the frequency.
    const int64_t nPeriod = std::max<int64_t>(1, m_nBallFrequency > 0 ? nDivision / m_nBallFrequency : nDivision);
    // The absolute sine makes one bounce last two periods. With division 480 and frequency 1 the
    // ball is at the bottom at ticks 0 and 960 and at its highest at tick 480.
    const double dPhase = static_cast<double>(nTime) * (std::numbers::pi / 2) / static_cast<double>(nPeriod);
    const int nRoom = (nBottom - nTop) - kBallSize;
    return nTop + nRoom - static_cast<int>(std::trunc(std::fabs(std::sin(dPhase)) * nRoom));
}

// With moving lyrics the ball stays a tenth of the width from the left. With a moving ball it
// stands at the mean position of the visible lines, and the page offset changes whenever it would
// leave the page.
int CMidiKaraokeView::BallX(int64_t nTime, const CRect& client)
{
    const int nTenth = client.Width() / 10;
    if (!m_bScrollBall)
        return nTenth;
    int64_t nSum = 0;
    int nCount = 0;
    for (CKaraokeLine& line : m_lines) {
        if (line.m_pTrack == nullptr || line.m_nHeight <= 0)
            continue;
        // Remembering the position also sets the line's current syllable, which DrawLine reads for
        // its colours.
        nSum += line.FindPosForTime(nTime, true);
        ++nCount;
    }
    const int nPos = nCount > 0 ? static_cast<int>(nSum / nCount) : -1;
    const int nStep = client.right - nTenth;
    // A window without width turns no page.
    if (nStep > 0) {
        // Going back stops at an offset of minus one tenth, so position 0 shows the ball a tenth
        // of the width in.
        while (m_nScrollOffset > -nTenth && nPos - m_nScrollOffset < nTenth)
            m_nScrollOffset = std::max(-nTenth, m_nScrollOffset - nStep);
        // At width 1000 the step is 900: position 950 with offset 0 turns the page to offset 900,
        // and the ball stands at 50.
        while (nPos - m_nScrollOffset > nStep)
            m_nScrollOffset += nStep;
    }
    return nPos - m_nScrollOffset;
}

void CMidiKaraokeView::DrawBall(CDC* pDC, const CRect& rect, int64_t nTime)
{
    if (pDC == nullptr)
        return;
    const int nY = BallTop(rect.top, rect.bottom, nTime);
    CRect ball(rect.left, nY, rect.left + kBallSize, nY + kBallSize);
    pDC->DrawBitmap(&ball, &m_balls[m_nBallImage % 2], nullptr);
    m_ptBall = CPoint(rect.left, nY);
}

void CMidiKaraokeView::DrawLine(CDC* pDC, CKaraokeLine& line, int nTop, int nBallX, int64_t nTime, const CRect& client)
{
    // With moving lyrics the offset puts this line's own position for the time exactly under the
    // ball; otherwise all lines use the page offset that BallX has set.
    const int nOffset = m_bScrollBall ? m_nScrollOffset : line.FindPosForTime(nTime, true) - nBallX;
    line.m_nOffset = nOffset;
    const int nBottom = nTop + line.m_nHeight;
    const int n = static_cast<int>(line.m_syllables.size());
    const int i = line.m_nCurrent;
    const auto draw = [&](const KaraokeSyllable& s) {
        const CString strText = GetSyllable(s.syllable);
        if (strText.IsEmpty())
            return;
        CRect rect(s.nLeftX - nOffset, nTop, s.nRightX - nOffset, nBottom);
        pDC->DrawText(strText, &rect, 0);
    };
    // Indexes -1 and n fail this test, so before the first and after the last syllable nothing is
    // highlighted.
    if (i >= 0 && i < n) {
        pDC->SetTextColor(m_clrCurrentLyric);
        draw(line.m_syllables[static_cast<size_t>(i)]);
    }
    // Sung syllables are walked backwards from the current one; the first to end left of the
    // window stops the loop, since those before it lie further left.
    for (int k = std::min(i, n) - 1; k >= 0; --k) {
        const KaraokeSyllable& s = line.m_syllables[static_cast<size_t>(k)];
        if (s.nRightX - nOffset < client.left)
            break;
        const int nCentre = ((s.nLeftX - nOffset) + (s.nRightX - nOffset)) / 2;
        pDC->SetTextColor(FadedColor(m_clrBackground, m_clrLyricText, nCentre, nBallX));
        draw(s);
    }
    pDC->SetTextColor(m_clrLyricText);
    // Index -1 starts this loop at 0, drawing the whole line as still to come.
    for (int k = std::max(i + 1, 0); k < n; ++k) {
        const KaraokeSyllable& s = line.m_syllables[static_cast<size_t>(k)];
        if (s.nLeftX - nOffset > client.right)
            break;
        draw(s);
    }
}

void CMidiKaraokeView::DrawForTime(CDC* pDC, int64_t nTime)
{
    if (pDC == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_clrBackground);
    CFont* pOldFont = m_pFont ? pDC->SelectObject(m_pFont.get()) : nullptr;
    pDC->SetBkColor(m_clrBackground);
    if (GetMidi() != nullptr) {
        const int nThird = client.Height() / 3;
        // BallX must run before DrawLine, because with a moving ball it settles the page offset
        // and the current syllables.
        const int nBallX = BallX(nTime, client);
        DrawBall(pDC, CRect(nBallX, 0, nBallX + kBallSize, nThird), nTime);
        const COLORREF clrOld = pDC->SetTextColor(m_clrLyricText);
        int nY = nThird;
        for (CKaraokeLine& line : m_lines) {
            // Lines skipped here take no vertical space, and BallX leaves the same ones out of its
            // mean.
            if (line.m_pTrack == nullptr || line.m_nHeight <= 0)
                continue;
            DrawLine(pDC, line, nY, nBallX, nTime, client);
            nY += line.m_nHeight;
        }
        pDC->SetTextColor(clrOld);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CMidiKaraokeView::OnOptionsColor(unsigned int nID)
{
    // The role is the command's distance from the background command, so the ids must follow the
    // role order of ReadSettings: background, current lyric, lyric text.
    const auto role =
        static_cast<CTheme::KaraokeViewRole>(static_cast<int>(nID) - static_cast<int>(cmd::kKaraokeColorBackground));
    const CTheme* pTheme = CTheme::Get();
    if (pTheme == nullptr)
        return;
    CVQColorDlg dialog(pTheme->GetKaraokeViewColor(role), 0, this);
    if (dialog.DoModal() != CDialog::kIdOk)
        return;
    pTheme->SetKaraokeViewColor(role, dialog.GetColor());
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiKaraokeView::OnOptionsTextsize(unsigned int nID)
{
    // The setting is saved first, because the rebuild inside ChangeFontSize reads the size back
    // from it.
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetPropertyValue_int(kPropTextSize, static_cast<int32_t>(cmd::kKaraokeTextSmallest - nID));
    // An id one lower gives a size 10 larger, the same step SizeForIndex uses for the saved index.
    ChangeFontSize(static_cast<int>(574000 - 10 * nID));
}

void CMidiKaraokeView::OnUpdateOptionsTextsize(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetRadio(m_nFontSize == static_cast<int>(574000 - 10 * pCmdUI->m_nID) ? 1 : 0);
}

void CMidiKaraokeView::OnOptionsBallfrequency(unsigned int nID)
{
    const int nIndex = static_cast<int>(nID - cmd::kKaraokeBallQuarter);
    // Indexes 0, 1 and 2 give 1, 2 and 4. The index is what gets saved, and FrequencyForIndex
    // turns it back during the rebuild.
    m_nBallFrequency = 1 << nIndex;
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetPropertyValue_int(kPropBallFrequency, nIndex);
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiKaraokeView::OnUpdateOptionsBallfrequency(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetRadio(m_nBallFrequency == 1 << (pCmdUI->m_nID - cmd::kKaraokeBallQuarter) ? 1 : 0);
}

void CMidiKaraokeView::OnOptionsScrollMode(unsigned int nID)
{
    m_bScrollBall = nID == cmd::kKaraokeScrollBall;
    // Saving has to precede the rebuild, since ReadSettings overwrites m_bScrollBall with the
    // stored value.
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetPropertyValue_int(kPropScrollMode, m_bScrollBall ? 1 : 0);
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiKaraokeView::OnUpdateOptionsScrollMode(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetRadio(m_bScrollBall == (pCmdUI->m_nID == cmd::kKaraokeScrollBall) ? 1 : 0);
}

void CMidiKaraokeView::OnShowDashesAndUnderlines()
{
    m_bShowDashes = !m_bShowDashes;
    // Stored before the rebuild for the same reason: ReadSettings would otherwise bring the old
    // value back. The rebuild is needed because dashes change the syllable widths.
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetPropertyValue_bool(kPropShowDashes, m_bShowDashes);
    OnUpdate(nullptr, kHintRebuild, nullptr);
}

void CMidiKaraokeView::OnUpdateShowDashesAndUnderlines(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->SetCheck(m_bShowDashes ? 1 : 0);
}

} // namespace vq
