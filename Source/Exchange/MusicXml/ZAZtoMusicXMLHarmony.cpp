// Chord symbols: each is written as a "harmony" just before the vertical event it is assigned
// to, with its fretboard frame and an offset to its own place.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/Xml/XMLCreator.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Guitar/MusicXmlHarmony.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"

#include <cmath>
#include <cstdlib>

namespace vq {

namespace {

// Keeps the low 24 bits of a pitch value, which is the part the position calculation treats as a
// height.
constexpr int64_t kHeightMask = 0xFFFFFF;
constexpr double kUnitsPerTenth = 54.0;
// One fret line of a diagram in 512ths of a staff space.
constexpr double kFretLineHeight = 28.346456692913385 * 16;
// Subtracted from the chord's height, so the frame's default-y lies 408/512 of a staff space below
// that of the harmony.
constexpr int32_t kFrameRaise = 408;
constexpr int kMeasureParamTopLine = 5;

} // namespace

// Returns the height above the top staff line in tenths, negative below it. Heights count 512 to a
// staff space, the line distance gives the units in a space, and 54 units make one tenth. With
// five lines, a parameter of 0 and a line distance of 540, top is 2048, so a height of 2560 gives
// 540 * 512 / 512 / 54 = 10.
double CZAZtoMusicXML::CalculateDefaultYPosition(const CMeasure* pMeasure, int64_t nPitchEx) const
{
    const int64_t lines = pMeasure->GetRealNumStaffLines();
    const int64_t p = pMeasure->GetFavouriteMeasureParam(kMeasureParamTopLine);
    // The parameter shifts the top line in half spaces of 256. The sum is masked like the pitch,
    // so both sides of the subtraction have the same range.
    const int64_t top = ((lines - 1) * 512 + p * 256) & kHeightMask;
    return static_cast<double>(pMeasure->GetCurrentLineDistance()) * static_cast<double>((nPitchEx & kHeightMask) - top)
           / 512.0 / kUnitsPerTenth;
}

// Scans the events forward for each chord while they come no farther from it, so events and chords
// must both lie in the measure in ascending position. With events at 0, 1000 and 2000, a chord at
// 900 goes to the event at 1000, because 100 is less than 900 and the next distance, 1100, is
// greater.
void CZAZtoMusicXML::MapGuitarChordsToVerticalEvents(ChordsOfEvents& map, const CMeasure& measure)
{
    map.clear();
    std::vector<CVerticalEventChunk*> events;
    std::vector<CGuitarChordChunk*> chords;
    for (CMeasureChunk* pChunk : measure.GetChunks()) {
        if (pChunk->GetTag() == CVerticalEventChunk::kTag)
            events.push_back(static_cast<CVerticalEventChunk*>(pChunk));
        else if (pChunk->GetTag() == CGuitarChordChunk::kTag)
            chords.push_back(static_cast<CGuitarChordChunk*>(pChunk));
    }
    // With no event to hang on, the map stays empty and AddMeasure writes none of the bar's
    // chords.
    if (events.empty())
        return;
    size_t anchor = 0;
    for (CGuitarChordChunk* pChord : chords) {
        const int32_t x = pChord->GetLogicalPos();
        size_t best = anchor;
        size_t last = anchor;
        // Widened to 64 bits before subtracting, so two distant 32-bit positions cannot overflow.
        int64_t distance = std::llabs(int64_t{events[anchor]->GetLogicalPos()} - x);
        for (size_t next = anchor + 1; next < events.size(); ++next) {
            const int64_t d = std::llabs(int64_t{events[next]->GetLogicalPos()} - x);
            if (events[next]->GetLogicalPos() == x || d > distance)
                break;
            if (d < distance) {
                best = next;
                distance = d;
            }
            last = next;
        }
        map[events[last]].push_back(pChord);
        // The next chord starts its search at the event nearest to this one, not at the beginning
        // of the bar.
        anchor = best;
    }
}

// Must run while the writer stands at nPosition, since the offset is counted from there. MusicXML
// fixes the order of the children: root, kind, bass, degree, frame, offset, staff.
void CZAZtoMusicXML::AddGuitarChord(CXMLCreator& xml, const CGuitarChordChunk* pChord, int nStaff, int nPosition,
                                    int nMeasureDuration, int nEventX)
{
    const CGuitarChunkData& data = pChord->GetData();
    MusicXmlHarmony harmony;
    // Both tests come before the first StartElement, so a chord without a root letter or without a
    // MusicXML form leaves nothing half written.
    if ((data.root & CGuitarChunkData::kLetterMask) == 0 || !data.ToMusicXmlHarmony(pChord->GetLongStyle(), harmony))
        return;
    const auto* pMeasure = dynamic_cast<const CMeasure*>(pChord->GetParentMeasureObject());
    // The stored pitch is raised by the height of the diagram's fret lines less one, and both
    // default-y values are derived from the result.
    const int64_t y = int64_t{pChord->GetPitchEx()} + static_cast<int64_t>((data.GetFretLines() - 1) * kFretLineHeight);
    const bool bHidden = pChord->IsHidden();
    const int style = pChord->GetEffectiveDisplayMode();
    xml.StartElement("harmony", false, true);
    if (bHidden)
        xml.AddAttribute("print-object", CString("no"));
    if (style == 1 && !bHidden)
        xml.AddAttribute("print-object", CString("yes"));
    if (style == 1 || style == 2)
        xml.AddAttribute("print-frame", CString("yes"));
    else if (style == 3)
        xml.AddAttribute("print-frame", CString("no"));
    if (pMeasure)
        xml.AddAttribute("default-y", CalculateDefaultYPosition(pMeasure, y));
    xml.FinishAttributeSection();

    xml.StartElement("root", false, false);
    xml.AddSimpleElement("root-step", CString(harmony.rootStep));
    if (harmony.rootAlter != 0)
        xml.AddSimpleElement("root-alter", harmony.rootAlter);
    xml.FinishElement();
    const bool bKindAttributes = harmony.parenthesesDegrees || !harmony.kindText.empty();
    xml.StartElement("kind", false, bKindAttributes);
    if (harmony.parenthesesDegrees)
        xml.AddAttribute("parentheses-degrees", CString("yes"));
    if (!harmony.kindText.empty())
        xml.AddAttribute("text", CString(harmony.kindText));
    if (bKindAttributes)
        xml.FinishAttributeSection();
    xml.AddText(CString(harmony.kind));
    xml.FinishElement();
    if (!harmony.bassStep.empty()) {
        xml.StartElement("bass", false, false);
        xml.AddSimpleElement("bass-step", CString(harmony.bassStep));
        if (harmony.bassAlter != 0)
            xml.AddSimpleElement("bass-alter", harmony.bassAlter);
        xml.FinishElement();
    }
    if (!harmony.degreeType.empty()) {
        xml.StartElement("degree", false, !harmony.degreePrintObject);
        if (!harmony.degreePrintObject) {
            xml.AddAttribute("print-object", CString("no"));
            xml.FinishAttributeSection();
        }
        xml.AddSimpleElement("degree-value", harmony.degreeValue);
        xml.StartElement("degree-alter", false, harmony.plusMinus);
        if (harmony.plusMinus) {
            xml.AddAttribute("plus-minus", CString("yes"));
            xml.FinishAttributeSection();
        }
        xml.AddText(harmony.degreeAlter);
        xml.FinishElement();
        xml.AddSimpleElement("degree-type", CString(harmony.degreeType));
        xml.FinishElement();
    }
    const int strings = data.GetStringCount();
    if (strings > 0) {
        xml.StartElement("frame", false, true);
        if (pMeasure)
            xml.AddAttribute("default-y", CalculateDefaultYPosition(pMeasure, (y - kFrameRaise) & kHeightMask));
        xml.AddAttribute("valign", CString("top"));
        xml.FinishAttributeSection();
        xml.AddSimpleElement("frame-strings", strings);
        xml.AddSimpleElement("frame-frets", data.GetFretLines());
        // Bits 1 to 3 of the position byte set: the diagram starts at fret 2 or later.
        const bool bFirstFret = (data.position & 0x0E) != 0;
        const int firstFret = data.GetFirstFret();
        if (bFirstFret)
            xml.AddSimpleElement("first-fret", firstFret);
        for (int i = 0; i < strings && i < CGuitarChunkData::kMaxStrings; ++i) {
            int fret = data.strings[i] & CGuitarChunkData::kFretMask;
            // Stored frets are relative to the top of the diagram, while MusicXML wants the real
            // fret: 2 in a diagram starting at fret 5 becomes 6. An open string stays 0 wherever
            // the diagram starts.
            if (fret != 0 && bFirstFret)
                fret += firstFret - 1;
            xml.StartElement("frame-note", false, false);
            // MusicXML numbers strings from the highest one, so with six strings entry 0 is string
            // 6 and entry 5 is string 1.
            xml.AddSimpleElement("string", strings - i);
            xml.AddSimpleElement("fret", fret);
            xml.FinishElement();
        }
        xml.FinishElement();
    }
    // Scales the distance from logical positions to divisions: a chord half a measure after its
    // event, in a bar of 1920 divisions, gets 960. The product is formed in double, and the
    // fraction is dropped toward zero.
    int offset = static_cast<int>(std::trunc(static_cast<double>(pChord->GetLogicalPos() - nEventX) * nMeasureDuration
                                             / CMeasureChunk::kMeasureEnd));
    // At the start of the bar a negative offset would point into the bar before, so a chord drawn
    // a little left of the first event is placed on it.
    if (offset < 0 && nPosition == 0)
        offset = 0;
    xml.AddSimpleElement("offset", offset);
    xml.AddSimpleElement("staff", nStaff + 1);
    xml.FinishElement();
}

} // namespace vq
