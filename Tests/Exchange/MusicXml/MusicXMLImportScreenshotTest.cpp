// Pictures for review: the first page of an imported file of beams, a triplet, ties, slurs,
// articulations, lyrics, dynamics, hairpins, tempo marks and chord symbols, and that of a duet
// whose file leaves the stems to the reader.

#include "Exchange/MusicXml/MusicXmlImported.h"
#include "Support/DravikFace.h"
#include "Support/PageCheck.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/Screenshot.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <memory>
#include <vector>

namespace vq::test {
namespace {

// The top of each file's first page, one under the other, saved where VQ_SCREENSHOT says.
void SaveFirstPages(const std::vector<const char*>& files, int nHeight)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    LoadDravikFace();
    ContextSettings settings;
    ScopedPalettes palettes;
    ContextCanvasView view;
    QImage pages;
    std::vector<std::unique_ptr<ImportedScore>> imported;
    for (const char* name : files) {
        QFile file(QString(VQ_TESTS_DIR "/Exchange/Corpus/MusicXml/") + name + ".musicxml");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        imported.push_back(ImportMusicXml(file.readAll().toStdString()));
        ASSERT_TRUE(imported.back()->bImported);
        imported.back()->score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(imported.back()->score.get(), nullptr, &view);
        const QImage page = DrawnPage(context, kZoom100, 0).copy(0, 0, 1000, nHeight);
        pages = pages.isNull() ? page : Joined(pages, page, true);
    }
    EXPECT_TRUE(pages.save(path, "PNG"));
}

TEST(MusicXMLImportScreenshotTest, NotationsDirectionsAndChordSymbols)
{
    SaveFirstPages({"notations", "directions", "harmony"}, 420);
}

TEST(MusicXMLImportScreenshotTest, StemsTheFileLeavesOpen)
{
    SaveFirstPages({"stems"}, 500);
}

} // namespace
} // namespace vq::test
