#pragma once
// The score that playback tests hear: a falling C major scale in quarters at 120 beats a
// minute on the first staff of a piano part, its G tied over the barline, and rests on the
// second staff; saved with the score document's own property set.

#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"
#include "UI/VelzaQuorn4Doc.h"

#include <memory>
#include <vector>

namespace vq::test {

// The keys struck, in order: the tied G sounds once.
inline constexpr int kScaleStruckKeys[] = {72, 71, 69, 67, 65, 64, 62, 60};

inline Bytes ScaleScoreBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    ScoreBuilder& grid = builder.AddPart(2, 3, "Piano");
    builder.Part(0).GetScore()->SetDefaultTempoDirect(4, 0, 120);
    for (int i = 0; i < 3; ++i)
        grid.Width(i, 15000);
    grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    constexpr uint32_t kC4 = 0x87FFE;
    // Staff steps above C4: C5 B4 A4 G4 | G4 F4 E4 D4 | C4.
    constexpr uint32_t kSteps[] = {7, 6, 5, 4, 4, 3, 2, 1, 0};
    std::vector<CStemChunk*> stems;
    for (int i = 0; i < 12; ++i) {
        const int nColumn = i / 4;
        const int32_t nPosition = (i % 4 + 1) * 1000;
        if (i < 9)
            stems.push_back(grid.Chord(0, nColumn, nPosition, 0, CDurationChunk::kQuarter, 0, {kC4 + kSteps[i]}));
        else
            grid.Rest(0, nColumn, nPosition, 0, CDurationChunk::kQuarter);
        grid.Rest(1, nColumn, nPosition, 0, CDurationChunk::kQuarter);
    }
    grid.Tie(0, stems[3]->GetFirstNote(), stems[4]->GetFirstNote());
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

} // namespace vq::test
