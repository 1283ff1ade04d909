#pragma once
// Data exchange of the symbol dialogs' records: a check box with a bool, and a choice whose
// value may name none of its items (a damaged file), which then shows no choice and stays as it
// was unless the user makes one.

#include "Mac/MacMFC/Dialog/DataExchange.h"

namespace vq {

inline void ExchangeCheck(CDataExchange* pDX, int nIDC, bool& bValue)
{
    int nValue = bValue ? 1 : 0;
    DDX_Check(pDX, nIDC, nValue);
    bValue = nValue != 0;
}

// The choice's index is the value less the first value; the items hold values first to first +
// items - 1.
inline void ExchangeChoice(CDataExchange* pDX, int nIDC, int nItems, int& nValue, int nFirst = 0)
{
    int nIndex = nValue >= nFirst && nValue < nFirst + nItems ? nValue - nFirst : -1;
    DDX_CBIndex(pDX, nIDC, nIndex);
    if (pDX->m_bSave && nIndex >= 0)
        nValue = nIndex + nFirst;
}

} // namespace vq
