#pragma once
// Questions about symbol types: letters and digits, the characters, digits, noteheads and time
// signatures they stand for.

#include "Recognition/SymbolType.h"

#include <utility>

namespace kestrin {

class SymbolTypeQuery
{
public:
    static bool isAlphanumeric(SymbolType t);
    static bool isUppercaseLetter(SymbolType t);
    static bool isLowercaseLetter(SymbolType t);
    static bool isLetter(SymbolType t);
    static bool isDigit(SymbolType t);
    static bool hasAscender(SymbolType t);
    static bool hasDescender(SymbolType t);
    static bool hasNoAscenderAndNoDescender(SymbolType t);
    static bool isAsciiChar(SymbolType t);
    static bool isAsciiChar(unsigned code);
    // code - 31 below 128 (negative below 31), else none.
    static SymbolType fromUnicode(unsigned code);
    static unsigned toUnicode(SymbolType t);
    static int toDigit(SymbolType t);
    // 0 x-height only, 1 ascender, 2 descender, 3 both.
    static int getAlnumKind(SymbolType t);
    static bool isAccidental(SymbolType t);
    static bool isNote(SymbolType t);
    static bool isStemNote(SymbolType t);
    static bool isStemUpNote(SymbolType t);
    static bool isStemDownNote(SymbolType t);
    static SymbolType toNotehead(SymbolType t);
    static bool isRest(SymbolType t);
    // (numerator, denominator); (-1, -1) for a type that is not a numbered time signature.
    static std::pair<int, int> toTimeSignature(SymbolType t);
    static SymbolType toTimeSignatureSymbolType(int numerator, int denominator);
    static int fromTimeSignNumber(SymbolType t);
};

} // namespace kestrin
