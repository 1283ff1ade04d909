/*
 * Holds a table of chord tone sets and finds playable guitar fingerings for one of them on a given
 * root by trying every combination. Chords and candidate voicings are reduced to 12-bit
 * pitch-class masks, so harmony is tested with bit operations. FindDiagrams moves a four-fret
 * window up the neck, rejects wrong harmony before counting fingers, keeps the best score per
 * window and packs the winners into records.
 */
#include "ChordShapes.h"

#include <algorithm>
#include <array>

namespace vq::tools {

const std::vector<ChordFormula>& ChordFormulas()
{
    // Intervals are folded into one octave, so a ninth is written 2, an eleventh 5 and a
    // thirteenth 9. Tones in the last list may sound but can be left out, as the fifth (7) in most
    // sevenths.
    static const std::vector<ChordFormula> formulas = {
        {"", "", "", {0, 4, 7}, {}},          {"m", "", "", {0, 3, 7}, {}},
        {"", "7", "", {0, 4, 10}, {7}},       {"m", "7", "", {0, 3, 10}, {7}},
        {"maj", "7", "", {0, 4, 11}, {7}},    {"M", "9", "", {0, 4, 11, 2}, {7}},
        {"", "6", "", {0, 4, 9}, {7}},        {"min", "6", "", {0, 3, 9}, {7}},
        {"", "9", "", {0, 4, 10, 2}, {7}},    {"m", "9", "", {0, 3, 10, 2}, {7}},
        {"", "11", "", {0, 10, 5}, {7, 2}},   {"", "13", "", {0, 4, 10, 9}, {7, 2}},
        {"dim", "", "", {0, 3, 6}, {}},       {"dim", "7", "", {0, 3, 6, 9}, {}},
        {"aug", "", "", {0, 4, 8}, {}},       {"", "", "sus", {0, 5, 7}, {}},
        {"", "7", "sus", {0, 5, 10}, {7}},    {"m", "7", "(b5)", {0, 3, 6, 10}, {}},
        {"", "7", "(#5)", {0, 4, 8, 10}, {}}, {"", "", "(add9)", {0, 4, 7, 2}, {}},
        {"", "7", "+", {0, 4, 8, 10}, {}},
    };
    return formulas;
}

int ToneMask(const ChordFormula& formula, int nRootClass)
{
    int nMask = 0;
    for (const std::vector<int>* tones : {&formula.required, &formula.optional}) {
        for (int t : *tones)
            nMask |= 1 << ((nRootClass + t) % 12);
    }
    return nMask;
}

namespace {

constexpr int kMuted = -1;
constexpr int kMaxFret = 12;

struct Voicing
{
    std::array<int, 6> frets{}; // kMuted, 0 open, or the fret
    int firstFret = 1;
    // Set by Finger. barreFrom stays -1 when there is no barre, and the scoring and packing test
    // for that; both ends are string indexes, 0 being the lowest string.
    int barreFret = 0;
    int barreFrom = -1;
    int barreTo = -1;
    int score = 0;
};

// Fingers a voicing needs; a barre on its lowest fret holds several strings with one finger
// when no string between them sounds lower.
bool Finger(Voicing& v)
{
    int nLow = kMaxFret + 1;
    for (int f : v.frets)
        if (f > 0)
            nLow = std::min(nLow, f);
    int nFingers = 0;
    for (int f : v.frets)
        nFingers += f > 0;
    if (nLow <= kMaxFret) {
        int nFrom = -1, nTo = -1;
        for (int s = 0; s < 6; ++s) {
            if (v.frets[s] == nLow) {
                if (nFrom < 0)
                    nFrom = s;
                nTo = s;
            }
        }
        // One string alone on the lowest fret is no barre. An open string inside the span counts
        // as fret 0 and rules the barre out, since the finger would stop it.
        bool bHeld = nTo > nFrom;
        for (int s = nFrom; bHeld && s <= nTo; ++s)
            bHeld = v.frets[s] >= nLow;
        if (bHeld) {
            int nOnBarre = 0;
            for (int s = nFrom; s <= nTo; ++s)
                nOnBarre += v.frets[s] == nLow;
            v.barreFret = nLow;
            v.barreFrom = nFrom;
            v.barreTo = nTo;
            // The barred strings cost one finger together: 1-3-3-2-1-1 has six fretted strings,
            // three of them on the barre, so 6 - 2 = 4 and it passes.
            nFingers -= nOnBarre - 1;
        }
    }
    return nFingers <= 4;
}

} // namespace

std::vector<CGuitarChunkData> FindDiagrams(const ChordFormula& formula, int nRootClass, int nMax)
{
    const int nAllowed = ToneMask(formula, nRootClass);
    int nRequired = 0;
    for (int t : formula.required)
        nRequired |= 1 << ((nRootClass + t) % 12);
    const int nMinStrings = std::max<int>(4, static_cast<int>(formula.required.size()));

    std::vector<Voicing> found;
    // Windows of four frets from the nut upwards; each gives at most its best voicing.
    for (int nBase = 1; nBase <= kMaxFret - 3 && static_cast<int>(found.size()) < nMax; ++nBase) {
        Voicing best;
        bool bAny = false;
        // Each string: muted, open or one of the window's four frets.
        std::array<int, 6> choice{};
        const int nChoices = 6;
        int nCombos = 1;
        for (int s = 0; s < 6; ++s)
            nCombos *= nChoices;
        // c is read as a six-digit base-6 number, one digit per string, which gives 46656
        // combinations per window.
        for (int c = 0; c < nCombos; ++c) {
            int x = c;
            for (int s = 0; s < 6; ++s, x /= nChoices)
                choice[s] = x % nChoices;
            Voicing v;
            int nBass = -1, nMask = 0, nPlayed = 0, nLowest = 1000;
            bool bOk = true, bAnyInWindow = false;
            for (int s = 0; s < 6 && bOk; ++s) {
                const int f = choice[s] == 0 ? kMuted : choice[s] == 1 ? 0 : nBase + choice[s] - 2;
                v.frets[s] = f;
                if (f == kMuted) {
                    bOk = nPlayed == 0; // only strings below the bass are left out
                    continue;
                }
                const int nPitch = kTuning[s] + f;
                if ((nAllowed & (1 << (nPitch % 12))) == 0) {
                    bOk = false;
                    continue;
                }
                if (nBass < 0)
                    nBass = nPitch;
                nLowest = std::min(nLowest, nPitch);
                nMask |= 1 << (nPitch % 12);
                ++nPlayed;
                // Above the first window a voicing must use the window's lowest fret, or its
                // stored position would lie below the frets really used. In the first window any
                // fretted string will do, so all-open shapes are dropped.
                bAnyInWindow |= f == nBase || (nBase == 1 && f > 0);
            }
            if (!bOk || nPlayed < nMinStrings || (nMask & nRequired) != nRequired || !bAnyInWindow)
                continue;
            // The first sounding string need not be the lowest note: fret 8 on string 0 is pitch
            // 48, above the open string 1 at 45.
            if (nBass % 12 != nRootClass || nLowest != nBass)
                continue;
            if (!Finger(v))
                continue;
            // Prefer more strings, then open strings, then a barre over spread fingers.
            int nOpen = 0;
            for (int f : v.frets)
                nOpen += f == 0;
            // Open strings and barre add at most 61, so the string count always decides first;
            // 0-2-2-1-0-0 scores 600 + 30 = 630. Equal scores keep the combination met first.
            v.score = nPlayed * 100 + nOpen * 10 + (v.barreFrom >= 0 ? 1 : 0);
            v.firstFret = nBase;
            if (!bAny || v.score > best.score) {
                best = v;
                bAny = true;
            }
        }
        // Neighbouring windows can pick the same shape when it has open strings: 0-2-2-0-0-0 fits
        // the windows at fret 1 and fret 2.
        if (bAny && std::none_of(found.begin(), found.end(), [&](const Voicing& f) { return f.frets == best.frets; }))
            found.push_back(best);
    }

    std::vector<CGuitarChunkData> diagrams;
    for (const Voicing& v : found) {
        CGuitarChunkData r;
        r.layout = 0x65;
        r.position = static_cast<unsigned char>(v.firstFret);
        for (int s = 0; s < 6; ++s) {
            const int f = v.frets[s];
            if (f == kMuted)
                r.strings[s] = CGuitarChunkData::kNotPlayed;
            else if (f == 0)
                r.strings[s] = CGuitarChunkData::kPlayed;
            else
                r.strings[s] = static_cast<std::uint16_t>(CGuitarChunkData::kPlayed | (f - v.firstFret + 1));
        }
        // The barre is stored only in the word of its lowest string, added to the note bits set by
        // the loop above, so it has to come after it. Its fret counts from 1 at the position, like
        // the notes.
        if (v.barreFrom >= 0) {
            r.strings[v.barreFrom] |= static_cast<std::uint16_t>(
                CGuitarChunkData::kBarreStart | ((v.barreFret - v.firstFret + 1) << CGuitarChunkData::kBarreFretShift)
                | (v.barreTo << CGuitarChunkData::kBarreEndShift));
        }
        diagrams.push_back(r);
    }
    return diagrams;
}

} // namespace vq::tools
