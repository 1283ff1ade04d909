// Writes the built-in drum patterns and the default guitar-chord library through the score
// library's own writers, with a resource collection file naming them:
//   vq_setup_data_gen <output folder>
// gives <output folder>/drum_patterns/<name>.vqd, <output folder>/chords.dat and
// <output folder>/setup_data.qrc.

#include "ChordShapes.h"
#include "DrumGrooves.h"

#include "Score/Setup/DrumData.h"
#include "Score/Setup/GuchLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QString>

#include <cstdio>
#include <cstring>

using namespace vq;
using namespace vq::tools;

namespace {

// Prints one line to stderr and returns false, so a bool function can end with "return Fail(...)".
// In main the comma operator drops that false and makes the exit code 1.
bool Fail(const char* what, const char* name)
{
    std::fprintf(stderr, "vq_setup_data_gen: %s: %s\n", what, name);
    return false;
}

// Turns the step rows of one groove into timed events. On false the message is already printed and
// the pattern may be half filled, so the caller must not save it.
bool MakeGroove(const Groove& groove, CDrumData& pattern)
{
    // Characters each row must have: 4 beats, 2 measures and 4 steps per beat make 32.
    const int nSteps = groove.beats * groove.measures * groove.stepsPerBeat;
    // The name becomes part of the output path in main, so it is checked before anything is built.
    if (!CDrumData::IsPlainName(groove.name))
        return Fail("not a file name", groove.name);
    pattern.SetName(groove.name);
    pattern.m_nStyle = static_cast<std::uint8_t>(groove.style);
    pattern.m_nBeats = static_cast<std::uint16_t>(groove.beats);
    pattern.SetMeasuresNumber(groove.measures);
    // Events in time order, the drums of one step in the order of the lines.
    for (int step = 0; step < nSteps; ++step) {
        for (const GrooveLine& line : groove.lines) {
            // Checked before the row is indexed, so that a short row is never read past its end.
            if (static_cast<int>(std::strlen(line.steps)) != nSteps)
                return Fail("step row of the wrong length", groove.name);
            const char c = line.steps[step];
            if (c == '.')
                continue;
            CDrumEvent event;
            // With 4 beats of 4 steps, step 22 lies in measure 1 (22 / 16) at step 6 of it, which
            // is beat 1 (6 / 4), position 500 (6 % 4 * 1000 / 4). Measures and beats count from 0.
            const int nInMeasure = step % (groove.beats * groove.stepsPerBeat);
            event.m_nMeasure = static_cast<std::uint16_t>(step / (groove.beats * groove.stepsPerBeat));
            event.m_nBeat = static_cast<std::uint8_t>(nInMeasure / groove.stepsPerBeat);
            // Thousandths of a beat, multiplied before dividing to keep the fraction: three steps
            // per beat give 0, 333 and 666.
            event.m_nPosition =
                static_cast<std::uint16_t>(nInMeasure % groove.stepsPerBeat * 1000 / groove.stepsPerBeat);
            event.m_nKey = static_cast<std::uint8_t>(line.key);
            event.m_nDuration = static_cast<std::uint16_t>(1000 / groove.stepsPerBeat);
            // Zero stands for an unknown mark here and is turned into an error below.
            event.m_nVelocity = c == 'X' ? 120 : c == 'x' ? 96 : c == 'o' ? 64 : 0;
            if (event.m_nVelocity == 0)
                return Fail("unknown step mark", groove.name);
            pattern.AddEvent(event);
        }
    }
    return true;
}

// Naturals, sharps and flats of every letter that has them.
struct Root
{
    unsigned char byte;
    int pitchClass;
};

// Gives 17 roots: 7 naturals, 5 sharps and 5 flats. Roots that sound alike stay separate entries:
// letter 1 sharp and letter 2 flat both have pitch class 1 but different bytes.
std::vector<Root> Roots()
{
    static const int kNatural[7] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<Root> roots;
    for (int letter = 1; letter <= 7; ++letter)
        roots.push_back({static_cast<unsigned char>(letter), kNatural[letter - 1]});
    for (int letter = 1; letter <= 7; ++letter) {
        if (letter != 3 && letter != 7) // no E sharp, B sharp
            roots.push_back(
                {static_cast<unsigned char>(letter | CGuitarChunkData::kSharp), (kNatural[letter - 1] + 1) % 12});
    }
    // Adding 11 modulo 12 lowers by a semitone without going negative: letter 2 flat is (2 + 11) %
    // 12 = 1.
    for (int letter = 1; letter <= 7; ++letter) {
        if (letter != 1 && letter != 4) // no C flat, F flat
            roots.push_back(
                {static_cast<unsigned char>(letter | CGuitarChunkData::kFlat), (kNatural[letter - 1] + 11) % 12});
    }
    return roots;
}

bool MakeChordLibrary(CGuchLibrary& lib)
{
    for (const Root& root : Roots()) {
        for (const ChordFormula& formula : ChordFormulas()) {
            const std::vector<CGuitarChunkData> diagrams = FindDiagrams(formula, root.pitchClass, 3);
            // A chord no hand holds within four frets with its root lowest stays out.
            if (diagrams.empty())
                continue;
            int nFirst = -1;
            // Taken by value, since the diagrams are const and each needs its root and chord texts
            // filled in before it is added.
            for (CGuitarChunkData r : diagrams) {
                r.root = root.byte;
                std::strncpy(r.kind, formula.kind, sizeof r.kind - 1);
                std::strncpy(r.degree, formula.degree, sizeof r.degree - 1);
                std::strncpy(r.addition, formula.addition, sizeof r.addition - 1);
                const int nIndex = lib.Add(&r);
                if (nFirst < 0)
                    nFirst = nIndex;
            }
            if (diagrams.size() > 1)
                lib.SetPrimaryFretboard(nFirst); // the lowest diagram
        }
    }
    // Sorting comes last because nFirst holds an index given by Add, which has to be used before
    // entries can move.
    lib.Sort();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vq_setup_data_gen <output folder>\n");
        return 2;
    }
    const QString out = QString::fromUtf8(argv[1]);
    QDir(out + "/drum_patterns").removeRecursively(); // patterns dropped from the table go too
    if (!QDir().mkpath(out + "/drum_patterns"))
        return Fail("cannot make the folder", argv[1]), 1;

    // Paths in the collection are relative to the .qrc file, which lies in the output folder
    // beside chords.dat.
    QString qrc = "<RCC>\n  <qresource prefix=\"/\">\n    <file>chords.dat</file>\n";
    for (const Groove& groove : kGrooves) {
        CDrumData pattern;
        if (!MakeGroove(groove, pattern))
            return 1;
        const QString file = QString("drum_patterns/%1.vqd").arg(QString::fromUtf8(groove.name));
        if (!pattern.SaveToFile((out + "/" + file).toUtf8().constData()))
            return Fail("cannot write", groove.name), 1;
        // Escaped because the name goes into XML, where a bare ampersand would break the
        // collection.
        qrc += "    <file>" + file.toHtmlEscaped() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";

    CGuchLibrary lib;
    if (!MakeChordLibrary(lib) || lib.Save((out + "/chords.dat").toUtf8().constData()) != 0)
        return Fail("cannot write", "chords.dat"), 1;

    // Written after all the files it names. QSaveFile replaces the old collection only on commit,
    // so an earlier failure leaves that one in place.
    QSaveFile qrcFile(out + "/setup_data.qrc");
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0 || !qrcFile.commit())
        return Fail("cannot write", "setup_data.qrc"), 1;
    std::printf("%d drum patterns, %d chords\n", int(std::size(kGrooves)), lib.GetSize());
    return 0;
}
