#pragma once
// The system clipboard for text and images, behind the Win32 clipboard functions. One
// process-wide instance, made on first use and kept to program exit. The two flags say what
// the clipboard held at the last look; every query looks again, since other programs change
// the clipboard at any time.

#include <memory>

class QPixmap;
class QString;

namespace vq {

class CMacPasteboard
{
public:
    CMacPasteboard();

    // False when the instance exists already; otherwise makes it and returns true.
    static bool CreateClipboard();

    void CheckForChanges();

    bool Clear();

    // A null text gives false and leaves the clipboard alone.
    bool PutText(const QString* pText);
    // A new copy of the clipboard's text that the caller deletes, or null without text.
    QString* CopyText();
    bool ContainsText();

    bool PutImage(const QPixmap& image);
    // A new copy of the clipboard's image that the caller deletes, or null without one.
    QPixmap* CopyImage();
    bool ContainsImage();

    static std::unique_ptr<CMacPasteboard> sClipboard;

private:
    bool m_bHasText = false;
    bool m_bHasImage = false;
};

} // namespace vq
