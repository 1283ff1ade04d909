#pragma once
// The transposition engine. By interval every note of the range moves by the half steps and
// the octaves, its letter by the interval's size (or spelt anew with a preference for sharps
// or flats); to a key the key signatures that start in the range move as well (a staff without
// one gets the new key where the range starts) and the notes follow them letter and accidental;
// by clef the notes are read as in another clef. Tablature
// notes keep their pitch through string and fret, drum staves never change; rests, stems and
// chord symbols follow on request. It runs as a job of the progress runner inside the caller's
// step: a note it cannot move makes it fail before anything changed, and a cancelled job leaves
// the step to be cancelled by the caller.

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CChunk;
class CGuchLibrary;
class CGuitarChordChunk;
class CKeySignatureChunk;
class CMeasure;
class CNoteChunk;
class CProgressInterface;
class CRestChunk;
class CScoreContext;
class CScoreOperator;
class CSelection;
class CStemChunk;
class CTabulatureNoteChunk;

class CTransposeScore
{
public:
    enum Type : int
    {
        kByClef = 0,
        kToKey = 1,
        kByInterval = 2,
    };
    enum Strategy : int
    {
        kStrategyByInterval = 0,
        kStrategyPreferSharps = 1,
        kStrategyPreferFlats = 2,
    };
    static constexpr int kDirectionUp = 0;
    static constexpr int kDirectionDown = 1;
    static constexpr int kMaxFifths = 7;

    // Keys count fifths: sharps above 0, flats below. Part (a staff of the current part) and
    // voice -1 stand for all.
    CTransposeScore(CScoreContext* pContext, const CSelection* pSelection, int nCurrentPart, int nMeasureFrom,
                    int nMeasureThrough, int nOldKey, int nNewKey, int nPart, int nVoice, bool bAdjustStems,
                    bool bTransposeSymbols, int nType, int nStrategy, int nOldClef, bool bMoveRests);
    ~CTransposeScore();
    CTransposeScore(const CTransposeScore&) = delete;
    CTransposeScore& operator=(const CTransposeScore&) = delete;

    // By clef: the new clef and the octave count; to a key: new key - old key and the
    // direction; by interval: the half steps and the direction. With an attach mode the chord
    // symbols take the library's first diagram of their new chord.
    void SetupTranspose(CScoreOperator* pOperator, int nFirst, int nSecond, int nChordAttachMode);
    // The octaves of a transposition by interval or to a key, which SetupTranspose has no
    // place for; by clef they come with SetupTranspose.
    void SetOctaveCount(int nOctaves) { m_nOctaves = nOctaves; }
    // Double sharps and flats are written as their plain neighbours.
    void SetEnharmonic(bool bEnharmonic) { m_bEnharmonic = bEnharmonic; }
    // Only the symbols the selection names (chords through any of their notes) move, not every
    // symbol of its measures.
    void SetSelectedChordsOnly(bool bOnly) { m_bSelectedChordsOnly = bOnly; }
    // The chord library the attach mode takes diagrams from; not owned.
    void SetChordLibrary(const CGuchLibrary* pLibrary) { m_pLibrary = pLibrary; }

    // Runs the job; non-zero once it ran, whether or not it could transpose.
    int Transpose();
    // A note would leave the MIDI range, or no string takes a tablature note: nothing changed.
    bool HasFailed() const { return m_bFailed; }
    // The user cancelled the job; what it changed stands in the caller's step.
    bool WasCancelled() const { return m_bCancelled; }
    // The half steps a change of key by so many fifths moves the notes, up or down.
    static int HalfStepsForKeyChange(int nFifths, int nDirection);
    // The letters an interval of so many half steps moves a note (signed like the interval).
    static int LettersForHalfSteps(int nHalfSteps);
    // A key of so many fifths held to -7 .. 7 by its enharmonic key.
    static int HoldKey(int nFifths);

    // One spelt pitch: letter pitch (7 x octave + letter, C = 0) and alteration (-2 .. 2).
    struct Spelling
    {
        int nLetterPitch = 0;
        int nAlteration = 0;
    };
    // The pitch written under the key (fifths) with the preference: a note of the key first,
    // then a natural, then a sharp or a flat.
    static Spelling SpellPitch(int nMidiPitch, int nKeyFifths, bool bPreferFlats);

private:
    struct Move
    {
        int nLetters = 0;
        int nHalfSteps = 0;
    };
    struct NoteTarget
    {
        CNoteChunk* pNote = nullptr;
        uint32_t nPosition = 0;
        int nAlteration = 0;
        bool bKeepAccidental = false;
        // A note of the range that does not move: it keeps sounding as before, whatever the
        // accidentals of the moved notes before it.
        bool bStays = false;
    };
    struct TabTarget
    {
        CTabulatureNoteChunk* pNote = nullptr;
        int nPitch = 0;
    };
    struct StemTarget
    {
        CStemChunk* pStem = nullptr;
        int64_t nOldCentre = 0;
        bool bAutomatic = false;
    };
    struct RestTarget
    {
        CRestChunk* pRest = nullptr;
        uint32_t nPosition = 0;
    };
    struct KeyTarget
    {
        CKeySignatureChunk* pKey = nullptr;
        int nFifths = 0;
    };
    // A staff without a key signature where the range starts: it gets the new key there and,
    // when a bar after the range would fall under it, C again in that bar.
    struct NewKeyTarget
    {
        CMeasure* pMeasure = nullptr;
        int nFifths = 0;
        CMeasure* pRestore = nullptr;
    };

    bool Run(CProgressInterface* pProgress);
    std::vector<CMeasure*> CollectMeasures() const;
    void PlanNewKeys();
    // Whether the symbol moves: every symbol of the range, or only those the selection names.
    bool IsIncluded(const CChunk* pSymbol) const;
    // The move of a note of the measure: by interval the same for all, to a key the held key's.
    Move MoveFor(const CMeasure* pMeasure) const;
    bool PlanMeasure(CMeasure* pMeasure);
    bool PlanNote(CNoteChunk* pNote, const Move& move);
    void PlanStayingNotes(CStemChunk* pStem);
    void TransposeChordSymbol(CGuitarChordChunk* pChord, const Move& move) const;
    static int KeyFifthsOf(const CMeasure* pMeasure);

    CScoreContext* m_pContext;
    std::unique_ptr<CSelection> m_pSelection;
    int m_nOldKey;
    int m_nNewKey;
    int m_nPart;
    int m_nVoice;
    bool m_bAdjustStems;
    bool m_bTransposeSymbols;
    int m_nType;
    int m_nStrategy;
    int m_nOldClef;
    bool m_bMoveRests;
    CScoreOperator* m_pOperator = nullptr;
    int m_nFirst = 0;
    int m_nSecond = 0;
    int m_nOctaves = 0;
    bool m_bAttachFromLibrary = false;
    bool m_bEnharmonic = false;
    bool m_bSelectedChordsOnly = false;
    const CGuchLibrary* m_pLibrary = nullptr;
    bool m_bFailed = false;
    bool m_bCancelled = false;

    std::vector<KeyTarget> m_keys;
    std::vector<NewKeyTarget> m_newKeys;
    std::vector<CMeasure*> m_measures;
    std::vector<NoteTarget> m_notes;
    std::vector<TabTarget> m_tabs;
    std::vector<StemTarget> m_stems;
    std::vector<RestTarget> m_rests;
    std::vector<std::pair<CGuitarChordChunk*, Move>> m_chords;
};

} // namespace vq
