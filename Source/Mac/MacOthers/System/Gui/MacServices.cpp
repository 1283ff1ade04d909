#include "Mac/MacOthers/System/Gui/MacServices.h"

#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdlib>
#endif

#include <cstring>

namespace vq {

namespace {

#if QT_CONFIG(xcb)
// The X client library comes into the process with Qt's GUI library; it is looked up there
// so that the program needs no link of its own to it, and a missing one means no X.
template <typename Function>
Function* FindXcbFunction(const char* pszName)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, pszName));
}

bool IsXLockModifierOn(xcb_connection_t* pConnection)
{
    auto* pGetSetup = FindXcbFunction<decltype(xcb_get_setup)>("xcb_get_setup");
    auto* pRootsIterator = FindXcbFunction<decltype(xcb_setup_roots_iterator)>("xcb_setup_roots_iterator");
    auto* pQueryPointer = FindXcbFunction<decltype(xcb_query_pointer)>("xcb_query_pointer");
    auto* pQueryPointerReply = FindXcbFunction<decltype(xcb_query_pointer_reply)>("xcb_query_pointer_reply");
    if (pGetSetup == nullptr || pRootsIterator == nullptr || pQueryPointer == nullptr || pQueryPointerReply == nullptr)
        return false;
    const xcb_setup_t* pSetup = pGetSetup(pConnection);
    if (pSetup == nullptr)
        return false;
    const xcb_screen_iterator_t screens = pRootsIterator(pSetup);
    if (screens.rem == 0 || screens.data == nullptr)
        return false;
    // The pointer query reports the keyboard's modifier state with it; Caps Lock is the Lock
    // modifier.
    xcb_query_pointer_reply_t* pReply =
        pQueryPointerReply(pConnection, pQueryPointer(pConnection, screens.data->root), nullptr);
    if (pReply == nullptr)
        return false;
    const bool bLocked = (pReply->mask & XCB_MOD_MASK_LOCK) != 0;
    std::free(pReply);
    return bLocked;
}
#endif

} // namespace

bool IsCapslockOn()
{
#if QT_CONFIG(xcb)
    const auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (pApp == nullptr)
        return false;
    const auto* pX11 = pApp->nativeInterface<QNativeInterface::QX11Application>();
    if (pX11 == nullptr || pX11->connection() == nullptr)
        return false;
    return IsXLockModifierOn(pX11->connection());
#else
    return false;
#endif
}

bool IsInDarkMode()
{
    // Qt offers no colour-scheme query here; the variable lets a user or a desktop session say
    // which appearance it shows.
    const QByteArray appearance = qgetenv(kAppearanceVariable);
    if (appearance == "dark")
        return true;
    if (appearance == "light")
        return false;
    if (!appearance.isEmpty())
        qCWarning(lcCore) << kAppearanceVariable << "is neither \"dark\" nor \"light\":" << appearance
                          << "- the palette decides";
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool IsChromeOS()
{
    return false;
}

void OpenFileThroughGarcon(const char*) {}

void DisableAutomaticWindowTabbing() {}

int PathRemoveFileSpec(char* pszPath)
{
    if (pszPath == nullptr)
        return 0;
    char* pSlash = std::strrchr(pszPath, '/');
    if (pSlash == nullptr)
        return 0;
    *pSlash = '\0';
    return static_cast<int>(pSlash - pszPath);
}

CString IncreaseNumberOfDots(const CString& strText, int nMaximum)
{
    // A maximum below 1 has no count of dots to cycle through.
    if (strText.IsEmpty() || strText[strText.GetLength() - 1] != '.' || nMaximum <= 0)
        return strText;
    CString strResult = strText;
    const int nDots = strResult.Remove('.');
    int nNew = (nDots + 1) % nMaximum;
    if (nNew < 2)
        nNew = 1;
    strResult += CString('.', nNew);
    return strResult;
}

void Mac_OpenFile(const char* pszPath)
{
    const QUrl url = QUrl::fromLocalFile(QString::fromUtf8(pszPath ? pszPath : ""));
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcCore).noquote() << "Failed to open url" << url.toString();
}

} // namespace vq
