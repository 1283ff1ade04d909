/*
 * Holds the written value of a note or rest, with its dots, voices and fermata, and turns it into
 * ticks and MusicXML durations. Loading leaves a chunk detached; InsertSelfToVE links it to its
 * vertical event and RemoveSelf unlinks it. Measure, position and dynamics are all asked of that
 * event, so a detached chunk answers null or 0. Setters that take an operator go through atoms,
 * while the Direct ones change the fields and update what depends on them. Beam and tuplet links
 * are kept on both sides, so their changes call back and forth and stop once nothing is left to
 * change.
 */
#include "Score/Symbols/Notes/DurationChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Operations/ScoreAtoms/OpVoiceAtoms.h"
#include "Score/Page/LayoutPools.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>

namespace vq {

namespace {

// Index of the id list whose single entry is the id of the chunk's vertical event.
constexpr size_t kVEList = 0;

int ClampValue(int nValue)
{
    return std::clamp(nValue, CDurationChunk::kBreve, CDurationChunk::kShortest);
}

} // namespace

CDurationChunk::CDurationChunk(uint32_t tag, uint32_t id, ZAZ_DURATION nValue, int nDots)
    : CChunk(tag, id), m_nDuration(nValue), m_nDots(static_cast<int8_t>(nDots))
{
    // A setting the owner does not declare reads as -1: the factory value then.
    const int32_t nFermataValue = SymbolSettings::GetHiddenInt(kFermataValueSetting, kDefaultFermataValue);
    // The setting must fit a byte: 300 would wrap to 44 in the cast, so it gives the factory value
    // too.
    m_nFermataValue =
        nFermataValue >= 0 && nFermataValue <= 255 ? static_cast<uint8_t>(nFermataValue) : kDefaultFermataValue;
    // Load writes the event id into its slot without checking the size, so the slot must exist
    // from the start.
    PrepareLoadData();
}

CDurationChunk::~CDurationChunk()
{
    // The model around may be going too: leave without rebuilding any piece.
    if (m_pBeamPiece)
        m_pBeamPiece->UnassociateStem(this);
    // ForgetMember rather than DeassociateDirect, which would rebuild the beam's pieces around a
    // dying chunk.
    if (m_pBeam)
        m_pBeam->ForgetMember(this);
    if (m_pMemberships) {
        // The list is moved out before the tuplets are told. A tuplet that calls back into
        // DeassociateTuplet finds nothing to erase and returns, and the loop runs over a list no
        // callback can change.
        const std::vector<CTupletChunkData*> tuplets = std::move(m_pMemberships->tuplets);
        m_pMemberships->tuplets.clear();
        SetRareFlag(kInTuplets, false);
        for (CTupletChunkData* pTuplet : tuplets)
            pTuplet->DeassociateStem(this);
    }
    // A group that outlives the chunk must not reach it any more.
    RemoveAllArticulationGroups();
    DeleteMidiTempoGroups();
}

const CDurationChunk::Memberships& CDurationChunk::NoMemberships()
{
    // One empty object for the life of the program, so a reference to it never dangles.
    static const Memberships none;
    return none;
}

CDurationChunk::Memberships& CDurationChunk::EnsureMemberships()
{
    // The tuplet list and the recognition rectangle live in this separate object, so a chunk that
    // has neither can do with a null pointer.
    if (!m_pMemberships)
        m_pMemberships = std::make_unique<Memberships>();
    return *m_pMemberships;
}

std::vector<std::pair<int, int>> CDurationChunk::GetTupletFactors() const
{
    std::vector<std::pair<int, int>> factors;
    for (const CTupletChunkData* pTuplet : GetTuplets())
        factors.emplace_back(pTuplet->GetNormal(), pTuplet->GetActual());
    return factors;
}

// Returns whether the link changed. With null just the link is cleared: the old beam is not told
// here, and its list is left to the caller.
bool CDurationChunk::SetBeam(CBeamChunkData* pBeam)
{
    if (pBeam == m_pBeam)
        return false;
    // A chunk joins one beam: the one it leaves must not keep listing it.
    CBeamChunkData* pOld = m_pBeam;
    // Stored before either beam is called, so a beam that answers with SetBeam for itself ends at
    // the check above.
    m_pBeam = pBeam;
    if (pOld && pBeam)
        pOld->DeassociateDirect(this);
    if (pBeam)
        pBeam->AssociateDirect(this);
    return true;
}

bool CDurationChunk::IsFirstInBeam() const
{
    return m_pBeam && m_pBeam->GetFirstStem() == this;
}

// Counts the beam levels to the left and right of this stem. Values count up from the quarter at
// 4, so an eighth (5) has 1 level and a sixteenth (6) has 2.
void CDurationChunk::GetLeftRightBeams(int& nLeft, int& nRight, bool bNoHooks) const
{
    nLeft = 0;
    nRight = 0;
    if (!m_pBeam)
        return;
    const CDurationChunk* pPrev = m_pBeam->GetPrevStem(this);
    const CDurationChunk* pNext = m_pBeam->GetNextStem(this);
    const int a = pPrev ? pPrev->GetDuration() - 4 : 0;
    const int b = GetDuration() - 4;
    const int c = pNext ? pNext->GetDuration() - 4 : 0;
    // Shorter than both neighbours: the extra levels become a hook. For eighth, sixteenth, eighth
    // the counts are 1, 2, 1; direction 0 gives left 2 and right 1, direction 1 gives left 1 and
    // right 2. With bNoHooks both stay 1.
    if (a < b && c < b) {
        nLeft = (bNoHooks || GetHalfBeamDirection() != 0) ? a : b;
        nRight = (bNoHooks || GetHalfBeamDirection() != 1) ? c : b;
    } else {
        // Otherwise each side gets the levels shared with that neighbour: for 1, 2, 2 the middle
        // stem has left 1 and right 2.
        nLeft = std::min(a, b);
        nRight = std::min(b, c);
    }
    // The hook choice can put levels on the open side of an outer stem; nothing is drawn beyond
    // the beam's ends.
    if (!pPrev)
        nLeft = 0;
    if (!pNext)
        nRight = 0;
}

void CDurationChunk::AssociateTuplet(CTupletChunkData* pTuplet)
{
    if (!pTuplet)
        return;
    EnsureMemberships().tuplets.push_back(pTuplet);
    // The flag must follow the list: GetLogTimeDur skips the tuplet factors while it is off.
    SetRareFlag(kInTuplets, true);
    pTuplet->AssociateStem(this);
}

void CDurationChunk::DeassociateTuplet(CTupletChunkData* pTuplet)
{
    // The entry goes before the tuplet is told, so a call back from DeassociateStem finds nothing
    // and ends here.
    if (!m_pMemberships || std::erase(m_pMemberships->tuplets, pTuplet) == 0)
        return;
    SetRareFlag(kInTuplets, !m_pMemberships->tuplets.empty());
    if (pTuplet)
        pTuplet->DeassociateStem(this);
}

int32_t CDurationChunk::GetLogTimeDur(ZAZ_DURATION nValue, int nDots)
{
    // Values and dots outside the table would shift by a negative count or past the base.
    const int32_t base = kTicksPerBreve >> (ClampValue(nValue) - 1);
    // Each dot adds half of the previous addition: a base of 960 with two dots gives 960 + 480 +
    // 240 = 1680.
    int32_t total = base;
    for (int dot = 1; dot <= std::clamp(nDots, 0, kMaxDots); ++dot)
        total += base >> dot;
    return total;
}

// Multiplies before dividing, in 64 bits, so that little is lost to rounding: a triplet's pair (2,
// 3) turns 480 into 320. Nested factors apply in list order, each result truncated, and a pair
// whose actual count is not positive is skipped.
int32_t CDurationChunk::ApplyTupletFactors(int32_t nTicks, const std::vector<std::pair<int, int>>& factors)
{
    int64_t ticks = nTicks;
    for (const auto& [normal, actual] : factors) {
        if (actual > 0)
            ticks = ticks * normal / actual;
    }
    return static_cast<int32_t>(ticks);
}

// The order matters because each step truncates: tuplets, tremolo, then grace. It must give the
// same ticks as ApplyTupletFactors for the same factors.
int32_t CDurationChunk::GetLogTimeDur(bool bNotated) const
{
    // The tuplets' factors as ApplyTupletFactors takes them, read in place: every timing of a
    // measure asks this of each of its chunks.
    int64_t tupletTicks = GetLogTimeDur(m_nDuration, m_nDots);
    if (HasRareFlag(kInTuplets)) {
        for (const CTupletChunkData* pTuplet : GetTuplets()) {
            if (pTuplet->GetActual() > 0)
                tupletTicks = tupletTicks * pTuplet->GetNormal() / pTuplet->GetActual();
        }
    }
    auto ticks = static_cast<int32_t>(tupletTicks);
    if (HasRareFlag(kInLongTremolo))
        ticks /= 2;
    // Grace chunks return the same length whether or not bNotated is set: of 480 ticks an
    // acciaccatura keeps 192 and an appoggiatura 160.
    switch (GetGraceType()) {
    case kGraceAcciaccatura:
        return 6 * ticks / 15;
    case kGraceAppoggiatura:
        return ticks / 3;
    default:
        break;
    }
    if (bNotated)
        return ticks;
    // The sounding length gives up the time grace notes take: 480 ticks with 96 taken by the event
    // and no share of its own leave 384.
    return ticks - (m_pVE ? m_pVE->GetGraceTimeTaken() : 0) - m_nGraceShare;
}

// Divisions of a quarter that let this value be written in whole numbers. A dotted sixteenth needs
// 4 << 1 = 8, and 24 inside a triplet.
int CDurationChunk::CalculateOptimalDurationDivision() const
{
    int divisions = (m_nDuration <= kQuarter ? 1 : 1 << (m_nDuration - kQuarter)) << m_nDots;
    for (const auto& factor : GetTupletFactors())
        divisions *= factor.second;
    return divisions;
}

int CDurationChunk::CalculateMusicXMLDuration(int nDivisions) const
{
    // The two branches keep the shift count from going negative. With 24 divisions a dotted
    // sixteenth is 6 + 3 = 9, and 6 in a triplet.
    const int base = m_nDuration < 5 ? nDivisions << (kQuarter - m_nDuration) : nDivisions >> (m_nDuration - kQuarter);
    int length = base;
    for (int dot = 1; dot <= m_nDots; ++dot)
        length += base >> dot;
    length = static_cast<int>(ApplyTupletFactors(length, GetTupletFactors()));
    return IsInLongTremolo() ? length / 2 : length;
}

// Multiplies nested tuplets into one ratio: 3 in 2 inside 5 in 4 gives actual 15 and normal 8. A
// long tremolo doubles the actual count, matching the halved length. On false both outputs are
// left as they were.
bool CDurationChunk::GetTimeModification(int& nActual, int& nNormal) const
{
    const std::vector<std::pair<int, int>> factors = GetTupletFactors();
    if (factors.empty()) {
        if (!IsInLongTremolo())
            return false;
        nActual = 2;
        nNormal = 1;
        return true;
    }
    nActual = 1;
    nNormal = 1;
    for (const auto& [normal, actual] : factors) {
        nActual *= actual;
        nNormal *= normal;
    }
    if (IsInLongTremolo())
        nActual *= 2;
    return true;
}

void CDurationChunk::PrepareLoadData()
{
    CChunk::PrepareLoadData();
    // One slot for the event id, which Load and SetVEID write by index.
    m_IDLists[kVEList].resize(1);
}

uint32_t CDurationChunk::GetVEID_Load() const
{
    // 0 is also what SaveContents writes for a chunk without an event.
    return m_IDLists.empty() ? 0 : m_IDLists[kVEList][0];
}

void CDurationChunk::SetVEID(uint32_t id)
{
    if (m_IDLists.empty())
        PrepareLoadData();
    m_IDLists[kVEList][0] = id;
}

// Reads the fields in the order and widths in which SaveContents writes them; a change to one
// needs the same change in the other.
void CDurationChunk::Load(CZAZLoader& loader)
{
    CChunk::Load(loader);
    uint32_t veId = 0;
    int8_t voice = -1;
    int8_t permanent = -1;
    uint16_t value = 0;
    uint8_t dots = 0;
    uint8_t fermata = 0;
    uint8_t hidden = 0;
    loader.GetNumber(veId);
    loader.GetNumber(voice);
    loader.GetNumber(permanent);
    loader.GetNumber(value);
    loader.GetNumber(dots);
    loader.GetNumber(m_nDrawPriority);
    loader.GetNumber(fermata);
    loader.GetNumber(m_nFermataValue);
    loader.GetNumber(hidden);
    CRecogRect recogRect;
    recogRect.Load(loader);
    // A default rectangle is not worth an allocation, but if the object already exists it is
    // stored anyway, replacing the earlier one.
    if (recogRect.HasRect() || !(recogRect.GetRect() == CRecogRect().GetRect()) || m_pMemberships)
        EnsureMemberships().recogRect = recogRect;
    m_IDLists[kVEList][0] = veId;
    // Voices index tables of four, and value and dots feed shifts of the breve's length.
    m_bVoiceUnreadable = voice < -1 || voice > 3;
    // A stored 7 becomes -1 with the flag set, which tells it from a real -1; SetVoice clears the
    // flag.
    m_nVoice = m_bVoiceUnreadable ? int8_t{-1} : voice;
    m_nPermanentVoice = (permanent < -1 || permanent > 3) ? int8_t{-1} : permanent;
    m_nDuration = ClampValue(value);
    m_nDots = static_cast<int8_t>(std::min<int>(dots, kMaxDots));
    m_nFermata = static_cast<int8_t>(fermata);
    SetHiddenDirect(hidden != 0);
}

void CDurationChunk::ConnectSelfTo(CScoreObject*)
{
    // The vertical event named by the record takes the chunk into a slot and sets its parent;
    // a chunk that no event takes stays detached.
}

void CDurationChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint32_t>(m_pVE ? m_pVE->GetID() : 0));
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(static_cast<int8_t>(m_nPermanentVoice));
    saver.AddNumber(static_cast<uint16_t>(m_nDuration));
    saver.AddNumber(static_cast<uint8_t>(m_nDots));
    saver.AddNumber(m_nDrawPriority);
    saver.AddNumber(static_cast<uint8_t>(m_nFermata));
    saver.AddNumber(m_nFermataValue);
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
    GetOwnRecogRect().Save(saver);
}

bool CDurationChunk::IsHighlighted() const
{
    return CChunk::IsHighlighted() || (m_pVE && m_pVE->IsHighlighted());
}

void CDurationChunk::SetVoice(int nVoice)
{
    m_nVoice = static_cast<int8_t>(nVoice);
    m_bVoiceUnreadable = false;
    // Priority 0 means not yet chosen: voice 2 sets it to 3, and later voice changes leave it.
    // Voice -1 gives 0 again, so it stays open.
    if (m_nDrawPriority == 0)
        m_nDrawPriority = static_cast<uint8_t>(nVoice + 1);
}

int32_t CDurationChunk::GetLogicalPos() const
{
    return m_pVE ? m_pVE->GetLogicalPos() : 0;
}

// Positions read from a file may lie anywhere; their extended pitches are made in 64 bits.
int32_t CDurationChunk::GetUpEnd(bool) const
{
    return ClampToInt32(int64_t{GetHiPitch()} * kPitchExStep);
}

int32_t CDurationChunk::GetDownEnd(bool) const
{
    return ClampToInt32(int64_t{GetLoPitch()} * kPitchExStep);
}

CStaffRect* CDurationChunk::GetLayoutRect(CStaffRect* pRect) const
{
    // Drawn from its voice slot, the chunk draws at the main rectangle it registered first.
    return pRect ? pRect : GetSingleStaffRect();
}

unsigned int CDurationChunk::GetColorFlags(unsigned int nFlags) const
{
    if (IsSelected())
        nFlags |= 0x1;
    if (IsHidden())
        nFlags |= 0x10;
    return nFlags;
}

int CDurationChunk::GetParam(int nParam) const
{
    switch (nParam) {
    case kStemParamDots:
        return m_nDots;
    case kStemParamDrawPriority:
        return m_nDrawPriority;
    case kStemParamDuration:
        return m_nDuration;
    case kStemParamFermata:
        return m_nFermata;
    case kStemParamFermataValue:
        return m_nFermataValue;
    default:
        return 0;
    }
}

// Value and priority changes make the event arrange its stems again, and a dot change retimes the
// measure. On a detached chunk those steps are skipped and the field alone changes.
void CDurationChunk::SetParamDirect(int nParam, int nValue)
{
    switch (nParam) {
    case kStemParamDots:
        SetNumDotsDirect(nValue);
        break;
    case kStemParamDrawPriority:
        m_nDrawPriority = static_cast<uint8_t>(nValue);
        if (m_pVE)
            m_pVE->ManageStemPositions();
        break;
    case kStemParamDuration:
        m_nDuration = ClampValue(nValue);
        if (m_pVE)
            m_pVE->ManageStemPositions();
        break;
    case kStemParamFermata:
        SetFermataDirect(nValue);
        break;
    case kStemParamFermataValue:
        m_nFermataValue = static_cast<uint8_t>(nValue);
        RecalcMidiFermataValue();
        break;
    default:
        break;
    }
}

void CDurationChunk::SetNumDotsDirect(int nDots)
{
    // The bound also keeps the left shift in CalculateOptimalDurationDivision small.
    m_nDots = static_cast<int8_t>(std::clamp(nDots, 0, kMaxDots));
    if (CMeasure* pMeasure = GetParentMeasure())
        pMeasure->SetupTimePositions(false);
}

// With bAdd the number is a signed step: -1 takes one dot off, and at no dots it clamps back to 0.
void CDurationChunk::ChangeDots(CScoreOperator* pOperator, int nDots, bool bAdd)
{
    // A count already at its bound records nothing, so that the step around it stays empty.
    const int nNew = std::clamp(bAdd ? m_nDots + nDots : nDots, 0, kMaxDots);
    if (nNew != m_nDots)
        SetParam(pOperator, kStemParamDots, nNew);
}

void CDurationChunk::SetDrawPriority(CScoreOperator* pOperator, uint8_t nPriority)
{
    SetParam(pOperator, kStemParamDrawPriority, nPriority);
}

void CDurationChunk::SetParam(CScoreOperator* pOperator, int nParam, int nValue)
{
    // Dots, priority, duration and fermata share this one atom type, told apart by nParam.
    RecordOrApply<COpStemParamChg>(pOperator, GetParentMeasure() != nullptr, this, nParam, nValue);
}

void CDurationChunk::SetDuration(CScoreOperator* pOperator, ZAZ_DURATION nValue)
{
    SetParam(pOperator, kStemParamDuration, nValue);
}

void CDurationChunk::SetFermata(CScoreOperator* pOperator, int nFermata)
{
    SetParam(pOperator, kStemParamFermata, nFermata);
}

void CDurationChunk::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideDurationChunk>(pOperator, GetParentMeasure() != nullptr, this, 0, bHidden);
}

// Changes both voices of this chunk, then carries the change to its beam, its tuplets and the
// notes tied to it. Ignored without an event or for a voice outside the event's range.
void CDurationChunk::ChangeVoice(CScoreOperator* pOperator, int nVoice)
{
    if (!m_pVE || nVoice < 0 || nVoice >= CVerticalEventChunk::kVoices)
        return;
    if (m_nVoice == nVoice && m_nPermanentVoice == nVoice)
        return;
    RecordOrApply<COpDurationChunkVoice>(pOperator, GetParentMeasure() != nullptr, this, 0, nVoice);
    m_pVE->SetPermanentVoice(pOperator, nVoice);
    // The beam, tuplets and ties below call back here; they stop at the check above only once
    // both voices hold, so a change that did not take ends the walk.
    if (m_nVoice != nVoice || m_nPermanentVoice != nVoice)
        return;
    if (m_pBeam)
        m_pBeam->ChangeStemVoices(pOperator, nVoice);
    // Walks a copy, because the calls may change the chunk's own list. A tuplet is changed through
    // its first member, so the other members do not repeat it.
    for (CTupletChunkData* pTuplet : std::vector<CTupletChunkData*>(GetTuplets())) {
        if (pTuplet->IsFirst(this) && pTuplet->GetVoice() != nVoice)
            pTuplet->ChangeVoice(pOperator, nVoice);
    }
    // Goes both ways along the tie; each tied chunk repeats this, so a chain follows to its ends.
    for (bool bNext : {false, true}) {
        if (CDurationChunk* pTied = GetProperlyTiedStem(bNext))
            pTied->ChangeVoice(pOperator, nVoice);
    }
}

bool CDurationChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // Without recording, or outside a measure, the chunk deletes itself at once; the caller must
    // not use it after this returns.
    if (!RecordsAtoms(pOperator) || !GetParentMeasure()) {
        RemoveSelf(true);
        return true;
    }
    // One operation brackets all the atoms, so the values and the deletion belong together.
    pOperator->BeginOperation(0);
    const bool bRemoved = RemoveRecorded(*pOperator);
    pOperator->FinishOperation();
    return bRemoved;
}

// The parameters are set to the values they already have, so the chunk does not change but their
// inverses are on record.
bool CDurationChunk::RemoveRecorded(CScoreOperator& scoreOperator)
{
    // Undo re-creates a bare chunk in its voice, and the inverses of these give it its values.
    for (int param : {kStemParamDots, kStemParamDrawPriority, kStemParamFermata, kStemParamFermataValue})
        SetParam(&scoreOperator, param, GetParam(param));
    RecordAtom(scoreOperator, std::make_unique<COpDurationChunkPermanentVoice>(this, 0, m_nPermanentVoice));
    SetHidden(&scoreOperator, false);
    RecordOwnState(scoreOperator);
    // The deletion comes last: the atoms before it need the chunk in its measure, and undo,
    // running backwards, re-creates the chunk before it restores the values.
    return scoreOperator.ExecuteAtom(std::make_unique<COpStemDel>(this));
}

CMeasure* CDurationChunk::GetParentMeasure() const
{
    return m_pVE ? m_pVE->GetMeasure() : nullptr;
}

CDynaSymbolChunk* CDurationChunk::GetDynamics() const
{
    return m_pVE ? dynamic_cast<CDynaSymbolChunk*>(m_pVE->GetDyna()) : nullptr;
}

// Without a rectangle left and top give INT32_MAX, right and bottom 0, so a caller taking the
// smallest left and largest right of several chunks is not moved by this one, as long as positions
// are not negative.
int32_t CDurationChunk::GetRecogPosLeft() const
{
    const CRecogRect& rect = GetOwnRecogRect();
    return rect.HasRect() ? rect.GetRect().left : INT32_MAX;
}

int32_t CDurationChunk::GetRecogPosRight() const
{
    const CRecogRect& rect = GetOwnRecogRect();
    return rect.HasRect() ? rect.GetRect().right : 0;
}

int32_t CDurationChunk::GetRecogPosTop() const
{
    const CRecogRect& rect = GetOwnRecogRect();
    return rect.HasRect() ? rect.GetRect().top : INT32_MAX;
}

int32_t CDurationChunk::GetRecogPosBottom() const
{
    const CRecogRect& rect = GetOwnRecogRect();
    return rect.HasRect() ? rect.GetRect().bottom : 0;
}

int32_t CDurationChunk::GetTimePos() const
{
    return m_pVE ? m_pVE->GetTimePos() : 0;
}

int32_t CDurationChunk::GetTimePosNoGrace() const
{
    // Steps back over the grace time: position 960 with 96 ticks taken gives 864.
    return m_pVE ? m_pVE->GetTimePos() - m_pVE->GetGraceTimeTaken() : 0;
}

bool CDurationChunk::InsertSelfToVE(CVerticalEventChunk* pVE)
{
    if (pVE && m_pVE == pVE)
        return true;
    if (!pVE)
        return false;
    // Set before the insertion so that the event sees itself as the chunk's parent, and taken back
    // if it refuses.
    m_pVE = pVE;
    if (!pVE->InsertDurationChunk(this)) {
        m_pVE = nullptr;
        return false;
    }
    RecalcMidiVelocityAsMod();
    return true;
}

// Takes the chunk out of its beam while it still has its event, then out of the event. The voice
// is cleared last, so the event still finds the one it was filed under. Tuplet links are not cut
// here; the destructor does that. With bDestroy the object is gone on return.
void CDurationChunk::RemoveSelf(bool bDestroy)
{
    // A chunk out of its event has no place in a beam.
    if (m_pBeam)
        m_pBeam->DeassociateDirect(this);
    if (m_pVE)
        m_pVE->RemoveDurationChunk(this);
    m_pVE = nullptr;
    m_nVoice = -1;
    if (bDestroy)
        delete this;
}

} // namespace vq
