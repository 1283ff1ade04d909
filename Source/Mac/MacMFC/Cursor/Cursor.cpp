/*
 * Creates cursors and keeps them in one map from id to object, which owns them. The loaders of the
 * two derived classes create and cache an object without looking for an earlier one, so the lookup
 * in CCursor has to come before them. The map is made on first use and removed by FreeCursors,
 * after which a new one can start. Deleting a cursor leaves a pointer that a caller still holds
 * dangling, so callers must drop theirs first.
 */
#include "Mac/MacMFC/Cursor/Cursor.h"

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "ResourceTables/BitmapList.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <iterator>

namespace vq {

namespace {

struct StandardCursor
{
    int32_t nID;
    Qt::CursorShape shape;
};

// The standard Windows cursor ids. IDC_NO shows no cursor at all and IDC_HAND the open hand:
// the application's panning code relies on those shapes.
constexpr StandardCursor kStandardCursors[] = {
    {32512, Qt::ArrowCursor},     // IDC_ARROW
    {32513, Qt::IBeamCursor},     // IDC_IBEAM
    {32514, Qt::WaitCursor},      // IDC_WAIT
    {32515, Qt::CrossCursor},     // IDC_CROSS
    {32516, Qt::UpArrowCursor},   // IDC_UPARROW
    {32640, Qt::SizeAllCursor},   // IDC_SIZE
    {32641, Qt::ArrowCursor},     // IDC_ICON
    {32642, Qt::SizeFDiagCursor}, // IDC_SIZENWSE
    {32643, Qt::SizeBDiagCursor}, // IDC_SIZENESW
    {32644, Qt::SizeHorCursor},   // IDC_SIZEWE
    {32645, Qt::SizeVerCursor},   // IDC_SIZENS
    {32646, Qt::SizeAllCursor},   // IDC_SIZEALL
    {32648, Qt::BlankCursor},     // IDC_NO
    {32649, Qt::OpenHandCursor},  // IDC_HAND
    {32650, Qt::BusyCursor},      // IDC_APPSTARTING
    {32651, Qt::WhatsThisCursor}, // IDC_HELP
};

// Reads exactly nBytes; false on a short read.
bool ReadExactly(QFile& file, void* pBuffer, qint64 nBytes)
{
    return file.read(static_cast<char*>(pBuffer), nBytes) == nBytes;
}

bool ReadUInt16(QFile& file, uint16_t& nValue)
{
    unsigned char bytes[2];
    if (!ReadExactly(file, bytes, 2))
        return false;
    // The file stores the low byte first, and this holds on any machine: the bytes 0x10 0x00 give
    // 16.
    nValue = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool ReadInt16(QFile& file, int16_t& nValue)
{
    uint16_t nRaw = 0;
    if (!ReadUInt16(file, nRaw))
        return false;
    // Keeps the bits and changes only the sign: 0xFFFF becomes -1.
    nValue = static_cast<int16_t>(nRaw);
    return true;
}

} // namespace

CCursor::CursorMap* CCursor::sm_cursors = nullptr;

CCursor::CCursor(const QCursor& cursor) : m_cursor(cursor) {}

CCursor::~CCursor() = default;

CCursor::CursorMap& CCursor::MacGetCache()
{
    if (sm_cursors == nullptr)
        sm_cursors = new CursorMap;
    return *sm_cursors;
}

void CCursor::MacCacheCursor(int32_t nID, CCursor* pCursor)
{
    MacGetCache()[nID] = pCursor;
}

CCursor* CCursor::LoadCursorA(int32_t nID)
{
    CursorMap& cache = MacGetCache();
    const auto it = cache.find(nID);
    return it != cache.end() ? it->second : nullptr;
}

bool CCursor::DestroyCursor(CCursor* pCursor)
{
    if (pCursor == nullptr || sm_cursors == nullptr)
        return false;
    // The caller gives no id, so the map is searched by pointer. The pointer is only compared
    // until a match is found, so one that the map lacks is not dereferenced.
    for (auto it = sm_cursors->begin(); it != sm_cursors->end(); ++it) {
        if (it->second == pCursor) {
            sm_cursors->erase(it);
            delete pCursor;
            return true;
        }
    }
    return false;
}

void CCursor::FreeCursors()
{
    if (sm_cursors == nullptr)
        return;
    for (auto& entry : *sm_cursors)
        delete entry.second;
    delete sm_cursors;
    // Cleared so that MacGetCache makes a fresh map instead of using the deleted one.
    sm_cursors = nullptr;
}

CThemeCursor::CThemeCursor(Qt::CursorShape shape) : CCursor(QCursor(shape)), m_shape(shape) {}

bool CThemeCursor::SetCursor(QWidget* hWnd) const
{
    // The widget keeps its own copy of the QCursor, so it still shows the cursor after this object
    // is deleted.
    if (hWnd != nullptr)
        hWnd->setCursor(m_cursor);
    return true;
}

bool CThemeCursor::MacShapeForId(int32_t nID, Qt::CursorShape& shape)
{
    for (const StandardCursor& entry : kStandardCursors) {
        if (entry.nID == nID) {
            shape = entry.shape;
            return true;
        }
    }
    return false;
}

CCursor* CThemeCursor::LoadCursorA(int32_t nID)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // An id outside the table creates and caches nothing, which lets the caller go on to the
    // cursor files.
    if (!MacShapeForId(nID, shape))
        return nullptr;
    auto* pCursor = new CThemeCursor(shape);
    MacCacheCursor(nID, pCursor);
    return pCursor;
}

CNamedPixMapCursor::CNamedPixMapCursor() : CCursor(QCursor()) {}

bool CNamedPixMapCursor::SetCursor(QWidget* hWnd) const
{
    if (hWnd != nullptr)
        hWnd->setCursor(m_cursor);
    return true;
}

bool CNamedPixMapCursor::LoadWinCursor(const QString& strPath, WinCursor& cursor)
{
    if (strPath.isEmpty())
        return false;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A cheap test of the length before anything is read: 326 leaves 2 and passes, 328 leaves 0
    // and is refused.
    if (file.size() % 4 != 2)
        return false;
    // Read field by field in file order, so that padding in the struct plays no part; the hot spot
    // lies at bytes 10 and 12. The chain stops at the first short read, so a file needs at least
    // 70 bytes.
    return ReadUInt16(file, cursor.reserved) && ReadUInt16(file, cursor.type) && ReadUInt16(file, cursor.count)
           && ReadExactly(file, &cursor.width, 1) && ReadExactly(file, &cursor.height, 1)
           && ReadExactly(file, &cursor.colorCount, 1) && ReadExactly(file, &cursor.reservedByte, 1)
           && ReadInt16(file, cursor.xHotSpot) && ReadInt16(file, cursor.yHotSpot)
           && ReadExactly(file, cursor.rest, sizeof(cursor.rest));
}

CCursor* CNamedPixMapCursor::LoadCursorA(int32_t nID)
{
    const char* pszPath = BitmapList().m_cursors[nID];
    WinCursor header;
    if (pszPath == nullptr || !LoadWinCursor(QString::fromUtf8(pszPath), header))
        return nullptr;

    // The image is loaded separately by the same id; the header read above supplies only the hot
    // spot.
    const CBitmap bitmap(static_cast<uint32_t>(nID), CBitmap::Cursor);
    const QPixmap& pixmap = bitmap;
    auto* pCursor = new CNamedPixMapCursor;
    // The constructor leaves a default cursor in place, so the real one is stored here before the
    // object is cached.
    pCursor->m_cursor = QCursor(pixmap, header.xHotSpot, header.yHotSpot);
    MacCacheCursor(nID, pCursor);
    return pCursor;
}

} // namespace vq
