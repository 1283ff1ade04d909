/*
 * Collects operations into one step, folding a new one into an earlier one where both agree, and
 * replays or inverts the whole sequence. AddOperation and CreateInverted both feed AddOrJoin,
 * which keeps the list and the candidate index in step. The index holds raw pointers to operations
 * the list owns, so nothing may leave the list while the index is still used.
 */
#include "Score/Operations/Core/MultiOperation.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

CMultiOperation::CMultiOperation() = default;

CMultiOperation::CMultiOperation(const CString& strName) : COperation(strName) {}

CMultiOperation::CMultiOperation(uint32_t nNameID) : COperation(nNameID) {}

CMultiOperation::~CMultiOperation()
{
    while (!m_operations.empty())
        m_operations.pop_front();
}

void CMultiOperation::AddOperation(std::unique_ptr<COperation> pOperation)
{
    if (!pOperation) {
        qCWarning(lcScore, "CMultiOperation::AddOperation: no operation given; nothing added");
        return;
    }
    pOperation->InvalidatePointers();
    AddOrJoin(std::move(pOperation));
}

namespace {

uint64_t JoinKey(uint32_t nKind, uint64_t nIdentity)
{
    // Kind 6 with identity 1 gives 37. Two pairs may share a key; that only adds a candidate, as
    // IsJoinableWith still decides.
    return nIdentity * 31u + nKind;
}

} // namespace

void CMultiOperation::AddOrJoin(std::unique_ptr<COperation> pOperation)
{
    const uint32_t nKind = pOperation->GetJoinKind();
    const uint64_t nIdentity = pOperation->GetJoinIdentity();
    if (nKind != kJoinNone) {
        // A drag may be interleaved with unrelated atoms, so the partner is searched from the
        // latest operation backwards and the first one found takes the new one. Only an
        // operation of the same kind, with the same identity or none, can be it.
        static const std::vector<std::pair<size_t, COperation*>> kNone;
        const auto candidates = [this, nKind](uint64_t nWith) -> const std::vector<std::pair<size_t, COperation*>>& {
            const auto found = m_joinCandidates.find(JoinKey(nKind, nWith));
            return found != m_joinCandidates.end() ? found->second : kNone;
        };
        const auto& same = candidates(nIdentity);
        // With identity 0 the first lookup already covers these candidates, and a second would
        // visit each twice.
        const auto& anyone = nIdentity != 0 ? candidates(0) : kNone;
        auto itSame = same.rbegin();
        auto itAnyone = anyone.rbegin();
        while (itSame != same.rend() || itAnyone != anyone.rend()) {
            // Both lists rise by place, so taking the larger tail walks them backwards as one:
            // places 2 and 9 against 5 give 9, 5, 2.
            const bool bSame = itAnyone == anyone.rend() || (itSame != same.rend() && itSame->first > itAnyone->first);
            COperation* pEarlier = bSame ? (itSame++)->second : (itAnyone++)->second;
            if (pEarlier->IsJoinableWith(*pOperation)) {
                if (pEarlier->JoinWith(*pOperation)) {
                    pEarlier->InvalidatePointers();
                    return;
                }
                // A refused join ends the search: the operation is appended, not offered to older
                // ones.
                break;
            }
        }
        // The place is the count before the push below, so the first operation gets 0. Moving the
        // unique_ptr leaves the object where it is, so the raw pointer holds.
        m_joinCandidates[JoinKey(nKind, nIdentity)].emplace_back(m_operations.size(), pOperation.get());
    }
    m_operations.push_back(std::move(pOperation));
}

bool CMultiOperation::Execute()
{
    bool bAllDone = true;
    for (const auto& pOperation : m_operations) {
        if (!pOperation)
            continue;
        pOperation->NoteChangeReach();
        if (!pOperation->Execute())
            bAllDone = false;
        // Dropped even after a failure, because a later operation in the list may replace the
        // object.
        pOperation->InvalidatePointers();
    }
    return bAllDone;
}

std::unique_ptr<COperation> CMultiOperation::CreateInverted()
{
    CString strName;
    strName.Format("%s - inverted", GetName().GetString());
    auto pInverse = std::make_unique<CMultiOperation>(strName);
    // Last change first: an object made by one atom and changed by the next must still exist when
    // that change is undone.
    for (auto it = m_operations.rbegin(); it != m_operations.rend(); ++it) {
        if (!*it)
            continue;
        std::unique_ptr<COperation> pPart = (*it)->CreateInverted();
        if (!pPart) {
            // Half an inverse would leave the model between two states: none is built.
            qCWarning(lcScore, "CMultiOperation::CreateInverted: an operation of \"%s\" has no inverse",
                      GetName().GetString());
            return nullptr;
        }
        pPart->InvalidatePointers();
        pInverse->AddOrJoin(std::move(pPart));
    }
    return pInverse;
}

} // namespace vq
