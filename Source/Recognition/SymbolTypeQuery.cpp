/*
 * Classifies symbol types by where they fall in the enum, so most answers depend on the enum
 * keeping its groups contiguous and in order. Text types sit 31 below their ASCII codes, which is
 * how characters and types are converted into each other. Time signatures go through one table
 * that is searched in both directions.
 */
#include "Recognition/SymbolTypeQuery.h"

#include <cstring>

namespace kestrin {

namespace {

bool between(int t, int first, int last)
{
    return first <= t && t <= last;
}

// The small letter the type stands for, or 0.
char smallLetter(SymbolType t)
{
    return between(t, small_a, small_z) ? static_cast<char>(t + 31) : '\0';
}

bool smallIn(SymbolType t, const char* letters)
{
    // The zero check must come first: strchr also matches the terminating null, so a type that is
    // no small letter would otherwise be found in any list.
    const char letter = smallLetter(t);
    return letter != '\0' && std::strchr(letters, letter) != nullptr;
}

struct TimeSignature
{
    SymbolType type;
    int numerator;
    int denominator;
};

// Each type and each pair of numbers occurs once, so the lookups by type and by numbers undo each
// other; a new row must keep that.
constexpr TimeSignature kTimeSignatures[] = {
    {time_signature_22, 2, 2}, {time_signature_24, 2, 4}, {time_signature_34, 3, 4},   {time_signature_44, 4, 4},
    {time_signature_38, 3, 8}, {time_signature_68, 6, 8}, {time_signature_12, 1, 2},   {time_signature_58, 5, 8},
    {time_signature_78, 7, 8}, {time_signature_98, 9, 8}, {time_signature_128, 12, 8}, {time_signature_54, 5, 4},
    {time_signature_64, 6, 4}, {time_signature_74, 7, 4}, {time_signature_21, 2, 1},   {time_signature_41, 4, 1},
    {time_signature_32, 3, 2}, {time_signature_42, 4, 2},
};

} // namespace

bool SymbolTypeQuery::isAlphanumeric(SymbolType t)
{
    return isDigit(t) || isLetter(t);
}

bool SymbolTypeQuery::isUppercaseLetter(SymbolType t)
{
    return between(t, capital_A, capital_Z);
}

bool SymbolTypeQuery::isLowercaseLetter(SymbolType t)
{
    return between(t, small_a, small_z);
}

bool SymbolTypeQuery::isLetter(SymbolType t)
{
    return isUppercaseLetter(t) || isLowercaseLetter(t);
}

bool SymbolTypeQuery::isDigit(SymbolType t)
{
    return between(t, digit_0, digit_9);
}

bool SymbolTypeQuery::hasAscender(SymbolType t)
{
    // The dotted i and j count as having an ascender, and j is also in the descender list.
    return isUppercaseLetter(t) || isDigit(t) || smallIn(t, "bdfhijklt");
}

bool SymbolTypeQuery::hasDescender(SymbolType t)
{
    return smallIn(t, "gjpqy");
}

bool SymbolTypeQuery::hasNoAscenderAndNoDescender(SymbolType t)
{
    // Also true of types that are neither letters nor digits, such as punctuation.
    return !hasAscender(t) && !hasDescender(t);
}

bool SymbolTypeQuery::isAsciiChar(SymbolType t)
{
    return between(t, space, tilde);
}

bool SymbolTypeQuery::isAsciiChar(unsigned code)
{
    return code < 128;
}

SymbolType SymbolTypeQuery::fromUnicode(unsigned code)
{
    // Code 65 ('A') gives 34, and toUnicode(34) gives 65 again.
    return code < 128 ? static_cast<SymbolType>(static_cast<int>(code) - 31) : none;
}

unsigned SymbolTypeQuery::toUnicode(SymbolType t)
{
    return isAsciiChar(t) ? static_cast<unsigned>(t + 31) : 0;
}

int SymbolTypeQuery::toDigit(SymbolType t)
{
    return isDigit(t) ? t - digit_0 : -1;
}

int SymbolTypeQuery::getAlnumKind(SymbolType t)
{
    if (isUppercaseLetter(t) || isDigit(t))
        return 1;
    // The j is left out here, though hasAscender includes it, so that it reaches its own kind 3
    // below.
    if (smallIn(t, "bdfhiklt"))
        return 1;
    if (smallIn(t, "gpqy"))
        return 2;
    if (smallIn(t, "j"))
        return 3;
    return 0;
}

bool SymbolTypeQuery::isAccidental(SymbolType t)
{
    return between(t, acc_sharp, acc_double_sharp);
}

bool SymbolTypeQuery::isNote(SymbolType t)
{
    return between(t, note_0, note_128_down);
}

bool SymbolTypeQuery::isStemNote(SymbolType t)
{
    return between(t, note_2_up, note_128_down);
}

bool SymbolTypeQuery::isStemUpNote(SymbolType t)
{
    // Relies on the enum giving stem-up notes even values and stem-down notes odd ones.
    return isStemNote(t) && t % 2 == 0;
}

bool SymbolTypeQuery::isStemDownNote(SymbolType t)
{
    return isStemNote(t) && t % 2 == 1;
}

SymbolType SymbolTypeQuery::toNotehead(SymbolType t)
{
    switch (t) {
    case note_0:
        return notehead_note_0;
    case note_1:
        return notehead_whole_note;
    case note_2_up:
    case note_2_down:
        return notehead_half_note;
    // Shorter notes end up here, but so does a type that is not a note; callers who care must ask
    // isNote first.
    default:
        return notehead_solid_note;
    }
}

bool SymbolTypeQuery::isRest(SymbolType t)
{
    return between(t, rest_1, rest_128);
}

std::pair<int, int> SymbolTypeQuery::toTimeSignature(SymbolType t)
{
    for (const TimeSignature& signature : kTimeSignatures)
        if (signature.type == t)
            return {signature.numerator, signature.denominator};
    return {-1, -1};
}

SymbolType SymbolTypeQuery::toTimeSignatureSymbolType(int numerator, int denominator)
{
    for (const TimeSignature& signature : kTimeSignatures)
        if (signature.numerator == numerator && signature.denominator == denominator)
            return signature.type;
    return none;
}

int SymbolTypeQuery::fromTimeSignNumber(SymbolType t)
{
    // The result is the distance from reject in the enum, so moving reject or the numbers changes
    // what is returned.
    return between(t, time_sign_number_1, time_sign_number_19) ? t - reject : -1;
}

} // namespace kestrin
