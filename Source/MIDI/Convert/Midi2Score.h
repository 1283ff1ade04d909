#pragma once
// MIDI to notation: a MIDI document's parts become score parts, its systems score columns with
// their time signatures, and every track that is not the tempo track a staff with clefs, key
// signatures, notes, rests, ties, tuplets, lyrics and tempo marks. The notes are quantised
// beforehand (CNoteSnapping); voice separation decides which notes share a voice, and each
// voice of a measure is written by cutting lengths at the voice's own times and at the beats of
// a halving grid until every piece is a plain or dotted value. The pitch speller gives the staff
// step and accidental a MIDI pitch is written with under a key signature.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vq {

class CMeasure;
class CMidi;
class CMidiKeyLookup;
class CMidiMeasure;
class CMidiNote;
class CMidiPart;
class CMidiTrack;
class CMidiTrackEvent;
class CMidi2ScoreNotesCollector;
class CMidiVoicesInfo;
class CMidiVoicesTimeInfoCollection;
class CNoteBaseChunk;
class CNoteChunk;
class CPageInfo;
class CPart;
class CProgressInterface;
class CScore;
class CScoreOperator;
class CStaff;
class CSystem;
class CTS2BDTimeSignatureData;

// How a measure is written: the first flag is set in every use; the others ask for automatic
// voices, stem directions and beams once it is written (a first conversion sets all four, a
// re-conversion only the first). The transposition is the staff's, in semitones.
struct SCMP
{
    uint8_t bWrite = 1;
    uint8_t bAutoVoices = 1;
    uint8_t bAutoStemDirs = 1;
    uint8_t bAutoBeams = 1;
    int32_t nTransposition = 0;
};

// What voice separation does with a note it collects.
enum insertnotemode : int32_t
{
    // Grouped by end time, and given a voice.
    kInsertByEnd = 0,
    // Grouped by the voice it already has.
    kInsertByVoice = 1,
};

// The earlier and the later note of a tie that is made once every measure of a staff exists.
using PostponedTies = std::vector<std::pair<CMidiNote*, CMidiNote*>>;

class CMidi2Score
{
public:
    // Accidental codes, the same that name flat and sharp key signatures.
    static constexpr int kDoubleFlat = 48;
    static constexpr int kFlat = 32;
    static constexpr int kNone = 0;
    static constexpr int kSharp = 128;
    static constexpr int kDoubleSharp = 192;

    // "MIDI to Score converting.\nPlease wait..."
    static constexpr unsigned int kConvertingMessage = 259;
    // Lengths and positions in a measure count 512ths of a whole note.
    static constexpr int kWholeUnits = 512;
    // Column settings of a converted score, in drawing units.
    static constexpr int32_t kFirstColumnParam1 = 6705;
    static constexpr int32_t kOtherColumnParam1 = 2133;
    static constexpr int32_t kColumnParam3 = -1524;
    static constexpr int32_t kColumnParam0 = 304;
    // The clefs conversion writes, and the mean pitches that choose them.
    static constexpr int kTrebleClef = 1;
    static constexpr int kBassClef = 2;
    static constexpr int kPercussionClef = 10;
    static constexpr int kPercussionChannel = 9;

    // The single live instance, its collector and the options the command sets.
    static inline CMidi2Score* m_pThis = nullptr;
    static inline CMidi2ScoreNotesCollector* m_pNotesColl = nullptr;
    // The highest voice voice separation may give: 0 to 3 (above 3 counts as 3, below 0 gives
    // none).
    static inline int32_t m_nVoiceLimit = 3;
    // Measures per line of the new score; 0 keeps the layout's own.
    static inline int32_t m_nDensity = 0;

    explicit CMidi2Score(CMidi* pSource = nullptr);
    ~CMidi2Score();
    CMidi2Score(const CMidi2Score&) = delete;
    CMidi2Score& operator=(const CMidi2Score&) = delete;

    void InitPageInfo();
    CPageInfo* GetPageInfo() const { return m_pPageInfo.get(); }
    CMidi* GetSource() const { return m_pSource; }
    void SetSource(CMidi* pSource) { m_pSource = pSource; }

    // The spelling and beam tables; every score document's constructor calls it as well.
    static void InitData();

    // The source converted into the new document's (empty) score.
    int CreateDocument(CScore* pScore);
    // 1 when converted; 0 on a failure or a cancel, which keeps what was converted so far.
    static int Convert(CMidi* pMidi, CScore* pScore);
    static int ConvertProc(CMidi* pMidi, CScore* pScore, CProgressInterface* pProgress);
    static bool ConvertPart(CMidiPart* pMidiPart, CPart* pPart, CScoreOperator* pOperator,
                            CProgressInterface* pProgress);
    static void ConvertSystem(CMidiPart* pMidiPart, int nSystem, CSystem* pSystem, CScoreOperator* pOperator);
    // A conversion of a whole part passes one key lookup to all its tracks.
    static bool ConvertTrack(CMidiTrack* pTrack, CStaff* pStaff, CScoreOperator* pOperator,
                             CProgressInterface* pProgress, const CMidiKeyLookup* pKeys = nullptr);
    // A conversion of a whole track passes its key lookup; a measure alone looks its key up.
    static void ConvertMeasure(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure, CScoreOperator* pOperator, SCMP flags,
                               PostponedTies& ties, const CMidiKeyLookup* pKeys = nullptr);
    static void ConvertTimeSignature(CMidiMeasure* pMidiMeasure, CSystem* pSystem, CScoreOperator* pOperator);
    static void ConvertKeySignature(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure, CScoreOperator* pOperator,
                                    const CMidiKeyLookup* pKeys = nullptr);
    // A single track is split by channel first, once; with an operator given, the split runs
    // through it in place of the document's.
    static void PrepareMidi(CMidi* pMidi, bool bByChannel, CScoreOperator* pOperator);

    // The measures the MIDI views changed, written again into the score measures they mirror,
    // as one step of the operator; measures that mirror none are passed over.
    static void ReconvertMeasures(const std::vector<CMidiMeasure*>& measures, CScoreOperator* pOperator);
    static void ReconvertTrack(CMidiTrack* pTrack, CScoreOperator* pOperator);
    static void ReconvertPart(CMidiPart* pPart, CScoreOperator* pOperator);
    // The measures of every note of the note's tie chain join the sorted list, once each.
    static void AddNotesMeasures(CMidiNote* pNote, std::vector<CMidiMeasure*>& measures);
    // The ties a measure's notes make with their neighbours, once the neighbours are written.
    static void TieNotes(CMidiMeasure* pMidiMeasure, PostponedTies& ties);
    static void ReassociateMIDICorrespondences(CMidiMeasure* pMidiMeasure, CMeasure* pMeasure);
    // The notes written for the MIDI note take over what the note it was linked to showed, or,
    // while a re-conversion runs, what that note showed before its notation went.
    static void ConvertNoteProperties(CMidiNote* pNote, CScoreOperator* pOperator);
    static void CreatePostponedTies(const PostponedTies& ties, CPart* pPart, CScoreOperator* pOperator);

    // Voice separation.
    static void CalculateVoices(CMidiMeasure* pMeasure, CMidiVoicesInfo& voices);
    static void CalculateVoices(CMidiTrack* pTrack);
    static void CollectNoteAndCalculateVoices(CMidiNote* pNote, CMidiMeasure* pMeasure, CMidiVoicesInfo& voices);

    // Writing one voice of a measure.
    static void ConvertVoice(const std::vector<CMidiTrackEvent*>& events, CMidiMeasure* pMidiMeasure,
                             CMeasure* pMeasure, CScoreOperator* pOperator, int nVoice, SCMP flags);
    static CNoteBaseChunk* ConvertNote(CMidiNote* pNote, CMidiMeasure* pMidiMeasure, CMeasure* pMeasure,
                                       CScoreOperator* pOperator, int nTransposition,
                                       const std::vector<int32_t>& divisions);
    static void DivideOnBeatsInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                 CMidiMeasure* pMidiMeasure, int nPitch, int32_t nStart,
                                                 int32_t nLength, int32_t nGrid, int nVoice, CNoteBaseChunk*& pFirst,
                                                 CNoteBaseChunk*& pLast, const std::vector<int32_t>* pDivisions);
    static void DivideOnDivTimesInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                    CMidiMeasure* pMidiMeasure, int nPitch, int32_t nStart,
                                                    int32_t nLength, int32_t nGrid, int nVoice, CNoteBaseChunk*& pFirst,
                                                    CNoteBaseChunk*& pLast, const std::vector<int32_t>* pDivisions);
    static void DivideInsertNoteToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure, CMidiMeasure* pMidiMeasure,
                                          int nPitch, int32_t nStart, int32_t nLength, int32_t nGrid, int nVoice,
                                          CNoteBaseChunk*& pFirst, CNoteBaseChunk*& pLast,
                                          const std::vector<int32_t>* pDivisions);
    static void DivideOnBeatsInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                 CMidiMeasure* pMidiMeasure, int32_t nStart, int32_t nLength,
                                                 int32_t nGrid, int nVoice, const std::vector<int32_t>* pDivisions);
    static void DivideOnDivTimesInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure,
                                                    CMidiMeasure* pMidiMeasure, int32_t nStart, int32_t nLength,
                                                    int32_t nGrid, int nVoice, const std::vector<int32_t>* pDivisions);
    static void DivideInsertRestToMeasure(CScoreOperator* pOperator, CMeasure* pMeasure, CMidiMeasure* pMidiMeasure,
                                          int32_t nStart, int32_t nLength, int32_t nGrid, int nVoice,
                                          const std::vector<int32_t>* pDivisions);
    // The position when it lies on the grid, else the next grid line.
    static int32_t GetNextBeat(int32_t nPosition, int32_t nGrid);
    // The start and the end, each rounded down to the grid.
    static void GetStartEndBeatForDuration(int32_t nStart, int32_t nLength, int32_t nGrid, int32_t& nBegin,
                                           int32_t& nEnd);
    // Units per beat of the denominator: 512 / den, at least 1.
    static int32_t GetBeatFactor(int nDenominator);
    // Set bits in one unbroken run: a plain or dotted value (0 counts as one).
    static bool IsDurationDottable(int32_t nUnits);
    // The highest of the bits 1024 down to 4 is set and the one just below it clear.
    static bool IsDurationPlain(int32_t nUnits);
    // Ticks as units of the measure.
    static int32_t TicksToUnits(const CMidiMeasure* pMidiMeasure, int64_t nTicks);

    // How many notes of the track found no voice at the last conversion of its measures.
    static int GetDroppedNotes(const CMidiTrack* pTrack);

    // Spells nPitch under a key of nKeyCount sharps (kind 128) or flats (kind 32; any other
    // kind is no key, as is a count outside 0 to 7 beyond its clamp): step 0 (C) to 6 (B),
    // the accidental code and the octave (12 pitches each, octave 5 from middle C). A B sharp
    // or C flat takes the octave its letter lies in, so the spelling sounds the pitch.
    static void GetMusicPitch(int nPitch, int nKeyKind, int nKeyCount, int& nOctave, int& nStep, int& nAccidental);
    // The beats one automatic beam group spans under the time signature.
    static int TimeSig2BeamDiv(int nNumerator, int nDenominator);
    static CTS2BDTimeSignatureData& TimeSignature2BeamDivision();

private:
    CMidi* m_pSource = nullptr;
    std::unique_ptr<CPageInfo> m_pPageInfo;
};

} // namespace vq
