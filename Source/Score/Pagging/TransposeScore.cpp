/*
 * Transposes the selected measures by clef, to a key or by interval, in two passes. SetupTranspose
 * must come first, since it stores the operator and the numbers that the passes read; Transpose
 * then hands Run to the view's job runner, or to a progress object when there is no view. Run
 * first collects the measures and fills lists of targets for keys, notes, tablature, rests, stems
 * and chord symbols, and it gives up there if a note has no place to go. Only then does it apply
 * the lists, keys before notes and notes before stems. The outcome is left in m_bFailed and
 * m_bCancelled.
 */
#include "Score/Pagging/TransposeScore.h"

#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Selection/Selection.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpGuitarChordAtoms.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Pagging/ScoreContextView.h"
#include "Score/Setup/GuchLibrary.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

namespace vq {

namespace {

// One step along the circle of fifths is seven half steps and four letters, as from C up to G.
// Keys are counted in these steps, sharps positive and flats negative.
constexpr int kHalfStepsPerFifth = 7;
constexpr int kLettersPerFifth = 4;
constexpr int kOctave = 12;
constexpr int kLetters = 7;
constexpr int kLowestPitch = 0;
constexpr int kHighestPitch = 127;
constexpr int kMaxAlteration = 2;
// An enharmonic key lies twelve fifths away.
constexpr int kEnharmonicFifths = 12;
// A stem's middle-line position word, as the stem rule reads it.
constexpr int64_t kMiddleLine = 0x88004;
// The notes planned between two looks at the Cancel button.
constexpr size_t kNotesPerPoll = 64;

// Letters C to B in the order sharps and flats enter a key.
constexpr std::array<int, kLetters> kSharpOrder = {3, 0, 4, 1, 5, 2, 6};
// This is the sharp order reversed: flats enter from B, sharps from F.
constexpr std::array<int, kLetters> kFlatOrder = {6, 2, 5, 1, 4, 0, 3};
// Letters moved by an interval of 0 to 11 half steps.
constexpr std::array<int, kOctave> kLettersOfInterval = {0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};

// The result lies in 0 to m - 1 for negative n too, where the plain remainder would be negative:
// Modulo(-1, 7) is 6.
int Modulo(int n, int m)
{
    return ((n % m) + m) % m;
}

// Rounds towards minus infinity, so that it pairs with Modulo: n equals m * FloorDiv(n, m) +
// Modulo(n, m). FloorDiv(-1, 7) is -1, where plain division would give 0.
int FloorDiv(int n, int m)
{
    return n >= 0 ? n / m : -((-n + m - 1) / m);
}

// The half steps of a natural letter pitch above C of octave 0.
int NaturalSemitones(int nLetterPitch)
{
    // A letter pitch is 7 * octave + letter. For -1 the letter is 6 (B) and the octave -1, which
    // gives 11 - 12 = -1, one half step below C of octave 0.
    return NotePitch::GetMidiPitchForLetterPitch(Modulo(nLetterPitch, kLetters), 0)
           + kOctave * FloorDiv(nLetterPitch, kLetters);
}

// The alteration a key of so many fifths gives a letter.
int KeyAlteration(int nKeyFifths, int nLetter)
{
    // Beyond seven fifths each letter is already altered, so the count stops there and the table
    // is not overrun. For -2 the first two flats count: B and E give -1, the other letters 0. For
    // 0 the loop does not run.
    const int nCount = std::min(std::abs(nKeyFifths), kLetters);
    const auto& order = nKeyFifths > 0 ? kSharpOrder : kFlatOrder;
    for (int i = 0; i < nCount; ++i) {
        if (order[static_cast<size_t>(i)] == nLetter)
            return nKeyFifths > 0 ? 1 : -1;
    }
    return 0;
}

// An alteration of 0 gives the code of a written natural sign, not "no sign". Callers pass a plain
// 0 to ChangeAccidental when no sign is needed.
uint8_t AccidentalCode(int nAlteration)
{
    switch (nAlteration) {
    case 2:
        return static_cast<uint8_t>(NotePitch::kDoubleSharp);
    case 1:
        return static_cast<uint8_t>(NotePitch::kSharp);
    case -1:
        return static_cast<uint8_t>(NotePitch::kFlat);
    case -2:
        return static_cast<uint8_t>(NotePitch::kDoubleFlat);
    default:
        return static_cast<uint8_t>(NotePitch::kNatural);
    }
}

// The staff's index in its system manager, or -1 when the measure has no staff or the staff no
// manager. CollectMeasures filters and sorts by it.
int StaffRow(const CMeasure* pMeasure)
{
    const CStaff* pStaff = pMeasure->GetStaff();
    const CSystemManager* pManager = pStaff != nullptr ? pStaff->GetSystemManager() : nullptr;
    return pManager != nullptr ? pManager->FindStaffPosition(pStaff) : -1;
}

// The counterpart of StaffRow for the horizontal place, with the same -1 when a link is absent.
int ColumnOf(const CMeasure* pMeasure)
{
    const CSystem* pSystem = pMeasure->GetSystem();
    const CSystemManager* pManager = pSystem != nullptr ? pSystem->GetSystemManager() : nullptr;
    return pManager != nullptr ? pManager->FindSystemPosition(pSystem) : -1;
}

// Returns 0 when no clef is in force. Callers must test for that before they use the type less one
// as a table index.
int ClefTypeAt(const CVerticalEventChunk* pVE, uint32_t nSide)
{
    const CVeBaseChunk* pInForce = pVE != nullptr ? pVE->GetInForceForSide(nSide) : nullptr;
    const CClefChunk* pClef = pInForce != nullptr ? pInForce->GetClef() : nullptr;
    return pClef != nullptr ? pClef->GetEffectiveType() : 0;
}

// The mean of the stem's outer position words: 0x88002 and 0x88006 give 0x88004, which is
// kMiddleLine.
int64_t StemCentre(const CStemChunk& stem)
{
    return (int64_t{stem.GetHiPitch()} + stem.GetLoPitch()) / 2;
}

// A chord symbol's root or bass byte as a letter (0 C .. 6 B) and alteration; false without one.
bool ReadChordNote(unsigned char nNote, int& nLetter, int& nAlteration)
{
    // The letter is stored one higher than its number, so 0 means that there is no note. Should
    // both sign bits be set, the sharp wins.
    const int nCode = nNote & CGuitarChunkData::kLetterMask;
    if (nCode < 1 || nCode > kLetters)
        return false;
    nLetter = nCode - 1;
    nAlteration = (nNote & CGuitarChunkData::kSharp) != 0 ? 1 : (nNote & CGuitarChunkData::kFlat) != 0 ? -1 : 0;
    return true;
}

// The inverse of ReadChordNote. Only the sign of the alteration is kept, so the caller must have
// brought it down to -1, 0 or 1 first.
unsigned char WriteChordNote(int nLetter, int nAlteration)
{
    auto nNote = static_cast<unsigned char>(nLetter + 1);
    if (nAlteration > 0)
        nNote |= CGuitarChunkData::kSharp;
    else if (nAlteration < 0)
        nNote |= CGuitarChunkData::kFlat;
    return nNote;
}

} // namespace

CTransposeScore::CTransposeScore(CScoreContext* pContext, const CSelection* pSelection, int, int, int, int nOldKey,
                                 int nNewKey, int nPart, int nVoice, bool bAdjustStems, bool bTransposeSymbols,
                                 int nType, int nStrategy, int nOldClef, bool bMoveRests)
    : m_pContext(pContext), m_pSelection(std::make_unique<CSelection>()), m_nOldKey(nOldKey), m_nNewKey(nNewKey),
      m_nPart(nPart), m_nVoice(nVoice), m_bAdjustStems(bAdjustStems), m_bTransposeSymbols(bTransposeSymbols),
      m_nType(nType), m_nStrategy(nStrategy), m_nOldClef(nOldClef), m_bMoveRests(bMoveRests)
{
    if (pSelection != nullptr)
        *m_pSelection = *pSelection;
    // A selection that holds only chunks gets its measures derived here, because CollectMeasures
    // walks the measure list and nothing else.
    if (m_pSelection->GetMeasures().empty())
        m_pSelection->GetMeasuresFromChunks();
}

CTransposeScore::~CTransposeScore() = default;

// Two fifths up are 14 half steps, folded to 2; downwards the same change is 2 - 12 = -10. A
// change that folds to 0 stays 0 in both directions.
int CTransposeScore::HalfStepsForKeyChange(int nFifths, int nDirection)
{
    const int nUp = Modulo(nFifths * kHalfStepsPerFifth, kOctave);
    return nDirection == kDirectionDown && nUp != 0 ? nUp - kOctave : nUp;
}

// Works on the size and puts the sign back, so that up and down are symmetrical. For -14 the size
// is one octave and 2 half steps: 7 + 1 = 8 letters, hence -8.
int CTransposeScore::LettersForHalfSteps(int nHalfSteps)
{
    const int nSize = std::abs(nHalfSteps);
    const int nLetters = kLettersOfInterval[static_cast<size_t>(nSize % kOctave)] + kLetters * (nSize / kOctave);
    return nHalfSteps < 0 ? -nLetters : nLetters;
}

// Swaps a key with too many signs for its enharmonic twin. The planned signatures and MoveFor must
// both go through this, or the notes would move to another key than the one written.
int CTransposeScore::HoldKey(int nFifths)
{
    while (nFifths > kMaxFifths)
        nFifths -= kEnharmonicFifths;
    while (nFifths < -kMaxFifths)
        nFifths += kEnharmonicFifths;
    return nFifths;
}

// Takes the first letter that fits in each of three rounds. The third round cannot come up empty,
// since each pitch class that is not a natural has both a sharp and a flat spelling. Pitch 61 in a
// key of 0 fifths becomes C sharp, or D flat when flats are preferred.
CTransposeScore::Spelling CTransposeScore::SpellPitch(int nMidiPitch, int nKeyFifths, bool bPreferFlats)
{
    const int nClass = Modulo(nMidiPitch, kOctave);
    const auto alterationOf = [nClass](int nLetter) {
        int nAlteration = Modulo(nClass - NaturalSemitones(nLetter), kOctave);
        // Folds the difference into -5 to 6, so that a letter just above the pitch counts as a
        // flat: 11 becomes -1.
        if (nAlteration > kOctave / 2)
            nAlteration -= kOctave;
        return nAlteration;
    };
    int nLetter = -1;
    // A note of the key, then a natural, then the preferred accidental.
    for (int letter = 0; letter < kLetters && nLetter < 0; ++letter) {
        if (alterationOf(letter) == KeyAlteration(nKeyFifths, letter))
            nLetter = letter;
    }
    for (int letter = 0; letter < kLetters && nLetter < 0; ++letter) {
        if (alterationOf(letter) == 0)
            nLetter = letter;
    }
    for (int letter = 0; letter < kLetters && nLetter < 0; ++letter) {
        if (alterationOf(letter) == (bPreferFlats ? -1 : 1))
            nLetter = letter;
    }
    Spelling spelling;
    spelling.nAlteration = alterationOf(nLetter);
    // The alteration comes off before the octave is taken, since it may cross C. Pitch 60 spelled
    // as B sharp gives 60 - 1 - 11 = 48, thus octave 4 and letter pitch 34, not octave 5.
    const int nOctaveNumber = FloorDiv(nMidiPitch - spelling.nAlteration - NaturalSemitones(nLetter), kOctave);
    spelling.nLetterPitch = kLetters * nOctaveNumber + nLetter;
    return spelling;
}

// The meaning of the two numbers depends on the type. By clef, nFirst is the new clef and nSecond
// the octaves; to a key, nFirst is the change in fifths; by interval, it is the half steps. In the
// last two cases nSecond is the direction.
void CTransposeScore::SetupTranspose(CScoreOperator* pOperator, int nFirst, int nSecond, int nChordAttachMode)
{
    m_pOperator = pOperator;
    m_nFirst = nFirst;
    m_nSecond = nSecond;
    m_bAttachFromLibrary = nChordAttachMode != 0;
    if (m_nType == kByClef)
        m_nOctaves = nSecond;
}

int CTransposeScore::KeyFifthsOf(const CMeasure* pMeasure)
{
    const CKeySignatureChunk* pKey = pMeasure != nullptr ? pMeasure->GetKeySignature() : nullptr;
    return pKey != nullptr ? pKey->GetMidiValue() : 0;
}

// The half steps and letters that a note of this measure moves. To a key, the result can differ
// between measures, because it starts from the key in force in each.
CTransposeScore::Move CTransposeScore::MoveFor(const CMeasure* pMeasure) const
{
    Move move;
    const bool bDown = m_nSecond == kDirectionDown;
    if (m_nType == kByInterval) {
        // Octaves count in the direction chosen; a negative count turns back against it.
        const int nSize = std::abs(m_nFirst) + kOctave * m_nOctaves;
        // With nFirst 3 and -1 octaves the size is 3 - 12 = -9, so the choice "up" moves nine half
        // steps down.
        move.nHalfSteps = bDown ? -nSize : nSize;
        move.nLetters = LettersForHalfSteps(move.nHalfSteps);
        return move;
    }
    // To a key: from the key in force here to where it is held, so that the accidentals keep
    // their relation to the key.
    const int nOld = KeyFifthsOf(pMeasure);
    const int nFifths = HoldKey(nOld + m_nFirst) - nOld;
    // From 0 to 2 fifths gives 14 mod 12 = 2 half steps and 8 mod 7 = 1 letter, so C goes to D.
    // Downwards these become -10 and -6, the D below.
    move.nHalfSteps = Modulo(kHalfStepsPerFifth * nFifths, kOctave);
    move.nLetters = Modulo(kLettersPerFifth * nFifths, kLetters);
    if (bDown && move.nHalfSteps != 0) {
        move.nHalfSteps -= kOctave;
        move.nLetters -= kLetters;
    }
    // A change by twelve fifths moves no half step: its letter step is a second, not a seventh.
    const int nNatural = NaturalSemitones(move.nLetters);
    // For twelve fifths up the half steps are 0 and the letters 48 mod 7 = 6. Six letters span 11
    // half steps, and 0 - 11 is below -6, so the letters become -1.
    if (move.nHalfSteps - nNatural > kOctave / 2)
        move.nLetters += kLetters;
    else if (move.nHalfSteps - nNatural < -kOctave / 2)
        move.nLetters -= kLetters;
    move.nHalfSteps += (bDown ? -kOctave : kOctave) * m_nOctaves;
    move.nLetters += (bDown ? -kLetters : kLetters) * m_nOctaves;
    return move;
}

// Drops nulls and repeats, since a measure planned twice would be moved twice. A negative m_nPart
// takes in all staves; otherwise a measure whose staff row cannot be found (-1) is left out.
std::vector<CMeasure*> CTransposeScore::CollectMeasures() const
{
    std::vector<std::tuple<int, int, CMeasure*>> keyed;
    std::set<CMeasure*> seen;
    for (CMeasure* pMeasure : m_pSelection->GetMeasures()) {
        if (pMeasure == nullptr || !seen.insert(pMeasure).second)
            continue;
        const int nRow = StaffRow(pMeasure);
        if (m_nPart >= 0 && nRow != m_nPart)
            continue;
        keyed.emplace_back(nRow, ColumnOf(pMeasure), pMeasure);
    }
    // Staff by staff, left to right: the accidentals in force build up in reading order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<CMeasure*> measures;
    measures.reserve(keyed.size());
    for (const auto& entry : keyed)
        measures.push_back(std::get<2>(entry));
    return measures;
}

// Handles staves whose range starts without a key signature, where there is no signature for Run
// to shift. With a change of 2 fifths, the first measure gets two sharps and the measure after the
// range an empty signature, so the new key does not run on.
void CTransposeScore::PlanNewKeys()
{
    const int nFifths = HoldKey(m_nFirst);
    if (nFifths == 0)
        return;
    // The measures come staff by staff, left to right: a staff's first and last of the range.
    for (size_t i = 0; i < m_measures.size();) {
        CMeasure* pFirst = m_measures[i];
        size_t j = i;
        // Finding a staff's range this way relies on the order of CollectMeasures, which keeps the
        // measures of one staff next to each other.
        while (j + 1 < m_measures.size() && m_measures[j + 1]->GetStaff() == pFirst->GetStaff())
            ++j;
        CMeasure* pLast = m_measures[j];
        i = j + 1;
        const CClefChunk* pClef = pFirst->GetBeginingClef();
        const int32_t nClef = pClef != nullptr ? pClef->GetEffectiveType() : CLEF_TREBLE;
        if (pFirst->GetKeySignature() != nullptr || nClef == CLEF_PERCUSSION || nClef == CLEF_TABULATURE)
            continue;
        // Nothing needs restoring when the range ends under a signature of its own, or when the
        // next measure already has one or does not exist.
        CMeasure* pAfter = pLast->GetKeySignature() == nullptr ? pLast->GetNextMeasure() : nullptr;
        if (pAfter != nullptr && pAfter->GetKeySignature() != nullptr)
            pAfter = nullptr;
        m_newKeys.push_back({pFirst, nFifths, pAfter});
    }
}

// A stem counts as included when one of its notes is selected, so the whole chord moves with that
// note. The test applies only when m_bSelectedChordsOnly is set.
bool CTransposeScore::IsIncluded(const CChunk* pSymbol) const
{
    if (!m_bSelectedChordsOnly)
        return true;
    for (const CChunk* pChunk : m_pSelection->GetChunkList()) {
        if (pChunk == pSymbol)
            return true;
        const auto* pNote = dynamic_cast<const CNoteBaseChunk*>(pChunk);
        if (pNote != nullptr && pNote->GetParent() == pSymbol)
            return true;
    }
    return false;
}

// Works out where one note goes and adds it to m_notes without moving it. False means that the new
// pitch is out of range, which stops the whole transposition; a note without a pitched clef is
// passed over and gives true.
bool CTransposeScore::PlanNote(CNoteChunk* pNote, const Move& move)
{
    auto* pStem = dynamic_cast<CStemChunk*>(pNote->GetParent());
    const CVerticalEventChunk* pVE = pStem != nullptr ? pStem->GetVE() : nullptr;
    const CVeBaseChunk* pInForce = pVE != nullptr ? pVE->GetInForceForSide(pNote->GetStaffSide()) : nullptr;
    const CClefChunk* pClef = pInForce != nullptr ? pInForce->GetClef() : nullptr;
    if (pClef == nullptr || pClef->GetEffectiveType() == CLEF_PERCUSSION
        || pClef->GetEffectiveType() == CLEF_TABULATURE)
        return true;
    // The music pitch and accidental read next come from this calculation, which needs the clef
    // and the accidentals in force at the note.
    pNote->CalculateMusicPitch(pClef, pInForce->GetAccidentalsAfter());
    const int nLetterPitch = pNote->GetMusicPitch();
    const int nAlteration = pNote->GetMusicAccidental();
    const int nOctava = kOctave * pStem->GetOctavaModifier();
    const uint32_t nSelector = pNote->GetPosition() & NotePitch::kSelectorBits;
    NoteTarget target;
    target.pNote = pNote;
    int nNewLetterPitch = 0;
    int nNewAlteration = 0;
    if (m_nType == kByClef) {
        // The notes read in the new clef: middle C of the old clef moves to where the new one
        // has it, keeping every written accidental.
        const int32_t nShift = CClefChunk::C5Pitches[static_cast<size_t>(pClef->GetEffectiveType() - 1)]
                               - CClefChunk::C5Pitches[static_cast<size_t>(CClefChunk::EffectiveType(m_nFirst) - 1)]
                               + kLetters * m_nOctaves;
        nNewLetterPitch = nLetterPitch + nShift;
        nNewAlteration = nAlteration;
        target.bKeepAccidental = true;
    } else {
        const int nWritten = NotePitch::GetMidiPitchForLetterPitch(nLetterPitch, 0) + nAlteration + move.nHalfSteps;
        Spelling spelling;
        if (m_nType == kByInterval && m_nStrategy != kStrategyByInterval) {
            spelling = SpellPitch(nWritten, KeyFifthsOf(pVE->GetMeasure()), m_nStrategy == kStrategyPreferFlats);
        } else {
            // The letter is moved first and the alteration makes up the rest. F sharp (5 + 1) up 2
            // half steps and 1 letter is 8; G is 7, so the result is G sharp.
            spelling.nLetterPitch = nLetterPitch + move.nLetters;
            spelling.nAlteration = nWritten - NaturalSemitones(spelling.nLetterPitch);
        }
        // C double sharp up 6 half steps and 3 letters would be F with 8 - 5 = 3 sharps, so it is
        // respelled, in a key of 0 fifths as G sharp. The sign of the old alteration decides
        // between sharps and flats.
        if (std::abs(spelling.nAlteration) > kMaxAlteration
            || (m_bEnharmonic && std::abs(spelling.nAlteration) == kMaxAlteration))
            spelling = SpellPitch(nWritten, KeyFifthsOf(pVE->GetMeasure()), spelling.nAlteration < 0);
        nNewLetterPitch = spelling.nLetterPitch;
        nNewAlteration = spelling.nAlteration;
    }
    // The octave sign enters only the range test, since the spelling works on written pitch.
    // Negative letter pitches are refused as well because the plain % and / below would split them
    // wrongly.
    const int nSounding = NaturalSemitones(nNewLetterPitch) + nNewAlteration + nOctava;
    if (nNewLetterPitch < 0 || nSounding < kLowestPitch || nSounding > kHighestPitch)
        return false;
    const int32_t nPosition =
        pClef->GetStaffPitchForLetterPitch(nNewLetterPitch % kLetters, nNewLetterPitch / kLetters);
    // The staff selector bits of the old position are put back, so the note keeps its staff side.
    target.nPosition = static_cast<uint32_t>(NotePitch::StripSelector(static_cast<uint32_t>(nPosition))) | nSelector;
    target.nAlteration = nNewAlteration;
    // A tied note without its own accidental goes on sounding the alteration of the note it
    // continues.
    if (pNote->GetAccidental() == 0 && pNote->GetPrevTiedNote() != nullptr)
        target.bKeepAccidental = true;
    m_notes.push_back(target);
    return true;
}

// Records notes that keep their place but may change their sound when a key or an earlier
// accidental changes. Run compares the alteration stored here with the one it finds later. They
// share m_notes with the moving notes so that both are handled in one sequence.
void CTransposeScore::PlanStayingNotes(CStemChunk* pStem)
{
    const CVerticalEventChunk* pVE = pStem->GetVE();
    for (CNoteChunk* pNote : pStem->GetNotes()) {
        const CVeBaseChunk* pInForce = pVE != nullptr ? pVE->GetInForceForSide(pNote->GetStaffSide()) : nullptr;
        const CClefChunk* pClef = pInForce != nullptr ? pInForce->GetClef() : nullptr;
        if (pClef == nullptr || pClef->GetEffectiveType() == CLEF_PERCUSSION
            || pClef->GetEffectiveType() == CLEF_TABULATURE)
            continue;
        pNote->CalculateMusicPitch(pClef, pInForce->GetAccidentalsAfter());
        NoteTarget target;
        target.pNote = pNote;
        target.nPosition = pNote->GetPosition();
        target.nAlteration = pNote->GetMusicAccidental();
        target.bStays = true;
        m_notes.push_back(target);
    }
}

bool CTransposeScore::PlanMeasure(CMeasure* pMeasure)
{
    const Move move = MoveFor(pMeasure);
    // By clef, the move has no meaning, as m_nFirst is then a clef and not a number of fifths.
    // Notes and rests compute their own shift below, and tablature and chord symbols are left out.
    const int nSteps = m_nType == kByClef ? 0 : move.nLetters;
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (auto* pChord = dynamic_cast<CGuitarChordChunk*>(pChunk)) {
            if (m_bTransposeSymbols && m_nType != kByClef && IsIncluded(pChord))
                m_chords.emplace_back(pChord, move);
            continue;
        }
        auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
        for (int slot = 0; pVE != nullptr && slot < CVerticalEventChunk::kVoices; ++slot) {
            CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
            if (pVoice == nullptr)
                continue;
            // A stem of another voice does not move, yet its notes share the measure's accidentals
            // and so are planned as staying.
            if (m_nVoice >= 0 && pVoice->GetVoice() != m_nVoice) {
                if (auto* pStem = dynamic_cast<CStemChunk*>(pVoice))
                    PlanStayingNotes(pStem);
                continue;
            }
            if (auto* pTabStem = dynamic_cast<CTabulatureStemChunk*>(pVoice)) {
                if (m_nType == kByClef || !IsIncluded(pTabStem))
                    continue;
                const int nLines = pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount);
                for (CTabulatureNoteChunk* pNote : pTabStem->GetNotes()) {
                    // A tablature note keeps no written spelling, so only the half steps count. At
                    // least one string must reach the pitch with a fret from 0 to kMaxChosenFret,
                    // otherwise the whole run fails.
                    const int nPitch = pNote->GetMidiPitch() + move.nHalfSteps;
                    bool bPlayable = false;
                    for (int string = 0; string < nLines && !bPlayable; ++string) {
                        const int nFret = nPitch - pMeasure->GetMidiPitchForTabulature(string, 0);
                        bPlayable = nFret >= 0 && nFret <= CTabulatureNoteChunk::kMaxChosenFret;
                    }
                    if (!bPlayable || nPitch < kLowestPitch || nPitch > kHighestPitch)
                        return false;
                    m_tabs.push_back({pNote, nPitch});
                }
                continue;
            }
            if (auto* pRest = dynamic_cast<CRestChunk*>(pVoice)) {
                const int nClef = ClefTypeAt(pVE, NotePitch::kOwnStaff);
                if (!m_bMoveRests || !IsIncluded(pRest) || pRest->IsOnTabulature() || nClef == CLEF_PERCUSSION)
                    continue;
                // Rests have no pitch and move by staff steps, to stay with the notes around them.
                // A shift of 0 is not planned.
                int nRestSteps = nSteps;
                if (m_nType == kByClef && nClef != CLEF_TABULATURE && nClef != 0)
                    nRestSteps = CClefChunk::C5Pitches[static_cast<size_t>(nClef - 1)]
                                 - CClefChunk::C5Pitches[static_cast<size_t>(CClefChunk::EffectiveType(m_nFirst) - 1)]
                                 + kLetters * m_nOctaves;
                if (nRestSteps != 0)
                    m_rests.push_back(
                        {pRest, static_cast<uint32_t>(static_cast<int64_t>(pRest->GetBasePitch()) + nRestSteps)});
                continue;
            }
            auto* pStem = dynamic_cast<CStemChunk*>(pVoice);
            if (pStem == nullptr)
                continue;
            if (!IsIncluded(pStem)) {
                PlanStayingNotes(pStem);
                continue;
            }
            const size_t nFirstNote = m_notes.size();
            const std::vector<CNoteChunk*> notes(pStem->GetNotes().begin(), pStem->GetNotes().end());
            for (CNoteChunk* pNote : notes) {
                if (!PlanNote(pNote, move))
                    return false;
            }
            // The centre is taken now because the notes will have moved by the time the stem is
            // handled. The last field tells whether the stem's present direction follows the
            // middle-line rule: with its centre at or above the line, a negative height does.
            // Stems set against the rule are left as they are.
            if (m_bAdjustStems && m_notes.size() > nFirstNote && pStem->GetOwnHeight() != 0) {
                const int64_t nCentre = StemCentre(*pStem);
                const bool bDown = nCentre >= kMiddleLine;
                m_stems.push_back({pStem, nCentre, (pStem->GetOwnHeight() < 0) == bDown});
            }
        }
    }
    return true;
}

bool CTransposeScore::Run(CProgressInterface* pProgress)
{
    if (m_nType != kByClef && m_nType != kToKey && m_nType != kByInterval) {
        m_bFailed = true;
        return false;
    }
    if (m_nType == kByClef) {
        // Neither clef gives staff positions a letter pitch, so there is nothing to read the notes
        // in.
        const int nNew = CClefChunk::EffectiveType(m_nFirst);
        if (nNew == CLEF_PERCUSSION || nNew == CLEF_TABULATURE) {
            m_bFailed = true;
            return false;
        }
    }
    m_measures = CollectMeasures();
    if (pProgress != nullptr)
        pProgress->BeginSubproces(std::max(1, static_cast<int>(m_measures.size())));
    // Everything is planned from the score as it stands before anything moves, since a changed
    // key or accidental changes how the notes after it sound.
    if (m_nType == kToKey)
        PlanNewKeys();
    for (CMeasure* pMeasure : m_measures) {
        if (m_nType == kToKey) {
            CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
            // A signature in force over several measures is taken only where it begins, so it is
            // shifted once.
            if (pKey != nullptr && pKey->GetFirstMeasure() == pMeasure)
                m_keys.push_back({pKey, HoldKey(pKey->GetMidiValue() + m_nFirst)});
        }
        // Up to this point no edit has gone to the operator, so a failure or a cancel in this loop
        // leaves the notes and keys in place.
        if (!PlanMeasure(pMeasure)) {
            m_bFailed = true;
            return false;
        }
        if (pProgress != nullptr) {
            pProgress->Step();
            if (pProgress->WasCancel()) {
                m_bCancelled = true;
                return false;
            }
        }
    }
    for (const KeyTarget& key : m_keys) {
        // A key that arrives at 0 fifths has no sign to choose a kind by and keeps its old one.
        const uint8_t nKind = key.nFifths > 0   ? CKeySignatureChunk::kSharps
                              : key.nFifths < 0 ? CKeySignatureChunk::kFlats
                                                : key.pKey->GetKind();
        key.pKey->Set(m_pOperator, std::abs(key.nFifths), nKind, key.pKey->GetCourtesy());
    }
    for (const NewKeyTarget& key : m_newKeys) {
        key.pMeasure->SetKeySignature(m_pOperator, std::abs(key.nFifths),
                                      key.nFifths > 0 ? CKeySignatureChunk::kSharps : CKeySignatureChunk::kFlats,
                                      false);
        if (key.pRestore != nullptr)
            key.pRestore->SetKeySignature(m_pOperator, 0, CKeySignatureChunk::kSharps, false);
    }
    // The note loop compares each note with the accidentals in force, so the new signatures must
    // reach the vertical events first.
    if (!m_keys.empty() || !m_newKeys.empty()) {
        for (CMeasure* pMeasure : m_measures)
            pMeasure->SetupClefAndSignaturesinVEs();
    }
    for (size_t i = 0; i < m_notes.size(); ++i) {
        const NoteTarget& target = m_notes[i];
        CNoteChunk* pNote = target.pNote;
        auto* pStem = dynamic_cast<CStemChunk*>(pNote->GetParent());
        CVerticalEventChunk* pVE = pStem != nullptr ? pStem->GetVE() : nullptr;
        if (pVE == nullptr)
            continue;
        if (target.bStays) {
            // The pitch is calculated again under the new surroundings. If the note still has its
            // planned alteration, it needs no new sign.
            const CVeBaseChunk* pInForce = pVE->GetInForceForSide(pNote->GetStaffSide());
            pNote->CalculateMusicPitch(pInForce->GetClef(), pInForce->GetAccidentalsAfter());
            if (pNote->GetMusicAccidental() == target.nAlteration)
                continue;
            const int nBefore = pVE->GetAccidentalsBefore().GetForLetterPitch(pNote->GetMusicPitch());
            pNote->ChangeAccidental(m_pOperator,
                                    target.nAlteration == nBefore ? 0 : AccidentalCode(target.nAlteration));
            pVE->OnChangeAccidentalPitch();
            continue;
        }
        // The position comes first, because the accidental is judged at the new letter.
        pNote->SetPitch(m_pOperator, target.nPosition, true);
        if (!target.bKeepAccidental) {
            const CVeBaseChunk* pInForce = pVE->GetInForceForSide(pNote->GetStaffSide());
            const int nLetterPitch =
                pInForce->GetClef()->GetLetterPitchForStaffPitch(NotePitch::StripSelector(target.nPosition));
            // A sign is written only where the alteration differs from the one in force. For F
            // sharp where F is already sharp the code is 0; for F natural there it is a natural
            // sign.
            const int nBefore = pVE->GetAccidentalsBefore().GetForLetterPitch(nLetterPitch);
            pNote->ChangeAccidental(m_pOperator,
                                    target.nAlteration == nBefore ? 0 : AccidentalCode(target.nAlteration));
        }
        // Updates the accidentals for what follows, so that the next notes of the list are
        // compared with this change included.
        pVE->OnChangeAccidentalPitch();
        // A cancel here comes after keys and perhaps notes have changed. Run takes nothing back
        // itself and only sets m_bCancelled.
        if (pProgress != nullptr && i % kNotesPerPoll == 0 && pProgress->WasCancel()) {
            m_bCancelled = true;
            return false;
        }
    }
    for (const TabTarget& target : m_tabs)
        target.pNote->SetMidiPitch(target.nPitch, m_pOperator);
    for (const RestTarget& target : m_rests)
        target.pRest->SetBasePitch(m_pOperator, target.nPosition);
    // Stems come after the notes, since the second centre is read from the notes' new positions.
    for (const StemTarget& target : m_stems) {
        if (target.bAutomatic)
            target.pStem->Flip(m_pOperator, static_cast<uint32_t>(target.nOldCentre),
                               static_cast<uint32_t>(StemCentre(*target.pStem)));
    }
    for (const auto& [pChord, move] : m_chords)
        TransposeChordSymbol(pChord, move);
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    return true;
}

// Changes a copy of the symbol's data and writes it back in one go at the end, so a change of
// root, bass and diagram is a single edit.
void CTransposeScore::TransposeChordSymbol(CGuitarChordChunk* pChord, const Move& move) const
{
    CGuitarChunkData data = pChord->GetData();
    const auto transposeNote = [&move](unsigned char& nNote) {
        int nLetter = 0;
        int nAlteration = 0;
        if (!ReadChordNote(nNote, nLetter, nAlteration))
            return;
        const int nNewLetter = Modulo(nLetter + move.nLetters, kLetters);
        // C sharp moved by 2 half steps and 1 letter gives 0 + 1 + 2 - 2 = 1, which is D sharp.
        // The octave is dropped, as a symbol has none.
        int nNewAlteration =
            Modulo(NaturalSemitones(nLetter) + nAlteration + move.nHalfSteps - NaturalSemitones(nNewLetter), kOctave);
        if (nNewAlteration > kOctave / 2)
            nNewAlteration -= kOctave;
        if (std::abs(nNewAlteration) <= 1) {
            nNote = WriteChordNote(nNewLetter, nNewAlteration);
            return;
        }
        // A symbol has no double accidentals: the plain neighbour stands for it.
        const Spelling spelling =
            SpellPitch(NaturalSemitones(nLetter) + nAlteration + move.nHalfSteps, 0, nNewAlteration < 0);
        nNote = WriteChordNote(Modulo(spelling.nLetterPitch, kLetters), spelling.nAlteration);
    };
    transposeNote(data.root);
    transposeNote(data.bass);
    // The diagram moves up the neck by the half steps, kept within the first twelve frets.
    const int nShift = Modulo(move.nHalfSteps, kOctave);
    // A move down is turned into its upward complement: two half steps down are a shift of 10, so
    // first fret 5 becomes 15 and then 3. Symbols without strings have no diagram to move.
    if (data.GetStringCount() > 0 && nShift != 0) {
        int nFirst = data.GetFirstFret() + nShift;
        if (nFirst > kOctave)
            nFirst -= kOctave;
        data.position = static_cast<unsigned char>((data.position & ~CGuitarChunkData::kFirstFretMask)
                                                   | (nFirst & CGuitarChunkData::kFirstFretMask));
    }
    if (m_bAttachFromLibrary && m_pLibrary != nullptr) {
        // The lookup must follow the change of root and bass, as it searches with the transposed
        // data. A match replaces everything, the shifted diagram included; without one the shifted
        // data stays.
        const int nIndex = m_pLibrary->FindLabel(&data, 0);
        if (nIndex >= 0)
            data = m_pLibrary->GetAt(nIndex);
    }
    if (m_pOperator != nullptr)
        RecordAtom(*m_pOperator, std::make_unique<COpGuitarChordChunkChange>(pChord, data, pChord->GetDisplayMode()));
    else
        pChord->SetDataDirect(data);
}

// The return value is 1 whatever happens, so success must be read from m_bFailed and m_bCancelled,
// not from here.
int CTransposeScore::Transpose()
{
    const auto job = [this](CProgressInterface* pProgress) { return Run(pProgress); };
    IScoreContextView* pView = m_pContext != nullptr ? m_pContext->GetView() : nullptr;
    if (pView != nullptr) {
        pView->RunJob(job, IScoreContextView::kIdsProcessing);
        return 1;
    }
    CProgressInterface progress(job, false);
    progress.Run();
    return 1;
}

} // namespace vq
