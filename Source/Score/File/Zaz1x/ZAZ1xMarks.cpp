// The placed marks, texts, jump symbols and spanning lines of a 1.x staff block. A span's two
// ends lie in the line its record came from: a span the old program continued on a later line
// becomes one span per line.

#include "Score/File/Zaz1x/ZAZ1xImporter.h"

#include "Mac/MacMFC/TextEncoding.h"
#include "Score/File/ZAZLoader.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"

namespace vq {

namespace {

// Logical positions in a measure run from 0 to 32768, so this is the middle; ImportJumpSymbol uses
// it to choose between a column's two barlines.
constexpr int32_t kHalfMeasure = 16384;
// A jump record of this type becomes a flag on the measure instead of a symbol at a barline.
constexpr int32_t kRepeatPreviousMeasure = 10;
constexpr int32_t kOttava = 4096;
// Decides the kind of line in ImportLongPedal and also whether ImportLongPedalStep accepts a step,
// so the two must test the same value.
constexpr int32_t kPedalLineType = 16;

// A mark's height as the model keeps it: a height that names no staff is on its own staff, as a
// current file's reading leaves it.
int32_t OwnStaffPitch(int32_t nPitchEx)
{
    // A height that already carries a staff reference passes through unchanged.
    if ((nPitchEx & CMeasureSimplePosChunk::kStaffReferenceMask) == 0)
        nPitchEx |= CMeasureSimplePosChunk::kOwnStaff;
    return nPitchEx;
}

} // namespace

// The tag chooses the class and the x; placing, height and hiding are then shared by all the
// kinds. An unknown tag returns before an object is made, so nothing stray enters the list.
void CZAZ1xImporter::ImportPlacedMark(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    const CRect& rect = record.GetRect();
    // The record's offset shifts the mark within the line: offset 40 and left edge 10 give 50.
    // Chord names and tempo marks replace this x below and leave the offset out.
    const int32_t x = record.GetOffset() + rect.left;
    CMeasureSimplePosChunk* pMark = nullptr;
    int32_t xMark = x;
    switch (record.GetTag()) {
    case ZAZTag("dyns"):
        pMark = Make<CDynaSymbolChunk>(record.GetDynsType());
        break;
    case ZAZTag("temp"):
        pMark = Make<CTempoSymbolChunk>(record.GetTempoSymbolType());
        break;
    case ZAZTag("brth"):
        pMark = Make<CBreathChunk>();
        break;
    case ZAZTag("fing"):
        pMark = Make<CRehearsalChunk>(static_cast<uint8_t>(record.GetRehearsalType()));
        break;
    case ZAZTag("pedl"):
        pMark = Make<CPedalChunk>(static_cast<int>(record.GetPedalSymbolType()));
        break;
    case ZAZTag("guch"): {
        auto* pChord = Make<CGuitarChordChunk>();
        pChord->SetDataDirect(record.GetGuitarData());
        pMark = pChord;
        // A chord name is placed by its centre: a rectangle from 100 to 140 gives 120.
        xMark = (rect.left + rect.right) / 2;
        break;
    }
    case ZAZTag("temk"): {
        auto* pTempo = Make<CTempoMarkChunk>();
        // Two numbers are packed in the first value, one in the low byte and one above it: 772
        // (0x0304) gives 4 and 3.
        const int32_t nFirst = record.GetFirstValue();
        pTempo->SetData(nFirst & 0xFF, nFirst >> 8, record.GetSecondValue(), true);
        pMark = pTempo;
        xMark = rect.left;
        break;
    }
    default:
        return;
    }
    // A mark without a measure has no first event to move to, so it is not queued. The queue is
    // worked off at the end of ImportStaff, once the block's events are known.
    if (Place(pMark, nRow, xMark) && (record.GetTag() == ZAZTag("dyns") || record.GetTag() == ZAZTag("guch")))
        m_noteMarks.push_back(pMark);
    // Marks take their height from the rectangle's bottom, whereas ImportText uses the top.
    pMark->SetBasePitchExDirect(OwnStaffPitch(YtoPitchEx(rect.bottom, s)));
    if (record.IsHidden())
        pMark->SetHiddenDirect(true);
}

// The record holds only a reference; the words and their style come from the text block, and the
// style is translated to the score's table before the text is stored.
void CZAZ1xImporter::ImportText(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    CString strText;
    int nStyle = 0;
    m_texts.GetText(m_loader.GetVersion(), record.GetTextReference(), strText, nStyle);
    auto* pText = Make<CTextChunk>();
    pText->SetDataDirect(CTextData(Utf8ToUtf32(strText.GetString()), GetImportedTextStyle(nStyle)));
    // The left edge is used without the record's offset, unlike most placed marks.
    Place(pText, nRow, record.GetRect().left);
    pText->SetBasePitchExDirect(OwnStaffPitch(YtoPitchEx(record.GetRect().top, s)));
    if (record.IsHidden())
        pText->SetHiddenDirect(true);
}

// A jump symbol hangs on a barline, not in a measure, so its x serves only to find the column and
// the nearer side of it.
void CZAZ1xImporter::ImportJumpSymbol(int nRow, const CZAZ1xChunk& record)
{
    const CRect& rect = record.GetRect();
    CMeasure* pMeasure = nullptr;
    int32_t nPosition = 0;
    const int nColumn = CalculateMeasureLogicalPos(nRow, (rect.left + rect.right) / 2, pMeasure, nPosition);
    // This also guards the index into the columns below, which a negative column would break.
    if (nColumn < 0 || !pMeasure)
        return;
    if (record.GetType() == kRepeatPreviousMeasure) {
        pMeasure->SetRepeatLastMeasureDirect(true);
        return;
    }
    const CSystem* pSystem = m_columns[static_cast<size_t>(nColumn)];
    // The left half takes the opening barline, the rest the closing one: position 9000 goes to the
    // beginning, 16384 and 20000 to the end.
    const uint32_t nBarlineID =
        nPosition < kHalfMeasure ? pSystem->GetBegBarlineID_Load() : pSystem->GetEndBarlineID_Load();
    // The barline is looked up before the jump is made, so a failed lookup leaves no jump without
    // a parent in the object list.
    auto* pBarline = dynamic_cast<CBarlineChunk*>(FindObjectByID(nBarlineID));
    if (!pBarline)
        return;
    auto* pJump = Make<CJumpChunk>(record.GetType());
    // The link is kept on both sides, as ids: the jump names its barline and the barline lists the
    // jump.
    pJump->SetParentID(pBarline->GetID());
    pBarline->AddJumpSymbolId(pJump->GetID());
    if (record.IsHidden())
        pJump->SetHiddenDirect(true);
}

// The span must already have its id, since both markers name it and it names them in turn. The
// begin marker's id goes first in the pair.
void CZAZ1xImporter::CreateLongChunkEnds(CLongChunkData* pSpan, int nRow, int32_t xBegin, int32_t xEnd,
                                         uint32_t nBeginTag, uint32_t nEndTag)
{
    auto* pBegin = Make<CLongChunkEnd>(nBeginTag);
    auto* pEnd = Make<CLongChunkEnd>(nEndTag);
    pBegin->SetLongChunkDataID(pSpan->GetID());
    pEnd->SetLongChunkDataID(pSpan->GetID());
    Place(pBegin, nRow, xBegin);
    Place(pEnd, nRow, xEnd);
    pSpan->SetEndsIDs(pBegin->GetID(), pEnd->GetID());
}

// The tag chooses the class, the pair of marker tags and the reference height; staff, voice,
// heights and markers follow in common. An unknown tag returns before a span is made.
void CZAZ1xImporter::ImportSpan(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    const CRect& rect = record.GetRect();
    CLongChunkData* pSpan = nullptr;
    uint32_t nBeginTag = 0;
    uint32_t nEndTag = 0;
    // The bottom edge is the default height; hairpins replace it with the middle of their
    // rectangle, and slurs ignore it because they use their four points.
    int32_t y = rect.bottom;
    int32_t xBegin = rect.left;
    bool bVoice = true;
    switch (record.GetTag()) {
    case ZAZTag("dyna"):
        pSpan = Make<CHairpinChunkData>(record.IsCrescendo() ? 1 : 2);
        nBeginTag = ZAZTag("dyn[");
        nEndTag = ZAZTag("dyn]");
        y = (rect.top + rect.bottom) / 2;
        break;
    case ZAZTag("cres"):
        pSpan = Make<CCrescendoChunkData>(record.IsCrescendo() ? 1 : 2);
        nBeginTag = ZAZTag("cre[");
        nEndTag = ZAZTag("cre]");
        break;
    case ZAZTag("all8"):
        pSpan = Make<CAll8ChunkData>(record.GetType() == kOttava ? 5 : 6);
        nBeginTag = ZAZTag("al8[");
        nEndTag = ZAZTag("al8]");
        break;
    case ZAZTag("acct"):
        pSpan = Make<CAccelerandoChunkData>(record.IsAccelerando() ? 3 : 4);
        nBeginTag = ZAZTag("acc[");
        nEndTag = ZAZTag("acc]");
        // Tempo spans do not take the record's voice; the other kinds do.
        bVoice = false;
        break;
    case ZAZTag("ritt"):
        pSpan = Make<CAccelerandoChunkData>(9);
        nBeginTag = ZAZTag("acc[");
        nEndTag = ZAZTag("acc]");
        bVoice = false;
        break;
    case ZAZTag("tril"): {
        auto* pTrill = Make<CTrillChunkData>();
        pTrill->SetAccidentalDirect(static_cast<uint8_t>(record.GetAccidental()));
        pSpan = pTrill;
        nBeginTag = ZAZTag("tri[");
        nEndTag = ZAZTag("tri]");
        break;
    }
    case ZAZTag("slur"):
        pSpan = Make<CSlurChunkData>();
        nBeginTag = ZAZTag("slu[");
        nEndTag = ZAZTag("slu]");
        // The begin marker of a slur sits one line spacing left of its rectangle: left edge 200
        // with spacing 20 gives 180. The curve's own points are not shifted.
        xBegin = rect.left - s;
        break;
    default:
        return;
    }
    TakeStaff(pSpan, nRow);
    if (bVoice)
        pSpan->SetVoiceDirect(record.GetVoice());
    if (auto* pSlur = dynamic_cast<CSlurChunkData*>(pSpan)) {
        int32_t p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = MarkedPitchEx(record.GetPoint(k).y, s);
        const tagPOINT& a = record.GetPoint(0);
        const tagPOINT& b = record.GetPoint(1);
        const tagPOINT& c = record.GetPoint(2);
        const tagPOINT& d = record.GetPoint(3);
        // The end points are stored as they are, the inner two relative to the nearer end.
        // Horizontally the third point counts back from the end: c.x 260 and d.x 300 give 40,
        // while its height is still its own less the end's. Subtracting two marked heights cancels
        // the mark, so the differences carry none.
        pSlur->SetPointDirect(0, CArcPoint{a.x, p[0]});
        pSlur->SetPointDirect(1, CArcPoint{b.x - a.x, p[1] - p[0]});
        pSlur->SetPointDirect(2, CArcPoint{d.x - c.x, p[2] - p[3]});
        pSlur->SetPointDirect(3, CArcPoint{d.x, p[3]});
    } else {
        pSpan->SetBasePitchExDirect(MarkedPitchEx(y, s));
    }
    CreateLongChunkEnds(pSpan, nRow, xBegin, rect.right, nBeginTag, nEndTag);
    if (record.IsHidden())
        pSpan->SetHiddenDirect(true);
}

void CZAZ1xImporter::ImportLongPedal(int nRow, const CZAZ1xChunk& record, int32_t s)
{
    const CRect& rect = record.GetRect();
    auto* pLine = Make<CLongPedalChunkData>(record.GetType() == kPedalLineType ? 8 : 7);
    // Later step records find the line by this id and need its step count and left edge. A new
    // line with the same id replaces the entry.
    m_pedals[record.GetSymbolID()] = PedalLine{pLine, record.GetSecondID(), rect.left};
    TakeStaff(pLine, nRow);
    // The two outer steps come from the rectangle's edges; ImportLongPedalStep adds the ones
    // between, so they follow these two in the line's id list whatever their x.
    for (const int32_t x : {rect.left, rect.right}) {
        auto* pStep = Make<CLongPedalStepChunk>();
        pStep->SetLongChunkDataID(pLine->GetID());
        Place(pStep, nRow, x);
        pLine->AddAssociatedID(pStep->GetID());
    }
    const int32_t t = HeightToPitchEx(rect.top, s);
    const int32_t b = HeightToPitchEx(rect.bottom, s);
    // The subtraction turns the distance of the bottom edge below the staff's top into a fine
    // position, which shrinks as y grows. The mark is then set in unsigned arithmetic.
    pLine->SetBasePitchExDirect(static_cast<int32_t>(static_cast<uint32_t>(0x800800 - b) | kMarkedPitch));
    // The property keeps the rectangle's height in fine units: heights of 100 and 612 give 512.
    pLine->SetPropertyValueDirect(b - t);
    if (record.IsHidden())
        pLine->SetHiddenDirect(true);
}

// Adds an inner step to a line that ImportLongPedal made earlier; a step whose line is unknown is
// dropped.
void CZAZ1xImporter::ImportLongPedalStep(int nRow, const CZAZ1xChunk& record)
{
    const auto found = m_pedals.find(record.GetSymbolID());
    // The step at the right edge exists already, so the last index is refused: with 4 steps, a
    // second value of 2 passes and 3 does not.
    if (found == m_pedals.end() || record.GetType() != kPedalLineType
        || record.GetSecondValue() >= found->second.nSteps - 1)
        return;
    const PedalLine& line = found->second;
    auto* pStep = Make<CLongPedalStepChunk>();
    pStep->SetLongChunkDataID(line.pLine->GetID());
    // The first value counts from the line's left edge, not from the staff's: a line at 120 and a
    // value of 45 give 165.
    Place(pStep, nRow, line.nLeft + record.GetFirstValue());
    line.pLine->AddAssociatedID(pStep->GetID());
}

} // namespace vq
