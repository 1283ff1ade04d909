// The "direction" elements of a measure: dynamics, metronome marks, hairpins, octave lines and
// the jump marks of barlines.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/Xml/XMLCreator.h"
#include "Mac/MacMFC/TextEncoding.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq {

namespace {

// Vertical position words below this lie under the staff.
constexpr int64_t kPlacementBelowLimit = 0x8800601;
// Velocities are written relative to that of forte.
constexpr int kForteKind = 8;
constexpr int kCrescendoSubType = 1;
constexpr int kOctaveUpSubType = 5;

constexpr uint32_t kAccelerandoBegin = ZAZTag("acc[");
// Tempo ramps step as the score's MIDI mirror plays them, at its division.
constexpr int64_t kMidiTicksPerQuarter = 120;
constexpr int64_t kScoreTicksPerQuarter = CDurationChunk::kTicksPerWhole / 4;
constexpr int64_t kRampSteps = 10;

int64_t MidiTicks(int64_t nScoreTime)
{
    return nScoreTime * kMidiTicksPerQuarter / kScoreTicksPerQuarter;
}

// A system's length in MIDI ticks, by its time signature (4/4 without one).
int64_t SystemTicks(const CSystem* pSystem)
{
    const CTimeSignatureChunk* pTime = pSystem ? pSystem->GetTimeSignature() : nullptr;
    if (!pTime)
        return 4 * kMidiTicksPerQuarter;
    const int64_t numerator = pTime->GetNumerator();
    const int64_t denominator = pTime->GetDenominator() != 0 ? pTime->GetDenominator() : numerator;
    return denominator > 0 && numerator > 0 ? 4 * kMidiTicksPerQuarter * numerator / denominator
                                            : 4 * kMidiTicksPerQuarter;
}

int PlacementOf(int nPitchEx)
{
    return nPitchEx < kPlacementBelowLimit ? 1 : -1;
}

const char* DynamicsName(int nKind)
{
    static constexpr const char* kNames[] = {"ppp", "pp", "p",   "mp",   "mf",   "f", "ff",
                                             "fff", "sf", "sfz", "pppp", "ffff", "fp"};
    return nKind >= 3 && nKind <= 15 ? kNames[nKind - 3] : nullptr;
}

} // namespace

void CZAZtoMusicXML::StartDirection(CXMLCreator& xml, int nPlacement)
{
    xml.StartElement("direction", false, nPlacement != 0);
    if (nPlacement != 0) {
        xml.AddAttribute("placement", CString(nPlacement < 0 ? "above" : "below"));
        xml.FinishAttributeSection();
    }
}

void CZAZtoMusicXML::FinishDirection(CXMLCreator& xml, int nStaff)
{
    if (nStaff >= 0)
        xml.AddSimpleElement("staff", nStaff + 1);
}

void CZAZtoMusicXML::AddDynamicsSymbol(CXMLCreator& xml, int nPlacement, int nType, int nVelocity, int nStaff)
{
    StartDirection(xml, nPlacement);
    xml.StartElement("direction-type", false, false);
    xml.StartElement("dynamics", false, false);
    if (const char* pszName = DynamicsName(nType))
        xml.StartElement(pszName, true, false);
    xml.FinishElement();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    xml.StartElement("sound", true, true);
    xml.AddAttribute("dynamics", nVelocity * 100 / CDynaSymbolChunk::GetDefaultDynaVal(kForteKind));
    xml.FinishAttributeSection();
    xml.FinishElement();
}

void CZAZtoMusicXML::AddDynamicsSymbol(CXMLCreator& xml, const CDynaSymbolChunk* pDynamics, int nStaff)
{
    AddDynamicsSymbol(xml, PlacementOf(pDynamics->GetPitchEx()), pDynamics->GetSubType(), pDynamics->GetVolume(),
                      nStaff);
}

void CZAZtoMusicXML::AddTempoMark(CXMLCreator& xml, const CTempoMarkChunk* pMark, int nStaff)
{
    int value = 0;
    int dots = 0;
    int count = 0;
    pMark->GetData(value, dots, count);
    StartDirection(xml, PlacementOf(pMark->GetPitchEx()));
    xml.StartElement("direction-type", false, false);
    xml.StartElement("metronome", false, false);
    if (const char* pszName = NoteValueName(value))
        xml.AddSimpleElement("beat-unit", CString(pszName));
    for (int i = 0; i < dots; ++i)
        xml.StartElement("beat-unit-dot", true, false);
    xml.AddSimpleElement("per-minute", count);
    xml.FinishElement();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    // Quarter notes in the mark's value, its dots added, in single precision as players have it.
    const float quarters = value >= 1 && value <= 9 ? std::ldexp(8.0f, 1 - value) : 1.0f;
    const float tempo = static_cast<float>(count) * (2 * quarters - quarters / std::ldexp(1.0f, dots));
    xml.StartElement("sound", true, true);
    xml.AddAttribute("tempo", static_cast<int>(tempo + 0.5f));
    xml.FinishAttributeSection();
    xml.FinishElement();
}

void CZAZtoMusicXML::AddSpanDirection(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart,
                                      CMusicXmlNumberManager& numbers, const char* pszElement, const char* pszStartType,
                                      int nStaff)
{
    const CLongChunkData* pSpan = pMarker->GetLongChunkData();
    if (!pSpan)
        return;
    const int number = bStart ? numbers.Assign(pSpan->GetID()) : numbers.Remove(pSpan->GetID());
    // Without a free number neither end is written.
    if (number == 0)
        return;
    StartDirection(xml, PlacementOf(pMarker->GetPitchEx()));
    xml.StartElement("direction-type", false, false);
    xml.StartElement(pszElement, true, true);
    xml.AddAttribute("type", CString(bStart ? pszStartType : "stop"));
    xml.AddAttribute("number", number);
    xml.FinishAttributeSection();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddHairpin(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart, int nStaff)
{
    const CLongChunkData* pSpan = pMarker->GetLongChunkData();
    const bool bCrescendo = pSpan && pSpan->GetSubType() == kCrescendoSubType;
    AddSpanDirection(xml, pMarker, bStart, m_wedges, "wedge", bCrescendo ? "crescendo" : "diminuendo", nStaff);
}

void CZAZtoMusicXML::AddAll8(CXMLCreator& xml, const CLongChunkEnd* pMarker, bool bStart, int nStaff)
{
    const CLongChunkData* pSpan = pMarker->GetLongChunkData();
    const bool bDown = pSpan && pSpan->GetSubType() == kOctaveUpSubType;
    AddSpanDirection(xml, pMarker, bStart, m_octaveShifts, "octave-shift", bDown ? "down" : "up", nStaff);
}

void CZAZtoMusicXML::AddJumpSymbol(CXMLCreator& xml, int nType)
{
    const char* pszWords = nullptr;
    const char* pszMark = nullptr;
    switch (nType) {
    case REPEAT_DC_AL_CODA:
        pszWords = "D.C. al Coda";
        break;
    case REPEAT_DS_AL_CODA:
        pszWords = "D.S. al Coda";
        break;
    case REPEAT_DC_AL_FINE:
        pszWords = "D.C. al Fine";
        break;
    case REPEAT_DC_AL_SEGNO:
        pszWords = "D.C. al Segno";
        break;
    case REPEAT_FINE:
        pszWords = "Fine";
        break;
    case REPEAT_DS_AL_FINE:
        pszWords = "D.S. al Fine";
        break;
    case REPEAT_TO_CODA:
        pszWords = "To Coda";
        break;
    case REPEAT_DC:
        pszWords = "D.C.";
        break;
    case REPEAT_DS:
        pszWords = "D.S.";
        break;
    case REPEAT_SEGNO:
        pszMark = "segno";
        break;
    case REPEAT_CODA:
        pszMark = "coda";
        break;
    default:
        // A direction-type may not be empty: a jump of another kind writes no direction.
        return;
    }
    StartDirection(xml, -1);
    xml.StartElement("direction-type", false, false);
    if (pszWords)
        xml.AddSimpleElement("words", CString(pszWords));
    else
        xml.StartElement(pszMark, true, false);
    xml.FinishElement();
    xml.FinishElement();
}

void CZAZtoMusicXML::AddEndingJumpSymbols(CXMLCreator& xml, const CBarlineChunk* pBarline)
{
    for (int type : {REPEAT_DC_AL_CODA, REPEAT_DS_AL_CODA, REPEAT_DC_AL_FINE, REPEAT_DC_AL_SEGNO, REPEAT_FINE,
                     REPEAT_DS_AL_FINE, REPEAT_TO_CODA, REPEAT_DC, REPEAT_DS}) {
        if (pBarline->HasJumpSymbol(type))
            AddJumpSymbol(xml, type);
    }
}

void CZAZtoMusicXML::AddBeginingJumpSymbols(CXMLCreator& xml, const CBarlineChunk* pBarline)
{
    for (int type : {REPEAT_CODA, REPEAT_SEGNO}) {
        if (pBarline->HasJumpSymbol(type))
            AddJumpSymbol(xml, type);
    }
}

} // namespace vq

namespace vq {

double CZAZtoMusicXML::CalculateRelativeXPosition(const CMeasure* pMeasure, int32_t x, int nPosition,
                                                  int nMeasureDuration) const
{
    const double width = pMeasure ? pMeasure->GetCurrentWidth() : 0.0;
    const double share = static_cast<double>(x) / CMeasureChunk::kMeasureEnd
                         - (nMeasureDuration != 0 ? static_cast<double>(nPosition) / nMeasureDuration : 0.0);
    return width * share / 54.0;
}

void CZAZtoMusicXML::AddTextData(CXMLCreator& xml, const CTextData& text, const CMeasureChunk* pSymbol, int nPosition,
                                 int nMeasureDuration)
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(pSymbol->GetParentMeasureObject());
    CETextStyleMgr& styles = m_pScore->GetTextStyles();
    const int index = text.GetStyle() >= 0 && text.GetStyle() < styles.GetSize() ? text.GetStyle() : 0;
    xml.AddAttribute("relative-x",
                     CalculateRelativeXPosition(pMeasure, pSymbol->GetLogicalPos(), nPosition, nMeasureDuration));
    if (pMeasure)
        xml.AddAttribute("default-y", CalculateDefaultYPosition(pMeasure, pSymbol->GetPitchEx()));
    if (styles.GetSize() > 0) {
        const tagETextStyle& style = styles.GetAt(index);
        // A face read from a file may fill its field without an end.
        xml.AddAttribute("font-family",
                         CString(std::string(style.faceName, strnlen(style.faceName, sizeof style.faceName))));
        xml.AddAttribute("font-style", CString(style.italic ? "italic" : "normal"));
        xml.AddAttribute("font-size", std::abs(style.height));
        xml.AddAttribute("font-weight", CString(style.weight >= 700 ? "bold" : "normal"));
        xml.AddAttribute("color", static_cast<unsigned int>(style.colour));
    }
    xml.FinishAttributeSection();
    std::string joined;
    for (size_t i = 0; i < text.GetLines().size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += Utf32ToUtf8(text.GetLines()[i]);
    }
    xml.AddText(CString(joined));
    xml.FinishElement();
}

void CZAZtoMusicXML::AddText(CXMLCreator& xml, const CTextChunk* pText, int nStaff, int nPosition, int nMeasureDuration,
                             bool bRehearsal)
{
    StartDirection(xml, PlacementOf(pText->GetPitchEx()));
    xml.StartElement("direction-type", false, false);
    xml.StartElement(bRehearsal ? "rehearsal" : "words", false, true);
    if (bRehearsal)
        xml.AddAttribute("enclosure", CString("rectangle"));
    AddTextData(xml, pText->GetData(), pText, nPosition, nMeasureDuration);
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    xml.FinishElement();
}

} // namespace vq

namespace vq {

namespace {

constexpr int kAccelerandoSubType = 3;
constexpr int kDecelerandoSubType = 4;
constexpr int kRitardandoSubType = 9;

const char* TempoName(int nKind)
{
    static constexpr const char* kNames[] = {"Lento",      "Largo",  "Adagio",      "Andante", "Allegro",
                                             "Allegretto", "Presto", "Prestissimo", "a tempo"};
    return nKind >= 1 && nKind <= 9 ? kNames[nKind - 1] : nullptr;
}

} // namespace

void CZAZtoMusicXML::AddWords(CXMLCreator& xml, int nPlacement, const CString& text, const char* pszStyleName,
                              const char* pszStyleValue, int nStaff, int nSoundTempo)
{
    StartDirection(xml, nPlacement);
    xml.StartElement("direction-type", false, false);
    xml.StartElement("words", false, true);
    xml.AddAttribute(pszStyleName, CString(pszStyleValue));
    xml.FinishAttributeSection();
    xml.AddText(text);
    xml.FinishElement();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    if (nSoundTempo >= 0)
        AddSoundTempo(xml, nSoundTempo);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddPedalSymbol(CXMLCreator& xml, const CPedalChunk* pPedal, int nStaff)
{
    StartDirection(xml, PlacementOf(pPedal->GetPitchEx()));
    xml.StartElement("direction-type", false, false);
    xml.StartElement("pedal", true, true);
    xml.AddAttribute("type", CString(pPedal->GetKind() != 0 ? "start" : "stop"));
    xml.FinishAttributeSection();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddTempoSymbol(CXMLCreator& xml, const CTempoSymbolChunk* pTempo, int nStaff)
{
    CString text = pTempo->GetUncommonName();
    if (text.GetLength() == 0) {
        if (const char* pszName = TempoName(pTempo->GetSubType()))
            text = pszName;
    }
    // The word plays its tempo.
    AddWords(xml, PlacementOf(pTempo->GetPitchEx()), text, "font-weight", "bold", nStaff,
             std::max(0, pTempo->GetBPM()));
}

void CZAZtoMusicXML::AddSoundTempo(CXMLCreator& xml, int nBPM)
{
    xml.StartElement("sound", true, true);
    xml.AddAttribute("tempo", std::max(0, nBPM));
    xml.FinishAttributeSection();
}

int CZAZtoMusicXML::TempoInForceAt(int64_t nTicks, const std::vector<int64_t>& systemStarts) const
{
    int bpm = m_pScore->GetDefaultTempoBPM();
    int64_t latest = -1;
    CSystemManager* pManager = m_pPart->GetSystemManager();
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
        const CStaff* pStaff = pManager->GetStaffRef(row);
        for (size_t i = 0; i < pStaff->GetNumMeasures(); ++i) {
            const CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<int>(i));
            const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
            if (!pSystem || pSystem->GetIndex() < 0 || static_cast<size_t>(pSystem->GetIndex()) >= systemStarts.size())
                continue;
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                const uint32_t tag = pChunk->GetTag();
                if (tag != CTempoMarkChunk::kTag && tag != CTempoRubatoChunk::kTag && tag != CTempoSymbolChunk::kTag)
                    continue;
                const auto* pTempo = dynamic_cast<const ITempoChange*>(pChunk);
                if (!pTempo)
                    continue;
                const int64_t at =
                    systemStarts[static_cast<size_t>(pSystem->GetIndex())] + MidiTicks(pTempo->GetMidiTimePos());
                if (at <= nTicks && at >= latest) {
                    latest = at;
                    bpm = pTempo->GetBPM();
                }
            }
        }
    }
    return bpm;
}

void CZAZtoMusicXML::CalculateTempoRamps(const CMusicXMLPart& part)
{
    m_tempoPoints.clear();
    CSystemManager* pManager = m_pPart->GetSystemManager();
    if (!pManager || pManager->GetNumOfSystems() == 0)
        return;
    // Where each system starts and the last one ends, as the score plays them.
    std::vector<int64_t> starts;
    int64_t end = 0;
    for (size_t i = 0; i < pManager->GetNumOfSystems(); ++i) {
        starts.push_back(end);
        end += SystemTicks(pManager->GetSystemRef(static_cast<int>(i)));
    }
    const auto timeOf = [&starts](const CVerticalEventChunk* pEvent, int64_t nScoreTime) -> int64_t {
        const CMeasure* pMeasure = pEvent->GetMeasure();
        const CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr;
        if (!pSystem || pSystem->GetIndex() < 0 || static_cast<size_t>(pSystem->GetIndex()) >= starts.size())
            return -1;
        return starts[static_cast<size_t>(pSystem->GetIndex())] + MidiTicks(nScoreTime);
    };
    for (const CStaff* pStaff : part.staves) {
        for (size_t i = 0; i < pStaff->GetNumMeasures(); ++i) {
            const CMeasure* pMeasure = pStaff->GetMeasureRef(static_cast<int>(i));
            if (!pMeasure)
                continue;
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                if (pChunk->GetTag() != kAccelerandoBegin)
                    continue;
                const auto* pSpan =
                    dynamic_cast<const CTempoChunkData*>(static_cast<const CLongChunkEnd*>(pChunk)->GetLongChunkData());
                const CVerticalEventChunk* pFirst = pSpan ? pSpan->GetFirstVerticalEvent() : nullptr;
                const CVerticalEventChunk* pLast = pSpan ? pSpan->GetLastVerticalEvent() : nullptr;
                if (!pFirst || !pLast)
                    continue;
                const int64_t s = timeOf(pFirst, std::max(0, pFirst->GetTimePos()));
                const int64_t last = timeOf(pLast, std::max(0, pLast->GetTimePos()));
                if (s < 0 || last < 0)
                    continue;
                const int64_t e = last + MidiTicks(std::max(0, pLast->GetMaxTimeDur(false)));
                const int64_t d = e - s;
                if (d < kRampSteps)
                    continue;
                const int64_t base = TempoInForceAt(s, starts);
                const int64_t begin = base * pSpan->GetBeginValue() / 100;
                const int64_t target = base * pSpan->GetEndValue() / 100;
                if (begin == target)
                    continue;
                const int64_t h = d / kRampSteps;
                const int64_t steps = d / h;
                for (int64_t k = 1; k <= steps; ++k) {
                    const int64_t at = s + k * h;
                    const int64_t bpm = k == steps ? base : begin + k * h * (target - begin) / (d - h);
                    // The step's measure: the last that starts at or before it.
                    const size_t system =
                        static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1);
                    const int64_t into = std::min(at, end) - starts[system];
                    CTempoPoint point;
                    point.measure = static_cast<int>(system);
                    point.offset = static_cast<int>(into * m_nDivisions / kMidiTicksPerQuarter);
                    point.bpm = static_cast<int>(std::clamp<int64_t>(bpm, 0, INT32_MAX));
                    m_tempoPoints.push_back(point);
                }
            }
        }
    }
    std::stable_sort(m_tempoPoints.begin(), m_tempoPoints.end(), [](const CTempoPoint& a, const CTempoPoint& b) {
        return a.measure != b.measure ? a.measure < b.measure : a.offset < b.offset;
    });
}

void CZAZtoMusicXML::AddExpression(CXMLCreator& xml, const CExpressionChunk* pExpression, int nStaff)
{
    AddWords(xml, PlacementOf(pExpression->GetPitchEx()), pExpression->GetUncommonName(), "font-weight", "bold",
             nStaff);
}

void CZAZtoMusicXML::AddAccelerando(CXMLCreator& xml, const CLongChunkEnd* pMarker, int nStaff)
{
    const CLongChunkData* pSpan = pMarker->GetLongChunkData();
    if (!pSpan)
        return;
    CString text;
    switch (pSpan->GetSubType()) {
    case kAccelerandoSubType:
        text = "accel.";
        break;
    case kDecelerandoSubType:
        text = "decel.";
        break;
    case kRitardandoSubType:
        text = "rit.";
        break;
    default:
        text = pSpan->GetUncommonName();
        break;
    }
    AddWords(xml, -1, text, "font-style", "italic", nStaff);
}

void CZAZtoMusicXML::AddTempoRubato(CXMLCreator& xml, const CTempoRubatoChunk* pRubato, int nStaff)
{
    StartDirection(xml, PlacementOf(pRubato->GetPitchEx()));
    xml.StartElement("direction-type", false, false);
    xml.StartElement("metronome", false, false);
    xml.AddSimpleElement("beat-unit", CString("quarter"));
    xml.AddSimpleElement("per-minute", pRubato->GetBPM());
    xml.FinishElement();
    xml.FinishElement();
    FinishDirection(xml, nStaff);
    xml.StartElement("sound", true, true);
    xml.AddAttribute("tempo", pRubato->GetBPM());
    xml.FinishAttributeSection();
    xml.FinishElement();
}

} // namespace vq
