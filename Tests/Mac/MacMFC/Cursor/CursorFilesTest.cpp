#include "Mac/MacMFC/Cursor/Cursor.h"
#include "ResourceTables/BitmapList.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vq {
namespace {

// The two cursor paths that have no file.
const std::set<std::string> kWithoutFile = {":/cursors/palettes/SArrows.cur", ":/cursors/palettes/PBSelect.cur"};

struct CursorRow
{
    int32_t nId;
    std::string strPath;
};

std::vector<CursorRow> CursorRows()
{
    std::vector<CursorRow> rows;
    for (const auto& [nId, pszPath] : BitmapList().m_cursors)
        if (pszPath != nullptr)
            rows.push_back({nId, pszPath});
    return rows;
}

// Every cursor path with a file holds one 32 x 32 image whose hot spot the named-cursor
// loader hands on; the loader reads the header, the image comes through Qt's decoder.
TEST(CursorFiles, EveryCursorLoadsWithItsHotSpot)
{
    const std::vector<CursorRow> rows = CursorRows();
    ASSERT_EQ(rows.size(), 427u);
    CCursor::FreeCursors();
    for (const CursorRow& row : rows) {
        QFile file(QString::fromStdString(row.strPath));
        if (kWithoutFile.count(row.strPath) != 0) {
            EXPECT_FALSE(file.exists()) << row.strPath;
            EXPECT_EQ(CNamedPixMapCursor::LoadCursorA(row.nId), nullptr) << row.nId;
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << row.strPath;
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.size() % 4, 2) << row.strPath;
        ASSERT_GE(bytes.size(), 70) << row.strPath;
        const int xHot = qFromLittleEndian<quint16>(bytes.constData() + 10);
        const int yHot = qFromLittleEndian<quint16>(bytes.constData() + 12);
        EXPECT_TRUE(xHot >= 0 && xHot < 32 && yHot >= 0 && yHot < 32) << row.strPath;
        const QPixmap pixmap(QString::fromStdString(row.strPath));
        EXPECT_EQ(pixmap.size(), QSize(32, 32)) << row.strPath;

        CCursor* pCursor = CNamedPixMapCursor::LoadCursorA(row.nId);
        ASSERT_NE(pCursor, nullptr) << row.nId;
        EXPECT_EQ(pCursor->GetQCursor().hotSpot(), QPoint(xHot, yHot)) << row.strPath;
    }
    CCursor::FreeCursors();
}

// The insert and delete cursors of one symbol differ by their mark, and different symbols
// by their pictures.
TEST(CursorFiles, PairsAndSymbolsLookDifferent)
{
    auto Image = [](const char* pszPath) { return QImage(QString::fromLatin1(pszPath)); };
    const QImage insert = Image(":/cursors/palettes/1NN004_ins.cur");
    const QImage remove = Image(":/cursors/palettes/1NN004_del.cur");
    const QImage rest = Image(":/cursors/palettes/1RR004_ins.cur");
    ASSERT_FALSE(insert.isNull());
    EXPECT_NE(insert, remove);
    EXPECT_NE(insert, rest);
}

// The ink of a cursor picture: the pixels darker than the white halo around them (thin lines
// come out grey), without the "+" or "x" mark in the top left corner.
struct Ink
{
    QImage image;
    bool At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || (x < 8 && y < 8))
            return false;
        const QRgb pixel = image.pixel(x, y);
        return qAlpha(pixel) > 64 && qGray(pixel) < 200;
    }
    QRect Box() const
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // The pixels connected to the leftmost ink: the note, without a tuplet's digit beside it.
    std::vector<QPoint> FirstShape() const
    {
        std::vector<QPoint> shape;
        std::set<std::pair<int, int>> seen;
        for (int x = 0; x < image.width() && shape.empty(); ++x)
            for (int y = 0; y < image.height() && shape.empty(); ++y)
                if (At(x, y)) {
                    std::vector<QPoint> stack{QPoint(x, y)};
                    seen.insert({x, y});
                    while (!stack.empty()) {
                        const QPoint point = stack.back();
                        stack.pop_back();
                        shape.push_back(point);
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const QPoint next = point + QPoint(dx, dy);
                                if (At(next.x(), next.y()) && seen.insert({next.x(), next.y()}).second)
                                    stack.push_back(next);
                            }
                    }
                }
        return shape;
    }
};

QPoint HotSpot(const std::string& strPath)
{
    QFile file(QString::fromStdString(strPath));
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray bytes = file.read(14);
    if (bytes.size() < 14)
        return {-1, -1};
    return {qFromLittleEndian<quint16>(bytes.constData() + 10), qFromLittleEndian<quint16>(bytes.constData() + 12)};
}

// The head of a note: the ink of its first shape left of the stem; a note without a stem
// (whole note, breve with its bars, a cluster of heads) is all head.
QRect HeadBox(const Ink& ink)
{
    const std::vector<QPoint> shape = ink.FirstShape();
    QRect box;
    for (const QPoint& point : shape)
        box |= QRect(point, QSize(1, 1));
    if (box.height() < 2 * box.width())
        return ink.Box();
    // The stem is the column with the most ink.
    std::vector<int> columns(64, 0);
    for (const QPoint& point : shape)
        ++columns[static_cast<size_t>(point.x())];
    const int stemX = static_cast<int>(std::max_element(columns.begin(), columns.end()) - columns.begin());
    QRect head;
    for (const QPoint& point : shape)
        if (point.x() < stemX)
            head |= QRect(point, QSize(1, 1));
    return head;
}

// A note, rest or accidental cursor puts its hot spot where the symbol lands: inside the
// note's head (the pitch is taken there, not on the stem above it) or inside the drawn
// rest or accidental; the magnifier's is the centre of its lens.
TEST(CursorFiles, HotSpotsLieWhereTheSymbolLands)
{
    static const QRegularExpression reNote(QStringLiteral("/([1-8]NN\\d{3}|1NCLUST)_(ins|del)\\.cur$"));
    static const QRegularExpression reSymbol(QStringLiteral("/(1RR\\d{3}|1RCUSTM|1NACC[A-Z]+)_(ins|del)\\.cur$"));
    int nNotes = 0;
    int nSymbols = 0;
    for (const CursorRow& row : CursorRows()) {
        const QString strPath = QString::fromStdString(row.strPath);
        const bool bNote = reNote.match(strPath).hasMatch();
        if (!bNote && !reSymbol.match(strPath).hasMatch())
            continue;
        const Ink ink{QImage(strPath)};
        ASSERT_FALSE(ink.image.isNull()) << row.strPath;
        const QPoint hot = HotSpot(row.strPath);
        const QRect box = bNote ? HeadBox(ink) : ink.Box();
        EXPECT_TRUE(box.contains(hot)) << row.strPath << ": hot spot (" << hot.x() << ", " << hot.y()
                                       << ") outside the " << (bNote ? "head" : "symbol") << " box (" << box.left()
                                       << ", " << box.top() << ") to (" << box.right() << ", " << box.bottom() << ")";
        ++(bNote ? nNotes : nSymbols);
    }
    EXPECT_EQ(nNotes, 72);
    EXPECT_EQ(nSymbols, 30);

    // From the lens's centre, the ring is about as far in every direction.
    const char* pszZoom = ":/cursors/palettes/Zoom.cur";
    const Ink zoom{QImage(QString::fromLatin1(pszZoom))};
    ASSERT_FALSE(zoom.image.isNull());
    const QPoint hot = HotSpot(pszZoom);
    auto Reach = [&](int dx, int dy) {
        for (int n = 1; n < 16; ++n)
            if (zoom.At(hot.x() + n * dx, hot.y() + n * dy))
                return n;
        return 99;
    };
    EXPECT_FALSE(zoom.At(hot.x(), hot.y()));
    EXPECT_LE(std::abs(Reach(-1, 0) - Reach(1, 0)), 2) << Reach(-1, 0) << " " << Reach(1, 0);
    EXPECT_LE(std::abs(Reach(0, -1) - Reach(0, 1)), 2) << Reach(0, -1) << " " << Reach(0, 1);
    EXPECT_LT(Reach(1, 0), 16);
}

// With VQ_SCREENSHOT naming a file, writes a sheet of every cursor, its hot spot marked red.
TEST(CursorFiles, ContactSheet)
{
    const QString strOut = qEnvironmentVariable("VQ_SCREENSHOT");
    if (strOut.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    const std::vector<CursorRow> rows = CursorRows();
    constexpr int kCell = 40;
    constexpr int kColumns = 24;
    QImage sheet(kColumns * kCell, static_cast<int>((rows.size() + kColumns - 1) / kColumns) * kCell,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&sheet);
    int n = 0;
    for (const CursorRow& row : rows) {
        const QPoint origin((n % kColumns) * kCell + 4, (n / kColumns) * kCell + 4);
        ++n;
        QFile file(QString::fromStdString(row.strPath));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        painter.drawImage(origin, QImage::fromData(bytes));
        const QPoint hot(qFromLittleEndian<quint16>(bytes.constData() + 10),
                         qFromLittleEndian<quint16>(bytes.constData() + 12));
        painter.fillRect(QRect(origin + hot - QPoint(1, 1), QSize(3, 3)), Qt::red);
    }
    painter.end();
    EXPECT_TRUE(sheet.save(strOut));
}

} // namespace
} // namespace vq
