/*
 * Maps the clipboard calls onto the one shared pasteboard object, CMacPasteboard::sClipboard.
 * OpenClipboard or a format query creates it; clearing, reading and writing fail while it is
 * missing. Text crosses as UTF-8 bytes in a memory handle, whereas an image crosses as a plain
 * QPixmap pointer in the same void* argument, so the format decides how the pointer is read.
 */
#include "Mac/MacMFC/GDI/Clipboard.h"

#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacOthers/System/Gui/MacPasteboard.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <cstring>
#include <memory>

namespace vq {

int OpenClipboard(QWidget*)
{
    if (!CMacPasteboard::sClipboard)
        CMacPasteboard::CreateClipboard();
    return CMacPasteboard::sClipboard ? 1 : 0;
}

int CloseClipboard()
{
    return 1;
}

int EmptyClipboard()
{
    if (!CMacPasteboard::sClipboard)
        return 0;
    return CMacPasteboard::sClipboard->Clear() ? 1 : 0;
}

int IsClipboardFormatAvailable(unsigned int uFormat)
{
    // A query works before OpenClipboard, because it makes the pasteboard itself.
    if (!CMacPasteboard::sClipboard && !CMacPasteboard::CreateClipboard())
        return 0;
    switch (uFormat) {
    case kClipboardImage:
        return CMacPasteboard::sClipboard->ContainsImage() ? 1 : 0;
    case kClipboardText:
        return CMacPasteboard::sClipboard->ContainsText() ? 1 : 0;
    default:
        return 0;
    }
}

void* GetClipboardData(unsigned int uFormat)
{
    CMacPasteboard* pasteboard = CMacPasteboard::sClipboard.get();
    if (pasteboard == nullptr)
        return nullptr;
    switch (uFormat) {
    case kClipboardImage:
        return pasteboard->CopyImage();
    case kClipboardText: {
        const std::unique_ptr<QString> text(pasteboard->CopyText());
        if (!text)
            return nullptr;
        const QByteArray utf8 = text->toUtf8();
        // The length counts bytes, not characters: "é" is two bytes and, with the NUL, needs a
        // block of three.
        const size_t length = static_cast<size_t>(utf8.size());
        void* hMem = VQ_LocalAlloc(0, length + 1);
        auto* data = static_cast<char*>(VQ_LocalLock(hMem));
        std::memcpy(data, utf8.constData(), length);
        data[length] = '\0';
        VQ_LocalUnlock(hMem);
        return hMem;
    }
    default:
        return nullptr;
    }
}

void* SetClipboardData(unsigned int uFormat, void* hMem)
{
    CMacPasteboard* pasteboard = CMacPasteboard::sClipboard.get();
    // Null means refusal here, so a caller cannot hand over a null handle to promise data for
    // later.
    if (hMem == nullptr || pasteboard == nullptr)
        return nullptr;
    switch (uFormat) {
    case kClipboardImage:
        // The pointer must be a QPixmap; a memory handle passed with this format would be read as
        // the wrong type.
        return pasteboard->PutImage(*static_cast<const QPixmap*>(hMem)) ? hMem : nullptr;
    case kClipboardText: {
        // The text ends at its NUL, but never beyond the handle's own bytes: a block that
        // lacks the NUL must not make us read past it.
        const auto* data = static_cast<const char*>(VQ_LocalLock(hMem));
        const size_t length = strnlen(data, VQ_LocalSize(hMem));
        const QString text = QString::fromUtf8(data, static_cast<qsizetype>(length));
        VQ_LocalUnlock(hMem);
        return pasteboard->PutText(&text) ? hMem : nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace vq
