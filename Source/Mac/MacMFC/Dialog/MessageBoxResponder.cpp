/*
 * Turns a Windows box type into a Qt message box, and the button pressed back into a Windows
 * answer code. Show asks the installed responder first and builds a real box only when there is
 * none. The responder is one pointer for the whole process, changed only by SetCurrent.
 */
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

namespace vq {

namespace {

// Message boxes are shown from the user-interface thread only.
CMessageBoxResponder* g_pCurrentResponder = nullptr;

QMessageBox::Icon IconOfType(uint32_t nType)
{
    // Only the icon bits count: type 0x34 gives 0x30 here, the warning icon, whatever its buttons
    // are.
    switch (nType & CMessageBoxResponder::kIconMask) {
    case CMessageBoxResponder::kIconStop:
        return QMessageBox::Critical;
    case CMessageBoxResponder::kIconQuestion:
        return QMessageBox::Question;
    case CMessageBoxResponder::kIconExclamation:
        return QMessageBox::Warning;
    case CMessageBoxResponder::kIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOfType(uint32_t nType)
{
    // The same type 0x34 gives 4 here, so Yes and No. A value outside the listed sets, such as 6,
    // gets a single OK button, just as kOk does.
    switch (nType & CMessageBoxResponder::kButtonsMask) {
    case CMessageBoxResponder::kOkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case CMessageBoxResponder::kAbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case CMessageBoxResponder::kYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case CMessageBoxResponder::kYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case CMessageBoxResponder::kRetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int AnswerOfButton(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return CMessageBoxResponder::kIdOk;
    case QMessageBox::Cancel:
        return CMessageBoxResponder::kIdCancel;
    case QMessageBox::Abort:
        return CMessageBoxResponder::kIdAbort;
    case QMessageBox::Retry:
        return CMessageBoxResponder::kIdRetry;
    case QMessageBox::Ignore:
        return CMessageBoxResponder::kIdIgnore;
    case QMessageBox::Yes:
        return CMessageBoxResponder::kIdYes;
    case QMessageBox::No:
        return CMessageBoxResponder::kIdNo;
    default:
        return CMessageBoxResponder::kNoAnswer;
    }
}

QString FromUtf8(const char* lpsz)
{
    // A null text or caption becomes an empty string.
    return QString::fromUtf8(lpsz != nullptr ? lpsz : "");
}

} // namespace

CMessageBoxResponder::~CMessageBoxResponder() = default;

CMessageBoxResponder* CMessageBoxResponder::SetCurrent(CMessageBoxResponder* pResponder)
{
    CMessageBoxResponder* pPrevious = g_pCurrentResponder;
    g_pCurrentResponder = pResponder;
    // A caller that keeps the returned pointer can put the earlier responder back, which lets
    // installations nest. A responder must be replaced here before it is destroyed, since the
    // pointer is used by the next Show.
    return pPrevious;
}

CMessageBoxResponder* CMessageBoxResponder::GetCurrent()
{
    return g_pCurrentResponder;
}

uint32_t CMessageBoxResponder::WithDefaultIcon(uint32_t nType)
{
    // An icon already named is kept, so 0x24 stays 0x24, while 4 becomes 0x34. Abort, Retry and
    // Ignore (2) and Retry and Cancel (5) stay without an icon. Show does not call this, so a
    // caller that wants the default icon applies it to the type first.
    if ((nType & kIconMask) != 0)
        return nType;
    switch (nType & kButtonsMask) {
    case kOk:
    case kOkCancel:
    case kYesNoCancel:
    case kYesNo:
        return nType | kIconExclamation;
    default:
        return nType;
    }
}

int CMessageBoxResponder::Show(QWidget* pParent, const char* lpszText, const char* lpszCaption, uint32_t nType)
{
    // The responder gets the texts and type unchanged, including a null caption; the parent is not
    // used.
    if (g_pCurrentResponder != nullptr)
        return g_pCurrentResponder->Respond(lpszText, lpszCaption, nType);

    // On the heap and watched: while the box runs its loop, its parent window may be closed
    // and deleted, and it takes its children with it. The box then counts as cancelled.
    QPointer<QMessageBox> pBox =
        new QMessageBox(IconOfType(nType), FromUtf8(lpszCaption), FromUtf8(lpszText), ButtonsOfType(nType), pParent);
    pBox->exec();
    if (pBox.isNull())
        return kNoAnswer;
    QAbstractButton* pClicked = pBox->clickedButton();
    const int nAnswer = pClicked != nullptr ? AnswerOfButton(pBox->standardButton(pClicked)) : kNoAnswer;
    // The answer is read before this because the clicked button belongs to the box and goes with
    // it. Without the delete, a box with a parent would stay until the parent is destroyed.
    delete pBox;
    return nAnswer;
}

} // namespace vq
