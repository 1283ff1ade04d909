#pragma once
// The MusicXML export: one layout (part) of a score written as a partwise MusicXML document.
// The layout's staves are divided into MusicXML parts (a braced grand staff is one part), each
// written measure by measure with "backup" and "forward" so that staves and voices share it.

#include "Exchange/MusicXml/MusicXmlNumberManager.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vq {

class CBarlineChunk;
class CBeamChunkData;
class CClefChunk;
class CDurationChunk;
class CDynaSymbolChunk;
class CGuitarChordChunk;
class CLongChunkEnd;
class CTempoMarkChunk;
class CTempoRubatoChunk;
class CTempoSymbolChunk;
class CExpressionChunk;
class CPedalChunk;
class CTextChunk;
class CTextData;
class CMeasureChunk;
class CKeySignatureChunk;
class CMeasure;
class CMidiInstrument;
class CNoteChunk;
class CPart;
class CProgressInterface;
class CRestChunk;
class CScore;
class CStaff;
class CStemChunk;
class CTabulatureNoteChunk;
class CTabulatureStemChunk;
class CTimeSignatureChunk;
class CTrillChunkData;
class CVerticalEventChunk;
class CXMLCreator;
class CZAZSystem;
struct CPageInfo;

class CZAZtoMusicXML
{
public:
    class CMusicXMLPart
    {
    public:
        bool IsPercussion() const;
        void GetAllMIDIPitches(uint8_t flags[128]) const;
        void CalculateVoicesExistance();

        // One instrument of the part list: the first staff (index in the part) and voice that
        // play it.
        struct CInstrument
        {
            CString id;
            int staff = 0;
            int voice = 0;
            const CMidiInstrument* pInstrument = nullptr;
        };
        // Gathers the part's instruments: staves and voices whose instruments sound alike share
        // the first one's.
        void CalculateInstruments();
        // The id of the instrument a staff's voice plays; empty when there is none.
        CString InstrumentIdOf(int nStaff, int nVoice) const;

        std::vector<CStaff*> staves;
        CString id;
        std::vector<int> voices;
        std::vector<CInstrument> instruments;
        std::map<std::pair<int, int>, CString> instrumentIds;
    };

    CZAZtoMusicXML(CScore* pScore, const CString& path);
    ~CZAZtoMusicXML();
    CZAZtoMusicXML(const CZAZtoMusicXML&) = delete;
    CZAZtoMusicXML& operator=(const CZAZtoMusicXML&) = delete;

    // Writes the file of the score's part at the index; true when it was written completely.
    // The progress may be null.
    bool Export(CProgressInterface* pProgress, int nPart);
    // The document as Export builds it, without writing it.
    void Write(CXMLCreator& xml, int nPart);

    void CreateXmlParts(CPart* pPart);
    void CreateXmlParts_AddStaff(bool bNewPart, CStaff* pStaff);
    // "_part" and the part number go before the extension: name.ext becomes name_part1.ext.
    static CString ConstructMuliPartFilePath(const CString& path, int nIndex);
    const std::vector<CMusicXMLPart>& GetXmlParts() const { return m_parts; }

    void AddMovementTitle(CXMLCreator& xml);
    void AddIdentification(CXMLCreator& xml);
    void AddComposer(CXMLCreator& xml);
    void AddEncoding(CXMLCreator& xml);
    void AddDefaults(CXMLCreator& xml, CPart* pPart);
    void AddScaling(CXMLCreator& xml);
    void AddDefaultPage(CXMLCreator& xml, CPart* pPart);
    void AddPartList(CXMLCreator& xml);
    void AddInstruments(CXMLCreator& xml, const CMusicXMLPart& part);
    void AddPercussionInstruments(CXMLCreator& xml, const CMusicXMLPart& part);
    void AddParts(CXMLCreator& xml);

    // Measures, voices and attributes.
    void AddPart(CXMLCreator& xml, CMusicXMLPart& part);
    void AddMeasure(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure);
    void MoveBy(CXMLCreator& xml, int nDivisions);
    void AddVerticalEvent(CXMLCreator& xml, CVerticalEventChunk* pVE, int& nPosition, int voiceEnds[4], int nStaff,
                          int nStaffCount, CMusicXMLPart& part);
    void SaveInitialMeasureAttributes(CXMLCreator& xml, CMusicXMLPart& part);
    void SaveMeasureAttributeChanges(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure);
    void SaveMeasureAttributeEnd(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure);
    void SaveKeySignatures(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure);
    void SaveTimeSignatures(CXMLCreator& xml, CMusicXMLPart& part, int nMeasure);
    void AddKeySignature(CXMLCreator& xml, const CKeySignatureChunk* pKey, int nStaff);
    void AddTimeSignature(CXMLCreator& xml, const CTimeSignatureChunk* pTime, int nStaff);
    void AddClef(CXMLCreator& xml, const CClefChunk* pClef, int nStaff);
    void AddClefChange(CXMLCreator& xml, const CClefChunk* pClef, int nStaff, int nStaffCount);
    void AddStaffDetails(CXMLCreator& xml, const CMeasure* pMeasure, int nStaff);
    void AddTranspose(CXMLCreator& xml, const CStaff& staff);
    void AddMeasureStyle(CXMLCreator& xml, const CMeasure* pMeasure, int nStaff, bool bAtStart);

    // Notes, notations and lyrics.
    void AddStem(CXMLCreator& xml, CStemChunk* pStem, int nStaff, int nStaffCount, bool bLyrics,
                 const CMusicXMLPart& part);
    void AddTabulatureStem(CXMLCreator& xml, CTabulatureStemChunk* pStem, int nStaff, int nStaffCount, bool bLyrics);
    void AddRest(CXMLCreator& xml, CRestChunk* pRest, int nStaff, bool bLyrics);
    void AddEmptyRest(CXMLCreator& xml);
    void PutDurationProperties(CXMLCreator& xml, const CDurationChunk* pChunk, bool bTieStop, bool bTieStart,
                               uint8_t nAccidental, int nStaffNumber, bool bGrace, const CString& instrument);
    void PutDurationWord(CXMLCreator& xml, const char* pszElement, int nValue);
    // "breve" to "128th" for the note values 1 to 9; null for any other.
    static const char* NoteValueName(int nValue);
    void PutBeam(CXMLCreator& xml, const CDurationChunk* pChunk);
    void PutNotations(CXMLCreator& xml, CNoteChunk* pNote, bool bFirst);
    void PutRestNotations(CXMLCreator& xml, const CRestChunk* pRest);
    void PutTabulatureNotations(CXMLCreator& xml, const CTabulatureNoteChunk* pNote, bool bFirst);
    void PutLyric(CXMLCreator& xml, const CVerticalEventChunk* pVE);
    void PutMelisma(CXMLCreator& xml, const CVerticalEventChunk* pVE, uint32_t nLine);
    void PutAccidental(CXMLCreator& xml, uint8_t nCode);
    // Placement -1 above, 1 below, 0 none.
    void PutAccidental_Mark(CXMLCreator& xml, uint8_t nCode, int nPlacement);
    void PutTrill(CXMLCreator& xml, const CTrillChunkData* pTrill, const CStemChunk* pStem);
    void AddGlissando(CXMLCreator& xml, uint32_t nGlissandoID, bool bStart);

    // Directions: placement -1 above, 1 below, 0 none; a staff of -1 writes no "staff".
    void StartDirection(CXMLCreator& xml, int nPlacement);
    void AddDynamicsSymbol(CXMLCreator& xml, int nPlacement, int nType, int nVelocity, int nStaff);
    void AddDynamicsSymbol(CXMLCreator& xml, const CDynaSymbolChunk* pDynamics, int nStaff);
    void AddTempoMark(CXMLCreator& xml, const CTempoMarkChunk* pMark, int nStaff);
    void AddHairpin(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart, int nStaff);
    void AddAll8(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart, int nStaff);
    void AddJumpSymbol(CXMLCreator& xml, int nType);
    void AddPedalSymbol(CXMLCreator& xml, const CPedalChunk* pPedal, int nStaff);
    void AddTempoSymbol(CXMLCreator& xml, const CTempoSymbolChunk* pTempo, int nStaff);
    void AddExpression(CXMLCreator& xml, const CExpressionChunk* pExpression, int nStaff);
    void AddAccelerando(CXMLCreator& xml, const CLongChunkEnd* pMarker, int nStaff);
    void AddTempoRubato(CXMLCreator& xml, const CTempoRubatoChunk* pRubato, int nStaff);
    // A text ("words") or a rehearsal mark, moved from the current time to its own place.
    void AddText(CXMLCreator& xml, const CTextChunk* pText, int nStaff, int nPosition, int nMeasureDuration,
                 bool bRehearsal);
    void AddTextData(CXMLCreator& xml, const CTextData& text, const CMeasureChunk* pSymbol, int nPosition,
                     int nMeasureDuration);
    double CalculateRelativeXPosition(const CMeasure* pMeasure, int32_t x, int nPosition, int nMeasureDuration) const;
    void AddEndingJumpSymbols(CXMLCreator& xml, const CBarlineChunk* pBarline);
    void AddBeginingJumpSymbols(CXMLCreator& xml, const CBarlineChunk* pBarline);

    // Chord symbols, each assigned to the vertical event it is written before.
    using ChordsOfEvents = std::map<const CVerticalEventChunk*, std::vector<CGuitarChordChunk*>>;
    void MapGuitarChordsToVerticalEvents(ChordsOfEvents& map, const CMeasure& measure);
    void AddGuitarChord(CXMLCreator& xml, const CGuitarChordChunk* pChord, int nStaff, int nPosition,
                        int nMeasureDuration, int nEventX);
    // Tenths above the top staff line of a vertical position word.
    double CalculateDefaultYPosition(const CMeasure* pMeasure, int64_t nPitchEx) const;

    // Barlines and print.
    void AddBarlineInfo(CXMLCreator& xml, const CBarlineChunk* pBarline, bool bLeft);
    static CString GenerateEndingsText(uint32_t nBits);
    void AddPrintNewSystem(CXMLCreator& xml, CZAZSystem* pLine, CMusicXMLPart& part);
    void AddPrintNoNewSystem(CXMLCreator& xml);
    void AddPageLayout(CXMLCreator& xml, const CPageInfo& info);

    int GetDivisions() const { return m_nDivisions; }

private:
    // A tempo the score plays from a point of a measure on.
    struct CTempoPoint
    {
        int measure = 0;
        int offset = 0;
        int bpm = 0;
    };
    // The steps of the tempo ramps (accelerandi, ritardandi) that the part's staves hold, as the
    // score plays them: ten steps from the begin to the end percentage of the tempo in force at
    // the ramp's start, that tempo given back at its end.
    void CalculateTempoRamps(const CMusicXMLPart& part);
    // The tempo in force at a time, in ticks of the score's MIDI division, before any ramp.
    int TempoInForceAt(int64_t nTicks, const std::vector<int64_t>& systemStarts) const;
    // A tempo that plays from the current time on and shows nothing.
    void AddSoundTempo(CXMLCreator& xml, int nBPM);
    void FinishDirection(CXMLCreator& xml, int nStaff);
    // The start or stop of a spanning direction, numbered by its manager.
    void AddSpanDirection(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart, CMusicXmlNumberManager& numbers,
                          const char* pszElement, const char* pszStartType, int nStaff);
    // A sound tempo of 0 or more goes with the words.
    void AddWords(CXMLCreator& xml, int nPlacement, const CString& text, const char* pszStyleName,
                  const char* pszStyleValue, int nStaff, int nSoundTempo = -1);
    void AddTupletNotations(CXMLCreator& xml, const CDurationChunk* pChunk);
    void AddTie(CXMLCreator& xml, uint32_t nTieID, int nDirection, bool bStart);
    int MeasureDuration(const CMeasure* pMeasure) const;
    CString InstrumentIdOf(const CNoteChunk* pNote, int nStaff, const CMusicXMLPart& part) const;
    int VoiceNumber(const CDurationChunk* pChunk, int nStaffNumber);

    CScore* m_pScore;
    CString m_strPath;
    int m_nDivisions = 10;
    CPart* m_pPart = nullptr;
    std::vector<CMusicXMLPart> m_parts;
    std::map<int, bool> m_lyricState;
    std::map<const CBeamChunkData*, int> m_beamVoices;
    CMusicXmlNumberManager m_tuplets;
    CMusicXmlNumberManager m_slurs;
    CMusicXmlNumberManager m_ties;
    CMusicXmlNumberManager m_glissandi;
    CMusicXmlNumberManager m_wavyLines;
    CMusicXmlNumberManager m_octaveShifts;
    CMusicXmlNumberManager m_wedges;
    // The current MusicXML part and its staves' count, while a measure is written.
    bool m_bPrintFirstLine = true;
    // The current MusicXML part's tempo ramp steps, in measure and time order.
    std::vector<CTempoPoint> m_tempoPoints;
};

} // namespace vq
