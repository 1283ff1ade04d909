/*
 * Gives the base chunk its neutral behaviour: queries answer no, zero or null, and edits do
 * nothing, so a derived chunk replaces just what it supports. Saving is the one fixed sequence
 * here, calling the content and sub-chunk steps, both of which are empty at this level.
 */
#include "Score/Chunk.h"

#include "Score/ZAZSaver.h"

namespace vq {

CChunk::CChunk(uint32_t tag, uint32_t id) : CScoreObject(tag, id) {}

void CChunk::Load(CZAZLoader&)
{
    PrepareLoadData();
}

bool CChunk::IsHidden() const
{
    return m_bHidden;
}

void CChunk::SetHiddenDirect(bool bHidden)
{
    m_bHidden = bHidden;
}

uint32_t CChunk::GetImportantID() const
{
    return GetID();
}

bool CChunk::Remove(CScoreOperator*, CStaffRect*)
{
    return false;
}

void CChunk::ChangeVoice(CScoreOperator*, int) {}

bool CChunk::IsComplete() const
{
    return true;
}

int CChunk::GetVoice() const
{
    // Voices count from 0, as the loop in the tree printer shows, so -1 can never match one.
    return -1;
}

CChunk* CChunk::FindSubChunkByID(uint32_t)
{
    return nullptr;
}

bool CChunk::IsOperationRealizable(CStaffRect*, unsigned int, unsigned int, unsigned int)
{
    return false;
}

int CChunk::GetSubCommand1(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand2(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand3(CStaffRect*)
{
    return 0;
}

int CChunk::GetSubCommand4(CStaffRect*)
{
    return 0;
}

bool CChunk::IsSimpleMeasureChunk() const
{
    return false;
}

bool CChunk::IsMeasureChunk() const
{
    return false;
}

void CChunk::Save(CZAZSaver& saver, bool bCopyOnly)
{
    saver.StartObject(GetTag(), GetID());
    SaveContents(saver, bCopyOnly);
    saver.FinishObject();
    // Sub-chunks are written after the object is finished, so they follow their parent's record
    // instead of lying inside it.
    SaveSubChunks(saver, bCopyOnly);
}

void CChunk::SaveSubChunks(CZAZSaver&, bool) {}

void CChunk::PrepareLoadData()
{
    m_IDLists.resize(kLoadListCount);
}

bool CChunk::IsSelectedForMove() const
{
    return IsSelected();
}

bool CChunk::IsLongChunkEnd() const
{
    return false;
}

void CChunk::SaveContents(CZAZSaver&, bool) {}

} // namespace vq
