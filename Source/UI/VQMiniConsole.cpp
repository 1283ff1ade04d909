#include "UI/VQMiniConsole.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QRect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <array>
#include <vector>

namespace vq {

namespace {

constexpr size_t kRectBytes = 16;
CMidi* g_pMidi = nullptr;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

void PutLittleEndian(std::vector<uint8_t>& bytes, int32_t nValue)
{
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(nBits >> (8 * i)));
}

int32_t GetLittleEndian(const std::vector<uint8_t>& bytes, size_t nOffset)
{
    uint32_t nBits = 0;
    for (int i = 0; i < 4; ++i)
        nBits |= static_cast<uint32_t>(bytes[nOffset + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(nBits);
}

} // namespace

CVQMiniConsole::CVQMiniConsole(CWnd*) {}

CVQMiniConsole::~CVQMiniConsole() = default;

bool CVQMiniConsole::Create(int, CWnd*)
{
    if (!m_pFloating) {
        m_pFloating = std::make_unique<QWidget>(nullptr, Qt::Tool);
        m_pFloating->setObjectName(QStringLiteral("CVQMiniConsole"));
        // Closing the main window ends the program even while the console floats.
        m_pFloating->setAttribute(Qt::WA_QuitOnClose, false);
        m_pFloating->resize(240, 60);
    }
    return true;
}

QWidget* CVQMiniConsole::CreateWidget(QWidget* pParent)
{
    auto* pWidget = new QWidget(pParent);
    pWidget->setObjectName(QStringLiteral("CVQMiniConsoleWidget"));
    auto* pLayout = new QHBoxLayout(pWidget);
    pLayout->setContentsMargins(0, 0, 0, 0);
    for (const uint32_t nCommandID : kWidgetCommands)
        pLayout->addWidget(new CVQToolBtn(CVQToolBtn::kDefaultMediumSize, static_cast<int>(nCommandID), pWidget));
    pWidget->setEnabled(m_bControlsEnabled);
    m_widgets.emplace_back(pWidget);
    return pWidget;
}

void CVQMiniConsole::EnableControls(bool bEnable)
{
    m_bControlsEnabled = bEnable;
    for (const QPointer<QWidget>& pWidget : m_widgets) {
        if (pWidget)
            pWidget->setEnabled(bEnable);
    }
}

void CVQMiniConsole::SetFloating(bool bFloating)
{
    m_bFloating = bFloating;
    if (!m_pFloating)
        return;
    IPropertiesOwner* pSettings = Settings();
    if (bFloating) {
        if (pSettings != nullptr) {
            const std::vector<uint8_t>& bytes = pSettings->GetHiddenPropertyValue_binary(kPropFloatingRect);
            if (bytes.size() == kRectBytes)
                m_pFloating->setGeometry(QRect(QPoint(GetLittleEndian(bytes, 0), GetLittleEndian(bytes, 4)),
                                               QPoint(GetLittleEndian(bytes, 8), GetLittleEndian(bytes, 12))));
        }
        m_pFloating->show();
    } else if (m_pFloating->isVisible()) {
        StoreFloatingRect();
        m_pFloating->hide();
    }
}

void CVQMiniConsole::StoreFloatingRect() const
{
    IPropertiesOwner* pSettings = Settings();
    if (pSettings == nullptr || !m_pFloating)
        return;
    const QRect rect = m_pFloating->geometry();
    std::vector<uint8_t> bytes;
    for (const int nValue : {rect.left(), rect.top(), rect.right(), rect.bottom()})
        PutLittleEndian(bytes, nValue);
    pSettings->SetHiddenPropertyValue_binary(kPropFloatingRect, bytes);
}

void CVQMiniConsole::SetMidi(CMidi* pMidi)
{
    g_pMidi = pMidi;
}

CMidi* CVQMiniConsole::GetMidi()
{
    return g_pMidi;
}

namespace {

// The score or MIDI file document of the active view; the console acts on no other.
CVelzaQuorn4Doc* ActiveScoreDocument()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CView* pView = pApp != nullptr ? pApp->GetActiveView() : nullptr;
    return pView != nullptr ? dynamic_cast<CVelzaQuorn4Doc*>(pView->GetDocument()) : nullptr;
}

} // namespace

void CVQMiniConsole::OnBtnPlay()
{
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnPlayOnOff();
}

void CVQMiniConsole::OnBtnStop()
{
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnStop();
}

void CVQMiniConsole::OnBtnPrev()
{
    if (CVelzaQuorn4Doc* pDocument = ActiveScoreDocument())
        pDocument->OnRewind();
}

void CVQMiniConsole::OnUpdateCmd(CCmdUI* pCmdUI)
{
    if (pCmdUI == nullptr)
        return;
    const bool bRecord = pCmdUI->m_nID == kRecordCommand;
    const bool bEnable =
        m_bControlsEnabled && ActiveScoreDocument() != nullptr && (!bRecord || CVelzaQuorn4Doc::CanRecord());
    pCmdUI->Enable(bEnable ? 1 : 0);
}

void CVQMiniConsole::OnUpdateData(CDocument*, int64_t, CObject*)
{
    VQQtActionManager* pActions = VQQtActionManager::Get();
    if (pActions == nullptr)
        return;
    for (const uint32_t nCommandID : kWidgetCommands) {
        if (VQQtAction* pAction = pActions->GetAction(nCommandID))
            pAction->OnUpdateCommandUI();
    }
}

} // namespace vq
