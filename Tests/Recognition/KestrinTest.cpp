// The engine front: which net each classification asks, what an engine without an image or
// with nets not loaded answers, and the dark pixels of a rectangle.

#include "Recognition/Kestrin.h"
#include "Recognition/Image.h"
#include "Recognition/Nets/NetTable.h"
#include "Recognition/ProgressReporter.h"
#include "Renderer.h"
#include "Trainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kestrin::Kestrin;
using kestrin::Rect;
using kestrin::SymbolData;

void expectZero(const SymbolData& data, const std::string& what)
{
    EXPECT_EQ(data.type, kestrin::none) << what;
    EXPECT_EQ(data.confidence, 0.0f) << what;
    EXPECT_EQ(data.rect.width, 0) << what;
    EXPECT_EQ(data.rect.x, 0) << what;
}

struct Classification
{
    const char* name;
    const char* net;
    std::function<SymbolData(const Kestrin&, const Rect&)> run;
};

const std::vector<Classification>& classifications()
{
    static const std::vector<Classification> all = {
        {"recognizeTextSymbol", "all", [](const Kestrin& k, const Rect& r) { return *k.recognizeTextSymbol(r); }},
        {"recognizeSymbol", "musicalSymbolsNet", [](const Kestrin& k, const Rect& r) { return *k.recognizeSymbol(r); }},
        {"recognizeDigit", "digitRecognitionNet", [](const Kestrin& k, const Rect& r) { return *k.recognizeDigit(r); }},
        {"recognizeTimeSignNumber", "timeSignNumbersNet", &Kestrin::recognizeTimeSignNumber},
        {"recognizeFlag", "flagNet", &Kestrin::recognizeFlag},
        {"recognizeTrill", "TrillNet", &Kestrin::recognizeTrill},
        {"recognizeNotehead", "noteheadsNet", &Kestrin::recognizeNotehead},
        {"recognizeRest", "restsNet", &Kestrin::recognizeRest},
        {"recognizeShortTie", "shortTieNet", &Kestrin::recognizeShortTie},
        {"recognizeSimileMark", "SimileMarkNet", &Kestrin::recognizeSimileMark},
        {"recognizeSingleDigit", "SingleDigitsNet", &Kestrin::recognizeSingleDigit},
        {"recognizeSolidNotehead", "solidNoteheadsNet", &Kestrin::recognizeSolidNotehead},
        {"recognizeStemMiddle", "stemMiddlesNet", &Kestrin::recognizeStemMiddle},
        {"recognizeDot", "dotNet", &Kestrin::recognizeDot},
        {"recognizePedal", "pedalsNet", &Kestrin::recognizePedal},
        {"recognizeStemNoteOnLine", "stemNotesLinesNet", &Kestrin::recognizeStemNoteOnLine},
        {"recognizeStemNoteOnSpace", "stemNotesSpacesNet", &Kestrin::recognizeStemNoteOnSpace},
        {"recognizeWholeNoteOnLine", "wholeNotesOnLinesNet", &Kestrin::recognizeWholeNoteOnLine},
        {"recognizeWholeNoteOnSpace", "wholeNotesOnSpacesNet", &Kestrin::recognizeWholeNoteOnSpace},
        {"recognizeWholeNote", "wholeNotesNet", &Kestrin::recognizeWholeNote},
        {"recognizeSemicircleTimeSign", "semicircleTimeSignNet", &Kestrin::recognizeSemicircleTimeSign},
    };
    return all;
}

class EngineFront : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QString error;
        ASSERT_TRUE(vq::nettrain::LoadFaces(QStringLiteral(VQ_NETTRAIN_NOTATION_FACE),
                                            QStringLiteral(VQ_NETTRAIN_LIBERATION), &error)
                    && s_table.Read(QStringLiteral(VQ_NETTRAIN_TABLE), &error))
            << error.toStdString();
    }

    // A clean drawing of the net's first output, as a shared page.
    static vq::nettrain::Sample firstOutput(const char* net)
    {
        return vq::nettrain::RenderSample(s_table, QString::fromLatin1(net), 0, vq::nettrain::SampleSeed(0xF207, 0, 1),
                                          false);
    }

    static vq::nettrain::RenderTable s_table;
};

vq::nettrain::RenderTable EngineFront::s_table;

// Every classification reads the first source image with its own net: a drawing of that net's
// first output is read as it, where the other nets would answer another type or reject.
TEST_F(EngineFront, EachClassificationAsksItsNetOnTheFirstImage)
{
    const auto white = std::make_shared<kestrin::Image>(200, 200, kestrin::Image::Grayscale);
    white->fill(255);
    for (const Classification& c : classifications()) {
        const auto sample = firstOutput(c.net);
        const auto page = std::make_shared<kestrin::Image>(sample.page);
        // The second image is never read.
        const Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page, white}, nullptr);
        Kestrin loaded(page, nullptr);
        const SymbolData reading = c.run(loaded, sample.rect);
        EXPECT_EQ(reading.type, kestrin::nettable::findNet(c.net)->symbols[0]) << c.name;
        EXPECT_GT(reading.confidence, 0.0f) << c.name;
        EXPECT_EQ(reading.rect.x, sample.rect.x) << c.name;
        EXPECT_EQ(reading.rect.height, sample.rect.height) << c.name;

        const std::string name = c.name;
        if (name == "recognizeTextSymbol" || name == "recognizeDigit" || name == "recognizeNotehead") {
            expectZero(c.run(engine, sample.rect), name + " before loadNets");
        } else {
            EXPECT_EQ(c.run(engine, sample.rect).type, reading.type) << c.name;
        }
    }
}

TEST_F(EngineFront, NetsNotLoadedAndNoImageGiveTheZeroResult)
{
    const auto sample = firstOutput("all");
    const auto page = std::make_shared<kestrin::Image>(sample.page);
    const Kestrin empty;
    Kestrin cleared(page, nullptr);
    cleared.clear();
    const Kestrin none(std::vector<std::shared_ptr<kestrin::Image>>{}, nullptr);
    for (const Classification& c : classifications()) {
        expectZero(c.run(empty, sample.rect), std::string(c.name) + " of Kestrin()");
        expectZero(c.run(cleared, sample.rect), std::string(c.name) + " after clear");
    }
    // The vector constructor's three nets load with loadNets, the others stay as they were.
    Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page}, nullptr);
    expectZero(*engine.recognizeTextSymbol(sample.rect), "AllNet before loadNets");
    engine.loadNets();
    EXPECT_EQ(engine.recognizeTextSymbol(sample.rect)->type, kestrin::capital_A);
    engine.loadNets();
    EXPECT_EQ(engine.recognizeTextSymbol(sample.rect)->type, kestrin::capital_A);
    expectZero(*none.recognizeSymbol(sample.rect), "no image");
    EXPECT_EQ(none.countBlackPixels(Rect{0, 0, 10, 10}), 0);
}

TEST_F(EngineFront, TheReporterIsForgottenWithTheImages)
{
    kestrin::ProgressReporter reporter;
    const auto page = std::make_shared<kestrin::Image>(10, 10, kestrin::Image::Grayscale);
    Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page, page}, &reporter);
    EXPECT_EQ(engine.getProgressReporter(), &reporter);
    engine.setSourceImage(page);
    EXPECT_EQ(engine.getProgressReporter(), nullptr);
    EXPECT_EQ(engine.getSourceImages().size(), 1u);
    EXPECT_EQ(page.use_count(), 2);
}

// Values 0 ... 170 count as black, 171 ... 255 do not; a rectangle reaching outside the image
// counts what lies inside it.
TEST_F(EngineFront, CountBlackPixelsCountsBelow171InsideTheImage)
{
    const auto page = std::make_shared<kestrin::Image>(256, 3, kestrin::Image::Grayscale);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            page->setPixel(x, y, static_cast<unsigned>(x) * 0x010101u);
    Kestrin engine;
    engine.setSourceImage(page);
    struct Case
    {
        Rect rect;
        int count;
    };
    const Case cases[] = {
        {{0, 0, 256, 3}, 171 * 3}, {{170, 0, 2, 1}, 1},         {{171, 0, 85, 3}, 0},
        {{0, 0, 0, 3}, 0},         {{0, 0, -5, 3}, 0},          {{-10, -10, 20, 20}, 30},
        {{250, 2, 100, 100}, 0},   {{160, -1, 1000, 1000}, 33}, {{300, 0, 10, 3}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.countBlackPixels(c.rect), c.count)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height;
}

} // namespace
