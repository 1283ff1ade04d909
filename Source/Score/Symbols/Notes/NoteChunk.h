#pragma once
// One notehead of a chord: its place on the staff, accidental, notehead type and velocity. The
// stem owns it and writes it after its own record.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/OptionalRecogRect.h"
#include "Score/Page/RecogRect.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace vq {

class CAccidentalModifiers;
struct CArcheInfo;
class CClefChunk;
class CDurationChunk;
class CDynaSymbolChunk;
class CScoreOperator;
class CStemChunk;
class CTabulatureNoteChunk;
class CTabulatureStemChunk;
class CGlissChunkData;
class CMidiNote;
class CTieChunkData;
class CVeBaseChunk;
class CEditShapePoint;
class CStaffRect;

class CNoteBaseChunk : public CChunk
{
public:
    static constexpr int kDefaultVelocity = 85;
    static constexpr int kMaxVelocity = 127;
    // The record keeps the base velocity in one byte.
    static constexpr int kMaxBaseVelocity = 255;

    CNoteBaseChunk(uint32_t tag, uint32_t id);

    // A new note of the stem's own kind under a new id, made by an undoable step when the
    // operator keeps a history; null when no id can be had.
    static CNoteBaseChunk* CreateInStem(CScoreOperator* pOperator, CDurationChunk* pStem);

    // The record holds the stem's id first, after the chunk's own fields.
    void Load(CZAZLoader& loader) override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsHighlighted() const override;
    bool IsHidden() const override;
    int GetVoice() const override;

    CDurationChunk* GetParent() const { return m_pStem; }
    void SetParent(CDurationChunk* pStem) { m_pStem = pStem; }
    // Moves the note to another stem of its kind, undoably; false, and nothing moved, for a
    // stem that cannot hold it.
    bool ChangeStem(CScoreOperator* pOperator, CDurationChunk* pStem);
    // The dynamic mark in force at the stem's event; null without one.
    CDynaSymbolChunk* GetDynamics() const;
    // The stem's dots; 0 without a stem.
    int GetDurationDots() const;
    virtual int GetParam(int nParam) const;
    virtual void SetParamDirect(int nParam, int nValue);
    // The undoable change of one parameter (CNoteChunk::ParamType).
    void SetParam(CScoreOperator* pOperator, int nParam, int nValue);
    virtual bool IsGrace() const { return false; }
    // The sounding pitch; a note that knows nothing of clefs sounds the pitch it stored.
    virtual int GetMidiPitch(bool) const { return m_nStoredMidiPitch; }

    int GetBaseVelocity() const { return m_nBaseVelocity; }
    // Kept within what the record can hold.
    void SetBaseVelocityDirect(int nValue);
    void SetBaseVelocity(CScoreOperator* pOperator, int nValue);
    // The velocity played: the base scaled by the volume of the dynamic mark in force (85
    // plays it as written), a grace note a quarter louder, never above the MIDI range.
    int GetVelocity() const;
    // Stores the base that plays the velocity, which is first kept within the MIDI range.
    void SetVelocity(CScoreOperator* pOperator, int nVelocity);
    int GetStoredMidiPitch() const { return m_nStoredMidiPitch; }
    // Where recognition found the notehead on its page image; no page for a note it did not.
    const CRecogRect& GetRecogRect() const { return m_recogRect.Get(); }
    void SetRecogRectDirect(const CRecogRect& rect) { m_recogRect.Set(rect); }
    uint32_t GetStemID_Load() const;
    void SetStemID(uint32_t id);
    // The MIDI mirror as a note; null when the partner is none or not a note.
    CMidiNote* GetCorrespondingMidiNote() const;
    void SetCorrespondingMidiNote(CMidiNote* pNote);
    // Lets the user hear the note once, as when it is entered: its MIDI note's key for half its
    // length on its instrument, through the note player. Without a MIDI note nothing sounds.
    void PlaySelf() const;

protected:
    int m_nBaseVelocity = kDefaultVelocity;
    int m_nStoredMidiPitch = 0;
    COptionalRecogRect m_recogRect;

private:
    CDurationChunk* m_pStem = nullptr;
};

class CNoteChunk : public CNoteBaseChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("note");
    static constexpr uint32_t kSelectorMask = 0x290000;
    static constexpr uint32_t kStaffOwn = 0x80000;
    static constexpr int kStoredPitchVersion = 579;
    static constexpr size_t kLinkCount = 4;

    enum ParamType
    {
        kParamAccidental = 0,
        kParamPitch = 1,
        kParamPitchOwn = 2,
        kParamBaseVelocity = 3,
        kParamNotehead = 4,
    };

    CNoteChunk(uint32_t id, uint32_t nPosition, uint8_t nAccidental);
    // Its ties lose this note.
    ~CNoteChunk() override;

    // A new note of the stem at the position, with a new id; null when no id can be had.
    static CNoteChunk* Create(CScoreOperator* pOperator, CStemChunk* pStem, uint32_t nPosition);

    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsSelectedForMove() const override { return false; }
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // The properties tool and the hide click (insert in hidden-symbols mode, no command) take
    // it; the rules of the entry and delete tools come with those edits.
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    int GetParam(int nParam) const override;
    void SetParamDirect(int nParam, int nValue) override;
    bool IsGrace() const override;

    // The sounding pitch under the clef in force at its event for its staff and the accidentals
    // in force after the slot; a note outside an event sounds its position without the staff bits.
    int GetMidiPitch(bool bOwn) const override;
    // What a note of this chord would sound at another position with another accidental (the
    // upper note of a trill).
    int GetMidiPitchAt(uint32_t nPosition, uint32_t nAccidental) const;
    void StoreMidiPitch() { m_nStoredMidiPitch = GetMidiPitch(false); }
    // Gives the note (and the notes on its ties) a sounding pitch: every note of the measures
    // the ties link whose pitch the change would move is written anew, so the others keep
    // their sound under the changed accidentals.
    void SetMidiPitch(int nPitch, CScoreOperator* pOperator);
    // Writes the pitch on the note's staff: a drum staff's position for the key (none, no
    // change), else the spelling under the measure's key signature with the accidental that the
    // accidentals in force before the slot call for.
    void SetMidiPitchFinal(int nPitch, CScoreOperator* pOperator);
    // A tablature note sounding the stored pitch, with this note's base velocity.
    CTabulatureNoteChunk* PasteCopyOfSelfToTabulatureStemChunk(CTabulatureStemChunk* pStem,
                                                               CScoreOperator* pOperator) const;
    // The staff the note is written on: kStaffOwn, or the side bit of the staff above or below.
    uint32_t GetStaffSide() const;
    // Written on the staff above or below: its event needs a stand-in there.
    bool IsOnNeighbourStaff() const;
    // Writes the note's own accidental into the table of accidentals in force.
    void ApplyAccidental(const CClefChunk* pClef, CAccidentalModifiers& running) const;
    // Caches the letter pitch under the clef and the alteration in force after the slot.
    void CalculateMusicPitch(const CClefChunk* pClef, const CAccidentalModifiers& after);
    // Caches and answers the sounding alteration: the note's own accidental, else the one in
    // force after the slot, else, tied, that of the note it continues.
    int CalculateMusicAccidental(const CAccidentalModifiers& after);
    // The own accidental code, or without one the alteration in force for the note's letter
    // (its low byte: 0xFF for a flat); 0 outside an event.
    uint8_t GetModifiedAccidental() const;
    // Gives the note the sounding pitch its cached letter pitch and alteration make (with the
    // octave lines over the stem), as a pasted note keeps its sound.
    void SetPitchFromMusicPitch(CScoreOperator* pOperator);
    // Whether the event's arpeggio spreads the note: inside its limits, a limit with a linked
    // arpeggio beyond it not counting.
    bool IsInArpeggio() const;

    uint32_t GetPosition() const { return m_nPosition; }
    void SetPositionDirect(uint32_t nPosition) { m_nPosition = nPosition; }
    // The undoable change of position, of this note alone or along its ties; the stem keeps
    // its notes in order.
    void SetPitch(CScoreOperator* pOperator, uint32_t nPosition, bool bOwnOnly);
    void ChangeAccidental(CScoreOperator* pOperator, uint8_t nAccidental);
    void SetNotehead(CScoreOperator* pOperator, uint8_t nNotehead);
    // Leaves its stem for good; with a history its values are recorded first, so undo gives
    // back the note as it was.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    uint8_t GetAccidental() const { return m_nAccidental; }
    int GetMusicPitch() const { return m_nLetterPitch; }
    int GetMusicAccidental() const { return m_nMusicAccidental; }
    uint8_t GetNoteheadType() const { return m_nNotehead; }
    uint8_t GetSide() const { return m_nSide; }
    // 1 left of the stem line, 0 right of it; set by the stem's note-side layout.
    void SetSide(uint8_t nSide) { m_nSide = nSide; }
    // The accidental's right edge relative to the event, in quarters of a notehead width.
    int GetAccidentalOffset() const { return m_nAccidentalOffset; }
    void SetAccidentalOffset(int nOffset) { m_nAccidentalOffset = nOffset; }
    // The stem's offset, plus a notehead for a note right of the line of a stem with
    // noteheads on both sides.
    int GetDrawingOffsetLeft() const;
    // Staff 0 above, 1 own, 2 below.
    int GetStaffIndex() const;
    // 9/8 of the line distance, 9/16 for a grace note.
    int32_t GetNoteheadWidth(int32_t nUnit) const { return IsGrace() ? nUnit * 9 / 16 : nUnit * 9 / 8; }
    // The notehead rectangle of the given width at the stem line x and, with an accidental, the
    // accidental's rectangle left of the event at nEventX.
    void CalculateRect(CRectManager<CStaffRect>& pool, int32_t nWidth, int32_t nStemX, int32_t nEventX,
                       std::vector<int>& list);
    void DrawAt(CScoreDC* pDC, int32_t nStemX, int32_t nEventX, int32_t nUnit, unsigned int nColor);
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    // A drag of the note's point to an extended pitch: the note takes that position, its stem
    // turns when the note crossed the middle line and its slurs follow; a selected note moves
    // the whole selection by as many steps. One undo step.
    bool RealizeMoveTo(const CEditShapePoint& point, int32_t x, int32_t y, CScoreOperator* pOperator) override;
    void MoveToPitchEx(CScoreOperator* pOperator, int32_t nPitchEx);

    // Above, below and width of the accidental's glyph.
    void GetAccidentalSizes(int& nAbove, int& nBelow, int& nWidth) const;
    static int GetLedgerWidth(int nUnit, int nWidthType);
    // Whether both notes may share one notehead.
    bool CanOverlapWith(const CNoteChunk& other) const;

    // The spans that join this note to another (Span a tie or a glissando): index 0 the
    // incoming one (ending here), 1 the outgoing one (starting here).
    template <class Span>
    Span* GetLink(int nIndex) const
    {
        return (nIndex == 0 || nIndex == 1) && m_pLinks ? SlotsOf<Span>(*m_pLinks)[nIndex] : nullptr;
    }
    template <class Span>
    void SetLink(Span* pSpan, bool bIncoming)
    {
        if (pSpan || m_pLinks)
            SlotsOf<Span>(EnsureLinks())[bIncoming ? 0 : 1] = pSpan;
    }
    // The span id the record gave for the incoming or the outgoing link.
    template <class Span>
    uint32_t GetLinkID_Load(bool bIncoming) const
    {
        return GetLoadedLinkID(KindOf<Span>(), bIncoming);
    }

    CTieChunkData* GetTie(int nIndex) const { return GetLink<CTieChunkData>(nIndex); }
    void SetTie(CTieChunkData* pTie, bool bIncoming) { SetLink(pTie, bIncoming); }
    CNoteChunk* GetNextTiedNote() const;
    CNoteChunk* GetPrevTiedNote() const;
    uint32_t GetTieID_Load(bool bIncoming) const { return GetLinkID_Load<CTieChunkData>(bIncoming); }
    void SetTieID(bool bIncoming, uint32_t id);
    CGlissChunkData* GetGlissando(int nIndex) const { return GetLink<CGlissChunkData>(nIndex); }
    void SetGlissando(CGlissChunkData* pGlissando, bool bIncoming) { SetLink(pGlissando, bIncoming); }
    uint32_t GetGlissandoID_Load(bool bIncoming) const { return GetLinkID_Load<CGlissChunkData>(bIncoming); }
    // The note a glissando from this one would end at: the note in the same place of the next
    // stem of its voice, across barlines; null when there is none.
    CNoteChunk* FindGlissandoPairCandidate() const;
    bool CanInsertGlissando() const;
    // One undo step "Insert glissando" to the candidate; null without one.
    CGlissChunkData* InsertGlissando(CScoreOperator* pOperator);
    // The outgoing glissando removes itself.
    void DeleteGlissando(CScoreOperator* pOperator);
    CNoteChunk* GetPrevGlissandoNote() const;
    CNoteChunk* GetNextGlissandoNote() const;
    // The note a new outgoing tie reaches: the nearest next stem of the note's voice, then of
    // voices 0 to 3, holding a note at the same position, not yet tied to and at most the next
    // system on. Null when none qualifies.
    CNoteChunk* FindTiePairCandidate() const;
    // The note at the same position in the event just before, when it has no outgoing tie.
    CNoteChunk* FindTiePairCandidateBack() const;
    bool CanInsertTie() const;
    // Ties the note to its candidate; null without one.
    CTieChunkData* InsertTie(CScoreOperator* pOperator, bool bHidden);
    CTieChunkData* InsertTie(CScoreOperator* pOperator, bool bHidden, bool bBelow);
    void DeleteTie(CScoreOperator* pOperator);
    // Ties this note to another as the step "Insert tie"; below the noteheads by default for a
    // note under the middle line. Null, and nothing changes, when the other is no note or either
    // end is tied already.
    CTieChunkData* TieWith(CScoreOperator* pOperator, CChunk* pOther, bool bHidden);
    CTieChunkData* TieWith(CScoreOperator* pOperator, CChunk* pOther, bool bHidden, bool bBelow);
    static constexpr uint32_t kInsertTieName = 44050;
    // Whether an end of a recognised arc (the first point with bEnd, else the second) lies close
    // enough to the recognised notehead; the squared distance, the far side of the bend counted
    // twice, comes out in nDistance.
    bool Recog_IsNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const;

private:
    // The stem sorts its notes and lays out their sides again.
    void RelayOutStem();
    // Letter pitch, alteration and stored MIDI pitch under the clef and accidentals in force,
    // whatever was cached before: what a save writes.
    void UpdateWrittenPitches();
    // The sounding pitch at a position under the clef and accidentals in force at an event.
    int GetMidiPitchUnder(const CVeBaseChunk& inForce, uint32_t nPosition, uint32_t nAccidental) const;

    uint32_t m_nPosition;
    uint8_t m_nAccidental;
    uint8_t m_nSide = 1;
    int m_nLetterPitch = 0;
    int m_nMusicAccidental = 0;
    uint8_t m_nNotehead = 0;
    int m_nAccidentalOffset = 0;
    // Ties and glissandi, index 0 incoming and 1 outgoing. Most notes have none, so they live
    // behind one pointer made with the first.
    struct Links
    {
        CTieChunkData* ties[2] = {nullptr, nullptr};
        CGlissChunkData* glissandi[2] = {nullptr, nullptr};
    };
    // The record lists the tie ids, then the glissando ids, each incoming first.
    enum LinkKind : size_t
    {
        kTieLinks = 0,
        kGlissandoLinks = 2,
    };
    template <class Span>
    static constexpr LinkKind KindOf()
    {
        static_assert(std::is_same_v<Span, CTieChunkData> || std::is_same_v<Span, CGlissChunkData>);
        return std::is_same_v<Span, CTieChunkData> ? kTieLinks : kGlissandoLinks;
    }
    template <class Span, class L>
    static auto& SlotsOf(L& links)
    {
        if constexpr (KindOf<Span>() == kTieLinks)
            return links.ties;
        else
            return links.glissandi;
    }
    uint32_t GetLoadedLinkID(LinkKind kind, bool bIncoming) const;
    Links& EnsureLinks()
    {
        if (!m_pLinks)
            m_pLinks = std::make_unique<Links>();
        return *m_pLinks;
    }
    std::unique_ptr<Links> m_pLinks;
};

} // namespace vq
