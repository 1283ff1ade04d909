#pragma once
// Base of every object of the MIDI model: the link to its score partner, an id drawn from the
// document's id sequence, and the highlighted, selected and to-copy flags that the MIDI views
// and the MIDI clipboard set.

#include "MIDI/Mirror/MidiSyncObject.h"

#include <cstdint>

namespace vq {

class CMidiObject : public CMidiSyncObject
{
public:
    static constexpr uint32_t kNoID = 0xFFFFFFFF;

    explicit CMidiObject(uint32_t id = kNoID) : m_nID(id) {}

    virtual bool IsHighlighted() const { return m_bHighlighted; }
    virtual void Highlight() { m_bHighlighted = true; }
    virtual void Unhighlight() { m_bHighlighted = false; }
    virtual bool IsSelected() const { return m_bSelected; }
    virtual void Select() { m_bSelected = true; }
    virtual void Unselect() { m_bSelected = false; }
    virtual bool IsToCopy() const { return m_bToCopy; }
    virtual void ToCopy(bool bToCopy) { m_bToCopy = bToCopy; }
    virtual bool SelectedToCopy()
    {
        ToCopy(IsSelected());
        return IsToCopy();
    }

    uint32_t GetID() const { return m_nID; }
    void SetID(uint32_t id) { m_nID = id; }

private:
    uint32_t m_nID;
    bool m_bHighlighted = false;
    bool m_bSelected = false;
    bool m_bToCopy = false;
};

} // namespace vq
