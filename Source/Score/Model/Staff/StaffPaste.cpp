// A staff's content moving as a block: a clipboard staff pasted onto its target, measures and
// spans moved between staves when scores combine, and tuplets made wherever a rhythm occurs.

#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Operations/ScoreAtoms/OpSystemMeasureAtoms.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/DurString.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/SpanPaste.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

namespace {

// The system parameters a pasted system takes over, in the order they are set.
constexpr int kPastedSystemParams[] = {0, 3, 1, 2};

// A new system at the index with a measure for every staff; undoable with a recording operator.
CSystem* InsertSystemWithMeasures(CSystemManager& manager, CScoreOperator* pOperator, int nIndex, int32_t nWidth)
{
    CScoreIdGenerator* pGenerator = manager.GetIdGenerator();
    const int count = static_cast<int>(manager.GetNumOfSystems());
    // A manager without systems gets its first one directly.
    if (count == 0 || !RecordsAtoms(pOperator) || !manager.GetPart() || !pGenerator)
        return manager.InsertNewSystem(std::clamp(nIndex, 0, count), nWidth, BARLINE_SINGLE);
    // An index past the end appends: with three systems, 7 becomes 3, and the flag index < count
    // handed to the atom is then false.
    const int index = std::clamp(nIndex, 0, count);
    // Both IDs are drawn before the atom is built, because it takes them as arguments and does not
    // return the system it makes.
    const uint32_t systemID = pGenerator->GetNewID();
    const uint32_t barlineID = pGenerator->GetNewID();
    if (!RecordAtom(*pOperator,
                    std::make_unique<COpSystemIns>(manager.GetPart(), systemID, barlineID, index, index < count)))
        return nullptr;
    // The atom hands back no pointer, so the system is looked up by the index it was inserted at.
    // If the lookup gives null, the loop is skipped and null goes back to the caller.
    CSystem* pSystem = manager.GetSystemRef(index);
    // Rows that already have a measure in this system are left alone, so no row gets a second one.
    for (int row = 0; pSystem && row < manager.GetNumOfStaffs(); ++row) {
        CStaff* pStaff = manager.GetStaffRef(row);
        if (pStaff && !pSystem->GetMeasureRef(row))
            RecordAtom(*pOperator, std::make_unique<COpMeasureCreate>(pStaff, pSystem, pGenerator->GetNewID()));
    }
    return pSystem;
}

// A pasted system takes the width and settings of the system it comes from.
void TakeSystemLayout(CSystem& system, CScoreOperator* pOperator, const CSystem& source)
{
    // On the recorded path above the width argument is not used, so this resize is what gives such
    // a system its width.
    system.Resize(pOperator, source.GetFavouriteWidth());
    for (int param : kPastedSystemParams)
        system.SetFavouriteSystemParam(pOperator, param, source.GetFavouriteSystemParam(param));
}

// Returns null when no system could be made; callers have to test for it before they ask for a
// measure.
CSystem* InsertPastedSystem(CSystemManager& manager, CScoreOperator* pOperator, int nIndex, const CSystem& source)
{
    CSystem* pSystem = InsertSystemWithMeasures(manager, pOperator, nIndex, source.GetFavouriteWidth());
    if (pSystem)
        TakeSystemLayout(*pSystem, pOperator, source);
    return pSystem;
}

// The measures of a clipboard staff, each into the target's measure of the system it lands in;
// the systems the target lacks are made.
void PasteMeasures(const CStaff& source, CStaff& target, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                   const ClipboardData* pOptions, int nSystem)
{
    // The manager is dereferenced unchecked, so a caller must have made sure that the target staff
    // has one, as PasteCopyOfSelfToStaff does.
    CSystemManager& manager = *target.GetSystemManager();
    // The measures' paste records what it used in the caller's tables through the copy.
    ClipboardData options = pOptions ? *pOptions : ClipboardData{};
    // A target that the manager does not list gives a negative row. The loop condition then fails
    // at once and nothing is pasted.
    const int row = manager.FindStaffPosition(&target);
    for (size_t slot = 0; slot < source.GetNumMeasures() && row >= 0; ++slot) {
        CMeasure* pSource = source.GetMeasureRef(slot);
        // A skipped slot still uses up its column, because the column is computed from the slot.
        // With nSystem 2 and a hidden measure in slot 1, column 3 stays as it is and slot 2 still
        // lands in column 4.
        const CSystem* pSourceSystem = pSource ? pSource->GetSystem() : nullptr;
        if (!pSourceSystem || !(pSource->IsShown() || options.complete || options.hiddenMeasures))
            continue;
        // The sum is made in 64 bits so that a large nSystem plus the slot cannot overflow an int.
        // A negative nSystem counts as 0.
        const int64_t column = int64_t{std::max(nSystem, 0)} + static_cast<int64_t>(slot);
        // The number of systems is read again on every pass, so a system made for one slot counts
        // for the next. With four systems, nSystem 3 and three measures, the first goes into
        // column 3 and the other two append systems 4 and 5.
        CMeasure* pInto = column < static_cast<int64_t>(manager.GetNumOfSystems())
                              ? target.GetMeasureRef(static_cast<size_t>(column))
                              : nullptr;
        if (!pInto) {
            CSystem* pSystem = InsertPastedSystem(
                manager, pOperator, static_cast<int>(std::min<int64_t>(column, INT32_MAX)), *pSourceSystem);
            pInto = pSystem ? pSystem->GetMeasureRef(row) : nullptr;
        } else if (options.complete && options.keepSystemWidths && pInto->GetSystem()) {
            // Only a system that was there before needs this step; one made just above has taken
            // over the layout on insertion.
            TakeSystemLayout(*pInto->GetSystem(), pOperator, *pSourceSystem);
        }
        if (!pInto)
            continue;
        pSource->PasteCopyOfSelf(pInto, pOperator, pMap, &options, 0);
        // A complete copy brings its meters along, as a system paste does.
        if (options.complete && pInto->GetSystem())
            pSourceSystem->PasteTimeSignatureTo(pInto->GetSystem(), pOperator, pMap, &options);
    }
}

} // namespace

// Moves the spans and the measures' chunks into the other staff, slot by slot, while the measure
// objects stay here. The slot counts are compared before anything moves, so a false result means
// that both staves are unchanged.
bool CStaff::MergeTo(CStaff* pOther)
{
    if (!pOther || pOther == this)
        return false;
    if (pOther->GetNumMeasures() < m_measures.size()) {
        qCWarning(lcScore) << "Staff" << GetID() << "cannot merge" << m_measures.size() << "measures into"
                           << pOther->GetNumMeasures() << "slots";
        return false;
    }
    for (CLongChunkData* pSpan : m_longSymbols)
        pSpan->InsertSelf(pOther);
    // The list is emptied only after the loop, since the loop walks it directly while the spans
    // enter the other staff.
    m_longSymbols.clear();
    ++m_nLongSymbolEdits;
    for (size_t slot = 0; slot < m_measures.size(); ++slot) {
        CMeasure* pTarget = pOther->GetMeasureRef(slot);
        if (m_measures[slot] && pTarget)
            m_measures[slot]->MoveAllChunksTo(pTarget);
    }
    return true;
}

// Appends the other staff's measures behind the own ones. With three slots here and two there,
// they become slots 3 and 4. Empty slots are carried over as null, so the distances between
// measures stay the same, and the other staff keeps its slot count with null in every slot.
void CStaff::AddDataFromStaff(CStaff* pOther)
{
    if (!pOther || pOther == this)
        return;
    for (size_t slot = 0; slot < pOther->m_measures.size(); ++slot) {
        CMeasure* pMeasure = pOther->m_measures[slot];
        // The old slot is cleared as the pointer moves, so that the two staves never both hold the
        // measure once it is handed over.
        pOther->m_measures[slot] = nullptr;
        m_measures.push_back(pMeasure);
        if (pMeasure)
            pMeasure->SetStaff(this);
    }
    // The spans follow once the measures point to this staff.
    TakeLongSymbolsOf(*pOther);
}

// Puts the other staff's measures into existing slots from nFirst on, without growing the vector.
// Pointers already in those slots are overwritten and not deleted here, so the caller has to see
// that they are empty or held elsewhere.
bool CStaff::InsertDataFromStaff(CStaff* pOther, int nFirst)
{
    if (!pOther || pOther == this)
        return false;
    // The negative test comes first because the cast to size_t would turn a negative index into a
    // huge one. With nFirst 2 and three measures to take, at least five slots are needed.
    if (nFirst < 0 || static_cast<size_t>(nFirst) + pOther->m_measures.size() > m_measures.size()) {
        qCWarning(lcScore) << "Staff" << GetID() << "has no room for" << pOther->m_measures.size()
                           << "measures from slot" << nFirst;
        return false;
    }
    for (size_t slot = 0; slot < pOther->m_measures.size(); ++slot) {
        CMeasure* pMeasure = pOther->m_measures[slot];
        pOther->m_measures[slot] = nullptr;
        m_measures[static_cast<size_t>(nFirst) + slot] = pMeasure;
        if (pMeasure)
            pMeasure->SetStaff(this);
    }
    TakeLongSymbolsOf(*pOther);
    return true;
}

void CStaff::TakeLongSymbolsOf(CStaff& other)
{
    // The spans are moved into a local list first, so InsertSelf can change the list of either
    // staff without disturbing the loop. The explicit clear is needed because a moved-from list
    // has no guaranteed content.
    const std::list<CLongChunkData*> spans = std::move(other.m_longSymbols);
    other.m_longSymbols.clear();
    ++other.m_nLongSymbolEdits;
    for (CLongChunkData* pSpan : spans)
        pSpan->InsertSelf(this);
}

// The order matters: measures are pasted first and fill pMap, then the spans look up their copied
// measures, stems and notes in it, then the instruments follow. Without a pMap no span is copied.
void CStaff::PasteCopyOfSelfToStaff(CStaff* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                                    const ClipboardData* pOptions, CProgressInterface*, int nSystem, int nOffset,
                                    bool bSymbolsOnly)
{
    if (!pTarget)
        return;
    CSystemManager* pManager = pTarget->GetSystemManager();
    if (!bSymbolsOnly && pManager) {
        PasteMeasures(*this, *pTarget, pOperator, pMap, pOptions, nSystem);
    } else {
        // Here no measure content is pasted, but the spans still need a system to land in. A
        // negative nSystem counts as having no measure, and the system is then inserted at index
        // 0.
        const bool bHasMeasure = nSystem >= 0 && pTarget->GetMeasureRef(static_cast<size_t>(nSystem));
        // The first source measure supplies the layout; if slot 0 is empty or has no system, no
        // system is made.
        const CMeasure* pSourceFirst = GetMeasureRef(0);
        const CSystem* pSourceSystem = pSourceFirst ? pSourceFirst->GetSystem() : nullptr;
        if (!bHasMeasure && pManager && pSourceSystem)
            InsertPastedSystem(*pManager, pOperator, nSystem, *pSourceSystem);
    }
    if (pMap) {
        const auto findMeasure = [pMap](uint32_t nSourceID, int32_t nPosition) {
            return pMap->findMeasure(static_cast<int>(nSourceID), nPosition);
        };
        // The spanning symbols that have a paste of their own; the others stay behind.
        const std::vector<CLongChunkData*> spans(m_longSymbols.begin(), m_longSymbols.end());
        for (const CLongChunkData* pSpan : spans) {
            const auto* pLine = dynamic_cast<const CLongPedalChunkData*>(pSpan);
            if (CLongPedalChunkData* pCopy =
                    pLine ? pLine->PasteCopyOfSelf(pTarget, pOperator, findMeasure, nOffset) : nullptr)
                pMap->insert({static_cast<int>(pLine->GetID()), pCopy});
            if (IsPastedWithMarkers(*pSpan)) {
                if (CLongChunkData* pCopy = PasteSpanWithMarkers(*pSpan, pTarget, pOperator, findMeasure, nOffset))
                    pMap->insert({static_cast<int>(pSpan->GetID()), pCopy});
            }
            // A tremolo follows the copies of its stems, which the measures' paste has made.
            if (const auto* pTremolo = dynamic_cast<const CLongTremoloChunkData*>(pSpan)) {
                if (CLongChunkData* pCopy = pTremolo->PasteCopyOfSelf(pTarget, pOperator, *pMap))
                    pMap->insert({static_cast<int>(pSpan->GetID()), pCopy});
            }
            // So does a glissando, between the copies of its two notes.
            if (const auto* pGlissando = dynamic_cast<const CGlissChunkData*>(pSpan)) {
                if (CLongChunkData* pCopy = pGlissando->PasteCopyOfSelf(pTarget, pOperator, *pMap))
                    pMap->insert({static_cast<int>(pSpan->GetID()), pCopy});
            }
        }
    }
    for (int voice = 0; voice < kVoices; ++voice) {
        const CMidiInstrument* pSource = GetInstrument(voice);
        CMidiInstrument* pOwn = pSource ? pTarget->GetInstrument(voice, nullptr) : nullptr;
        // A staff pasted onto itself would give the same instrument on both sides, and there is
        // nothing to copy then.
        if (pOwn && pOwn != pSource)
            pOwn->CopyInfoFrom(*pSource);
    }
    if (pMap)
        pMap->assign(static_cast<int>(GetID()), pTarget);
}

// For each measure the durations of one voice are written into a string, and each place where the
// pattern occurs becomes a tuplet if the group rule allows it. The search stays inside a measure,
// so a rhythm that crosses a barline is not found.
void CStaff::AutoTuplets(CScoreOperator* pOperator, const CString& strPattern, int nFirst, int nSecond, int nVoice,
                         const CString& strText, int nGroupRule)
{
    // An empty pattern would match everywhere and name no chunk.
    if (nVoice < 0 || nVoice >= kVoices || strPattern.IsEmpty())
        return;
    const int patternLength = strPattern.GetLength();
    for (CMeasure* pMeasure : m_measures) {
        if (!pMeasure)
            continue;
        std::vector<CVerticalEventChunk*> events;
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                events.push_back(pVE);
        }
        // The string has to follow the order in time, which the chunk list need not have. The
        // stable sort keeps events at equal positions in their list order.
        std::stable_sort(events.begin(), events.end(), [](const CVerticalEventChunk* a, const CVerticalEventChunk* b) {
            return a->GetLogicalPos() < b->GetLogicalPos();
        });
        // The chunks and the string grow together, since the index arithmetic below reads two
        // characters of text as one chunk.
        std::vector<CDurationChunk*> chunks;
        CDurString durations;
        for (const CVerticalEventChunk* pVE : events) {
            if (CDurationChunk* pChunk = pVE->GetVoiceChunk(nVoice)) {
                chunks.push_back(pChunk);
                durations.Add(*pChunk);
            }
        }
        // Without this test, count - 1 below would wrap around for an empty list.
        if (chunks.empty())
            continue;
        const CString& text = durations.GetString();
        for (int at = text.Find(strPattern, 0); at >= 0;) {
            const size_t count = chunks.size();
            // A six-character pattern found at position 4 starts at chunk 2 and ends at min(2 + 3,
            // count) - 1, which is chunk 4 when there are at least five chunks.
            const size_t first = std::min(static_cast<size_t>(at / 2), count - 1);
            // A one-character pattern gives a length of 0 when halved, which would put the end
            // before the start, so it covers the first chunk alone.
            const size_t last =
                patternLength < 2 ? first : std::min(first + static_cast<size_t>(patternLength / 2), count) - 1;
            bool bRule = true;
            // The beam tests take a half-open range, hence last + 1. Rules 2 and 3 are exact
            // opposites, and any value outside 0 to 3 accepts every match.
            switch (nGroupRule) {
            case 0:
                bRule = IsSingleBeam(chunks, first, last + 1);
                break;
            case 1:
                bRule = GetSameBeam(chunks, first, last + 1) && !IsSingleBeam(chunks, first, last + 1);
                break;
            case 2:
                bRule = AnyHasBeam(chunks, first, last + 1);
                break;
            case 3:
                bRule = !AnyHasBeam(chunks, first, last + 1);
                break;
            default:
                break;
            }
            // A tuplet of the same voice on the first chunk blocks the match, so running the
            // command again does not stack a second one there; tuplets of other voices do not
            // count.
            bool bTaken = false;
            for (size_t n = 0; n < chunks[first]->GetNumTuplets(); ++n) {
                if (chunks[first]->GetTuplet(n)->GetVoice() == nVoice)
                    bTaken = true;
            }
            if (bTaken || !bRule) {
                // A refused match moves on by one character only, so that an occurrence
                // overlapping it still gets its chance.
                at = text.Find(strPattern, at + 1);
                continue;
            }
            CVerticalEventChunk* pFirstVE = chunks[first]->GetVE();
            CVerticalEventChunk* pLastVE = chunks[last]->GetVE();
            // The limits lie one position outside the first and last events, so that both fall
            // within the tuplet: events at 480 and 960 give 479 and 961.
            if (CTupletChunkData* pTuplet =
                    CTupletChunkData::Create(pOperator, pFirstVE->GetMeasure(), pFirstVE->GetLogicalPos() - 1,
                                             pLastVE->GetMeasure(), pLastVE->GetLogicalPos() + 1)) {
                // Recorded like the creation, so a redo makes the tuplet with these values again.
                RecordOrApply<COpTupletSetData>(pOperator, true, pTuplet, 0,
                                                TupletSetDataTraits::Value{nFirst, nSecond, strText});
                pTuplet->ChangeVoice(pOperator, nVoice);
            }
            // After an accepted match the search resumes behind the whole pattern, so the same
            // characters do not serve two tuplets, even if Create returned null.
            at = text.Find(strPattern, at + patternLength);
        }
    }
    // Done once after all measures, when every new tuplet is in place.
    RecalculateLongSymbols();
    CheckLongSymbols();
}

} // namespace vq
