#pragma once
// A chord: one stem with the notes that hang on it, its height and its articulation marks.

#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/SmallList.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteOwningStem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

struct CArcheInfo;
class CNoteChunk;
class CStaffRect;

// The marks a stem's articulation bytes hold, as the palette inserts them.
enum ArticulationType
{
    kArticulationStaccato = 1,
    kArticulationTenuto = 2,
    kArticulationAccent = 3,
    kArticulationSoftAccent = 4,
    kArticulationTremolo1 = 5,
    kArticulationTremolo4 = 8,
    kArticulationDownBow = 9,
    kArticulationUpBow = 10,
    kArticulationSforzando = 11,
    kArticulationSforzato = 12,
    kArticulationTurn = 13,
    kArticulationMordent = 14,
    kArticulationInvertedMordent = 15,
};
class CSlurChunkData;
class CAccidentalModifiers;
class CAll8ChunkData;
class CDynamicCommonChunkData;
class CVeBaseChunk;
class CTrillChunkData;
class CLongTremoloChunkData;

// Fifteen signed bytes. Placement bytes: 0 none, negative above the notes, positive below.
struct CStemArticulation
{
    static constexpr size_t kSize = 15;
    static constexpr int kStaccatoLength = 10;
    static constexpr int kTenutoLength = 11;
    static constexpr int kAccentVelocity = 12;
    // Playback percentages until the hidden settings say otherwise.
    static constexpr int8_t kDefaultStaccatoLength = 50;
    static constexpr int8_t kDefaultTenutoLength = 30;
    static constexpr int8_t kDefaultAccentVelocity = 15;
    static constexpr uint32_t kStaccatoLengthProperty = 1068;
    static constexpr uint32_t kTenutoLengthProperty = 1064;
    static constexpr uint32_t kAccentVelocityProperty = 1065;

    CStemArticulation();
    bool HasTopArticulation() const;
    bool HasBottomArticulation() const;
    void RemoveTopArticulation();
    void RemoveBottomArticulation();

    std::array<int8_t, kSize> bytes{};
};

// The stem's notes, owned, kept in ascending order of their position words: the staff below
// first, then the own staff, then the staff above.
class CNoteChunksStorageType
{
public:
    CNoteChunksStorageType() = default;
    ~CNoteChunksStorageType();
    CNoteChunksStorageType(const CNoteChunksStorageType&) = delete;
    CNoteChunksStorageType& operator=(const CNoteChunksStorageType&) = delete;

    void Add(CNoteChunk* pNote) { m_notes.push_back(pNote); }
    // Takes every occurrence out without deleting it.
    void Remove(const CNoteChunk* pNote);
    void SortChunks();
    void RemoveAll();
    int GetPosNum(const CNoteChunk* pNote) const;
    CNoteChunk* GetNoteOnPos(size_t n) const { return n < m_notes.size() ? m_notes[n] : nullptr; }
    size_t GetCount() const { return m_notes.size(); }
    int32_t GetHighestPos() const { return m_nHighest; }
    int32_t GetLowestPos() const { return m_nLowest; }
    CNoteChunk* const* begin() const { return m_notes.begin(); }
    CNoteChunk* const* end() const { return m_notes.end(); }

private:
    // Most stems hold one note: it is kept in place.
    TSmallList<CNoteChunk*, 1> m_notes;
    int32_t m_nHighest = 0;
    int32_t m_nLowest = 0;
};

class CStemChunk : public TNoteOwningStem<CStemChunk, CNoteChunk>
{
public:
    static constexpr uint32_t kTag = ZAZTag("stem");
    // Seven steps, in extended pitch units.
    static constexpr int32_t kDefaultHeight = 1792;
    static constexpr int32_t kNoBeamHeight = 2147483647;
    // The versions that added articulation bytes and the half-beam direction.
    static constexpr int kForcedAccentVersion = 513;
    static constexpr int kOrnamentAccidentalVersion = 517;
    static constexpr int kHalfBeamVersion = 519;

    CStemChunk(uint32_t id, ZAZ_DURATION nValue, int nDots);
    // Leaves every slur, octave line and trill that lists it and its two-note tremolo.
    ~CStemChunk() override;

    void Load(CZAZLoader& loader) override;
    // Sorts the notes and lays out their sides.
    void OnFinishLoading() override;
    // An imported stem orders its notes and lays out their sides.
    void PostRecogRecalculation() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsComplete() const override { return m_notes.GetCount() > 0; }
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    int GetMainCommand(CStaffRect* pRect) override;

    bool InsertNote(CNoteBaseChunk* pNote) override;
    void RemoveNote(CNoteBaseChunk* pNote) override;
    bool CanHaveNotes() const override { return true; }
    int GetHiPitch() const override { return m_notes.GetHighestPos(); }
    int GetLoPitch() const override { return m_notes.GetLowestPos(); }
    int GetGraceType() const override;
    int GetParam(int nParam) const override;
    void SetParamDirect(int nParam, int nValue) override;

    const CNoteChunksStorageType& GetNotes() const { return m_notes; }
    CNoteChunk* GetFirstNote() const { return m_notes.GetNoteOnPos(0); }
    CNoteChunk* GetLastNote() const;
    // A new note at position 0 without accidental, attached to the stem.
    CNoteChunk* CreateNote(uint32_t id);
    CNoteChunk* FindNote(uint32_t nPosition) const;
    // The note of that cached letter pitch (7 x octave + letter), of that sounding pitch; null
    // when none.
    CNoteChunk* FindNoteWithMusicPitch(int nLetterPitch) const;
    CNoteChunk* FindNoteWithMidiPitch(int nPitch) const;
    // The highest (lowest) note the event's arpeggio spreads; null without one.
    CNoteChunk* GetTopArpeggioNote() const;
    CNoteChunk* GetBottomArpeggioNote() const;
    // Writes the accidentals of the notes on one staff (CVisitingVe::kStaffOwn, kStaffAbove,
    // kStaffBelow) into the table of those in force, under the clef in force there; a drum or
    // tablature clef has none. What is in force there is the event's own or its stand-in's on
    // that staff, unless the caller names it.
    void SetupAccidentalsModifiers(CAccidentalModifiers& modifiers, uint32_t nSelector,
                                   const CVeBaseChunk* pInForce = nullptr) const;
    // Caches the letter pitch and alteration of the notes on that staff.
    void CalculateMusicPitches(uint32_t nSelector, const CVeBaseChunk* pInForce = nullptr) const;
    // Marks above (below) the notes, a fermata there counted.
    bool HasTopArticulation() const;
    bool HasBottomArticulation() const;
    // Recognised rectangles of the notes that have one.
    int32_t GetRecogPosLeft() const override;
    int32_t GetRecogPosRight() const override;
    int32_t GetRecogPosTop() const override;
    int32_t GetRecogPosBottom() const override;
    // The beam puts its stems in order again, and the accidentals in force follow the notes.
    void OnPositionChange() override;
    // Gives this stem a note at every position where the other stem has one and this one has
    // none.
    void CloneNotesFrom(CScoreOperator* pOperator, const CStemChunk* pOther);
    // Puts the notes back in order after a position changed.
    void SortNotes() { m_notes.SortChunks(); }
    int GetMiddlePitch() const { return (m_notes.GetHighestPos() + m_notes.GetLowestPos()) / 2; }

    const CStemArticulation& GetArticulation() const { return m_articulation; }
    // Copies the record and rebuilds the stem's MIDI articulation groups.
    void SetArticulationDirect(const CStemArticulation& articulation);
    // The placement (-1 above, +1 below) an engraver gives the mark of an articulation byte
    // when nobody chose its side: a staccato, tenuto or accent at the notehead opposite the
    // stem, or on the stem's side when another voice shares the event; every other mark above.
    int8_t GetEngravedPlacement(size_t nByte) const;
    // Deletes the stem's articulation groups and makes them again from the record (accents,
    // staccato, tenuto, mordents, tremolo, turn), then recalculates the stem's MIDI measure.
    void RecalcMidiArticulation();
    int32_t GetOwnHeight() const { return m_nHeight; }
    void SetHeightDirect(int32_t nHeight) { m_nHeight = nHeight; }
    int32_t GetHeight() const;
    void SetBeamHeight(int32_t nHeight) { m_nBeamHeight = nHeight; }

    // Whether the record named the span (beam or two-note tremolo) by its id.
    bool NamesSpan_Load(uint32_t id) const;

    // Slur membership: the stem lists the slur and the slur lists the stem.
    void AssociateSlur(CSlurChunkData* pSlur);
    void DeassociateSlur(CSlurChunkData* pSlur);
    CSlurChunkData* GetSlur(size_t n) const { return n < GetSpans().slurs.size() ? GetSpans().slurs[n] : nullptr; }
    size_t GetNumSlurs() const { return GetSpans().slurs.size(); }
    // Octave lines and trills over the stem, linked both ways the same way.
    void AssociateAll8(CAll8ChunkData* pLine);
    void DeassociateAll8(CAll8ChunkData* pLine);
    void AssociateTrill(CTrillChunkData* pTrill);
    void DeassociateTrill(CTrillChunkData* pTrill);
    CTrillChunkData* GetTrill(size_t n) const { return n < GetSpans().trills.size() ? GetSpans().trills[n] : nullptr; }
    size_t GetNumTrills() const { return GetSpans().trills.size(); }
    const std::vector<CAll8ChunkData*>& GetAll8s() const { return GetSpans().all8s; }
    // The dynamics spans over the stem, linked both ways like the slurs.
    void AssociateDynamics(CDynamicCommonChunkData* pSpan);
    void DeassociateDynamics(CDynamicCommonChunkData* pSpan);
    const std::vector<CDynamicCommonChunkData*>& GetDynamicsSpans() const { return GetSpans().dynamics; }
    void MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent) override;
    void MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent) override;
    // The octaves the stem's notes sound above (below) their writing: +1 for every 8va line
    // over it, -1 for every other octave line.
    int GetOctavaModifier() const;
    // The two-note tremolo the stem belongs to; the tremolo keeps the other side.
    void SetLongTremoloDirect(CLongTremoloChunkData* pTremolo)
    {
        if (pTremolo || m_pSpans)
            EnsureSpans().pLongTremolo = pTremolo;
        SetRareFlag(kInLongTremolo, pTremolo != nullptr);
    }
    CLongTremoloChunkData* GetLongTremolo() const override
    {
        return HasRareFlag(kInLongTremolo) ? m_pSpans->pLongTremolo : nullptr;
    }
    bool IsInLongTremolo() const override { return HasRareFlag(kInLongTremolo); }
    bool IsFirstInTremolo() const override;
    // The tremolo's other stem.
    CDurationChunk* GetTremoloPair() const override;

    // Layout. Staff indexes of the side extents: 0 the staff above, 1 the own staff, 2 below.
    static constexpr int kNotFound = 2147483647;
    // Puts every other note of a run of seconds on the far side of the stem line, records the
    // extents of each side and lets the vertical event re-arrange its voices.
    void ManageNoteSides();
    // Sorts the notes and lays them out again after a note moved or changed its accidental.
    void OnNotePitchAccidentalChange();
    bool IsStemDown() const override;
    bool HasSeconds() const { return m_bHasSeconds; }
    bool HasLeftNotes() const
    {
        return m_leftLow[0] != kNotFound || m_leftLow[1] != kNotFound || m_leftLow[2] != kNotFound;
    }
    bool HasRightNotes() const
    {
        return m_rightLow[0] != kNotFound || m_rightLow[1] != kNotFound || m_rightLow[2] != kNotFound;
    }
    int32_t GetSideHighest(bool bLeft, int nStaff) const { return (bLeft ? m_leftHigh : m_rightHigh)[nStaff]; }
    int32_t GetSideLowest(bool bLeft, int nStaff) const { return (bLeft ? m_leftLow : m_rightLow)[nStaff]; }
    // The notehead width for a line distance: 9/8 of it, 9/16 for a grace stem.
    int32_t GetNoteheadWidth(int32_t nUnit) const;
    // The stem line's x in the measure; a negative unit takes the measure's line distance.
    int32_t GetCurrentPos(int32_t nUnit) const;
    int32_t GetUpEnd(bool bOwnHeight) const override;
    int32_t GetDownEnd(bool bOwnHeight) const override;
    int32_t GetUpFlagEnd() const override;
    int32_t GetDownFlagEnd() const override;
    // How far (extended pitch) the marks placed above (or below) the notes reach when they stand
    // at the noteheads, the stem pointing the other way; 0 (INT32_MAX below) when none stand there.
    int32_t GetNoteheadMarksEnd(bool bAbove) const;
    // The same of the marks as they are drawn on either side, at the heads or beyond the stem.
    int32_t GetDrawnMarksEnd(bool bAbove) const;
    int32_t GetEndPitchExNormal() const;
    bool HasFlag() const { return GetDuration() > kQuarter && !IsBeamed(); }
    // The lowest and highest extended pitches the chord's rectangles reach: stem and beam end,
    // heads, flags and the marks stacked outward.
    void GetInkReach(int64_t& nLow, int64_t& nHigh) const;
    // The beam's line passes the stem at the extended pitch; an inverted beam lies on the far
    // side of its stems.
    void SetBeamPos(int32_t nPitchEx, bool bBeamInverted);
    int32_t GetBeamHeight() const { return m_nBeamHeight; }
    int CalculateLeftSize() const override;
    int CalculateRightSize() const override;
    CRecogRect GetRecogRectUnion() const override;
    void CalculateChunkRectangles(CRectManager<CStaffRect>& pool, int nUnite, int32_t nUnit, int32_t nMeasureX,
                                  std::vector<int>& list) override;
    void DrawLedgerLines(CScoreDC* pDC, int nStaff) const override;
    // One point at the stem's end that drags its height; none for beamed stems, breve and whole.
    void CreateEditShapePoints(CRectManager<CEditShapePoint>& pool, std::vector<int>& list,
                               const CStaffRect& rect) override;
    void RealizeMoveTo(int32_t nPitchEx);
    using CChunk::RealizeMoveTo;
    // The own height, in the direct form until the height atom exists.
    void SetHeight(CScoreOperator* pOperator, int32_t nHeight);
    int GetTremoloStrokes() const;
    // Whether this chord and one of another voice, stemmed the other way, may share noteheads.
    bool CanOverlapWith(const CStemChunk& other) const;

    int GetSubCommand1(CStaffRect* pRect) override;
    int GetSubCommand2(CStaffRect* pRect) override;
    int GetSubCommand3(CStaffRect* pRect) override;
    int GetSubCommand4(CStaffRect* pRect) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;
    // Editing. A slot holding a stem returns it; a rest there makes way.
    static CStemChunk* Create(CScoreOperator* pOperator, CVerticalEventChunk* pVE, int nSlot, ZAZ_DURATION nValue);
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void Flip(CScoreOperator* pOperator, bool bFromBeam);
    // Flips when a note crossed the middle line of the own staff.
    void Flip(CScoreOperator* pOperator, uint32_t nOldPosition, uint32_t nNewPosition);
    void ChangeHalfBeamDirection(CScoreOperator* pOperator);
    void InsertArticulation(CScoreOperator* pOperator, ArticulationType nType, bool bAbove);
    void SetArticulation(CScoreOperator* pOperator, const CStemArticulation& articulation);
    // Every note, or with a model only the notes that sound and look like it on a like stem.
    void MassSetNoteheads(CScoreOperator* pOperator, const CNoteChunk* pModel, uint8_t nNotehead);
    void MassPitchChange(CScoreOperator* pOperator, int nSteps, int nStaffShift);
    // The next stem of the voice in the measure when the two could form a two-note tremolo.
    CStemChunk* GetLongTremoloCandidate() const;
    CDurationChunk* GetProperlyTiedStem(bool bNext) const override;
    // Every slur of the stem takes its place from its stems again.
    void UpdateSlursPosition(CScoreOperator* pOperator);
    // Joins the beam of the next (previous, either) stem of the voice, or a new beam.
    void ConnectWithNextBeam(CScoreOperator* pOperator);
    void ConnectWithPrevBeam(CScoreOperator* pOperator);
    void ConnectWithBothBeams(CScoreOperator* pOperator);
    // Any note has an outgoing tie; deleting takes every outgoing tie away as the step "Delete
    // multiple tie".
    bool CanDeleteMultiTie() const;
    void DeleteMultiTie(CScoreOperator* pOperator);
    // Any note can take a tie; inserting ties every such note as the step "Insert multiple
    // tie", turning each new tie to the other side with bFlip.
    bool CanInsertMultiTie() const;
    void InsertMultiTie(CScoreOperator* pOperator, bool bFlip);
    static constexpr uint32_t kInsertMultipleTieName = 44051;
    static constexpr uint32_t kDeleteMultipleTieName = 44053;
    // After recognition: a tie left with one note finds a partner or goes, then the notes of
    // this stem and of the stems found tie where they can.
    void PostRecog_ManageTies(CScoreOperator* pOperator);
    // The note an end of a recognised arc lies closest to (the first of equals), with its
    // distance; null and the largest int when no note matches.
    CNoteChunk* Recog_FindNoteHeadForTie(const CArcheInfo& arc, bool bEnd, int& nDistance) const;
    // Adds the width of every recognised notehead to the sum and counts them.
    void CalcRecogNoteheadWidth(int& nSum, int& nCount) const;
    // Gives the lower half of an even chord to a new stem pointing down.
    void SplitVoice(CScoreOperator* pOperator);

protected:
    // Height, half-beam direction and articulation, then each note's own removal.
    void RecordOwnState(CScoreOperator& scoreOperator) override;
    // Kept in order of position.
    void AddLoadedNote(CNoteChunk* pNote) override;

private:
    void ResetSides();
    // What GetUpEnd(false) and GetDownEnd(false) give, with the direction and height read once.
    void GetDrawnEnds(int32_t& nUp, int32_t& nDown) const;
    template <class Span>
    void JoinSpan(std::vector<Span*>& spans, Span* pSpan);
    template <class Span>
    void LeaveSpan(std::vector<Span*>& spans, Span* pSpan);
    template <class Span>
    void LeaveSpans(std::vector<Span*>& spans);

    CNoteChunksStorageType m_notes;
    CStemArticulation m_articulation;
    // After the articulation's 15 bytes, where it costs no space.
    bool m_bHasSeconds = false;
    int32_t m_nHeight;
    int32_t m_nBeamHeight = kNoBeamHeight;
    std::array<int32_t, 3> m_leftHigh{};
    std::array<int32_t, 3> m_rightHigh{};
    std::array<int32_t, 3> m_leftLow{kNotFound, kNotFound, kNotFound};
    std::array<int32_t, 3> m_rightLow{kNotFound, kNotFound, kNotFound};
    // The spans the stem takes part in and its two-note tremolo. Most stems are in none, so they
    // live behind one pointer made with the first.
    struct Spans
    {
        std::vector<CSlurChunkData*> slurs;
        std::vector<CAll8ChunkData*> all8s;
        std::vector<CTrillChunkData*> trills;
        std::vector<CDynamicCommonChunkData*> dynamics;
        CLongTremoloChunkData* pLongTremolo = nullptr;
    };
    const Spans& GetSpans() const;
    Spans& EnsureSpans();
    std::unique_ptr<Spans> m_pSpans;
};

} // namespace vq
