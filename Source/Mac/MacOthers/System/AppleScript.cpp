#include "Mac/MacOthers/System/AppleScript.h"

#include "Mac/MacMFC/GlobalFunctions.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace vq {

namespace {

// Shown whatever the not-implemented switch of the environment says: the user asked for
// something that does not happen.
void ShowNotImplementedNotice()
{
    const QByteArray text = QCoreApplication::translate("QObject", "Not implemented yet. ").toUtf8();
    AfxShowMessageBox(text.constData(), nullptr, kMbIconExclamation | kMbOk);
}

} // namespace

CAppleScript::CAppleScript()
{
    ShowNotImplementedNotice();
}

CAppleScript::~CAppleScript()
{
    ShowNotImplementedNotice();
}

bool CAppleScript::DoScript(const char*)
{
    ShowNotImplementedNotice();
    return false;
}

} // namespace vq
