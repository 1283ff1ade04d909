/*
 * Walks a score from its parts down to single notes and flattens it into strings in a fixed order,
 * so that two models can be compared as plain vectors. DumpScoreModel drives the walk and hands
 * each measure's symbols to DumpChunk, which appends to the same vector, while DumpTag and
 * DumpMarker format the pieces shared by several kinds of line. The first word of a line names its
 * kind, and WithoutLines filters on that word, so a new kind of line needs a first word of its
 * own. No state is kept between calls.
 */
#pragma once
// A score model as text, one line per object: parts, staves with their spans, systems with
// their barlines and time signature, measures with their key and every symbol by tag, logical
// position and main values. Two models compare line by line; a test leaves out the lines of
// values an older file does not carry by their first word.

#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Setup/ETextStyleMgr.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Texts/LyricSyllabe.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test {

inline std::string DumpTag(uint32_t tag)
{
    // Bytes go from the highest to the lowest, so 0x41424344 gives "ABCD". The braces build the
    // string from a list of characters, so it has four of them even when a byte is zero.
    return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
            static_cast<char>(tag)};
}

// Where a span's marker lies: system index, staff row and logical position.
inline std::string DumpMarker(const CLongChunkEnd* pEnd)
{
    // A missing marker gives "none", which stays distinct from the "-" of a marker that exists but
    // has no complete place.
    if (!pEnd)
        return "none";
    std::ostringstream out;
    // The cast gives null for a parent that is absent or not a CMeasure, and the test below then
    // falls through to "-". A placed marker reads like "3/1@240", one without a system or staff
    // like "-@240".
    const auto* pMeasure = dynamic_cast<const CMeasure*>(pEnd->GetParentMeasureObject());
    if (pMeasure && pMeasure->GetSystem() && pMeasure->GetStaff())
        out << pMeasure->GetSystem()->GetIndex() << '/' << pMeasure->GetStaff()->GetNumber();
    else
        out << "-";
    out << '@' << pEnd->GetLogicalPos();
    return out.str();
}

// Writes the symbol's own line first, then, for a vertical event only, its lyric, arpeggio and
// voice lines. Each of them repeats the place given in where, because a line must make sense alone
// once others have been filtered out.
inline void DumpChunk(const CScore& score, std::vector<std::string>& lines, const std::string& where,
                      CMeasureChunk& chunk)
{
    std::ostringstream out;
    out << "chunk " << where << ' ' << DumpTag(chunk.GetTag()) << " @" << chunk.GetLogicalPos() << " sub "
        << chunk.GetChunkSubType() << " hidden " << chunk.IsHidden() << " pitch " << chunk.GetPitchEx();
    if (auto* pText = dynamic_cast<CTextChunk*>(&chunk)) {
        out << " text";
        for (const std::u32string& line : pText->GetData().GetLines())
            out << " '" << CTextData::ToUtf8(line) << '\'';
        // By its name: where a style stands in the table depends on the file it came from.
        const int nStyle = pText->GetData().GetStyle();
        // The const_cast is there only to reach the table through a const score; the table is
        // read, not changed. A style index that is negative or past the end of the table is
        // written as "none" instead of being looked up.
        const CETextStyleMgr& styles = const_cast<CScore&>(score).GetTextStyles();
        out << " style " << (nStyle >= 0 && nStyle < styles.GetSize() ? styles.GetAt(nStyle).name : "none");
    }
    lines.push_back(out.str());
    auto* pVE = dynamic_cast<CVerticalEventChunk*>(&chunk);
    if (!pVE)
        return;
    for (uint32_t i = 0; i < pVE->GetLyricLineCount(); ++i) {
        const CLyricSyllabe syllable = pVE->GetLyric(i);
        lines.push_back("lyric " + where + ' ' + std::to_string(i) + ' ' + syllable.GetText().GetString() + ' '
                        + std::to_string(static_cast<int>(syllable.GetSeparator())));
    }
    // Of the neighbours above and below, only their presence is written, as 0 or 1: their
    // addresses would differ between two equal models.
    if (const CArpeggioChunk* pArpeggio = pVE->GetArpeggio()) {
        std::ostringstream arp;
        arp << "arpeggio " << where << " type " << pArpeggio->GetType() << " limits " << pArpeggio->GetTopLimit() << ','
            << pArpeggio->GetBottomLimit() << " above " << (pArpeggio->GetAbove() != nullptr) << " below "
            << (pArpeggio->GetBelow() != nullptr);
        lines.push_back(arp.str());
    }
    // An empty voice gives no line, but the others keep their index: if only voice 1 is filled,
    // its line still says 1.
    for (int v = 0; v < CVerticalEventChunk::kVoices; ++v) {
        CDurationChunk* pDuration = pVE->GetVoiceChunk(v);
        if (!pDuration)
            continue;
        std::ostringstream d;
        d << "voice " << where << ' ' << v << ' ' << DumpTag(pDuration->GetTag()) << " value "
          << pDuration->GetDuration() << " dots " << pDuration->GetNumDots() << " hidden " << pDuration->IsHidden();
        // std::hex stays in force on a stream until it is changed, so std::dec must follow each
        // hex value here and below, or later numbers on the line would come out in hex.
        if (auto* pRest = dynamic_cast<CRestChunk*>(pDuration))
            d << " at " << std::hex << pRest->GetBasePitch() << std::dec;
        if (auto* pStem = dynamic_cast<CStemChunk*>(pDuration)) {
            d << " height " << pStem->GetOwnHeight() << " notes";
            const CNoteChunksStorageType& notes = pStem->GetNotes();
            for (size_t n = 0; n < notes.GetCount(); ++n) {
                // Empty positions are skipped. A note reads as its position in hex, a slash and
                // the accidental, with "~" added when GetTie returns something: position 60,
                // accidental 0 and a tie give "3c/0~". The int{} makes the accidental print as a
                // number even if its type is a single byte.
                if (const CNoteChunk* pNote = notes.GetNoteOnPos(n))
                    d << ' ' << std::hex << pNote->GetPosition() << std::dec << '/' << int{pNote->GetAccidental()}
                      << (pNote->GetTie(false) ? "~" : "");
            }
        }
        lines.push_back(d.str());
    }
}

// Every line of the score's model.
inline std::vector<std::string> DumpScoreModel(const CScore& score)
{
    std::vector<std::string> lines;
    lines.push_back(std::string("score '") + score.GetTitle().GetString() + "' '" + score.GetComposer().GetString()
                    + "' parts " + std::to_string(score.GetParts().size()));
    for (const CPart* pPart : score.GetParts()) {
        const CSystemManager* pManager = pPart->GetSystemManager();
        // A part without a system manager adds no lines, yet it is still counted in the score
        // line's number of parts.
        if (!pManager)
            continue;
        std::ostringstream part;
        part << "part " << pPart->GetNumber() << " '" << pPart->GetName().GetString() << "' staves "
             << pManager->GetNumOfStaffs() << " systems " << pManager->GetNumOfSystems();
        lines.push_back(part.str());
        for (int row = 0; row < pManager->GetNumOfStaffs(); ++row) {
            const CStaff* pStaff = pManager->GetStaffRef(row);
            std::ostringstream staff;
            staff << "staff " << row << " '" << pStaff->GetName().GetString() << "' '"
                  << pStaff->GetAbbreviation().GetString() << "' bracketing " << pStaff->GetBracketing();
            lines.push_back(staff.str());
            for (const CLongChunkData* pSpan : pStaff->GetLongSymbols()) {
                std::ostringstream span;
                span << "span " << row << ' ' << DumpTag(pSpan->GetTag()) << " sub " << pSpan->GetSubType() << " voice "
                     << pSpan->GetVoice() << " hidden " << pSpan->IsHidden() << " from "
                     << DumpMarker(pSpan->GetBeginEnd()) << " to " << DumpMarker(pSpan->GetEndEnd());
                if (auto* pBeam = dynamic_cast<const CBeamChunkData*>(pSpan))
                    span << " stems " << pBeam->GetNumStems();
                if (auto* pPedal = dynamic_cast<const CLongPedalChunkData*>(pSpan)) {
                    span << " steps";
                    for (const CLongPedalStepChunk* pStep : pPedal->GetSteps())
                        span << ' ' << DumpMarker(pStep);
                }
                lines.push_back(span.str());
            }
        }
        for (size_t col = 0; col < pManager->GetNumOfSystems(); ++col) {
            const CSystem* pSystem = pManager->GetSystemRef(static_cast<int>(col));
            std::ostringstream system;
            system << "system " << col << " width " << pSystem->GetFavouriteWidth() << " multirest "
                   << pSystem->GetMultiRest();
            // The word "barline" is written even for a missing one, so the first entry is always
            // the beginning and the second the end.
            for (const CBarlineChunk* pBarline : {pSystem->GetBegBarline(), pSystem->GetEndBarline()}) {
                system << " | barline";
                if (pBarline) {
                    system << " type " << static_cast<int>(pBarline->GetType()) << " endings "
                           << pBarline->GetAltRepeatNum() << " end " << pBarline->GetAltRepeatEnd() << " jumps";
                    // The loop has no count to go by: it ends at the first index for which
                    // GetJumpSymbol returns null.
                    for (size_t j = 0; const CJumpChunk* pJump = pBarline->GetJumpSymbol(j); ++j)
                        system << ' ' << pJump->GetKind();
                }
            }
            if (const CTimeSignatureChunk* pTime = pSystem->GetTimeSignature())
                system << " | time " << pTime->GetNumerator() << '/' << pTime->GetDenominator();
            lines.push_back(system.str());
            for (int row = 0; row < pManager->GetNumOfStaffs(); ++row) {
                CMeasure* pMeasure = pSystem->GetMeasureRef(row);
                if (!pMeasure)
                    continue;
                // System first, then staff row, as in DumpMarker. The numbering starts again with
                // each part, so a place is unique only below its part line.
                const std::string where = std::to_string(col) + '/' + std::to_string(row);
                std::ostringstream measure;
                measure << "measure " << where << " shown " << pMeasure->IsShown() << " distances "
                        << pMeasure->GetFavouriteMeasureParam(CMeasure::kTopDistance) << ','
                        << pMeasure->GetFavouriteMeasureParam(CMeasure::kBottomDistance) << ','
                        << pMeasure->GetFavouriteMeasureParam(CMeasure::kLineDistance) << " repeat "
                        << pMeasure->GetRepeatLastMeasure();
                // No key signature leaves the word out, which differs from a signature whose count
                // is 0.
                if (const CKeySignatureChunk* pKey = pMeasure->GetKeySignature())
                    measure << " key " << pKey->GetCount();
                lines.push_back(measure.str());
                for (CMeasureChunk* pChunk : pMeasure->GetChunks())
                    DumpChunk(score, lines, where, *pChunk);
            }
        }
    }
    return lines;
}

// The lines whose first word is not one of the words given.
inline std::vector<std::string> WithoutLines(std::vector<std::string> lines, const std::vector<std::string>& words)
{
    // The list was taken by value, so the caller's own lines stay whole. The first word must match
    // exactly: "staff" removes "staff 0 ..." but leaves "span 0 ...". A line without a space
    // counts as one word, since find then returns npos and substr takes everything.
    std::erase_if(lines, [&](const std::string& line) {
        const std::string first = line.substr(0, line.find(' '));
        return std::find(words.begin(), words.end(), first) != words.end();
    });
    return lines;
}

} // namespace vq::test
