// Services of the application that other code calls: web addresses, the hand-over of the
// playback engine's notifications and the idle test, the factory velocities of dynamic marks
// and the menu search.

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "UI/UiLogging.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace vq {

namespace {

constexpr uint32_t kMsgTimer = 275;
// "A critical error has occurred. Please close all open files ...".
constexpr unsigned int kIdsCriticalError = 1176;

// Both users of this test must agree: these messages do not start idle work, and they are the ones
// offered to the playback engine before the usual translation.
bool IsPlaybackMessage(uint32_t nMessage)
{
    // 1290 is the engine's too, but no one listens for it.
    return (nMessage >= 1286 && nMessage <= 1289) || nMessage == 1291;
}

} // namespace

void CVelzaQuorn4App::ShowWWWAddress(unsigned int nID)
{
    CString strAddress;
    if (strAddress.LoadStringA(nID))
        ShowWWWAddress(static_cast<const char*>(strAddress));
}

void CVelzaQuorn4App::ShowWWWAddress(const char* pszAddress)
{
    // A null address becomes an empty text, which has no scheme and so ends in the refusal below.
    const QString text = pszAddress != nullptr ? QString::fromUtf8(pszAddress) : QString();
    const QUrl url(text, QUrl::TolerantMode);
    // Tolerant parsing mends stray characters but adds no scheme, so an address that begins with
    // www is refused here, like a mail address.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        qCWarning(lcUi, "Web address \"%s\" is not an http or https address: not opened", qUtf8Printable(text));
        return;
    }
    QDesktopServices::openUrl(url);
}

bool CVelzaQuorn4App::IsIdleMessage(tagMSG* pMsg)
{
    // As in MFC, false means that the message starts no new round of idle work; timer ticks and
    // engine notifications would otherwise keep it running.
    if (pMsg != nullptr && (IsPlaybackMessage(pMsg->message) || pMsg->message == kMsgTimer))
        return false;
    return CWinApp::IsIdleMessage(pMsg);
}

bool CVelzaQuorn4App::VQPreTranslateMessage(tagMSG* pMsg)
{
    if (pMsg == nullptr || !IsPlaybackMessage(pMsg->message))
        return false;
    return CMidiPlayback::GetInstance().PreTranslateMessage(pMsg);
}

bool CVelzaQuorn4App::PreTranslateMessage(tagMSG* pMsg)
{
    // The box is raised after the handlers have ended, when the exception is already released. A
    // message that threw counts as handled, so it is not passed on.
    bool bFailed = false;
    try {
        if (VQPreTranslateMessage(pMsg))
            return true;
        return CWinApp::PreTranslateMessage(pMsg);
    } catch (CException* pException) {
        pException->Delete();
        bFailed = true;
    } catch (const std::exception& exception) {
        qCWarning(lcUi, "Message %u failed: %s", pMsg != nullptr ? pMsg->message : 0U, exception.what());
        bFailed = true;
    }
    if (bFailed)
        AfxMessageBox(kIdsCriticalError, kMbIconStop, static_cast<unsigned int>(-1));
    return true;
}

uint8_t GetDefaultDynaVal(uint8_t nKind)
{
    return static_cast<uint8_t>(CDynaSymbolChunk::GetDefaultDynaVal(nKind));
}

// Searches depth first and returns the menu that directly holds the item, not the item itself: for
// a command inside Edit > Find the result is the Find menu.
CMenu* FindSubMenu(CMenu* pMenu, int nID)
{
    if (pMenu == nullptr)
        return nullptr;
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        const uint32_t nItemID = pMenu->GetMenuItemID(i);
        if (nItemID == 0)
            continue;
        // Separators have the id 0 and entries that open a submenu the id -1, so neither can
        // match; the latter are searched in turn.
        if (nItemID == static_cast<uint32_t>(-1)) {
            if (CMenu* pFound = FindSubMenu(pMenu->GetSubMenu(i), nID))
                return pFound;
            continue;
        }
        if (nItemID == static_cast<uint32_t>(nID))
            return pMenu;
    }
    return nullptr;
}

} // namespace vq
