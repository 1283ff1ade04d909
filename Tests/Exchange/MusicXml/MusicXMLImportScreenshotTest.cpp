// A picture for review: the first page of an imported file of beams, a triplet, ties, slurs,
// articulations, lyrics, dynamics, hairpins, tempo marks and chord symbols.

#include "Exchange/MusicXml/MusicXmlImported.h"
#include "Support/DravikFace.h"
#include "Support/PageCheck.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/Screenshot.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace vq::test {
namespace {

TEST(MusicXMLImportScreenshotTest, NotationsDirectionsAndChordSymbols)
{
    const QString path = ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    LoadDravikFace();
    ContextSettings settings;
    ScopedPalettes palettes;
    ContextCanvasView view;
    QImage pages[3];
    const char* files[] = {"notations", "directions", "harmony"};
    std::vector<std::unique_ptr<ImportedScore>> imported;
    for (int i = 0; i < 3; ++i) {
        QFile file(QString(VQ_TESTS_DIR "/Exchange/Corpus/MusicXml/") + files[i] + ".musicxml");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        imported.push_back(ImportMusicXml(file.readAll().toStdString()));
        ASSERT_TRUE(imported.back()->bImported);
        imported.back()->score->SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(imported.back()->score.get(), nullptr, &view);
        pages[i] = DrawnPage(context, kZoom100, 0).copy(0, 0, 1000, 420);
    }
    EXPECT_TRUE(Joined(Joined(pages[0], pages[1], true), pages[2], true).save(path, "PNG"));
}

} // namespace
} // namespace vq::test
