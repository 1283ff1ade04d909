#pragma once
// An ordered sequence of operations that counts as one undo step. The score operator fills one
// per user action; consecutive atoms of one drag are merged into one atom as they arrive.

#include "Score/Operations/Core/Operation.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vq {

class CMultiOperation : public COperation
{
public:
    using OperationList = std::list<std::unique_ptr<COperation>>;

    CMultiOperation();
    explicit CMultiOperation(const CString& strName);
    explicit CMultiOperation(uint32_t nNameID);
    // Destroys the contained operations in list order.
    ~CMultiOperation() override;

    // Takes the operation; it is appended, or merged into the latest earlier operation that can
    // absorb it, in which case it is destroyed here.
    void AddOperation(std::unique_ptr<COperation> pOperation);

    // Runs every contained operation in order, also after one has failed, so that undo and redo
    // bring back as much as they can; false when any of them failed.
    bool Execute() override;
    // The inverses of the contained operations in reverse order, named "<name> - inverted";
    // null when one of them has none.
    std::unique_ptr<COperation> CreateInverted() override;

    bool IsEmpty() const { return m_operations.empty(); }
    size_t GetCount() const { return m_operations.size(); }
    const OperationList& GetOperations() const { return m_operations; }

private:
    // Appends or joins; the caller has already let the operation forget its pointers.
    void AddOrJoin(std::unique_ptr<COperation> pOperation);

    OperationList m_operations;
    // The operations of a join kind by kind and identity, each with its place in the list, so
    // that a step of many thousand atoms looks for a partner among its candidates only.
    std::unordered_map<uint64_t, std::vector<std::pair<size_t, COperation*>>> m_joinCandidates;
};

} // namespace vq
