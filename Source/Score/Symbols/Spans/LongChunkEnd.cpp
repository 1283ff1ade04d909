/*
 * Ties a marker to its span by passing voice, copy mark and removal on to the span data it points
 * at. Loading leaves only the span's id in load-time list 1; ConnectSelfTo later turns it into a
 * link when the object with that id comes by. A marker without a span still works and answers with
 * neutral values.
 */
#include "Score/Symbols/Spans/LongChunkEnd.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Symbols/Spans/LongChunkData.h"

namespace vq {

CLongChunkEnd::CLongChunkEnd(uint32_t id, uint32_t tag) : CMeasureChunk(id, tag) {}

CLongChunkEnd::~CLongChunkEnd()
{
    // RemoveEnd may already clear the pointer through the span, hence the second test before
    // DetachEnd.
    if (m_pLongChunkData)
        m_pLongChunkData->RemoveEnd(this);
    // A family's RemoveEnd may keep its own pointer; the span must not keep one to a marker
    // that is going.
    if (m_pLongChunkData)
        m_pLongChunkData->DetachEnd(this);
}

void CLongChunkEnd::Draw(CScoreDC*, CStaffRect*, unsigned int, bool) {}

int CLongChunkEnd::GetMainCommand(CStaffRect*)
{
    return 0;
}

bool CLongChunkEnd::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    if (!m_pLongChunkData)
        return false;
    // The span takes its markers with it, so this marker may be gone on return: touch no member
    // after the call.
    return m_pLongChunkData->Remove(pOperator, nullptr);
}

int CLongChunkEnd::GetVoice() const
{
    return m_pLongChunkData ? m_pLongChunkData->GetVoice() : -1;
}

void CLongChunkEnd::ToCopy(bool bToCopy)
{
    CScoreObject::ToCopy(bToCopy);
    // The comparison ends the round trip: the span passes the mark back to both markers, and their
    // calls find it already set.
    if (m_pLongChunkData && m_pLongChunkData->IsToCopy() != bToCopy)
        m_pLongChunkData->ToCopy(bToCopy);
}

void CLongChunkEnd::ToCopyVoices(const int* pVoices, int nCount, bool)
{
    const int voice = GetVoice();
    for (int i = 0; i < nCount; ++i) {
        // Only ever sets the mark, never clears it; the first matching voice is enough.
        if (voice == pVoices[i]) {
            ToCopy(true);
            return;
        }
    }
}

void CLongChunkEnd::PrepareLoadData()
{
    CMeasureChunk::PrepareLoadData();
    // Load writes to slot 0 without a check, so the slot must exist beforehand.
    m_IDLists[1].resize(1);
}

void CLongChunkEnd::Load(CZAZLoader& loader)
{
    CMeasureChunk::Load(loader);
    uint32_t dataId = 0;
    loader.GetNumber(dataId);
    m_IDLists[1][0] = dataId;
}

void CLongChunkEnd::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureChunk::SaveContents(saver, bCopyOnly);
    // An id of 0 stands for no span, and ConnectSelfTo skips it.
    saver.AddNumber(static_cast<uint32_t>(m_pLongChunkData ? m_pLongChunkData->GetID() : 0));
}

uint32_t CLongChunkEnd::GetLongChunkDataID_Load() const
{
    if (m_IDLists.size() < 2 || m_IDLists[1].empty())
        return 0;
    return m_IDLists[1][0];
}

void CLongChunkEnd::ConnectSelfTo(CScoreObject* pObject)
{
    const uint32_t dataId = GetLongChunkDataID_Load();
    if (dataId != 0 && pObject->GetID() == dataId) {
        // A marker names its span by id only; an object of another kind or another family that
        // happens to carry that id is not its span.
        auto* data = dynamic_cast<CLongChunkData*>(pObject);
        if (data && data->IsOwnMarkerTag(GetTag())) {
            // The span makes the link, since it decides from the tag whether this is its begin or
            // its end.
            data->SetEnd(this);
            return;
        }
    }
    CMeasureChunk::ConnectSelfTo(pObject);
}

bool CLongChunkEnd::IsLongChunkEnd() const
{
    return true;
}

bool CLongChunkEnd::IsLeftEnd() const
{
    return m_pLongChunkData && m_pLongChunkData->GetBeginEnd() == this;
}

bool CLongChunkEnd::IsRightEnd() const
{
    return m_pLongChunkData && m_pLongChunkData->GetEndEnd() == this;
}

void CLongChunkEnd::SetLongChunkDataID(uint32_t id)
{
    // A marker that was not loaded has no lists yet, so they are prepared before the id is
    // written.
    if (m_IDLists.size() != kLoadListCount)
        PrepareLoadData();
    if (m_IDLists[1].empty())
        m_IDLists[1].resize(1);
    m_IDLists[1][0] = id;
}

} // namespace vq
