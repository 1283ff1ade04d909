// The 21 nets on their built-in weights: what each one is, that its committed array is whole,
// and how well it reads symbols drawn with seeds its training never saw.

#include "Recognition/Nets/NetFamily.h"
#include "Recognition/Environment.h"
#include "Recognition/Nets/NetTable.h"
#include "Renderer.h"
#include "Support/NetFamilyList.h"
#include "Support/TextShapes.h"
#include "Trainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using kestrin::nettable::kFamily;

TEST(NetFamily, EveryNetIsItsTableAndLoadsItsWholeArray)
{
    // The directory set here is the one getFilePath puts before the file name, checked at the end
    // of the loop.
    kestrin::Environment::init("res");
    for (size_t i = 0; i < vq::test::kNetCount; ++i) {
        const auto& entry = kFamily[i];
        SCOPED_TRACE(entry.className);
        // The flag decides whether the net is loaded when it is made: false leaves it to the
        // explicit load() below, true gives a loaded net.
        const auto net = vq::test::MakeNet(i, false);
        EXPECT_FALSE(net->isLoaded());
        ASSERT_TRUE(net->load());
        EXPECT_TRUE(vq::test::MakeNet(i, true)->isLoaded());

        const int n = entry.outputCount;
        EXPECT_EQ(net->getSpecifiedSize(), n);
        // 132830 floats are the same for every net; each output adds 100 weights and a bias.
        EXPECT_EQ(net->getDataSize(), 132830 + 101 * n);
        // Every float of the array is read: headers, weights and biases of the four layers.
        const auto& l1 = net->layer1();
        const auto& l2 = net->layer2();
        const auto& l3 = net->layer3();
        const auto& l4 = net->layer4();
        // Adds up what the layers hold after loading, with the headers of 9, 9, 3 and 3 floats, so
        // an array with a float too many or too few shows.
        EXPECT_EQ(9 + l1.weights.size() + l1.biases.size() + 9 + l2.weights.size() + l2.biases.size() + 3
                      + l3.weights.size() + l3.biases.size() + 3 + l4.weights.size() + l4.biases.size(),
                  static_cast<size_t>(net->getDataSize()));
        // Compared as one vector, so a failure prints all twelve sizes together. 1250 is 50 maps x
        // 5 x 5.
        EXPECT_EQ((std::vector<int>{l1.mapCount, l1.outputWidth, l1.kernelWidth, l1.inputWidth, l2.mapCount,
                                    l2.outputHeight, l2.inputMapCount, l2.inputHeight, l3.neuronCount, l3.inputCount,
                                    l4.neuronCount, l4.inputCount}),
                  (std::vector<int>{6, 13, 5, 29, 50, 5, 6, 13, 100, 1250, n, 100}));

        for (int k = 0; k < n; ++k)
            EXPECT_EQ(net->getOutputSymbol(static_cast<unsigned>(k)), entry.symbols[k]);
        const std::string name = entry.className;
        // These three nets are exempt from the rule that the last output means reject.
        if (name != "AllNet" && name != "MusicalSymbolsNet" && name != "NetDigits") {
            EXPECT_EQ(net->getOutputSymbol(static_cast<unsigned>(n - 1)), kestrin::reject);
        }
        std::string path;
        net->getFilePath(path);
        EXPECT_EQ(path, std::string("res/") + entry.fileName);
    }
    kestrin::DotNet dot(false);
    // The net hands out the address of the class's own array, not of a copy.
    EXPECT_EQ(dot.getStaticData(), &kestrin::DotNet::s_data[0]);
    EXPECT_EQ(kestrin::DotNet::s_symbols[0], kestrin::full_stop);
    // 142223 - 132830 = 9393 = 93 * 101, so index 92 below is the last symbol. The next net's size
    // gives 70 outputs in the same way.
    EXPECT_EQ(kestrin::AllNet(false).getDataSize(), 142223);
    EXPECT_EQ(kestrin::MusicalSymbolsNet(false).getDataSize(), 139900);
    EXPECT_EQ(kestrin::MusicalSymbolsNet::s_symbols[16], kestrin::rest_1);
    EXPECT_EQ(kestrin::MusicalSymbolsNet::s_symbols[17], kestrin::rest_4);
    EXPECT_EQ(kestrin::AllNet::s_symbols[68], kestrin::comma);
    EXPECT_EQ(kestrin::AllNet::s_symbols[92], kestrin::tilde);
}

std::string typeName(int type)
{
    // Types 1 to 95 are the printable ASCII characters in order: 1 is the space, 34 is 'A', 95 is
    // '~'. Other types print as numbers.
    return type >= 1 && type <= 95 ? std::string(1, static_cast<char>(type + 31)) : std::to_string(type);
}

// The held-out set: 50 samples of every output, clean and with a scan's noise, from seeds that
// neither training nor its validation draw.
TEST(NetFamily, EveryNetReadsTheHeldOutSymbols)
{
    constexpr int kPerOutput = 50;
    constexpr uint32_t kHeldOut = 0x7E57;
    QString error;
    vq::nettrain::RenderTable table;
    // The table is read only if the faces loaded, so the error text belongs to the first step that
    // failed.
    ASSERT_TRUE(vq::nettrain::LoadFaces(QStringLiteral(VQ_NETTRAIN_NOTATION_FACE),
                                        QStringLiteral(VQ_NETTRAIN_LIBERATION), &error)
                && table.Read(QStringLiteral(VQ_NETTRAIN_TABLE), &error))
        << error.toStdString();

    for (size_t i = 0; i < vq::test::kNetCount; ++i) {
        const auto& entry = kFamily[i];
        // Only this net is granted look-alikes; the others have to name the exact symbol.
        const bool text = std::string(entry.className) == "AllNet";
        const auto net = vq::test::MakeNet(i, true);
        double figures[2] = {};
        int plain = 0;
        std::map<std::pair<int, int>, int> confused;
        for (const bool noisy : {false, true}) {
            int right = 0;
            for (int k = 0; k < entry.outputCount; ++k)
                for (int s = 0; s < kPerOutput; ++s) {
                    // The index k * 50 + s is different for every sample of a net, 103 for k = 2
                    // and s = 3. The noisy run has its own stream number, so its samples are not
                    // the clean ones with noise added.
                    const auto sample = vq::nettrain::RenderSample(
                        table, QString::fromLatin1(entry.fileName), k,
                        vq::nettrain::SampleSeed(kHeldOut, noisy ? 1 : 0, static_cast<uint32_t>(k * kPerOutput + s)),
                        noisy);
                    kestrin::SymbolData reading;
                    net->forward(sample.page, sample.rect, reading);
                    const int want = entry.symbols[k];
                    const bool exact = reading.type == want;
                    // For the text net a reading in the same shape group as the wanted character
                    // counts as right.
                    const bool counted =
                        exact || (text && vq::test::shapeGroup(reading.type) == vq::test::shapeGroup(want));
                    right += counted ? 1 : 0;
                    // Exact readings of the clean samples alone, so the printout shows what the
                    // shape groups add to the clean figure.
                    plain += !noisy && exact ? 1 : 0;
                    // Keyed by wanted and read type, and summed over the clean and the noisy run.
                    if (!counted)
                        ++confused[{want, reading.type}];
                }
            figures[noisy ? 1 : 0] = 100.0 * right / (entry.outputCount * kPerOutput);
        }
        // The count comes first in the pair, so that sorting goes by count.
        std::vector<std::pair<int, std::pair<int, int>>> worst;
        for (const auto& [pair, count] : confused)
            worst.push_back({count, pair});
        std::sort(worst.rbegin(), worst.rend());
        std::string most;
        for (size_t w = 0; w < std::min<size_t>(3, worst.size()); ++w)
            most += " " + typeName(worst[w].second.first) + "->" + typeName(worst[w].second.second) + " x"
                    + std::to_string(worst[w].first);
        // The temporary string behind c_str() lives until the end of the whole printf statement,
        // so the pointer is valid during the call.
        std::printf(
            "%-22s clean %6.2f %%  noisy %6.2f %%%s  most confused:%s\n", entry.className, figures[0], figures[1],
            text ? (" (plain " + std::to_string(100.0 * plain / (entry.outputCount * kPerOutput)).substr(0, 5) + " %)")
                       .c_str()
                 : "",
            most.empty() ? " none" : most.c_str());
        // Expectations, not assertions, so one weak net does not hide the figures of those after
        // it.
        EXPECT_GE(figures[0], 97.0) << entry.className;
        EXPECT_GE(figures[1], 90.0) << entry.className;
    }
}

} // namespace
