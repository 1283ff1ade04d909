#pragma once
// Cursor objects. Windows code holds a cursor as a pointer to one of these; every cursor that
// is handed out lives in one process-wide cache keyed by its numeric id, so asking for the
// same id again returns the same object until DestroyCursor or FreeCursors. The standard
// Windows ids become Qt cursor shapes; the application's own ids become images read from
// the cursor files named by the bitmap resource table.

#include <QtGui/QCursor>

#include <cstdint>
#include <map>

class QString;
class QWidget;

namespace vq {

class CCursor
{
public:
    using CursorMap = std::map<int32_t, CCursor*>;

    explicit CCursor(const QCursor& cursor);
    virtual ~CCursor();
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    // Shows the cursor over the widget; true.
    virtual bool SetCursor(QWidget* hWnd) const = 0;

    const QCursor& GetQCursor() const { return m_cursor; }

    // The cached cursor of the id, or null.
    static CCursor* LoadCursorA(int32_t nID);
    // Removes the cursor from the cache and deletes it; false, without deleting, for a null
    // cursor or one the cache does not hold.
    static bool DestroyCursor(CCursor* pCursor);
    // Deletes every cached cursor and the cache.
    static void FreeCursors();

protected:
    // Stores the cursor under the id; a cursor the entry held before stays alive.
    static void MacCacheCursor(int32_t nID, CCursor* pCursor);
    static CursorMap& MacGetCache();

    QCursor m_cursor;

    static CursorMap* sm_cursors;
};

// A cursor of one of Qt's standard shapes, for the standard Windows cursor ids.
class CThemeCursor : public CCursor
{
public:
    explicit CThemeCursor(Qt::CursorShape shape);

    bool SetCursor(QWidget* hWnd) const override;
    Qt::CursorShape GetShape() const { return m_shape; }

    // A new cached cursor for a standard id; null, creating nothing, for any other id.
    static CCursor* LoadCursorA(int32_t nID);
    // The shape a standard id stands for; false for any other id.
    static bool MacShapeForId(int32_t nID, Qt::CursorShape& shape);

private:
    Qt::CursorShape m_shape;
};

// A cursor whose image and hot spot come from a Windows cursor file.
class CNamedPixMapCursor : public CCursor
{
public:
    // The start of a Windows cursor file; only the hot spot is used.
    struct WinCursor
    {
        uint16_t reserved = 0;
        uint16_t type = 0;
        uint16_t count = 0;
        uint8_t width = 0;
        uint8_t height = 0;
        uint8_t colorCount = 0;
        uint8_t reservedByte = 0;
        int16_t xHotSpot = 0;
        int16_t yHotSpot = 0;
        uint8_t rest[56] = {};
    };

    // A whole two-colour 32 by 32 cursor file; the loader accepts only lengths of this form.
    static constexpr int64_t kTwoColourCursorFileSize = 326;

    CNamedPixMapCursor();

    bool SetCursor(QWidget* hWnd) const override;

    // The cursor of an id of the cursor table, cached; null when its file cannot be read.
    static CCursor* LoadCursorA(int32_t nID);
    // Reads the header of the file; false when it cannot be opened, its length does not leave
    // 2 when divided by 4, or a read comes back short.
    static bool LoadWinCursor(const QString& strPath, WinCursor& cursor);
};

} // namespace vq
