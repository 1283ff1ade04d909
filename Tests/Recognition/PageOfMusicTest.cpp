// The classifier nets on a page the program drew itself, not the trainer: a twelve-staff score of
// the score builder at 300 dpi, each note, head, rest, clef, accidental, time signature, dot and
// dynamic read from its ink's rectangle on the whole page, staff lines and neighbours included,
// by the net a reader of the page asks for it.

#include "Recognition/Kestrin.h"
#include "Support/MusicPage.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vq::test {
namespace {

kestrin::SymbolType Read(const kestrin::Kestrin& engine, const PageSymbol& symbol)
{
    switch (symbol.net) {
    case PageNet::Musical:
        return engine.recognizeSymbol(symbol.rect)->type;
    case PageNet::Notehead:
        return engine.recognizeNotehead(symbol.rect).type;
    case PageNet::Rest:
        return engine.recognizeRest(symbol.rect).type;
    case PageNet::Dot:
        return engine.recognizeDot(symbol.rect).type;
    }
    return kestrin::none;
}

TEST(PageOfMusic, TheNetsAgreeWithTheScoreOnNineteenSymbolsInTwenty)
{
    const MusicPage page = DrawMusicPage();
    // Twelve staves of four or more bars: several hundred symbols, every kind among them.
    ASSERT_GE(page.symbols.size(), 300u);
    EXPECT_GE(page.nSpace, 14);
    EXPECT_LE(page.nSpace, 26);
    const kestrin::Kestrin engine(page.EngineImage(), nullptr);

    struct Count
    {
        int total = 0;
        int right = 0;
    };
    std::map<std::string, Count> kinds;
    Count all;
    std::vector<bool> right;
    std::string wrong;
    for (const PageSymbol& symbol : page.symbols) {
        const kestrin::SymbolType read = Read(engine, symbol);
        const bool bRight = read == symbol.truth;
        Count& kind = kinds[symbol.kind];
        ++kind.total;
        ++all.total;
        kind.right += bRight ? 1 : 0;
        all.right += bRight ? 1 : 0;
        right.push_back(bRight);
        if (!bRight && wrong.size() < 2000)
            wrong += symbol.kind + " at " + std::to_string(symbol.rect.x) + "," + std::to_string(symbol.rect.y) + " "
                     + std::to_string(symbol.rect.width) + "x" + std::to_string(symbol.rect.height) + ": "
                     + std::to_string(symbol.truth) + " read " + std::to_string(read) + "\n";
    }
    for (const auto& [name, count] : kinds) {
        std::printf("[ figures  ] %-10s %3d of %3d right (%.1f %%)\n", name.c_str(), count.right, count.total,
                    100.0 * count.right / count.total);
        EXPECT_GT(count.total, 0) << name;
    }
    std::printf("[ figures  ] all        %3d of %3d right (%.1f %%)\n", all.right, all.total,
                100.0 * all.right / all.total);
    for (const char* pszKind : {"note", "head", "rest", "clef", "accidental", "time", "dot", "dynamic"})
        EXPECT_TRUE(kinds.count(pszKind)) << pszKind << " is not on the page";
    EXPECT_GE(all.right * 100, all.total * 95) << wrong;
    if (const QString path = ScreenshotPath(); !path.isEmpty())
        MarkedMusicPage(page, right).save(path);
}

} // namespace
} // namespace vq::test
