// Trains the weights of one classifier net from rendered symbols and writes them as the net
// loads them (little-endian float32). Tools/NetTrain/regenerate.sh trains all 21.
//
//   vq_nettrain <render table> <notation face> <Liberation folder> <net file name> <output file>
//               [--epochs N] [--samples N] [--seed N] [--rate R] [--decay D]
//   vq_nettrain <render table> <notation face> <Liberation folder> <net file name> <PNG file> --sheet N
//     draws N clean and N noisy samples of every output as the net sees them (29 x 29), a row an
//     output, to look at what the table makes.

#include "ArrayNet.h"
#include "Renderer.h"
#include "Trainer.h"

#include "Recognition/Nets/NetTable.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The seeds of the held-out sets: validation here, the tests' own set in the tests.
constexpr uint32_t kValidationSet = 0x7A11D;

// Counts the held-out samples read right, out of outputCount * perOutput. The weights are the ones
// in memory, wrapped in an ArrayNet whose output count comes from the symbol list passed with
// them.
int accuracy(const vq::nettrain::RenderTable& table, const QString& net, const std::vector<float>& data,
             const kestrin::nettable::Entry& entry, bool noisy, int perOutput)
{
    vq::nettrain::ArrayNet classifier(data, std::vector<int32_t>(entry.symbols, entry.symbols + entry.outputCount));
    classifier.load();
    int right = 0;
    for (int k = 0; k < entry.outputCount; ++k)
        for (int i = 0; i < perOutput; ++i) {
            // The index k * perOutput + i is different for every pair, as i stays below perOutput:
            // with 20 per output, output 3 and sample 4 give 64. The 0 or 1 before it gives clean
            // and noisy samples seed arguments of their own.
            const auto sample = vq::nettrain::RenderSample(
                table, net, k,
                vq::nettrain::SampleSeed(kValidationSet, noisy ? 1 : 0, static_cast<uint32_t>(k * perOutput + i)),
                noisy);
            kestrin::SymbolData reading;
            classifier.forward(sample.page, sample.rect, reading);
            // The symbol types are compared, not the output numbers, so outputs that share a type
            // count as right for each other.
            right += reading.type == entry.symbols[k] ? 1 : 0;
        }
    return right;
}

// Each output has one row of cells: the first perOutput columns are clean, the next perOutput
// noisy. False means the image could not be saved; QImage picks the format from the path's suffix.
bool writeSheet(const vq::nettrain::RenderTable& table, const QString& net, const kestrin::nettable::Entry& entry,
                int perOutput, const QString& path)
{
    // Two pixels more than the input leave a grey pixel on each side of it, so white inputs stay
    // apart on the grey sheet. A side of 29 gives cells of 31.
    constexpr int kCell = kestrin::netshape::kInputSide + 2;
    QImage sheet(kCell * perOutput * 2, kCell * entry.outputCount, QImage::Format_Grayscale8);
    sheet.fill(128);
    for (int k = 0; k < entry.outputCount; ++k)
        for (int i = 0; i < perOutput * 2; ++i) {
            const bool noisy = i >= perOutput;
            const auto sample = vq::nettrain::RenderSample(
                table, net, k, vq::nettrain::SampleSeed(kValidationSet, 7, static_cast<uint32_t>(k * 100 + i)), noisy);
            // The net's own preparation step makes the picture, so the sheet shows scaling and
            // cropping as well as the drawing. The pointer is owned here and freed after each
            // cell.
            const std::unique_ptr<kestrin::Image> input(
                kestrin::LearnedNet::prepareInput(sample.page, sample.rect, kestrin::netshape::kInputSide));
            for (int y = 0; y < input->getHeight(); ++y)
                for (int x = 0; x < input->getWidth(); ++x)
                    sheet.scanLine(k * kCell + 1 + y)[i * kCell + 1 + x] =
                        input->constBits()[static_cast<size_t>(y) * input->getWidth() + x];
        }
    return sheet.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is built, so this must come first. It
    // lets the tool run without a display, while the font classes still get the QGuiApplication
    // they need.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: vq_nettrain <render table> <notation face> <Liberation folder> <net file name> "
                             "<output file> [--epochs N] [--samples N] [--seed N]\n");
        return 2;
    }
    vq::nettrain::TrainOptions options;
    uint32_t seed = 1;
    int sheet = 0;
    // Options come in pairs of name and value, and the bound keeps argv[i + 1] in range. Each
    // value is parsed both as an integer and as a real, and the name decides which is used.
    for (int i = 6; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        const float real = std::strtof(argv[i + 1], nullptr);
        if (!std::strcmp(argv[i], "--epochs"))
            options.epochs = value;
        else if (!std::strcmp(argv[i], "--samples"))
            options.samplesPerOutput = value;
        else if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<uint32_t>(value);
        else if (!std::strcmp(argv[i], "--rate"))
            options.rate = real;
        else if (!std::strcmp(argv[i], "--decay"))
            options.decay = real;
        else if (!std::strcmp(argv[i], "--sheet"))
            sheet = value;
    }
    // One seed fixes all three random streams and keeps them apart: seed 1 gives 1, 1001 and 2001.
    options.weightSeed = seed;
    options.orderSeed = seed + 1000;
    options.sampleSeed = seed + 2000;

    QString error;
    vq::nettrain::RenderTable table;
    if (!vq::nettrain::LoadFaces(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), &error)
        || !table.Read(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "vq_nettrain: %s\n", qPrintable(error));
        return 1;
    }
    const QString net = QString::fromLocal8Bit(argv[4]);
    const kestrin::nettable::Entry* entry = kestrin::nettable::findNet(argv[4]);
    // The entry is dereferenced from here on, for the sheet as for the validation, so an unknown
    // name has to stop here.
    if (!entry) {
        std::fprintf(stderr, "vq_nettrain: no net has the file name %s\n", argv[4]);
        return 1;
    }
    // With a sheet asked for, the fifth argument is the image to write, and nothing is trained.
    if (sheet > 0)
        return writeSheet(table, net, *entry, sheet, QString::fromLocal8Bit(argv[5])) ? 0 : 1;

    const std::vector<float> data = vq::nettrain::TrainNet(table, net, options, [&](int epoch, double e) {
        std::fprintf(stderr, "%s epoch %d: error %.5f\n", argv[4], epoch + 1, e);
    });
    QFile out(QString::fromLocal8Bit(argv[5]));
    // The floats go out as they lie in memory, so the little-endian file needs a little-endian
    // host. A short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly)
        || out.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size() * sizeof(float)))
               != static_cast<qint64>(data.size() * sizeof(float))) {
        std::fprintf(stderr, "vq_nettrain: cannot write %s\n", argv[5]);
        return 1;
    }
    // The validation is only a report: its counts do not change the exit code. A net of 10 outputs
    // is measured on 200 clean and 200 noisy samples.
    constexpr int kPerOutput = 20;
    const int total = entry->outputCount * kPerOutput;
    std::fprintf(stderr, "%s validation: clean %d/%d, noisy %d/%d\n", argv[4],
                 accuracy(table, net, data, *entry, false, kPerOutput), total,
                 accuracy(table, net, data, *entry, true, kPerOutput), total);
    return 0;
}
