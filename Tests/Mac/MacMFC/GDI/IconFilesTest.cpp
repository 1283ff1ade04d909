#include "ResourceTables/BitmapList.h"

#include <gtest/gtest.h>

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

// Paths that the tables name but that have no file, written as folder, stems, states and
// extension: the stems' files are folder + stem + "_" + state + extension.
struct MarkedGroup
{
    const char* pszFolder;
    std::initializer_list<const char*> stems;
    std::initializer_list<const char*> states;
    const char* pszExtension;
};

std::set<std::string> MarkedPaths()
{
    const std::initializer_list<const char*> kTriple = {"color", "white", "grey"};
    const std::initializer_list<const char*> kQuad = {"up", "down", "over", "grey"};
    const std::initializer_list<const char*> kWhole = {""}; // the stem is the whole name
    const MarkedGroup groups[] = {
        {":/icons/palettes/Notes/", {"nuta15"}, kTriple, ".svg"},
        {":/icons/palettes/TextTools/",
         {"tt04", "tt05", "tt06", "tt07", "tt08", "tt09", "tt10", "tt11", "tt12", "tt15",
          "tt16", "tt18", "tt19", "tt20", "tt21", "tt22", "tt23", "tt24", "tt26", "tt27"},
         kTriple,
         ".svg"},
        {":/icons/midiconsole/", {"btnDefaultTempo", "btnRestoreDefaults"}, kQuad, ".svg"},
        {":/icons/other/", {"macclose"}, {"color", "white"}, ".png"},
        {":/icons/sub_window/",
         {"minimize_window", "maximize_window", "close_window", "restore_window"},
         {"grey"},
         ".svg"},
        {":/icons/task_window/", {"Task_MidiScore"}, kTriple, ".svg"},
        {":/icons/toolbars/", {"Copy", "Cut", "Paste"}, kTriple, ".svg"},
        {":/icons/toolbars/",
         {"MIDIView",      "Console",     "Tempo",      "Velocity", "RecordDrumTrack", "RecordNewZAZ", "RecordNewTrack",
          "ShuttleToggle", "Nav_Karaoke", "Nav_MIDI",   "Nav_Open", "Nav_Recognize",   "Nav_Record",   "Nav_Scan",
          "Nav_Score",     "Nav_Tile",    "pp_printer", "pp_hand",  "pp_zoom",         "pp_pagesetup"},
         kTriple,
         ".png"},
        {":/icons/toolbars/input_output/", {"Send to Finale", "Send to Notation App", "Burn to CD"}, kTriple, ".svg"},
        {":/icons/toolbars/note_editor/", {"DeleteTrack"}, kTriple, ".png"},
        {":/icons/toolbars/tools/", {"Reset Workspace", "Tile Windows"}, kTriple, ".svg"},
        {":/icons/", {"PBComBtU", "PBComBtM", "PBComBtD"}, kWhole, ".png"},
        {":/icons/guch/", {"MOUSE"}, kWhole, ".PNG"},
        {":/icons/other/", {"BRIGHTNS", "DARKNESS"}, kWhole, ".PNG"},
        {":/icons/other/", {"StepRec", "arrow", "kara_ball2", "TIFF", "ZAZ", "PBScVTr", "PBScVTh"}, kWhole, ".png"},
        {":/icons/palettes/", {"empty_small", "empty_large"}, kWhole, ".png"},
        {":/cursors/palettes/", {"SArrows", "PBSelect"}, kWhole, ".cur"},
    };
    std::set<std::string> paths;
    for (const MarkedGroup& group : groups)
        for (const char* pszStem : group.stems)
            for (const char* pszState : group.states)
                paths.insert(std::string(group.pszFolder) + pszStem + (*pszState != '\0' ? "_" : "") + pszState
                             + group.pszExtension);
    return paths;
}

// Images that windows and dialogs name by path outside the id table.
const std::vector<std::string> kOutsideTheTable = {
    ":/icons/GuchAClr.png",
    ":/icons/GuchAExp.png",
    ":/icons/GuchAImp.png",
    ":/icons/GuchARes.png",
    ":/icons/MOUSE.PNG",
    ":/icons/other/relinkVisibilityLine.svg",
    ":/icons/other/systemVisibilityLine.svg",
    ":/icons/palettes/expandArrow_color.svg",
    ":/icons/palettes/expandArrow_white.svg",
    ":/icons/palettes/expandArrow_grey.svg",
    ":/icons/palettes/expandArrow_up.svg",
    ":/icons/palettes/expandArrow_down.svg",
    ":/icons/sub_window/VQ64_logo.png",
};

// Every path of both tables has its file unless it is marked as having none; the marked list
// names only table paths, so a misspelt mark cannot hide a missing file.
TEST(IconFiles, EveryUnmarkedPathLoadsAndNoMarkedPathHasAFile)
{
    const std::set<std::string> marked = MarkedPaths();
    ASSERT_EQ(marked.size(), 184u);
    std::set<std::string> named;
    int nImages = 0;
    for (const auto& [nId, pszPath] : BitmapList().m_bitmaps) {
        if (pszPath == nullptr)
            continue;
        named.insert(pszPath);
        if (marked.count(pszPath) != 0) {
            EXPECT_FALSE(QFile::exists(QString::fromUtf8(pszPath))) << pszPath;
            continue;
        }
        EXPECT_FALSE(QPixmap(QString::fromUtf8(pszPath)).isNull()) << nId << " " << pszPath;
        ++nImages;
    }
    EXPECT_EQ(nImages, 1355 - 182);
    for (const auto& [nId, pszPath] : BitmapList().m_cursors) {
        if (pszPath == nullptr)
            continue;
        named.insert(pszPath);
        EXPECT_EQ(QFile::exists(QString::fromUtf8(pszPath)), marked.count(pszPath) == 0) << nId << " " << pszPath;
    }
    for (const std::string& strPath : marked)
        EXPECT_EQ(named.count(strPath), 1u) << strPath;
    for (const std::string& strPath : kOutsideTheTable)
        EXPECT_FALSE(QPixmap(QString::fromStdString(strPath)).isNull()) << strPath;
}

TEST(IconFiles, NothingUnnamedLiesUnderIcons)
{
    std::set<std::string> named(kOutsideTheTable.begin(), kOutsideTheTable.end());
    for (const auto& [nId, pszPath] : BitmapList().m_bitmaps)
        if (pszPath != nullptr)
            named.insert(pszPath);
    int nFiles = 0;
    QDirIterator it(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string strPath = it.next().toStdString();
        EXPECT_EQ(named.count(strPath), 1u) << strPath << " is named by no table or window";
        ++nFiles;
    }
    EXPECT_GT(nFiles, 1000);
}

// Tool-bar, task-window and chord-editor images: their size, and states that differ. Each
// row gives three ids of one picture in different states.
TEST(IconFiles, ToolImagesHaveTheirSizeAndDistinctStates)
{
    struct Case
    {
        int32_t nIds[3];
        QSize size;
    };
    const Case cases[] = {
        {{520, 521, 522}, {44, 44}},       // Open, white triple
        {{64720, 64721, 64722}, {44, 44}}, // Export to MP3, colour triple
        {{809, 810, 811}, {44, 44}},       // Crop Region
        {{628, 629, 630}, {44, 44}},       // Voice 1: down, up and over, grey
        {{64781, 64782, 64783}, {44, 44}}, // its dark set
        {{41697, 41698, 64238}, {44, 44}}, // Task_BrowseFiles with its grey image kept apart
        {{1024, 1025, 64294}, {30, 30}},   // guch_dot
        {{1040, 1041, 64292}, {30, 30}},   // guch_copy
        {{64245, 64246, 64248}, {16, 16}}, // Task_CloseWindow up, down, grey
    };
    for (const Case& c : cases) {
        QImage images[3];
        for (int i = 0; i < 3; ++i) {
            images[i] = QPixmap(QString::fromUtf8(BitmapList().m_bitmaps.at(c.nIds[i]))).toImage();
            ASSERT_FALSE(images[i].isNull()) << c.nIds[i];
            EXPECT_EQ(images[i].size(), c.size) << c.nIds[i];
        }
        EXPECT_NE(images[0], images[1]) << c.nIds[0];
        EXPECT_NE(images[0], images[2]) << c.nIds[0];
        EXPECT_NE(images[1], images[2]) << c.nIds[0];
    }
    EXPECT_EQ(QPixmap(QStringLiteral(":/icons/palettes/expandArrow_grey.svg")).size(), QSize(3, 5));
}

// A tool button paints its pressed state on the theme's blue (#0b74c3 in both themes), so the
// pressed pictures must stand out from it: every visible pixel is far from that blue.
TEST(IconFiles, PressedToolPicturesStandOutOnThePressedBackground)
{
    const int32_t nPressedIds[] = {628, 64781, 64246}; // Voice 1 light and dark, Task_CloseWindow
    const QColor blue(0x0b, 0x74, 0xc3);
    for (int32_t nId : nPressedIds) {
        const QImage image = QPixmap(QString::fromUtf8(BitmapList().m_bitmaps.at(nId))).toImage();
        ASSERT_FALSE(image.isNull()) << nId;
        int nVisible = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 128)
                    continue;
                ++nVisible;
                const int nDistance = std::abs(pixel.red() - blue.red()) + std::abs(pixel.green() - blue.green())
                                      + std::abs(pixel.blue() - blue.blue());
                EXPECT_GT(nDistance, 150) << nId << " at " << x << "," << y;
            }
        EXPECT_GT(nVisible, 0) << nId;
    }
}

} // namespace
} // namespace vq
