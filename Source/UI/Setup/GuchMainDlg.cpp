#include "UI/Setup/GuchMainDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QObject>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstring>
#include <string>

namespace vq {

namespace {

struct GuchForm
{
    QLineEdit* lineEditRoot = nullptr;
    QLineEdit* lineEditBass = nullptr;
    QLineEdit* lineEditKind = nullptr;
    QLineEdit* lineEditSetting = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* pDialog)
    {
        pDialog->setObjectName(QStringLiteral("CGuchMainDlg"));
        pDialog->setWindowTitle(QObject::tr("Guitar chord"));
        auto* pLayout = new QFormLayout(pDialog);
        const auto edit = [pDialog](const char* pszName) {
            auto* pEdit = new QLineEdit(pDialog);
            pEdit->setObjectName(QString::fromLatin1(pszName));
            return pEdit;
        };
        lineEditRoot = edit("lineEditRoot");
        lineEditBass = edit("lineEditBass");
        lineEditKind = edit("lineEditKind");
        lineEditSetting = edit("lineEditSetting");
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pDialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        pLayout->addRow(QObject::tr("Root"), lineEditRoot);
        pLayout->addRow(QObject::tr("Bass"), lineEditBass);
        pLayout->addRow(QObject::tr("Kind"), lineEditKind);
        pLayout->addRow(QObject::tr("Display"), lineEditSetting);
        pLayout->addRow(buttonBox);
    }
};

} // namespace

CGuitarChordChunk CGuchMainDlg::m_lastguch;

void CGuchMainDlg::MarkLastChordUnset()
{
    CGuitarChunkData& data = m_lastguch.GetData();
    CGuitarChunkData::SetChordDataString(data.addition, kUnsetMark, sizeof(data.addition));
}

CGuchMainDlg::CGuchMainDlg(int nIndex, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_data(m_lastguch.GetData()), m_nSetting(m_lastguch.GetDisplayMode()),
      m_nIndex(nIndex)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

VQQtDialog* CGuchMainDlg::CreateQtDialog()
{
    auto* pUI = new VQQtDialogUIImpl<GuchForm>();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    GuchForm* pForm = pUI->Ui();
    SetControlID(pForm->lineEditRoot, kIdRoot, 0);
    SetControlID(pForm->lineEditBass, kIdBass, 0);
    SetControlID(pForm->lineEditKind, kIdKind, 0);
    SetControlID(pForm->lineEditSetting, kIdSetting, 0);
    return pDialog;
}

void CGuchMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    int nRoot = m_data.root;
    int nBass = m_data.bass;
    // A kind read from a file may fill its field without an ending zero.
    CString strKind(std::string(m_data.kind, strnlen(m_data.kind, sizeof(m_data.kind))).c_str());
    DDX_Text(pDX, kIdRoot, nRoot);
    DDX_Text(pDX, kIdBass, nBass);
    DDX_Text(pDX, kIdKind, strKind);
    DDX_Text(pDX, kIdSetting, m_nSetting);
    m_data.root = static_cast<unsigned char>(std::clamp(nRoot, 0, 255));
    m_data.bass = static_cast<unsigned char>(std::clamp(nBass, 0, 255));
    CGuitarChunkData::SetChordDataString(m_data.kind, strKind.GetString(), sizeof(m_data.kind));
}

void CGuchMainDlg::OnOK()
{
    CDialog::OnOK();
    m_lastguch.SetDataDirect(m_data);
    m_lastguch.SetDisplayModeDirect(m_nSetting);
}

} // namespace vq
