#pragma once
// The Win32 clipboard functions over the system pasteboard. Two formats are carried:
// kClipboardText, NUL-terminated UTF-8 in a movable-memory handle (VQ_LocalAlloc), and
// kClipboardImage, a QPixmap object. Results follow the Windows conventions: 1 or 0, the
// handle or null.

class QWidget;

namespace vq {

constexpr unsigned int kClipboardText = 1;
constexpr unsigned int kClipboardImage = 8;

// Makes the pasteboard object on first use; 1 when it exists afterwards.
int OpenClipboard(QWidget* hWndNewOwner);
// The pasteboard object stays; always 1.
int CloseClipboard();
int EmptyClipboard();
int IsClipboardFormatAvailable(unsigned int uFormat);

// Text: a new memory handle the caller releases with VQ_LocalFree. Image: a new QPixmap the
// caller deletes. Null when the clipboard has nothing of that format.
void* GetClipboardData(unsigned int uFormat);

// The handle stays the caller's; returns it when the clipboard took the data, else null.
void* SetClipboardData(unsigned int uFormat, void* hMem);

} // namespace vq
