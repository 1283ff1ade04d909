#include "Mac/MacMFC/Cursor/Cursor.h"
#include "ResourceTables/BitmapList.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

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
    for (const auto& [nId, pszPath] : g_BitmapList.m_cursors)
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
