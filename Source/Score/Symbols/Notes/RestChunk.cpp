#include "Score/Symbols/Notes/RestChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/ToolFlags.h"

namespace vq {

namespace {

constexpr int kCommandRestBase = 16421;
constexpr int kCommandRestUnknown = 16403;
constexpr int kCommandDot = 16432;
constexpr int kCommandDoubleDot = 16433;

} // namespace

CRestChunk::CRestChunk(uint32_t id, ZAZ_DURATION nValue, int nDots) : CDurationChunk(kTag, id, nValue, nDots) {}

void CRestChunk::Load(CZAZLoader& loader)
{
    CDurationChunk::Load(loader);
    loader.GetNumber(m_nPosition);
    loader.CheckRecordEnd();
}

void CRestChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CDurationChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nPosition);
}

bool CRestChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand, unsigned int)
{
    constexpr unsigned int kVoiceTool = 0x400;
    return (nToolFlags & (ToolFlags::kSignatures | kVoiceTool)) != 0
           || ((nToolFlags & ToolFlags::kInsert) != 0 && (nToolFlags & ToolFlags::kEmptyCommand) != 0 && nCommand == 0);
}

int CRestChunk::GetMainCommand(CStaffRect*)
{
    const int value = GetDuration();
    return value >= kBreve && value <= kShortest ? kCommandRestBase + value : kCommandRestUnknown;
}

int CRestChunk::GetSubCommand1(CStaffRect*)
{
    if (GetNumDots() == 0)
        return 0;
    return GetNumDots() == 2 ? kCommandDoubleDot : kCommandDot;
}

} // namespace vq
