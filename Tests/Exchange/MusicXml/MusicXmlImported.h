/*
 * Imports MusicXML text into a fresh score and turns the resulting model into short strings, so
 * that a test can check a whole part against one literal. ImportMusicXml hands back document,
 * score and importer together, which keeps the model alive while it is read. The text functions
 * then walk the same grid, a row for each staff and a column for each measure: one pair spells out
 * the events, another function counts notations, the last lists marks and breaks. A part without a
 * system manager gives an empty text.
 */
#pragma once
// A MusicXML file read into the score of a new test document, as the importer is meant to be
// used, and what the imported model holds, read through its API as text a test compares.

#include "Exchange/MusicXml/Import/MusicXMLImport.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Support/ScoreBuilder.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace vq::test {

// The importer holds a plain pointer to the score, and the score is created on the document.
// Members are destroyed in reverse order of declaration, so the importer goes first and the
// document last; keep this order.
struct ImportedScore
{
    std::unique_ptr<TestScoreDocument> document = std::make_unique<TestScoreDocument>();
    std::unique_ptr<CScore> score = std::make_unique<CScore>();
    // Null until ImportMusicXml makes it. It stays here after the import so that a test can still
    // ask it for its error.
    std::unique_ptr<CMusicXMLImport> importer;
    bool bImported = false;

    ImportedScore() { score->CreateScoreEmpty(document.get()); }
    // The first score part, the one an import makes in a new document.
    CSystemManager* Manager() const
    {
        // Null while the score has no part, as after input that could not be read.
        return score->GetParts().empty() ? nullptr : score->GetParts().front()->GetSystemManager();
    }
    // The column picks the system and the row the staff's measure within it, both from 0:
    // Measure(1, 0) is the first measure of the second staff. Null when there is no part or the
    // manager gives no system.
    CMeasure* Measure(int nRow, int nColumn) const
    {
        CSystem* pSystem = Manager() ? Manager()->GetSystemRef(nColumn) : nullptr;
        return pSystem ? pSystem->GetMeasureRef(nRow) : nullptr;
    }
};

// A failed import also returns an object, never null, so look at bImported before reading the
// model.
inline std::unique_ptr<ImportedScore> ImportMusicXml(const std::string& text)
{
    auto imported = std::make_unique<ImportedScore>();
    imported->importer = std::make_unique<CMusicXMLImport>(imported->score.get(), nullptr);
    // The operator lives for this call only, while the document whose ID generator it uses goes on
    // to the caller.
    CScoreOperator op(nullptr, nullptr, imported->document->GetIDGen());
    imported->bImported =
        imported->importer->ImportBytes(&op, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return imported;
}

// A staff's measures as text: per measure the clef, key and time that start there, then each
// event's voices in order, "v<slot>:<value>[.<dots>]" with "r" for a rest or the MIDI pitches
// of the chord's notes.
inline std::string StaffText(const CStaff& staff, size_t nMeasures)
{
    // A voice in slot 0 with duration value 4, one dot and the notes 60 and 64 becomes "
    // v0:4.1,60,64"; a rest of the same length becomes " v0:4.1r".
    std::string text;
    for (size_t m = 0; m < nMeasures; ++m) {
        const CMeasure* pMeasure = staff.GetMeasureRef(m);
        // The text ends at the first missing measure, where the other walks skip it and go on.
        if (!pMeasure)
            break;
        // Written for an empty measure too, so the bars in the text count the measures.
        text += "|";
        // The clef a measure begins with is written for the first measure only; other clefs are
        // picked up among the chunks below.
        if (m == 0 && pMeasure->GetBeginingClef())
            text += " clef" + std::to_string(pMeasure->GetBeginingClef()->GetEffectiveType());
        // A key with no sharps or flats writes nothing, so a change to C major does not show in
        // the text. Two sharps give " key2#".
        if (const CKeySignatureChunk* pKey = pMeasure->GetKeySignature();
            pKey && pKey->IsFirst(pMeasure) && pKey->GetCount() > 0)
            text += " key" + std::to_string(pKey->GetCount())
                    + (pKey->GetKind() == CKeySignatureChunk::kSharps ? "#" : "b");
        // The time signature belongs to the system, not to the measure, so each staff of the part
        // repeats it.
        if (const CTimeSignatureChunk* pTime = pMeasure->GetSystem()->GetTimeSignature();
            pTime && pTime->IsFirst(pMeasure->GetSystem())) {
            int32_t numerator = 0;
            int32_t denominator = 0;
            pTime->GetNumDenom(numerator, denominator);
            text += " time" + std::to_string(numerator) + "/" + std::to_string(denominator);
        }
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            if (const auto* pClef = dynamic_cast<const CClefChunk*>(pChunk);
                pClef && pClef != pMeasure->GetBeginingClef())
                text += " clef" + std::to_string(pClef->GetEffectiveType());
            const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
            // The cast alone would also accept a class derived from CVerticalEventChunk; the tag
            // keeps the chunks that carry this very tag.
            if (!pVE || pChunk->GetTag() != CVerticalEventChunk::kTag)
                continue;
            text += pVE->GetGraceType() != kGraceNone ? " grace[" : " [";
            // Empty slots are left out but the others keep their number: a lone voice in the
            // second slot reads "v1", not "v0".
            for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                const CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
                if (!pVoice)
                    continue;
                text += " v" + std::to_string(slot) + ":" + std::to_string(pVoice->GetDuration());
                if (pVoice->GetNumDots() > 0)
                    text += "." + std::to_string(pVoice->GetNumDots());
                if (dynamic_cast<const CRestChunk*>(pVoice))
                    text += "r";
                if (const auto* pStem = dynamic_cast<const CStemChunk*>(pVoice)) {
                    for (const CNoteChunk* pNote : pStem->GetNotes())
                        text += "," + std::to_string(pNote->GetMidiPitch(false));
                }
            }
            text += " ]";
        }
    }
    return text;
}

// Every staff of a score part, one line each.
inline std::string PartText(const CPart& part)
{
    const CSystemManager* pManager = part.GetSystemManager();
    std::string text;
    // Each line ends in a line feed, the last one too, which an expected text must include.
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row)
        text += StaffText(*pManager->GetStaffRef(row), pManager->GetNumOfSystems()) + "\n";
    return text;
}

// How many of each notation a score part holds: beams and tuplets by their members, tied notes,
// slurs and hairpins by their start, syllables that are not empty, and the marks (pedal marks
// each).
inline std::string NotationText(const CPart& part)
{
    const CSystemManager* pManager = part.GetSystemManager();
    // A beam or tuplet is reached from each of its members, so the sets keep the distinct
    // pointers: three notes under one beam insert it three times and count as 1.
    std::set<const void*> beams;
    std::set<const void*> tuplets;
    // The map sorts by name, so the text comes out alphabetical, whatever order the score holds
    // the notations in.
    std::map<std::string, int> counts;
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
        const CStaff& staff = *pManager->GetStaffRef(row);
        for (size_t m = 0; m < pManager->GetNumOfSystems(); ++m) {
            const CMeasure* pMeasure = staff.GetMeasureRef(m);
            if (!pMeasure)
                continue;
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                // One chain, so a chunk counts under at most one of these four names.
                if (dynamic_cast<const CGuitarChordChunk*>(pChunk))
                    ++counts["chords"];
                else if (dynamic_cast<const CDynaSymbolChunk*>(pChunk))
                    ++counts["dynamics"];
                else if (dynamic_cast<const CTempoMarkChunk*>(pChunk) || dynamic_cast<const CTempoSymbolChunk*>(pChunk))
                    ++counts["tempo"];
                else if (dynamic_cast<const CPedalChunk*>(pChunk))
                    ++counts["pedals"];
                // Only the end that its data names as the beginning is counted. A slur from one
                // measure into another is thus counted once, where it starts.
                if (const auto* pEnd = dynamic_cast<const CLongChunkEnd*>(pChunk);
                    pEnd && pEnd->GetLongChunkData() && pEnd->GetLongChunkData()->GetBeginEnd() == pEnd) {
                    if (dynamic_cast<const CSlurChunkData*>(pEnd->GetLongChunkData()))
                        ++counts["slurs"];
                    else if (dynamic_cast<const CHairpinChunkData*>(pEnd->GetLongChunkData()))
                        ++counts["hairpins"];
                }
                const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
                if (!pVE || pChunk->GetTag() != CVerticalEventChunk::kTag)
                    continue;
                // This makes the entry even when the sum stays 0; the loop that writes the text
                // drops it again.
                counts["lyrics"] += pVE->GetNumNonEmptyLyric();
                for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                    const CDurationChunk* pVoice = pVE->GetVoiceChunk(slot);
                    if (!pVoice)
                        continue;
                    if (pVoice->GetBeam())
                        beams.insert(pVoice->GetBeam());
                    // A voice may list several tuplets, and each of them is collected.
                    for (size_t n = 0; n < pVoice->GetNumTuplets(); ++n)
                        tuplets.insert(pVoice->GetTuplet(n));
                    if (const auto* pStem = dynamic_cast<const CStemChunk*>(pVoice)) {
                        // A tie is counted at the note it leaves, so three notes tied in a row
                        // give 2.
                        for (const CNoteChunk* pNote : pStem->GetNotes())
                            counts["ties"] += pNote->GetNextTiedNote() ? 1 : 0;
                    }
                }
            }
        }
    }
    counts["beams"] = static_cast<int>(beams.size());
    counts["tuplets"] = static_cast<int>(tuplets.size());
    std::string text;
    for (const auto& [name, count] : counts) {
        // Zero counts are left out, so a part without notations gives an empty text. Each entry
        // ends in a space, as in "beams:1 slurs:2 ".
        if (count > 0)
            text += name + ":" + std::to_string(count) + " ";
    }
    return text;
}

// The articulations with their places, the frames that hold notes with their first fret and barre and the break
// of each measure's left barline, in the order of the score.
inline std::string MarksText(const CPart& part)
{
    // Two passes: first the frames and articulations, staff after staff, then the breaks of the
    // whole part, once for each system.
    const CSystemManager* pManager = part.GetSystemManager();
    std::string text;
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
        const CStaff& staff = *pManager->GetStaffRef(row);
        for (size_t m = 0; m < pManager->GetNumOfSystems(); ++m) {
            const CMeasure* pMeasure = staff.GetMeasureRef(m);
            if (!pMeasure)
                continue;
            for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
                if (const auto* pChord = dynamic_cast<const CGuitarChordChunk*>(pChunk)) {
                    const CGuitarChunkData& data = pChord->GetData();
                    bool bPlayed = false;
                    bool bBarre = false;
                    // Bounded by the array size as well as by the string count, so a larger count
                    // cannot read past the array.
                    for (int string = 0; string < data.GetStringCount() && string < CGuitarChunkData::kMaxStrings;
                         ++string) {
                        bPlayed = bPlayed || (data.strings[string] & CGuitarChunkData::kPlayed) != 0;
                        bBarre = bBarre || (data.strings[string] & CGuitarChunkData::kBarreStart) != 0;
                    }
                    // A chord symbol with no played string writes nothing. Six strings, five fret
                    // lines and first fret 1 give "frame6x4@1 ": the lines less one are the frets
                    // between them. With a barre it reads "frame6x4@1+barre ".
                    if (bPlayed)
                        text += "frame" + std::to_string(data.GetStringCount()) + "x"
                                + std::to_string(data.GetFretLines() - 1) + "@" + std::to_string(data.GetFirstFret())
                                + (bBarre ? "+barre " : " ");
                }
                const auto* pVE = dynamic_cast<const CVerticalEventChunk*>(pChunk);
                if (!pVE || pChunk->GetTag() != CVerticalEventChunk::kTag)
                    continue;
                for (int slot = 0; slot < CVerticalEventChunk::kVoices; ++slot) {
                    // The cast gives null for an empty slot as well as for a voice without a stem,
                    // so one test skips both.
                    const auto* pStem = dynamic_cast<const CStemChunk*>(pVE->GetVoiceChunk(slot));
                    if (!pStem)
                        continue;
                    const CStemArticulation articulation = pStem->GetArticulation();
                    // The byte of the articulation that holds each kind; the other bytes are not
                    // reported.
                    const std::pair<size_t, const char*> kinds[] = {{0, "staccato"}, {1, "accent"}, {4, "tenuto"}};
                    for (const auto& [nByte, name] : kinds) {
                        // Zero means the mark is absent and the sign gives its place: a negative
                        // first byte writes "staccato^ ", a positive one "staccato_ ".
                        if (articulation.bytes[nByte] != 0)
                            text += std::string(name) + (articulation.bytes[nByte] < 0 ? "^ " : "_ ");
                    }
                }
            }
        }
    }
    for (int m = 0; pManager && m < static_cast<int>(pManager->GetNumOfSystems()); ++m) {
        const CSystem* pSystem = pManager->GetSystemRef(m);
        const CBarlineChunk* pBarline = pSystem ? pSystem->GetBegBarline() : nullptr;
        // The break is read from the barline that opens the measure and numbered from 1: a page
        // break at index 3 gives "m4:page ". Any mode other than none and page is written as
        // inline.
        if (pBarline && pBarline->GetBreakMode() != CBarlineChunk::kBreakNone)
            text += "m" + std::to_string(m + 1)
                    + (pBarline->GetBreakMode() == CBarlineChunk::kBreakPage ? ":page " : ":inline ");
    }
    return text;
}

} // namespace vq::test
