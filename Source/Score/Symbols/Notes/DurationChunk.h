#pragma once
// Base of every chunk that takes time in one voice of a staff: a chord's stem, a tablature stem
// or a rest. It sits in one voice slot of a vertical event, which gives it its time and place,
// and holds the written value, dots, voice, fermata and the length in ticks that follows.

#include "Score/Model/Chunks/Chunk.h"
#include "Score/Page/RecogRect.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vq {

class CBeamChunk;
class CBeamChunkData;
class CDynaSymbolChunk;
class CLongTremoloChunkData;
class CMeasure;
class CMidiArticulationGroup;
class CMidiFermata;
class CMidiVelocityAsMod;
class CNoteBaseChunk;
class CScoreOperator;
class CStaffRect;
class CTupletChunkData;
class CVerticalEventChunk;

// 1 breve, 2 whole, 3 half, 4 quarter, ... 9 hundred-twenty-eighth.
using ZAZ_DURATION = int;

enum StemParamType
{
    kStemParamDots = 0,
    kStemParamDrawPriority = 1,
    kStemParamDuration = 2,
    kStemParamFermata = 3,
    kStemParamFermataValue = 4,
    kStemParamHalfBeam = 5,
    kStemParamStaccatoLength = 6,
    kStemParamTenutoLength = 7,
    kStemParamAccentVelocity = 8,
};

class CDurationChunk : public CChunk
{
public:
    static constexpr ZAZ_DURATION kBreve = 1;
    static constexpr ZAZ_DURATION kWhole = 2;
    static constexpr ZAZ_DURATION kHalf = 3;
    static constexpr ZAZ_DURATION kQuarter = 4;
    static constexpr ZAZ_DURATION kShortest = 9;
    static constexpr int kMaxDots = 6;
    static constexpr int32_t kTicksPerWhole = 172032;
    static constexpr int32_t kTicksPerBreve = 2 * kTicksPerWhole;
    // Stretching factor of a fermata until the hidden settings say otherwise.
    static constexpr uint8_t kDefaultFermataValue = 50;
    // Hidden settings: a new chunk's fermata value; whether stems play velocities as modulation.
    static constexpr uint32_t kFermataValueSetting = 1066;
    static constexpr uint32_t kVelocityAsModSetting = 1825;

    CDurationChunk(uint32_t tag, uint32_t id, ZAZ_DURATION nValue, int nDots);
    // Leaves its beam, its beam piece and every tuplet, so none keeps a pointer to it.
    ~CDurationChunk() override;

    // The written value with its dots, in ticks.
    static int32_t GetLogTimeDur(ZAZ_DURATION nValue, int nDots);
    // A length scaled by tuplets one after the other, each step in integers; a pair is
    // (normal count, actual count).
    static int32_t ApplyTupletFactors(int32_t nTicks, const std::vector<std::pair<int, int>>& factors);
    // The chunk's length: written value, dots and tuplets; as played unless the notated value is
    // asked for (graces shortened, grace time taken subtracted).
    int32_t GetLogTimeDur(bool bNotated) const;
    // Divisions per quarter note that express the chunk's length exactly.
    int CalculateOptimalDurationDivision() const;
    // The length in the given divisions per quarter note.
    int CalculateMusicXMLDuration(int nDivisions) const;
    // The actual and normal note counts of the chunk's tuplets; false without any.
    bool GetTimeModification(int& nActual, int& nNormal) const;

    void Load(CZAZLoader& loader) override;
    void ConnectSelfTo(CScoreObject* pObject) override;
    void PrepareLoadData() override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    bool IsHighlighted() const override;
    int GetVoice() const override { return m_nVoice; }

    virtual void SetVoice(int nVoice);
    // Moves the chunk to a voice slot of its event (0 to 3; others change nothing) and makes it
    // the event's permanent voice; its beam, the tuplets it begins and the stems it is properly
    // tied to follow.
    void ChangeVoice(CScoreOperator* pOperator, int nVoice) override;
    virtual int GetPermanentVoice() const { return m_nPermanentVoice; }
    virtual void SetPermanentVoice(int nVoice) { m_nPermanentVoice = static_cast<int8_t>(nVoice); }
    // Lets the voice tracer choose the chunk's voice again (undoable; nothing when it is free).
    void DefaultVoice(CScoreOperator* pOperator);
    virtual bool InsertNote(CNoteBaseChunk* pNote) = 0;
    virtual void RemoveNote(CNoteBaseChunk* pNote) = 0;
    virtual bool CanHaveNotes() const = 0;
    CVerticalEventChunk* GetVE() const { return m_pVE; }
    int32_t GetLogicalPos() const;
    // Where recognition found the chunk; a chord answers for its noteheads too.
    virtual CRecogRect GetRecogRectUnion() const { return GetOwnRecogRect(); }
    // The edges of where recognition found the chunk: the smallest left and top, the largest
    // right and bottom; INT32_MAX (left, top) or 0 (right, bottom) where nothing was found.
    virtual int32_t GetRecogPosLeft() const;
    virtual int32_t GetRecogPosRight() const;
    virtual int32_t GetRecogPosTop() const;
    virtual int32_t GetRecogPosBottom() const;
    // The note after the given one, the first for null; null at the end and for a rest.
    virtual CNoteBaseChunk* GetNextNote(const CNoteBaseChunk*) const { return nullptr; }
    // The chunk's place or its notes' pitches changed; what depends on them follows.
    virtual void OnPositionChange() {}
    // After recognition or import the chunk puts its own parts in order; a rest has none.
    virtual void PostRecogRecalculation() {}
    virtual int GetParam(int nParam) const;
    virtual void SetParamDirect(int nParam, int nValue);
    // The undoable change of one parameter (StemParamType).
    void SetParam(CScoreOperator* pOperator, int nParam, int nValue);
    void SetHidden(CScoreOperator* pOperator, bool bHidden);
    // Leaves its event for good; with a history its values are recorded first, so undo gives
    // back the chunk as it was.
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    virtual int GetHiPitch() const = 0;
    virtual int GetLoPitch() const = 0;
    // 0 not a grace, 1 acciaccatura, 2 appoggiatura.
    virtual int GetGraceType() const { return 0; }
    virtual bool IsInLongTremolo() const { return false; }
    // Only stems join two-note tremolos.
    virtual CLongTremoloChunkData* GetLongTremolo() const { return nullptr; }
    virtual bool IsFirstInTremolo() const { return false; }
    virtual CDurationChunk* GetTremoloPair() const { return nullptr; }
    // The one stem the notes are tied to on that side (next: outgoing ties); null without ties,
    // with a tie missing its other note, or with ties to several stems.
    virtual CDurationChunk* GetProperlyTiedStem(bool) const { return nullptr; }
    virtual bool IsBeamed() const { return m_pBeam != nullptr; }

    // Layout. Vertical extents are extended pitches (a position word times 256).
    virtual int32_t GetUpEnd(bool bOwnHeight) const;
    virtual int32_t GetDownEnd(bool bOwnHeight) const;
    // The area a flag takes; 0 where nothing carries a flag.
    virtual int32_t GetUpFlagEnd() const { return 0; }
    virtual int32_t GetDownFlagEnd() const { return 0; }
    virtual bool IsStemDown() const { return true; }
    // Widths claimed for spacing, in quarters of a notehead width.
    virtual int CalculateLeftSize() const { return 0; }
    virtual int CalculateRightSize() const { return 0; }
    // Registers the chunk's rectangles, uniting its main one into the rectangle at nUnite.
    virtual void CalculateChunkRectangles(CRectManager<CStaffRect>&, int, int32_t, int32_t, std::vector<int>&) {}
    // Staff -1 above, 0 own, 1 below.
    virtual void DrawLedgerLines(CScoreDC*, int) const {}
    // The notes a tablature organiser places; none for standard stems and rests.
    virtual void AddTabulatureNotes(std::vector<CNoteBaseChunk*>&) const {}

    // The tuplets that hold the chunk, as (normal, actual) counts in the order they took it.
    virtual std::vector<std::pair<int, int>> GetTupletFactors() const;

    // Beam membership. Setting a different beam lets that beam list the chunk; answers whether
    // the link changed.
    virtual bool SetBeam(CBeamChunkData* pBeam);
    CBeamChunkData* GetBeam() const { return m_pBeam; }
    bool IsFirstInBeam() const;
    CBeamChunk* GetBeamPiece() const { return m_pBeamPiece; }
    // Set by the beam piece that lists the chunk.
    void SetBeamPiece(CBeamChunk* pPiece) { m_pBeamPiece = pPiece; }
    // Beam lines reaching left and right of the chunk; the extra lines of a chunk with more
    // lines than both neighbours go to the side of its half-beam direction unless no hooks
    // are asked for.
    void GetLeftRightBeams(int& nLeft, int& nRight, bool bNoHooks) const;
    // Tuplet membership, one entry per tuplet in the order they took the chunk.
    void AssociateTuplet(CTupletChunkData* pTuplet);
    void DeassociateTuplet(CTupletChunkData* pTuplet);
    CTupletChunkData* GetTuplet(size_t n) const { return n < GetTuplets().size() ? GetTuplets()[n] : nullptr; }
    size_t GetNumTuplets() const { return GetTuplets().size(); }
    // The end (begin) markers of the spans that end (begin) at the chunk's vertical event follow
    // it to x in its measure, undoably. A marker in another measure comes along only when forced;
    // with the keep-extent flag a marker inside the measure only moves outwards. The chunk moves
    // its tuplets' markers; a stem adds its slurs, dynamics spans, octave lines and trills.
    virtual void MoveAllLongSymbolEndsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent);
    virtual void MoveAllLongSymbolBegsTo(CScoreOperator* pOperator, int32_t x, bool bForce, bool bKeepExtent);

    ZAZ_DURATION GetDuration() const { return m_nDuration; }
    void SetDurationDirect(ZAZ_DURATION nValue) { m_nDuration = nValue; }
    // The undoable changes of the written value and of the fermata (0 none, negative above,
    // positive below).
    void SetDuration(CScoreOperator* pOperator, ZAZ_DURATION nValue);
    void SetFermata(CScoreOperator* pOperator, int nFermata);
    int GetNumDots() const { return m_nDots; }
    void SetNumDotsDirect(int nDots);
    // Adds the count (or sets it), kept within 0 to 6.
    void ChangeDots(CScoreOperator* pOperator, int nDots, bool bAdd);
    uint8_t GetDrawPriority() const { return m_nDrawPriority; }
    void SetDrawPriority(CScoreOperator* pOperator, uint8_t nPriority);
    int8_t GetFermata() const { return m_nFermata; }
    // A fermata gets its MIDI fermata once the chunk's measure has a mirror; none deletes it.
    void SetFermataDirect(int nFermata);
    uint8_t GetFermataValue() const { return m_nFermataValue; }
    uint32_t GetHalfBeamDirection() const { return m_nHalfBeam; }
    void SetHalfBeamDirection(uint32_t nDirection) { m_nHalfBeam = nDirection; }
    int GetHorizontalOffset() const { return m_nOffset; }
    void SetHorizontalOffset(int nOffset) { m_nOffset = nOffset; }
    // The rectangle to draw at: the given one, or without one the main rectangle the chunk
    // registered at its last layout; null when it has none.
    CStaffRect* GetLayoutRect(CStaffRect* pRect) const;
    // Colour flags for drawing: the given ones, plus selected and hidden.
    unsigned int GetColorFlags(unsigned int nFlags) const;
    int32_t GetGraceShare() const { return m_nGraceShare; }
    void SetGraceShare(int32_t nTicks) { m_nGraceShare = nTicks; }

    CMeasure* GetParentMeasure() const;
    // The MIDI groups that realise the chunk's articulation, in the MIDI model's group order and
    // without duplicates; not owned. Adding links the group back to the chunk, removing unlinks
    // it, and the group lives on.
    void AddArticulationGroup(CMidiArticulationGroup* pGroup);
    void RemoveArticulationGroup(CMidiArticulationGroup* pGroup);
    void RemoveAllArticulationGroups();
    // The chunk's MIDI measure plays its groups again at the next recalculation.
    void RecalculateArticulationGroups();
    const std::vector<CMidiArticulationGroup*>& GetArticulationGroups() const
    {
        return m_pMemberships ? m_pMemberships->articulationGroups : NoMemberships().articulationGroups;
    }
    // The groups that play the fermata slower and the velocities as modulation; the chunk owns
    // them. Setting another one unlinks the former one, which lives on.
    CMidiFermata* GetCorrespondingMidiFermata() const
    {
        return m_pMemberships ? m_pMemberships->pMidiFermata : nullptr;
    }
    void SetCorrespondingMidiFermata(CMidiFermata* pFermata);
    CMidiVelocityAsMod* GetCorrespondingMidiVelocityAsMod() const
    {
        return m_pMemberships ? m_pMemberships->pMidiVelocityAsMod : nullptr;
    }
    void SetCorrespondingMidiVelocityAsMod(CMidiVelocityAsMod* pGroup);
    // Marks the group's measure, unlinks and deletes it.
    void RemoveMidiVelocityAsMod();
    // A chunk with notes has its velocity group while hidden setting 1825 holds, else none.
    void RecalcMidiVelocityAsMod();
    // The dynamic mark in force at the chunk's event; null without one or when detached.
    CDynaSymbolChunk* GetDynamics() const;
    int32_t GetTimePos() const;
    int32_t GetTimePosNoGrace() const;
    // Takes the slot the vertical event chooses; false leaves the chunk detached.
    bool InsertSelfToVE(CVerticalEventChunk* pVE);
    void RemoveSelf(bool bDestroy);
    // Set by the vertical event that holds the chunk.
    void SetParentVE(CVerticalEventChunk* pVE) { m_pVE = pVE; }
    uint32_t GetVEID_Load() const;
    void SetVEID(uint32_t id);
    // A voice read from a record that named no slot; the holding slot decides.
    bool HasUnreadableVoice() const { return m_bVoiceUnreadable; }

protected:
    // What the parts behind pointers hold, kept beside the common values: timing and converting
    // every note ask, and looking behind the pointers costs a cache miss a note in a marked score.
    enum RareFlag : uint8_t
    {
        kInTuplets = 1,
        // Kept by stems for their spans.
        kUnderOctaveLines = 2,
        kInLongTremolo = 4,
    };
    bool HasRareFlag(RareFlag nFlag) const { return (m_nRareFlags & nFlag) != 0; }
    void SetRareFlag(RareFlag nFlag, bool bOn)
    {
        m_nRareFlags = static_cast<uint8_t>(bOn ? m_nRareFlags | nFlag : m_nRareFlags & ~nFlag);
    }
    // A new note that joins the stem gets its MIDI note, once the stem's measure has a mirror.
    void MirrorNoteIn(CNoteBaseChunk* pNote);
    // Records, in the operator's open transaction, the values a bare chunk of the same kind
    // lacks, then the deletion; false when the deletion could not run.
    bool RemoveRecorded(CScoreOperator& scoreOperator);
    // What a kind of chunk restates beyond the common values (and the notes it deletes first).
    virtual void RecordOwnState(CScoreOperator&) {}

private:
    // The fermata's tempo follows a new stretching value; the groups go with the chunk.
    void RecalcMidiFermataValue();
    void DeleteMidiTempoGroups();

    // The tuplets that hold the chunk, the MIDI groups that play it and where recognition found
    // it. Most chunks are in no tuplet, have no groups until they are played and then only with
    // marks, and were not recognised, so these live behind one pointer made with the first.
    struct Memberships
    {
        CRecogRect recogRect;
        std::vector<CTupletChunkData*> tuplets;
        std::vector<CMidiArticulationGroup*> articulationGroups;
        CMidiFermata* pMidiFermata = nullptr;
        CMidiVelocityAsMod* pMidiVelocityAsMod = nullptr;
    };
    static const Memberships& NoMemberships();
    Memberships& EnsureMemberships();
    const std::vector<CTupletChunkData*>& GetTuplets() const
    {
        return m_pMemberships ? m_pMemberships->tuplets : NoMemberships().tuplets;
    }
    const CRecogRect& GetOwnRecogRect() const
    {
        return m_pMemberships ? m_pMemberships->recogRect : NoMemberships().recogRect;
    }

    CVerticalEventChunk* m_pVE = nullptr;
    CBeamChunkData* m_pBeam = nullptr;
    CBeamChunk* m_pBeamPiece = nullptr;
    std::unique_ptr<Memberships> m_pMemberships;
    ZAZ_DURATION m_nDuration;
    uint32_t m_nHalfBeam = 1;
    int32_t m_nGraceShare = 0;
    int m_nOffset = 0;
    // Voice slots (-1 to 3) and dots (0 to 6) in bytes, as the record keeps them.
    int8_t m_nVoice = -1;
    int8_t m_nPermanentVoice = -1;
    int8_t m_nDots;
    uint8_t m_nDrawPriority = 0;
    int8_t m_nFermata = 0;
    uint8_t m_nFermataValue = kDefaultFermataValue;
    bool m_bVoiceUnreadable = false;
    uint8_t m_nRareFlags = 0;
};

} // namespace vq
