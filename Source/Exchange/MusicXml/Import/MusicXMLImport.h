#pragma once
// Reads a partwise MusicXML file into a score: every MusicXML part becomes staves of one new
// score part (several staves of a part joined by a brace), every "measure" a system. The tree of
// the file is walked by hand; elements it does not know are skipped. Changes go through the
// caller's score operator in one transaction.
//
// The file comes from outside: staff numbers, times and positions are held to what the model
// can carry, and a failed read keeps its reason.

#include "Exchange/Xml/VQXmlDocument.h"
#include "Mac/MacMFC/String.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vq {

class CBeamChunkData;
class CClefChunk;
class CDurationChunk;
class CGuitarChordChunk;
class CMeasure;
class CMidiInstrument;
class CNoteChunk;
class CPart;
class CProgressInterface;
class CScore;
class CScoreOperator;
class CSlurChunkData;
class CStaff;
class CStemChunk;
class CSystem;
class CTupletChunkData;
class CVerticalEventChunk;

// The MIDI settings of one instrument of a MusicXML part.
class CXmlInstrument
{
public:
    CString name;
    int32_t channel = 0; // 0-based
    int32_t program = 0; // 0-based
    int32_t volume = 100;
    int32_t pan = 64;
};

// Why an import failed.
enum class MusicXmlImportError
{
    None,
    NotRead,       // the XML could not be read (the document's reason says why)
    NotPartwise,   // the root is not "score-partwise"
    EmptyDocument, // the root has no child
};

class CMusicXMLImport
{
public:
    // One staff of a MusicXML part.
    struct SXmlStaff
    {
        CStaff* staff = nullptr;
        // Per voice: its MIDI instrument came from a note's "instrument".
        std::array<uint8_t, 4> voiceFlags{};
        std::vector<uint32_t> continuingLyricLines;
    };
    // A written pitch's distance from its sound, in steps and in semitones.
    struct SXmlInterval
    {
        int32_t diatonic = 0;
        int32_t chromatic = 0;
    };
    // One MusicXML part; staves indexed by staff number minus 1.
    struct SXmlPart
    {
        CString id;
        CString name;
        std::map<std::string, int32_t> unpitchedKeys;
        std::map<std::string, CXmlInstrument> instruments;
        std::vector<std::unique_ptr<SXmlStaff>> staves;
        // The transposition of the first staff: the one the file has in force, and the one its
        // voices play, fixed by its first note. Where they differ, the notes and keys are written
        // for the staff's, to sound what the file means.
        SXmlInterval transposition;
        SXmlInterval staffTransposition;
        bool bFirstStaffNoted = false;
    };
    // The notations and tuplet data of one note.
    struct SXmlNoteData
    {
        bool tupletNotation = false;
        int32_t actualNotes = 1;
        int32_t normalNotes = 1;
        int32_t tupletNumber = 0;
        bool tupletStop = false;
        int32_t string = 0;
        int32_t fret = 0;
        // Each mark: 0 none, 1 above, 2 below, 3 where the file gives it no side.
        int32_t accent = 0;
        int32_t strongAccent = 0;
        int32_t staccato = 0;
        int32_t tenuto = 0;
        // One per slur number 1 to 6.
        struct SSlur
        {
            int32_t placement = 0; // 1 above, 2 below
            int32_t type = 0;      // 1 start, 2 stop, 3 continue
        };
        std::array<SSlur, 6> slurs{};
        std::vector<const CVQXmlElement*> dynamics;
        // A "tied" notation starts or ends a tie as a "tie" element does.
        bool tiedStart = false;
        bool tiedStop = false;
    };
    // A hairpin whose start was read and whose stop was not yet.
    struct SOpenWedge
    {
        int32_t kind = 0; // 1 crescendo, 2 diminuendo
        CMeasure* measure = nullptr;
        int32_t position = 0;
    };
    // A slur whose start was read and whose stop was not yet.
    struct SOpenSlur
    {
        int32_t voice = 0;
        CMeasure* startMeasure = nullptr;
        int32_t startPosition = 0;
        int32_t placement = 0;
    };

    // Logical positions of a measure run from 0 to this.
    static constexpr int32_t kMeasureEnd = 32768;
    // The measures a score part of this import may hold (staves times systems): far more than
    // any score has, few enough for memory.
    static constexpr int64_t kMaxMeasures = 400000;
    // Times beyond any measure's are held here, so positions made from them cannot overflow.
    static constexpr int64_t kMaxTime = int64_t{1} << 40;

    CMusicXMLImport(CScore* pScore, CProgressInterface* pProgress);
    ~CMusicXMLImport();
    CMusicXMLImport(const CMusicXMLImport&) = delete;
    CMusicXMLImport& operator=(const CMusicXMLImport&) = delete;

    // Reads the file (or bytes) and builds it into the score; true when the root is
    // "score-partwise" and it was read. A file that cannot be read leaves the score unchanged.
    bool Import(CScoreOperator* pOperator, const CString& path);
    bool ImportBytes(CScoreOperator* pOperator, const uint8_t* pData, size_t nSize);
    MusicXmlImportError GetError() const { return m_error; }
    XmlParseError GetXmlError() const { return m_xmlError; }
    int GetXmlParserCode() const { return m_nXmlParserCode; }

    // The steps, each on the element it reads (p: part index, m: measure index, t: time in
    // divisions from the measure's start).
    void CreatePart();
    // The new entry count, or -1 when the entry exists or the score part would get more staves
    // than it can hold.
    int CreateNewStaff(SXmlPart& part, int nIndex);
    // Null when the entry cannot be made.
    SXmlStaff* GetStaff(SXmlPart& part, int nIndex);
    CSystem* CreateNewSystem(int nMeasure);
    int FindXMLPart(const CString& id) const;
    bool Import_score_partwise(const CVQXmlElement& root);
    void Import_part_list(const CVQXmlElement& element);
    void Import_score_part(const CVQXmlElement& element);
    void Import_scoreInstrument(const CVQXmlElement& element, SXmlPart& part);
    void Import_midiInstrument(const CVQXmlElement& element, SXmlPart& part);
    void Import_part(const CVQXmlElement& element);
    void Import_measure(const CVQXmlElement& element, int nMeasure, int nPart);
    void SetupMeasureStaffLines(int nMeasure, int nPart);
    void ReplaceMidiInstrument(CStaff* pStaff, int nVoice, const CXmlInstrument& instrument);
    void Postprocess();

    bool Import_measure_attributes(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t);
    void Import_measure_attributes_key(const CVQXmlElement& element, int nPart, int nMeasure);
    void Import_measure_attributes_time(const CVQXmlElement& element, int nPart, int nMeasure);
    void Import_measure_attributes_staves(const CVQXmlElement& element, int nPart, int nMeasure);
    bool Import_measure_attributes_clef(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t);
    void Import_measure_attributes_staffdetails(const CVQXmlElement& element);
    void Import_measure_attributes_transpose(const CVQXmlElement& element, int nPart);
    // The interval of a "transpose": its chromatic and diatonic steps with their octaves, the
    // steps the usual ones for the semitones when the file gives none; false without a
    // chromatic step.
    static bool ReadTransposition(const CVQXmlElement& element, SXmlInterval& interval);
    bool Import_measure_attributes_transpose_chromatic(const CVQXmlElement& element, int nPart);

    bool Import_measure_note(const CVQXmlElement& element, int nPart, int nMeasure, int64_t& t,
                             CDurationChunk*& pLastStem);
    static void Import_measure_note_pitch(const CVQXmlElement& element, int& nStep, int& nOctave);
    // The same with the alteration in semitones ("alter", 0 without one).
    static void Import_measure_note_pitch(const CVQXmlElement& element, int& nStep, int& nOctave, int& nAlter);
    static void Import_measure_note_unpitched(const CVQXmlElement& element, int& nStep, int& nOctave);
    static void Import_measure_note_accidental(const CVQXmlElement& element, uint8_t& nAccidental);
    // The note value of a "type" text; 0 for a text the table does not hold.
    static int ValueOfType(const std::string& type);
    void CalculateDuration(int64_t nDuration, int& nValue, int& nDots) const;
    static int GetPitchForPercussionLetterOctave(int nLines, int nStep, int nOctave);
    // The readers of the notations of a note; each true unless its element is refused.
    bool Import_measure_note_beam(const CVQXmlElement& element, int64_t nVoiceKey, CStaff* pStaff,
                                  CBeamChunkData*& pBeam, int& nHook);
    static bool Import_measure_note_notations(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_tuplet(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_slur(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_technical(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_articulations(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_articulations_accent(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_articulations_strongaccent(const CVQXmlElement& element,
                                                                         SXmlNoteData& data);
    static bool Import_measure_note_notations_articulations_staccato(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_notations_articulations_tenuto(const CVQXmlElement& element, SXmlNoteData& data);
    static bool Import_measure_note_timemodification(const CVQXmlElement& element, SXmlNoteData& data);
    // False when the lyric's line lies outside 0 to 254: such a lyric is dropped.
    static bool Import_measure_note_lyric(const CVQXmlElement& element, std::vector<CLyricSyllabe>& syllables,
                                          std::vector<uint32_t>& continuingLines);
    // Ends the earliest open tie of the note's staff position on the note.
    bool CreateTie(CNoteChunk* pNote);
    void CreateSlurs(const SXmlNoteData& data, CStemChunk* pStem);
    void Import__dynamic(const CVQXmlElement& element, CMeasure* pMeasure, int32_t nPosition);
    const std::vector<CSlurChunkData*>& GetSlurs() const { return m_slurs; }

    // Directions, barlines and print marks of a measure.
    void Import_measure_direction(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t);
    void Import_measure_direction_directiontype(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t,
                                                int nStaff, int nVoice);
    void Import_measure_direction_directiontype_wedge(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t,
                                                      int nStaff, int nVoice);
    void Import_measure_direction_directiontype_dynamic(const CVQXmlElement& element, int nPart, int nMeasure,
                                                        int64_t t, int nStaff);
    void Import_measure_direction_directiontype_pedal(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t,
                                                      int nStaff);
    void Import_measure_direction_directiontype_metronome(const CVQXmlElement& element, int nPart, int nMeasure,
                                                          int64_t t, int nStaff);
    void Import_measure_direction_directiontype_words(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t,
                                                      int nStaff);
    void Import_measure_barline(const CVQXmlElement& element, int nUnused, int nMeasure);
    // The bits of an ending's "number" list, bit 0 for ending 1.
    static uint32_t EndingNumbers(std::string_view text);
    void Import_measure_print(const CVQXmlElement& element, CSystem* pSystem);

    // A chord symbol; false when the chord is not made.
    bool Import_measure_harmony(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t);
    static bool Import_measure_harmony_root(const CVQXmlElement& element, CGuitarChordChunk& chord);
    static bool Import_measure_harmony_bass(const CVQXmlElement& element, CGuitarChordChunk& chord);
    static bool Import_measure_harmony_kind(const CVQXmlElement& element, CGuitarChordChunk& chord, bool& bParentheses);
    static bool Import_measure_harmony_degree(const CVQXmlElement& element, CGuitarChordChunk& chord, bool bParentheses,
                                              bool& bOpen);
    // False, keeping what was set, for a diagram the chord's layout cannot hold.
    static bool Import_measure_harmony_frame(const CVQXmlElement& element, CGuitarChordChunk& chord);
    static bool Import_measure_harmony_frame_frameNote(const CVQXmlElement& element, CGuitarChordChunk& chord,
                                                       bool bFirstFret);
    static bool Import_measure_harmony_staff(const CVQXmlElement& element, int& nIndex);
    // Where a chord's offset and height would go; neither is known, so both answer false and the
    // chord keeps the position of its time.
    static bool CalculateLogicalPosFromRelativeX(double relativeX, const CMeasure* pMeasure);
    static bool CalculateBasePitchExFromDefaultY(double defaultY, const CMeasure* pMeasure);

    static void Import_measure_backup(const CVQXmlElement& element, int64_t& t);
    void Import_measure_forward(const CVQXmlElement& element, int nPart, int nMeasure, int64_t& t);

    // Numbers as the format writes them: leading white space and a sign, digits up to the first
    // other character, 0 without digits; beyond the 32-bit range they saturate.
    static int32_t ReadNumber(std::string_view text);
    static int32_t ReadNumber(const CVQXmlElement& element) { return ReadNumber(element.Text()); }

    int32_t GetDivisions() const { return m_nDivisions; }
    int32_t GetUnitsPerDivision() const { return m_nUnitsPerDivision; }
    int32_t GetBeats() const { return m_nBeats; }
    int32_t GetBeatType() const { return m_nBeatType; }
    CPart* GetPart() const { return m_pPart; }
    const std::vector<std::unique_ptr<SXmlPart>>& GetXmlParts() const { return m_parts; }

private:
    bool ImportDocument(CScoreOperator* pOperator, std::unique_ptr<CVQXmlDocument> pDocument, bool bParsed);
    void RecalculateUnitsPerDivision();
    // The largest number of divisions that every division count and every duration of the
    // document is a multiple of: all times of the file fall on its multiples.
    static int64_t CommonTimeStep(const CVQXmlElement& root);
    // The grace notes of a measure that stand at its end after the last note of their staff
    // and voice.
    static std::set<const CVQXmlElement*> FindTrailingGraces(const CVQXmlElement& measure);
    // The deferred grace notes of the last measure read, at time t of measure m of their part.
    void PlaceDeferredGraces(int nMeasure, int64_t t);
    // Deferred grace notes that no next measure of their part took, where the file has them.
    void FlushDeferredGraces();
    // A system whose measures hold less than its meter (a pickup) plays as long as they are.
    void FitSystemToContent(CSystem* pSystem, int nMeasure, int64_t nEnd);
    // The transposition of the voices of the part's first staff.
    void SetTransposition(int nPart, int64_t nSemitones);
    void SetKeyOf(CMeasure* pMeasure, int nCount, uint8_t nKind);
    // A logical position from a time in divisions, held inside the measure.
    int32_t PositionOf(int64_t t, int64_t nOffset) const;
    CVerticalEventChunk* EventAt(CMeasure* pMeasure, int32_t nPosition);
    // The slot of an event for a voice at time t: the voice's own when it is free and its voice
    // has ended by t, else another such slot, else any free one; -1 when none is free.
    int SlotAt(const CVerticalEventChunk* pVE, int64_t nVoice, int64_t t) const;
    // The slot ends at t: a slot whose voice ended earlier is filled with hidden rests up to t,
    // so that the symbol written at t sounds at t.
    void FillVoiceGap(CMeasure* pMeasure, int nSlot, int64_t t);
    void EndVoiceAt(const CMeasure* pMeasure, int nSlot, int64_t t);
    // The clef that spells a note at the position; a staff without any gets the treble clef.
    CClefChunk* ClefInForce(CMeasure* pMeasure, int32_t nPosition);
    CMeasure* MeasureOf(SXmlStaff* pEntry, int nMeasure) const;
    // The letter and alteration of a chord's root or bass.
    static bool ReadHarmonyLetter(const CVQXmlElement& element, const char* stepName, const char* alterName,
                                  unsigned char& note);
    // Measure m of the staff entry of a direction, the entry made when missing.
    CMeasure* DirectionMeasure(int nPart, int nStaff, int nMeasure);
    // The builders the note step runs for the notations of a note.
    void ApplyArticulations(const SXmlNoteData& data, CStemChunk* pStem);
    // Sets the marks the file gives no side on the side an engraver sets them, once every stem
    // has its direction and every event its voices.
    void PlaceEngravedMarks();
    // Points every stem the file gives no direction the way engravers point it, each beamed
    // group without one by its notes' balance; the stems the file points keep its way.
    void SetStemsByRule();
    // Gives every note of the measure that the key and the accidentals before it would spell
    // otherwise than its alteration the accidental of its alteration.
    void ApplyAlterations(int nPart, int nMeasure);
    // A note shortened by a time modification without a tuplet notation joins the tuplet the
    // import makes for its voice, which closes when the group fills its normal count.
    void ApplyImplicitTuplet(const SXmlNoteData& data, CVerticalEventChunk* pVE, int64_t nVoice, int64_t nDuration);
    void ApplyEventNotations(const SXmlNoteData& data, CVerticalEventChunk* pVE, std::vector<CLyricSyllabe>& syllables,
                             const std::vector<uint32_t>& continuingLines);

    CScore* m_pScore;
    CPart* m_pPart = nullptr;
    CScoreOperator* m_pOperator = nullptr;
    CProgressInterface* m_pProgress;
    int32_t m_nGraceCounter = 0;
    std::vector<std::unique_ptr<SXmlPart>> m_parts;
    int32_t m_nCurrentPart = -1;
    bool m_bFirstStaff = false;
    int32_t m_nDivisions = 4;
    int32_t m_nUnitsPerDivision = 8;
    // The divisions a logical position step of m_nUnitsPerDivision stands for: 1, or the
    // document's common time step when a bar holds too many divisions for units of its own
    // with room for the grace notes between its times.
    int64_t m_nDivisionsPerStep = 1;
    int64_t m_nCommonTimeStep = 1;
    int32_t m_nBeats = 0;
    int32_t m_nBeatType = 0;
    bool m_bShown = true;
    int32_t m_nStaffLines = 5;
    MusicXmlImportError m_error = MusicXmlImportError::None;
    XmlParseError m_xmlError = XmlParseError::None;
    int m_nXmlParserCode = 0;
    std::vector<CSlurChunkData*> m_slurs;
    // The stems whose marks wait for their side, with their articulation bytes, one bit a byte.
    std::vector<std::pair<CStemChunk*, uint32_t>> m_engravedMarks;
    // The stems whose note names a direction (or none) for them.
    std::set<const CDurationChunk*> m_givenStems;
    std::vector<CNoteChunk*> m_openTies;
    std::array<SOpenSlur, 6> m_openSlurs{};
    std::array<SOpenWedge, 6> m_openWedges{};
    std::map<int64_t, CBeamChunkData*> m_openBeams;
    std::map<int32_t, CTupletChunkData*> m_openTuplets;
    // The pitched notes of the measure being read, with the MIDI pitch their step, alteration
    // and octave give.
    struct SSpelledNote
    {
        CNoteChunk* note;
        int32_t pitch;
        int32_t alteration;
    };
    std::vector<SSpelledNote> m_spelledNotes;
    // The tuplets made for time modifications without a tuplet notation, by staff measure and
    // voice, with the divisions they hold so far.
    struct SImplicitTuplet
    {
        CTupletChunkData* tuplet;
        int32_t actual;
        int32_t normal;
        int64_t length;
    };
    std::map<std::pair<const CMeasure*, int64_t>, SImplicitTuplet> m_implicitTuplets;
    // The staff measures of the measure being read where the file wrote a tuplet notation.
    std::set<const CMeasure*> m_bracketedMeasures;
    // The longest content of each measure so far, in ticks.
    std::vector<int64_t> m_measureLengths;
    // The after-graces of the last measure read, waiting for the first note of the next.
    std::vector<const CVQXmlElement*> m_deferredGraces;
    int32_t m_nDeferredPart = -1;
    int32_t m_nDeferredMeasure = -1;
    int64_t m_nDeferredTime = 0;
    // Where each voice slot of a staff measure of the measure being read ends, in divisions.
    std::map<std::pair<const CMeasure*, int>, int64_t> m_voiceEnds;
};

} // namespace vq
