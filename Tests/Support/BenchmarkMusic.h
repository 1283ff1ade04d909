#pragma once
// The music every benchmark measures: one part of S staves by M measures of ordinary notation,
// made through the score builder and spaced as a loaded score is. Each staff has the clef of its
// range (treble, treble, alto, bass from the top, again and again), two sharps and 4/4; its
// measures mix quarters, eighths in beamed pairs, chords, rests, halves and a quarter tied over
// the barline, with a dynamic mark, a hairpin and a slur now and then. Every note lies on its
// staff or one step from it and every event ends inside its measure; CheckBenchmarkMusic says
// where a score is not such music, so that a benchmark refuses to measure ladders of ledger
// lines or beats past the barline.

#include "MIDI/Model/Midi.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Support/ScoreBuilder.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vq::test {

struct BenchmarkMusicOptions
{
    const char* pszName = "Orchestra";
    // Every staff's clef; 0: the clef of its range.
    int32_t nClef = 0;
    // Notation that playback realises everywhere: an articulation on every stem (staccato,
    // accent, tenuto, strong accent in turn) and a slur and a crescendo over every measure.
    bool bMarks = false;
    // A lyric syllable under every stem, words of two syllables joined by a hyphen, and a slur
    // over every measure.
    bool bLyrics = false;
    // Every staff's line distance, and its distance above and below, on all its measures as a
    // new score's template sets them (a full score's smaller staves, say); 0: a new measure's.
    int32_t nLineDistance = 0;
    int32_t nStaffDistance = 0;
};

class BenchmarkMusic
{
public:
    // A staff's own steps: its bottom line and its top line.
    static constexpr int32_t kBottomLine = 0x8000;
    static constexpr int32_t kTopLine = kBottomLine + 8;
    // How far a note may lie from its staff: a ledger line and the space beyond it.
    static constexpr int32_t kNearSteps = 2;
    static constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    static constexpr int32_t kQuarterTicks = CDurationChunk::kTicksPerWhole / 4;
    static constexpr int32_t kMeasureTicks = CDurationChunk::kTicksPerWhole;

    // The position word of a note on its own staff, steps from the bottom line up.
    static uint32_t OnStaff(int32_t nStep) { return NotePitch::kOwnStaff | static_cast<uint32_t>(kBottomLine + nStep); }

    using Options = BenchmarkMusicOptions;

    // Adds a part of the music to the score made in `whole`, and lays the score out.
    static void Write(WholeScoreBuilder& whole, int nStaves, int nMeasures, const Options& options = {})
    {
        ScoreBuilder& grid = whole.AddPart(nStaves, nMeasures, options.pszName);
        grid.Time(0, 4, 4);
        for (int row = 0; row < nStaves; ++row) {
            grid.Clef(row, 0, options.nClef != 0 ? options.nClef : ClefOf(row)).Key(row, 0, 2);
            if (options.nLineDistance != 0 || options.nStaffDistance != 0) {
                const auto given = [](int32_t nValue, int32_t nDefault) { return nValue != 0 ? nValue : nDefault; };
                grid.Staff(row)->SetDistances(nullptr, given(options.nStaffDistance, CMeasure::kDefaultTopDistance),
                                              given(options.nStaffDistance, CMeasure::kDefaultBottomDistance),
                                              given(options.nLineDistance, CMeasure::kDefaultLineDistance));
            }
            CNoteChunk* pTiedFrom = nullptr;
            for (int column = 0; column < nMeasures; ++column) {
                grid.Meter(row, column, 4, 4);
                pTiedFrom = WriteMeasure(grid, row, column, pTiedFrom, options.bMarks || options.bLyrics);
                if (options.bMarks)
                    Mark(grid, row, column);
                if (options.bLyrics)
                    Sing(grid, row, column);
                // Over the notes as they are sung: the dynamic and the crescendo take their
                // places from them, as new ones do.
                if (KindOf(row, column) == 0 && column % 16 == 0)
                    grid.Place<CDynaSymbolChunk>(row, column, PositionOf(0), column % 32 == 0 ? kPiano : kForte)
                        ->TakeHeightFromItsNotes(nullptr);
                if (KindOf(row, column) == 2 && column % 16 == 2 && !options.bMarks)
                    grid.Spanning<CCrescendoChunkData>(row, column, PositionOf(0), column,
                                                       PositionOf(3 * kQuarterTicks),
                                                       CDynamicCommonChunkData::kCrescendo);
            }
        }
        const int nPart = static_cast<int>(whole.Score().GetParts().size()) - 1;
        CScore& score = LayOut(whole, nPart);
        if (options.bMarks || options.bLyrics) {
            SlurEveryMeasure(*score.GetParts()[static_cast<size_t>(nPart)]);
            score.RearrangePages(nullptr);
        }
    }

    // Finishes the score and lays out its part as the program spaces a column once its events
    // know their times, and as a saved score is laid out: ties and slurs keep the shapes the
    // layout gave them.
    static CScore& LayOut(WholeScoreBuilder& whole, int nPart)
    {
        CPart& part = whole.Part(nPart);
        CScore& score = whole.Finish();
        part.GetSystemManager()->SetupTimePositions();
        part.GetSystemManager()->Punctuate(nullptr);
        score.RearrangeTexts();
        score.RearrangePages(nullptr);
        score.RearrangePages(nullptr);
        return score;
    }

    // The score saved as a file holds it.
    static Bytes Stream(int nStaves, int nMeasures)
    {
        WholeScoreBuilder whole;
        whole.WithNameEvents();
        Write(whole, nStaves, nMeasures);
        return whole.Save();
    }

    // Notes (noteheads) of a part of that size.
    static int64_t NotesOf(int nStaves, int nMeasures)
    {
        int64_t notes = 0;
        for (int column = 0; column < nMeasures; ++column) {
            for (int row = 0; row < nStaves; ++row)
                notes += NotesOfMeasure(row, column);
        }
        return notes;
    }

private:
    static int32_t ClefOf(int nRow)
    {
        constexpr int32_t kClefs[] = {CLEF_TREBLE, CLEF_TREBLE, CLEF_ALTO, CLEF_BASS};
        return kClefs[nRow % 4];
    }
    // Four kinds of measure in turn, shifted by the staff so the staves do not move in step.
    static int KindOf(int nRow, int nColumn) { return (nColumn + nRow) % 4; }
    static int NotesOfMeasure(int nRow, int nColumn)
    {
        constexpr int kNotes[] = {6, 5, 4, 4};
        return kNotes[KindOf(nRow, nColumn)];
    }
    // A line that rises and falls over the staff, from the space below to the space above.
    static int32_t StepAt(int nRow, int nColumn, int nBeat) { return (nColumn * 3 + nBeat * 2 + nRow) % 9 - 1; }
    // The logical position of a time of the measure: the spacing pass moves it where it belongs.
    static int32_t PositionOf(int32_t nTicks)
    {
        return 1 + static_cast<int32_t>(int64_t{nTicks} * (CMeasureChunk::kMeasureEnd - 2) / kMeasureTicks);
    }

    static CStemChunk* Note(ScoreBuilder& grid, int nRow, int nColumn, int32_t nTicks, ZAZ_DURATION nValue,
                            std::initializer_list<uint32_t> notes)
    {
        return grid.Chord(nRow, nColumn, PositionOf(nTicks), 0, nValue, 0, notes);
    }

    // One measure; the note the next measure's first note is tied from, if any. Its dynamic and
    // crescendo come once its notes are marked or sung, and a slurred measure gets its slur
    // elsewhere.
    static CNoteChunk* WriteMeasure(ScoreBuilder& grid, int nRow, int nColumn, CNoteChunk* pTiedFrom, bool bSlurred)
    {
        const auto step = [&](int nBeat) { return StepAt(nRow, nColumn, nBeat); };
        const auto tie = [&](CStemChunk* pStem) {
            if (pTiedFrom != nullptr && pStem != nullptr)
                grid.Tie(nRow, pTiedFrom, pStem->GetNotes().GetNoteOnPos(0));
        };
        constexpr int32_t q = kQuarterTicks;
        constexpr int32_t e = kQuarterTicks / 2;
        CNoteChunk* pNext = nullptr;
        switch (KindOf(nRow, nColumn)) {
        case 0: {
            // Four quarters, the second a triad.
            Note(grid, nRow, nColumn, 0, CDurationChunk::kQuarter, {OnStaff(step(0))});
            const int32_t root = step(1) % 6 - 1;
            Note(grid, nRow, nColumn, q, CDurationChunk::kQuarter,
                 {OnStaff(root), OnStaff(root + 2), OnStaff(root + 4)});
            Note(grid, nRow, nColumn, 2 * q, CDurationChunk::kQuarter, {OnStaff(step(2))});
            Note(grid, nRow, nColumn, 3 * q, CDurationChunk::kQuarter, {OnStaff(step(3))});
            break;
        }
        case 1: {
            // Two beamed pairs of eighths under a slur, a quarter rest and a quarter.
            CStemChunk* pStems[4];
            for (int i = 0; i < 4; ++i)
                pStems[i] = Note(grid, nRow, nColumn, i * e, kEighth, {OnStaff(step(i))});
            grid.Beam(nRow, {pStems[0], pStems[1]});
            grid.Beam(nRow, {pStems[2], pStems[3]});
            grid.Rest(nRow, nColumn, PositionOf(2 * q), 0, CDurationChunk::kQuarter);
            Note(grid, nRow, nColumn, 3 * q, CDurationChunk::kQuarter, {OnStaff(step(3))});
            if (nColumn % 8 == 1 && !bSlurred)
                grid.Slur(nRow, nColumn, PositionOf(0), nColumn, PositionOf(3 * e));
            break;
        }
        case 2: {
            // A half of two notes, a quarter and a quarter tied over the barline.
            Note(grid, nRow, nColumn, 0, CDurationChunk::kHalf, {OnStaff(step(0)), OnStaff(step(0) + 3)});
            Note(grid, nRow, nColumn, 2 * q, CDurationChunk::kQuarter, {OnStaff(step(2))});
            CStemChunk* pLast = Note(grid, nRow, nColumn, 3 * q, CDurationChunk::kQuarter, {OnStaff(step(3))});
            pNext = pLast->GetNotes().GetNoteOnPos(0);
            break;
        }
        default: {
            // The tied quarter's end, a beamed pair of eighths and a half.
            const uint32_t tied = pTiedFrom != nullptr ? pTiedFrom->GetPosition() : OnStaff(step(0));
            tie(Note(grid, nRow, nColumn, 0, CDurationChunk::kQuarter, {tied}));
            CStemChunk* pFirst = Note(grid, nRow, nColumn, q, kEighth, {OnStaff(step(1))});
            CStemChunk* pSecond = Note(grid, nRow, nColumn, q + e, kEighth, {OnStaff(step(2))});
            grid.Beam(nRow, {pFirst, pSecond});
            Note(grid, nRow, nColumn, 2 * q, CDurationChunk::kHalf, {OnStaff(step(3))});
            break;
        }
        }
        return pNext;
    }

    // A slur over each measure from its first note to its last, made on the laid-out music as
    // the slur command makes one over selected notes: its markers just before the first event
    // and just after the last, its shape from the notes.
    static void SlurEveryMeasure(CPart& part)
    {
        CSystemManager* pManager = part.GetSystemManager();
        for (int column = 0; column < static_cast<int>(pManager->GetNumOfSystems()); ++column) {
            CSystem* pSystem = pManager->GetSystemRef(column);
            for (int row = 0; row < static_cast<int>(pSystem->GetNumMeasures()); ++row) {
                CMeasure* pMeasure = pSystem->GetMeasureRef(row);
                const CVerticalEventChunk* pFirst = nullptr;
                const CVerticalEventChunk* pLast = nullptr;
                for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                    const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
                    if (pVE == nullptr || dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(0)) == nullptr)
                        continue;
                    pFirst = pFirst != nullptr ? pFirst : pVE;
                    pLast = pVE;
                }
                if (pFirst != nullptr && pLast != pFirst)
                    CSlurChunkData::Create(nullptr, pMeasure, pFirst->GetLogicalPos() - 1, pMeasure,
                                           pLast->GetLogicalPos() + 1);
            }
        }
    }

    static void Mark(ScoreBuilder& grid, int nRow, int nColumn)
    {
        constexpr size_t kMarkBytes[] = {0, 1, 4, 2};
        size_t nStem = 0;
        for (CMeasureChunk* pChunk : grid.Measure(nRow, nColumn)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            auto* pStem = pVE != nullptr ? dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)) : nullptr;
            if (pStem == nullptr)
                continue;
            // Each mark on the side an engraver sets it.
            CStemArticulation record = pStem->GetArticulation();
            const size_t byte = kMarkBytes[nStem++ % 4];
            record.bytes[byte] = pStem->GetEngravedPlacement(byte);
            pStem->SetArticulationDirect(record);
        }
        grid.Spanning<CCrescendoChunkData>(nRow, nColumn, PositionOf(0), nColumn, PositionOf(3 * kQuarterTicks),
                                           CDynamicCommonChunkData::kCrescendo)
            ->SetBeginPermill(500);
    }

    static void Sing(ScoreBuilder& grid, int nRow, int nColumn)
    {
        constexpr const char* kSyllables[] = {"la", "mi", "so", "re"};
        int nStem = 0;
        for (CMeasureChunk* pChunk : grid.Measure(nRow, nColumn)->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (pVE == nullptr || dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)) == nullptr)
                continue;
            const char cSeparator = nStem % 2 == 0 ? '-' : ' ';
            pVE->SetLyricLineDirect(CLyricSyllabe(CString(kSyllables[nStem % 4]), cSeparator, 0), 0);
            ++nStem;
        }
    }

    static constexpr int32_t kPiano = 5;
    static constexpr int32_t kForte = 8;
};

// Where a score is not the music a benchmark should measure.
struct MusicFaults
{
    int64_t nNotes = 0;
    int64_t nOffStaff = 0;
    int64_t nPastMeasure = 0;
    std::string first;

    bool IsMusic() const { return nNotes > 0 && nOffStaff == 0 && nPastMeasure == 0; }
};

// Every note of every staff on its own staff within kNearSteps of it, every event starting and
// ending inside its measure, in time and in logical position.
inline MusicFaults CheckBenchmarkMusic(const CScore& score)
{
    MusicFaults faults;
    char where[160];
    const auto fault = [&](int64_t& nCount, int nStaff, int nSystem, const char* pszWhat) {
        if (nCount++ == 0 && faults.first.empty()) {
            std::snprintf(where, sizeof where, "staff %d, measure %d: %s", nStaff + 1, nSystem + 1, pszWhat);
            faults.first = where;
        }
    };
    for (const CPart* pPart : score.GetParts()) {
        const CSystemManager* pManager = pPart->GetSystemManager();
        if (pManager == nullptr)
            continue;
        for (int s = 0; s < static_cast<int>(pManager->GetNumOfSystems()); ++s) {
            const CSystem* pSystem = pManager->GetSystemRef(s);
            for (int m = 0; m < static_cast<int>(pSystem->GetNumMeasures()); ++m) {
                const CMeasure* pMeasure = pSystem->GetMeasureRef(m);
                const int32_t nLength = pMeasure->GetTimeSignatureDuration();
                for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                    const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
                    if (pVE == nullptr)
                        continue;
                    if (pVE->GetLogicalPos() < 0 || pVE->GetLogicalPos() > CMeasureChunk::kMeasureEnd)
                        fault(faults.nPastMeasure, m, s, "an event stands past the measure's end");
                    for (int slot = 0; slot < 4; ++slot) {
                        const CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
                        if (pVoice == nullptr)
                            continue;
                        if (pVoice->GetTimePos() + pVoice->GetLogTimeDur(true) > nLength)
                            fault(faults.nPastMeasure, m, s, "an event ends past the barline");
                        const auto* pStem = dynamic_cast<const CStemChunk*>(pVoice);
                        if (pStem == nullptr)
                            continue;
                        for (const CNoteChunk* pNote : pStem->GetNotes()) {
                            ++faults.nNotes;
                            const uint32_t position = pNote->GetPosition();
                            const int32_t step = NotePitch::StripSelector(position) - BenchmarkMusic::kBottomLine;
                            if ((position & NotePitch::kSelectorBits) != NotePitch::kOwnStaff
                                || step < -BenchmarkMusic::kNearSteps
                                || step > BenchmarkMusic::kTopLine - BenchmarkMusic::kBottomLine
                                              + BenchmarkMusic::kNearSteps)
                                fault(faults.nOffStaff, m, s, "a note lies off its staff");
                        }
                    }
                }
            }
        }
    }
    return faults;
}

// Whether every measure of every page line lies inside its page's margins, and every measure of
// the score is on a line: a page where every bar is drawn.
inline bool EveryBarOnItsPage(const CScore& score, std::string* pWhy = nullptr)
{
    size_t nOnLines = 0;
    size_t nMeasures = 0;
    for (const CPart* pPart : score.GetParts()) {
        if (const CSystemManager* pManager = pPart->GetSystemManager()) {
            for (int s = 0; s < static_cast<int>(pManager->GetNumOfSystems()); ++s)
                nMeasures += pManager->GetSystemRef(s)->GetNumMeasures();
        }
    }
    char why[160];
    for (CZAZPage* pPage : score.GetPages()) {
        // Lines are placed inside the margins; a staff's rectangle, once drawn, adds its indent.
        const int32_t right = pPage->GetInsideWidth();
        for (const CZAZSystem* pLine : pPage->GetSystems()) {
            for (const CZAZStaff* pStaff : pLine->GetStaves()) {
                int64_t x = pStaff->GetStaffRect().left;
                for (const CMeasure* pMeasure : pStaff->GetMeasures()) {
                    x += pMeasure->GetCurrentWidth();
                    ++nOnLines;
                }
                if (x > right + 1) {
                    if (pWhy) {
                        std::snprintf(why, sizeof why, "page %d: a line ends at %lld, past the margin at %d",
                                      pPage->GetScorePageIndex() + 1, static_cast<long long>(x), right);
                        *pWhy = why;
                    }
                    return false;
                }
            }
        }
    }
    if (nOnLines != nMeasures && pWhy) {
        std::snprintf(why, sizeof why, "%zu of %zu measures are on page lines", nOnLines, nMeasures);
        *pWhy = why;
    }
    return nOnLines == nMeasures;
}

// A score document that keeps a MIDI mirror, as the application's does.
class MirrorKeepingDocument : public TestScoreDocument
{
public:
    MirrorKeepingDocument() { m_midi.CreateMidi(this); }
    ~MirrorKeepingDocument() { m_midi.CreateMidi(nullptr); }
    IMidiDocument* GetMidiDocument() override { return this; }
    CMidi* GetMidi() override { return &m_midi; }

private:
    CMidi m_midi;
};

// What a benchmark measures, printed before it runs: a laid-out score's notes, pages and bytes.
// False, with the reason printed, when the score is not music or a bar of it lies off its page.
inline bool ReportBenchmarkScore(const char* pszWhat, CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    const MusicFaults faults = CheckBenchmarkMusic(score);
    std::printf("%s: %lld notes, %zu pages, %zu bytes\n", pszWhat, static_cast<long long>(faults.nNotes),
                score.GetPages().size(), saver.GetLength());
    if (!faults.IsMusic()) {
        std::printf("%s is not music: %lld notes off their staff, %lld events past their measure (first: %s)\n",
                    pszWhat, static_cast<long long>(faults.nOffStaff), static_cast<long long>(faults.nPastMeasure),
                    faults.first.c_str());
        return false;
    }
    std::string why;
    if (!EveryBarOnItsPage(score, &why)) {
        std::printf("%s: not every bar is drawn: %s\n", pszWhat, why.c_str());
        return false;
    }
    std::fflush(stdout);
    return true;
}

// The same of the score read back from its bytes, as a file opens.
inline bool ReportBenchmarkScore(const char* pszWhat, const Bytes& stream)
{
    const LoadedScore loaded = LoadScore(stream);
    if (!loaded.bLoaded) {
        std::printf("%s: the score does not load\n", pszWhat);
        return false;
    }
    return ReportBenchmarkScore(pszWhat, *loaded.score);
}

} // namespace vq::test
