#pragma once
// An atom: one primitive change to one model object, executed inside a transaction of the score
// operator.

#include "Score/Operations/Core/Operation.h"

namespace vq {

class IOperationDocument;

class CAtomOperation : public COperation
{
public:
    using COperation::COperation;

    // The document whose model the atom changes; given before every first execution.
    virtual void SetDocument(IOperationDocument* pDocument) = 0;
    // True when both atoms share a join kind other than 0; the atom bases also compare the
    // stored object ids.
    virtual bool IsTheSameKind(const CAtomOperation& other) const;
};

} // namespace vq
