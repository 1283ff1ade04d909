/*
 * Ties each net's outputs to symbol types. The position of a value in a list is the output index
 * and the value is the type, so changing the order gives an output, and the weights trained for
 * it, another meaning. The entry helper pairs each list with its names and its length in kFamily,
 * which is searched by class name in NetFamily.cpp and by file name in findNet.
 */
#pragma once
// The 21 classifier nets as data: class, file name and the symbol type of every output, in the
// order the engine front holds them. The nets take their outputs from here, and the tool that
// trains their weights its targets; neither needs the weights to read it.

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrin::nettable {

// Each code is the character's ASCII value less 31: A is 65 and has code 34. The lists are not
// sorted by code, and code 8 is left out, so an output's type has to be looked up and cannot be
// computed from its index.
inline constexpr int32_t kAllNet[] = {
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, // A-Z
    66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, // a-z
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26,                                                                 // 0-9
    2,  3,  4,  5,  6,  7,      // ! " # $ % &
    13,                         // ,
    9,  10, 11, 12,             // ( ) * +
    14, 15, 16,                 // - . /
    27, 28, 29, 30, 31, 32, 33, // : ; < = > ? @
    60, 61, 62, 63, 64, 65,     // [ \ ] ^ _ `
    92, 93, 94, 95,             // { | } ~
};
// Code 171 closes this list and those below except kMusicalSymbolsNet and kNetDigits, so its
// output index differs by net: 1 here, 5 in kFlagNet.
inline constexpr int32_t kDotNet[] = {15, 171};
inline constexpr int32_t kFlagNet[] = {202, 203, 204, 205, 206, 171};
// The codes run from 96 to 166 without 113: output 16 is 112 and output 17 is 114, which makes 70
// outputs.
inline constexpr int32_t kMusicalSymbolsNet[] = {
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114,
    115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132,
    133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150,
    151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
};
inline constexpr int32_t kNoteheadsNet[] = {169, 170, 171};
// The same codes as the digits in kAllNet, with digit d at output d; kSingleDigitsNet starts at
// digit 1 instead.
inline constexpr int32_t kNetDigits[] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
inline constexpr int32_t kTimeSignNumbersNet[] = {173, 174, 175, 176, 177, 178, 179, 180, 183, 171};
inline constexpr int32_t kTrillNet[] = {201, 171};
inline constexpr int32_t kRestsNet[] = {114, 115, 116, 117, 194, 195, 197, 198, 199, 200, 171};
inline constexpr int32_t kSemicircleTimeSignNet[] = {125, 126, 171};
inline constexpr int32_t kShortTieNet[] = {207, 208, 171};
inline constexpr int32_t kSimileMarkNet[] = {193, 171};
inline constexpr int32_t kSingleDigitsNet[] = {18, 19, 20, 21, 22, 171};
// The same list as kNoteheadsNet: the two nets differ in their weights, not in their outputs.
inline constexpr int32_t kSolidNoteheadsNet[] = {169, 170, 171};
inline constexpr int32_t kStemMiddlesNet[] = {191, 171};
inline constexpr int32_t kStemNotesLinesNet[] = {169, 171};
inline constexpr int32_t kStemNotesSpacesNet[] = {169, 171};
inline constexpr int32_t kPedalsNet[] = {158, 159, 171};
inline constexpr int32_t kWholeNotesOnLineNet[] = {97, 171};
inline constexpr int32_t kWholeNotesOnSpaceNet[] = {97, 171};
inline constexpr int32_t kWholeNotesNet[] = {97, 171};

// Holds pointers to static data and owns nothing. outputCount is needed because symbols no longer
// carries the array's length.
struct Entry
{
    const char* className;
    const char* fileName;
    const int32_t* symbols;
    int outputCount;
};

// N is deduced from the array itself, so the count cannot disagree with the list.
template <size_t N>
constexpr Entry entry(const char* className, const char* fileName, const int32_t (&symbols)[N])
{
    return Entry{className, fileName, symbols, static_cast<int>(N)};
}

// The 21 must follow the number of entries: a surplus entry does not compile, and a shortfall
// would be filled with null names. File names do not follow from class names; NetDigits, for one,
// has digitRecognitionNet.
inline constexpr std::array<Entry, 21> kFamily = {
    entry("AllNet", "all", kAllNet),
    entry("DotNet", "dotNet", kDotNet),
    entry("FlagNet", "flagNet", kFlagNet),
    entry("MusicalSymbolsNet", "musicalSymbolsNet", kMusicalSymbolsNet),
    entry("NoteheadsNet", "noteheadsNet", kNoteheadsNet),
    entry("NetDigits", "digitRecognitionNet", kNetDigits),
    entry("TimeSignNumbersNet", "timeSignNumbersNet", kTimeSignNumbersNet),
    entry("TrillNet", "TrillNet", kTrillNet),
    entry("RestsNet", "restsNet", kRestsNet),
    entry("SemicircleTimeSignNet", "semicircleTimeSignNet", kSemicircleTimeSignNet),
    entry("ShortTieNet", "shortTieNet", kShortTieNet),
    entry("SimileMarkNet", "SimileMarkNet", kSimileMarkNet),
    entry("SingleDigitsNet", "SingleDigitsNet", kSingleDigitsNet),
    entry("SolidNoteheadsNet", "solidNoteheadsNet", kSolidNoteheadsNet),
    entry("StemMiddlesNet", "stemMiddlesNet", kStemMiddlesNet),
    entry("StemNotesLinesNet", "stemNotesLinesNet", kStemNotesLinesNet),
    entry("StemNotesSpacesNet", "stemNotesSpacesNet", kStemNotesSpacesNet),
    entry("PedalsNet", "pedalsNet", kPedalsNet),
    entry("WholeNotesOnLineNet", "wholeNotesOnLinesNet", kWholeNotesOnLineNet),
    entry("WholeNotesOnSpaceNet", "wholeNotesOnSpacesNet", kWholeNotesOnSpaceNet),
    entry("WholeNotesNet", "wholeNotesNet", kWholeNotesNet),
};

// The net of that file name; null when no net has it.
constexpr const Entry* findNet(std::string_view fileName)
{
    // The whole name must match, including case: "TrillNet" is found and "trillNet" is not. The
    // result points into kFamily and is not to be freed.
    for (const Entry& e : kFamily)
        if (fileName == e.fileName)
            return &e;
    return nullptr;
}

} // namespace kestrin::nettable
