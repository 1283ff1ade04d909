/*
 * Keeps the committed fuzz corpus in step with the test builder and replays it through FuzzZaz1x.
 * BuilderInputs makes named inputs in memory, and each name is also the name of a file in the
 * corpus directory. One test replays the directory, the other compares each built input with its
 * file or, when asked, writes the file. A change to the builder or to the pieces therefore fails
 * the comparison until the corpus is written again.
 */
#include "Score/File/Zaz1x/Zaz1xFuzzEntry.h"
#include "Score/File/Zaz1x/Zaz1xPieces.h"
#include "TestsDir.h"

#include "Support/FuzzCorpus.h"
#include "Support/Zaz1xBuilder.h"
#include "Support/Zaz1xMusic.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vq::test::zaz1x {
namespace {

// Joined from string literals at compile time, so VQ_TESTS_DIR has to be a literal itself.
constexpr const char* kCorpus = VQ_TESTS_DIR "/Score/File/Zaz1x/Corpus";

// The builder's inputs: the piece and the song at every version, every tag at 265 to 299 and
// 511, and the damaged files.
std::vector<std::pair<std::string, Bytes>> BuilderInputs()
{
    // The song- files hold MakePiece and the music- files MakeSong. Renaming a prefix here needs
    // the files in the corpus renamed as well.
    std::vector<std::pair<std::string, Bytes>> inputs;
    for (int v : PieceVersions())
        inputs.push_back({"song-" + std::to_string(v), Zaz1xFuzzInput(Write(MakePiece(), v), v)});
    for (int v : PieceVersions())
        inputs.push_back({"music-" + std::to_string(v), Zaz1xFuzzInput(Write(MakeSong(), v), v)});
    for (int v : {265, 275, 285, 291, 299, 511}) {
        Piece piece;
        Part part;
        part.staves = {{}};
        Page page;
        Line line;
        line.entries = {{0, 0, 0}};
        line.blocks = {EveryTagBlock()};
        page.lines = {line};
        part.pages = {page};
        piece.parts = {part};
        inputs.push_back({"every-tag-" + std::to_string(v), Zaz1xFuzzInput(Write(piece, v), v)});
    }
    // The piece is made anew before each change, so that an input carries one kind of damage and
    // the rest of it stays readable.
    Piece damaged = MakePiece();
    damaged.parts[0].pages[1].resolution = 0;
    inputs.push_back({"resolution-0", Zaz1xFuzzInput(Write(damaged, 300), 300)});
    damaged = MakePiece();
    damaged.parts[0].staffCount = 101;
    inputs.push_back({"staves-101", Zaz1xFuzzInput(Write(damaged, 300), 300)});
    damaged = MakePiece();
    // The last record of the block is its send record, so the block is left without its end.
    damaged.parts[0].pages[0].lines[0].blocks[0].records.pop_back();
    inputs.push_back({"no-line-end", Zaz1xFuzzInput(Write(damaged, 300), 300)});
    damaged = MakePiece();
    damaged.staffSizes[0] = {5, 30000};
    inputs.push_back({"staff-too-tall-for-a-line-distance", Zaz1xFuzzInput(Write(damaged, 300), 300)});
    // The two ends of the range of a 16-bit budget, each with records that all count 0.
    for (int nBudget : {0, 65535}) {
        damaged = MakePiece();
        StaffBlock& block = damaged.parts[0].pages[0].lines[0].blocks[0];
        for (Rec& r : block.records)
            r.count = 0;
        // The records in dropped have counts of their own; MakePiece puts one with 3 + 12 = 15
        // there. They go, so that only zero counts remain.
        block.dropped.clear();
        block.budget = nBudget;
        inputs.push_back({"zero-counts-budget-" + std::to_string(nBudget), Zaz1xFuzzInput(Write(damaged, 300), 300)});
    }
    inputs.push_back({"text-reference-0", Zaz1xFuzzInput(WithTextReference(0), 300)});
    inputs.push_back({"text-reference-beyond", Zaz1xFuzzInput(WithTextReference(-1), 300)});
    inputs.push_back({"text-length-outside", Zaz1xFuzzInput(WithTextReference(3), 300)});
    inputs.push_back({"text-unclosed", Zaz1xFuzzInput(WithTextReference(9, false), 300)});
    const Bytes whole = Zaz1xFuzzInput(Write(MakePiece(), 300), 300);
    // The input is cut, not the file, so the two version bytes in front survive and the half is
    // still read at 300.
    inputs.push_back({"truncated-half", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))});
    return inputs;
}

TEST(Zaz1xFuzzCorpusTest, CommittedInputsPassTheFuzzEntryPoint)
{
    ReplayFuzzCorpus(kCorpus, FuzzZaz1x);
}

// The committed corpus holds the builder's inputs as they are written today; with
// VQ_WRITE_ZAZ1X_CORPUS set, the test writes them.
TEST(Zaz1xFuzzCorpusTest, CorpusHoldsTheBuilderInputs)
{
    // Only the presence of the variable counts: an empty value also switches to writing.
    const bool bWrite = std::getenv("VQ_WRITE_ZAZ1X_CORPUS") != nullptr;
    const QDir corpus(QString::fromUtf8(kCorpus));
    for (const auto& [name, bytes] : BuilderInputs()) {
        QFile file(corpus.filePath(QString::fromStdString(name)));
        const QByteArray expected(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        if (bWrite) {
            // Truncate matters when an input got shorter, since the tail of the old file would
            // otherwise stay behind it. In this mode nothing is compared.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
            file.write(expected);
            continue;
        }
        // A missing file ends the test here, while differing bytes are reported for one file after
        // another. Files in the directory that no builder input names are not noticed by this
        // test.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), expected) << name;
    }
}

} // namespace
} // namespace vq::test::zaz1x
