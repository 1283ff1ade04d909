// Transposition on real scores: by interval, to a key and by clef, each one undo step that gives
// back the saved bytes. The spelling is read back as LilyPond note names and, for the interval
// and key tables, compared with what LilyPond's own \transpose writes for the same music.

#include "Score/Pagging/TransposeScore.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Setup/GuchLibrary.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The time between neighbouring quarter notes, in the units a chord's position in its bar is given
// in: the third quarter of a bar starts at 2 * 8192 = 16384.
constexpr int kQuarterStep = 8192;
// The staff position of the bottom line. One step is one letter, a line or the space next to it,
// so + 4 is the middle line and + 8 the top line; the clef then decides which letter that is.
constexpr uint32_t kBottomLine = 0x88000;
// Letter pitch (7 x octave + letter) of the treble clef's bottom line, E above middle C.
constexpr int kBottomLetterPitch = 37;
// Short names for the accidental codes that TreblePosition returns. Its third result, 0, means
// that no accidental is written on the note.
constexpr uint8_t kSharp = NotePitch::kSharp;
constexpr uint8_t kFlat = NotePitch::kFlat;

// A written note: its letter pitch in LilyPond's octaves (c' = middle C) and its accidental.
struct Written
{
    // Written exactly as in LilyPond input, octave marks included.
    const char* name;
};

// The staff position of a LilyPond pitch name ("fis'", "bes", "c''") on a treble staff, and
// its accidental code.
std::pair<uint32_t, uint8_t> TreblePosition(const std::string& strName)
{
    // The index in this string is the letter number, c = 0 up to b = 6, the same order as the
    // table in LilyName, so that the two functions undo each other.
    static const std::string kLetters = "cdefgab";
    const int nLetter = static_cast<int>(kLetters.find(strName[0]));
    size_t at = 1;
    uint8_t nAccidental = 0;
    // The letter is already consumed, so "is" and "es" are looked for from the second character
    // on. One accidental is read, which means the music given here is limited to single sharps and
    // flats.
    if (strName.compare(at, 2, "is") == 0) {
        nAccidental = kSharp;
        at += 2;
    } else if (strName.compare(at, 2, "es") == 0 || strName.compare(at, 1, "s") == 0) {
        // The flat has a long form, "bes" or "ees", and a short one after a vowel, "es" or "as".
        // The short form takes one character and the long form two, so that the octave marks start
        // at the right place.
        nAccidental = kFlat;
        at += strName[at] == 's' ? 1 : 2;
    }
    // A name without marks lies in octave 4 and each ' adds one, which puts middle C, c', at 7 * 5
    // = 35 and the bottom line's e' at 37.
    int nOctave = 4;
    for (; at < strName.size(); ++at)
        nOctave += strName[at] == '\'' ? 1 : strName[at] == ',' ? -1 : 0;
    // For fis' this is 7 * 5 + 3 = 38, one step above the bottom line, with a sharp.
    const int nLetterPitch = 7 * nOctave + nLetter;
    // Below the bottom line the difference is negative. The cast wraps it and the unsigned
    // addition wraps back: bes gives 34 - 37 = -3 and so 0x87FFD.
    return {kBottomLine + static_cast<uint32_t>(nLetterPitch - kBottomLetterPitch), nAccidental};
}

// A letter pitch and alteration as a LilyPond note name.
std::string LilyName(int nLetterPitch, int nAlteration)
{
    // The long forms "ees" and "aes" come out of this table and the loop for flats. Results are
    // compared as strings, so expected lists must use these forms and not "es" or "as".
    static const char* const kLetters[] = {"c", "d", "e", "f", "g", "a", "b"};
    // Adding 7 before the second remainder keeps the index within 0 to 6 for negative letter
    // pitches too, where the remainder in C++ is negative.
    std::string strName = kLetters[((nLetterPitch % 7) + 7) % 7];
    // An alteration of 2 appends "is" twice, as in fisis. With a negative alteration this loop
    // does nothing and the next one appends "es"; with 0 neither runs.
    for (int i = 0; i < nAlteration; ++i)
        strName += "is";
    for (int i = 0; i > nAlteration; --i)
        strName += "es";
    // The division rounds down rather than toward zero, so that -1 belongs to the octave below 0.
    // Subtracting 4 leaves the number of marks: 35 gives 1, which is c', 28 gives 0, which is c,
    // and 21 gives -1, which is "c,".
    const int nOctave = (nLetterPitch >= 0 ? nLetterPitch / 7 : -((-nLetterPitch + 6) / 7)) - 4;
    strName += std::string(static_cast<size_t>(std::max(0, nOctave)), '\'');
    strName += std::string(static_cast<size_t>(std::max(0, -nOctave)), ',');
    return strName;
}

// The helpers form one path: Music writes note names into a document, Run drives the engine over a
// selection, and Spelled and KeyOf read the result back. TransposeAsStep and ExpectRefused wrap
// Run for a transposition that succeeds and for one that is turned down.
class TransposeScoreTest : public testing::Test
{
protected:
    // A static flag, shared by all tests in the process, so TearDown must switch it off again or
    // it would stay on for tests of other fixtures.
    void SetUp() override { CProgressInterface::sWorkSyncAndDontShowProgress = true; }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    // For Music: the staves begin without a key signature.
    static constexpr int kNoKey = 100;

    // One staff per list of bars, each bar four quarter notes named as LilyPond names them;
    // a key (fifths) on the first bar of each staff.
    static ScoreBuilder& Music(OperationTestDocument& document,
                               const std::vector<std::vector<std::vector<std::string>>>& staves, int nKey = 0,
                               int nBars = 2)
    {
        // The part has nBars columns whatever the lists hold. A staff with fewer bars in its list,
        // or none, keeps the remaining measures without notes.
        auto& grid = document.Builder().AddPart(static_cast<int>(staves.size()), nBars, "Music");
        grid.Time(0, 4, 4);
        for (size_t row = 0; row < staves.size(); ++row) {
            const int nRow = static_cast<int>(row);
            grid.Clef(nRow, 0, CLEF_TREBLE);
            // A key of 0 still writes a signature, one with no sharps. Only kNoKey leaves the
            // staff without one, and the engine's handling of that case has its own test.
            if (nKey != kNoKey)
                grid.Key(nRow, 0, std::abs(nKey), nKey < 0 ? CKeySignatureChunk::kFlats : CKeySignatureChunk::kSharps);
            for (size_t bar = 0; bar < staves[row].size(); ++bar) {
                const auto& notes = staves[row][bar];
                for (size_t i = 0; i < notes.size(); ++i) {
                    // The position assumes a treble clef, as set above for each staff. A caller
                    // that changes the clef afterwards must place its own notes.
                    const auto [nPosition, nAccidental] = TreblePosition(notes[i]);
                    CStemChunk* pStem = grid.Chord(nRow, static_cast<int>(bar), static_cast<int32_t>(i) * kQuarterStep,
                                                   0, CDurationChunk::kQuarter, 0, {nPosition});
                    // A note named without an accidental gets none stored and is read through the
                    // key: "f''" in a bar of G major comes back from Spelled as fis''.
                    if (nAccidental != 0)
                        pStem->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental, nAccidental);
                }
            }
        }
        document.Builder().PageTemplate(0, 77724, 100584);
        // The caller can add keys, voices or clefs through the returned builder, and must do so
        // before it calls Finish on the document.
        return grid;
    }

    // Every note of a staff, as LilyPond names it, in reading order.
    static std::vector<std::string> Spelled(OperationTestDocument& document, int nRow = 0, int nVoice = -1)
    {
        std::vector<std::string> names;
        // In the manager's counts, systems are the columns of the score, that is its bars, and
        // staffs are its rows.
        for (int column = 0; column < static_cast<int>(document.Manager()->GetNumOfSystems()); ++column) {
            CMeasure* pMeasure = document.Measure(nRow, column);
            // Done before any note of the measure is read, because the loop below takes clef and
            // accidentals from what is in force at each vertical event.
            pMeasure->SetupClefAndSignaturesinVEs();
            for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
                // Testing pVE in the loop condition skips chunks that are not vertical events.
                // Notes that start together are listed by voice slot, so a staff with two voices
                // gives a mixed list unless nVoice picks one.
                for (int slot = 0; pVE != nullptr && slot < CVerticalEventChunk::kVoices; ++slot) {
                    auto* pStem = dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(slot));
                    if (pStem == nullptr || (nVoice >= 0 && pStem->GetVoice() != nVoice))
                        continue;
                    for (CNoteChunk* pNote : pStem->GetNotes()) {
                        const CVeBaseChunk* pInForce = pVE->GetInForceForSide(pNote->GetStaffSide());
                        // The pitch is calculated afresh and stored in the note, and the next line
                        // reads it. Without this call the names could show the pitch from before
                        // the transposition.
                        pNote->CalculateMusicPitch(pInForce->GetClef(), pInForce->GetAccidentalsAfter());
                        names.push_back(LilyName(pNote->GetMusicPitch(), pNote->GetMusicAccidental()));
                    }
                }
            }
        }
        return names;
    }

    // The key in fifths, sharps positive and flats negative. A measure without a signature gives 0
    // just as C major does, so a test that must tell the two apart has to ask for the signature
    // itself.
    static int KeyOf(OperationTestDocument& document, int nColumn, int nRow = 0)
    {
        const CKeySignatureChunk* pKey = document.Measure(nRow, nColumn)->GetKeySignature();
        return pKey != nullptr ? pKey->GetMidiValue() : 0;
    }

    // One transposition as the dialog would describe it. The defaults move every staff and voice
    // up by intervals, with stems adjusted, chord symbols moved and rests left in place.
    struct Options
    {
        int nType = CTransposeScore::kByInterval;
        // Its meaning depends on nType: half steps by interval, a clef by clef, and to a key the
        // change in fifths that is added to each key, not the target key. From C, 2 gives D major;
        // from G major the same 2 gives A major.
        int nFirst = 0;
        // The direction, for intervals and keys. By clef it is not used, because Run passes
        // nOctaves in its place.
        int nSecond = CTransposeScore::kDirectionUp;
        int nOctaves = 0;
        int nStrategy = CTransposeScore::kStrategyByInterval;
        bool bEnharmonic = false;
        // A staff filter despite the name: the row counted from 0, or -1 for all staves. nVoice
        // works the same way for voices.
        int nPart = -1;
        int nVoice = -1;
        bool bAdjustStems = true;
        bool bSymbols = true;
        bool bMoveRests = false;
        // With 0 a chord symbol's diagram is moved along the frets; with 1 it is looked up in
        // pLibrary.
        int nAttach = 0;
        const CGuchLibrary* pLibrary = nullptr;
        // With chords, only these move.
        std::vector<CChunk*> chords;
        // With a count, the range is the first so many bars.
        int nBars = -1;
    };

    // The engine over every measure of the part, inside the operator's open step.
    static CTransposeScore::Type Run(OperationTestDocument& document, CScoreOperator& op, const Options& options,
                                     bool* pFailed = nullptr)
    {
        // The measures of all staves go into the selection. Narrowing to a staff or voice is left
        // to the engine, so that its filters are what the tests exercise.
        CSelection selection;
        for (int row = 0; row < static_cast<int>(document.Manager()->GetNumOfStaffs()); ++row) {
            const int nColumns = static_cast<int>(document.Manager()->GetNumOfSystems());
            for (int column = 0; column < (options.nBars < 0 ? nColumns : options.nBars); ++column)
                selection.AddMeasure(document.Measure(row, column));
        }
        // Selected chords are added beside the measures, not in place of them.
        // SetSelectedChordsOnly below is what makes the engine leave the other notes alone.
        for (CChunk* pChunk : options.chords)
            selection.AddChunk(pChunk);
        CTransposeScore engine(nullptr, &selection, 0, 1, 2, 0, 0, options.nPart, options.nVoice, options.bAdjustStems,
                               options.bSymbols, options.nType, options.nStrategy, CLEF_TREBLE, options.bMoveRests);
        // By clef the octaves travel as the second value. For the other types that value is the
        // direction, and the octaves follow through SetOctaveCount.
        engine.SetupTranspose(&op, options.nFirst,
                              options.nType == CTransposeScore::kByClef ? options.nOctaves : options.nSecond,
                              options.nAttach);
        if (options.nType != CTransposeScore::kByClef)
            engine.SetOctaveCount(options.nOctaves);
        engine.SetEnharmonic(options.bEnharmonic);
        engine.SetSelectedChordsOnly(!options.chords.empty());
        engine.SetChordLibrary(options.pLibrary);
        // This holds for refused transpositions as well, since ExpectRefused comes through here
        // too. Refusal is reported by HasFailed and not by the return value.
        EXPECT_NE(engine.Transpose(), 0);
        // A caller that passes pFailed judges the outcome itself. Without it a refusal is a test
        // failure.
        if (pFailed != nullptr)
            *pFailed = engine.HasFailed();
        else
            EXPECT_FALSE(engine.HasFailed());
        return static_cast<CTransposeScore::Type>(options.nType);
    }

    // The transposition as one undo step whose undo and redo give the saved bytes.
    static void TransposeAsStep(OperationTestDocument& document, const Options& options, const std::string& label)
    {
        // Run gets no pFailed here, so a refusal fails the test. The document is left transposed,
        // which lets callers read the new spelling right after this call.
        ExpectUndoRedoBytes(
            document, [&options](OperationTestDocument& doc, CScoreOperator& op) { Run(doc, op, options); }, label);
    }

    // A transposition that must fail: no step, the bytes as they were.
    static void ExpectRefused(OperationTestDocument& document, const Options& options, const std::string& label)
    {
        SCOPED_TRACE(label);
        // Both the bytes and the stack length are taken before the step opens, so that they
        // describe the document the cancelled step has to return to.
        const Bytes before = document.Save();
        const int32_t steps = document.UndoManager().GetUndoStackLength();
        bool bFailed = false;
        document.Operator().BeginOperation(0);
        Run(document, document.Operator(), options, &bFailed);
        // Cancelled rather than finished: a finished step could add an entry to the undo stack,
        // and the length compared below would then differ.
        document.Operator().CancelOperation();
        EXPECT_TRUE(bFailed);
        EXPECT_EQ(document.UndoManager().GetUndoStackLength(), steps);
        EXPECT_EQ(document.Save(), before);
    }
};

// All seven letters and the octave above the first, so that a wrong letter or octave anywhere in
// the scale shows up.
const std::vector<std::vector<std::string>> kCScale = {{"c'", "d'", "e'", "f'"}, {"g'", "a'", "b'", "c''"}};

// Drops the bar divisions, because Spelled and LilyPondTransposes both return one plain list of
// notes.
std::vector<std::string> Flat(const std::vector<std::vector<std::string>>& bars)
{
    std::vector<std::string> notes;
    for (const auto& bar : bars)
        notes.insert(notes.end(), bar.begin(), bar.end());
    return notes;
}

// What LilyPond writes for each music transposed from one pitch to another, in one run: the
// note names of every \displayLilyMusic, in order.
std::vector<std::vector<std::string>>
LilyPondTransposes(const std::vector<std::pair<std::string, std::vector<std::string>>>& cases)
{
    const std::string strBase = testing::TempDir() + "vq_transpose";
    {
        // The inner block closes the file, and so flushes it, before LilyPond is started on it
        // below.
        std::ofstream file(strBase + ".ly");
        file << "\\version \"2.24.0\"\n";
        for (const auto& [strTranspose, notes] : cases) {
            // The written line reads, for example, \displayLilyMusic \transpose c d { c'4 d'4 }.
            // Each note carries its duration, which is taken off again when the output is read.
            file << "\\displayLilyMusic \\transpose " << strTranspose << " {";
            for (const std::string& strNote : notes)
                file << ' ' << strNote << '4';
            file << " }\n";
        }
    }
    // Both output streams go into one file, so messages may stand between the printed music. Only
    // words between braces are collected below.
    const std::string strCommand = std::string(VQ_LILYPOND) + " -s -dno-print-pages -o '" + strBase + "' '" + strBase
                                   + ".ly' > '" + strBase + ".out' 2>&1";
    // An empty result means that LilyPond could not be run or reported an error. The caller must
    // compare the number of results before it indexes them.
    if (std::system(strCommand.c_str()) != 0)
        return {};
    // Each music prints as "{", the notes with their durations, "}", over one line or several.
    std::ifstream output(strBase + ".out");
    std::vector<std::vector<std::string>> results;
    bool bInside = false;
    for (std::string strWord; output >> strWord;) {
        // Each opening brace starts the next result, so results line up with the cases by order
        // alone.
        if (strWord == "{") {
            results.emplace_back();
            bInside = true;
        } else if (strWord == "}") {
            bInside = false;
        } else if (bInside) {
            // "d'4" becomes "d'", and a note printed without its duration passes unchanged. The
            // cast is needed because isdigit is undefined for negative char values.
            while (!strWord.empty() && std::isdigit(static_cast<unsigned char>(strWord.back())))
                strWord.pop_back();
            results.back().push_back(strWord);
        }
    }
    return results;
}

// The expected notes come from LilyPond, while the expected keys stand in the table. By interval
// the notes move and the key signature stays; to a key both change.
TEST_F(TransposeScoreTest, IntervalsAndKeysSpellAsLilyPondDoes)
{
    struct Case
    {
        const char* label;
        std::vector<std::vector<std::string>> music;
        int nKey;
        Options options;
        // LilyPond's \transpose pair that means the same.
        const char* transpose;
        // The key of the first bar afterwards, in fifths as KeyOf gives it.
        int nKeyAfter;
    };
    Options up2;
    up2.nFirst = 2;
    Options up6;
    up6.nFirst = 6;
    Options up12;
    up12.nFirst = 12;
    Options down3;
    down3.nFirst = 3;
    down3.nSecond = CTransposeScore::kDirectionDown;
    // An octave and 2 half steps make 14 in all, which in LilyPond's terms is from c to d'.
    Options upOctaveAnd2 = up2;
    upOctaveAnd2.nOctaves = 1;
    Options toD;
    toD.nType = CTransposeScore::kToKey;
    toD.nFirst = 2;
    // One fifth up from C sharp major, 7 sharps, would need 8 sharps. The key is held to 8 - 12 =
    // -4, A flat major, and the notes must be spelled with flats to match, hence the pair "cis
    // aes".
    Options upFifthToKey;
    upFifthToKey.nType = CTransposeScore::kToKey;
    upFifthToKey.nFirst = 1;
    Options toBbDown;
    toBbDown.nType = CTransposeScore::kToKey;
    toBbDown.nFirst = -2;
    toBbDown.nSecond = CTransposeScore::kDirectionDown;
    // These notes lie outside the key and carry their own accidentals, so the test covers an
    // accidental that has to move with its note.
    const std::vector<std::vector<std::string>> kAltered = {{"fis'", "bes'", "cis''", "ees'"}};
    const std::vector<std::vector<std::string>> kCSharpMajor = {{"cis'", "dis'", "eis'", "fis'"},
                                                                {"gis'", "ais'", "bis'", "cis''"}};
    const std::vector<Case> cases = {
        {"C major up 2", kCScale, 0, up2, "c d", 0},
        {"C major up 6", kCScale, 0, up6, "c fis", 0},
        {"C major up 12", kCScale, 0, up12, "c c'", 0},
        {"C major down 3", kCScale, 0, down3, "c a,", 0},
        {"C major up an octave and 2", kCScale, 0, upOctaveAnd2, "c d'", 0},
        {"F sharp and B flat up 2", kAltered, 0, up2, "c d", 0},
        {"C to D major", kCScale, 0, toD, "c d", 2},
        {"C sharp major up a fifth, held to A flat", kCSharpMajor, 7, upFifthToKey, "cis aes", -4},
        {"C to B flat major, down", kCScale, 0, toBbDown, "c bes,", -2},
    };
    // The cases are gathered first and handed over together, so that LilyPond starts once and not
    // once per case.
    std::vector<std::pair<std::string, std::vector<std::string>>> lily;
    std::vector<std::vector<std::string>> ours;
    for (const Case& c : cases) {
        OperationTestDocument document;
        Music(document, {c.music}, c.nKey, static_cast<int>(c.music.size()));
        document.Finish();
        // The spelling is checked before anything moves. This proves that writing and reading the
        // names agree, so a later difference can be laid to the transposition.
        ASSERT_EQ(Spelled(document), Flat(c.music)) << c.label;
        TransposeAsStep(document, c.options, c.label);
        ours.push_back(Spelled(document));
        EXPECT_EQ(KeyOf(document, 0), c.nKeyAfter) << c.label;
        lily.emplace_back(c.transpose, Flat(c.music));
    }
    const auto expected = LilyPondTransposes(lily);
    // This has to stop the test, since with fewer results the loop below would read past the end
    // of expected.
    ASSERT_EQ(expected.size(), cases.size()) << "lilypond (Debian lilypond 2.24) did not run";
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ours[i], expected[i]) << cases[i].label;
}

// The change in fifths applies to each signature in the range and not just to the first: 0 + 2 = 2
// and 1 + 2 = 3.
TEST_F(TransposeScoreTest, AKeyChangeInsideTheRangeMovesWithIt)
{
    // C major, then G major from the second bar: to D major the change becomes A major.
    OperationTestDocument document;
    Music(document, {{{"c'", "e'", "g'", "c''"}, {"g'", "b'", "d''", "f''"}}}).Key(0, 1, 1);
    document.Finish();
    // The last note was written as a plain f'' and reads as fis'' because of the G major signature
    // in its bar.
    ASSERT_EQ(Spelled(document), (std::vector<std::string>{"c'", "e'", "g'", "c''", "g'", "b'", "d''", "fis''"}));
    Options toD;
    toD.nType = CTransposeScore::kToKey;
    toD.nFirst = 2;
    TransposeAsStep(document, toD, "C to D with G inside");
    EXPECT_EQ(KeyOf(document, 0), 2);
    EXPECT_EQ(KeyOf(document, 1), 3);
    EXPECT_EQ(Spelled(document), (std::vector<std::string>{"d'", "fis'", "a'", "d''", "a'", "cis''", "e''", "gis''"}));
    for (int column = 0; column < 2; ++column) {
        for (CMeasureChunk* pChunk : document.Measure(0, column)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                // The stored accidental is tested, not the sounding one. Spelled alone would not
                // notice a sharp written on a note that its key already raises.
                EXPECT_EQ(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0))->GetFirstNote()->GetAccidental(), 0)
                    << "every note belongs to its key";
            }
        }
    }
}

// A staff that has no key signature is in C as much as one that shows C: to a key it gets the
// new key where the range starts, and, when the range ends before the staff does, C again
// after it, so the bars after the range sound and read as before. A drum staff gets none.
TEST_F(TransposeScoreTest, ToAKeyAStaffWithoutAKeySignatureGetsTheNewOne)
{
    struct Case
    {
        const char* label;
        // Passed on as Options::nBars: -1 takes the whole staff, 1 only its first bar.
        int nBars;
        std::vector<int> keysAfter;
        std::vector<std::string> spelled;
    };
    const std::vector<std::vector<std::string>> kMusic = {
        {"c'", "d'", "e'", "f'"}, {"g'", "a'", "b'", "c''"}, {"f'", "e'", "d'", "c'"}};
    const Case cases[] = {
        {"the whole staff",
         -1,
         {2, 2, 2},
         {"d'", "e'", "fis'", "g'", "a'", "b'", "cis''", "d''", "g'", "fis'", "e'", "d'"}},
        {"the first bar", 1, {2, 0, 0}, {"d'", "e'", "fis'", "g'", "g'", "a'", "b'", "c''", "f'", "e'", "d'", "c'"}},
    };
    for (const Case& c : cases) {
        OperationTestDocument document;
        // The second staff gets an empty list, so Music writes no notes on it. Its treble clef is
        // then replaced by a percussion clef and it receives a single whole note.
        ScoreBuilder& grid = Music(document, {kMusic, {}}, kNoKey, 3);
        grid.Clef(1, 0, CLEF_PERCUSSION);
        grid.Chord(1, 0, 0, 0, CDurationChunk::kWhole, 0, {kBottomLine + 3});
        document.Finish();
        Options toD;
        toD.nType = CTransposeScore::kToKey;
        toD.nFirst = 2;
        toD.nBars = c.nBars;
        TransposeAsStep(document, toD, c.label);
        std::vector<int> keys;
        for (int column = 0; column < 3; ++column)
            keys.push_back(KeyOf(document, column));
        // KeyOf gives 0 for C and for no signature alike, so in the second case this shows that D
        // major ends after the first bar, not how that is written.
        EXPECT_EQ(keys, c.keysAfter) << c.label;
        EXPECT_EQ(Spelled(document), c.spelled) << c.label;
        for (int column = 0; column < 3; ++column) {
            for (CMeasureChunk* pChunk : document.Measure(0, column)->GetChunks()) {
                if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk)) {
                    EXPECT_EQ(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0))->GetFirstNote()->GetAccidental(), 0)
                        << c.label << ": every note belongs to its key";
                }
            }
        }
        // Asked for directly, because KeyOf would give 0 for a drum staff that had wrongly
        // received a C signature.
        EXPECT_EQ(document.Measure(1, 0)->GetKeySignature(), nullptr) << c.label << ": the drum staff";
    }
}

// By interval the letter moves by a fixed count for the half steps, and the accidental makes up
// the rest: cis' up 6 moves three letters to f and needs two sharps, fisis'. The enharmonic option
// turns such double accidentals into the plain note, g', and leaves single ones such as ais'
// alone.
TEST_F(TransposeScoreTest, StrategiesAndEnharmonicSpelling)
{
    struct Case
    {
        const char* label;
        std::vector<std::vector<std::string>> music;
        int nHalfSteps;
        int nStrategy;
        bool bEnharmonic;
        std::vector<std::string> expected;
    };
    // Up one half step, c', d' and g' land between two natural notes and have two possible
    // spellings, while e' becomes f' under each strategy.
    const std::vector<std::vector<std::string>> kChromatic = {{"c'", "d'", "e'", "g'"}};
    const std::vector<std::vector<std::string>> kSharps = {{"cis'", "ais'", "e'", "g'"}};
    const Case cases[] = {
        {"by interval", kChromatic, 1, CTransposeScore::kStrategyByInterval, false, {"des'", "ees'", "f'", "aes'"}},
        {"prefer sharps", kChromatic, 1, CTransposeScore::kStrategyPreferSharps, false, {"cis'", "dis'", "f'", "gis'"}},
        {"prefer flats", kChromatic, 1, CTransposeScore::kStrategyPreferFlats, false, {"des'", "ees'", "f'", "aes'"}},
        {"double sharps",
         kSharps,
         6,
         CTransposeScore::kStrategyByInterval,
         false,
         {"fisis'", "disis''", "ais'", "cis''"}},
        {"enharmonicaly", kSharps, 6, CTransposeScore::kStrategyByInterval, true, {"g'", "e''", "ais'", "cis''"}},
    };
    for (const Case& c : cases) {
        OperationTestDocument document;
        Music(document, {c.music}, 0, 1);
        document.Finish();
        Options options;
        options.nFirst = c.nHalfSteps;
        options.nStrategy = c.nStrategy;
        options.bEnharmonic = c.bEnharmonic;
        TransposeAsStep(document, options, c.label);
        EXPECT_EQ(Spelled(document), c.expected) << c.label;
    }
}

// The note keeps its line or space and its accidental, and takes the name it would have in the
// other clef. The bottom line, e' in treble, is g, in bass; the top line's fis'' becomes ais. Each
// octave asked for is then added to that.
TEST_F(TransposeScoreTest, ByClefReadsTheNotesInTheOtherClef)
{
    struct Case
    {
        const char* label;
        int nClef;
        int nOctaves;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"as bass", CLEF_BASS, 0, {"g,", "b,", "d", "ais"}},
        {"as alto", CLEF_ALTO, 0, {"f", "a", "c'", "gis'"}},
        {"as bass, an octave up", CLEF_BASS, 1, {"g", "b", "d'", "ais'"}},
        {"as alto, an octave down", CLEF_ALTO, -1, {"f,", "a,", "c", "gis"}},
    };
    for (const Case& c : cases) {
        OperationTestDocument document;
        Music(document, {{{"e'", "g'", "b'", "fis''"}}}, 0, 1);
        document.Finish();
        Options options;
        options.nType = CTransposeScore::kByClef;
        options.nFirst = c.nClef;
        options.nOctaves = c.nOctaves;
        TransposeAsStep(document, options, c.label);
        EXPECT_EQ(Spelled(document), c.expected) << c.label;
        // The other clef is used only for reading. The staff keeps its treble clef and the notes
        // are moved to where the new pitches stand in it.
        EXPECT_EQ(document.Measure(0, 0)->GetBeginingClef()->GetClefType(), CLEF_TREBLE) << "the clef stays";
    }
}

TEST_F(TransposeScoreTest, StaffVoiceAndSelectedChordFilters)
{
    const std::vector<std::string> kUnchanged = {"c'", "d'", "e'", "f'"};
    const std::vector<std::string> kUp = {"d'", "e'", "fis'", "g'"};
    {
        OperationTestDocument document;
        Music(document, {{kUnchanged}, {kUnchanged}}, 0, 1);
        document.Finish();
        Options options;
        options.nFirst = 2;
        // Row 1, the second staff. The first holds the same notes, so it shows directly what was
        // left alone.
        options.nPart = 1;
        TransposeAsStep(document, options, "second staff");
        EXPECT_EQ(Spelled(document, 0), kUnchanged);
        EXPECT_EQ(Spelled(document, 1), kUp);
    }
    {
        OperationTestDocument document;
        ScoreBuilder& grid = Music(document, {{kUnchanged}}, 0, 1);
        // A second voice below the first.
        for (int i = 0; i < 4; ++i)
            grid.Chord(0, 0, i * kQuarterStep, 1, CDurationChunk::kQuarter, 0,
                       {kBottomLine - 4 + static_cast<uint32_t>(i)});
        document.Finish();
        // Four steps below the bottom line is letter pitch 33, the a below middle C. The voice
        // filter of Spelled is checked here before the result relies on it.
        ASSERT_EQ(Spelled(document, 0, 1), (std::vector<std::string>{"a", "b", "c'", "d'"}));
        Options options;
        options.nFirst = 2;
        options.nVoice = 1;
        TransposeAsStep(document, options, "second voice");
        EXPECT_EQ(Spelled(document, 0, 0), kUnchanged);
        EXPECT_EQ(Spelled(document, 0, 1), (std::vector<std::string>{"b", "cis'", "d'", "e'"}));
    }
    {
        OperationTestDocument document;
        Music(document, {{kUnchanged}}, 0, 1);
        document.Finish();
        Options options;
        options.nFirst = 2;
        std::vector<CStemChunk*> stems;
        for (CMeasureChunk* pChunk : document.Measure(0, 0)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                stems.push_back(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0)));
        }
        // Guards the indexes used next.
        ASSERT_EQ(stems.size(), 4u);
        // One chord is selected by its stem and the other by one of its notes. Both ways must
        // count, so the second and third notes move and the outer two stay.
        options.chords = {stems[1], stems[2]->GetFirstNote()};
        TransposeAsStep(document, options, "selected chords");
        EXPECT_EQ(Spelled(document), (std::vector<std::string>{"c'", "e'", "fis'", "f'"}));
    }
}

TEST_F(TransposeScoreTest, DrumStavesStayAndTablatureFollowsThroughItsFrets)
{
    OperationTestDocument document;
    auto& grid = document.Builder().AddPart(3, 1, "Band");
    grid.Time(0, 4, 4).Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_PERCUSSION).Tablature(2, 0);
    for (int i = 0; i < 4; ++i) {
        grid.Chord(0, 0, i * kQuarterStep, 0, CDurationChunk::kQuarter, 0, {kBottomLine + static_cast<uint32_t>(i)});
        grid.Chord(1, 0, i * kQuarterStep, 0, CDurationChunk::kQuarter, 0, {kBottomLine + 3});
    }
    // The pairs are string and fret: string 2 at fret 3 and string 4 open.
    CTabulatureStemChunk* pTab = grid.TabStem(2, 0, 0, 0, CDurationChunk::kWhole, 0, {{2, 3}, {4, 0}});
    document.Builder().PageTemplate(0, 77724, 100584);
    document.Finish();
    ASSERT_NE(pTab, nullptr);
    std::vector<int> before;
    for (CTabulatureNoteChunk* pNote : pTab->GetNotes())
        before.push_back(pNote->GetMidiPitch());
    // Reads the written staff positions rather than pitches, since a drum note must stay on its
    // line or space. It is called before and after the transposition.
    const auto drums = [&document] {
        std::vector<uint32_t> positions;
        for (CMeasureChunk* pChunk : document.Measure(1, 0)->GetChunks()) {
            if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
                positions.push_back(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0))->GetFirstNote()->GetPosition());
        }
        return positions;
    };
    const std::vector<uint32_t> drumsBefore = drums();
    Options options;
    options.nFirst = 2;
    TransposeAsStep(document, options, "band up 2");
    EXPECT_EQ(drums(), drumsBefore);
    EXPECT_EQ(Spelled(document, 0), (std::vector<std::string>{"fis'", "g'", "a'", "b'"}));
    ASSERT_EQ(pTab->GetNotes().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Tablature is compared by sounding pitch, because the same pitch can be reached on
        // several strings.
        EXPECT_EQ(pTab->GetNotes()[i]->GetMidiPitch(), before[i] + 2) << i;
        EXPECT_EQ(pTab->GetNotes()[i]->GetString(), i == 0 ? 2 : 4) << "the string stays when it can";
    }
    // The string is kept, so two half steps are two frets: 3 + 2 = 5.
    EXPECT_EQ(pTab->GetNotes()[0]->GetFret(), 5);

    // Up to a pitch no string reaches: refused whole, the other staves included.
    CMeasure* pMeasure = document.Measure(2, 0);
    // Finds the string that sounds highest when open by comparing pitches, so the test does not
    // depend on which way the strings are numbered.
    int nTop = 0;
    for (int string = 0; string < 6; ++string) {
        if (pMeasure->GetMidiPitchForTabulature(string, 0) > pMeasure->GetMidiPitchForTabulature(nTop, 0))
            nTop = string;
    }
    // A finished step of its own, so the raised note is already part of the bytes that
    // ExpectRefused takes as its starting point.
    document.Operator().BeginOperation(0);
    pTab->GetNotes()[0]->SetParam(&document.Operator(), CTabulatureNoteChunk::kParamString, nTop);
    pTab->GetNotes()[0]->SetParam(&document.Operator(), CTabulatureNoteChunk::kParamFret,
                                  CTabulatureNoteChunk::kMaxChosenFret);
    document.Operator().FinishOperation();
    ExpectRefused(document, options, "beyond the top fret");
}

// Only the last note would leave the range, yet none of the four may move.
TEST_F(TransposeScoreTest, ANoteLeavingTheMidiRangeRefusesTheWhole)
{
    OperationTestDocument document;
    // G of the tenth octave sounds 127.
    Music(document, {{{"c'", "d'", "e'", "g''''''"}}}, 0, 1);
    document.Finish();
    std::vector<int> pitches;
    for (CMeasureChunk* pChunk : document.Measure(0, 0)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
            pitches.push_back(dynamic_cast<CStemChunk*>(pVE->GetVoiceChunk(0))->GetFirstNote()->GetMidiPitch(false));
    }
    // The test depends on this note being exactly at the upper limit, so that a single half step
    // is enough to pass it.
    ASSERT_EQ(pitches.back(), 127);
    Options options;
    options.nFirst = 1;
    ExpectRefused(document, options, "127 + 1");
    options.nFirst = 0;
    options.nOctaves = 0;
    // By clef the limit holds after the octaves are added. Read in bass, e' is g, or 43, and seven
    // octaves bring it to 43 + 84 = 127, still allowed; the high G, read as a B at 107, goes far
    // beyond.
    options.nType = CTransposeScore::kByClef;
    options.nFirst = CLEF_BASS;
    options.nOctaves = 7;
    ExpectRefused(document, options, "read seven octaves up");
}

// The three transpositions build on one another: C goes down to B flat, up to D, up to C and at
// last up to E. Each expectation starts from the result of the step before.
TEST_F(TransposeScoreTest, RestsStemsAndChordSymbolsFollow)
{
    OperationTestDocument document;
    auto& grid = document.Builder().AddPart(1, 1, "Lead");
    grid.Time(0, 4, 4).Clef(0, 0, CLEF_TREBLE).Key(0, 0, 0);
    // B on the middle line, stem down; a rest; G7/B and C symbols with diagrams.
    CStemChunk* pStem = grid.Chord(0, 0, 0, 0, CDurationChunk::kHalf, 0, {kBottomLine + 4});
    CRestChunk* pRest = grid.Rest(0, 0, 2 * kQuarterStep, 0, CDurationChunk::kHalf);
    CGuitarChunkData g7;
    g7.MxSetDefault();
    // The first number is the root's letter counted from C = 1, so 5 is G, and the second is the
    // bass note, 7 for B. A bass of 0 means that none is named.
    g7.SetChordData(5, 7, "", "7", "");
    CGuitarChunkData c;
    c.MxSetDefault();
    c.SetChordData(1, 0, "maj", "", "");
    CGuitarChordChunk* pG7 = grid.GuitarChord(0, 0, 0, g7);
    CGuitarChordChunk* pC = grid.GuitarChord(0, 0, 2 * kQuarterStep, c);
    document.Builder().PageTemplate(0, 77724, 100584);
    document.Finish();
    // A negative height is a stem that points down. The later checks mean something only if it
    // starts that way.
    ASSERT_LT(pStem->GetOwnHeight(), 0);
    const uint32_t nRest = pRest->GetBasePitch();

    Options down2;
    down2.nFirst = 2;
    down2.nSecond = CTransposeScore::kDirectionDown;
    down2.bMoveRests = true;
    TransposeAsStep(document, down2, "down 2 with rests");
    EXPECT_GT(pStem->GetOwnHeight(), 0) << "A below the middle line takes its stem up";
    // Two half steps are one letter, so the rest moves by one staff step.
    EXPECT_EQ(pRest->GetBasePitch(), nRest - 1);
    std::string strName;
    pG7->GetData().ConstructChordName(strName, false);
    EXPECT_EQ(strName, "F7/A");
    strName.clear();
    pC->GetData().ConstructChordName(strName, false);
    EXPECT_EQ(strName, "BbM");
    // Two frets below the diagram's first fret of 1 would be off the neck, so it moves an octave
    // up: 1 - 2 + 12 = 11.
    EXPECT_EQ(pC->GetData().GetFirstFret(), 11);

    Options up4;
    // The note goes from a' to cis'', above the middle line, where an adjusted stem would turn
    // down. With the adjustment off it must keep pointing up.
    up4.nFirst = 4;
    up4.bAdjustStems = false;
    TransposeAsStep(document, up4, "up 4 without stems");
    EXPECT_GT(pStem->GetOwnHeight(), 0) << "the stem stays as it was";
    strName.clear();
    pG7->GetData().ConstructChordName(strName, false);
    EXPECT_EQ(strName, "A7/C#");
    strName.clear();
    pC->GetData().ConstructChordName(strName, false);
    EXPECT_EQ(strName, "DM");
    // From 11 four frets up would be 15, which is brought down an octave to 3.
    EXPECT_EQ(pC->GetData().GetFirstFret(), 3) << "two frets above C's diagram";
    EXPECT_EQ(pRest->GetBasePitch(), nRest - 1) << "rests stay without the check";

    // With the attach mode the library's diagram of the new chord comes instead.
    CGuchLibrary library;
    CGuitarChunkData e = c;
    e.SetChordData(3, 0, "maj", "", "");
    // Only the bits of the first fret are replaced by 7; the other bits of position keep their
    // values. Fret 7 and the changed first string make this diagram recognisable later.
    e.position = static_cast<unsigned char>((e.position & ~CGuitarChunkData::kFirstFretMask) | 7);
    e.strings[0] = 0x0013;
    library.Add(e);
    Options attach = down2;
    // D up 10 half steps is C, for which the library holds no diagram. The symbol must still get
    // its new name.
    attach.nFirst = 10;
    attach.nSecond = CTransposeScore::kDirectionUp;
    attach.nAttach = 1;
    attach.pLibrary = &library;
    TransposeAsStep(document, attach, "up 10 from the library");
    strName.clear();
    pC->GetData().ConstructChordName(strName, false);
    EXPECT_EQ(strName, "CM");
    Options attachE = attach;
    // From C, four half steps lead to E, the one chord in the library, so the diagram read below
    // has to be the stored one and not C's moved along the neck.
    attachE.nFirst = 4;
    TransposeAsStep(document, attachE, "up 4 to E from the library");
    EXPECT_EQ(pC->GetData().GetFirstFret(), 7);
    EXPECT_EQ(pC->GetData().strings[0], 0x0013);
}

// These static rules need no document, so they are tested outside the fixture.
TEST(TransposeScoreRules, KeysHeldAndIntervalsSized)
{
    // A key stays as it is up to 7 sharps or flats. Beyond that, twelve fifths are taken off or
    // added, which gives the same sounding key: 8 - 12 = -4 and -9 + 12 = 3.
    EXPECT_EQ(CTransposeScore::HoldKey(8), -4);
    EXPECT_EQ(CTransposeScore::HoldKey(-9), 3);
    EXPECT_EQ(CTransposeScore::HoldKey(7), 7);
    // Entry n is the number of letters that n half steps move. 6 counts as three letters, which is
    // why C up 6 is F sharp and not G flat. Downward the same counts apply with a minus sign.
    const int letters[] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7};
    for (int n = 0; n <= 12; ++n) {
        EXPECT_EQ(CTransposeScore::LettersForHalfSteps(n), letters[n]) << n;
        EXPECT_EQ(CTransposeScore::LettersForHalfSteps(-n), -letters[n]) << n;
    }
    // Two fifths are 14 half steps, reduced to 2 within the octave. Downward the same key is
    // reached by 2 - 12 = -10, but no change of key stays at 0 and does not become a whole octave
    // down.
    EXPECT_EQ(CTransposeScore::HalfStepsForKeyChange(2, CTransposeScore::kDirectionUp), 2);
    EXPECT_EQ(CTransposeScore::HalfStepsForKeyChange(2, CTransposeScore::kDirectionDown), -10);
    EXPECT_EQ(CTransposeScore::HalfStepsForKeyChange(0, CTransposeScore::kDirectionDown), 0);
}

} // namespace
} // namespace vq::test
