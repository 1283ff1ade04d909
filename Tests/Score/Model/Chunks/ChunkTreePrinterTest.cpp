// The debugging listing of a vertical event with its stems and notes.
#include "Score/Model/Chunks/ChunkTreePrinter.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(ChunkTreePrinterTest, ListsAnEventWithItsStemsAndNotes)
{
    test::ScoreBuilder score(1, 1);
    CStemChunk* pStem = score.Chord(0, 0, 1000, 0, 4, 0, {0x88002, 0x88004});
    // Each level is indented by two more spaces. The two notes give equal lines because their
    // pitch is not listed and no recognition rectangle was set on them.
    EXPECT_EQ(ChunkTreePrinter::PrintToString(*pStem->GetVE()), "vevent chunk: vert\n"
                                                                "  stem chunk: stem recogRect: [0, 0, 0, 0, -1]\n"
                                                                "    note chunk: note recogRect: [0, 0, 0, 0, -1]\n"
                                                                "    note chunk: note recogRect: [0, 0, 0, 0, -1]\n");
    // A listing has to start from the event. A stem handed in directly gives one line saying so,
    // without its notes, although the same stem is listed in full beneath its event.
    EXPECT_EQ(ChunkTreePrinter::PrintToString(*pStem), "unhandled chunk: stem\n");
}

} // namespace
} // namespace vq
