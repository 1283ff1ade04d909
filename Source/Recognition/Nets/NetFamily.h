/*
 * Turns one list of class names and output counts into classes derived from LearnedNet.
 * KESTRIN_NET_FAMILY takes the name of another macro and applies it to each pair; this header uses
 * it to declare the classes, and NetFamily.cpp goes through the same list to declare the weight
 * symbols and define the remaining members. The getters override LearnedNet's pure virtual
 * functions, which is how code that holds only the base class learns a net's size, symbols and
 * weights. The list macro stays defined after this header because NetFamily.cpp needs it, while
 * the declaring macro is removed once used.
 */
#pragma once
// The 21 classifier nets. They share the network shape and differ only in their outputs, the
// symbol type of each output (NetTable.h), their built-in weight array and their file name.

#include "Recognition/Nets/LearnedNet.h"
#include "Recognition/Nets/NetLayers.h"

#include <cstdint>
#include <string>

// Class and number of outputs, in the order the engine front holds the nets.
#define KESTRIN_NET_FAMILY(X)                                                                                          \
    X(AllNet, 93)                                                                                                      \
    X(DotNet, 2)                                                                                                       \
    X(FlagNet, 6)                                                                                                      \
    X(MusicalSymbolsNet, 70)                                                                                           \
    X(NoteheadsNet, 3)                                                                                                 \
    X(NetDigits, 10)                                                                                                   \
    X(TimeSignNumbersNet, 10)                                                                                          \
    X(TrillNet, 2)                                                                                                     \
    X(RestsNet, 11)                                                                                                    \
    X(SemicircleTimeSignNet, 3)                                                                                        \
    X(ShortTieNet, 3)                                                                                                  \
    X(SimileMarkNet, 2)                                                                                                \
    X(SingleDigitsNet, 6)                                                                                              \
    X(SolidNoteheadsNet, 3)                                                                                            \
    X(StemMiddlesNet, 2)                                                                                               \
    X(StemNotesLinesNet, 2)                                                                                            \
    X(StemNotesSpacesNet, 2)                                                                                           \
    X(PedalsNet, 3)                                                                                                    \
    X(WholeNotesOnLineNet, 2)                                                                                          \
    X(WholeNotesOnSpaceNet, 2)                                                                                         \
    X(WholeNotesNet, 2)

namespace kestrin {

// Everything about size comes from the one N: the bounds of both arrays, getSpecifiedSize and
// getDataSize. For TrillNet N is 2, so the net has outputs 0 and 1 with symbol types 201 and 171,
// and 132830 + 2 * 101 = 133032 floats. The two statics are references to whole arrays, so the
// data is not copied and the length stays part of the type. Notes inside the macro must be block
// comments: the backslashes join the lines first, and a line comment would swallow the rest of the
// class.
#define KESTRIN_DECLARE_NET(Class, N)                                                                                  \
    class Class : public LearnedNet                                                                                    \
    {                                                                                                                  \
    public:                                                                                                            \
        /* With true the net loads at once; a load failure propagates. */                                              \
        explicit Class(bool loadNow);                                                                                  \
        ~Class() override;                                                                                             \
                                                                                                                       \
        static const int32_t (&s_symbols)[N];                                                                          \
        static const float (&s_data)[netshape::dataSize(N)];                                                           \
                                                                                                                       \
        int getSpecifiedSize() const override { return N; }                                                            \
        /* No range check: callers pass 0 ... N - 1. */                                                                \
        int getOutputSymbol(unsigned index) const override { return s_symbols[index]; }                                \
        void getFilePath(std::string& path) const override;                                                            \
        int getDataSize() const override { return netshape::dataSize(N); }                                             \
        const float* getStaticData() const override { return s_data; }                                                 \
    };

// No semicolon follows, as each expansion ends with its own. A net added to the list also needs a
// symbol list named k plus the class name and an entry in kFamily, both in NetTable.h, or
// NetFamily.cpp does not compile; without its embedded weight array the program does not link.
KESTRIN_NET_FAMILY(KESTRIN_DECLARE_NET)

#undef KESTRIN_DECLARE_NET

} // namespace kestrin
