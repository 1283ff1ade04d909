/*
 * Copying writes the marked objects of a part into a memory stream, loads them back under a
 * private document, and then trims, sweeps and renumbers the result. One object list runs through
 * those steps, and each must take out of it whatever it removed from the model. Pasting merges
 * text styles, and for systems also voices, walks the private part so that its objects copy
 * themselves into the target, and finally drops merged entries that no pasted object used.
 * ClipboardData carries the maps and marks between these phases, while the clipboard itself serves
 * as the association map from source objects to their copies.
 */
#include "Score/Model/Selection/Clipboard.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/DeletionWatch.h"
#include "Score/File/IDRecalculator.h"
#include "Score/File/LoadIDLists.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/ScoreAtoms/OpScorePartStaffAtoms.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace vq {

// The copy's document: an id generator and the score, without a view, an undo history or a
// property set of its own.
class CClipboard::CPrivateDocument : public IScoreDocument, public IOperationDocument
{
public:
    // Both members are built before the body runs, so the score can be handed this document and
    // ask it for the id generator at once.
    CPrivateDocument() { m_score.CreateScoreEmpty(this); }
    ~CPrivateDocument() override = default;

    CScore& Score() { return m_score; }

    IPropertiesOwner* GetDocProperties() override { return nullptr; }
    CScoreIdGenerator* GetIDGen() override { return &m_generator; }
    CInstrumentList* GetInstrumentList() override { return nullptr; }
    bool HasView() const override { return false; }
    IScoreLookup* GetOperationScore() override { return &m_score; }
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool) override {}

private:
    // Declared first: the score's objects draw their ids from it until the score goes.
    CScoreIdGenerator m_generator;
    CScore m_score;
};

namespace {

// The logical width of one measure, 32768. Neighbouring measures of a row lie this far apart in
// the paste arithmetic, and ColumnStart returns the same value to say that it found no content.
constexpr int32_t kMeasureLength = 0x8000;

// Where a measure paste starts to count the clipboard's content: clefs, the ends of spanning
// symbols and MIDI meta events come before the music and do not move it.
bool IsContent(const CMeasureChunk* pChunk)
{
    return pChunk->GetTag() != CClefChunk::kTag && pChunk->GetTag() != CMetaEvChunk::kTag
           && !dynamic_cast<const CLongChunk*>(pChunk) && !dynamic_cast<const CLongChunkEnd*>(pChunk);
}

// The first shown measure of the system from the row on.
CMeasure* ShownFrom(const CSystem* pSystem, int nRow)
{
    if (!pSystem)
        return nullptr;
    // A negative row starts at the top, and a row past the last one skips the loop and gives null.
    for (int row = std::max(nRow, 0); row < static_cast<int>(pSystem->GetNumMeasures()); ++row) {
        CMeasure* pMeasure = pSystem->GetMeasureRef(row);
        if (pMeasure && pMeasure->IsShown())
            return pMeasure;
    }
    return nullptr;
}

// Steps down one system to the next shown measure, passing over hidden ones. The null at the
// bottom is what ends the column and row walks.
CMeasure* ShownBelow(const CMeasure* pMeasure)
{
    const CSystem* pSystem = pMeasure->GetSystem();
    return pSystem ? ShownFrom(pSystem, pSystem->FindMeasure(pMeasure) + 1) : nullptr;
}

// The smallest start of content over the column's shown measures; a column without content
// answers a whole measure.
int32_t ColumnStart(const CSystem* pSystem)
{
    int32_t start = kMeasureLength;
    for (CMeasure* pMeasure = ShownFrom(pSystem, 0); pMeasure; pMeasure = ShownBelow(pMeasure)) {
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // Only the first content chunk of a measure counts, which takes the chunks to stand in
            // ascending order of position.
            if (IsContent(pChunk)) {
                start = std::min(start, pChunk->GetLogicalPos());
                break;
            }
        }
    }
    return start;
}

// The position of the measure's last chunk; 0 for an empty measure.
int32_t LastPosition(const CMeasure& measure)
{
    // Relies on the same ascending order: the value left by the final turn of the loop is the
    // greatest position.
    int32_t last = 0;
    for (const CMeasureChunk* pChunk : measure.GetChunks())
        last = pChunk->GetLogicalPos();
    return last;
}

// A replacing measure paste empties the target row over the range the clipboard row covers.
void ClearTargetRange(CMeasure* pSource, CMeasure* pTarget, int64_t nOffset, CScoreOperator* pOperator)
{
    // Empty measures at the head of the row are passed over, and a row that is empty throughout
    // clears nothing.
    CMeasure* pFirst = pSource;
    while (pFirst && pFirst->GetChunks().IsEmpty())
        pFirst = pFirst->GetNextMeasure();
    if (!pFirst)
        return;
    int64_t start = 0;
    for (const CMeasureChunk* pChunk : pFirst->GetChunks()) {
        if (pChunk->GetTag() != CClefChunk::kTag) {
            start = pChunk->GetLogicalPos();
            break;
        }
    }
    // From here start and length are both positions counted from the beginning of the target
    // measure, so length is really the end of the range. With an offset of 4096, two measures, the
    // first chunk at 8192 and the last at 16384 of the second measure, start is 12288 and length
    // is 4096 + 32768 + 16384 = 53248. The sums are 64-bit because a long row could pass the
    // 32-bit range.
    start += nOffset;
    int64_t length = nOffset;
    for (CMeasure* pMeasure = pFirst; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        if (pMeasure->GetNextMeasure())
            length += kMeasureLength;
        else
            length += LastPosition(*pMeasure);
    }
    // The range ends before the target measure begins, so there is nothing to clear.
    if (length < 0)
        return;
    for (CMeasure* pMeasure = pTarget; pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
        pMeasure->RemoveAllFromRange(pOperator, 0, ClampToInt32(start), ClampToInt32(length), false, false);
        // Decided before the shift below: an end inside this measure makes it the last one. In the
        // example 53248 reaches past the first measure, the second gets the range -20480 to 20480,
        // and the loop stops there.
        const bool bLast = length < kMeasureLength;
        start -= kMeasureLength;
        length -= kMeasureLength;
        if (bLast)
            break;
    }
}

// The objects of the copy's list with the tag, collected before a step changes the list.
template <class Object>
std::vector<Object*> Collect(const CScoreObjectList& list)
{
    // The tag alone decides the cast, so Object::kTag must belong to Object and to no unrelated
    // class.
    std::vector<Object*> found;
    for (CScoreObject* pObject : list) {
        if (pObject->GetTag() == Object::kTag)
            found.push_back(static_cast<Object*>(pObject));
    }
    return found;
}

// A clean-up step of a copy over the objects of one kind, collected first and each taken only
// while it stands; what the step took out of the model (reported, or seen deleted) leaves the
// list.
template <class Object, class Step>
void CleanUp(CScoreObjectList* pList, Step step)
{
    // The watch has to stand before the first step, because a step may delete objects that a later
    // turn would visit. Each collected pointer is therefore checked against it before it is
    // followed.
    CDeletionWatch watch;
    CScoreObjectList removed;
    for (Object* pObject : Collect<Object>(*pList)) {
        if (!HasGoneWhileWatched(pObject))
            step(*pObject, removed);
    }
    // Reported objects are taken out by pointer; those that were deleted go through RemoveGone,
    // called while the watch is still alive.
    for (CScoreObject* pObject : removed)
        pList->Remove(pObject);
    pList->RemoveGone();
}

} // namespace

// Constructor and destructor are defined here, after CPrivateDocument is complete, because
// unique_ptr needs the whole type to destroy it.
CClipboard::CClipboard() = default;

CClipboard::~CClipboard()
{
    Kill();
}

void CClipboard::Kill()
{
    // Both raw pointers lead into the document, so they are cleared before it goes and never
    // dangle.
    m_pPart = nullptr;
    m_pScore = nullptr;
    // The document's score deletes the private part with it.
    m_pDoc.reset();
}

// Also defined here for the complete type: the conversion to the interface needs to see the base
// classes of CPrivateDocument.
IScoreDocument* CClipboard::GetDocument() const
{
    return m_pDoc.get();
}

bool CClipboard::SelectedToCopy(CPart* pPart)
{
    return pPart && pPart->SelectedToCopy();
}

int CClipboard::SelectedToCopy(CScore* pScore)
{
    return pScore ? pScore->SelectedPartsToCopy() : 0;
}

CScore* CClipboard::ScoreOf(const CSystemManager* pManager)
{
    const CPart* pPart = pManager ? pManager->GetPart() : nullptr;
    return pPart ? pPart->GetScore() : nullptr;
}

void CClipboard::EnsurePrivateScore()
{
    // The document is made on first use and kept for later copies, so they share one score and one
    // id generator until Kill drops them.
    if (!m_pDoc)
        m_pDoc = std::make_unique<CPrivateDocument>();
    m_pScore = &m_pDoc->Score();
}

void CClipboard::CopyEverythingSelected(CPart* pSource, CScoreObjectList& list)
{
    if (!pSource)
        return;
    CZAZSaver saver(CString(""));
    pSource->Save(saver, true);
    if (!saver.IsValid()) {
        // A record too large for the stream: nothing of the copy is left.
        Kill();
        return;
    }
    // The previous copy goes before the new one is read, so that no object of the new copy can
    // take an address the deletion watch below has seen go.
    EnsurePrivateScore();
    while (!m_pScore->GetParts().empty())
        m_pScore->DeletePart(0);
    // The part it pointed to was deleted by the loop above.
    m_pPart = nullptr;

    // The loader takes over the saver's stream, so the saver must not be used after this line.
    CZAZLoader loader(std::move(saver), nullptr);
    // The arena scope and the watch last until the function returns, so they cover connecting,
    // finishing and claiming as well as the load itself.
    CLoadArena arena;
    const CLoadArena::CScope arenaScope(arena);
    CDeletionWatch watch;
    const bool bRead = list.Load(loader);
    loader.ReleaseBytes();
    list.HierarchySort();
    CPart* pCopy = nullptr;
    for (CScoreObject* pObject : list) {
        if (pObject->GetTag() == CPart::kTag && !pCopy)
            pCopy = static_cast<CPart*>(pObject);
    }
    // A failed read may still have produced objects. They are deleted while the list can name
    // them, the list is then emptied so that the caller holds no dead pointers, and Kill makes
    // IsEmpty true, which is how Copy and CopyOneStaff learn of the failure.
    if (!bRead || !pCopy) {
        list.DeleteUnclaimed();
        list.RemoveAll();
        Kill();
        return;
    }
    // The part receives its manager, and the score the source score's data, before the objects
    // look one another up below.
    pCopy->AssignScoreCreateManager(m_pScore);
    if (const CScore* pSourceScore = pSource->GetScore())
        m_pScore->CopyDataFromScore(*pSourceScore);
    // The map is built from the whole list before the first ConnectSelf, so an object can find a
    // partner that stands later in the list.
    CScoreIDMap map;
    list.CreateMap(map);
    for (CScoreObject* pObject : list)
        pObject->ConnectSelf(map);
    pCopy->SetScore(m_pScore);
    const bool bFinished = CScore::FinishLoadedObjects(list, {pCopy});
    // Handled like a failed read: an unfinished copy is given up as a whole.
    if (!bFinished) {
        list.DeleteUnclaimed();
        list.RemoveAll();
        Kill();
        return;
    }
    // Claiming has to come before DeleteUnclaimed, which would otherwise also take the objects
    // that belong to the new part.
    pCopy->ClaimLoadOwnership(m_pScore);
    list.DeleteUnclaimed();
    m_pScore->AddPart(pCopy);
    // Set only once the part is finished and in the score, since the callers take a non-null
    // pointer as success.
    m_pPart = pCopy;
    if (CSystemManager* pManager = m_pPart->GetSystemManager())
        pManager->SetupClefsAndSignatures();
}

void CClipboard::RenumberCopy(CScoreObjectList& list)
{
    // Needs a live document, so it runs only after a successful copy, and after the removals so
    // that ids go just to the objects that stay.
    CIDRecalculator{m_pDoc->GetIDGen()}(list);
}

void CClipboard::Copy(CPart* pSource, bool bRemoveEmptySystems, bool bRemoveEmptyStaves)
{
    if (!pSource)
        return;
    CScoreObjectList list;
    CopyEverythingSelected(pSource, list);
    if (!m_pPart)
        return;
    // Trimming goes first, so that the tests for empty systems and staves see the content that is
    // really left.
    TrimLongSymbolsOnStaves(&list);
    if (bRemoveEmptySystems)
        RemoveEmptySystems(&list, true);
    if (bRemoveEmptyStaves)
        RemoveEmptyStaves(&list);
    // The sweep follows the removals and so also judges what they left behind.
    RemoveInvalidChunks(&list);
    const CSystemManager* pManager = m_pPart->GetSystemManager();
    // A part without staves or systems has nothing to paste. Kill turns it into an empty
    // clipboard, on which the system and measure pastes return at once.
    if (pManager && pManager->GetNumOfStaffs() > 0 && pManager->GetNumOfSystems() > 0)
        RenumberCopy(list);
    else
        Kill();
}

void CClipboard::CopyOneStaff(CPart* pSource, bool bRemoveEmptySystems, int nStaffIndex)
{
    if (!pSource)
        return;
    CScoreObjectList list;
    CopyEverythingSelected(pSource, list);
    if (!m_pPart)
        return;
    // Unlike Copy, this road does not trim long symbols and does not empty the clipboard when no
    // staff or system remains.
    if (bRemoveEmptySystems)
        RemoveEmptySystems(&list, true);
    RemoveAllStavesButOne(&list, nStaffIndex);
    RemoveInvalidChunks(&list);
    RenumberCopy(list);
}

void CClipboard::TrimLongSymbolsOnStaves(CScoreObjectList* pList)
{
    if (!pList || !m_pDoc)
        return;
    // TrimLongSymbols works through an operator. This one belongs to the private document, so
    // trimming the copy adds no undo step to the source score.
    CScoreOperator op(m_pDoc.get(), nullptr, m_pDoc->GetIDGen());
    op.BeginOperation(0);
    CleanUp<CStaff>(pList, [&op](CStaff& staff, CScoreObjectList& removed) { staff.TrimLongSymbols(&op, &removed); });
    op.FinishOperation();
}

void CClipboard::RemoveEmptySystems(CScoreObjectList* pList, bool bBarlines)
{
    if (!pList || !m_pDoc)
        return;
    CScoreIdGenerator* pGenerator = m_pDoc->GetIDGen();
    CleanUp<CSystem>(pList, [pGenerator, bBarlines](CSystem& system, CScoreObjectList& removed) {
        // Has to run while the system still stands, since its clefs matter to the measures that
        // follow. It is called for systems that stay too, because emptiness is tested only in the
        // next call.
        system.UpdateNextMeasuresClefsBeforeRemoval(pGenerator);
        system.RemoveSelfIfEmpty(&removed, bBarlines);
    });
}

void CClipboard::RemoveEmptyStaves(CScoreObjectList* pList)
{
    if (pList)
        CleanUp<CStaff>(pList, [](CStaff& staff, CScoreObjectList& removed) { staff.RemoveSelfIfEmpty(&removed); });
}

void CClipboard::RemoveInvalidChunks(CScoreObjectList* pList)
{
    if (!pList)
        return;
    // Not done through CleanUp: objects of every kind are tested here, and the reported ones are
    // deleted as well as taken off the list.
    CDeletionWatch watch;
    CScoreObjectList removed;
    const std::vector<CScoreObject*> objects(pList->begin(), pList->end());
    for (CScoreObject* pObject : objects) {
        if (!HasGoneWhileWatched(pObject))
            pObject->RemoveSelfIfInvalid(&removed);
    }
    // The objects that left are deleted only now, with what they own.
    CScore::DeleteRemovedObjects(pList, removed);
    pList->RemoveGone();
}

void CClipboard::RemoveAllStavesButOne(CScoreObjectList* pList, int nIndex)
{
    if (!pList)
        return;
    // The index is lowered after every removal because the staves below move up. With three staves
    // and index 1, staff 0 goes and the index becomes 0; the wanted staff now stands at 0 and
    // stays; the last one stands at 1 and goes. This needs the staves to come from the list in
    // top-down order.
    CleanUp<CStaff>(pList, [&nIndex](CStaff& staff, CScoreObjectList& removed) {
        const CSystemManager* pManager = staff.GetSystemManager();
        if (pManager && pManager->FindStaffPosition(&staff) != nIndex) {
            staff.RemoveSelf(&removed);
            --nIndex;
        }
    });
}

void CClipboard::ConvertMultiRestsToMeasures()
{
    CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr;
    if (!pManager)
        return;
    CScoreOperator op(m_pDoc.get(), nullptr, m_pDoc->GetIDGen());
    op.BeginOperation(0);
    pManager->ConvertMultiRestsToMeasures(&op);
    op.FinishOperation();
}

void CClipboard::Paste(CSystemManager* pTarget, unsigned long nSystemIndex, CScoreOperator* pOperator, bool bReplace)
{
    if (IsEmpty())
        return;
    clear();
    // The options object outlives a paste, so these fields are set anew each time. Without
    // bReplace, insert and replace keep the values they already hold.
    m_data.hiddenMeasures = false;
    m_data.signatures = true;
    if (bReplace) {
        m_data.insert = false;
        m_data.replace = true;
    }
    // The dialog runs only if the switch, the callback and the application property all agree. It
    // works on this clipboard and may change the options through GetData; a refusal returns before
    // any operation has begun.
    if (m_bShowDialog && m_optionsDialog) {
        const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
        if (pApp && pApp->GetPropertyValue_bool(kPropShowPasteDialog) && !m_optionsDialog(*this))
            return;
    }
    ProcessPaste(pTarget, nSystemIndex, pOperator, &m_data);
}

void CClipboard::MergeTextStyles(CScore* pTarget, CScoreOperator* pOperator, ClipboardData* pData,
                                 std::multimap<int, int>& styleMap, std::multimap<int, int>& usedStyles, int& nOldCount,
                                 int& nNewCount)
{
    // The two counts fence off what the merge appended: indices from nOldCount up to but not
    // including nNewCount are new. Without a target or a copy they stay equal, and the
    // post-processing then has nothing to do.
    nOldCount = nNewCount = pTarget ? pTarget->GetTextStyles().GetSize() : 0;
    if (pTarget && m_pScore) {
        m_pScore->MergeSelfTextStylesInto(pTarget, pOperator, styleMap);
        nNewCount = pTarget->GetTextStyles().GetSize();
    }
    // The maps belong to the caller, who must set both pointers back to null before the maps go
    // out of scope.
    pData->textStyleMap = &styleMap;
    pData->usedTextStyles = &usedStyles;
}

void CClipboard::ProcessPaste(CSystemManager* pTarget, unsigned long nSystemIndex, CScoreOperator* pOperator,
                              ClipboardData* pData)
{
    if (!pTarget || !pData || IsEmpty())
        return;
    if (pOperator)
        pOperator->BeginOperation(kPasteName);
    CScore* pScore = ScoreOf(pTarget);
    // Each voice maps to itself until the merge says otherwise, which also serves a target manager
    // without a score.
    for (int i = 0; i < ClipboardData::kMaxVoices; ++i)
        pData->voiceMap[static_cast<size_t>(i)] = i;
    // Cleared for this paste, because any entry that is not zero makes the post-processing keep
    // the merged voice of that index.
    pData->usedVoices.fill(0);
    const int nOldVoices = pScore ? pScore->GetVoices().GetCount() : 0;
    if (pScore)
        m_pScore->MergeSelfVoicesInto(pScore, pOperator, pData->voiceMap.data());
    const int nNewVoices = pScore ? pScore->GetVoices().GetCount() : 0;
    std::multimap<int, int> styleMap;
    std::multimap<int, int> usedStyles;
    int nOldStyles = 0;
    int nNewStyles = 0;
    MergeTextStyles(pScore, pOperator, pData, styleMap, usedStyles, nOldStyles, nNewStyles);
    clear();
    // A paste past the last system appends.
    int column = static_cast<int>(std::min<unsigned long>(nSystemIndex, pTarget->GetNumOfSystems()));
    if (CSystemManager* pClipboard = m_pPart->GetSystemManager())
        pClipboard->PasteCopyOfSelf(pTarget, column, pOperator, this, pData);
    // Runs after the objects are pasted, when it is known which voices and styles they use, and
    // before the operation is finished, so that undo takes back both together.
    PasteVoicesPostprocessing(pTarget, pOperator, pData->usedVoices.data(), nOldVoices, nNewVoices);
    PasteTextStylesPostprocessing(pTarget, pOperator, &usedStyles, nOldStyles, nNewStyles);
    // The maps live only as long as this paste.
    pData->textStyleMap = nullptr;
    pData->usedTextStyles = nullptr;
    if (pOperator)
        pOperator->FinishOperation();
}

void CClipboard::Paste(CMeasure* pTarget, unsigned long nPosition, CScoreOperator* pOperator, bool bReplace)
{
    if (IsEmpty())
        return;
    clear();
    m_data.hiddenMeasures = false;
    // In contrast to a system paste, signatures are left out, no dialog is asked, and replace is
    // set in both directions.
    m_data.signatures = false;
    m_data.replace = bReplace;
    ProcessPaste(pTarget, nPosition, pOperator, &m_data);
}

void CClipboard::ProcessPaste(CMeasure* pTarget, unsigned long nPosition, CScoreOperator* pOperator,
                              ClipboardData* pData)
{
    if (!pTarget || !pData || IsEmpty())
        return;
    if (pOperator)
        pOperator->BeginOperation(kPasteName);
    std::multimap<int, int> styleMap;
    std::multimap<int, int> usedStyles;
    int nOldStyles = 0;
    int nNewStyles = 0;
    MergeTextStyles(pTarget->GetScore(), pOperator, pData, styleMap, usedStyles, nOldStyles, nNewStyles);
    clear();

    const CSystemManager* pClipboard = m_pPart->GetSystemManager();
    // The topmost shown measure of the copy's first system, from which both the search for content
    // and the walk over the rows set out.
    CMeasure* pSource =
        pClipboard && pClipboard->GetNumOfSystems() > 0 ? ShownFrom(pClipboard->GetSystemRef(0), 0) : nullptr;
    // The first column with content gives the start; every empty column before it moves the
    // target back one measure, so that the first real symbol lands at the position.
    int32_t start = kMeasureLength;
    int emptyColumns = 0;
    if (pSource) {
        for (const CSystem* pColumn = pSource->GetSystem(); pColumn; pColumn = pColumn->GetNextSystem()) {
            start = ColumnStart(pColumn);
            if (start < kMeasureLength)
                break;
            ++emptyColumns;
        }
    }
    // If the target has fewer measures before it than there are empty columns, this ends as null.
    // The rows are then skipped, but the styles are still tidied and the operation is still
    // closed.
    CMeasure* pInto = pSource ? pTarget : nullptr;
    for (int i = 0; i < emptyColumns && pInto; ++i)
        pInto = pInto->GetPrevMeasure();
    // Can be negative, when the content starts later in its measure than the position asked for.
    // With one empty column, content at 8192 and position 12288, the offset is 4096; the second
    // clipboard measure is shifted by 36864 from the measure before the target, and its symbol
    // lands at 45056, which is 12288 in the target.
    const int64_t offset = static_cast<int64_t>(std::min<unsigned long>(nPosition, INT32_MAX)) - start;
    CSystemManager* pManager = pTarget->GetSystemManager();
    // Clipboard rows and target rows are paired from the top over shown measures only, and the
    // walk ends with whichever side runs out first.
    for (CMeasure *pRow = pSource, *pRowTarget = pInto; pRow && pRowTarget;
         pRow = ShownBelow(pRow), pRowTarget = ShownBelow(pRowTarget)) {
        // Must precede the pasting of the row, or it would remove the new copies.
        if (pData->replace)
            ClearTargetRange(pRow, pRowTarget, offset, pOperator);
        // All measures of a row are pasted against the same target measure, with a shift that
        // grows by 32768 each time. The loop stops before the shift would no longer fit into 32
        // bits.
        int64_t shift = offset;
        for (CMeasure* pMeasure = pRow; pMeasure && shift <= INT32_MAX;
             pMeasure = pMeasure->GetNextMeasure(), shift += kMeasureLength) {
            if (pMeasure->IsShown() || pData->hiddenMeasures)
                pMeasure->PasteCopyOfSelf(pRowTarget, pOperator, this, pData, static_cast<int32_t>(shift));
        }
        // The staff follows its measures, so that the association map can already hold the copies
        // of their chunks.
        CStaff* pStaff = pRow->GetStaff();
        CStaff* pTargetStaff = pRowTarget->GetStaff();
        const CSystemManager* pRowManager = pRowTarget->GetSystemManager();
        if (pStaff && pTargetStaff && pRowManager)
            pStaff->PasteCopyOfSelfToStaff(pTargetStaff, pOperator, this, nullptr, nullptr,
                                           pRowManager->FindSystemPosition(pRowTarget->GetSystem()),
                                           static_cast<int>(offset), true);
    }
    PasteTextStylesPostprocessing(pManager, pOperator, &usedStyles, nOldStyles, nNewStyles);
    pData->textStyleMap = nullptr;
    pData->usedTextStyles = nullptr;
    if (pOperator)
        pOperator->FinishOperation();
}

void CClipboard::Paste(CStaff* pTarget, CScoreOperator* pOperator, ClipboardData* pOptions, int nSystemIndex)
{
    if (!pTarget || !pOptions)
        return;
    CSystemManager* pManager = pTarget->GetSystemManager();
    std::multimap<int, int> styleMap;
    std::multimap<int, int> usedStyles;
    int nOldStyles = 0;
    int nNewStyles = 0;
    MergeTextStyles(ScoreOf(pManager), pOperator, pOptions, styleMap, usedStyles, nOldStyles, nNewStyles);
    // With an empty clipboard this block is passed over, the style counts are equal, and only the
    // option pointers are reset below.
    if (m_pPart && m_pPart->GetSystemManager()) {
        clear();
        const CSystemManager& clipboard = *m_pPart->GetSystemManager();
        // Only one staff is pasted: the first that has at least one shown measure.
        for (int row = 0; row < clipboard.GetNumOfStaffs(); ++row) {
            CStaff* pStaff = clipboard.GetStaffRef(row);
            bool bShown = false;
            for (size_t i = 0; pStaff && !bShown && i < pStaff->GetNumMeasures(); ++i) {
                const CMeasure* pMeasure = pStaff->GetMeasureRef(i);
                bShown = pMeasure && pMeasure->IsShown();
            }
            if (bShown) {
                pStaff->PasteCopyOfSelfToStaff(pTarget, pOperator, this, pOptions, nullptr, nSystemIndex, 0, false);
                break;
            }
        }
    }
    PasteTextStylesPostprocessing(pManager, pOperator, &usedStyles, nOldStyles, nNewStyles);
    pOptions->textStyleMap = nullptr;
    pOptions->usedTextStyles = nullptr;
}

void CClipboard::PasteVoicesPreprocessing(CSystemManager* pTarget, CScoreOperator* pOperator, int* pVoiceMap, int*,
                                          int& nOldCount, int& nNewCount)
{
    CScore* pScore = ScoreOf(pTarget);
    // Equal counts are the answer whenever no merge takes place, and they make
    // PasteVoicesPostprocessing return without a change.
    nOldCount = nNewCount = pScore ? pScore->GetVoices().GetCount() : 0;
    if (!pScore || !m_pScore || !pVoiceMap)
        return;
    m_pScore->MergeSelfVoicesInto(pScore, pOperator, pVoiceMap);
    nNewCount = pScore->GetVoices().GetCount();
}

void CClipboard::PasteVoicesPostprocessing(CSystemManager* pTarget, CScoreOperator* pOperator, const int* pUsedVoices,
                                           int nOldCount, int nNewCount)
{
    CScore* pScore = ScoreOf(pTarget);
    if (!pScore || !pUsedVoices || nNewCount <= nOldCount)
        return;
    const CVoices& merged = pScore->GetVoices();
    // The counts come from the caller, so they are brought within the voices the score has now.
    nNewCount = std::min(nNewCount, merged.GetCount());
    nOldCount = std::clamp(nOldCount, 0, nNewCount);
    // Maps merged voice numbers to final ones, starting as identity. With 4 old voices, 7 after
    // the merge and only voice 5 used, voices 0 to 3 stay, voice 5 becomes 4, and voices 4 and 6
    // are dropped.
    int table[ClipboardData::kMaxVoices];
    for (int i = 0; i < ClipboardData::kMaxVoices; ++i)
        table[i] = i;
    CVoices kept = merged;
    kept.RemoveAllVoices();
    // Voices from before the merge stay in place whether used or not, because existing content
    // refers to them by number.
    for (int i = 0; i < nOldCount; ++i)
        kept.GetVoice(kept.AddVoice()) = merged.GetVoice(i);
    for (int j = nOldCount; j < nNewCount; ++j) {
        if (!pUsedVoices[j])
            continue;
        const int index = kept.AddVoice();
        kept.GetVoice(index) = merged.GetVoice(j);
        kept.GetVoice(index).index = static_cast<uint16_t>(index);
        table[j] = index;
    }
    // Equal counts mean that every merged voice was used, so no number has moved.
    if (kept.GetCount() == merged.GetCount())
        return;
    // Numbers in the target are moved to the new scheme first, then the table they refer to is
    // replaced. The kept table is complete by now, as merged still refers to the score's live one.
    pTarget->RenumberStaffTemplateIndexes(pOperator, table);
    RecordOrApply<COpScoreVoicesChange>(pOperator, true, pScore, 0, kept);
}

void CClipboard::PasteTextStylesPreprocessing(CSystemManager* pTarget, CScoreOperator* pOperator,
                                              std::multimap<int, int>* pStyleMap, std::multimap<int, int>* pUsedStyles,
                                              int& nOldCount, int& nNewCount)
{
    CScore* pScore = ScoreOf(pTarget);
    nOldCount = nNewCount = pScore ? pScore->GetTextStyles().GetSize() : 0;
    // Both maps are emptied even if no merge follows, so entries of an earlier paste cannot pass
    // for current ones.
    if (pStyleMap)
        pStyleMap->clear();
    if (pUsedStyles)
        pUsedStyles->clear();
    if (!pScore || !m_pScore || !pStyleMap)
        return;
    m_pScore->MergeSelfTextStylesInto(pScore, pOperator, *pStyleMap);
    nNewCount = pScore->GetTextStyles().GetSize();
}

void CClipboard::PasteTextStylesPostprocessing(CSystemManager* pTarget, CScoreOperator* pOperator,
                                               const std::multimap<int, int>* pUsedStyles, int nOldCount, int nNewCount)
{
    CScore* pScore = ScoreOf(pTarget);
    if (!pScore || nNewCount <= nOldCount)
        return;
    const CETextStyleMgr& merged = pScore->GetTextStyles();
    nNewCount = std::min(nNewCount, merged.GetSize());
    nOldCount = std::clamp(nOldCount, 0, nNewCount);
    CETextStyleMgr kept = merged;
    kept.RemoveAll();
    // Holds an entry for each style that stays. With 10 old styles, 13 after the merge and only 11
    // used, 0 to 9 map to themselves, 11 maps to 10, and 10 and 12 have no entry.
    std::multimap<int, int> renumbering;
    for (int i = 0; i < nOldCount; ++i) {
        kept.Add(merged.GetAt(i));
        renumbering.emplace(i, i);
    }
    for (int j = nOldCount; j < nNewCount; ++j) {
        // Usage is looked up by the merged index as key. A null map counts as no style used, so
        // everything the merge added is dropped.
        if (!pUsedStyles || pUsedStyles->find(j) == pUsedStyles->end())
            continue;
        kept.Add(merged.GetAt(j));
        renumbering.emplace(j, kept.GetSize() - 1);
    }
    // Nothing was dropped, so the indices in the chunks already fit.
    if (kept.GetSize() == merged.GetSize())
        return;
    pTarget->RenumberTextStylesInChunks(pOperator, renumbering);
    RecordOrApply<COpScoreTextStylesChange>(pOperator, true, pScore, 0, kept);
}

} // namespace vq
