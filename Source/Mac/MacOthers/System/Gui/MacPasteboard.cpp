/*
 * Reads and writes the system clipboard through Qt and caches whether it holds text or an image.
 * Queries refresh both flags through CheckForChanges() before relying on them, while the Put
 * methods set just their own flag.
 */
#include "Mac/MacOthers/System/Gui/MacPasteboard.h"

#include <QtCore/QMimeData>
#include <QtCore/QString>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

namespace vq {

std::unique_ptr<CMacPasteboard> CMacPasteboard::sClipboard;

CMacPasteboard::CMacPasteboard()
{
    // Reaches for QGuiApplication's clipboard, so the application object must exist before an
    // instance is made.
    CheckForChanges();
}

bool CMacPasteboard::CreateClipboard()
{
    if (sClipboard)
        return false;
    sClipboard = std::make_unique<CMacPasteboard>();
    return true;
}

void CMacPasteboard::CheckForChanges()
{
    // Qt may return null here, which counts as neither text nor image. The Clipboard mode leaves
    // the X11 mouse selection out.
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    m_bHasText = content != nullptr && content->hasText();
    m_bHasImage = content != nullptr && content->hasImage();
}

bool CMacPasteboard::Clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    return true;
}

bool CMacPasteboard::PutText(const QString* pText)
{
    if (pText == nullptr)
        return false;
    QGuiApplication::clipboard()->setText(*pText, QClipboard::Clipboard);
    m_bHasText = true;
    return true;
}

QString* CMacPasteboard::CopyText()
{
    CheckForChanges();
    // Checked first so that null means no text, while empty text would still come back as a
    // string.
    if (!m_bHasText)
        return nullptr;
    return new QString(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

bool CMacPasteboard::ContainsText()
{
    CheckForChanges();
    return m_bHasText;
}

bool CMacPasteboard::PutImage(const QPixmap& image)
{
    QGuiApplication::clipboard()->setPixmap(image, QClipboard::Clipboard);
    m_bHasImage = true;
    return true;
}

QPixmap* CMacPasteboard::CopyImage()
{
    CheckForChanges();
    if (!m_bHasImage)
        return nullptr;
    return new QPixmap(QGuiApplication::clipboard()->pixmap(QClipboard::Clipboard));
}

bool CMacPasteboard::ContainsImage()
{
    CheckForChanges();
    return m_bHasImage;
}

} // namespace vq
