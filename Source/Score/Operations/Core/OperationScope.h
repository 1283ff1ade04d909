#pragma once
// One named transaction of an operator for the length of a block; nothing without an operator.

#include "Score/Operations/Core/ScoreOperator.h"

#include <cstdint>

namespace vq {

class COperationScope
{
public:
    COperationScope(CScoreOperator* pOperator, uint32_t nNameID) : m_pOperator(pOperator)
    {
        if (m_pOperator)
            m_pOperator->BeginOperation(nNameID);
    }
    ~COperationScope()
    {
        if (m_pOperator)
            m_pOperator->FinishOperation();
    }
    COperationScope(const COperationScope&) = delete;
    COperationScope& operator=(const COperationScope&) = delete;

private:
    CScoreOperator* m_pOperator;
};

} // namespace vq
