#pragma once
// One recognised symbol: where it is, what it is and how sure the classifier was.

#include "Recognition/Rect.h"
#include "Recognition/SymbolType.h"

#include <string>

namespace kestrin {

struct SymbolData
{
    Rect rect;
    SymbolType type = none;
    float confidence = 0.0f;

    // The character a text type stands for ("_" for none, the space and the grave accent); the
    // apostrophe and the music types leave out as it was.
    void toString(std::string& out) const;
};

} // namespace kestrin
