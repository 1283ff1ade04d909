#pragma once
// Real music written as the older generation's program stored it: lines of measures on scanned
// pages, each staff a block of records whose x run from the line's left edge and whose y from
// the staff's top line, in pixels at 300 dpi. The measures are laid out evenly, the notes sit
// on their staff positions and every measure's beats fill it.

#include "Support/Zaz1xBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test::zaz1x {

// Pixels at 300 dpi: a staff of 80 (line spacing 20) and a line 2250 wide.
constexpr int kSpacePx = 20;
constexpr int kStaffPx = 4 * kSpacePx;
constexpr int kLineWidthPx = 2250;
constexpr int kBeginZonePx = 150;

// Durations as stored: 2 whole, 3 half, 4 quarter, 5 eighth.
struct Ev
{
    int duration = 4;
    int dots = 0;
    // Staff positions: 0 the bottom line, 8 the top line, one a half space. None: a rest.
    std::vector<int> positions;
    int accidental = 0;
    bool up = true;
    int beam = 0; // beam symbol id; the first event of a beam makes it
    bool beamStart = false;
    int tieBegin = 0; // tie symbol id started at the (last) note
    int tieEnd = 0;   // tie symbol id ended at the (first) note
    int tuplet = 0;   // tuplet symbol id; tupletStart makes it
    bool tupletStart = false;
    int arpeggio = 0;       // arpeggio symbol id
    int lyric = -1;         // index of a lyric entry of the block
    int restDuration = 0;   // a rest of this stored duration (a multi-rest when 10 or more)
    std::vector<Rec> after; // more records right after the event's own (marks, spans)
};

struct Bar
{
    std::vector<Ev> events;
    int barType = 0;        // the barline closing the bar (1.x type; 0 single)
    int endingFirst = 0;    // the closing barline starts ending number endingFirst
    std::vector<Rec> marks; // placed in the bar, before its events
};

struct StaffLine
{
    int clef = 1;                               // 1 treble, 2 bass
    int keyCount = 0;                           // sharps (kind 0)
    int timeNumerator = 0, timeDenominator = 0; // 0: none written
    std::vector<Bar> bars;
    TextBlock words;
};

inline int NoteY(int position)
{
    return (8 - position) * kSpacePx / 2;
}

inline Rec At(const std::string& tag, int x, int top, int bottom, int width = 20)
{
    Rec r;
    r.tag = tag;
    r.left = static_cast<int16_t>(x);
    r.right = static_cast<int16_t>(x + width);
    r.top = static_cast<int16_t>(top);
    r.bottom = static_cast<int16_t>(bottom);
    return r;
}

// The records of one staff of one line, and its text block.
inline StaffBlock WriteStaffLine(StaffLine& line, int nStaffTopPx)
{
    StaffBlock block;
    block.left = 150;
    block.right = static_cast<uint16_t>(150 + kLineWidthPx);
    block.top = static_cast<uint16_t>(nStaffTopPx);
    block.bottom = static_cast<uint16_t>(nStaffTopPx + kStaffPx);
    std::vector<Rec>& out = block.records;
    out.push_back(Tagged("sbeg"));
    Rec clef = At("clef", 10, -10, kStaffPx + 10, 40);
    clef.type = line.clef;
    out.push_back(clef);
    int zone = 60;
    if (line.keyCount > 0) {
        Rec key = At("kysg", 60, 0, kStaffPx, 15 * line.keyCount);
        key.kind = 0;
        key.accidentals = line.keyCount;
        out.push_back(key);
        zone += 15 * line.keyCount + 10;
    }
    if (line.timeNumerator > 0) {
        Rec time = At("tmsg", zone, 0, kStaffPx, 30);
        time.accidentals = line.timeNumerator;
        time.secondCount = line.timeDenominator;
        out.push_back(time);
        zone += 40;
    }
    zone = std::max(zone, kBeginZonePx);
    const int nBars = static_cast<int>(line.bars.size());
    const int barWidth = kLineWidthPx / nBars;
    for (int b = 0; b < nBars; ++b) {
        Bar& bar = line.bars[static_cast<size_t>(b)];
        const int start = b * barWidth + (b == 0 ? zone : 0);
        const int inside = (b + 1) * barWidth - start;
        for (Rec mark : bar.marks) {
            const int w = mark.right - mark.left;
            mark.left = static_cast<int16_t>(start + mark.left);
            mark.right = static_cast<int16_t>(mark.left + w);
            out.push_back(mark);
        }
        const int n = static_cast<int>(bar.events.size());
        for (int e = 0; e < n; ++e) {
            Ev& ev = bar.events[static_cast<size_t>(e)];
            const int x = start + (2 * e + 1) * inside / (2 * n) - 10;
            Rec vrte = At("vrte", x, -20, kStaffPx + 20);
            if (ev.lyric >= 0)
                vrte.textRef = line.words.Reference(ev.lyric);
            out.push_back(vrte);
            if (ev.arpeggio) {
                Rec arp = At("arpg", x - 20, -10, kStaffPx + 10, 10);
                arp.id = ev.arpeggio;
                out.push_back(arp);
            }
            if (ev.positions.empty()) {
                // On the middle line.
                Rec rest = At("stem", x, 2 * kSpacePx - 15, 2 * kSpacePx + 15);
                rest.duration = ev.restDuration ? ev.restDuration : ev.duration;
                rest.dots = ev.dots;
                rest.stemFlags = 0;
                out.push_back(rest);
            } else {
                const int low = *std::min_element(ev.positions.begin(), ev.positions.end());
                const int high = *std::max_element(ev.positions.begin(), ev.positions.end());
                const int top = ev.up ? NoteY(high) - 70 : NoteY(high) - 10;
                const int bottom = ev.up ? NoteY(low) + 10 : NoteY(low) + 70;
                Rec stem = At("stem", x, top, bottom);
                stem.duration = ev.duration;
                stem.dots = ev.dots;
                stem.stemFlags = ev.up ? 0x08 : 0x04;
                out.push_back(stem);
                for (size_t k = 0; k < ev.positions.size(); ++k) {
                    Rec note;
                    note.tag = "not~";
                    note.step = 128 + ev.positions[k];
                    note.accidentalKind = k == 0 ? ev.accidental : 0;
                    out.push_back(note);
                    if (k == 0 && ev.tieEnd) {
                        Rec tie = At("tie-", x, 0, 0);
                        tie.id = ev.tieEnd;
                        out.push_back(tie);
                    }
                }
                if (ev.tieBegin) {
                    Rec tie = At("tieb", x, NoteY(low), NoteY(low) + 20, 60);
                    tie.id = ev.tieBegin;
                    tie.x[0] = static_cast<int16_t>(x);
                    tie.y[0] = static_cast<int16_t>(NoteY(low) + 10);
                    tie.x[3] = static_cast<int16_t>(x + 60);
                    tie.y[3] = tie.y[0];
                    tie.x[1] = static_cast<int16_t>(x + 20);
                    tie.y[1] = static_cast<int16_t>(tie.y[0] + 10);
                    tie.x[2] = static_cast<int16_t>(x + 40);
                    tie.y[2] = tie.y[1];
                    out.push_back(tie);
                }
                if (ev.beam) {
                    Rec beam = At(ev.beamStart ? "beam" : "bea~", x, top, top + 10);
                    beam.id = ev.beam;
                    out.push_back(beam);
                }
            }
            if (ev.tuplet) {
                Rec tup = At(ev.tupletStart ? "tupl" : "tup~", x, -40, -20);
                tup.id = ev.tuplet;
                tup.first = 3;
                tup.second = 2;
                out.push_back(tup);
            }
            for (Rec extra : ev.after) {
                const int w = extra.right - extra.left;
                extra.left = static_cast<int16_t>(x + extra.left);
                extra.right = static_cast<int16_t>(extra.left + w);
                for (int k = 0; k < 4; ++k)
                    extra.x[k] = static_cast<int16_t>(extra.x[k] + x);
                out.push_back(extra);
            }
        }
        if (b + 1 < nBars) {
            Rec barl = At("barl", (b + 1) * barWidth, 0, kStaffPx, 4);
            barl.type = bar.barType;
            barl.accidentals = bar.endingFirst;
            barl.secondCount = bar.endingFirst ? 1 : 0;
            out.push_back(barl);
        }
    }
    out.push_back(Tagged("send"));
    block.text = line.words.Get();
    return block;
}

inline Ev Notes(int duration, std::vector<int> positions, bool up)
{
    Ev ev;
    ev.duration = duration;
    ev.positions = std::move(positions);
    ev.up = up;
    return ev;
}

// The stem as the program of the time set it, by the engravers' rule: up when the note farthest
// from the middle line lies below it, down when it lies above or on it.
inline Ev Notes(int duration, std::vector<int> positions)
{
    const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
    const bool up = 4 - *low > *high - 4;
    return Notes(duration, std::move(positions), up);
}

inline Ev Rest(int duration)
{
    Ev ev;
    ev.duration = duration;
    ev.restDuration = duration;
    return ev;
}

// Three quarters (or four), as plain quarters at the positions given, their stems by the rule.
inline Bar Quarters(std::vector<int> positions)
{
    Bar bar;
    for (int p : positions)
        bar.events.push_back(Notes(4, {p}));
    return bar;
}

// The one logical piece: a song for voice and piano left hand in two parts. Part 1 has two
// pages and three lines (two, then one): treble and bass staves, B-flat major (the key kind 0
// is flats), 3/4 then 4/4, beamed eighths, a tie across a barline, a triplet, an arpeggio over both staves, lyrics in two
// lines, texts, a rehearsal mark, dynamics, a hairpin, an octave line, a slur, a pedal line
// with a step, a guitar chord, a segno, a repeat with endings 1 and 2; part 2 holds a
// multi-measure rest. The first page names a page image.
inline Piece MakeSong(const std::string& strImagePath = "scans/page1.tif")
{
    Piece p;
    p.title = "Evening Song";
    p.composer = "Anna Vell";
    p.styles = {{"Body"}, {"Words"}, {"Heading"}, {"Small"}};
    p.styles[2].height = 32;
    p.staffSizes = {{5, kStaffPx}};
    p.voices = {{0, "Piano", "Pno.", 0, 0, 0}};
    Part part;
    part.name = "Song";
    part.staves = {{{0, 0, 0, 0}, 1, -1, "Voice", "V."}, {{0, 0, 0, 0}, 2, -1, "Piano", "Pno."}};

    auto makeLine = [](int nLine) {
        Line line;
        line.entries = {{0, 0, 0}, {1, 0, 240}};
        StaffLine upper;
        StaffLine lower;
        upper.clef = 1;
        lower.clef = 2;
        upper.keyCount = lower.keyCount = 2;
        if (nLine == 0) {
            upper.timeNumerator = lower.timeNumerator = 3;
            upper.timeDenominator = lower.timeDenominator = 4;
            const int lyric = upper.words.AddLyric({{0x0E, "Lo"}, {0x0E, "Day"}});
            const int text = upper.words.AddText("dolce", 2);
            // Bar 1: a dotted half with lyrics, a rehearsal mark and a text; the left hand a
            // chord with an arpeggio over both staves.
            Bar b1;
            Ev e1 = Notes(3, {4});
            e1.dots = 1;
            e1.lyric = lyric;
            e1.arpeggio = 70;
            Rec fing = At("fing", 0, -60, -30);
            fing.type = 2;
            Rec txt = At("text", 10, -50, -30, 80);
            txt.textRef = upper.words.Reference(text);
            b1.marks = {fing, txt};
            b1.events = {e1};
            Bar l1;
            Ev c1 = Notes(3, {2, 4, 6}, false);
            c1.dots = 1;
            c1.arpeggio = 70;
            Rec dyn = At("dyns", 0, 90, 110);
            dyn.type = 3;
            l1.marks = {dyn};
            l1.events = {c1};
            // Bar 2: beamed eighths and a quarter, their stems down; a hairpin under them.
            Bar b2;
            for (int i = 0; i < 4; ++i) {
                Ev e = Notes(5, {5 + i});
                e.beam = 71;
                e.beamStart = i == 0;
                b2.events.push_back(e);
            }
            Rec hairpin = At("dyna", 0, 130, 150, 300); // under the beam of the stems down
            hairpin.id = 72;
            hairpin.type = 1;
            b2.events[0].after = {hairpin};
            b2.events.push_back(Notes(4, {8}, false));
            Bar l2 = Quarters({0, 2, 4});
            // Bar 3: a triplet of quarters in the space of a half, then a quarter tied into bar
            // 4; a segno above.
            Bar b3;
            for (int i = 0; i < 3; ++i) {
                Ev e = Notes(4, {6 - i}, false);
                e.tuplet = 73;
                e.tupletStart = i == 0;
                b3.events.push_back(e);
            }
            Ev tied = Notes(4, {4});
            tied.tieBegin = 74;
            b3.events.push_back(tied);
            Rec segno = At("repe", 20, -70, -40, 30);
            segno.type = 6;
            b3.marks = {segno};
            Bar l3 = Quarters({1, 3, 5});
            // Bar 4: the tie's end, and a slur over two quarters; a left-hand octave line.
            Bar b4;
            Ev end = Notes(4, {4});
            end.tieEnd = 74;
            Rec slur = At("slur", 0, -30, -10, 200);
            slur.id = 75;
            slur.x[0] = 0;
            slur.x[1] = 50;
            slur.x[2] = 150;
            slur.x[3] = 200;
            slur.y[0] = -10;
            slur.y[1] = -30;
            slur.y[2] = -30;
            slur.y[3] = -10;
            end.after = {slur};
            b4.events = {end, Notes(4, {5}), Notes(4, {6})};
            Bar l4 = Quarters({2, 3, 4});
            Rec ottava = At("all8", 0, -40, -20, 300);
            ottava.id = 76;
            ottava.type = 4096;
            l4.events[0].after = {ottava};
            upper.bars = {b1, b2, b3, b4};
            lower.bars = {l1, l2, l3, l4};
        } else if (nLine == 1) {
            // 4/4 from here: a repeat whose second time takes ending 2; the left hand changes
            // to the treble clef in bar 6 and pedals.
            upper.timeNumerator = lower.timeNumerator = 4;
            upper.timeDenominator = lower.timeDenominator = 4;
            Bar b5 = Quarters({4, 5, 6, 7});
            b5.barType = 134;
            Bar b6 = Quarters({8, 7, 6, 5});
            b6.endingFirst = 1;
            Rec chord = At("guch", 0, -60, -30, 40);
            chord.chord.root = 0x43;
            chord.chord.kind = "m";
            chord.chord.degree = "7";
            chord.chord.addition = "";
            chord.chord.layout = 0x65;
            chord.chord.position = 1;
            chord.chord.strings = {0, 1, 2, 2, 1, 0};
            b6.marks = {chord};
            Bar b7 = Quarters({4, 3, 2, 1});
            b7.barType = 135;
            b7.endingFirst = 2;
            Bar b8 = Quarters({0, 2, 4, 2});
            Bar l5 = Quarters({0, 1, 2, 3});
            Rec pedal = At("pedd", 0, 100, 120, 400);
            pedal.id = 77;
            pedal.id2 = 3;
            pedal.type = 16;
            Rec step;
            step.tag = "ped^";
            step.id = 77;
            step.second = 0;
            step.type = 16;
            step.first = 200;
            l5.events[0].after = {pedal, step};
            Bar l6;
            Rec change = At("clef", 5, -10, kStaffPx + 10, 30);
            change.type = 1 | 0x80;
            l6.marks = {change};
            for (int pos : {-2, -1, 0, 1})
                l6.events.push_back(Notes(4, {pos}));
            Bar l7 = Quarters({4, 3, 2, 1});
            Bar l8;
            Rec back = At("clef", 5, -10, kStaffPx + 10, 30);
            back.type = 2 | 0x80;
            l8.marks = {back};
            Ev whole = Notes(2, {2});
            l8.events = {whole};
            upper.bars = {b5, b6, b7, b8};
            lower.bars = {l5, l6, l7, l8};
        } else {
            // The last line: an acceleration line over plain quarters and a closing whole note.
            Bar b9 = Quarters({4, 4, 5, 6});
            Rec accel = At("acct", 0, -40, -20, 400);
            accel.id = 78;
            accel.type = 4;
            b9.events[0].after = {accel};
            Bar b10 = Quarters({6, 5, 4, 3});
            Bar b11;
            b11.events = {Notes(2, {2})};
            upper.bars = {b9, b10, b11};
            Bar l11;
            l11.events = {Notes(2, {0})};
            lower.bars = {Quarters({0, 2, 4, 2}), Quarters({1, 3, 5, 3}), l11};
        }
        const int top = 300 + 800 * (nLine % 2);
        line.blocks = {WriteStaffLine(upper, top), WriteStaffLine(lower, top + 240)};
        return line;
    };
    Page first;
    first.imagePath = strImagePath;
    first.lines = {makeLine(0), makeLine(1)};
    Page second;
    second.imagePath = "page2.tif";
    second.imageNumber = 2;
    second.lines = {makeLine(2)};
    part.pages = {first, second};
    p.parts.push_back(part);

    // The second part: the voice alone, twelve bars of rest, then a closing bar.
    Part rests;
    rests.name = "Voice";
    rests.staves = {{{0, 0, 0, 0}, 0, -1, "Voice", "V."}};
    Page page;
    Line line;
    line.entries = {{0, 0, 0}};
    StaffLine only;
    only.keyCount = 2;
    only.timeNumerator = 4;
    only.timeDenominator = 4;
    Bar multi;
    Ev many;
    many.restDuration = 12 | 0x00;
    many.duration = 12;
    multi.events = {many};
    only.bars = {multi, Quarters({4, 5, 6, 7})};
    line.blocks = {WriteStaffLine(only, 300)};
    page.lines = {line};
    rests.pages = {page};
    p.parts.push_back(rests);
    return p;
}

// Four quarters a bar on every staff: nStaves treble staves of nBars bars in 4/4, four bars a
// line and four lines a page.
inline Piece MakeQuarters(int nStaves, int nBars)
{
    Piece p;
    p.title = "Quarters";
    p.staffSizes = {{5, kStaffPx}};
    Part part;
    part.name = "Ensemble";
    part.staves.resize(static_cast<size_t>(nStaves));
    constexpr int kBarsPerLine = 4;
    constexpr int kLinesPerPage = 4;
    const int nLines = (nBars + kBarsPerLine - 1) / kBarsPerLine;
    for (int nLine = 0; nLine < nLines; ++nLine) {
        if (nLine % kLinesPerPage == 0)
            part.pages.emplace_back();
        Line line;
        for (int row = 0; row < nStaves; ++row) {
            line.entries.push_back({static_cast<uint8_t>(row), 0, static_cast<uint16_t>(row == 0 ? 0 : 240)});
            StaffLine staff;
            staff.keyCount = nLine == 0 ? 1 : 0;
            if (nLine == 0) {
                staff.timeNumerator = 4;
                staff.timeDenominator = 4;
            }
            const int nHere = std::min(kBarsPerLine, nBars - nLine * kBarsPerLine);
            for (int b = 0; b < nHere; ++b)
                staff.bars.push_back(Quarters({2 + b % 3, 4, 3, 5 - b % 2}));
            line.blocks.push_back(WriteStaffLine(staff, 300 + 240 * row));
        }
        part.pages.back().lines.push_back(line);
    }
    p.parts.push_back(part);
    return p;
}

} // namespace vq::test::zaz1x
