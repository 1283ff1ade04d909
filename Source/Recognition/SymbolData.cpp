/*
 * Turns the type of a recognised symbol into the one character it prints as.
 */
#include "Recognition/SymbolData.h"

namespace kestrin {

void SymbolData::toString(std::string& out) const
{
    if (type == none || type == space || type == grave_accent) {
        out.assign(1, '_');
        return;
    }
    if (type > none && type < note_0 && type != apostrophe) {
        // Type 34 gives 'A', code 65.
        out.assign(1, static_cast<char>(type + 31));
    }
}

} // namespace kestrin
