#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"

#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include "ui_VQQtSplashDialog.h"

#include <QtGui/QPixmap>

namespace vq {

namespace {

using SplashForm = VQQtUIImpl<Ui::VQQtSplashDialog>;

Ui::VQQtSplashDialog* FormOf(VQQtUI* pUi)
{
    return static_cast<Ui::VQQtSplashDialog*>(pUi->GetForm());
}

} // namespace

VQQtSplashDialog::VQQtSplashDialog(QWidget* pParent) : QDialog(pParent), m_pUi(new SplashForm)
{
    m_pUi->SetupUi(this);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The logo is a resource of the theme; until it is there the label stays empty.
    FormOf(m_pUi)->logoLabel->setPixmap(QPixmap(QStringLiteral(":/logo/VQ64Logo.png")));
}

VQQtSplashDialog::~VQQtSplashDialog()
{
    delete m_pUi;
}

void VQQtSplashDialog::SetMessage(const CString& strMessage)
{
    FormOf(m_pUi)->label->setText(QString::fromUtf8(strMessage.GetString()));
}

} // namespace vq
