// The measure's side of the clipboard: gathering what is selected and pasting a clipboard
// measure into a target measure.

#include "Score/Model/Chunks/ChunkIds.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/MarkPaste.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/ScoreLogging.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <map>
#include <set>
#include <vector>

namespace vq {

namespace {

// One measure's length in logical positions: both the limit past which a pasted symbol moves on
// and the amount taken off for each measure it crosses.
constexpr int32_t kPasteMeasureEnd = CMeasureChunk::kMeasureEnd;

// The first measure of the staff, from the given one onwards, whose list holds a clef.
CClefChunk* FindFirstClefFrom(CMeasure* pMeasure)
{
    for (; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (auto* pClef = static_cast<CClefChunk*>(pMeasure->GetFirstChunk(CClefChunk::kTag)))
            return pClef;
    }
    return nullptr;
}

// Pedal and breath marks carry nothing beyond the simple symbol; a pasted pedal mark gets its
// copies on the staves its brace joins at once.
CMeasureChunk* PasteSymbolCopy(const CSimpleMeasureChunk& source, CMeasure* pTarget, CScoreOperator* pOperator,
                               int32_t nShift)
{
    CSimpleMeasureChunk* pCopy = PasteSimpleCopy(source, pTarget, pOperator, nullptr, nShift);
    // A null copy or a breath mark fails this cast, so the visiting step runs for pedal marks
    // alone.
    if (auto* pPedal = dynamic_cast<CPedalChunk*>(pCopy))
        pPedal->VerifyVisiting();
    return pCopy;
}

// A paste keeps the text styles through the clipboard's map and records the ones it used.
CMeasureChunk* PasteText(const CTextChunk& text, CMeasure* pTarget, CScoreOperator* pOperator, int32_t nShift,
                         ClipboardData* pOptions)
{
    // Stays empty when the paste brings no options or no map; the text is then copied with no
    // style translations.
    std::map<int, int> styles;
    if (pOptions && pOptions->textStyleMap) {
        for (const auto& [from, to] : *pOptions->textStyleMap)
            styles.insert({from, to});
    }
    std::set<int> used;
    CTextChunk* pCopy = text.PasteCopyOfSelf(pTarget, pOperator, nShift, styles, used);
    // Styles already recorded keep their value; new ones are entered with 1.
    if (pOptions && pOptions->usedTextStyles) {
        for (int style : used) {
            if (pOptions->usedTextStyles->find(style) == pOptions->usedTextStyles->end())
                pOptions->usedTextStyles->insert({style, 1});
        }
    }
    return pCopy;
}

} // namespace

// Gathers the selected symbols, or everything when the measure itself is selected. Only that
// second path, through FindAllChunks, also adds the measure to the selection.
void CMeasure::FindSelectedChunks(CSelection& selection)
{
    if (IsMeasureSelected()) {
        FindAllChunks(selection);
        return;
    }
    // The time signature belongs to the system and not to this measure's list, so it is asked for
    // separately. Other measures of the same system reach the same object.
    if (CTimeSignatureChunk* pTime = m_pSystem ? m_pSystem->GetTimeSignature() : nullptr; pTime && pTime->IsSelected())
        selection.AddChunk(pTime);
    for (CMeasureChunk* pChunk : m_chunks) {
        // An event is asked even if it is not selected itself, since its own FindSelectedChunks
        // decides what it contributes.
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            static_cast<CVerticalEventChunk*>(pChunk)->FindSelectedChunks(selection);
        else if (pChunk->IsSelected())
            selection.AddChunk(pChunk);
    }
}

void CMeasure::FindAllChunks(CSelection& selection)
{
    if (CTimeSignatureChunk* pTime = m_pSystem ? m_pSystem->GetTimeSignature() : nullptr)
        selection.AddChunk(pTime);
    for (CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            static_cast<CVerticalEventChunk*>(pChunk)->FindAllChunks(selection);
        else
            selection.AddChunk(pChunk);
    }
    selection.AddMeasure(this);
}

// Counts events and not symbols: an event with several selected parts still adds one.
int CMeasure::CalculateNumVEsWithSelection() const
{
    int count = 0;
    for (const CMeasureChunk* pChunk : m_chunks) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag && pChunk->HasSelected(0))
            ++count;
    }
    return count;
}

// Pastes this measure's symbols into pTarget, moved right by nOffset, and lets those pushed past
// the end run on into the following measures. The map and the options may both be null. It returns
// false only when there is no target or the offset leads beyond the last measure; symbols left out
// on the way do not change the result.
bool CMeasure::PasteCopyOfSelf(CMeasure* pTarget, CScoreOperator* pOperator, CPasteAssociationsMap* pMap,
                               ClipboardData* pOptions, int32_t nOffset)
{
    // Whole measures in the offset move the target instead, so the rest stays below one measure.
    // An offset of two measures plus 10 goes two measures on and leaves 10.
    while (pTarget && nOffset >= kPasteMeasureEnd) {
        pTarget = pTarget->GetNextMeasure();
        nOffset -= kPasteMeasureEnd;
    }
    if (!pTarget)
        return false;
    if (pMap && m_pStaff && pTarget->GetStaff())
        pMap->assign(static_cast<int>(m_pStaff->GetID()), pTarget->GetStaff());
    pTarget->Show(pOperator, m_bShown);
    // The repeat mark describes a whole measure, and a shifted paste covers parts of two, so it is
    // carried over only when the measures line up. It is then also cleared if this measure has
    // none.
    if (nOffset == 0)
        pTarget->SetRepeatLastMeasure(pOperator, m_bRepeatLast);

    int skipped = 0;
    // A copy: pasting a measure into itself must not meet its own copies.
    const std::vector<CMeasureChunk*> chunks(m_chunks.begin(), m_chunks.end());
    for (CMeasureChunk* pChunk : chunks) {
        // A symbol that runs past the end lands in the following measures.
        CMeasure* pInto = pTarget;
        // Summed in 64 bits so that an extreme position cannot overflow.
        int64_t position = int64_t{pChunk->GetLogicalPos()} + nOffset;
        // Unlike the offset loop above, this one lets a symbol exactly at the end stay in its
        // measure. With L as the measure length, a symbol at 3/4 L and an offset of L/2 reaches
        // 5/4 L, so it lands in the next measure at 1/4 L.
        while (pInto && position > kPasteMeasureEnd) {
            pInto = pInto->GetNextMeasure();
            position -= kPasteMeasureEnd;
        }
        // The staff ends before the symbol's place, so it is dropped and not counted as skipped.
        if (!pInto)
            continue;
        // The paste methods take a distance from the old position, not the new position itself. It
        // is negative when a symbol wraps into a later measure: from 3/4 L to 1/4 L it is -L/2.
        const auto shift = static_cast<int32_t>(position - pChunk->GetLogicalPos());
        CScoreObject* pCopy = nullptr;
        const uint32_t tag = pChunk->GetTag();
        if (tag == CVerticalEventChunk::kTag) {
            // An event reports what it made by id, and these entries go into the shared map here.
            // That is why the general insert after the branches leaves events out.
            std::map<uint32_t, CScoreObject*> made;
            pCopy = static_cast<CVerticalEventChunk*>(pChunk)->PasteCopyOfSelf(pInto, pOperator, &made, shift);
            if (pMap) {
                for (const auto& [id, pObject] : made)
                    pMap->insert({static_cast<int>(id), pObject});
            }
        } else if (auto* pText = dynamic_cast<CTextChunk*>(pChunk)) {
            pCopy = PasteText(*pText, pInto, pOperator, shift, pOptions);
        } else if (auto* pExpression = dynamic_cast<CExpressionChunk*>(pChunk)) {
            pCopy = pExpression->PasteCopyOfSelf(pInto, pOperator, shift);
        } else if (auto* pChord = dynamic_cast<CGuitarChordChunk*>(pChunk)) {
            pCopy = pChord->PasteCopyOfSelf(pInto, pOperator, shift);
        } else if (tag == CPedalChunk::kTag || tag == CBreathChunk::kTag) {
            pCopy = PasteSymbolCopy(*static_cast<CSimpleMeasureChunk*>(pChunk), pInto, pOperator, shift);
        } else if (auto* pMidi = dynamic_cast<CMidiChunk*>(pChunk)) {
            pCopy = pMidi->PasteCopyOfSelf(pInto, pOperator, shift);
        } else {
            // Kinds not handled above are left where they are and only counted for the log line.
            ++skipped;
            continue;
        }
        if (pMap && pCopy && tag != CVerticalEventChunk::kTag)
            pMap->insert({static_cast<int>(pChunk->GetID()), pCopy});
    }
    if (skipped > 0)
        qCDebug(lcScore) << "A measure paste left out" << skipped << "symbols that have no paste of their own";

    // Runs after the symbols are in, so the clef test below also sees any clef the target's list
    // holds by then.
    if (ClipboardData::PastesMeasureProperties(pOptions)) {
        // A key signature shown by this measure replaces the target's; m_pKeySignature must be set
        // wherever IsKeySignatureFirst is true.
        if (IsKeySignatureFirst()) {
            pTarget->SetKeySignature(pOperator, m_pKeySignature->GetCount(), m_pKeySignature->GetKind(), false);
        } else {
            // Without a key of its own to bring, the paste first looks from the target back to the
            // start of the staff. Any key found there already governs the target, and nothing is
            // changed.
            bool keyInForce = false;
            for (const CMeasure* pMeasure = pTarget; pMeasure && !keyInForce; pMeasure = pMeasure->GetPrevMeasure())
                keyInForce = pMeasure->GetKeySignature() != nullptr;
            // With no key in force, the first later one is repeated on the target. If the staff's
            // first key is in measure 5 and the paste goes into measure 2, measure 2 gets the key
            // of measure 5.
            const CKeySignatureChunk* pLater = nullptr;
            for (const CMeasure* pMeasure = pTarget; pMeasure && !keyInForce && !pLater;
                 pMeasure = pMeasure->GetNextMeasure())
                pLater = pMeasure->GetKeySignature();
            if (pLater)
                pTarget->SetKeySignature(pOperator, pLater->GetCount(), pLater->GetKind(), false);
        }
        // A staff always starts with a clef.
        if (!pTarget->GetPrevMeasure() && !pTarget->GetFirstChunk(CClefChunk::kTag)) {
            // The search has to come before the insertion, or it would find the new clef in the
            // target itself. The effect is that the staff's first clef moves to its start.
            if (CClefChunk* pFound = FindFirstClefFrom(pTarget)) {
                // Read before the found clef is removed, as it may not be usable afterwards.
                const int32_t type = pFound->GetClefType();
                if (CClefChunk* pClef = CClefChunk::InsertClef(pOperator, pTarget, 0, NewChunkID(pOperator, pTarget)))
                    pClef->SetClefType(pOperator, type);
                pFound->Remove(pOperator, nullptr);
            }
        }
        // The distances go over unscaled, without the ossia conversion that CopyPropertiesTo
        // applies.
        pTarget->SetFavouriteDistances(pOperator, m_nTopDistance, m_nBottomDistance, m_nLineDistance);
        pTarget->SetFavouriteMeasureParam(pOperator, kLyricPosition, GetFavouriteMeasureParam(kLyricPosition));
    }
    // Left until the pasted events are in place, so that their voices take part in the reordering.
    pTarget->ReorderVoices(pOperator, false, false);
    if (pMap) {
        // Each entry ties a position in this measure to the measure that receives the symbols from
        // there on. With an offset of L/4, the start maps to the target and 3/4 L to the measure
        // after it, which may be null at the end of the staff.
        pMap->insertMeasure(static_cast<int>(GetID()), 0, pTarget);
        if (nOffset > 0)
            pMap->insertMeasure(static_cast<int>(GetID()), kPasteMeasureEnd - nOffset, pTarget->GetNextMeasure());
    }
    return true;
}

} // namespace vq
