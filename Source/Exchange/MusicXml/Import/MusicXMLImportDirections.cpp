// Directions (hairpins, dynamics, pedal marks, metronome marks, tempo words), barlines and print
// marks of a MusicXML measure.

#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Exchange/ExchangeLogging.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace vq {

namespace {

// Voice numbers from the file are folded onto this many voices by a remainder, so 5 lands on the
// same voice as 1.
constexpr int kVoices = 4;
constexpr int32_t kDefaultTempo = 120;
constexpr int32_t kMinTempo = 30;
constexpr int32_t kMaxTempo = 200;
// What a barline's repeat count keeps in a file.
constexpr int32_t kMaxRepeatCount = 255;

// A tempo word as the file spells it, with the value stored in the measure's tempo symbol chunk
// when it matches.
struct TempoWord
{
    const char* text;
    int32_t value;
};

// The whole text is compared, case included: "Allegro" is found, while "allegro" or "Allegro " is
// not.
constexpr TempoWord kTempoWords[] = {
    {"Lento", 1},      {"Largo", 2},  {"Adagio", 3},      {"Andante", 4}, {"Allegro", 5},
    {"Allegretto", 6}, {"Presto", 7}, {"Prestissimo", 8}, {"a tempo", 9},
};

// Ties a bar-style text to the number that Import_measure_barline switches on.
struct BarStyle
{
    const char* text;
    int style;
};

// Only 4 to 7 can change a barline's type. The other styles reach the default branch of the switch
// and leave the barline as it is.
constexpr BarStyle kBarStyles[] = {
    {"regular", 0},     {"dotted", 1},      {"dashed", 2},      {"heavy", 3}, {"light-light", 4},
    {"light-heavy", 5}, {"heavy-light", 6}, {"heavy-heavy", 7}, {"none", 8},
};

// A whole decimal number as the standard conversion reads it: white space, a sign, digits, the
// rest ignored. False without digits or beyond the int range.
bool ReadWholeNumber(const std::string& text, int32_t& value)
{
    const char* pBegin = text.c_str();
    char* pEnd = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise make a
    // good number look out of range.
    errno = 0;
    const long long number = std::strtoll(pBegin, &pEnd, 10);
    // The parse is in 64 bits, so "3000000000" does not trip ERANGE and needs the int limits to be
    // refused. "120.5" passes as 120. On failure the value is left untouched, which lets the
    // caller keep its default.
    if (pEnd == pBegin || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

} // namespace

// Takes the staff counted from 0. The result can be null, so the callers that create a symbol from
// it test it first.
CMeasure* CMusicXMLImport::DirectionMeasure(int nPart, int nStaff, int nMeasure)
{
    return MeasureOf(GetStaff(*m_parts[static_cast<size_t>(nPart)], nStaff), nMeasure);
}

// Runs over the children twice, because the staff and voice elements follow the direction types
// they apply to. Handling each child as it comes would place the symbols on the first staff.
void CMusicXMLImport::Import_measure_direction(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t)
{
    if (!element.FirstChild())
        return;
    int staff = 0;
    // -1 stands for no voice given. Given numbers count from 1 and wrap: voice 6 gives (6 - 1) % 4
    // = 1. The subtraction is in 64 bits so that the lowest int cannot overflow.
    int voice = -1;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "staff")
            // A staff number below 1 counts as the first.
            staff = std::max(1, ReadNumber(*pChild)) - 1;
        else if (pChild->Name() == "voice")
            voice = static_cast<int>((int64_t{ReadNumber(*pChild)} - 1) % kVoices);
    }
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "direction-type")
            Import_measure_direction_directiontype(*pChild, nPart, nMeasure, t, staff, voice);
    }
}

void CMusicXMLImport::Import_measure_direction_directiontype(const CVQXmlElement& element, int nPart, int nMeasure,
                                                             int64_t t, int nStaff, int nVoice)
{
    // One direction type may hold several marks; each is imported at the same time and staff.
    // Names not listed here are passed over. Only the wedge needs the voice.
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "wedge")
            Import_measure_direction_directiontype_wedge(*pChild, nPart, nMeasure, t, nStaff, nVoice);
        else if (name == "dynamics")
            Import_measure_direction_directiontype_dynamic(*pChild, nPart, nMeasure, t, nStaff);
        else if (name == "pedal")
            Import_measure_direction_directiontype_pedal(*pChild, nPart, nMeasure, t, nStaff);
        else if (name == "metronome")
            Import_measure_direction_directiontype_metronome(*pChild, nPart, nMeasure, t, nStaff);
        else if (name == "words")
            Import_measure_direction_directiontype_words(*pChild, nPart, nMeasure, t, nStaff);
    }
}

// A hairpin arrives as two directions, often in different measures. The start is only remembered
// in m_openWedges, and the hairpin is created when the stop with the same number arrives.
void CMusicXMLImport::Import_measure_direction_directiontype_wedge(const CVQXmlElement& element, int nPart,
                                                                   int nMeasure, int64_t t, int nStaff, int nVoice)
{
    if (!element.FirstAttribute())
        return;
    CString text;
    // 0 is a type not handled here, such as "continue", and leaves the open wedge alone; 1 and 2
    // open a wedge; 3 closes one.
    int kind = 0;
    if (element.Attribute("type", text)) {
        const std::string type(text);
        if (type == "crescendo")
            kind = 1;
        else if (type == "diminuendo")
            kind = 2;
        else if (type == "stop")
            kind = 3;
    }
    // Wedge numbers count from 1, slots from 0, and a missing number means the first slot. Numbers
    // outside the array are ignored by the check below.
    const int64_t slot = element.Attribute("number", text) ? int64_t{ReadNumber(std::string(text))} - 1 : 0;
    if (kind == 0 || slot < 0 || slot >= static_cast<int64_t>(m_openWedges.size()))
        return;
    SOpenWedge& open = m_openWedges[static_cast<size_t>(slot)];
    CMeasure* pMeasure = DirectionMeasure(nPart, nStaff, nMeasure);
    // A second start under the same number replaces the first, which then never becomes a hairpin.
    if (kind != 3) {
        // One unit before the position of the next division. With 64 units per division and one
        // division per step, t = 4 gives 5 * 64 - 1 = 319, before PositionOf clamps to the bar.
        open = {kind, pMeasure, PositionOf(t + 1, -1)};
        return;
    }
    // A stop without a start, or one whose start found no measure, creates nothing.
    if (!open.measure)
        return;
    if (pMeasure) {
        // The hairpin begins one unit before the remembered position (318 for the 319 above), held
        // at 0 so it cannot go negative. It ends at the full position of the division after the
        // stop. The voice is the one given with the stop, not with the start.
        if (CHairpinChunkData* pHairpin = CHairpinChunkData::Create(
                m_pOperator, open.measure, std::max(0, open.position - 1), pMeasure, PositionOf(t + 1, 0), open.kind))
            pHairpin->ChangeVoice(m_pOperator, nVoice);
    }
    // The slot is freed even when no hairpin could be made, so a later stop cannot reuse a stale
    // start.
    open = {};
}

void CMusicXMLImport::Import_measure_direction_directiontype_dynamic(const CVQXmlElement& element, int nPart,
                                                                     int nMeasure, int64_t t, int nStaff)
{
    // The offset of -2 puts a dynamic one unit ahead of the pedal, metronome and tempo word marks
    // of the same time, which use -1.
    Import__dynamic(element, DirectionMeasure(nPart, nStaff, nMeasure), PositionOf(t + 1, -2));
}

void CMusicXMLImport::Import_measure_direction_directiontype_pedal(const CVQXmlElement& element, int nPart,
                                                                   int nMeasure, int64_t t, int nStaff)
{
    if (!element.FirstAttribute())
        return;
    // 1 is pedal down and 0 pedal up. A type other than "stop" keeps the 1.
    int kind = 1;
    CString type;
    if (element.Attribute("type", type)) {
        if (std::string(type) == "start")
            kind = 1;
        else if (std::string(type) == "stop")
            kind = 0;
    }
    if (CMeasure* pMeasure = DirectionMeasure(nPart, nStaff, nMeasure))
        CPedalChunk::Create(m_pOperator, pMeasure, kind, PositionOf(t + 1, -1));
}

void CMusicXMLImport::Import_measure_direction_directiontype_metronome(const CVQXmlElement& element, int nPart,
                                                                       int nMeasure, int64_t t, int nStaff)
{
    if (!element.FirstChild())
        return;
    // Stays 0 when no beat unit is read, and is then replaced by 4 when the mark is filled in.
    int32_t unit = 0;
    int32_t dots = 0;
    int32_t perMinute = kDefaultTempo;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "beat-unit") {
            unit = ValueOfType(pChild->Text());
        } else if (name == "beat-unit-dot") {
            // Stops counting at the top of the range, since overflowing a signed int is undefined.
            dots = dots < INT32_MAX ? dots + 1 : dots;
        } else if (name == "per-minute") {
            const std::string text = pChild->Text();
            // Text that does not begin with a number, such as "c. 90", is logged and the mark is
            // still created with the default tempo or the last one read. A range such as "100-120"
            // reads as 100.
            if (!ReadWholeNumber(text, perMinute))
                qCCritical(lcExchange).noquote()
                    << "MusicXml import: cannot convert " + QString::fromStdString(text) + " to tempo value";
        }
    }
    CMeasure* pMeasure = DirectionMeasure(nPart, nStaff, nMeasure);
    if (!pMeasure)
        return;
    // The tempo is forced into the allowed range only here: 240 is stored as 200 and 20 as 30.
    if (CTempoMarkChunk* pMark =
            CTempoMarkChunk::Create(m_pOperator, pMeasure, PositionOf(t + 1, -1), m_pOperator->GetNewID()))
        pMark->ChangeData(m_pOperator, unit == 0 ? 4 : unit, dots, std::clamp(perMinute, kMinTempo, kMaxTempo));
}

void CMusicXMLImport::Import_measure_direction_directiontype_words(const CVQXmlElement& element, int nPart,
                                                                   int nMeasure, int64_t t, int nStaff)
{
    const std::string text = element.Text();
    const auto* pWord = std::find_if(std::begin(kTempoWords), std::end(kTempoWords),
                                     [&](const TempoWord& word) { return text == word.text; });
    // Words elements carry free text as well, so anything that is not a known tempo word is logged
    // and dropped.
    if (pWord == std::end(kTempoWords)) {
        qCCritical(lcExchange).noquote() << "MusicXML import: invalid Tempo Symbol word "
                                                + QString::fromStdString(text);
        return;
    }
    if (CMeasure* pMeasure = DirectionMeasure(nPart, nStaff, nMeasure))
        CSimpleMeasureChunk::Create(m_pOperator, pMeasure, CTempoSymbolChunk::kTag, pWord->value,
                                    PositionOf(t + 1, -1));
}

// Returns a mask with bit n - 1 set for ending n: "1, 3" gives 1 | 4 = 5. The result is 0 when no
// usable number is found, which the barline import takes as no ending starting.
uint32_t CMusicXMLImport::EndingNumbers(std::string_view text)
{
    // "1", "1, 2", "1,2" or "1 2": each number from 1 to 32 is one bit.
    uint32_t bits = 0;
    for (size_t at = 0; at < text.size();) {
        // Any character that is not a digit only separates numbers, so "1-3" means endings 1 and
        // 3, without 2.
        if (text[at] < '0' || text[at] > '9') {
            ++at;
            continue;
        }
        int64_t number = 0;
        // The cap keeps a long run of digits from overflowing while leaving it well above 32, so
        // it is still refused below.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            number = std::min<int64_t>(number * 10 + (text[at] - '0'), 1000);
        // The range check also protects the shift: 0 would shift by -1 and 33 by the full width of
        // the mask, both undefined.
        if (number >= 1 && number <= 32)
            bits |= 1u << (number - 1);
    }
    return bits;
}

// Barlines belong to the system, which the staves share, so the part number is not used. All
// children are gathered first, because the new type depends on the style and the repeat together,
// whatever their order.
void CMusicXMLImport::Import_measure_barline(const CVQXmlElement& element, int, int nMeasure)
{
    CSystemManager* pManager = m_pPart ? m_pPart->GetSystemManager() : nullptr;
    if (!pManager || nMeasure < 0 || static_cast<size_t>(nMeasure) >= pManager->GetNumOfSystems()
        || !element.FirstChild())
        return;
    CString location;
    // A barline without a location is the right one. Other locations, such as "middle", have no
    // barline in the system and are skipped.
    const std::string where = element.Attribute("location", location) ? std::string(location) : "right";
    if (where != "right" && where != "left")
        return;
    CSystem* pSystem = pManager->GetSystemRef(nMeasure);
    CBarlineChunk* pBarline = where == "left" ? pSystem->GetBegBarline() : pSystem->GetEndBarline();
    int style = 0;
    int direction = 0;
    // A repeat plays twice unless the file gives a positive count.
    int32_t times = 2;
    // The endings: the numbers of one that starts here, and whether one ends here.
    uint32_t endingNumbers = 0;
    bool bEndingEnd = false;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() == "ending") {
            CString type;
            CString numbers;
            pChild->Attribute("type", type);
            if (std::string(type) == "start" && pChild->Attribute("number", numbers))
                endingNumbers |= EndingNumbers(std::string(numbers));
            else if (std::string(type) == "stop" || std::string(type) == "discontinue")
                bEndingEnd = true;
        } else if (pChild->Name() == "bar-style") {
            const std::string text = pChild->Text();
            for (const BarStyle& entry : kBarStyles) {
                if (text == entry.text)
                    style = entry.style;
            }
        } else if (pChild->Name() == "repeat") {
            CString value;
            if (pChild->Attribute("direction", value)) {
                if (std::string(value) == "backward")
                    direction = 1;
                else if (std::string(value) == "forward")
                    direction = 2;
            }
            if (pChild->Attribute("times", value)) {
                // The count a file keeps is a byte.
                if (const int32_t count = ReadNumber(std::string(value)); count > 0)
                    times = std::min(count, kMaxRepeatCount);
            }
        }
    }
    if (!pBarline)
        return;
    // Read once, before any change. The source types within a case differ, so at most one of its
    // changes applies. Reading the same barline again for another part finds the type already
    // changed and leaves it.
    const BarlineType type = pBarline->GetType();
    const auto change = [&](BarlineType from, BarlineType to) {
        if (type == from)
            pBarline->SetPropertyDirect(BARLINE_PARAM_TYPE, to);
    };
    switch (style) {
    case 4:
    case 7:
        change(BARLINE_SINGLE, BARLINE_DOUBLE);
        break;
    case 5:
        // A backward repeat meeting a barline that already opens a repeat turns it into one that
        // does both. Without a backward repeat, light-heavy is an ending barline.
        if (direction == 1) {
            change(BARLINE_SINGLE, BARLINE_RIGHT_REPEAT);
            change(BARLINE_LEFT_REPEAT, BARLINE_DOUBLE_REPEAT);
        } else {
            change(BARLINE_SINGLE, BARLINE_ENDING);
        }
        break;
    case 6:
        // A forward repeat keeps what the barline already shows: a double or ending line becomes
        // its combined form, and a right repeat becomes a double repeat.
        if (direction == 2) {
            change(BARLINE_SINGLE, BARLINE_LEFT_REPEAT);
            change(BARLINE_DOUBLE, BARLINE_LEFT_REPEAT_DOUBLE);
            change(BARLINE_ENDING, BARLINE_LEFT_REPEAT_ENDING);
            change(BARLINE_RIGHT_REPEAT, BARLINE_DOUBLE_REPEAT);
            pBarline->SetProperty(m_pOperator, BARLINE_PARAM_REPEAT_COUNT, times);
        }
        break;
    default:
        break;
    }
    // An ending starts at the system's left barline and ends at its right one, whichever side
    // the file writes it on; the barline's type follows the marks. An ending left open (a
    // discontinue) ends there too: an ending without an end is no ending to the model.
    if (endingNumbers != 0) {
        // Added to the numbers already there, so endings read from another barline element or part
        // are kept: 1 joined with 2 gives the mask 3.
        if (CBarlineChunk* pLeft = pSystem->GetBegBarline())
            pLeft->SetAltRepeatNum(m_pOperator, pLeft->GetAltRepeatNum() | endingNumbers);
    }
    if (bEndingEnd) {
        if (CBarlineChunk* pRight = pSystem->GetEndBarline())
            pRight->SetAltRepeatEnd(m_pOperator, true);
    }
}

void CMusicXMLImport::Import_measure_print(const CVQXmlElement& element, CSystem* pSystem)
{
    // A null system is accepted and ignored. The break mode is kept on the system's left barline.
    CBarlineChunk* pBarline = pSystem ? pSystem->GetBegBarline() : nullptr;
    if (!pBarline)
        return;
    uint32_t mode = CBarlineChunk::kBreakNone;
    CString value;
    // A page break wins over new-system, which is looked at only when new-page is absent or "no".
    if (element.Attribute("new-page", value) && std::string(value) != "no")
        mode = CBarlineChunk::kBreakPage;
    else if (element.Attribute("new-system", value) && std::string(value) == "no")
        mode = CBarlineChunk::kBreakKeepInLine;
    // Written even when neither attribute applies, so a print element resets an earlier break mode
    // to none.
    pBarline->SetProperty(m_pOperator, BARLINE_PARAM_BREAK_MODE, static_cast<int>(mode));
}

} // namespace vq
