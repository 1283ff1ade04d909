#pragma once
// A page of music as a scanner would see it: a score of twelve staves made by the score builder,
// laid out and drawn by the program at 300 dpi in grey, with every symbol on it as the reader of
// the page meets it: the rectangle of its ink and what the score says it is. Each of the layout's
// symbol records is drawn alone to find its ink; a note's record is split into the note (head,
// stem and flag), its accidental and its dot, and a key signature's into its accidentals.

#include "Mac/MacMFC/GDI/DC.h"
#include "Recognition/Image.h"
#include "Recognition/Rect.h"
#include "Recognition/SymbolType.h"
#include "Score/Model/Part/Part.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/DravikFace.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {

// The net a symbol of the page is read with.
enum class PageNet
{
    Musical,
    Notehead,
    Rest,
    Dot
};

struct PageSymbol
{
    kestrin::Rect rect;
    kestrin::SymbolType truth = kestrin::none;
    PageNet net = PageNet::Musical;
    // What it is, for messages: "note", "head", "rest", "clef", "accidental", "time", "dot",
    // "dynamic".
    std::string kind;
};

struct MusicPage
{
    // The page in 8-bit grey, white paper, as a 300 dpi scan of it.
    QImage grey;
    std::vector<PageSymbol> symbols;
    // One staff space in pixels.
    int nSpace = 0;
    // The page as the engine takes it.
    std::shared_ptr<kestrin::Image> EngineImage() const
    {
        std::vector<unsigned char> bytes(static_cast<size_t>(grey.width()) * grey.height());
        for (int y = 0; y < grey.height(); ++y)
            std::copy_n(grey.constScanLine(y), grey.width(),
                        bytes.begin() + static_cast<std::ptrdiff_t>(y) * grey.width());
        return std::make_shared<kestrin::Image>(bytes.data(), grey.width(), grey.height(), kestrin::Image::Grayscale);
    }
};

namespace music_page {

constexpr int32_t kBottomLine = 0x8000;
// An inch is 9,144 layout units, a hundredth of them a pixel at zoom 1: 300 pixels an inch.
constexpr double kZoom300Dpi = 300.0 / 91.44;
constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
constexpr int32_t kQuarterTicks = CDurationChunk::kTicksPerWhole / 4;

inline uint32_t OnStaff(int32_t nStep)
{
    return NotePitch::kOwnStaff | static_cast<uint32_t>(kBottomLine + nStep);
}
inline int32_t PositionOf(int32_t nTicks)
{
    return 1
           + static_cast<int32_t>(int64_t{nTicks} * (CMeasureChunk::kMeasureEnd - 2) / CDurationChunk::kTicksPerWhole);
}
// A line that rises and falls over the staff, from the space below to the space above.
inline int32_t StepAt(int nRow, int nColumn, int nBeat)
{
    return (nColumn * 3 + nBeat * 2 + nRow) % 9 - 1;
}

// The dynamics of the staves in turn: pp, p, mp, mf, f, ff.
constexpr int32_t kDynamics[] = {4, 5, 6, 7, 8, 9};
inline kestrin::SymbolType DynamicType(int32_t nKind)
{
    switch (nKind) {
    case 4:
        return kestrin::dynamic_pp;
    case 5:
        return kestrin::dynamic_p;
    case 6:
        return kestrin::dynamic_mp;
    case 7:
        return kestrin::dynamic_mf;
    case 8:
        return kestrin::dynamic_f;
    default:
        return kestrin::dynamic_ff;
    }
}

// What the builder wrote that the chunks do not say back plainly.
struct Truths
{
    std::map<const CChunk*, kestrin::SymbolType> dynamics;
};

// Four kinds of 4/4 measure in turn, shifted by the staff: a dotted quarter, a flagged eighth
// and a half; quarters with a sharp, a natural and a flat around a quarter rest; a half rest,
// a quarter, an eighth rest and an eighth; a half triad under a dynamic mark and two quarters.
inline void WriteMeasure(ScoreBuilder& grid, int nRow, int nColumn, Truths& truths)
{
    constexpr int32_t q = kQuarterTicks;
    const auto step = [&](int nBeat) { return StepAt(nRow, nColumn, nBeat); };
    const auto note = [&](int32_t nTicks, ZAZ_DURATION nValue, int nDots, std::initializer_list<uint32_t> notes,
                          uint32_t nAccidental = 0) {
        CStemChunk* pStem = grid.Chord(nRow, nColumn, PositionOf(nTicks), 0, nValue, nDots, notes);
        if (nAccidental != 0)
            pStem->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental, static_cast<int>(nAccidental));
    };
    switch ((nColumn + nRow) % 4) {
    case 0:
        note(0, CDurationChunk::kQuarter, 1, {OnStaff(step(0))});
        note(q + q / 2, kEighth, 0, {OnStaff(step(1))});
        note(2 * q, CDurationChunk::kHalf, 0, {OnStaff(step(2))});
        break;
    case 1:
        note(0, CDurationChunk::kQuarter, 0, {OnStaff(step(0))}, NotePitch::kSharp);
        grid.Rest(nRow, nColumn, PositionOf(q), 0, CDurationChunk::kQuarter);
        note(2 * q, CDurationChunk::kQuarter, 0, {OnStaff(step(2))}, NotePitch::kNatural);
        note(3 * q, CDurationChunk::kQuarter, 0, {OnStaff(step(3))}, NotePitch::kFlat);
        break;
    case 2:
        grid.Rest(nRow, nColumn, PositionOf(0), 0, CDurationChunk::kHalf);
        note(2 * q, CDurationChunk::kQuarter, 0, {OnStaff(step(2))});
        grid.Rest(nRow, nColumn, PositionOf(3 * q), 0, kEighth);
        note(3 * q + q / 2, kEighth, 0, {OnStaff(step(3))});
        break;
    default: {
        const int32_t root = step(0) % 5;
        note(0, CDurationChunk::kHalf, 0, {OnStaff(root), OnStaff(root + 2), OnStaff(root + 4)});
        note(2 * q, CDurationChunk::kQuarter, 0, {OnStaff(step(2))});
        note(3 * q, CDurationChunk::kQuarter, 0, {OnStaff(step(3))});
        const int32_t nKind = kDynamics[static_cast<size_t>(nRow + nColumn) % std::size(kDynamics)];
        truths.dynamics[grid.Place<CDynaSymbolChunk>(nRow, nColumn, PositionOf(0), nKind)] = DynamicType(nKind);
        break;
    }
    }
}

// Twelve staves of the clefs of their ranges, two sharps and 4/4, on a letter page with margins,
// laid out as a loaded score is.
inline Truths WriteScore(WholeScoreBuilder& whole, int nMeasures)
{
    constexpr int32_t kClefs[] = {CLEF_TREBLE, CLEF_TREBLE, CLEF_ALTO, CLEF_BASS};
    Truths truths;
    ScoreBuilder& grid = whole.AddPart(12, nMeasures, "Orchestra");
    grid.Time(0, 4, 4);
    for (int row = 0; row < 12; ++row) {
        grid.Clef(row, 0, kClefs[row % 4]).Key(row, 0, 2);
        for (int column = 0; column < nMeasures; ++column) {
            grid.Meter(row, column, 4, 4);
            WriteMeasure(grid, row, column, truths);
        }
    }
    whole.PageTemplateWithMargins(0, 77724, 100584, 6858);
    BenchmarkMusic::LayOut(whole, 0).SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    return truths;
}

inline kestrin::SymbolType NoteType(const CStemChunk& stem)
{
    const bool bDown = ScoreBuilder::StemGoesDown(stem);
    switch (stem.GetDuration()) {
    case CDurationChunk::kHalf:
        return bDown ? kestrin::note_2_down : kestrin::note_2_up;
    case CDurationChunk::kQuarter:
        return bDown ? kestrin::note_4_down : kestrin::note_4_up;
    case kEighth:
        return bDown ? kestrin::note_8_down : kestrin::note_8_up;
    default:
        return kestrin::none;
    }
}

inline kestrin::SymbolType RestType(const CRestChunk& rest)
{
    switch (rest.GetDuration()) {
    case CDurationChunk::kWhole:
    case CDurationChunk::kHalf:
        return kestrin::rest_1_and_2;
    case CDurationChunk::kQuarter:
        return kestrin::rest_4;
    case kEighth:
        return kestrin::rest_8;
    default:
        return kestrin::none;
    }
}

inline kestrin::SymbolType AccidentalType(uint8_t nAccidental)
{
    switch (nAccidental) {
    case NotePitch::kSharp:
        return kestrin::acc_sharp;
    case NotePitch::kFlat:
        return kestrin::acc_flat;
    case NotePitch::kNatural:
        return kestrin::acc_natural;
    default:
        return kestrin::none;
    }
}

inline kestrin::SymbolType ClefType(int32_t nClef)
{
    switch (nClef) {
    case CLEF_TREBLE:
        return kestrin::clef_treble;
    case CLEF_BASS:
        return kestrin::clef_bass;
    case CLEF_ALTO:
        return kestrin::clef_alto;
    default:
        return kestrin::none;
    }
}

inline kestrin::SymbolType TimeType(int32_t nTop, int32_t nBottom)
{
    if (nTop == 4 && nBottom == 4)
        return kestrin::time_signature_44;
    if (nTop == 3 && nBottom == 4)
        return kestrin::time_signature_34;
    return kestrin::none;
}

inline kestrin::Rect ToRect(const QRect& r)
{
    return kestrin::Rect{r.x(), r.y(), r.width(), r.height()};
}

// The 8-connected pieces of ink of a picture, as the sets of their pixels' bounds and rows.
struct Piece
{
    QRect bounds;
    std::vector<QPoint> pixels;
};

inline std::vector<Piece> PiecesOf(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    const auto dark = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    std::vector<Piece> pieces;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<size_t>(y) * w + x] || !dark(x, y))
                continue;
            Piece piece;
            stack.assign(1, QPoint(x, y));
            seen[static_cast<size_t>(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                piece.pixels.push_back(p);
                piece.bounds |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<size_t>(ny) * w + nx]
                            || !dark(nx, ny))
                            continue;
                        seen[static_cast<size_t>(ny) * w + nx] = 1;
                        stack.emplace_back(nx, ny);
                    }
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// The head of a note's piece: in each row around the head's middle the widest run of ink, where
// it is wider than the stem (a flag's tip or a neighbour's stem beside it is left out).
inline QRect HeadOf(const Piece& note, int yMiddle, int nSpace)
{
    std::map<int, std::vector<int>> rows;
    for (const QPoint& p : note.pixels)
        if (std::abs(p.y() - yMiddle) <= nSpace / 2)
            rows[p.y()].push_back(p.x());
    QRect head;
    for (auto& [y, xs] : rows) {
        std::sort(xs.begin(), xs.end());
        int bestFirst = xs.front();
        int bestLast = xs.front();
        int first = xs.front();
        for (size_t i = 1; i <= xs.size(); ++i) {
            if (i < xs.size() && xs[i] == xs[i - 1] + 1)
                continue;
            if (xs[i - 1] - first > bestLast - bestFirst) {
                bestFirst = first;
                bestLast = xs[i - 1];
            }
            if (i < xs.size())
                first = xs[i];
        }
        if (bestLast - bestFirst + 1 > nSpace / 3)
            head |= QRect(bestFirst, y, bestLast - bestFirst + 1, 1);
    }
    return head;
}

} // namespace music_page

// The page in colour with each symbol's rectangle: green where it was read right, red where not.
inline QImage MarkedMusicPage(const MusicPage& page, const std::vector<bool>& right)
{
    QImage marked = page.grey.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&marked);
    for (size_t i = 0; i < page.symbols.size() && i < right.size(); ++i) {
        const kestrin::Rect& r = page.symbols[i].rect;
        painter.setPen(right[i] ? QColor(0, 160, 0) : QColor(220, 0, 0));
        painter.drawRect(r.x - 1, r.y - 1, r.width + 1, r.height + 1);
    }
    return marked;
}

// The first page of the twelve-staff score at 300 dpi, and its symbols.
inline MusicPage DrawMusicPage(int nMeasures = 8)
{
    using namespace music_page;
    LoadDravikFace();
    ContextSettings settings;
    ScopedPalettes palettes;
    ContextCanvasView view;
    WholeScoreBuilder whole;
    const Truths truths = WriteScore(whole, nMeasures);
    CScoreContext context(&whole.Score(), nullptr, &view);
    CRect page;
    MusicPage result;
    result.grey = DrawnPage(context, kZoom300Dpi, 0, &page).convertToFormat(QImage::Format_Grayscale8);
    CScoreDC& dc = context.GetDC();
    CPart* pPart = context.GetCurrentPart();
    if (pPart == nullptr || pPart->GetPages().empty())
        return result;

    const auto add = [&](const QRect& r, kestrin::SymbolType truth, PageNet net, const char* pszKind) {
        if (!r.isEmpty() && truth != kestrin::none)
            result.symbols.push_back(PageSymbol{ToRect(r), truth, net, pszKind});
    };
    for (CZAZSystem* pLine : pPart->GetPages()[0]->GetSystems()) {
        for (CZAZStaff* pStaff : pLine->GetStaves()) {
            CStaffRect::Pool* pPool = pStaff->GetRectPool();
            if (pPool == nullptr)
                continue;
            dc.SetCurrentStaff(pStaff);
            dc.SetupDrawingPositionForStaff();
            const int nSpace = std::max(1, dc.GetDrawingLineSpacing());
            result.nSpace = nSpace;
            const int nStaffTop = dc.GetStaffTopLineY() - page.top;
            const int nOrigin = dc.GetStaffOriginX();
            for (int index : std::vector<int>(pStaff->GetObjectRects())) {
                CStaffRect& record = (*pPool)[index];
                CChunk* pChunk = record.GetChunk();
                if (pChunk == nullptr)
                    continue;
                // The record alone, in a window around it: its columns and the staff's band.
                const int zoomedLeft =
                    static_cast<int>((int64_t(nOrigin) + record.GetRect().left) * kZoom300Dpi / 100.0);
                const int zoomedRight =
                    static_cast<int>((int64_t(nOrigin) + record.GetRect().right) * kZoom300Dpi / 100.0);
                const QRect window(QPoint(zoomedLeft - page.left - 6 * nSpace, nStaffTop - 9 * nSpace),
                                   QPoint(zoomedRight - page.left + 6 * nSpace, nStaffTop + 13 * nSpace));
                QImage alone(window.size(), QImage::Format_Grayscale8);
                alone.fill(255);
                {
                    CDC cdc(nullptr, new QPainter(&alone), nullptr);
                    cdc.SetViewportOrg(CPoint(-page.left - window.left(), -page.top - window.top()));
                    dc.BeginPainting(&cdc, true, true);
                    dc.SetCurrentStaff(pStaff);
                    dc.SetupDrawingPositionForStaff();
                    record.Draw(&dc, 128, nullptr, pChunk->GetTag() != CVerticalEventChunk::kTag);
                    dc.EndPainting();
                }
                std::vector<Piece> pieces = PiecesOf(alone);
                for (Piece& piece : pieces) {
                    piece.bounds.translate(window.topLeft());
                    for (QPoint& p : piece.pixels)
                        p += window.topLeft();
                }
                QRect ink;
                for (const Piece& piece : pieces)
                    ink |= piece.bounds;
                if (ink.isEmpty())
                    continue;
                const uint32_t tag = pChunk->GetTag();
                if (tag == CClefChunk::kTag) {
                    add(ink, ClefType(static_cast<CClefChunk*>(pChunk)->GetClefType()), PageNet::Musical, "clef");
                } else if (tag == CTimeSignatureChunk::kTag) {
                    const auto* pTime = static_cast<CTimeSignatureChunk*>(pChunk);
                    add(ink, TimeType(pTime->GetNumerator(), pTime->GetDenominator()), PageNet::Musical, "time");
                } else if (tag == CKeySignatureChunk::kTag) {
                    const auto* pKey = static_cast<CKeySignatureChunk*>(pChunk);
                    const kestrin::SymbolType type =
                        pKey->GetKind() == CKeySignatureChunk::kFlats ? kestrin::acc_flat : kestrin::acc_sharp;
                    for (const Piece& piece : pieces)
                        add(piece.bounds, type, PageNet::Musical, "accidental");
                } else if (tag == CDynaSymbolChunk::kTag) {
                    const auto found = truths.dynamics.find(pChunk);
                    if (found != truths.dynamics.end())
                        add(ink, found->second, PageNet::Musical, "dynamic");
                } else if (tag == CRestChunk::kTag) {
                    add(ink, RestType(*static_cast<CRestChunk*>(pChunk)), PageNet::Rest, "rest");
                } else if (tag == CStemChunk::kTag) {
                    const auto& stem = *static_cast<CStemChunk*>(pChunk);
                    // The note is the tallest piece: head, stem and flag in one stroke.
                    const auto tallest =
                        std::max_element(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
                            return a.bounds.height() < b.bounds.height();
                        });
                    const Piece& note = *tallest;
                    const size_t nNotes = stem.GetNotes().GetCount();
                    if (nNotes == 1 && !stem.IsBeamed())
                        add(note.bounds, NoteType(stem), PageNet::Musical, "note");
                    for (size_t n = 0; n < nNotes; ++n) {
                        const CNoteChunk* pNote = stem.GetNotes().GetNoteOnPos(n);
                        const int y = dc.GetScaledPosForPitch(pNote->GetPosition()) - page.top;
                        add(HeadOf(note, y, nSpace),
                            stem.GetDuration() == CDurationChunk::kHalf ? kestrin::notehead_half_note
                                                                        : kestrin::notehead_solid_note,
                            PageNet::Notehead, "head");
                    }
                    for (const Piece& piece : pieces) {
                        if (&piece == &note)
                            continue;
                        if (piece.bounds.center().x() < note.bounds.left() && nNotes == 1)
                            add(piece.bounds, AccidentalType(stem.GetFirstNote()->GetAccidental()), PageNet::Musical,
                                "accidental");
                        else if (piece.bounds.center().x() > note.bounds.right() && stem.GetNumDots() > 0)
                            add(piece.bounds, kestrin::full_stop, PageNet::Dot, "dot");
                    }
                }
            }
        }
    }
    return result;
}

} // namespace vq::test
