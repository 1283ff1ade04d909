#pragma once
// A short piano piece made by the score builder: two staves braced as a grand staff, treble
// and bass clef, D major, 4/4, eight bars of quarters, beamed eighths, chords, halves, rests
// and a whole-note close on the final barline, on letter pages with the default margins.

#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/ScoreBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vq::test {

// One voice of one staff, bar by bar: each item a value and its notes as steps on the staff
// (0 the bottom line, 8 the top one); no notes is a rest.
struct PieceItem
{
    ZAZ_DURATION value;
    std::vector<int> steps;
};

inline void PlayBar(ScoreBuilder& grid, int nRow, int nColumn, std::initializer_list<PieceItem> items)
{
    constexpr uint32_t kBottomLine = 0x88000;
    constexpr int32_t kWholeMeasure = 32768;
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    int32_t position = 0;
    std::vector<CDurationChunk*> eighths;
    for (const PieceItem& item : items) {
        if (item.steps.empty()) {
            grid.Rest(nRow, nColumn, position, 0, item.value);
        } else {
            std::vector<uint32_t> notes;
            for (int step : item.steps)
                notes.push_back(kBottomLine + static_cast<uint32_t>(step));
            CStemChunk* pStem = grid.Chord(nRow, nColumn, position, 0, item.value, 0, notes);
            if (item.value == kEighth)
                eighths.push_back(pStem);
        }
        // Logical positions in the order of the music; the spacing pass places them.
        position += kWholeMeasure >> (item.value - CDurationChunk::kWhole);
    }
    // Eighths are beamed in groups of four.
    for (size_t i = 0; i + 1 < eighths.size(); i += 4) {
        const size_t end = std::min(eighths.size(), i + 4);
        if (end - i < 2)
            continue;
        auto* pBeam = new CBeamChunkData(grid.Generator().GetNewID());
        grid.Staff(nRow)->AddLongSymbol(pBeam);
        for (size_t k = i; k < end; ++k)
            pBeam->AssociateDirect(eighths[k]);
        pBeam->RecalculateSelf();
    }
}

// The piece in the part of the builder, on letter pages.
inline void PianoPiece(WholeScoreBuilder& whole)
{
    constexpr ZAZ_DURATION W = CDurationChunk::kWhole;
    constexpr ZAZ_DURATION H = CDurationChunk::kHalf;
    constexpr ZAZ_DURATION Q = CDurationChunk::kQuarter;
    constexpr ZAZ_DURATION E = CDurationChunk::kQuarter + 1;
    ScoreBuilder& grid = whole.AddPart(2, 8, "Piano");
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Key(0, 0, 2).Key(1, 0, 2).Time(0, 4, 4).GrandStaff(0, 1);
    grid.Barline(8, BARLINE_ENDING);
    PlayBar(grid, 0, 0, {{Q, {6}}, {Q, {8}}, {Q, {3, 6}}, {Q, {}}});
    PlayBar(grid, 0, 1, {{E, {7}}, {E, {6}}, {E, {5}}, {E, {4}}, {H, {3}}});
    PlayBar(grid, 0, 2, {{Q, {2}}, {Q, {3}}, {Q, {4}}, {Q, {5}}});
    PlayBar(grid, 0, 3, {{H, {6, 8}}, {H, {}}});
    PlayBar(grid, 0, 4, {{E, {1}}, {E, {2}}, {E, {3}}, {E, {4}}, {E, {5}}, {E, {6}}, {E, {7}}, {E, {8}}});
    PlayBar(grid, 0, 5, {{Q, {7}}, {Q, {}}, {H, {3, 5, 7}}});
    PlayBar(grid, 0, 6, {{Q, {6}}, {Q, {5}}, {Q, {4}}, {Q, {3}}});
    PlayBar(grid, 0, 7, {{W, {6, 8}}});
    PlayBar(grid, 1, 0, {{H, {4, 8}}, {H, {1}}});
    PlayBar(grid, 1, 1, {{Q, {4}}, {Q, {6}}, {Q, {8}}, {Q, {}}});
    PlayBar(grid, 1, 2, {{W, {0, 4}}});
    PlayBar(grid, 1, 3, {{H, {1}}, {H, {}}});
    PlayBar(grid, 1, 4, {{E, {4}}, {E, {5}}, {E, {6}}, {E, {7}}, {H, {8}}});
    PlayBar(grid, 1, 5, {{Q, {1}}, {Q, {2}}, {Q, {3}}, {Q, {4}}});
    PlayBar(grid, 1, 6, {{H, {0}}, {H, {1}}});
    PlayBar(grid, 1, 7, {{W, {4}}});
    whole.PageTemplate(0, 77724, 100584);
}

} // namespace vq::test
