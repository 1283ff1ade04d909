/*
 * Shares performance styles between groups by reference count and passes each recalculation call
 * on to them in list order. Adding or assigning raises a style's count; removing, assigning over
 * or destroying a group goes through Drop, which deletes a style at its last reference. A style
 * therefore has to come from new, and its pointer may be dead once it has been removed. Order
 * matters, since the front style supplies the group's time offset.
 */
#include "MIDI/Groups/MidiStyles.h"

#include "MIDI/Model/MidiMeasure.h"

#include <algorithm>

namespace vq {

CMidiStylesGroup::~CMidiStylesGroup()
{
    RemoveAllStyles();
}

CMidiStylesGroup& CMidiStylesGroup::operator=(const CMidiStylesGroup& other)
{
    if (this == &other)
        return *this;
    // A style held by both groups survives this: its count goes from 2 to 1 here and back to 2
    // below.
    RemoveAllStyles();
    m_styles = other.m_styles;
    for (CMidiStyle* pStyle : m_styles)
        ++pStyle->m_nReferences;
    return *this;
}

void CMidiStylesGroup::AddStyle(CMidiStyle* pStyle)
{
    if (!pStyle)
        return;
    // Read before the insertion, because a style put at the front would otherwise supply its own
    // offset. An empty group gives 0.
    pStyle->m_nTimeOffset = GetTimeOffset();
    ++pStyle->m_nReferences;
    if (pStyle->GetGroupType() == kMidiRandomStyle)
        m_styles.push_back(pStyle);
    else
        m_styles.insert(m_styles.begin(), pStyle);
}

void CMidiStylesGroup::RemoveStyle(MidiGroupType nType)
{
    const auto found = std::find_if(m_styles.begin(), m_styles.end(),
                                    [nType](const CMidiStyle* pStyle) { return pStyle->GetGroupType() == nType; });
    if (found == m_styles.end())
        return;
    CMidiStyle* pStyle = *found;
    m_styles.erase(found);
    Drop(pStyle);
}

CMidiStyle* CMidiStylesGroup::GetStyle(MidiGroupType nType) const
{
    for (CMidiStyle* pStyle : m_styles) {
        if (pStyle->GetGroupType() == nType)
            return pStyle;
    }
    return nullptr;
}

void CMidiStylesGroup::RemoveAllStyles()
{
    std::vector<CMidiStyle*> styles;
    // The member list is emptied before the first delete, so it never holds a pointer to a deleted
    // style.
    styles.swap(m_styles);
    for (CMidiStyle* pStyle : styles)
        Drop(pStyle);
}

int64_t CMidiStylesGroup::GetTimeOffset() const
{
    return m_styles.empty() ? 0 : m_styles.front()->GetTimeOffset();
}

void CMidiStylesGroup::SetTimeOffset(int64_t nOffset)
{
    for (CMidiStyle* pStyle : m_styles)
        pStyle->SetTimeOffset(nOffset);
}

void CMidiStylesGroup::RecalculateGroup(CMidiMeasure* pMeasure)
{
    for (CMidiStyle* pStyle : m_styles)
        pStyle->RecalculateGroup(pMeasure);
}

void CMidiStylesGroup::RecalculateFirst(CMidiMeasure* pMeasure) const
{
    for (CMidiStyle* pStyle : m_styles)
        pStyle->RecalculateFirst(pMeasure);
}

void CMidiStylesGroup::RecalculateLast(CMidiMeasure* pMeasure) const
{
    for (CMidiStyle* pStyle : m_styles)
        pStyle->RecalculateLast(pMeasure);
}

void CMidiStylesGroup::MarkMeasureForRecalculation(CMidiMeasure* pMeasure)
{
    for (CMidiStyle* pStyle : m_styles)
        pStyle->MarkMeasureForRecalculation(pMeasure);
}

void CMidiStylesGroup::Drop(CMidiStyle* pStyle)
{
    if (pStyle->m_nReferences-- <= 1)
        delete pStyle;
}

} // namespace vq
