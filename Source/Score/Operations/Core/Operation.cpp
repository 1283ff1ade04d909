/*
 * Supplies neutral defaults: an operation that overrides none of them joins no other, absorbs
 * nothing and has no cached pointers to forget.
 */
#include "Score/Operations/Core/Operation.h"

namespace vq {

COperation::COperation() = default;

COperation::COperation(const CString& strName) : m_strName(strName) {}

COperation::COperation(uint32_t nNameID) : m_nNameID(nNameID) {}

COperation::~COperation() = default;

bool COperation::IsJoinableWith(const COperation&) const
{
    return false;
}

bool COperation::JoinWith(const COperation&)
{
    return false;
}

void COperation::InvalidatePointers() {}

} // namespace vq
