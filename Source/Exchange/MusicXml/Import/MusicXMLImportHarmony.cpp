// Chord symbols ("harmony"): the chord's name, its fretboard diagram and its place in the measure.

#include "Exchange/MusicXml/Import/MusicXMLImport.h"

#include "Score/Model/Measure/Measure.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace vq {

namespace {

// What a layout or position nibble holds.
constexpr int32_t kNibble = 15;

// One row pairs the text of a "kind" element with what it writes into the chord. A null column
// leaves its chord field as it was, so null does not mean an empty string here.
struct KindRow
{
    const char* text;
    const char* kind;
    const char* extension;
    const char* addition;
};

// Rows are compared from the top by exact, case-sensitive text. The "major" row writes nothing but
// still counts as a match, which matters because an unmatched text makes the import drop the whole
// chord. "minor-seventh" fills the kind from "min" and the degree with "7", while "major-minor"
// puts "(maj7)" into the addition, the field to which the degrees are appended later.
constexpr KindRow kKinds[] = {
    {"major", nullptr, nullptr, nullptr},
    {"minor", "min", nullptr, nullptr},
    {"augmented", "aug", nullptr, nullptr},
    {"diminished", "dim", nullptr, nullptr},
    {"dominant", nullptr, "7", nullptr},
    {"major-seventh", "maj", "7", nullptr},
    {"minor-seventh", "min", "7", nullptr},
    {"diminished-seventh", "dim", "7", nullptr},
    {"augmented-seventh", "aug", "7", nullptr},
    {"half-diminished", nullptr, nullptr, nullptr},
    {"major-minor", "min", nullptr, "(maj7)"},
    {"major-sixth", nullptr, "6", nullptr},
    {"minor-sixth", "min", "6", nullptr},
    {"dominant-ninth", nullptr, "9", nullptr},
    {"major-ninth", "maj", "9", nullptr},
    {"minor-ninth", "min", "9", nullptr},
    {"dominant-11th", nullptr, "11", nullptr},
    {"major-11th", "maj", "11", nullptr},
    {"minor-11th", "min", "11", nullptr},
    {"dominant-13th", nullptr, "13", nullptr},
    {"major-13th", "maj", "13", nullptr},
    {"minor-13th", "min", "13", nullptr},
    {"suspended-second", nullptr, nullptr, "sus2"},
    {"suspended-fourth", nullptr, nullptr, "sus4"},
    {"Neapolitan", nullptr, nullptr, "N"},
    {"Italian", nullptr, nullptr, "It"},
    {"French", nullptr, nullptr, "Fr"},
    {"German", nullptr, nullptr, "Ge"},
    {"pedal", nullptr, nullptr, "ped"},
    {"power", nullptr, nullptr, "5"},
    {"Tristan", nullptr, nullptr, "Tristan"},
};

// Leaves text as it was when the attribute is missing, so a caller that reuses one string has to
// test the result before it compares the text.
bool AttributeText(const CVQXmlElement& element, const char* name, std::string& text)
{
    CString value;
    if (!element.Attribute(name, value))
        return false;
    text = std::string(value);
    return true;
}

// The text of a fixed chord field, up to its first zero byte.
std::string FieldText(const char* pField, size_t nSize)
{
    // A field filled to its last byte has no terminator, so the size ends the count as well.
    size_t length = 0;
    while (length < nSize && pField[length] != '\0')
        ++length;
    return std::string(pField, length);
}

// Replaces the bits under kFirstFretMask and keeps the other bits of position. Bits of nFret
// outside the mask are dropped silently, so the caller has to check the range.
void SetFirstFret(CGuitarChunkData& data, int32_t nFret)
{
    data.position = static_cast<unsigned char>((data.position & ~CGuitarChunkData::kFirstFretMask)
                                               | (nFret & CGuitarChunkData::kFirstFretMask));
}

} // namespace

// Packs a letter and an accidental into one byte, for root and bass alike. The letter bits hold 1
// for C up to 7 for B, and 0 for no letter; kSharp and kFlat are separate flags. When the step is
// missing, misnamed or not one of the seven capitals, the letter bits are cleared, the other bits
// stay and the result is false.
bool CMusicXMLImport::ReadHarmonyLetter(const CVQXmlElement& element, const char* stepName, const char* alterName,
                                        unsigned char& note)
{
    const CVQXmlElement* pStep = element.FirstChild();
    static constexpr const char kLetters[] = "CDEFGAB";
    const std::string step = pStep ? pStep->Text() : std::string();
    // strchr also finds the terminating zero of kLetters, so a step made of one zero character
    // would yield index 7; the test of step[0] below turns it away.
    const char* pLetter = step.size() == 1 ? std::strchr(kLetters, step[0]) : nullptr;
    if (!pStep || pStep->Name() != stepName || !pLetter || step[0] == '\0') {
        note &= static_cast<unsigned char>(~CGuitarChunkData::kLetterMask);
        return false;
    }
    // For "E" the pointer difference is 2, so 3 is stored. The added 1 keeps C apart from the
    // empty value 0.
    note = static_cast<unsigned char>((note & ~CGuitarChunkData::kLetterMask) | (pLetter - kLetters + 1));
    const CVQXmlElement* pAlter = pStep->NextSibling();
    if (pAlter && pAlter->Name() == alterName) {
        // The alter is compared as text: exactly "-1" or "1" changes the flags, and each clears
        // the opposite one first. Other values, "0" and "2" among them, leave the flags as they
        // are.
        const std::string alter = pAlter->Text();
        if (alter == "-1")
            note = static_cast<unsigned char>((note & ~CGuitarChunkData::kSharp) | CGuitarChunkData::kFlat);
        else if (alter == "1")
            note = static_cast<unsigned char>((note & ~CGuitarChunkData::kFlat) | CGuitarChunkData::kSharp);
    }
    return true;
}

// The root is required: a false result makes Import_measure_harmony discard the chord.
bool CMusicXMLImport::Import_measure_harmony_root(const CVQXmlElement& element, CGuitarChordChunk& chord)
{
    return ReadHarmonyLetter(element, "root-step", "root-alter", chord.GetData().root);
}

// Unlike the root, a bass that cannot be read costs only itself: the caller ignores the result,
// and the letter bits are left at 0.
bool CMusicXMLImport::Import_measure_harmony_bass(const CVQXmlElement& element, CGuitarChordChunk& chord)
{
    return ReadHarmonyLetter(element, "bass-step", "bass-alter", chord.GetData().bass);
}

// Sets bParentheses before the table is searched, so the flag is valid even when false is
// returned. It goes back to the caller because it governs how the degrees, read afterwards, are
// written.
bool CMusicXMLImport::Import_measure_harmony_kind(const CVQXmlElement& element, CGuitarChordChunk& chord,
                                                  bool& bParentheses)
{
    std::string value;
    bParentheses = AttributeText(element, "parentheses-degrees", value) && value == "yes";
    const std::string text = element.Text();
    CGuitarChunkData& data = chord.GetData();
    for (const KindRow& row : kKinds) {
        if (text != row.text)
            continue;
        if (row.kind)
            CGuitarChunkData::SetChordDataString(data.kind, CGuitarChunkData::GetNormTonality(row.kind, true).c_str(),
                                                 sizeof(data.kind));
        if (row.extension)
            CGuitarChunkData::SetChordDataString(data.degree, row.extension, sizeof(data.degree));
        if (row.addition)
            CGuitarChunkData::SetChordDataString(data.addition, row.addition, sizeof(data.addition));
        return true;
    }
    return false;
}

// Appends one degree to the chord's addition text. Value, alter and type must follow one another
// directly in this order, or the degree is skipped and the caller goes on with the next. bOpen is
// the caller's state for one chord: it tells that an earlier degree has already opened the
// parentheses.
bool CMusicXMLImport::Import_measure_harmony_degree(const CVQXmlElement& element, CGuitarChordChunk& chord,
                                                    bool bParentheses, bool& bOpen)
{
    std::string value;
    if (AttributeText(element, "print-object", value) && value == "no")
        return false;
    const CVQXmlElement* pValue = element.FirstChild();
    if (!pValue || pValue->Name() != "degree-value")
        return false;
    const int32_t degree = ReadNumber(*pValue);
    const CVQXmlElement* pAlter = pValue->NextSibling();
    if (degree < 1 || !pAlter || pAlter->Name() != "degree-alter" || pAlter->Text().empty())
        return false;
    const int32_t alter = ReadNumber(*pAlter);
    const bool bPlusMinus = AttributeText(*pAlter, "plus-minus", value) && value == "yes";
    const CVQXmlElement* pType = pAlter->NextSibling();
    if (!pType || pType->Name() != "degree-type" || pType->Text().empty())
        return false;
    // Only the sign of alter counts. Degree 9 with alter 1 becomes "#9", or "+9" with plus-minus;
    // degree 5 with alter -1 becomes "b5". An unaltered degree is written only for the type "add",
    // for instance as "add9".
    std::string text;
    if (alter > 0)
        text = (bPlusMinus ? "+" : "#") + std::to_string(degree);
    else if (alter < 0)
        text = (bPlusMinus ? "-" : "b") + std::to_string(degree);
    else if (pType->Text() == "add")
        text = "add" + std::to_string(degree);
    else
        return false;
    CGuitarChunkData& data = chord.GetData();
    std::string added = FieldText(data.addition, sizeof(data.addition));
    // With parentheses, the degrees share one pair: "b9" gives "(b9)", then "#11" replaces the
    // closing bracket and gives "(b9#11)". Text already in the field stays in front, so "(maj7)"
    // from the kind followed by "b9" becomes "(maj7)(b9)".
    if (!bParentheses) {
        added += text;
    } else if (!bOpen) {
        added += "(" + text + ")";
        bOpen = true;
    } else if (!added.empty() && added.back() == ')') {
        added.pop_back();
        added += text + ")";
    }
    CGuitarChunkData::SetChordDataString(data.addition, added.c_str(), sizeof(data.addition));
    return true;
}

// Reads the diagram as a strict sequence: frame-strings, frame-frets, an optional first-fret, then
// nothing but frame-note elements. A false return leaves in the chord what was written up to then,
// and the caller keeps the chord all the same.
bool CMusicXMLImport::Import_measure_harmony_frame(const CVQXmlElement& element, CGuitarChordChunk& chord)
{
    CGuitarChunkData& data = chord.GetData();
    const CVQXmlElement* pChild = element.FirstChild();
    // Counts beyond a nibble would spill into the next field of the layout or position byte.
    if (!pChild || pChild->Name() != "frame-strings")
        return false;
    const int32_t strings = ReadNumber(*pChild);
    if (strings < 1 || strings > kNibble)
        return false;
    // The string count takes the high nibble and the fret count plus one the low nibble: six
    // strings and four frets give 0x65. Both are stored before the frame notes, which are checked
    // against the counts the data reports.
    data.layout = static_cast<unsigned char>((strings << 4) | (data.layout & 0x0f));
    pChild = pChild->NextSibling();
    if (!pChild || pChild->Name() != "frame-frets")
        return false;
    const int32_t frets = ReadNumber(*pChild);
    // The stored value is one above the fret count, so 14 frets are the most that fit.
    if (frets < 1 || frets + 1 > kNibble)
        return false;
    data.layout = static_cast<unsigned char>((data.layout & 0xf0) | (frets + 1));
    pChild = pChild->NextSibling();
    if (!pChild)
        return false;
    // Tells the frame notes to count their frets from the first fret shown. A negative first-fret
    // is passed over: it changes neither the position byte nor this flag.
    bool bFirstFret = false;
    if (pChild->Name() == "first-fret") {
        const int32_t first = ReadNumber(*pChild);
        if (first > kNibble)
            return false;
        if (first >= 0) {
            SetFirstFret(data, first);
            bFirstFret = true;
        }
        pChild = pChild->NextSibling();
        if (!pChild)
            return false;
    } else {
        SetFirstFret(data, 0);
    }
    for (; pChild; pChild = pChild->NextSibling()) {
        if (pChild->Name() != "frame-note" || !Import_measure_harmony_frame_frameNote(*pChild, chord, bFirstFret))
            return false;
    }
    // Waits for the last frame-note, since the stop of a barre may come with a note well after its
    // start.
    data.MxClearNotEndedTies();
    // A string that no frame-note names has neither flag and is marked as not played. With six
    // strings and notes for strings 5 to 1, that is index 0. This has to follow the loop above, or
    // strings still to be read would be marked too.
    for (int string = 0; string < data.GetStringCount() && string < CGuitarChunkData::kMaxStrings; ++string) {
        if ((data.strings[string] & (CGuitarChunkData::kPlayed | CGuitarChunkData::kNotPlayed)) == 0)
            data.MxSetShape(string, 0, CGuitarChunkData::kNotPlayed);
    }
    return true;
}

// Puts one note of the diagram on its string. The children must come as string, fret, an optional
// fingering and an optional barre, with nothing after the barre; the fingering is skipped unread.
// A false result ends the whole diagram in the caller.
bool CMusicXMLImport::Import_measure_harmony_frame_frameNote(const CVQXmlElement& element, CGuitarChordChunk& chord,
                                                             bool bFirstFret)
{
    CGuitarChunkData& data = chord.GetData();
    const CVQXmlElement* pString = element.FirstChild();
    if (!pString || pString->Name() != "string" || pString->Text().empty())
        return false;
    // The file numbers the strings from the other end: of six, string 6 becomes index 0 and string
    // 1 becomes index 5. The subtraction is done in 64 bits so that an extreme number cannot
    // overflow before the range check.
    const int64_t string = int64_t{data.GetStringCount()} - ReadNumber(*pString);
    if (string < 0 || string >= data.GetStringCount())
        return false;
    const CVQXmlElement* pFret = pString->NextSibling();
    if (!pFret || pFret->Name() != "fret" || pFret->Text().empty())
        return false;
    // With a first fret given, the shape counts from that fret: fret 7 above a first fret of 5
    // becomes 3.
    const int64_t fret = bFirstFret ? int64_t{ReadNumber(*pFret)} - data.GetFirstFret() + 1 : ReadNumber(*pFret);
    if (fret < 0 || fret > data.GetFretLines() - 2)
        return false;
    // Set before the barre is examined, so the string stays played even when the barre is refused.
    data.MxSetShape(static_cast<int>(string), static_cast<int>(fret), CGuitarChunkData::kPlayed);
    const CVQXmlElement* pNext = pFret->NextSibling();
    if (!pNext)
        return true;
    if (pNext->Name() == "fingering") {
        pNext = pNext->NextSibling();
        if (!pNext)
            return true;
    }
    if (pNext->Name() != "barre" || pNext->NextSibling())
        return false;
    std::string type;
    if (!AttributeText(*pNext, "type", type))
        return false;
    if (type == "start") {
        data.MxSetTieBeg(static_cast<int>(string), static_cast<int>(fret));
    } else if (type == "stop") {
        // Looks toward index 0 for the nearest string with kBarreStart, so the start must have
        // been read already and lie at a lower index. A start at index 1 is joined to a stop at
        // index 5 after looking at 4, 3, 2 and 1.
        for (int64_t other = string - 1; other >= 0; --other) {
            if (data.strings[other] & CGuitarChunkData::kBarreStart) {
                data.MxSetTieEnd(static_cast<int>(other), static_cast<int>(string));
                return true;
            }
        }
        return false;
    }
    return true;
}

// Turns the file's staff number into an index from 0: "2" gives 1, and an empty element gives 0.
bool CMusicXMLImport::Import_measure_harmony_staff(const CVQXmlElement& element, int& nIndex)
{
    const std::string text = element.Text();
    // A staff number below 1 counts as the first.
    nIndex = text.empty() ? 0 : std::max(1, ReadNumber(text)) - 1;
    return true;
}

bool CMusicXMLImport::CalculateLogicalPosFromRelativeX(double, const CMeasure*)
{
    return false;
}

bool CMusicXMLImport::CalculateBasePitchExFromDefaultY(double, const CMeasure*)
{
    return false;
}

// Builds the chord apart from the measure and inserts it only when root, kind and measure are
// there; an early return frees it through the unique_ptr. Trouble in the bass, the degrees or the
// frame does not stop the import. nPart must be a valid index of m_parts, as it is not checked
// here.
bool CMusicXMLImport::Import_measure_harmony(const CVQXmlElement& element, int nPart, int nMeasure, int64_t t)
{
    auto pChord = std::make_unique<CGuitarChordChunk>(m_pOperator->GetNewID());
    std::string printObject;
    std::string printFrame;
    const bool bObject = AttributeText(element, "print-object", printObject);
    const bool bFrame = AttributeText(element, "print-frame", printFrame);
    // Stays 0 without print-frame. The value "no" gives 3; with other values the mode is 1 when
    // print-object is given and not "no", 0 when it is "no", and 2 when it is absent.
    int mode = 0;
    if (bFrame)
        mode = printFrame == "no" ? 3 : (bObject && printObject != "no" ? 1 : (bObject ? 0 : 2));
    pChord->SetDisplayModeDirect(mode);
    if (bObject && printObject == "no")
        pChord->SetHiddenDirect(true);
    const CVQXmlElement* pRoot = nullptr;
    const CVQXmlElement* pKind = nullptr;
    const CVQXmlElement* pBass = nullptr;
    const CVQXmlElement* pFrame = nullptr;
    const CVQXmlElement* pStaff = nullptr;
    std::vector<const CVQXmlElement*> degrees;
    // The children are gathered first and read in a fixed order afterwards. Of root, kind and bass
    // the first one counts, of frame and staff the last, and the degrees keep their document
    // order.
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        const std::string_view name = pChild->Name();
        if (name == "root" && !pRoot)
            pRoot = pChild;
        else if (name == "kind" && !pKind)
            pKind = pChild;
        else if (name == "bass" && !pBass)
            pBass = pChild;
        else if (name == "degree")
            degrees.push_back(pChild);
        else if (name == "frame")
            pFrame = pChild;
        else if (name == "staff")
            pStaff = pChild;
    }
    // The kind has to be read before the degrees: it sets this flag, and it fills the addition
    // that they append to. The other way round, "(maj7)" would replace the degrees already
    // written.
    bool bParentheses = false;
    if (!pRoot || !pKind || !Import_measure_harmony_root(*pRoot, *pChord)
        || !Import_measure_harmony_kind(*pKind, *pChord, bParentheses))
        return false;
    if (pBass)
        Import_measure_harmony_bass(*pBass, *pChord);
    bool bOpen = false;
    for (const CVQXmlElement* pDegree : degrees)
        Import_measure_harmony_degree(*pDegree, *pChord, bParentheses, bOpen);
    if (pFrame)
        Import_measure_harmony_frame(*pFrame, *pChord);
    int staff = 0;
    if (pStaff)
        Import_measure_harmony_staff(*pStaff, staff);
    CMeasure* pMeasure = MeasureOf(GetStaff(*m_parts[static_cast<size_t>(nPart)], staff), nMeasure);
    if (!pMeasure)
        return false;
    bool bPlaced = false;
    std::string value;
    if (AttributeText(element, "relative-x", value) && !value.empty()
        && !CalculateLogicalPosFromRelativeX(std::atof(value.c_str()), pMeasure))
        bPlaced = true;
    if (AttributeText(element, "default-y", value) && !value.empty())
        CalculateBasePitchExFromDefaultY(std::atof(value.c_str()), pMeasure);
    // The same t gives the same position, and the test for chords standing together relies on that
    // equality.
    const int32_t position = PositionOf(t + 1, -1);
    pChord->SetLogicalPos(position);
    CGuitarChordChunk* pInserted = pChord.get();
    if (!pMeasure->InsertChunk(pInserted))
        return false;
    // Released only after the insert has succeeded: a refused chord is still freed by pChord, and
    // an accepted one is not deleted while the measure holds it.
    pChord.release();
    if (bPlaced)
        return true;
    auto* pPrevious = dynamic_cast<CGuitarChordChunk*>(pMeasure->GetPrevChunk(pInserted, CGuitarChordChunk::kTag));
    if (!pPrevious || pPrevious->GetLogicalPos() != position)
        return true;
    // Chords at one time stand evenly in the second half of the time after the event before them.
    std::deque<CMeasureChunk*> together = {pPrevious, pInserted};
    double start = 0;
    // Walks back from the previous chord to the nearest event, whose position becomes the start;
    // without one the start stays 0. Chords met on the way are put in front, so the list keeps its
    // order and chords spread by an earlier call are spread anew.
    for (CMeasureChunk* pChunk = pMeasure->GetPrevChunk(pPrevious); pChunk; pChunk = pMeasure->GetPrevChunk(pChunk)) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag) {
            start = pChunk->GetLogicalPos();
            break;
        }
        if (pChunk->GetTag() == CGuitarChordChunk::kTag)
            together.push_front(pChunk);
    }
    const double end = position;
    // With two chords, start 0 and end 1000, the step is 250 and the middle 500, so the chords
    // land at 750 and 1000. The list holds at least two chords, so the divisor is not zero.
    const double step = (end - start) / (2.0 * static_cast<double>(together.size()));
    double at = (start + end) / 2;
    for (CMeasureChunk* pChunk : together) {
        at += step;
        pChunk->SetLogicalPos(static_cast<int32_t>(at));
    }
    return true;
}

} // namespace vq
