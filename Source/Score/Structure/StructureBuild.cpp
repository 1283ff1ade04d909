/*
 * Fills a target score from one document description. For each described score part,
 * BuildScoreFromStructure makes a temporary score, either empty with one inserted part or cloned
 * from the source, lets ShapePart fit its staves, voices and names, and merges it into the target.
 * The shaping works on the clone and not on the open score. The first failure ends the build with
 * false, and score parts merged before it stay in the target.
 */
#include "Score/Structure/StructureBuild.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/ScoreLogging.h"
#include "Score/Structure/ScrStrucDoc.h"

#include <memory>
#include <set>
#include <vector>

namespace vq {

namespace {

// Ties a described part to its staff by pointer and not by row, as rows shift while staves are
// added and removed. It owns neither.
struct PartPlan
{
    const CScrStrucPart* pDescription;
    CStaff* pStaff; // the copied staff of a derived part, or the new staff
};

// The part of the temporary score shaped as the description says; false when it cannot be.
bool ShapePart(CPart& part, CScoreOperator& op, const CScrStrucScorePart& description, bool bNew)
{
    CSystemManager* pManager = part.GetSystemManager();
    if (pManager == nullptr)
        return false;
    // The staves are listed before any change, because nSourceStaff counts them in source order
    // and an added staff would shift the count.
    std::vector<CStaff*> sourceStaves;
    for (int n = 0; CStaff* pStaff = pManager->GetNoOssiaStaffRef(n); ++n)
        sourceStaves.push_back(pStaff);
    if (sourceStaves.empty())
        return false;

    // The new part of a new score part takes the one staff it was made with.
    std::vector<PartPlan> plan;
    std::set<CStaff*> kept;
    // For a derived score part this starts true, so new parts in it do not take over a copied
    // staff.
    bool bFirstNewTaken = !bNew;
    CStaff* pCursor = nullptr; // new staves go after the staff (and its ossias) of the part before
    POSITION pos = description.parts.GetHeadPosition();
    while (pos != nullptr) {
        const CScrStrucPart* pPart = description.parts.GetNext(pos);
        CStaff* pStaff = nullptr;
        if (pPart->nSourceStaff >= 0) {
            if (pPart->nSourceStaff >= static_cast<int>(sourceStaves.size()))
                return false;
            pStaff = sourceStaves[static_cast<size_t>(pPart->nSourceStaff)];
            kept.insert(pStaff);
        } else if (!bFirstNewTaken) {
            pStaff = sourceStaves.front();
            kept.insert(pStaff);
            bFirstNewTaken = true;
        } else {
            // Without room the part is left out with a warning, and the build goes on.
            if (!pManager->CanAddStaff()) {
                qCWarning(lcScore) << "score structure: no room for a further staff";
                continue;
            }
            int nRow = 0;
            // With the previous staff in row 2 and its ossia below in row 3, the new staff goes
            // into row 4. Without a previous staff it goes into row 0.
            if (pCursor != nullptr) {
                nRow = pCursor->GetNumber() + 1;
                while (CStaff* pBelow = pManager->GetStaffRef(nRow)) {
                    if (pBelow->GetStaffType() != STAFF_OSSIA_BELOW)
                        break;
                    ++nRow;
                }
            }
            CStaff* pModel = pCursor != nullptr ? pCursor : sourceStaves.front();
            pStaff = part.CreateNewStaff(&op, nRow, STAFF_NORMAL, pModel);
            if (pStaff == nullptr)
                return false;
            kept.insert(pStaff);
        }
        pCursor = pStaff;
        plan.push_back({pPart, pStaff});
    }

    // Unused staves go only now, since the first source staff may have served as the model for a
    // new one even if no part keeps it.
    for (CStaff* pStaff : sourceStaves) {
        if (kept.count(pStaff) == 0)
            pStaff->Remove(nullptr);
    }

    // Voices the description leaves out go from the copied staves; new staves hold none yet.
    int table[CSystemManager::kMaxStaves][4];
    // A 1 keeps the voice. Every row starts fully kept, and only the rows of derived staves are
    // changed below.
    for (auto& row : table)
        for (int& keep : row)
            keep = 1;
    for (const PartPlan& entry : plan) {
        if (entry.pDescription->nSourceStaff < 0)
            continue;
        // The row is read after staves have been added and removed, so that it fits the order
        // RemoveVoice works on.
        const int nRow = entry.pStaff->GetNumber();
        if (nRow < 0 || nRow >= CSystemManager::kMaxStaves)
            continue;
        // The row is cleared and refilled from the description: voices 0 and 2 give 1 0 1 0.
        for (int& keep : table[nRow])
            keep = 0;
        POSITION voicePos = entry.pDescription->voices.GetHeadPosition();
        while (voicePos != nullptr) {
            const int nVoice = entry.pDescription->voices.GetNext(voicePos)->nVoice;
            if (nVoice >= 0 && nVoice < CStaff::kVoices)
                table[nRow][nVoice] = 1;
        }
    }
    pManager->RemoveVoice(nullptr, table);

    part.SetNameDirect(description.strName);
    for (const PartPlan& entry : plan) {
        const CString& strName = entry.pDescription->strName;
        if (entry.pDescription->bRename && strName.ToStdString() != entry.pStaff->GetOwnName().ToStdString())
            entry.pStaff->SetNameAndNameAbbr(nullptr, strName, entry.pStaff->GetNameAbbr());
    }
    return true;
}

} // namespace

bool BuildScoreFromStructure(CScore& target, const CScrStrucDoc& description, CProgressInterface* pProgress)
{
    // This return comes before the progress is begun. After that the loop ends through bResult, so
    // EndSubproces is still reached on failure.
    if (description.scoreParts.IsEmpty())
        return false;
    if (pProgress != nullptr)
        pProgress->BeginSubproces(description.scoreParts.GetCount());
    bool bResult = true;
    POSITION pos = description.scoreParts.GetHeadPosition();
    while (pos != nullptr && bResult) {
        const CScrStrucScorePart* pScorePart = description.scoreParts.GetNext(pos);
        std::unique_ptr<CScore> pShaped;
        // The operator gets the target's id generator, because what it creates ends up in the
        // target.
        CScoreOperator op(nullptr, nullptr, target.GetIDGen());
        if (pScorePart->IsNew()) {
            pShaped = std::make_unique<CScore>();
            pShaped->CreateScoreEmpty(target.GetDocument());
            pShaped->SetVoices(target.GetVoices());
            if (pShaped->InsertPart(&op, 0) == nullptr)
                bResult = false;
        } else {
            CScore* pSource = pScorePart->pSourceScore;
            const int nPart = pScorePart->nSourcePart;
            if (nPart < 0 || nPart >= static_cast<int>(pSource->GetParts().size())) {
                bResult = false;
            } else {
                pShaped.reset(pSource->Clone(target.GetDocument(), pSource->GetParts()[static_cast<size_t>(nPart)]));
                // The first score part from an open score brings that score's voice set-up.
                if (target.GetParts().empty())
                    target.SetVoices(pSource->GetVoices());
            }
        }
        if (bResult && (pShaped == nullptr || pShaped->GetParts().empty()))
            bResult = false;
        if (bResult)
            bResult = ShapePart(*pShaped->GetParts().front(), op, *pScorePart, pScorePart->IsNew());
        // The merge comes last, so a score part that could not be shaped is not added.
        if (bResult)
            target.AddDataFromScore(pShaped.get(), true, false);
        if (pProgress != nullptr)
            pProgress->Step();
    }
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    if (!bResult)
        qCWarning(lcScore) << "score structure: a score part could not be built";
    return bResult;
}

} // namespace vq
