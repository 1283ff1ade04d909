#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Exchange/ExchangeLogging.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Pagging/TransposeScore.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace vq {

namespace {

constexpr int kVoices = 4;
// The units per division before any "time": beat type 0.
constexpr int32_t kUnitsWithoutMeter = 8;
// The logical positions between two times of a bar, below which the bar is measured in the
// file's common time step: room for the grace notes and clefs written between them.
constexpr int64_t kMinUnitsPerTime = 64;
// A key signature holds up to seven sharps or flats.
constexpr int64_t kMaxKeyAccidentals = 7;
// A transposition's steps and semitones beyond their octaves; far beyond any instrument's.
constexpr int32_t kMaxTransposition = 127;

struct ClefCode
{
    const char* sign;
    int line; // 0: any
    int32_t code;
};

constexpr ClefCode kClefs[] = {
    {"G", 2, CLEF_TREBLE}, {"F", 4, CLEF_BASS},    {"C", 2, CLEF_MEZZO_SOPRANO}, {"C", 3, CLEF_ALTO},
    {"C", 4, CLEF_TENOR},  {"C", 1, CLEF_SOPRANO}, {"TAB", 0, CLEF_TABULATURE},  {"percussion", 0, CLEF_PERCUSSION},
};

} // namespace

void CMusicXMLImport::RecalculateUnitsPerDivision()
{
    if (m_nBeatType == 0) {
        m_nUnitsPerDivision = kUnitsWithoutMeter;
        m_nDivisionsPerStep = 1;
        return;
    }
    // In 64 bits: a bar of no divisions, or one so long that a division is less than a unit,
    // keeps the units as they were.
    const int64_t length = int64_t{m_nBeats} * m_nDivisions * 4 / m_nBeatType;
    if (length <= 0) {
        qCDebug(lcExchange) << "MusicXML import: a bar of" << length << "divisions keeps the units";
        return;
    }
    if (length <= kMeasureEnd / kMinUnitsPerTime) {
        m_nUnitsPerDivision = static_cast<int32_t>(kMeasureEnd / length);
        m_nDivisionsPerStep = 1;
        return;
    }
    // A bar of thousands of divisions (a file that counts them finely enough for any tuplet)
    // measures its positions in the steps its times are made of.
    if (m_nCommonTimeStep > 1 && m_nDivisions % m_nCommonTimeStep == 0) {
        // Rounded up, so that the bar's last step stays inside it.
        const int64_t steps =
            (int64_t{m_nBeats} * (m_nDivisions / m_nCommonTimeStep) * 4 + m_nBeatType - 1) / m_nBeatType;
        if (steps >= 1 && steps <= kMeasureEnd) {
            m_nUnitsPerDivision = static_cast<int32_t>(kMeasureEnd / steps);
            m_nDivisionsPerStep = m_nCommonTimeStep;
            return;
        }
    }
    if (length > kMeasureEnd) {
        qCDebug(lcExchange) << "MusicXML import: a bar of" << length << "divisions keeps the units";
        return;
    }
    m_nUnitsPerDivision = static_cast<int32_t>(kMeasureEnd / length);
    m_nDivisionsPerStep = 1;
}

int32_t CMusicXMLImport::PositionOf(int64_t t, int64_t nOffset) const
{
    // A time between two steps (the division after a time, which the event of the time stands
    // just before) counts as the next step.
    const int64_t steps = (t + m_nDivisionsPerStep - 1) / m_nDivisionsPerStep;
    return static_cast<int32_t>(std::clamp<int64_t>(steps * m_nUnitsPerDivision + nOffset, 0, kMeasureEnd));
}

bool CMusicXMLImport::Import_measure_attributes(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t)
{
    if (!element.FirstChild())
        return false;
    // A transposition is read first: the key before it is written for the instrument it names.
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "divisions" && ReadNumber(*pChild) < 1)
            break;
        if (pChild->Name() == "transpose")
            Import_measure_attributes_transpose(*pChild, nPart);
    }
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "divisions") {
            const int32_t divisions = ReadNumber(*pChild);
            if (divisions < 1)
                return false;
            m_nDivisions = divisions;
            RecalculateUnitsPerDivision();
        } else if (pChild->Name() == "key") {
            Import_measure_attributes_key(*pChild, nPart, nMeasure);
        } else if (pChild->Name() == "time") {
            Import_measure_attributes_time(*pChild, nPart, nMeasure);
        } else if (pChild->Name() == "staves") {
            Import_measure_attributes_staves(*pChild, nPart, nMeasure);
        } else if (pChild->Name() == "clef") {
            Import_measure_attributes_clef(*pChild, nPart, nMeasure, t);
        } else if (pChild->Name() == "staff-details") {
            Import_measure_attributes_staffdetails(*pChild);
        }
    }
    return true;
}

void CMusicXMLImport::Import_measure_attributes_key(const CVQXmlElement& element, int nPart, int nMeasure)
{
    const CVQXmlElement* pFifths = element.FindChild("fifths");
    const int64_t fifths = pFifths ? ReadNumber(*pFifths) : 0;
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    const auto setKey = [&](size_t nIndex) {
        int64_t written = fifths;
        // The first staff, played under another transposition than the file's, is written in
        // the key that sounds the same; beyond seven accidentals, in the enharmonic one.
        const int64_t steps = int64_t{part.transposition.diatonic} - part.staffTransposition.diatonic;
        const int64_t semitones = int64_t{part.transposition.chromatic} - part.staffTransposition.chromatic;
        if (nIndex == 0 && (steps != 0 || semitones != 0) && std::llabs(fifths) <= kMaxKeyAccidentals) {
            written = CTransposeScore::HoldKey(static_cast<int>(fifths + 7 * semitones - 12 * steps));
        }
        const int count = static_cast<int>(std::min<int64_t>(std::llabs(written), INT32_MAX));
        const uint8_t kind = written > 0 ? CKeySignatureChunk::kSharps : CKeySignatureChunk::kFlats;
        SetKeyOf(MeasureOf(GetStaff(part, static_cast<int>(nIndex)), nMeasure), count, kind);
    };
    // A key with a staff number is that staff's alone (a piano whose hands read in other keys).
    CString number;
    if (element.Attribute("number", number)) {
        const int32_t staff = ReadNumber(std::string(number));
        if (staff >= 1)
            setKey(static_cast<size_t>(staff - 1));
        return;
    }
    for (size_t index = 0; index < part.staves.size(); ++index) {
        if (part.staves[index])
            setKey(index);
    }
}

void CMusicXMLImport::SetKeyOf(CMeasure* pMeasure, int nCount, uint8_t nKind)
{
    if (!pMeasure)
        return;
    // A second key in a measure (or a part read again) changes the key that starts there: a new
    // one in its place would leave the first one to nobody.
    CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
    if (!pKey || !pKey->IsFirst(pMeasure))
        pKey = CKeySignatureChunk::InsertKeySignature(m_pOperator, m_pOperator->GetNewID(), pMeasure);
    if (pKey)
        pKey->Set(nCount, nKind, true);
}

void CMusicXMLImport::Import_measure_attributes_time(const CVQXmlElement& element, int nPart, int nMeasure)
{
    const CVQXmlElement* pBeats = element.FindChild("beats");
    const CVQXmlElement* pBeatType = element.FindChild("beat-type");
    const int32_t beats = pBeats ? ReadNumber(*pBeats) : 4;
    const int32_t beatType = pBeatType ? ReadNumber(*pBeatType) : 4;
    // What the score file refuses to read the model does not hold either.
    if (beats < 1 || beats > CTimeSignatureChunk::kMaxNumerator || beatType < 0) {
        qCWarning(lcExchange) << "MusicXML import: a time of" << beats << "/" << beatType << "is left out";
        return;
    }
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    CMeasure* pMeasure = part.staves.empty() ? nullptr : MeasureOf(part.staves[0].get(), nMeasure);
    if (CSystem* pSystem = pMeasure ? pMeasure->GetSystem() : nullptr) {
        const CTimeSignatureChunk* pInForce = pSystem->GetTimeSignature();
        if (!pInForce || !pInForce->IsFirst(pSystem)) {
            if (CTimeSignatureChunk* pTime =
                    CTimeSignatureChunk::InsertTimeSignature(m_pOperator, pSystem, m_pOperator->GetNewID()))
                pTime->Set(beats, beatType, true);
        }
    }
    m_nBeats = beats;
    m_nBeatType = beatType;
    RecalculateUnitsPerDivision();
}

void CMusicXMLImport::Import_measure_attributes_staves(const CVQXmlElement& element, int nPart, int nMeasure)
{
    const int32_t count = std::max(1, ReadNumber(element));
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    if (!GetStaff(part, count - 1))
        return;
    for (int32_t i = 0; i < count; ++i) {
        if (CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(i)].get(), nMeasure))
            pMeasure->SetShownDirect(true);
    }
    CMeasure* pFirst = MeasureOf(part.staves[0].get(), nMeasure);
    const CKeySignatureChunk* pKey = pFirst ? pFirst->GetKeySignature() : nullptr;
    if (!pKey || !pKey->IsFirst(pFirst))
        return;
    for (int32_t i = 1; i < count; ++i) {
        // A staff given a key of its own here keeps it.
        CMeasure* pMeasure = MeasureOf(part.staves[static_cast<size_t>(i)].get(), nMeasure);
        const CKeySignatureChunk* pOwn = pMeasure ? pMeasure->GetKeySignature() : nullptr;
        if (!pOwn || !pOwn->IsFirst(pMeasure))
            SetKeyOf(pMeasure, pKey->GetCount(), pKey->GetKind());
    }
}

bool CMusicXMLImport::Import_measure_attributes_clef(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t)
{
    CString number;
    const int32_t staffNumber = element.Attribute("number", number) ? std::max(1, ReadNumber(std::string(number))) : 1;
    const CVQXmlElement* pSign = element.FindChild("sign");
    const CVQXmlElement* pLine = element.FindChild("line");
    const std::string sign = pSign ? pSign->Text() : std::string("G");
    const int32_t line = pLine ? ReadNumber(*pLine) : 2;
    const auto found = std::find_if(std::begin(kClefs), std::end(kClefs), [&](const ClefCode& clef) {
        return sign == clef.sign && (clef.line == 0 || clef.line == line);
    });
    if (found == std::end(kClefs))
        return false;
    SXmlStaff* pEntry = GetStaff(*m_parts[static_cast<size_t>(nPart)], staffNumber - 1);
    CMeasure* pMeasure = MeasureOf(pEntry, nMeasure);
    if (!pMeasure)
        return false;
    // At the time itself: after every event of the earlier times (each stands a unit before its
    // time's end) and before the grace notes and the notes of this time.
    const int32_t position = PositionOf(t, 0);
    CClefChunk* pClef = CClefChunk::InsertClef(m_pOperator, pMeasure, position, m_pOperator->GetNewID());
    if (!pClef)
        return false;
    pClef->SetClefType(m_pOperator, found->code);
    return true;
}

void CMusicXMLImport::Import_measure_attributes_staffdetails(const CVQXmlElement& element)
{
    CString printObject;
    if (element.Attribute("print-object", printObject)) {
        if (std::string(printObject) == "no")
            m_bShown = false;
        else if (std::string(printObject) == "yes")
            m_bShown = true;
    }
    if (const CVQXmlElement* pLines = element.FindChild("staff-lines")) {
        const int32_t lines = ReadNumber(*pLines);
        if (lines >= 1 && lines <= CMeasure::kMaxLineCount)
            m_nStaffLines = lines;
    }
}

bool CMusicXMLImport::ReadTransposition(const CVQXmlElement& element, SXmlInterval& interval)
{
    const CVQXmlElement* pChromatic = element.FindChild("chromatic");
    if (!pChromatic || pChromatic->Text().empty())
        return false;
    // An instrument written an octave or more away from its sound (a bass clarinet, a piccolo)
    // adds its octaves to the semitones.
    const CVQXmlElement* pOctaves = element.FindChild("octave-change");
    const int32_t octaves = pOctaves ? std::clamp(ReadNumber(*pOctaves), -10, 10) : 0;
    const int32_t chromatic = std::clamp(ReadNumber(*pChromatic), -kMaxTransposition, kMaxTransposition);
    int32_t diatonic = 0;
    if (const CVQXmlElement* pDiatonic = element.FindChild("diatonic"); pDiatonic && !pDiatonic->Text().empty()) {
        diatonic = std::clamp(ReadNumber(*pDiatonic), -kMaxTransposition, kMaxTransposition);
    } else {
        // The steps of the interval most written for the semitones (a tritone as a fourth).
        diatonic = CTransposeScore::LettersForHalfSteps(chromatic);
    }
    interval.chromatic = chromatic + 12 * octaves;
    interval.diatonic = diatonic + 7 * octaves;
    return true;
}

void CMusicXMLImport::Import_measure_attributes_transpose(const CVQXmlElement& element, int nPart)
{
    SXmlInterval interval;
    if (!ReadTransposition(element, interval))
        return;
    // The voices of the first staff play one transposition for the whole score: the one in
    // force at its first note. A later change is followed by the writing of the notes.
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    part.transposition = interval;
    if (part.bFirstStaffNoted)
        return;
    part.staffTransposition = interval;
    SetTransposition(nPart, interval.chromatic);
}

bool CMusicXMLImport::Import_measure_attributes_transpose_chromatic(const CVQXmlElement& element, int nPart)
{
    const std::string text = element.Text();
    if (text.empty())
        return false;
    SetTransposition(nPart, ReadNumber(text));
    return true;
}

void CMusicXMLImport::SetTransposition(int nPart, int64_t nSemitones)
{
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    CStaff* pStaff = !part.staves.empty() && part.staves[0] ? part.staves[0]->staff : nullptr;
    const auto semitones = static_cast<int32_t>(std::clamp<int64_t>(nSemitones, INT32_MIN, INT32_MAX));
    for (int voice = 0; pStaff && voice < kVoices; ++voice) {
        if (CMidiInstrument* pInstrument = pStaff->GetInstrument(voice, nullptr))
            pInstrument->SetTransposition(semitones);
    }
}

} // namespace vq
