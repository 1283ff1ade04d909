/*
 * Works in two passes: a comparison that links tablature events to staff events, then an edit that
 * follows those links and rewrites the tablature stems. The comparison tries each shared measure
 * from its start and, if too little matched, again from its end. Its result stays in the stored
 * lists as links, so the notes they refer to must still exist when the edit runs. Copied beams and
 * tuplets are remembered by the ID of their source, so later notes join the one copy instead of
 * each making another.
 */
#include "Score/Symbols/Notes/UnifyTABDurations.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>

namespace vq {

namespace {

constexpr int kSecondVoice = 1;

// A marker one unit before or after a stem stays inside its measure.
int32_t Inside(int32_t nPosition)
{
    return std::clamp(nPosition, 0, CMeasureChunk::kMeasureEnd);
}

int PitchClass(int nPitch)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 11.
    // Pitches 62 and 74 both give 2, so octaves don't matter.
    return ((nPitch % 12) + 12) % 12;
}

// Walks two lists of events from one end, counting matches: the first failure skips an event of
// the longer list (or ends the walk for lists of one length), the second ends it.
int WalkMeasures(CUnifyTABDurations::MeasureLists& a, CUnifyTABDurations::MeasureLists& b, int nCount, int nLimit,
                 bool bForward)
{
    const auto lengthA = static_cast<long>(a.size());
    const auto lengthB = static_cast<long>(b.size());
    long i = bForward ? 0 : lengthA - 1;
    long j = bForward ? 0 : lengthB - 1;
    const long step = bForward ? 1 : -1;
    int failures = 0;
    while (i >= 0 && j >= 0 && i < lengthA && j < lengthB && nCount < nLimit) {
        // A match also links the two events, and the link stays even if the measure as a whole is
        // rejected later.
        if (CUnifyTABDurations::CheckCompatybility(*a[static_cast<size_t>(i)], *b[static_cast<size_t>(j)])) {
            ++nCount;
            i += step;
            j += step;
            continue;
        }
        // With 5 events against 4, a mismatch at index 2 advances only the longer list, so its
        // index 3 is tried against index 2 of the shorter one.
        if (++failures > 1 || lengthA == lengthB)
            break;
        if (lengthA > lengthB)
            i += step;
        else
            j += step;
    }
    return nCount;
}

CTabulatureStemChunk* TabulatureStemOf(const CNoteBaseChunk* pNote)
{
    return dynamic_cast<CTabulatureStemChunk*>(pNote->GetParent());
}

// Moves a marker to a logical position of a measure.
void MoveMarker(CLongChunkEnd* pMarker, CMeasure* pMeasure, int32_t nPosition)
{
    auto* pOld = dynamic_cast<CMeasure*>(pMarker->GetParentMeasureObject());
    if (pOld == pMeasure) {
        // The position changes while the marker is in the measure's list, so the list has to be
        // sorted again.
        pMarker->SetLogicalPos(nPosition);
        pMeasure->SortChunks();
        return;
    }
    if (pOld)
        pOld->RemoveChunk(pMarker, false, nullptr);
    pMarker->SetLogicalPos(nPosition);
    pMeasure->InsertChunk(pMarker);
}

// Orders a position of a measure along the staff.
int64_t StaffPosition(const CMeasure* pMeasure, int32_t nPosition)
{
    const CStaff* pStaff = pMeasure ? pMeasure->GetStaff() : nullptr;
    const int64_t index = pStaff ? pStaff->FindMeasure(pMeasure) : 0;
    // The measure index fills the high 32 bits, so a later measure outranks any position in an
    // earlier one and markers in different measures compare with a plain less-than.
    return (index << 32) + nPosition;
}

} // namespace

CUnifyTABDurations::CUnifyTABDurations() = default;
CUnifyTABDurations::~CUnifyTABDurations() = default;

void CUnifyTABDurations::GeneratePitchesList(const CStaff* pStaff, std::vector<MeasureLists>& lists)
{
    lists.clear();
    if (pStaff)
        pStaff->GeneratePitchesList(lists);
}

bool CUnifyTABDurations::CheckCompatybility(MidiPitchesList& a, MidiPitchesList& b)
{
    // An event takes part in one link at most. This also stops the backward walk from counting
    // again what the forward walk has matched.
    if (a.GetLinked() || b.GetLinked())
        return false;
    const auto& entitiesA = a.GetEntities();
    const auto& entitiesB = b.GetEntities();
    const size_t na = entitiesA.size();
    const size_t nb = entitiesB.size();
    const auto fewEnough = [](size_t n) { return n == 1 || n == 2; };
    // One or two pitches on each side: a single shared pitch class is enough, so a lone note
    // matches a two-note chord that contains it.
    if (fewEnough(na) && fewEnough(nb)) {
        const int ends[2] = {PitchClass(entitiesA.front()->GetMidiPitch()),
                             PitchClass(entitiesA.back()->GetMidiPitch())};
        for (int other :
             {PitchClass(entitiesB.front()->GetMidiPitch()), PitchClass(entitiesB.back()->GetMidiPitch())}) {
            if (other == ends[0] || other == ends[1]) {
                a.Link(&b);
                return true;
            }
        }
        return false;
    }
    if (na != nb)
        return false;
    size_t different = 0;
    for (size_t i = 0; i < na; ++i) {
        if (PitchClass(entitiesA[i]->GetMidiPitch()) != PitchClass(entitiesB[i]->GetMidiPitch()))
            ++different;
    }
    // A third of the pitches, rounded down, may differ: 1 of 3 to 5, 2 of 6. Two empty events also
    // pass and get linked; UnifyMeasure skips them.
    if (different > na / 3)
        return false;
    a.Link(&b);
    return true;
}

bool CUnifyTABDurations::CheckCompatybility(MeasureLists& a, MeasureLists& b)
{
    const int c = static_cast<int>(std::min(a.size(), b.size()));
    const int forward = WalkMeasures(a, b, 0, c, true);
    // One miss is allowed, so measures whose shorter list has no event or just one match at once.
    if (forward >= c - 1)
        return true;
    // The count continues from the forward result. With 8 events and 5 matched forward, one more
    // from the end reaches the required 6.
    const int count = WalkMeasures(a, b, forward, c, false);
    return count >= c / 2 && count >= c - 2;
}

bool CUnifyTABDurations::CheckForUnify(CStaff* pTabulature, CStaff* pStaff)
{
    GeneratePitchesList(pTabulature, m_tabulatureLists);
    GeneratePitchesList(pStaff, m_staffLists);
    // Only the measures both staves have are compared.
    const size_t common = std::min(m_tabulatureLists.size(), m_staffLists.size());
    size_t matches = 0;
    for (size_t i = 0; i < common; ++i) {
        if (CheckCompatybility(m_tabulatureLists[i], m_staffLists[i]))
            ++matches;
    }
    m_bCompared = true;
    // Tablature measures without a counterpart count as misses: with 4 measures, 3 must match even
    // if the other staff has only 3.
    m_bMatching = matches > m_tabulatureLists.size() / 2;
    return m_bMatching;
}

bool CUnifyTABDurations::Unify(CStaff* pTabulature, CStaff* pStaff)
{
    // An earlier comparison is reused as it is, whichever staves are passed now.
    if (!m_bCompared)
        CheckForUnify(pTabulature, pStaff);
    if (!m_bMatching || !pTabulature)
        return false;
    const size_t common = std::min(m_tabulatureLists.size(), pTabulature->GetNumMeasures());
    for (size_t i = 0; i < common; ++i) {
        const MeasureLists& events = m_tabulatureLists[i];
        const auto linked = std::count_if(events.begin(), events.end(), [](const auto& p) { return p->GetLinked(); });
        // Up to two events may lack a link, so a measure of one or two events always gets through;
        // its unlinked events are left alone.
        if (linked + 2 >= static_cast<long>(events.size()))
            UnifyMeasure(pTabulature->GetMeasureRef(i), i);
    }
    return true;
}

void CUnifyTABDurations::UnifyMeasure(CMeasure* pMeasure, size_t nMeasure)
{
    if (!pMeasure)
        return;
    for (const auto& pList : m_tabulatureLists[nMeasure]) {
        const MidiPitchesList* pOther = pList->GetLinked();
        if (!pOther || pList->GetEntities().empty() || pOther->GetEntities().empty())
            continue;
        const size_t count = std::min(pList->GetEntities().size(), pOther->GetEntities().size());
        for (size_t k = 0; k < count; ++k) {
            const auto& notes = pList->GetEntities()[k]->GetNotes();
            const auto& others = pOther->GetEntities()[k]->GetNotes();
            if (!notes.empty() && !others.empty())
                UnifyNote(pMeasure, notes.front(), others.front());
        }
    }
}

void CUnifyTABDurations::UnifyNote(CMeasure* pMeasure, CNoteBaseChunk* pNote, CNoteBaseChunk* pOther)
{
    CTabulatureStemChunk* pStem = TabulatureStemOf(pNote);
    CDurationChunk* pOtherStem = pOther->GetParent();
    CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
    if (!pVE || !pOtherStem || !pOtherStem->GetVE())
        return;
    // The voice is settled before values are copied. A stem with one note moves whole into a free
    // second voice; otherwise only this note is taken out, so its neighbours keep their voice.
    if (pOtherStem->GetVE()->FindStem(pOtherStem) == kSecondVoice && pVE->FindStem(pStem) != kSecondVoice) {
        CDurationChunk* pHeld = pVE->GetVoiceChunk(kSecondVoice);
        if (!pHeld && pStem->GetNotes().size() == 1) {
            pVE->ChangeStemVoice(pStem, kSecondVoice, pVE->FindStem(pStem));
        } else if (!pHeld || pHeld->GetTag() == CTabulatureStemChunk::kTag) {
            // Only an empty slot or a tablature stem takes the note: a rest or a chord there stays.
            auto* pTarget = static_cast<CTabulatureStemChunk*>(pHeld);
            if (!pTarget)
                pTarget = dynamic_cast<CTabulatureStemChunk*>(
                    CTabulatureStemChunk::Create(nullptr, pVE, kSecondVoice, pOtherStem->GetDuration()));
            if (pTarget) {
                pStem->RemoveNote(pNote);
                pTarget->InsertNote(pNote);
                // Taking the last note leaves an empty stem, which must go; from here on pStem
                // means the stem that now holds the note.
                if (pStem->GetNotes().empty())
                    pStem->RemoveSelf(true);
                pStem = pTarget;
            }
        }
    }
    // If a rest or chord blocked the move, the voices still differ and the stem keeps its own
    // duration and dots. Beam and tuplets are copied regardless.
    if (pVE->FindStem(pStem) == pOtherStem->GetVE()->FindStem(pOtherStem)) {
        pStem->SetDurationDirect(pOtherStem->GetDuration());
        pStem->SetNumDotsDirect(pOtherStem->GetNumDots());
    }
    if (const CBeamChunkData* pOtherBeam = pOtherStem->GetBeam(); pOtherBeam && !pStem->GetBeam()) {
        // The reference points into the map, so creating the beam for the first stem also stores
        // it for the following ones.
        CBeamChunkData*& pBeam = m_beams[pOtherBeam->GetID()];
        if (!pBeam)
            pBeam = CBeamChunkData::CreateBeam(nullptr, pMeasure->GetStaff());
        if (pBeam)
            pBeam->Associate(nullptr, pStem);
    }
    CopyTuplets(pMeasure, pNote, pOther);
}

void CUnifyTABDurations::CopyTuplets(CMeasure* pMeasure, CNoteBaseChunk* pNote, CNoteBaseChunk* pOther)
{
    // Asked of the note again, because UnifyNote may have moved it to another stem.
    CDurationChunk* pStem = pNote->GetParent();
    const CDurationChunk* pOtherStem = pOther->GetParent();
    const int32_t p = pStem->GetLogicalPos();
    const int64_t here = StaffPosition(pMeasure, p);
    for (size_t i = 0; i < pOtherStem->GetNumTuplets(); ++i) {
        const CTupletChunkData* pSource = pOtherStem->GetTuplet(i);
        CTupletChunkData*& pTuplet = m_tuplets[pSource->GetID()];
        if (!pTuplet) {
            // The first stem gets a span just around itself: at 240 the markers stand at 239 and
            // 241.
            pTuplet = CTupletChunkData::Create(nullptr, pMeasure, Inside(p - 1), pMeasure, Inside(p + 1));
            if (!pTuplet)
                continue;
            pTuplet->SetData(pSource->GetActual(), pSource->GetNormal(), pSource->GetText());
            pTuplet->SetVoiceDirect(pSource->GetVoice());
        } else {
            CLongChunkEnd* pBegin = pTuplet->GetBeginEnd();
            CLongChunkEnd* pEnd = pTuplet->GetEndEnd();
            const auto positionOf = [](const CLongChunkEnd* pMarker) {
                return StaffPosition(dynamic_cast<const CMeasure*>(pMarker->GetParentMeasureObject()),
                                     pMarker->GetLogicalPos());
            };
            // The span only ever grows. After a stem at 240, one at 480 leaves the begin marker at
            // 239 and moves the end marker to 481.
            if (pBegin && here < positionOf(pBegin))
                MoveMarker(pBegin, pMeasure, Inside(p - 1));
            if (pEnd && here > positionOf(pEnd))
                MoveMarker(pEnd, pMeasure, Inside(p + 1));
            pTuplet->CheckMeasures();
        }
        pTuplet->Reassociate();
        pTuplet->RecalculateSelf();
    }
}

} // namespace vq
