#include "ResourceTables/BitmapList.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

// Palette rows that the catalogue marks as having no file.
bool MarkedWithoutFile(const std::string& strPath)
{
    static const std::set<std::string> stems = {
        "Notes/nuta15",   "TextTools/tt04", "TextTools/tt05", "TextTools/tt06", "TextTools/tt07", "TextTools/tt08",
        "TextTools/tt09", "TextTools/tt10", "TextTools/tt11", "TextTools/tt12", "TextTools/tt15", "TextTools/tt16",
        "TextTools/tt18", "TextTools/tt19", "TextTools/tt20", "TextTools/tt21", "TextTools/tt22", "TextTools/tt23",
        "TextTools/tt24", "TextTools/tt26", "TextTools/tt27"};
    if (strPath == ":/icons/palettes/empty_small.png" || strPath == ":/icons/palettes/empty_large.png")
        return true;
    const std::string strRelative = strPath.substr(std::string(":/icons/palettes/").size());
    return stems.count(strRelative.substr(0, strRelative.rfind('_'))) != 0;
}

struct ImageRow
{
    int32_t nId;
    std::string strPath;
};

std::vector<ImageRow> PaletteRows()
{
    std::vector<ImageRow> rows;
    for (const auto& [nId, pszPath] : BitmapList().m_bitmaps)
        if (pszPath != nullptr && std::string(pszPath).rfind(":/icons/palettes/", 0) == 0)
            rows.push_back({nId, pszPath});
    return rows;
}

// The size family of a palette image: wide for dynamics, tempo and the bar lines with words
// or signs, tall for clefs, ottavas, signatures and the plain bar lines, square otherwise.
QSize FamilySize(const std::string& strPath)
{
    static const std::set<std::string> wideBars = {"b08", "b09", "b10", "b11", "b12", "b13",
                                                   "b14", "b15", "b16", "b17", "b18", "b19"};
    if (strPath.find("_ls_") != std::string::npos)
        return {30, 30};
    const std::string strStem = strPath.substr(strPath.rfind('/') + 1, 3);
    auto In = [&strPath](const char* pszFolder) { return strPath.find(pszFolder) != std::string::npos; };
    if (In("/Dynamics/") || In("/Tempo/") || (In("/BarlinesRepeats/") && wideBars.count(strStem) != 0))
        return {68, 30};
    if (In("/Clefs/") || In("/Ottavas/") || In("/KeySignatures/") || In("/TimeSignatures/") || In("/BarlinesRepeats/"))
        return {30, 45};
    return {30, 30};
}

TEST(PaletteImages, EveryUnmarkedRowLoadsInItsSizeFamily)
{
    const std::vector<ImageRow> rows = PaletteRows();
    ASSERT_EQ(rows.size(), 818u);
    int nFiles = 0;
    for (const ImageRow& row : rows) {
        const QString strPath = QString::fromStdString(row.strPath);
        if (MarkedWithoutFile(row.strPath)) {
            EXPECT_FALSE(QFile::exists(strPath)) << row.strPath;
            continue;
        }
        const QPixmap pixmap(strPath);
        ASSERT_FALSE(pixmap.isNull()) << row.nId << " " << row.strPath;
        EXPECT_EQ(pixmap.size(), FamilySize(row.strPath)) << row.strPath;
        ++nFiles;
    }
    EXPECT_EQ(nFiles, 753);
}

// The console, window and status-bar images: every row has its file but the consoles' two
// default buttons and the title buttons' grey state, which the catalogue marks as having none.
TEST(PaletteImages, ConsoleWindowAndStatusBarRowsLoad)
{
    int nRows = 0;
    for (const auto& [nId, pszPath] : BitmapList().m_bitmaps) {
        if (pszPath == nullptr)
            continue;
        const std::string strPath = pszPath;
        bool bGenerated = false;
        for (const char* pszFolder : {"midiconsole/", "miniconsole/", "statusbar/", "sub_window/"})
            bGenerated = bGenerated || strPath.rfind(std::string(":/icons/") + pszFolder, 0) == 0;
        if (!bGenerated)
            continue;
        ++nRows;
        const bool bMarked =
            strPath.find("btnDefaultTempo") != std::string::npos
            || strPath.find("btnRestoreDefaults") != std::string::npos
            || (strPath.find("sub_window/") != std::string::npos && strPath.find("_grey.svg") != std::string::npos);
        const QPixmap pixmap(QString::fromStdString(strPath));
        EXPECT_EQ(pixmap.isNull(), bMarked) << nId << " " << strPath;
    }
    EXPECT_EQ(nRows, 82 + 51 + 30 + 16);
    const QPixmap statusBar(QString::fromUtf8(BitmapList().m_bitmaps.at(40901)));
    EXPECT_EQ(statusBar.size(), QSize(30, 20));
}

// The three states of a symbol differ, so a disabled or pressed button shows its state.
TEST(PaletteImages, TheStatesOfATripleRenderDifferently)
{
    for (int32_t nColor : {41229, 41501, 41000, 64354, 41441}) {
        const QImage color = QPixmap(QString::fromUtf8(BitmapList().m_bitmaps.at(nColor))).toImage();
        const QImage white = QPixmap(QString::fromUtf8(BitmapList().m_bitmaps.at(nColor + 1))).toImage();
        const QImage grey = QPixmap(QString::fromUtf8(BitmapList().m_bitmaps.at(nColor + 2))).toImage();
        ASSERT_FALSE(color.isNull()) << nColor;
        EXPECT_NE(color, white) << nColor;
        EXPECT_NE(color, grey) << nColor;
        EXPECT_NE(white, grey) << nColor;
    }
}

// The ground a picture is shown on, from the state its file name ends in: the window of the
// light or the dark theme at rest and disabled, the hover colour under the mouse, the blue of
// a pressed button for the pressed pictures and the white ones (which both themes show there).
QColor GroundOf(const std::string& strPath)
{
    const bool bDark =
        strPath.find("DM") != std::string::npos
        || (strPath.find("/statusbar/") != std::string::npos && strPath.find(".svg") != std::string::npos);
    auto Has = [&strPath](const char* pszState) { return strPath.find(pszState) != std::string::npos; };
    if (Has("_down") || Has("_white"))
        return QColor(0x0b, 0x74, 0xc3);
    if (Has("_over") && !Has("_up_over"))
        return bDark ? QColor(0x00, 0x00, 0x00) : QColor(0xd4, 0xd4, 0xd4);
    return bDark ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xec, 0xec, 0xec);
}

// With VQ_SCREENSHOT naming a file, writes every image that has a file (the palette images
// in their three states first), each on the ground of its state, so that a picture that
// vanishes there shows as an empty cell.
TEST(PaletteImages, ContactSheet)
{
    const QString strOut = qEnvironmentVariable("VQ_SCREENSHOT");
    if (strOut.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    std::vector<ImageRow> rows = PaletteRows();
    for (const auto& [nId, pszPath] : BitmapList().m_bitmaps)
        if (pszPath != nullptr && std::string(pszPath).rfind(":/icons/palettes/", 0) != 0
            && QFile::exists(QString::fromUtf8(pszPath)))
            rows.push_back({nId, pszPath});
    constexpr int kCellWidth = 74;
    constexpr int kCellHeight = 50;
    constexpr int kColumns = 24;
    QImage sheet(kColumns * kCellWidth, static_cast<int>((rows.size() + kColumns - 1) / kColumns) * kCellHeight,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&sheet);
    int n = 0;
    for (const ImageRow& row : rows) {
        const QPixmap pixmap(QString::fromStdString(row.strPath));
        const QPoint cell((n % kColumns) * kCellWidth, (n / kColumns) * kCellHeight);
        painter.fillRect(QRect(cell + QPoint(1, 1), QSize(kCellWidth - 2, kCellHeight - 2)), GroundOf(row.strPath));
        painter.drawPixmap(cell + QPoint(3, 3), pixmap);
        ++n;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(strOut));
}

} // namespace
} // namespace vq
