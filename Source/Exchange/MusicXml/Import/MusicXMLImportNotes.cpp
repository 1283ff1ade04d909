#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Exchange/ExchangeLogging.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// Which staff a note's position word is written on.
constexpr uint32_t kOwnStaff = 0x80000;
constexpr uint32_t kStaffAbove = 0x200000;
constexpr uint32_t kStaffBelow = 0x10000;
// A note without a clef stands on the bottom line.
constexpr uint32_t kWithoutClef = 0x88000;
constexpr int kVoices = 4;
// A hidden rest at most a whole long, and a few of them, fill any gap a measure can have.
constexpr int kMaxGapRests = 64;
// The notes of one measure that may be given the accidental of their alteration.
constexpr int kMaxRespellings = 512;
// The stem parameter of the half beam's direction.
constexpr int kHalfBeamParam = 5;

struct TypeValue
{
    const char* type;
    int value;
};

constexpr TypeValue kTypes[] = {
    {"256th", 9},   {"128th", 9}, {"64th", 8},  {"32nd", 7},  {"16th", 6}, {"eighth", 5},
    {"quarter", 4}, {"half", 3},  {"whole", 2}, {"breve", 1}, {"long", 1},
};

struct AccidentalCode
{
    const char* text;
    uint8_t code;
};

constexpr AccidentalCode kAccidentals[] = {
    {"sharp", 0x80},   {"natural-sharp", 0x80}, {"flat", 0x20},        {"natural-flat", 0x20},
    {"natural", 0x08}, {"double-sharp", 0xC0},  {"sharp-sharp", 0xC0}, {"flat-flat", 0x30},
};

int StepIndex(const std::string& step)
{
    static constexpr const char* kSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
    for (int i = 0; i < 7; ++i) {
        if (step == kSteps[i])
            return i;
    }
    return 0;
}

// The offset of a percussion staff's positions by its visible lines.
int PercussionOffset(int nLines)
{
    switch (nLines) {
    case 1:
    case 3:
        return 32742;
    case 2:
        return 32744;
    case 4:
        return 32739;
    case 5:
        return 32738;
    default:
        return 32740;
    }
}

constexpr int kStepSemitones[] = {0, 2, 4, 5, 7, 9, 11};
constexpr uint8_t kAlterationCodes[] = {0x30, 0x20, 0x08, 0x80, 0xC0};

// The pitch moved by the interval, its letter by the steps and its alteration making up the
// semitones; a written accidental becomes the one of the new alteration.
void MoveWrittenPitch(const CMusicXMLImport::SXmlInterval& interval, int& nStep, int& nOctave, int& nAlter,
                      uint8_t& nAccidental)
{
    const int64_t octave = std::clamp(nOctave, -100, 100);
    const int64_t target = nStep + 7 * octave + interval.diatonic;
    const int64_t step = ((target % 7) + 7) % 7;
    const int64_t newOctave = (target - step) / 7;
    const int64_t moved = 12 * (newOctave - octave) + kStepSemitones[step] - kStepSemitones[nStep];
    const int64_t alter = std::clamp<int64_t>(int64_t{nAlter} + interval.chromatic - moved, -100, 100);
    nStep = static_cast<int>(step);
    nOctave = static_cast<int>(newOctave);
    nAlter = static_cast<int>(alter);
    if (nAccidental != 0)
        nAccidental = alter >= -2 && alter <= 2 ? kAlterationCodes[alter + 2] : 0;
}

// A slot of the event: the wanted one when free, else the first free one, else -1.
int SlotFor(const CVerticalEventChunk* pVE, int nWanted)
{
    if (nWanted >= 0 && nWanted < kVoices && !pVE->GetVoiceChunk(nWanted))
        return nWanted;
    return pVE->FindFreeVoice();
}

} // namespace

void CMusicXMLImport::Import_measure_note_pitch(const CVQXmlElement& element, int& nStep, int& nOctave)
{
    const CVQXmlElement* pStep = element.FindChild("step");
    const CVQXmlElement* pOctave = element.FindChild("octave");
    nStep = pStep ? StepIndex(pStep->Text()) : 0;
    nOctave = pOctave ? ReadNumber(*pOctave) : 4;
}

void CMusicXMLImport::Import_measure_note_pitch(const CVQXmlElement& element, int& nStep, int& nOctave, int& nAlter)
{
    Import_measure_note_pitch(element, nStep, nOctave);
    const CVQXmlElement* pAlter = element.FindChild("alter");
    nAlter = pAlter ? ReadNumber(*pAlter) : 0;
}

void CMusicXMLImport::Import_measure_note_unpitched(const CVQXmlElement& element, int& nStep, int& nOctave)
{
    const CVQXmlElement* pStep = element.FindChild("display-step");
    const CVQXmlElement* pOctave = element.FindChild("display-octave");
    nStep = pStep ? StepIndex(pStep->Text()) : 0;
    nOctave = pOctave ? ReadNumber(*pOctave) : 4;
}

void CMusicXMLImport::Import_measure_note_accidental(const CVQXmlElement& element, uint8_t& nAccidental)
{
    const std::string text = element.Text();
    nAccidental = 0;
    for (const AccidentalCode& accidental : kAccidentals) {
        if (text == accidental.text)
            nAccidental = accidental.code;
    }
}

int CMusicXMLImport::ValueOfType(const std::string& type)
{
    for (const TypeValue& entry : kTypes) {
        if (type == entry.type)
            return entry.value;
    }
    return 0;
}

void CMusicXMLImport::CalculateDuration(int64_t nDuration, int& nValue, int& nDots) const
{
    const double q = static_cast<double>(nDuration) / m_nDivisions;
    struct Row
    {
        double atLeast;
        int value;
        int dots;
    };
    static constexpr Row kRows[] = {{8, 1, 0},   {6, 2, 1}, {4, 2, 0},   {3.5, 3, 2},  {3, 3, 1},     {2, 3, 0},
                                    {1.5, 4, 1}, {1, 4, 0}, {0.5, 5, 0}, {0.25, 6, 0}, {0.125, 7, 0}, {0.0625, 8, 0}};
    for (const Row& row : kRows) {
        if (q >= row.atLeast) {
            nValue = row.value;
            nDots = row.dots;
            return;
        }
    }
    nValue = 9;
    nDots = 0;
}

int CMusicXMLImport::GetPitchForPercussionLetterOctave(int nLines, int nStep, int nOctave)
{
    return nStep + 7 * nOctave + PercussionOffset(nLines);
}

void CMusicXMLImport::Import_measure_backup(const CVQXmlElement& element, int64_t& t)
{
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "duration")
            t = std::clamp<int64_t>(t - ReadNumber(*pChild), 0, kMaxTime);
    }
}

CVerticalEventChunk* CMusicXMLImport::EventAt(CMeasure* pMeasure, int32_t nPosition)
{
    if (!pMeasure)
        return nullptr;
    if (CVerticalEventChunk* pVE = pMeasure->FindVEforLogical(nPosition, true, false))
        return pVE;
    return CVerticalEventChunk::Create(m_pOperator, pMeasure, nPosition);
}

void CMusicXMLImport::Import_measure_forward(const CVQXmlElement& element, int nPart, int nMeasure, int64_t& t)
{
    if (!element.FirstChild())
        return;
    int64_t duration = 0;
    bool bVoice = false;
    int32_t voice = 0;
    int32_t staffIndex = 0;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "duration") {
            duration = ReadNumber(*pChild);
        } else if (pChild->Name() == "voice") {
            bVoice = true;
            voice = ReadNumber(*pChild);
        } else if (pChild->Name() == "staff") {
            // A staff number below 1 counts as the first.
            staffIndex = std::max(1, ReadNumber(*pChild)) - 1;
        }
    }
    if (bVoice && voice != 0) {
        int value = 0;
        int dots = 0;
        CalculateDuration(duration, value, dots);
        SXmlStaff* pEntry = GetStaff(*m_parts[static_cast<size_t>(nPart)], staffIndex);
        CMeasure* pMeasure = MeasureOf(pEntry, nMeasure);
        if (CVerticalEventChunk* pVE = EventAt(pMeasure, PositionOf(t + 1, -1))) {
            const int slot = SlotFor(pVE, static_cast<int>((int64_t{voice} - 1) % kVoices));
            if (slot >= 0) {
                FillVoiceGap(pMeasure, slot, t);
                EndVoiceAt(pMeasure, slot, std::clamp<int64_t>(t + duration, 0, kMaxTime));
                if (CRestChunk* pRest = CRestChunk::Create(m_pOperator, pVE, slot, static_cast<ZAZ_DURATION>(value)))
                    pRest->SetNumDotsDirect(dots);
            }
        }
    }
    t = std::clamp<int64_t>(t + duration, 0, kMaxTime);
}

void CMusicXMLImport::ApplyAlterations(int nPart, int nMeasure)
{
    if (m_spelledNotes.empty())
        return;
    std::vector<CMeasure*> measures;
    for (const auto& entry : m_parts[static_cast<size_t>(nPart)]->staves) {
        if (CMeasure* pMeasure = MeasureOf(entry.get(), nMeasure))
            measures.push_back(pMeasure);
    }
    const auto settle = [&measures] {
        for (CMeasure* pMeasure : measures)
            pMeasure->SetupClefAndSignaturesinVEs();
    };
    // In the order of time: an accidental given to a note is in force for the notes after it.
    const auto timeOf = [](const SSpelledNote& spelled) {
        const CDurationChunk* pStem = spelled.note->GetParent();
        const CVerticalEventChunk* pVE = pStem ? pStem->GetVE() : nullptr;
        return pVE ? pVE->GetLogicalPos() : 0;
    };
    std::stable_sort(m_spelledNotes.begin(), m_spelledNotes.end(),
                     [&](const SSpelledNote& a, const SSpelledNote& b) { return timeOf(a) < timeOf(b); });
    settle();
    // Each change walks the measure again; a measure of thousands of notes spelled otherwise
    // than they sound is no music, and its later notes keep their spelling.
    int changes = 0;
    for (const SSpelledNote& spelled : m_spelledNotes) {
        // A tied note sounds the pitch of the note its tie comes from.
        if (spelled.note->GetPrevTiedNote() || spelled.note->GetMidiPitch(false) == spelled.pitch)
            continue;
        if (++changes > kMaxRespellings) {
            qCWarning(lcExchange) << "MusicXML import: measure" << nMeasure + 1 << "respells no more than"
                                  << kMaxRespellings << "notes";
            break;
        }
        if (spelled.alteration < -2 || spelled.alteration > 2)
            continue;
        spelled.note->ChangeAccidental(m_pOperator, kAlterationCodes[spelled.alteration + 2]);
        settle();
    }
    m_spelledNotes.clear();
}

int CMusicXMLImport::SlotAt(const CVerticalEventChunk* pVE, int64_t nVoice, int64_t t) const
{
    const auto* pMeasure = dynamic_cast<const CMeasure*>(pVE->GetParentMeasureObject());
    const auto ready = [&](int slot) {
        if (pVE->GetVoiceChunk(slot))
            return false;
        const auto end = m_voiceEnds.find({pMeasure, slot});
        return end == m_voiceEnds.end() || end->second <= t;
    };
    const int wanted = nVoice >= 1 && nVoice <= kVoices ? static_cast<int>(nVoice - 1) : -1;
    if (wanted >= 0 && ready(wanted))
        return wanted;
    for (int slot = 0; slot < kVoices; ++slot) {
        if (ready(slot))
            return slot;
    }
    return SlotFor(pVE, wanted);
}

void CMusicXMLImport::EndVoiceAt(const CMeasure* pMeasure, int nSlot, int64_t t)
{
    int64_t& end = m_voiceEnds[{pMeasure, nSlot}];
    end = std::max(end, t);
}

void CMusicXMLImport::FillVoiceGap(CMeasure* pMeasure, int nSlot, int64_t t)
{
    const auto found = m_voiceEnds.find({pMeasure, nSlot});
    int64_t at = found == m_voiceEnds.end() ? 0 : found->second;
    // The values that fit the gap, longest first, each a whole number of divisions; a gap
    // longer than any measure fills no more than a few measures' worth.
    for (int rests = 0; at < t && rests < kMaxGapRests; ++rests) {
        int value = 0;
        int64_t length = 0;
        for (int candidate = CDurationChunk::kWhole; candidate <= CDurationChunk::kWhole + 7; ++candidate) {
            // A whole is four quarters: 4 x 128 / 128, halved for each shorter value.
            const int64_t scaled = int64_t{m_nDivisions} * (int64_t{512} >> (candidate - CDurationChunk::kWhole));
            if (scaled % 128 == 0 && scaled / 128 <= t - at) {
                value = candidate;
                length = scaled / 128;
                break;
            }
        }
        if (value == 0 || length <= 0)
            break;
        CVerticalEventChunk* pVE = EventAt(pMeasure, PositionOf(at + 1, -1));
        if (!pVE || pVE->GetVoiceChunk(nSlot))
            break;
        CRestChunk* pRest = CRestChunk::Create(m_pOperator, pVE, nSlot, static_cast<ZAZ_DURATION>(value));
        if (!pRest)
            break;
        pRest->SetHiddenDirect(true);
        at += length;
    }
    EndVoiceAt(pMeasure, nSlot, at);
}

CClefChunk* CMusicXMLImport::ClefInForce(CMeasure* pMeasure, int32_t nPosition)
{
    // Only a clef at or before the position counts: a clef later in the measure (read before
    // the note when another voice came first) does not spell the note.
    CClefChunk* pCurrent = pMeasure->GetBeginingClef();
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetLogicalPos() > nPosition)
            break;
        if (auto* pClef = dynamic_cast<CClefChunk*>(pChunk))
            pCurrent = pClef;
    }
    if (pCurrent)
        return pCurrent;
    // A staff whose attributes name no clef reads under the treble clef, from its start.
    CStaff* pStaff = pMeasure->GetStaff();
    CMeasure* pFirst = pStaff ? pStaff->GetMeasureRef(0) : nullptr;
    if (!pFirst)
        return nullptr;
    if (CClefChunk* pClef = CClefChunk::InsertClef(m_pOperator, pFirst, 0, m_pOperator->GetNewID())) {
        pClef->SetClefType(m_pOperator, CLEF_TREBLE);
        return pMeasure->GetBeginingClef() ? pMeasure->GetBeginingClef() : pClef;
    }
    return nullptr;
}

bool CMusicXMLImport::Import_measure_note(const CVQXmlElement& element, int nPart, int nMeasure, int64_t& t,
                                          CDurationChunk*& pLastStem)
{
    SXmlPart& part = *m_parts[static_cast<size_t>(nPart)];
    SXmlStaff* pEntry = GetStaff(part, 0);
    if (!element.FirstChild())
        return false;
    SXmlNoteData data;
    bool bChord = false;
    bool bRest = false;
    bool bGrace = false;
    GraceType graceCode = kGraceNone;
    int64_t duration = 1;
    int32_t voice = 1;
    int value = 0;
    int dots = 0;
    int step = 0;
    int octave = 3;
    int alter = 0;
    bool bPitched = false;
    uint8_t accidental = 0;
    int stemDirection = 0;
    bool bStemGiven = false;
    std::string instrumentId;
    CBeamChunkData* pBeam = nullptr;
    int hook = 0;
    bool bTieStart = false;
    bool bTieStop = false;
    std::vector<CLyricSyllabe> syllables;
    // The lyric lines of a note without a staff entry go nowhere.
    std::vector<uint32_t> noContinuingLines;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "chord") {
            bChord = true;
        } else if (name == "rest") {
            bRest = true;
        } else if (name == "duration") {
            duration = ReadNumber(*pChild);
        } else if (name == "voice") {
            voice = ReadNumber(*pChild);
        } else if (name == "staff") {
            // A staff the score part cannot hold drops the note (its time still passes).
            pEntry = GetStaff(part, std::max(1, ReadNumber(*pChild)) - 1);
        } else if (name == "type") {
            value = ValueOfType(pChild->Text());
        } else if (name == "dot") {
            ++dots;
        } else if (name == "pitch") {
            Import_measure_note_pitch(*pChild, step, octave, alter);
            bPitched = true;
        } else if (name == "unpitched") {
            Import_measure_note_unpitched(*pChild, step, octave);
            bPitched = false;
        } else if (name == "grace") {
            bGrace = true;
            CString slash;
            graceCode = pChild->Attribute("slash", slash) && std::string(slash) == "yes" ? kGraceAcciaccatura
                                                                                         : kGraceAppoggiatura;
        } else if (name == "stem") {
            bStemGiven = true;
            const std::string text = pChild->Text();
            if (text == "up")
                stemDirection = -1;
            else if (text == "down")
                stemDirection = 1;
        } else if (name == "accidental") {
            Import_measure_note_accidental(*pChild, accidental);
        } else if (name == "time-modification") {
            Import_measure_note_timemodification(*pChild, data);
        } else if (name == "instrument") {
            CString id;
            if (pChild->Attribute("id", id))
                instrumentId = std::string(id);
        } else if (name == "beam") {
            // Grace notes beam apart from the normal notes of their voice.
            Import_measure_note_beam(*pChild, int64_t{voice} + (bGrace ? 100 : 0), pEntry ? pEntry->staff : nullptr,
                                     pBeam, hook);
        } else if (name == "notations") {
            Import_measure_note_notations(*pChild, data);
        } else if (name == "tie") {
            CString type;
            if (pChild->Attribute("type", type)) {
                if (std::string(type) == "start")
                    bTieStart = true;
                else if (std::string(type) == "stop")
                    bTieStop = true;
            }
        } else if (name == "lyric") {
            Import_measure_note_lyric(*pChild, syllables, pEntry ? pEntry->continuingLyricLines : noContinuingLines);
        }
    }
    const auto advance = [&] {
        if (!bChord && !bGrace)
            t = std::clamp<int64_t>(t + duration, 0, kMaxTime);
    };
    if (value == 0)
        CalculateDuration(duration, value, dots);
    CMeasure* pMeasure = MeasureOf(pEntry, nMeasure);
    if (!pMeasure) {
        advance();
        return true;
    }
    // A note beamed with the notes of another staff is written from that staff.
    if (bChord && pLastStem)
        pBeam = pLastStem->GetBeam();
    uint32_t crossFlag = kOwnStaff;
    auto* pBeamStaff = pBeam ? dynamic_cast<CStaff*>(pBeam->GetStaffObject()) : nullptr;
    if (pBeamStaff && pBeamStaff != pMeasure->GetStaff()) {
        if (CMeasure* pBeamMeasure = pBeamStaff->GetMeasureRef(static_cast<size_t>(nMeasure))) {
            crossFlag = pMeasure->GetStaff()->GetPosition() < pBeamStaff->GetPosition() ? kStaffAbove : kStaffBelow;
            pMeasure = pBeamMeasure;
        }
    }
    CStaff* pNoteStaff = pMeasure->GetStaff();
    CVerticalEventChunk* pVE = nullptr;
    if (bGrace && bChord && pLastStem && pLastStem->GetVE() && pLastStem->GetVE()->GetGraceType() != kGraceNone) {
        // A note of a grace chord joins the chord's event: an event of its own would be one
        // more grace note before the main note, taking its share of the time.
        pVE = pLastStem->GetVE();
    } else if (bGrace) {
        const int32_t grace = m_nGraceCounter;
        m_nGraceCounter = grace < INT32_MAX ? grace + 1 : grace;
        pVE = CVerticalEventChunk::Create(m_pOperator, pMeasure, PositionOf(t, int64_t{1} + grace));
        if (pVE)
            pVE->SetGraceType(graceCode);
    } else if (bChord && pLastStem && pLastStem->GetVE()) {
        // The chord's stem has its event; looking one up at the time after it would leave an
        // empty event there, past the bar's last note at its end.
        m_nGraceCounter = 0;
        pVE = pLastStem->GetVE();
    } else {
        m_nGraceCounter = 0;
        pVE = EventAt(pMeasure, PositionOf(t + 1, -1));
    }
    if (!pVE) {
        advance();
        return true;
    }
    std::vector<uint32_t>& continuingLines = pEntry ? pEntry->continuingLyricLines : noContinuingLines;
    const auto finish = [&] {
        if (!bChord && !bGrace)
            ApplyImplicitTuplet(data, pVE, voice, duration);
        ApplyEventNotations(data, pVE, syllables, continuingLines);
        advance();
        return true;
    };
    const bool bTimed = !bGrace && !(bChord && pLastStem);
    const int slot = bTimed ? SlotAt(pVE, voice, t)
                            : SlotFor(pVE, static_cast<int>(std::clamp<int64_t>(int64_t{voice} - 1, -1, kVoices)));
    if (bTimed && slot >= 0) {
        FillVoiceGap(pMeasure, slot, t);
        EndVoiceAt(pMeasure, slot, std::clamp<int64_t>(t + duration, 0, kMaxTime));
    }
    const auto nValue = static_cast<ZAZ_DURATION>(value);
    if (bRest) {
        if (slot >= 0) {
            if (CRestChunk* pRest = CRestChunk::Create(m_pOperator, pVE, slot, nValue))
                pRest->SetNumDotsDirect(dots);
        }
        return finish();
    }
    CDurationChunk* pStem = nullptr;
    if (bChord && pLastStem) {
        pStem = pLastStem;
    } else if (slot >= 0) {
        const bool bTablature = pVE->IsTabulatureVE();
        pStem = bTablature ? CTabulatureStemChunk::Create(m_pOperator, pVE, slot, nValue)
                           : CStemChunk::Create(m_pOperator, pVE, slot, nValue);
        if (auto* pNormal = dynamic_cast<CStemChunk*>(pStem); pNormal && stemDirection != 0) {
            const int32_t height = pNormal->GetHeight() / (bGrace ? 2 : 1);
            pNormal->SetHeightDirect(stemDirection < 0 ? height : -height);
            pNormal->ManageNoteSides();
        }
        if (auto* pNormal = dynamic_cast<CStemChunk*>(pStem))
            ApplyArticulations(data, pNormal);
        if (pStem) {
            if (bStemGiven)
                m_givenStems.insert(pStem);
            else
                m_givenStems.erase(pStem);
            pStem->SetNumDotsDirect(dots);
            if (hook != 0)
                pStem->SetParamDirect(kHalfBeamParam, hook > 0 ? 1 : 0);
            if (pBeam) {
                pBeam->Associate(m_pOperator, pStem);
                pBeam->GetPitchesFromStems(m_pOperator);
            }
            pLastStem = pStem;
        }
    }
    // A note that finds no free slot and joins no chord is dropped.
    if (!pStem)
        return finish();
    CVerticalEventChunk* pStemVE = pStem->GetVE();
    CMeasure* pStemMeasure = pStem->GetParentMeasure();
    CStaff* pStemStaff = pStemMeasure ? pStemMeasure->GetStaff() : nullptr;
    if (auto* pTab = dynamic_cast<CTabulatureStemChunk*>(pStem)) {
        // Without a string of its own (read with the notations) the note has no line.
        const int lines = pMeasure->GetRealNumStaffLines();
        if (data.string >= 1 && data.string <= lines) {
            if (CTabulatureNoteChunk* pNote =
                    CTabulatureNoteChunk::CreateOnLine(m_pOperator, pTab, lines - data.string))
                pNote->SetParamDirect(CTabulatureNoteChunk::kParamFret, data.fret);
        }
        return finish();
    }
    auto* pChordStem = dynamic_cast<CStemChunk*>(pStem);
    if (!pChordStem || !pStemVE || !pStemStaff)
        return finish();
    // The measure whose clef spells the note, and the staff its position word names.
    CMeasure* pClefMeasure = pMeasure;
    uint32_t flag = kOwnStaff;
    if (pStemStaff == pNoteStaff && crossFlag != kOwnStaff) {
        if (CMeasure* pNeighbour =
                crossFlag == kStaffAbove ? pStemMeasure->GetUpMeasure(false) : pStemMeasure->GetDownMeasure(false)) {
            pClefMeasure = pNeighbour;
            flag = crossFlag;
        }
    } else if (pStemStaff != pNoteStaff) {
        const bool bAbove = pNoteStaff->GetPosition() < pStemStaff->GetPosition();
        CMeasure* pNeighbour = bAbove ? pStemMeasure->GetUpMeasure(false) : pStemMeasure->GetDownMeasure(false);
        if (pNeighbour) {
            pClefMeasure = pNeighbour;
            flag = bAbove ? kStaffAbove : kStaffBelow;
        }
    }
    const CClefChunk* pClef = ClefInForce(pClefMeasure, pStemVE->GetLogicalPos());
    uint32_t word = kWithoutClef;
    if (pClef && pClef->GetEffectiveType() == CLEF_PERCUSSION) {
        const int lines = pMeasure->GetRealNumStaffLines();
        const int64_t position = int64_t{step} + 7 * int64_t{octave} + PercussionOffset(lines);
        word = static_cast<uint32_t>(std::clamp<int64_t>(position, 0, 0xFFFF)) | kOwnStaff;
        // Only an instrument with a drum of its own maps the position to a key.
        const auto key = part.unpitchedKeys.find(instrumentId);
        if (!instrumentId.empty() && key != part.unpitchedKeys.end()) {
            CDrumSet drums = pNoteStaff->GetDrumSet();
            drums.SetMidiPitchForStaffPitch(lines, static_cast<int>(word), key->second - 1);
            pNoteStaff->SetDrumSetDirect(drums);
        }
    } else {
        // The voices of the first staff may play another transposition than the file has in
        // force here: the note is written for theirs.
        if (bPitched && !part.staves.empty() && part.staves[0] && pStemStaff == part.staves[0]->staff) {
            part.bFirstStaffNoted = true;
            const SXmlInterval shift{part.transposition.diatonic - part.staffTransposition.diatonic,
                                     part.transposition.chromatic - part.staffTransposition.chromatic};
            if (shift.diatonic != 0 || shift.chromatic != 0)
                MoveWrittenPitch(shift, step, octave, alter, accidental);
        }
        if (pClef) {
            const int safeOctave = static_cast<int>(std::clamp(octave, -100, 100));
            word = (static_cast<uint32_t>(pClef->GetStaffPitchForLetterPitch(step, safeOctave + 1)) & 0xFFFF) | flag;
        }
        const auto instrument = part.instruments.find(instrumentId);
        if (!instrumentId.empty() && instrument != part.instruments.end() && slot >= 0) {
            uint8_t& voiceFlag = pEntry->voiceFlags[static_cast<size_t>(slot)];
            if (voiceFlag == 0) {
                ReplaceMidiInstrument(pNoteStaff, slot, instrument->second);
                voiceFlag = 1;
            }
        }
    }
    if (CNoteChunk* pNote = CNoteChunk::Create(m_pOperator, pChordStem, word)) {
        if (accidental != 0)
            pNote->ChangeAccidental(m_pOperator, accidental);
        // A written accidental is drawn and sounds as written; a note without one sounds its
        // alteration, whatever the key and the accidentals before it would make of it.
        if (bPitched && accidental == 0 && pClef && pClef->GetEffectiveType() != CLEF_PERCUSSION) {
            const int64_t pitch = 12 * (int64_t{std::clamp(octave, -100, 100)} + 1) + kStepSemitones[step] + alter;
            m_spelledNotes.push_back(
                {pNote, static_cast<int32_t>(std::clamp<int64_t>(pitch, INT32_MIN, INT32_MAX)), alter});
        }
        // A note written on the staff above or below sounds under the event's stand-in there.
        if (const uint32_t side = pNote->GetStaffSide(); side == kStaffAbove || side == kStaffBelow)
            pStemVE->GetVisitingVe(side, true);
        bTieStop = bTieStop || data.tiedStop;
        bTieStart = bTieStart || data.tiedStart;
        // A note that ends a tie and starts the next ends the earlier one first.
        if (bTieStop)
            CreateTie(pNote);
        if (bTieStart)
            m_openTies.push_back(pNote);
    }
    CreateSlurs(data, pChordStem);
    if (CBeamChunkData* pStemBeam = pChordStem->GetBeam())
        pStemBeam->GetPitchesFromStems(m_pOperator);
    return finish();
}

} // namespace vq
