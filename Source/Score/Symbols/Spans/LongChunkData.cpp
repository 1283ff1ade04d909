/*
 * Holds what spanning symbols have in common: the staff, the begin and end markers, the hidden
 * flag and the ids read from a file. Loading takes two steps: Load stores ids only, and
 * ConnectSelfTo later turns them into pointers as objects are offered to it. Saving goes the other
 * way and writes the ids of the linked objects. Span and marker point at each other, and
 * AttachEnd, DetachEnd and the destructor keep both directions in step. Many of the remaining
 * methods are neutral defaults for span types that lack the feature.
 */
#include "Score/Symbols/Spans/LongChunkData.h"

#include "MIDI/Mirror/MirrorSteps.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpVisibilityDataAtoms.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"

namespace vq {

namespace {

constexpr uint32_t kStaffTag = ZAZTag("staf");
constexpr size_t kLongChunkDataLoadListCount = 3;

} // namespace

CLongChunkData::CLongChunkData(uint32_t id, uint32_t tag) : CScoreObject(tag, id) {}

CLongChunkData::~CLongChunkData()
{
    // The marker's link is cleared only if it still names this span, so a link to another span
    // survives.
    if (m_pBeginEnd && m_pBeginEnd->m_pLongChunkData == this)
        m_pBeginEnd->m_pLongChunkData = nullptr;
    if (m_pEndEnd && m_pEndEnd->m_pLongChunkData == this)
        m_pEndEnd->m_pLongChunkData = nullptr;
    // The note group that plays the span in the MIDI mirror belongs to it.
    DeleteMirrorNoteGroup(DetachCorrespondingMidiObject());
}

void CLongChunkData::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    if (m_pBeginEnd)
        m_pBeginEnd->ToCopy(bToCopy);
    if (m_pEndEnd)
        m_pEndEnd->ToCopy(bToCopy);
}

bool CLongChunkData::SelectedToCopy()
{
    // Clears the span's own flag only. The overridden ToCopy would also clear the markers' flags,
    // which the loop below still has to read.
    CScoreObject::ToCopy(false);
    bool bChosen = IsSelected();
    for (const CLongChunkEnd* marker : {m_pBeginEnd, m_pEndEnd}) {
        if (!marker)
            continue;
        const CScoreObject* measure = marker->GetParentMeasureObject();
        // A marker already marked for copying, or one in a selected measure, chooses the span just
        // as its own selection does.
        if (marker->IsToCopy() || (measure && measure->IsSelected()))
            bChosen = true;
    }
    if (!bChosen)
        return false;
    for (CLongChunkEnd* marker : {m_pBeginEnd, m_pEndEnd}) {
        if (!marker)
            continue;
        marker->ToCopy(true);
        // One chosen end brings both markers along. As the flag is set inside the loop, a selected
        // span with no markers is not copied.
        CScoreObject::ToCopy(true);
    }
    return IsToCopy();
}

void CLongChunkData::PrepareLoadData()
{
    // List 0 holds the staff id, list 1 the begin and end marker ids, and list 2 the associated
    // ids, which may be any number. Resizing keeps ids already stored.
    m_IDLists.resize(kLongChunkDataLoadListCount);
    m_IDLists[0].resize(1);
    m_IDLists[1].resize(2);
}

void CLongChunkData::Load(CZAZLoader& loader)
{
    PrepareLoadData();
    uint32_t staffId = 0;
    uint32_t beginId = 0;
    uint32_t endId = 0;
    uint8_t hidden = 0;
    // Order and widths match SaveContents: three 32-bit ids, then the hidden flag in 8 bits.
    loader.GetNumber(staffId);
    loader.GetNumber(beginId);
    loader.GetNumber(endId);
    loader.GetNumber(hidden);
    m_IDLists[0][0] = staffId;
    m_IDLists[1][0] = beginId;
    m_IDLists[1][1] = endId;
    m_bHidden = hidden != 0;
}

void CLongChunkData::ConnectSelfTo(CScoreObject* pObject)
{
    // Without prepared lists there are no ids to compare with, so the object is ignored.
    if (m_IDLists.size() < 2 || m_IDLists[0].empty() || m_IDLists[1].size() < 2)
        return;
    const uint32_t id = pObject->GetID();
    if (pObject->GetTag() == kStaffTag && id == m_IDLists[0][0]) {
        // A damaged file can give two staves the span's staff id: the first to be offered
        // keeps it, since only it can have taken the span into its list.
        if (!m_pStaff)
            m_pStaff = pObject;
        return;
    }
    auto* marker = dynamic_cast<CLongChunkEnd*>(pObject);
    if (!marker || !IsOwnMarkerTag(marker->GetTag()))
        return;
    const char side = ZAZTagLastLetter(marker->GetTag());
    // Side and id must agree: a begin marker that carries the end marker's id is not taken.
    if ((side == '[' && id == m_IDLists[1][0]) || (side == ']' && id == m_IDLists[1][1]))
        SetEnd(marker);
}

bool CLongChunkData::InsertSelf(CStaff* pStaff)
{
    // Being on the staff already counts as success, and returning here keeps the span from being
    // added to its list twice.
    if (!pStaff || pStaff == m_pStaff)
        return true;
    m_pStaff = pStaff;
    pStaff->AddLongSymbol(this);
    return true;
}

bool CLongChunkData::IsOwnMarkerTag(uint32_t markerTag) const
{
    const char side = ZAZTagLastLetter(markerTag);
    // A marker tag differs from its span's tag in the last letter only: "al8[" and "al8]" both
    // turn into "al8-", the tag of an octave line.
    return (side == '[' || side == ']') && ZAZTagWithLastLetter(markerTag, '-') == GetTag();
}

void CLongChunkData::AttachEnd(CLongChunkEnd* pMarker)
{
    if (!pMarker || !IsOwnMarkerTag(pMarker->GetTag()))
        return;
    // A reference, so that the assignment below fills the member for the marker's side.
    CLongChunkEnd*& slot = ZAZTagLastLetter(pMarker->GetTag()) == '[' ? m_pBeginEnd : m_pEndEnd;
    // The marker leaves its former span first; otherwise two spans would hold it while it names
    // only one.
    if (pMarker->m_pLongChunkData && pMarker->m_pLongChunkData != this)
        pMarker->m_pLongChunkData->DetachEnd(pMarker);
    // A marker pushed out of the slot must forget this span, or it would go on pointing at a span
    // that no longer holds it.
    if (slot && slot != pMarker && slot->m_pLongChunkData == this)
        slot->m_pLongChunkData = nullptr;
    slot = pMarker;
    pMarker->m_pLongChunkData = this;
}

void CLongChunkData::DetachEnd(CLongChunkEnd* pMarker)
{
    // Compares pointers rather than tags, so a marker held in neither slot changes neither.
    if (m_pBeginEnd == pMarker)
        m_pBeginEnd = nullptr;
    if (m_pEndEnd == pMarker)
        m_pEndEnd = nullptr;
    if (pMarker && pMarker->m_pLongChunkData == this)
        pMarker->m_pLongChunkData = nullptr;
}

bool CLongChunkData::IsHidden() const
{
    return m_bHidden;
}

void CLongChunkData::SetHidden(CScoreOperator* pOperator, bool bHidden)
{
    RecordOrApply<COpHideLongChunk>(pOperator, m_pStaff != nullptr, this, 0, bHidden);
}

void CLongChunkData::SetHiddenDirect(bool bHidden)
{
    m_bHidden = bHidden;
}

void CLongChunkData::SetEnd(CLongChunkEnd* pMarker)
{
    AttachEnd(pMarker);
}

void CLongChunkData::RemoveEnd(CLongChunkEnd* pMarker)
{
    DetachEnd(pMarker);
}

int CLongChunkData::GetSubType() const
{
    return 0;
}

int CLongChunkData::GetDrawValue() const
{
    return 0;
}

void CLongChunkData::Save(CZAZSaver& saver)
{
    saver.StartObject(GetTag(), GetID(), this);
    // The contents of a span write no record: a save that only learns the order skips them.
    if (!saver.IsOrderOnly())
        SaveContents(saver, false);
    // Runs for order-only saves too, so that StartObject is matched in both cases.
    saver.FinishObject();
}

void CLongChunkData::SaveContents(CZAZSaver& saver, bool)
{
    // A missing staff or marker is written as id 0, which keeps the number of fields constant for
    // Load.
    saver.AddNumber(static_cast<uint32_t>(m_pStaff ? m_pStaff->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pBeginEnd ? m_pBeginEnd->GetID() : 0));
    saver.AddNumber(static_cast<uint32_t>(m_pEndEnd ? m_pEndEnd->GetID() : 0));
    saver.AddNumber(static_cast<uint8_t>(m_bHidden ? 1 : 0));
}

void CLongChunkData::ValidateEnsPositions(CScoreOperator*) {}

// This and the next two belong together: a span type that has a height needs its own version of
// all three, since the setter here drops the value.
bool CLongChunkData::HasBasePitchEx() const
{
    return false;
}

int CLongChunkData::GetBasePitchEx() const
{
    return 0;
}

void CLongChunkData::SetBasePitchExDirect(int) {}

int CLongChunkData::GetProperty(int nProperty) const
{
    // Property 0 is the only one known here; other numbers read as 0 and are ignored when set.
    return nProperty == 0 ? GetPropertyValue() : 0;
}

void CLongChunkData::SetPropertyDirect(int nProperty, int nValue)
{
    if (nProperty == 0)
        SetPropertyValueDirect(nValue);
}

bool CLongChunkData::HasProperty() const
{
    return false;
}

int CLongChunkData::GetPropertyValue() const
{
    return 0;
}

void CLongChunkData::SetPropertyValueDirect(int) {}

int CLongChunkData::GetVoice() const
{
    return -1;
}

void CLongChunkData::SetVoiceDirect(int) {}

int CLongChunkData::GetBegOffset(int) const
{
    return 0;
}

int CLongChunkData::GetEndOffset(int) const
{
    return 0;
}

void CLongChunkData::ToCopyVoices(const int* pVoices, int nCount, bool)
{
    const int voice = GetVoice();
    for (int i = 0; i < nCount; ++i) {
        // Voice -1 stands for a span bound to no single voice, so it matches whatever is listed.
        // An empty list marks nothing, and flags set earlier are not cleared.
        if (voice == -1 || voice == pVoices[i])
            ToCopy(true);
    }
}

void CLongChunkData::CopyParametersFrom(CScoreOperator*, CLongChunkData*) {}

void CLongChunkData::Reassociate() {}

void CLongChunkData::ReassociateMidi() {}

void CLongChunkData::HighlightAssociated(bool) {}

void CLongChunkData::SetUncommonNameDirect(const CString&) {}

CString CLongChunkData::GetUncommonName() const
{
    return CString();
}

bool CLongChunkData::HasUncommonName() const
{
    // Follows from GetUncommonName: an empty name counts as none.
    return !GetUncommonName().IsEmpty();
}

bool CLongChunkData::IsComplete() const
{
    return true;
}

void CLongChunkData::SetStaffID(uint32_t id)
{
    // Lets the id be set on a span that was never loaded; the lists are built on first use.
    if (m_IDLists.size() != kLongChunkDataLoadListCount)
        PrepareLoadData();
    m_IDLists[0][0] = id;
}

uint32_t CLongChunkData::GetStaffID_Load() const
{
    // Answers 0 while the lists are not prepared.
    return m_IDLists.size() == kLongChunkDataLoadListCount && !m_IDLists[0].empty() ? m_IDLists[0][0] : 0;
}

void CLongChunkData::SetEndsIDs(uint32_t beginId, uint32_t endId)
{
    if (m_IDLists.size() != kLongChunkDataLoadListCount)
        PrepareLoadData();
    m_IDLists[1][0] = beginId;
    m_IDLists[1][1] = endId;
}

void CLongChunkData::AddAssociatedID(uint32_t id)
{
    if (m_IDLists.size() != kLongChunkDataLoadListCount)
        PrepareLoadData();
    // Ids are kept in the order of the calls, and one added twice is held and counted twice.
    m_IDLists[2].push_back(id);
}

size_t CLongChunkData::GetNumAssociatedIDs() const
{
    return m_IDLists.size() == kLongChunkDataLoadListCount ? m_IDLists[2].size() : 0;
}

} // namespace vq
