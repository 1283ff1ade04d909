/*
 * Checks how cursors are made, cached, destroyed and shown, and how nested message records unwind.
 * LoadCursorA with a name takes an integer id dressed as a pointer and creates on demand: a theme
 * cursor for a standard id, a pixmap cursor for a palette id whose file path stands in BitmapList.
 * CCursor::LoadCursorA with a plain id creates nothing here, so the tests use it to see what the
 * cache holds. The cache and the path table outlive a single test, which is why the fixture
 * empties the one and erases its entry in the other.
 */
#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Cursor/MacCurrentMessage.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "ResourceTables/BitmapList.h"
#include "Support/CursorFile.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>

namespace vq::test_cursor {

// Packs the id into the pointer value itself, as MAKEINTRESOURCE does. The result points at no
// text and must not be read as a string.
const char* IdName(uintptr_t nID)
{
    return reinterpret_cast<const char*>(nID);
}

// Every test starts and ends with an empty cache and gives the palette ids it uses back.
class CursorTest : public ::testing::Test
{
protected:
    static constexpr int32_t kPaletteId = 29501;

    CursorTest() { CCursor::FreeCursors(); }
    ~CursorTest() override
    {
        CCursor::FreeCursors();
        // The table holds a raw pointer into m_strPath. This body runs before the members are
        // destroyed, so the entry goes while the text still exists.
        BitmapList().m_cursors.erase(kPaletteId);
    }

    // Writes the bytes as the cursor file of the palette id.
    void InstallCursorFile(const QByteArray& bytes)
    {
        const QString strPath = m_dir.filePath(QStringLiteral("pal_%1_ins.cur").arg(m_nFiles++));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes the buffered bytes, so the loader sees the full length.
        file.close();
        m_strPath = strPath.toStdString();
        // Assigning m_strPath can move its buffer, so the pointer is stored afresh after every
        // install.
        BitmapList().m_cursors[kPaletteId] = m_strPath.c_str();
    }

    QTemporaryDir m_dir;
    std::string m_strPath;
    int m_nFiles = 0;
};

TEST_F(CursorTest, StandardIdsGiveTheirShapesOnceEach)
{
    struct Case
    {
        uintptr_t nID;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor},   {32640, Qt::SizeAllCursor},
        {32641, Qt::ArrowCursor},     {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
        {32644, Qt::SizeHorCursor},   {32645, Qt::SizeVerCursor},   {32646, Qt::SizeAllCursor},
        {32648, Qt::BlankCursor},     {32649, Qt::OpenHandCursor},  {32650, Qt::BusyCursor},
        {32651, Qt::WhatsThisCursor},
    };
    for (const Case& c : cases) {
        CCursor* pFirst = LoadCursorA(nullptr, IdName(c.nID));
        auto* pTheme = dynamic_cast<CThemeCursor*>(pFirst);
        // The cast gives null for a missing cursor and for one of another class, so this check
        // covers both and guards the dereferences below.
        ASSERT_NE(pTheme, nullptr) << "id " << c.nID;
        EXPECT_EQ(pTheme->GetShape(), c.shape) << "id " << c.nID;
        EXPECT_EQ(pTheme->GetQCursor().shape(), c.shape) << "id " << c.nID;
        // The same pointer on a second request shows that the cursor came from the cache.
        EXPECT_EQ(LoadCursorA(nullptr, IdName(c.nID)), pFirst) << "id " << c.nID;
    }
    // The id is the low 16 bits of the name.
    EXPECT_EQ(LoadCursorA(nullptr, IdName(0x10000 + 32512)), LoadCursorA(nullptr, IdName(32512)));
}

TEST_F(CursorTest, UnknownIdsGiveNoCursor)
{
    // 32517 and 32647 lie in gaps of the standard list, and 29502 follows the fixture's palette id
    // but has no path.
    for (uintptr_t nID : {0u, 32517u, 32647u, 29502u}) {
        EXPECT_EQ(LoadCursorA(nullptr, IdName(nID)), nullptr) << "id " << nID;
        EXPECT_EQ(CThemeCursor::LoadCursorA(static_cast<int32_t>(nID)), nullptr) << "id " << nID;
    }
    // Asking for an unknown id can leave a null entry in the path table, so the four ids are
    // erased again.
    BitmapList().m_cursors.erase(29502);
    BitmapList().m_cursors.erase(32517);
    BitmapList().m_cursors.erase(32647);
    BitmapList().m_cursors.erase(0);
}

TEST_F(CursorTest, PaletteCursorTakesItsHotSpotFromTheFile)
{
    // The two coordinates differ, so a loader that swapped x and y would fail here.
    InstallCursorFile(test::TwoColourCursorFile(5, 27));
    CCursor* pCursor = LoadCursorA(nullptr, IdName(kPaletteId));
    ASSERT_NE(dynamic_cast<CNamedPixMapCursor*>(pCursor), nullptr);
    EXPECT_EQ(pCursor->GetQCursor().hotSpot(), QPoint(5, 27));
    EXPECT_EQ(pCursor->GetQCursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(LoadCursorA(nullptr, IdName(kPaletteId)), pCursor);
}

TEST_F(CursorTest, FilesOfAWrongLengthAreRefusedAndNotCached)
{
    struct Case
    {
        const char* pszName;
        QByteArray bytes;
    };
    // The good file has 326 bytes: one more gives the 327 case, and left(325) drops its last byte.
    const QByteArray good = test::TwoColourCursorFile(3, 4);
    const Case cases[] = {
        {"327 bytes", good + QByteArray(1, '\0')},
        {"328 bytes", good + QByteArray(2, '\0')},
        {"325 bytes", good.left(325)},
        {"header cut short", good.left(30)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        InstallCursorFile(c.bytes);
        CNamedPixMapCursor::WinCursor header;
        EXPECT_FALSE(CNamedPixMapCursor::LoadWinCursor(QString::fromStdString(m_strPath), header)) << c.pszName;
        EXPECT_EQ(LoadCursorA(nullptr, IdName(kPaletteId)), nullptr) << c.pszName;
        EXPECT_EQ(CCursor::LoadCursorA(kPaletteId), nullptr) << c.pszName;
    }
    // A 330-byte file still qualifies by length; the loader reads only the header.
    InstallCursorFile(good + QByteArray(4, '\0'));
    CNamedPixMapCursor::WinCursor header;
    EXPECT_TRUE(CNamedPixMapCursor::LoadWinCursor(QString::fromStdString(m_strPath), header));
    EXPECT_EQ(header.xHotSpot, 3);
    EXPECT_EQ(header.yHotSpot, 4);

    // Nothing was cached, so a repaired file is read on the next request.
    InstallCursorFile(good);
    EXPECT_NE(LoadCursorA(nullptr, IdName(kPaletteId)), nullptr);
}

TEST_F(CursorTest, MissingFilesAndPathsGiveNoCursor)
{
    EXPECT_EQ(LoadCursorA(nullptr, IdName(kPaletteId)), nullptr); // no path: the lookup adds a null one
    EXPECT_TRUE(BitmapList().m_cursors.count(kPaletteId) == 1);
    m_strPath = m_dir.filePath(QStringLiteral("absent.cur")).toStdString();
    BitmapList().m_cursors[kPaletteId] = m_strPath.c_str();
    EXPECT_EQ(LoadCursorA(nullptr, IdName(kPaletteId)), nullptr);
}

TEST_F(CursorTest, DestroyCursorDeletesOnlyCachedCursors)
{
    // This cursor lives on the stack, so deleting it would be undefined behaviour. DestroyCursor
    // has to find a cursor in the cache before it deletes it.
    CThemeCursor uncached(Qt::CrossCursor);
    EXPECT_FALSE(DestroyCursor(&uncached));
    EXPECT_EQ(uncached.GetShape(), Qt::CrossCursor); // still alive
    EXPECT_FALSE(DestroyCursor(nullptr));

    CCursor* pArrow = LoadCursorA(nullptr, IdName(32512));
    // pArrow dangles from here on. The new cursor below is compared with null only, since the
    // allocator may hand out the same address again.
    EXPECT_TRUE(DestroyCursor(pArrow));
    EXPECT_EQ(CCursor::LoadCursorA(32512), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IdName(32512)), nullptr); // made anew
}

TEST_F(CursorTest, FreeCursorsEmptiesTheCache)
{
    LoadCursorA(nullptr, IdName(32512));
    LoadCursorA(nullptr, IdName(32513));
    CCursor::FreeCursors();
    EXPECT_EQ(CCursor::LoadCursorA(32512), nullptr);
    EXPECT_EQ(CCursor::LoadCursorA(32513), nullptr);
    CCursor::FreeCursors(); // twice is harmless
}

TEST_F(CursorTest, SetCursorShowsTheCursorOverTheWidget)
{
    QWidget widget;
    // Both calls return null, the second one even after a cursor was set, so the result doesn't
    // name the previous cursor. A null cursor leaves the widget's shape alone.
    EXPECT_EQ(SetCursor(LoadCursorA(nullptr, IdName(32649)), &widget), nullptr);
    EXPECT_EQ(widget.cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(SetCursor(nullptr, &widget), nullptr);
    EXPECT_EQ(widget.cursor().shape(), Qt::OpenHandCursor);
}

TEST(MacCurrentMessageTest, NestedDispatchesUnwindInOrder)
{
    EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);
    tagMSG outer{nullptr, 0x0201, 1, 2};
    tagMSG inner{nullptr, 0x0100, 3, 4};
    {
        // The records are compared by message address, so the messages are declared first and
        // outlive them.
        CMacCurrentMessage outerRecord(&outer);
        EXPECT_EQ(CWnd::GetCurrentMessage(), &outer);
        {
            CMacCurrentMessage innerRecord(&inner);
            EXPECT_EQ(CWnd::GetCurrentMessage(), &inner);
            EXPECT_EQ(CMacCurrentMessage::Get(), &inner);
        }
        EXPECT_EQ(CWnd::GetCurrentMessage(), &outer);
    }
    EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);
}

} // namespace vq::test_cursor
