// The engine front: which net each classification asks, what an engine without an image or
// with nets not loaded answers, and the dark pixels of a rectangle.

#include "Recognition/Kestrin.h"
#include "Recognition/Image.h"
#include "Recognition/Nets/NetTable.h"
#include "Recognition/ProgressReporter.h"
#include "Renderer.h"
#include "Support/TextShapes.h"
#include "Trainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using kestrin::Kestrin;
using kestrin::Rect;
using kestrin::SymbolData;

// The checks are EXPECT macros, so a wrong field does not stop the test, and `what` tells in the
// log which call and which engine state gave it.
void expectZero(const SymbolData& data, const std::string& what)
{
    EXPECT_EQ(data.type, kestrin::none) << what;
    EXPECT_EQ(data.confidence, 0.0f) << what;
    EXPECT_EQ(data.rect.width, 0) << what;
    EXPECT_EQ(data.rect.x, 0) << what;
}

// One row ties a classification to the net it must ask, so the tests below can run the same checks
// over the whole table.
struct Classification
{
    const char* name;
    // Looked up both in the render table and through findNet, whose result is dereferenced
    // directly, so a new row needs a name known to both.
    const char* net;
    // Returns by value so that methods giving the data itself and methods whose result must be
    // dereferenced fit one signature. The engine is const, so only const methods can be listed.
    std::function<SymbolData(const Kestrin&, const Rect&)> run;
};

const std::vector<Classification>& classifications()
{
    // The first three rows need lambdas to dereference the result and copy it out; the others
    // convert from the member pointer, with the engine passed as the first argument. The list is
    // built once, on the first call.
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
    // Runs once before the first test of the suite. The && stops at the first failure, so the
    // table is not read when the faces do not load, and `error` holds the message of the step that
    // failed.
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
        // The 0 after the net name selects the output that the first test compares with
        // symbols[0]. The sample seed comes from constants, so each call for a net asks for the
        // same drawing.
        return vq::nettrain::RenderSample(s_table, QString::fromLatin1(net), 0, vq::nettrain::SampleSeed(0xF207, 0, 1),
                                          false);
    }

    // Static because SetUpTestSuite is static and fills it before any fixture object exists. The
    // tests only draw from it.
    static vq::nettrain::RenderTable s_table;
};

vq::nettrain::RenderTable EngineFront::s_table;

// Every classification reads the first source image with its own net: a drawing of that net's
// first output is read as it, where the other nets would answer another type or reject.
TEST_F(EngineFront, EachClassificationAsksItsNetOnTheFirstImage)
{
    // A blank second page: a classification that read it instead of the first would find nothing
    // of the drawn symbol.
    const auto white = std::make_shared<kestrin::Image>(200, 200, kestrin::Image::Grayscale);
    white->fill(255);
    for (const Classification& c : classifications()) {
        const auto sample = firstOutput(c.net);
        const auto page = std::make_shared<kestrin::Image>(sample.page);
        // The second image is never read.
        const Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page, white}, nullptr);
        // loadNets is not called on this engine, yet each classification must answer: the
        // constructor taking a single image has the nets ready, unlike the vector constructor used
        // for `engine`.
        Kestrin loaded(page, nullptr);
        const SymbolData reading = c.run(loaded, sample.rect);
        EXPECT_EQ(reading.type, kestrin::nettable::findNet(c.net)->symbols[0]) << c.name;
        EXPECT_GT(reading.confidence, 0.0f) << c.name;
        // The result must carry the rectangle that was asked for, in the page's coordinates.
        EXPECT_EQ(reading.rect.x, sample.rect.x) << c.name;
        EXPECT_EQ(reading.rect.height, sample.rect.height) << c.name;

        // Made a std::string so that == compares the text; on the const char* it would compare
        // addresses.
        const std::string name = c.name;
        // These three classifications use nets that the vector constructor leaves unloaded until
        // loadNets, so they must give the zero result here. The rest must already agree with the
        // other engine. A change in which nets load late has to be repeated in this condition.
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
    // Starts with an image and answering nets, so the zero results further down can only come from
    // clear().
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
    // A second call must be harmless: the engine still reads the same letter.
    engine.loadNets();
    EXPECT_EQ(engine.recognizeTextSymbol(sample.rect)->type, kestrin::capital_A);
    // recognizeSymbol answers without loadNets, as the test above shows, so the zero result here
    // is due to the empty image list and not to an unloaded net.
    expectZero(*none.recognizeSymbol(sample.rect), "no image");
    EXPECT_EQ(none.countBlackPixels(Rect{0, 0, 10, 10}), 0);
}

TEST_F(EngineFront, TheReporterIsForgottenWithTheImages)
{
    // Declared before the engine, which keeps a plain pointer to it, so it is destroyed after the
    // engine.
    kestrin::ProgressReporter reporter;
    const auto page = std::make_shared<kestrin::Image>(10, 10, kestrin::Image::Grayscale);
    // The same page is handed over twice, so that setSourceImage has to replace a list of two with
    // a list of one.
    Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page, page}, &reporter);
    EXPECT_EQ(engine.getProgressReporter(), &reporter);
    engine.setSourceImage(page);
    EXPECT_EQ(engine.getProgressReporter(), nullptr);
    EXPECT_EQ(engine.getSourceImages().size(), 1u);
    // One owner is the local variable, the other the engine's single entry. Before the call there
    // were three, so an old entry left behind would show as a higher count.
    EXPECT_EQ(page.use_count(), 2);
}

// Values 0 ... 170 count as black, 171 ... 255 do not; a rectangle reaching outside the image
// counts what lies inside it.
TEST_F(EngineFront, CountBlackPixelsCountsBelow171InsideTheImage)
{
    const auto page = std::make_shared<kestrin::Image>(256, 3, kestrin::Image::Grayscale);
    // Each column has its own number as gray value, in all three rows: the multiplication repeats
    // the byte, so x = 170 gives 0xAAAAAA. The expected counts can thus be read off the column
    // numbers.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            page->setPixel(x, y, static_cast<unsigned>(x) * 0x010101u);
    // No nets are loaded: counting needs the image alone.
    Kestrin engine;
    engine.setSourceImage(page);
    struct Case
    {
        Rect rect;
        int count;
    };
    // {170, 0, 2, 1} straddles the threshold: column 170 counts, 171 does not. {-10, -10, 20, 20}
    // is cut to columns 0 to 9 and rows 0 to 2, giving 30. {160, -1, 1000, 1000} keeps columns 160
    // to 170 as black, 11 * 3 = 33. Zero or negative widths and a rectangle beyond the right edge
    // count 0.
    const Case cases[] = {
        {{0, 0, 256, 3}, 171 * 3}, {{170, 0, 2, 1}, 1},         {{171, 0, 85, 3}, 0},
        {{0, 0, 0, 3}, 0},         {{0, 0, -5, 3}, 0},          {{-10, -10, 20, 20}, 30},
        {{250, 2, 100, 100}, 0},   {{160, -1, 1000, 1000}, 33}, {{300, 0, 10, 3}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.countBlackPixels(c.rect), c.count)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height;
}

// A scan's noise: Gaussian grain and a few specks, seeded.
void addNoise(kestrin::Image& image, uint32_t seed)
{
    // The same seed repeats the same noise with one standard library; how normal_distribution
    // turns the generator's numbers into values may differ between libraries.
    std::mt19937 generator(seed);
    std::normal_distribution<double> grain(0.0, 18.0);
    std::uniform_real_distribution<double> speck(0.0, 1.0);
    unsigned char* bits = image.bits();
    // Walks the image as one byte per pixel with no gap between rows, so the image must have that
    // layout. The cast comes before the product, which keeps it from being computed in int.
    for (size_t k = 0; k < static_cast<size_t>(image.getWidth()) * image.getHeight(); ++k) {
        double v = bits[k] + grain(generator);
        const double p = speck(generator);
        // About one pixel in 2000 turns black and one in 2000 white, whatever its grain.
        if (p < 0.0005)
            v = 0;
        else if (p > 0.9995)
            v = 255;
        // The clamp must come before the cast: 250 plus a grain of 18 is 268, and converting a
        // double outside the range of unsigned char is undefined.
        bits[k] = static_cast<unsigned char>(std::clamp(v, 0.0, 255.0));
    }
}

// A character as the engine reads it: its type and whether two dots were joined onto it.
struct Reading
{
    // The character code less 31, so 'A' (65) is 34.
    int type;
    bool umlaut;
};

// Spaces are left out because the engine is expected to give no reading for them.
std::vector<Reading> expectedOf(const QString& text)
{
    std::vector<Reading> out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ')
            continue;
        const char16_t base = u == u'\u00e4'   ? u'a'
                              : u == u'\u00f6' ? u'o'
                              : u == u'\u00fc' ? u'u'
                              : u == u'\u00c4' ? u'A'
                              : u == u'\u00d6' ? u'O'
                              : u == u'\u00dc' ? u'U'
                                               : u;
        out.push_back({static_cast<int>(base) - 31, base != u});
    }
    return out;
}

// The characters read right: the most matches of an alignment of the readings with the text,
// a reading within the text character's shape group counting.
int charactersRight(const std::vector<Reading>& want, const std::vector<Reading>& got)
{
    // best[i][j] is the most matches between the first i characters and the first j readings. Row
    // and column 0 stay zero, so an empty text or an empty reading gives 0.
    std::vector<std::vector<int>> best(want.size() + 1, std::vector<int>(got.size() + 1, 0));
    for (size_t i = 1; i <= want.size(); ++i)
        for (size_t j = 1; j <= got.size(); ++j) {
            const Reading& w = want[i - 1];
            const Reading& g = got[j - 1];
            const bool match = vq::test::shapeGroup(w.type) == vq::test::shapeGroup(g.type) && w.umlaut == g.umlaut;
            // Skips a character, skips a reading, or pairs the two. A surplus reading therefore
            // costs nothing here: "abc" read as "axbc" still scores 3, and the caller counts the
            // surplus separately.
            best[i][j] = std::max({best[i - 1][j], best[i][j - 1], best[i - 1][j - 1] + (match ? 1 : 0)});
        }
    return best[want.size()][got.size()];
}

std::string shown(const std::vector<Reading>& readings)
{
    std::string out;
    for (const Reading& r : readings) {
        // Types 1 to 95 map back to the printable codes 32 to 126; others show as '?'. An umlaut
        // is the letter followed by a quotation mark, the same sign a real quotation mark gives,
        // so this text serves the log and not comparison.
        out += r.type >= 1 && r.type <= 95 ? static_cast<char>(r.type + 31) : '?';
        if (r.umlaut)
            out += '"';
    }
    return out;
}

// Titles, tempo and expression marks, read back from lines drawn here, clean and with a scan's
// noise, in both faces.
TEST_F(EngineFront, RecognizeTextSymbolsReadsLinesOfText)
{
    const QString lines[] = {
        QStringLiteral("Allegro ma non troppo"),
        QStringLiteral("Sonate in d-Moll, Op. 31"),
        QString::fromUtf8("St\u00e4ndchen f\u00fcr Klavier"),
        QString::fromUtf8("Ouvert\u00fcre: M\u00e4ssig bewegt"),
        QStringLiteral("dolce; poco rit. \"leggiero\""),
        QStringLiteral("Andante quasi giocoso!"),
        QString::fromUtf8("fr\u00f6hlich, jubelnd"),
        QStringLiteral("Tempo di Minuetto, ma non troppo"),
    };
    const double pixels = 50; // 12 points at 300 dpi
    Kestrin engine;
    // Loaded once, before there is an image; setSourceImage in the loop changes the page and must
    // leave the nets loaded.
    engine.loadNets();
    for (const bool noisy : {false, true}) {
        int right = 0;
        int total = 0;
        int extra = 0;
        uint32_t seed = 1;
        for (const bool serif : {true, false})
            for (const QString& text : lines) {
                auto image = std::make_shared<kestrin::Image>(vq::nettrain::RenderTextLine(text, serif, pixels));
                if (noisy)
                    addNoise(*image, seed++);
                engine.setSourceImage(image);
                // A new vector for each line, because recognizeTextSymbols appends to what it is
                // given.
                std::vector<std::shared_ptr<kestrin::ComplexSymbolData>> output;
                engine.recognizeTextSymbols(Rect{0, 0, image->getWidth(), image->getHeight()}, output, 3);
                std::vector<Reading> got;
                for (const auto& symbol : output) {
                    EXPECT_EQ(symbol->candidates.size(), 3u);
                    // The first candidate is taken as the reading, and bit 0 of its flags says
                    // that two dots were joined onto the letter.
                    got.push_back({symbol->candidates.front().type, (symbol->candidates.front().flags & 1u) != 0});
                }
                const std::vector<Reading> want = expectedOf(text);
                const int lineRight = charactersRight(want, got);
                right += lineRight;
                // Comes to the readings beyond the number of characters, never below 0: 12
                // readings for 10 characters with 9 right give 12 - 9 - (10 - 9) = 2. Taken line
                // by line, so a line read short does not offset one read long.
                extra +=
                    std::max(0, static_cast<int>(got.size()) - lineRight - (static_cast<int>(want.size()) - lineRight));
                total += static_cast<int>(want.size());
                std::printf("%s %s: %s -> %s (%d of %zu)\n", noisy ? "noisy" : "clean", serif ? "serif" : "sans",
                            shown(want).c_str(), shown(got).c_str(), lineRight, want.size());
            }
        const double figure = 100.0 * right / total;
        std::printf("text read %s: %.1f %% of %d characters right, %d readings more than characters\n",
                    noisy ? "with noise" : "clean", figure, total, extra);
        // The share is taken over all lines in both faces together, so one poor line can be made
        // up for by the others.
        EXPECT_GE(figure, noisy ? 90.0 : 97.0);
        if (!noisy) {
            // Integer division: at most one surplus reading for each full 50 characters. With
            // noise the surplus is only printed.
            EXPECT_LE(extra, total / 50);
        }
    }
}

// Nothing is read without AllNet or an image; the rectangle is clipped to the image, and what
// the output held stays in front.
TEST_F(EngineFront, RecognizeTextSymbolsNeedsTheTextNetAndStaysInsideTheImage)
{
    const auto page =
        std::make_shared<kestrin::Image>(vq::nettrain::RenderTextLine(QStringLiteral("Allegro"), true, 50));
    const int width = page->getWidth();
    const int height = page->getHeight();
    const Rect whole{0, 0, width, height};
    using Output = std::vector<std::shared_ptr<kestrin::ComplexSymbolData>>;
    const auto read = [&](const Kestrin& engine, const Rect& rect) {
        // The output starts with one entry without candidates. It must still be in front and
        // untouched afterwards, so the text is gathered from index 1.
        Output output{std::make_shared<kestrin::ComplexSymbolData>()};
        engine.recognizeTextSymbols(rect, output, 2);
        EXPECT_EQ(output.front()->candidates.size(), 0u);
        std::string text;
        for (size_t k = 1; k < output.size(); ++k)
            text += static_cast<char>(output[k]->candidates.front().type + 31);
        return text;
    };
    const Kestrin none;
    EXPECT_EQ(read(none, whole), "");
    // Has the image but not yet the text net, while `none` lacks both; only after loadNets is the
    // line read.
    Kestrin engine(std::vector<std::shared_ptr<kestrin::Image>>{page}, nullptr);
    EXPECT_EQ(read(engine, whole), "") << "AllNet before loadNets";
    engine.loadNets();
    EXPECT_EQ(read(engine, whole), "Allegro");
    // Reaching far past the image on every side reads the same; wholly outside reads nothing.
    EXPECT_EQ(read(engine, Rect{-500, -500, width + 1000, height + 1000}), "Allegro");
    EXPECT_EQ(read(engine, Rect{width + 10, 0, 200, 200}), "");
    EXPECT_EQ(read(engine, Rect{0, 0, 0, 0}), "");
    // After a successful reading, clear() must bring the engine back to reading nothing.
    engine.clear();
    EXPECT_EQ(read(engine, whole), "");
}

} // namespace
