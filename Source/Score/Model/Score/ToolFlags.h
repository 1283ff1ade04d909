#pragma once
// The palette state bits, masked by the editing controller, that say which edits a symbol
// accepts.

namespace vq::ToolFlags {

constexpr unsigned int kInsert = 0x10;
constexpr unsigned int kSelect = 0x40;
constexpr unsigned int kErase = 0x100;
constexpr unsigned int kEmptyCommand = 0x10000;
constexpr unsigned int kSignatures = 0x100000;
// Modifier bit 0 accepts every edit.
constexpr unsigned int kForceModifier = 0x1;

// The rule clefs and key signatures share: a command of the symbol's own family, or none where
// the tool allows it.
inline bool AcceptsFamily(unsigned int nToolFlags, bool bOwnCommand, unsigned int nCommand)
{
    if ((nToolFlags & kInsert) && bOwnCommand)
        return true;
    if ((nToolFlags & kSelect) && (nCommand == 0 || bOwnCommand || (nToolFlags & kErase)))
        return true;
    if (!(nToolFlags & kSelect) && (nToolFlags & kErase))
        return true;
    return (nToolFlags & kInsert) && (nToolFlags & kEmptyCommand) && nCommand == 0;
}

} // namespace vq::ToolFlags
