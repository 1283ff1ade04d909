#pragma once
// Base of the model, its parts, tracks and measures: a selected tick range and the selection
// operations that each of them cascades to its children.

#include "MIDI/Model/MidiObject.h"

#include <cstdint>

namespace vq {

class CMidiRangeSelectionObject : public CMidiObject
{
public:
    using CMidiObject::CMidiObject;

    virtual void HighlightAll(bool bSelf) = 0;
    virtual void UnhighlightAll(bool bSelf) = 0;
    virtual void SelectRange(long nStart, long nEnd, unsigned int nMask) = 0;
    virtual void SelectAll(bool bSelf) = 0;
    virtual void UnselectAll(bool bSelf) = 0;
    virtual void ToCopyAll(bool bValue, bool bSelf) = 0;
    virtual void SelectedToCopyAll(bool bSelf) = 0;

    int64_t GetRangeStart() const { return m_nRangeStart; }
    int64_t GetRangeEnd() const { return m_nRangeEnd; }

protected:
    void SetRange(int64_t nStart, int64_t nEnd)
    {
        m_nRangeStart = nStart;
        m_nRangeEnd = nEnd;
    }

private:
    // -1: no range.
    int64_t m_nRangeStart = -1;
    int64_t m_nRangeEnd = -1;
};

} // namespace vq
