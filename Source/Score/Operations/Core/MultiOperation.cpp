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

void CMultiOperation::AddOrJoin(std::unique_ptr<COperation> pOperation)
{
    if (pOperation->GetJoinKind() != kJoinNone) {
        // A drag may be interleaved with unrelated atoms, so the partner is searched from the
        // latest operation backwards and the first one found takes the new one.
        for (auto it = m_operations.rbegin(); it != m_operations.rend(); ++it) {
            COperation* pEarlier = it->get();
            if (pEarlier && pEarlier->IsJoinableWith(*pOperation)) {
                if (pEarlier->JoinWith(*pOperation)) {
                    pEarlier->InvalidatePointers();
                    return;
                }
                break;
            }
        }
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
        pOperation->InvalidatePointers();
    }
    return bAllDone;
}

std::unique_ptr<COperation> CMultiOperation::CreateInverted()
{
    CString strName;
    strName.Format("%s - inverted", GetName().GetString());
    auto pInverse = std::make_unique<CMultiOperation>(strName);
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
