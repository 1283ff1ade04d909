/*
 * Stores a rest's position word in the score file and tells which palette commands fit the rest.
 * Load and SaveContents both run the base record first and then the single position number, so the
 * two have to change together. The command queries turn value and dots into command numbers, and
 * the tool check measures an incoming command against the same numbering.
 */
#include "Score/Symbols/Notes/RestChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/ToolFlags.h"

namespace vq {

namespace {

constexpr int kCommandRestBase = 16421;
constexpr int kCommandRestUnknown = 16403;
constexpr int kCommandDot = 16432;
constexpr int kCommandDoubleDot = 16433;
constexpr int kCommandFermata = 16439;
// Duplet to septuplet, and the tuplet of the palette's own numbers.
constexpr int kCommandTupletFirst = 16498;
constexpr int kCommandTupletLast = 16503;
constexpr int kCommandTupletOther = 16561;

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

bool CRestChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    using namespace ToolFlags;
    constexpr unsigned int kVoiceTool = 0x400;
    const auto in = [nCommand](int first, int last) {
        return nCommand >= static_cast<unsigned int>(first) && nCommand <= static_cast<unsigned int>(last);
    };
    const bool bRestCommand = in(kCommandRestBase + kBreve, kCommandRestBase + kShortest);
    const bool bDotCommand = in(kCommandDot, kCommandDoubleDot);
    // The force modifier is tested first and overrides all the tool and command checks.
    if (nModifiers & kForceModifier)
        return true;
    if (nToolFlags & kInsert) {
        // The rest's own value is no match here: a rest of value 4 passes over command 16425
        // (16421 + 4).
        if ((bRestCommand && nCommand != static_cast<unsigned int>(kCommandRestBase + GetDuration()))
            || (bDotCommand && GetNumDots() < kMaxDots) || in(kCommandFermata, kCommandFermata)
            || in(kCommandTupletFirst, kCommandTupletLast) || in(kCommandTupletOther, kCommandTupletOther))
            return true;
    }
    if (nToolFlags & kSelect) {
        // Dots and fermata match for the select tool when the rest already carries them, whereas
        // inserting a dot needs room below kMaxDots.
        if (nCommand == 0 || bRestCommand || (bDotCommand && GetNumDots() > 0)
            || (in(kCommandFermata, kCommandFermata) && GetFermata() != 0))
            return true;
    }
    return (nToolFlags & (kSignatures | kVoiceTool | kErase)) != 0
           || ((nToolFlags & kInsert) != 0 && (nToolFlags & kEmptyCommand) != 0 && nCommand == 0);
}

int CRestChunk::GetMainCommand(CStaffRect*)
{
    const int value = GetDuration();
    // Values outside the palette's range would give the number of some other command, so they get
    // the fallback.
    return value >= kBreve && value <= kShortest ? kCommandRestBase + value : kCommandRestUnknown;
}

int CRestChunk::GetSubCommand1(CStaffRect*)
{
    if (GetNumDots() == 0)
        return 0;
    // Any non-zero count other than two answers with the single dot.
    return GetNumDots() == 2 ? kCommandDoubleDot : kCommandDot;
}

} // namespace vq
