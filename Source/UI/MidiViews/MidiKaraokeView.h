#pragma once
// The karaoke view of a MIDI document: one text line per track with lyrics under a strip in
// which a ball bounces with the beat. The sung syllable is drawn in the current-lyric colour,
// the sung ones fade to the background, the coming ones stand in the lyric-text colour. It
// follows playback through the play-time hint and edits nothing.

#include "MIDI/Events/MidiLyricText.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "UI/MidiViews/MidiScrView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CCmdUI;
class CMidiPart;
class CMidiTrack;
class CPlaybackOrder;

struct KaraokeSyllable
{
    CMidiSyllabe syllable;
    // In the line's coordinates.
    int32_t nLeftX = 0;
    int32_t nRightX = 0;
};

class CKaraokeLine
{
public:
    // The x for the time: one pixel per tick before the first syllable, between two syllables
    // in proportion, after the last at the last one's rate. With bRemember the found index is
    // kept as the start of the next search.
    int32_t FindPosForTime(int64_t nTime, bool bRemember);

    CMidiTrack* m_pTrack = nullptr;
    std::vector<KaraokeSyllable> m_syllables;
    int32_t m_nWidth = 0;
    // 0 for a track without lyrics: such a line is not drawn.
    int32_t m_nHeight = 0;
    // -1 before the first syllable, the count after the last.
    int32_t m_nCurrent = 0;
    int32_t m_nOffset = -1;
};

class CMidiKaraokeView : public CMidiScrView
{
    DECLARE_DYNCREATE(CMidiKaraokeView)

public:
    static constexpr uint32_t kPropShowDashes = 1448;
    static constexpr uint32_t kPropScrollMode = 1449;
    static constexpr uint32_t kPropBallFrequency = 1451;
    static constexpr uint32_t kPropTextSize = 1452;
    static constexpr uint32_t kBallBitmap = 267;
    static constexpr uint32_t kSecondBallBitmap = 366;
    static constexpr int kBallSize = 32;
    // The width a measure without lyrics takes.
    static constexpr int kEmptyMeasureWidth = 100;

    CMidiKaraokeView();
    ~CMidiKaraokeView() override;

    static void RegisterActions();

    bool OnEraseBkgnd(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnUpdate(CView* pSender, int64_t lHint, CObject* pHint) override;

    virtual void OnOptionsColor(unsigned int nID);
    virtual void OnOptionsTextsize(unsigned int nID);
    virtual void OnUpdateOptionsTextsize(CCmdUI* pCmdUI);
    virtual void OnOptionsBallfrequency(unsigned int nID);
    virtual void OnUpdateOptionsBallfrequency(CCmdUI* pCmdUI);
    virtual void OnOptionsScrollMode(unsigned int nID);
    virtual void OnUpdateOptionsScrollMode(CCmdUI* pCmdUI);
    virtual void OnShowDashesAndUnderlines();
    virtual void OnUpdateShowDashesAndUnderlines(CCmdUI* pCmdUI);

    void PrepareLines(CMidiPart* pPart);
    void PrepareLines();
    void PrepareLine(CKaraokeLine& line, CPlaybackOrder* pOrder);
    void PrepareAlignedLines();
    CKaraokeLine* AddLine(CMidiTrack* pTrack);
    CKaraokeLine* FindLine(const CMidiTrack* pTrack);
    CString GetSyllable(const CMidiSyllabe& syllable) const;
    void DrawForTime(CDC* pDC, int64_t nTime);
    void DrawBall(CDC* pDC, const CRect& rect, int64_t nTime);
    void ChangeFontSize(int nSize);

    int64_t GetCurrentTime() const { return m_nCurrentTime; }
    const std::vector<CKaraokeLine>& GetLines() const { return m_lines; }
    int GetFontSize() const { return m_nFontSize; }
    CFont* GetFont() const { return m_pFont.get(); }
    int GetBallFrequency() const { return m_nBallFrequency; }
    bool IsScrollBall() const { return m_bScrollBall; }
    bool IsShowDashes() const { return m_bShowDashes; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    CPoint GetBallPosition() const { return m_ptBall; }
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    COLORREF GetLyricTextColor() const { return m_clrLyricText; }
    COLORREF GetCurrentLyricColor() const { return m_clrCurrentLyric; }
    // The y of the ball's top in a strip from nTop to nBottom at the time.
    int BallTop(int nTop, int nBottom, int64_t nTime) const;
    // The fade of a sung syllable whose centre is at nCentre with the ball at nBallX.
    static COLORREF FadedColor(COLORREF clrBackground, COLORREF clrText, int nCentre, int nBallX);

private:
    void ReadSettings();
    // The ball's x for the time; in the "Scroll ball" mode it moves the page offset.
    int BallX(int64_t nTime, const CRect& client);
    void DrawLine(CDC* pDC, CKaraokeLine& line, int nTop, int nBallX, int64_t nTime, const CRect& client);

    CBitmap m_balls[2];
    int64_t m_nCurrentTime = -1;
    CPoint m_ptBall;
    std::vector<CKaraokeLine> m_lines;
    int m_nFontSize = 40;
    std::unique_ptr<CFont> m_pFont;
    bool m_bScrollBall = false;
    bool m_bShowDashes = false;
    int m_nScrollOffset = 0;
    COLORREF m_clrBackground = 0xFFFFFF;
    COLORREF m_clrLyricText = 0;
    COLORREF m_clrCurrentLyric = 0;
    int m_nBallImage = 0;
    int m_nBallFrequency = 1;
};

} // namespace vq
