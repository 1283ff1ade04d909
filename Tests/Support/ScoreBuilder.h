#pragma once
// Scores made in code for tests: a part's grid of N staves by M systems with the barline
// marks, multi-measure rests, break modes and widths a test asks for, saved and read back
// through the same stream code as a file.
//
// They are made as the program makes them: every system of the default width, chords with
// their stems by the stem rule, and a whole score's columns spaced by the spacing pass on
// pages with the default margins, its first line indented. A test that wants less says so
// by name (`Unspaced`, `PageTemplateWithoutMargins`, `WithoutIndent`).

#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/StaffRect.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Support/ZAZStreamBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vq::test {

// A part's grid made by the system manager as editing makes it. Barlines are numbered from 0
// (the part's first barline) to M (its last).
class ScoreBuilder
{
public:
    static constexpr int32_t kLayoutPoolSize = 1000;

    ScoreBuilder(int nStaves, int nSystems) : ScoreBuilder(nStaves, nSystems, m_ownGenerator) {}
    // A grid whose ids come from a document's generator, for a part of a whole score.
    ScoreBuilder(int nStaves, int nSystems, CScoreIdGenerator& generator)
        : m_generator(generator), m_manager(std::make_unique<CSystemManager>(&m_generator))
    {
        m_manager->CreateSystemManager();
        // The new grid's column is as narrow as an empty one; music needs the default width.
        m_manager->GetSystemRef(0)->SetFavouriteWidth(CSystem::kDefaultFavouriteWidth);
        for (int row = 1; row < nStaves; ++row) {
            m_manager->InsertNewStaff(0, STAFF_NORMAL, row);
            m_manager->InsertNewMeasuresToStaff(row, nullptr, &m_generator);
        }
        for (int column = 1; column < nSystems; ++column)
            m_manager->InsertNewSystem(column, CSystem::kDefaultFavouriteWidth, BARLINE_SINGLE);
    }

    ScoreBuilder& FirstMeasureNumber(int nNumber)
    {
        m_manager->SetDocumentFirstMeasureNumber(nNumber);
        m_manager->RenumberBarlines();
        return *this;
    }
    ScoreBuilder& Barline(int nBarline, BarlineType nType)
    {
        GetBarline(nBarline)->SetPropertyDirect(BARLINE_PARAM_TYPE, nType);
        return *this;
    }
    ScoreBuilder& RepeatCount(int nBarline, int nCount)
    {
        GetBarline(nBarline)->SetPropertyDirect(BARLINE_PARAM_REPEAT_COUNT, nCount);
        return *this;
    }
    ScoreBuilder& BreakMode(int nBarline, uint32_t nMode)
    {
        GetBarline(nBarline)->SetPropertyDirect(BARLINE_PARAM_BREAK_MODE, static_cast<int>(nMode));
        return *this;
    }
    // Sets the marks as the barline dialog does, so the type follows them.
    ScoreBuilder& Ending(int nBarline, uint32_t nNumbers, bool bEnd)
    {
        CBarlineChunk* pBarline = GetBarline(nBarline);
        pBarline->SetAltRepeatNum(nullptr, nNumbers);
        pBarline->SetAltRepeatEnd(nullptr, bEnd);
        return *this;
    }
    ScoreBuilder& Jump(int nBarline, RepeatType nKind, int32_t nOffset = 0)
    {
        auto* pJump = new CJumpChunk(m_generator.GetNewID(), nKind);
        pJump->SetPosDirect(CJumpChunk::kDefaultVerticalPosition, nOffset);
        pJump->InsertSelfToBarline(GetBarline(nBarline));
        return *this;
    }
    ScoreBuilder& MultiRest(int nSystem, int32_t nCount)
    {
        System(nSystem)->SetMultiRest(nCount);
        m_manager->RenumberBarlines();
        return *this;
    }
    ScoreBuilder& Width(int nSystem, int32_t nWidth)
    {
        System(nSystem)->SetFavouriteWidth(nWidth);
        return *this;
    }

    // The vertical event at the logical position of a measure, made when there is none.
    CVerticalEventChunk* Event(int nRow, int nColumn, int32_t nPosition, GraceType nGrace = kGraceNone)
    {
        CMeasure* pMeasure = Measure(nRow, nColumn);
        for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk);
            if (pVE && pVE->GetLogicalPos() == nPosition && pVE->GetGraceType() == nGrace)
                return pVE;
        }
        auto* pVE = new CVerticalEventChunk(m_generator.GetNewID());
        pVE->SetLogicalPos(nPosition);
        pVE->SetGraceType(nGrace);
        pMeasure->InsertChunk(pVE);
        return pVE;
    }
    // A chord of the value and dots in a voice (0 to 3) of the event at the position, with one
    // note per position word.
    CStemChunk* Chord(int nRow, int nColumn, int32_t nPosition, int nVoice, ZAZ_DURATION nValue, int nDots,
                      std::initializer_list<uint32_t> notes, GraceType nGrace = kGraceNone)
    {
        return ChordOf(nRow, nColumn, nPosition, nVoice, nValue, nDots, notes, nGrace);
    }
    CStemChunk* Chord(int nRow, int nColumn, int32_t nPosition, int nVoice, ZAZ_DURATION nValue, int nDots,
                      const std::vector<uint32_t>& notes, GraceType nGrace = kGraceNone)
    {
        return ChordOf(nRow, nColumn, nPosition, nVoice, nValue, nDots, notes, nGrace);
    }
    template <class Notes>
    CStemChunk* ChordOf(int nRow, int nColumn, int32_t nPosition, int nVoice, ZAZ_DURATION nValue, int nDots,
                        const Notes& notes, GraceType nGrace)
    {
        auto* pStem = new CStemChunk(m_generator.GetNewID(), nValue, nDots);
        pStem->SetVoice(nVoice);
        if (!pStem->InsertSelfToVE(Event(nRow, nColumn, nPosition, nGrace))) {
            delete pStem;
            return nullptr;
        }
        // Each note goes in with its position, so the stem keeps them in the order a load gives.
        for (uint32_t position : notes) {
            auto* pNote = new CNoteChunk(m_generator.GetNewID(), 0, 0);
            pNote->SetPositionDirect(position);
            pStem->InsertNote(pNote);
        }
        pStem->OnNotePitchAccidentalChange();
        // A chord that reaches another staff keeps the default stem: the rule reads one staff.
        constexpr int kOwnStaff = 0x80000;
        const bool bOwnStaff =
            (pStem->GetHiPitch() & ~0xFFFF) == kOwnStaff && (pStem->GetLoPitch() & ~0xFFFF) == kOwnStaff;
        if (nGrace == kGraceNone && nValue >= CDurationChunk::kHalf && bOwnStaff) {
            pStem->SetHeightDirect(StemGoesDown(*pStem) ? -CStemChunk::kDefaultHeight : CStemChunk::kDefaultHeight);
            // The heads take their sides of the stem again, as the stem-height edit does: a
            // down-stem's heads stand right of it.
            pStem->ManageNoteSides();
        }
        return pStem;
    }
    // The stem rule: the chord's outer note farther from the middle line decides; as far, or
    // one note on the middle line or above, the stem goes down.
    static bool StemGoesDown(const CStemChunk& stem)
    {
        constexpr int64_t kMiddleLine = 0x88004;
        return int64_t(stem.GetHiPitch()) + stem.GetLoPitch() >= 2 * kMiddleLine;
    }
    // Time positions and spacing of every column, as the program runs them after an edit.
    ScoreBuilder& Spaced()
    {
        m_manager->Punctuate(nullptr);
        return *this;
    }
    CRestChunk* Rest(int nRow, int nColumn, int32_t nPosition, int nVoice, ZAZ_DURATION nValue, int nDots = 0)
    {
        auto* pRest = new CRestChunk(m_generator.GetNewID(), nValue, nDots);
        pRest->SetVoice(nVoice);
        if (!pRest->InsertSelfToVE(Event(nRow, nColumn, nPosition))) {
            delete pRest;
            return nullptr;
        }
        return pRest;
    }
    // A tablature stem with one note per (string, fret) pair.
    CTabulatureStemChunk* TabStem(int nRow, int nColumn, int32_t nPosition, int nVoice, ZAZ_DURATION nValue, int nDots,
                                  std::initializer_list<std::pair<int, int>> notes)
    {
        auto* pStem = new CTabulatureStemChunk(m_generator.GetNewID(), nValue, nDots);
        pStem->SetVoice(nVoice);
        if (!pStem->InsertSelfToVE(Event(nRow, nColumn, nPosition))) {
            delete pStem;
            return nullptr;
        }
        for (const auto& [string, fret] : notes) {
            CTabulatureNoteChunk* pNote = pStem->CreateNote(m_generator.GetNewID());
            pNote->SetParamDirect(CTabulatureNoteChunk::kParamString, string);
            pNote->SetParamDirect(CTabulatureNoteChunk::kParamFret, fret);
        }
        return pStem;
    }
    // A staff of six strings under the tablature clef.
    ScoreBuilder& Tablature(int nRow, int nColumn)
    {
        Measure(nRow, nColumn)->SetFavouriteMeasureParamDirect(CMeasure::kLineCount, 6);
        return Clef(nRow, nColumn, CLEF_TABULATURE);
    }
    CGuitarChordChunk* GuitarChord(int nRow, int nColumn, int32_t nPosition, const CGuitarChunkData& data,
                                   int nDisplayMode = 0)
    {
        auto* pChord = new CGuitarChordChunk(m_generator.GetNewID());
        pChord->SetLogicalPos(nPosition);
        pChord->SetDataDirect(data);
        pChord->SetDisplayModeDirect(nDisplayMode);
        Measure(nRow, nColumn)->InsertChunk(pChord);
        return pChord;
    }
    ScoreBuilder& Lyric(int nRow, int nColumn, int32_t nPosition, uint32_t nLine, const char* pszText,
                        char cSeparator = ' ')
    {
        Event(nRow, nColumn, nPosition)->SetLyricLineDirect(CLyricSyllabe(CString(pszText), cSeparator, nLine), nLine);
        return *this;
    }
    // The time signature's length in ticks for a measure, as the signatures in force will set it.
    ScoreBuilder& Meter(int nRow, int nColumn, int nCount, int nUnit)
    {
        Measure(nRow, nColumn)->SetTimeSignatureDuration(nCount * CDurationChunk::kTicksPerWhole / nUnit);
        return *this;
    }
    // A measure as the page layout leaves it: its line distance, its system's begin zone and an
    // inside of one x per logical position.
    ScoreBuilder& LaidOut(int nRow, int nColumn, int32_t nLineDistance, int32_t nBeginZone)
    {
        Measure(nRow, nColumn)->SetCurrentLineDistance(nLineDistance);
        System(nColumn)->SetCurrentZoneWidths(nBeginZone, 0);
        System(nColumn)->SetCurrentWidth(nBeginZone + CMeasureChunk::kMeasureEnd);
        return *this;
    }
    // A clef of the type at a logical position of a measure (0: its beginning clef).
    ScoreBuilder& Clef(int nRow, int nColumn, int32_t nType, int nPosition = 0)
    {
        CClefChunk* pClef = CClefChunk::InsertClef(nullptr, Measure(nRow, nColumn), nPosition, m_generator.GetNewID());
        pClef->SetClefType(nullptr, nType);
        return *this;
    }
    // The whole measure selected, as a drag over measures leaves it.
    ScoreBuilder& SelectMeasure(int nRow, int nColumn)
    {
        Measure(nRow, nColumn)->SelectMeasure();
        return *this;
    }
    // Where the measure was found on a scanned page.
    ScoreBuilder& Recognised(int nRow, int nColumn, int32_t nPage, const CRect& rect)
    {
        Measure(nRow, nColumn)->SetRecogRectDirect(CRecogRect(nPage, rect));
        return *this;
    }
    // The row becomes an ossia staff drawn above (or below) its staff.
    ScoreBuilder& Ossia(int nRow, STAFF_TYPE nType = STAFF_OSSIA_ABOVE)
    {
        Staff(nRow)->SetStaffType(nType);
        return *this;
    }
    // A key that starts in the measure: count accidentals of the kind (sharps by default).
    ScoreBuilder& Key(int nRow, int nColumn, int nCount, uint8_t nKind = CKeySignatureChunk::kSharps)
    {
        Measure(nRow, nColumn)->SetKeySignature(nullptr, nCount, nKind, false);
        return *this;
    }
    // A meter that starts at the system and runs until the next change.
    ScoreBuilder& Time(int nColumn, int32_t nNumerator, int32_t nDenominator)
    {
        CTimeSignatureChunk::InsertTimeSignature(nullptr, System(nColumn), m_generator.GetNewID())
            ->Set(nNumerator, nDenominator, true);
        return *this;
    }

    // A freely placed symbol made with its id and the arguments, at a position of a measure.
    template <class Chunk, class... Args>
    Chunk* Place(int nRow, int nColumn, int32_t nPosition, Args... args)
    {
        auto* pChunk = new Chunk(m_generator.GetNewID(), args...);
        pChunk->SetLogicalPos(nPosition);
        Measure(nRow, nColumn)->InsertChunk(pChunk);
        return pChunk;
    }
    // A span of the family from a position in one measure of a staff to a position in another.
    template <class Span, class... Args>
    Span* Spanning(int nRow, int nFirst, int32_t x1, int nLast, int32_t x2, Args... args)
    {
        return Span::Create(nullptr, Measure(nRow, nFirst), x1, Measure(nRow, nLast), x2, args...);
    }
    // The rows from the first to the last form one grand staff (a piano part's brace).
    ScoreBuilder& GrandStaff(int nFirstRow, int nLastRow)
    {
        constexpr uint32_t kGroupBits = 0x700;
        for (int row = nFirstRow; row <= nLastRow; ++row) {
            uint32_t bits = 0x100;
            if (row == nFirstRow)
                bits |= 0x200;
            if (row == nLastRow)
                bits |= 0x400;
            CStaff* pStaff = Staff(row);
            pStaff->SetBracketing(nullptr, (pStaff->GetBracketing() & ~kGroupBits) | bits);
        }
        return *this;
    }
    // An ossia staff of the type put in at the row (the rows from there move down), with a
    // measure in every system.
    ScoreBuilder& OssiaRow(int nRow, STAFF_TYPE nType)
    {
        m_manager->InsertNewStaff(0, nType, nRow);
        m_manager->InsertNewMeasuresToStaff(nRow, nullptr, &m_generator);
        return *this;
    }
    // A beam of the row's staff over the chunks, in any order.
    CBeamChunkData* Beam(int nRow, std::initializer_list<CDurationChunk*> chunks)
    {
        auto* pBeam = new CBeamChunkData(m_generator.GetNewID());
        Staff(nRow)->AddLongSymbol(pBeam);
        for (CDurationChunk* pChunk : chunks)
            pBeam->AssociateDirect(pChunk);
        pBeam->RecalculateSelf();
        return pBeam;
    }
    // A tuplet whose markers stand at the logical positions of two measures of the row.
    CTupletChunkData* Tuplet(int nRow, int nBeginColumn, int32_t nBegin, int nEndColumn, int32_t nEnd, int nActual = 3,
                             int nNormal = 2)
    {
        auto* pTuplet =
            CTupletChunkData::Create(nullptr, Measure(nRow, nBeginColumn), nBegin, Measure(nRow, nEndColumn), nEnd);
        pTuplet->SetData(nActual, nNormal, CTupletChunkData::GetStringFor(nNormal, nActual));
        pTuplet->Reassociate();
        return pTuplet;
    }
    CSlurChunkData* Slur(int nRow, int nBeginColumn, int32_t nBegin, int nEndColumn, int32_t nEnd)
    {
        return CSlurChunkData::Create(nullptr, Measure(nRow, nBeginColumn), nBegin, Measure(nRow, nEndColumn), nEnd);
    }
    // A tie of the row's staff from one note to another.
    CTieChunkData* Tie(int nRow, CNoteChunk* pBegin, CNoteChunk* pEnd)
    {
        auto* pTie = new CTieChunkData(m_generator.GetNewID());
        Staff(nRow)->AddLongSymbol(pTie);
        pTie->AssociateDirect(0, pBegin);
        pTie->AssociateDirect(1, pEnd);
        pTie->CheckMeasures();
        return pTie;
    }
    // An octave line (5: 8va, 6: 8vb) of a voice (-1: all) between logical positions of two
    // measures of the row.
    CAll8ChunkData* All8(int nRow, int nBeginColumn, int32_t nBegin, int nEndColumn, int32_t nEnd, int nSubType,
                         int nVoice = -1)
    {
        CAll8ChunkData* pLine = CAll8ChunkData::Create(nullptr, Measure(nRow, nBeginColumn), nBegin,
                                                       Measure(nRow, nEndColumn), nEnd, nSubType);
        pLine->SetVoiceDirect(nVoice);
        pLine->Reassociate();
        return pLine;
    }
    CTrillChunkData* Trill(int nRow, int nBeginColumn, int32_t nBegin, int nEndColumn, int32_t nEnd, int nValue,
                           uint8_t nAccidental = 0, int nVoice = 0)
    {
        CTrillChunkData* pTrill =
            CTrillChunkData::Create(nullptr, Measure(nRow, nBeginColumn), nBegin, Measure(nRow, nEndColumn), nEnd);
        pTrill->SetValue(nValue);
        pTrill->SetAccidentalDirect(nAccidental);
        pTrill->SetVoiceDirect(nVoice);
        pTrill->Reassociate();
        return pTrill;
    }
    // A two-note tremolo of the row's staff joining the two stems.
    CLongTremoloChunkData* Tremolo(int nRow, CStemChunk* pFirst, CStemChunk* pSecond, int nStrokes = 1)
    {
        auto* pTremolo = new CLongTremoloChunkData(m_generator.GetNewID());
        Staff(nRow)->AddLongSymbol(pTremolo);
        pTremolo->SetNumDirect(nStrokes);
        pTremolo->AssociateDirect(pFirst);
        pTremolo->AssociateDirect(pSecond);
        return pTremolo;
    }

    // An arpeggio of the type on the event at the position, with its two limits.
    CArpeggioChunk* Arpeggio(int nRow, int nColumn, int32_t nPosition, int32_t nTop, int32_t nBottom,
                             int32_t nType = kArpeggioUp)
    {
        CArpeggioChunk* pArpeggio = CArpeggioChunk::InsertArpeggio(nullptr, Event(nRow, nColumn, nPosition), nType);
        pArpeggio->SetPitchesDirect(nTop, nBottom);
        return pArpeggio;
    }
    // A glissando of the row's staff from one note to another.
    CGlissChunkData* Glissando(int nRow, CNoteChunk* pBegin, CNoteChunk* pEnd)
    {
        return CGlissChunkData::Create(nullptr, Staff(nRow), pBegin, pEnd);
    }
    // An ossia staff right above (or below) the row's staff, with its measures; the rows after
    // it move down by one.
    ScoreBuilder& OssiaStaff(int nRow, bool bAbove)
    {
        const int row = bAbove ? nRow : nRow + 1;
        m_manager->InsertNewStaff(0, bAbove ? STAFF_OSSIA_ABOVE : STAFF_OSSIA_BELOW, row);
        m_manager->InsertNewMeasuresToStaff(row, nullptr, &m_generator);
        return *this;
    }

    // Every staff gets its name event, as a loaded grid's staves do: the grid then saves to what a
    // load and a save give back.
    ScoreBuilder& NameStaves()
    {
        for (int row = 0; row < m_manager->GetNumOfStaffs(); ++row)
            m_manager->GetStaffRef(row)->UpdateNameChunk(nullptr);
        return *this;
    }

    CSystemManager& Manager() { return *m_manager; }
    CScoreIdGenerator& Generator() { return m_generator; }
    // The layout's rectangle pool, as a score owns it: it outlives the grid's chunks.
    CStaffRect::Pool& Rects() { return *m_rects; }
    CSystem* System(int nColumn) const { return m_manager->GetSystemRef(nColumn); }
    CStaff* Staff(int nRow) const { return m_manager->GetStaffRef(nRow); }
    CMeasure* Measure(int nRow, int nColumn) const { return System(nColumn)->GetMeasureRef(nRow); }
    CBarlineChunk* GetBarline(int nBarline) const
    {
        if (nBarline == 0)
            return System(0)->GetBegBarline();
        return System(nBarline - 1)->GetEndBarline();
    }

    // The grid as a score stream at the current version.
    Bytes Save() const
    {
        CZAZSaver saver(CString(""));
        saver.StartScore();
        SaveGrid(*m_manager, saver);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

    // Hands the grid to a part; the builder is done with it.
    std::unique_ptr<CSystemManager> TakeManager() { return std::move(m_manager); }
    // Whether the grid saves, reloads and saves again to the same bytes.
    bool ReloadsStable() const
    {
        const auto first = ReloadScoreStream(Save());
        return first.has_value() && ReloadScoreStream(*first) == first;
    }

private:
    CScoreIdGenerator m_ownGenerator;
    CScoreIdGenerator& m_generator;
    std::unique_ptr<CStaffRect::Pool> m_rects = std::make_unique<CStaffRect::Pool>(kLayoutPoolSize);
    std::unique_ptr<CSystemManager> m_manager;
};

// A chord symbol with a diagram of six strings and five frets from the position byte's first
// fret; one word a string, lowest first.
inline CGuitarChunkData GuitarChordOf(unsigned char nRoot, const char* pszExtension, unsigned char nPosition,
                                      std::initializer_list<uint16_t> strings)
{
    CGuitarChunkData data;
    data.SetChordData(nRoot, 0, "", pszExtension, "");
    data.layout = 0x65;
    data.position = nPosition;
    std::copy(strings.begin(), strings.end(), data.strings);
    return data;
}

} // namespace vq::test

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/TestScoreDocument.h"

#include <vector>

namespace vq::test {

// A whole score in a test document: parts whose grids are made by ScoreBuilder on the
// document's generator, handed to their parts by Finish.
class WholeScoreBuilder
{
public:
    explicit WholeScoreBuilder(bool bWithProperties = true)
        : m_document(std::make_unique<TestScoreDocument>(bWithProperties)), m_score(std::make_unique<CScore>())
    {
        m_score->CreateScoreEmpty(m_document.get());
    }
    // A score in a document of the test's own, e.g. one that declares a setting the shared test
    // document leaves out (declaring it there would change every saved test score).
    explicit WholeScoreBuilder(std::unique_ptr<TestScoreDocument> pDocument)
        : m_document(std::move(pDocument)), m_score(std::make_unique<CScore>())
    {
        m_score->CreateScoreEmpty(m_document.get());
    }

    // A part of nStaves by nSystems; its grid is built through the returned builder.
    ScoreBuilder& AddPart(int nStaves, int nSystems, const char* pszName = "")
    {
        auto* pPart = new CPart(m_document->GetIDGen()->GetNewID());
        pPart->SetNameDirect(CString(pszName));
        m_score->AddPart(pPart);
        m_grids.push_back(std::make_unique<ScoreBuilder>(nStaves, nSystems, *m_document->GetIDGen()));
        return *m_grids.back();
    }
    CPart& Part(int nIndex) { return *m_score->GetParts()[static_cast<size_t>(nIndex)]; }
    // The margins of the program's page templates on every side, and the indent of a part's
    // first line.
    static constexpr int32_t kDefaultMargin = 6858;
    static constexpr int32_t kDefaultFirstIndent = 6705;

    // A page template of a part with the default margins; the mode picks which positions pages
    // take.
    WholeScoreBuilder& PageTemplate(int nPart, int32_t nWidth, int32_t nHeight, PagePosition nPosition = kPageCenter,
                                    int32_t nMode = CPageInfoManager::kLooseLeaf)
    {
        return PageTemplateWithMargins(nPart, nWidth, nHeight, kDefaultMargin, nPosition, nMode);
    }
    // A degenerate page whose music runs from edge to edge.
    WholeScoreBuilder& PageTemplateWithoutMargins(int nPart, int32_t nWidth, int32_t nHeight,
                                                  PagePosition nPosition = kPageCenter,
                                                  int32_t nMode = CPageInfoManager::kLooseLeaf)
    {
        return PageTemplateWithMargins(nPart, nWidth, nHeight, 0, nPosition, nMode);
    }
    WholeScoreBuilder& PageTemplateWithMargins(int nPart, int32_t nWidth, int32_t nHeight, int32_t nMargin,
                                               PagePosition nPosition = kPageCenter,
                                               int32_t nMode = CPageInfoManager::kLooseLeaf)
    {
        CPageInfo info;
        info.width = nWidth;
        info.height = nHeight;
        info.topMargin = info.bottomMargin = info.leftMargin = info.rightMargin = m_bMargins ? nMargin : 0;
        info.position = nPosition;
        Part(nPart).GetPageTemplates().SetPageAtPosition(nPosition, info);
        Part(nPart).GetPageTemplates().SetMode(nMode);
        return *this;
    }
    // The columns keep the logical positions the test gave them: no spacing pass.
    WholeScoreBuilder& Unspaced()
    {
        m_bSpaced = false;
        return *this;
    }
    // The parts' first lines start at the margin, as no new score has them.
    WholeScoreBuilder& WithoutIndent()
    {
        m_bIndent = false;
        return *this;
    }
    // Pages whose music runs from edge to edge, whatever page templates the test gives.
    WholeScoreBuilder& WithoutMargins()
    {
        m_bMargins = false;
        return *this;
    }
    // The degenerate score as the test placed it: no spacing pass, no indent, no margins.
    WholeScoreBuilder& AsPlaced() { return Unspaced().WithoutIndent().WithoutMargins(); }
    // Every staff carries its name event, as a new score and every loaded one do: the score is
    // then one that a load and a save give back byte for byte.
    WholeScoreBuilder& WithNameEvents()
    {
        m_bNamed = true;
        return *this;
    }

    // Hands every grid to its part and numbers the objects as a load would (1 to n in stream
    // order); call once the grids are complete. The first line of each part is indented and its
    // columns spaced, as the program leaves a new score.
    CScore& Finish()
    {
        for (size_t i = 0; i < m_grids.size(); ++i) {
            if (auto manager = m_grids[i]->TakeManager())
                m_score->GetParts()[i]->SetSystemManager(std::move(manager));
            CSystemManager* pManager = m_score->GetParts()[i]->GetSystemManager();
            if (pManager == nullptr || m_finished.size() > i)
                continue;
            m_finished.push_back(true);
            CSystem* pFirst = pManager->GetFirstSystem();
            if (m_bIndent && pFirst && pFirst->GetFavouriteSystemParam(CSystem::kLeftIndent) == 0)
                pFirst->SetFavouriteSystemParamDirect(CSystem::kLeftIndent, kDefaultFirstIndent);
            if (m_bSpaced)
                pManager->Punctuate(nullptr);
            for (int row = 0; m_bNamed && row < pManager->GetNumOfStaffs(); ++row)
                pManager->GetStaffRef(row)->UpdateNameChunk(nullptr);
        }
        m_document->GetIDGen()->Reset();
        m_score->RenumberInSaveOrder(*m_document->GetIDGen());
        return *m_score;
    }
    CScore& Score() { return *m_score; }
    TestScoreDocument& Document() { return *m_document; }

    Bytes Save()
    {
        CZAZSaver saver(CString(""));
        Finish().Save(saver, false);
        return saver.IsValid() ? saver.CopyBuffer() : Bytes();
    }

private:
    std::unique_ptr<TestScoreDocument> m_document;
    std::unique_ptr<CScore> m_score;
    std::vector<std::unique_ptr<ScoreBuilder>> m_grids;
    std::vector<bool> m_finished;
    bool m_bSpaced = true;
    bool m_bIndent = true;
    bool m_bMargins = true;
    bool m_bNamed = false;
};

// A whole score as the test placed it (`WholeScoreBuilder::AsPlaced`): for tests written
// against the symbols' given positions on pages without margins.
class PlacedScoreBuilder : public WholeScoreBuilder
{
public:
    explicit PlacedScoreBuilder(bool bWithProperties = true) : WholeScoreBuilder(bWithProperties) { AsPlaced(); }
    explicit PlacedScoreBuilder(std::unique_ptr<TestScoreDocument> pDocument) : WholeScoreBuilder(std::move(pDocument))
    {
        AsPlaced();
    }
};

// A score read from bytes into a fresh test document, as a file opens.
struct LoadedScore
{
    std::unique_ptr<TestScoreDocument> document;
    std::unique_ptr<CScore> score;
    bool bLoaded = false;

    std::optional<Bytes> Save() const
    {
        CZAZSaver saver(CString(""));
        score->Save(saver, false);
        if (!saver.IsValid())
            return std::nullopt;
        return saver.CopyBuffer();
    }
};

inline LoadedScore LoadScore(const Bytes& stream, bool bWithProperties = true, const char* pszPath = "")
{
    LoadedScore result{std::make_unique<TestScoreDocument>(bWithProperties), std::make_unique<CScore>(), false};
    // The stream outlives the loader: it is read in place, as a score in memory is.
    auto loader = std::make_unique<CZAZLoader>(CZAZLoader::InPlace{}, stream, nullptr);
    loader->SetPath(CString(pszPath));
    result.bLoaded = result.score->CreateScore(result.document.get(), *loader);
    return result;
}

// The tag and id of every record of a score stream, in stream order (the score record first).
inline std::vector<std::pair<uint32_t, uint32_t>> RecordTagsAndIds(const Bytes& stream)
{
    const auto read = [&stream](size_t at, int nBytes) {
        uint32_t value = 0;
        for (int i = 0; i < nBytes; ++i)
            value = (value << 8) | stream[at + static_cast<size_t>(i)];
        return value;
    };
    std::vector<std::pair<uint32_t, uint32_t>> records;
    for (size_t at = 6; at + CZAZLoader::kRecordHeaderSize <= stream.size();) {
        const size_t length = read(at + 4, 2);
        records.emplace_back(read(at, 4), read(at + 6, 4));
        if (length < CZAZLoader::kRecordHeaderSize)
            break;
        at += length;
    }
    return records;
}

// An order-only save of the score lists exactly the records, tags and ids, of the stream that
// a full save of it wrote.
inline bool OrderOnlySaveListsTheWrittenRecords(CScore& score, const Bytes& written)
{
    CZAZSaver order(CZAZSaver::OrderOnly{});
    score.Save(order, false);
    const std::vector<std::pair<uint32_t, uint32_t>> records = RecordTagsAndIds(written);
    if (!order.IsValid() || records.size() != order.GetRecordTags().size())
        return false;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].first != order.GetRecordTags()[i] || records[i].second != order.GetRecordIDs()[i])
            return false;
    }
    return true;
}

} // namespace vq::test
