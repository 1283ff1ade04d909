#include "UI/MidiViews/MidiParamEdit.h"

#include "MIDI/Events/MidiParam.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <atomic>
#include <cctype>
#include <functional>

namespace vq {

IMPLEMENT_DYNAMIC(CMidiParamEdit, CEdit)
IMPLEMENT_DYNAMIC(CMidiParamCombo, CComboBox)
IMPLEMENT_DYNAMIC(CMidiColorParamCombo, CMidiParamCombo)

namespace {

std::atomic<int> g_nBeeps{0};

void EditorBeep()
{
    ++g_nBeeps;
    MessageBeep(static_cast<uint32_t>(-1));
}

bool IsPrintable(uint32_t nChar)
{
    if (nChar <= 127)
        return std::isprint(static_cast<int>(nChar)) != 0;
    return QChar::isPrint(static_cast<char32_t>(nChar));
}

// A printable character outside a non-empty allowed set is refused with a beep.
bool AcceptChar(const CMidiParam* pParam, uint32_t nChar)
{
    if (pParam == nullptr || !IsPrintable(nChar))
        return true;
    const CString strAllowed = pParam->GetAllowedChars();
    if (strAllowed.IsEmpty() || strAllowed.Find(static_cast<char>(nChar & 0xFF)) >= 0)
        return true;
    EditorBeep();
    return false;
}

// The owner hears of the committed value after the current event, and not at all when it is
// gone by then.
void NotifyOwner(CWnd* pEditor, CMidiParam* pParam)
{
    CWnd* pOwner = pEditor->GetOwner();
    if (pOwner == nullptr)
        return;
    const std::weak_ptr<CWnd> wpOwner = pOwner->GetWeakPtr();
    VQQtPostTask(wpOwner, &CWnd::WindowProc, CMidiParamEdit::kParamUpdateMessage, uint64_t{0},
                 static_cast<int64_t>(reinterpret_cast<intptr_t>(pParam)));
}

// The editor that holds a refused value and has asked for the focus back. While it does, another
// editor of the same owner that refuses its value only beeps: two refusing editors would
// otherwise pull the focus to and fro for ever.
std::weak_ptr<CWnd>& RefusingEditor()
{
    static std::weak_ptr<CWnd> s_wpEditor;
    return s_wpEditor;
}

void RefuseFocusLoss(CWnd* pEditor)
{
    EditorBeep();
    const std::shared_ptr<CWnd> spRefusing = RefusingEditor().lock();
    if (spRefusing && spRefusing.get() != pEditor && spRefusing->GetOwner() == pEditor->GetOwner())
        return;
    RefusingEditor() = pEditor->GetWeakPtr();
    // Taking the focus back inside the focus change would fight Qt's own focus handling.
    VQQtPostTask(pEditor->GetWeakPtr(), &CWnd::SetFocus);
}

void AcceptFocusLoss(CWnd* pEditor)
{
    if (RefusingEditor().lock().get() == pEditor)
        RefusingEditor().reset();
}

} // namespace

// Turns the widget's key and focus events into the editor's handlers.
class CMidiParamEditorFilter : public QObject
{
public:
    CMidiParamEditorFilter(QWidget* pWidget, std::function<bool(uint32_t)> fnChar, std::function<bool(int)> fnKey,
                           std::function<void()> fnFocusOut)
        : QObject(pWidget), m_pWidget(pWidget), m_fnChar(std::move(fnChar)), m_fnKey(std::move(fnKey)),
          m_fnFocusOut(std::move(fnFocusOut))
    {
        pWidget->installEventFilter(this);
    }
    ~CMidiParamEditorFilter() override
    {
        if (!m_pWidget.isNull())
            m_pWidget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            if (m_fnKey && m_fnKey(pKey->key()))
                return true;
            for (char32_t nChar : pKey->text().toUcs4()) {
                if (!m_fnChar(static_cast<uint32_t>(nChar)))
                    return true;
            }
        } else if (pEvent->type() == QEvent::FocusOut) {
            // The combo box's own list taking the focus is no leaving.
            if (static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason)
                m_fnFocusOut();
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QPointer<QWidget> m_pWidget;
    std::function<bool(uint32_t)> m_fnChar;
    std::function<bool(int)> m_fnKey;
    std::function<void()> m_fnFocusOut;
};

CMidiParamEdit::CMidiParamEdit(CMidiParam* pParam) : m_pParam(pParam) {}

CMidiParamEdit::~CMidiParamEdit()
{
    m_pFilter.reset();
    AcceptFocusLoss(this);
}

CString CMidiParamEdit::GetControlText() const
{
    CString strText;
    GetWindowText(strText);
    return strText;
}

int CMidiParamEdit::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) != 0)
        return -1;
    if (m_pParam != nullptr) {
        SetWindowText(m_pParam->GetString().GetString());
        if (m_hWnd != nullptr)
            m_pFilter = std::make_unique<CMidiParamEditorFilter>(
                m_hWnd, [this](uint32_t nChar) { return FilterChar(nChar); }, nullptr, [this] { OnEnKillfocus(); });
    }
    return 0;
}

bool CMidiParamEdit::FilterChar(uint32_t nChar)
{
    return AcceptChar(m_pParam, nChar);
}

void CMidiParamEdit::OnEnKillfocus()
{
    if (m_pParam == nullptr)
        return;
    if (m_pParam->UpdateFromControl(static_cast<IMidiParamControl*>(this)))
        AcceptFocusLoss(this);
    else
        RefuseFocusLoss(this);
}

int CMidiParamEdit::GetBeepCount()
{
    return g_nBeeps.load();
}

CMidiParamCombo::CMidiParamCombo(CMidiNumericParam* pParam) : m_pParam(pParam) {}

CMidiParamCombo::~CMidiParamCombo()
{
    m_pFilter.reset();
    AcceptFocusLoss(this);
}

int CMidiParamCombo::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) != 0)
        return -1;
    if (m_pParam != nullptr) {
        SetCurSel(static_cast<int>(m_pParam->GetValue()));
        if (QComboBox* pCombo = MacComboBox()) {
            m_pFilter = std::make_unique<CMidiParamEditorFilter>(
                pCombo, [this](uint32_t nChar) { return FilterChar(nChar); },
                [this](int nKey) { return HandleKey(nKey); }, [this] { OnEnKillfocus(); });
            QObject::connect(pCombo, QOverload<int>::of(&QComboBox::activated), m_pFilter.get(),
                             [this](int) { OnCbnSelchange(); });
        }
    }
    return 0;
}

bool CMidiParamCombo::FilterChar(uint32_t nChar)
{
    return AcceptChar(m_pParam, nChar);
}

bool CMidiParamCombo::HandleKey(int nQtKey)
{
    if (m_pParam == nullptr)
        return false;
    if (nQtKey == Qt::Key_Return || nQtKey == Qt::Key_Enter) {
        if (m_pParam->UpdateFromControl(static_cast<IMidiParamControl*>(this)))
            NotifyOwner(this, m_pParam);
        return true;
    }
    if (nQtKey == Qt::Key_Escape) {
        m_pParam->UpdateFromEvent();
        return true;
    }
    return false;
}

void CMidiParamCombo::OnEnKillfocus()
{
    if (m_pParam == nullptr)
        return;
    if (m_pParam->UpdateFromControl(static_cast<IMidiParamControl*>(this))) {
        AcceptFocusLoss(this);
        NotifyOwner(this, m_pParam);
    } else {
        RefuseFocusLoss(this);
    }
}

void CMidiParamCombo::OnCbnSelchange()
{
    if (m_pParam != nullptr && m_pParam->UpdateFromControl(static_cast<IMidiParamControl*>(this)))
        NotifyOwner(this, m_pParam);
}

CMidiColorParamCombo::CMidiColorParamCombo(CMidiNumericParam* pParam) : CMidiParamCombo(pParam) {}

int CMidiColorParamCombo::AddColorItem(const CString& strText, uint32_t nColor)
{
    const int nIndex = AddString(strText.GetString());
    QComboBox* pCombo = MacComboBox();
    if (nIndex < 0 || pCombo == nullptr)
        return nIndex;
    const int nSide = pCombo->fontMetrics().height() - 4;
    QPixmap swatch(nSide > 4 ? nSide : 8, nSide > 4 ? nSide : 8);
    swatch.fill(QColor(static_cast<int>(nColor & 0xFF), static_cast<int>((nColor >> 8) & 0xFF),
                       static_cast<int>((nColor >> 16) & 0xFF)));
    pCombo->setItemIcon(nIndex, QIcon(swatch));
    return nIndex;
}

namespace {

class CMidiParamEditorFactory final : public IMidiParamControlFactory
{
public:
    CWnd* CreateParamControl(CMidiParam* pParam, const CRect& rect, CWnd* pParent, unsigned int nID) override
    {
        if (pParam == nullptr)
            return nullptr;
        switch (pParam->GetControlKind()) {
        case kMidiParamEditControl: {
            auto pEdit = std::make_unique<CMidiParamEdit>(pParam);
            if (!pEdit->Create(CMidiParamEdit::kStyle, rect, pParent, nID))
                return nullptr;
            if (pParent != nullptr)
                pEdit->SetFont(pParent->GetFont());
            return pEdit.release();
        }
        case kMidiParamComboControl:
        case kMidiParamColorComboControl:
            return CreateCombo(pParam, rect, pParent, nID);
        case kMidiParamNoControl:
            break;
        }
        return nullptr;
    }

    IMidiParamControl* GetParamControl(CWnd* pWnd) override { return dynamic_cast<IMidiParamControl*>(pWnd); }

private:
    static CWnd* CreateCombo(CMidiParam* pParam, const CRect& rect, CWnd* pParent, unsigned int nID)
    {
        auto* pNumeric = dynamic_cast<CMidiNumericParam*>(pParam);
        if (pNumeric == nullptr)
            return nullptr;
        const bool bColor = pParam->GetControlKind() == kMidiParamColorComboControl;
        std::unique_ptr<CMidiParamCombo> pCombo =
            bColor ? std::make_unique<CMidiColorParamCombo>(pNumeric) : std::make_unique<CMidiParamCombo>(pNumeric);
        CRect rectDrop = rect;
        rectDrop.bottom = rect.top + CMidiParamCombo::kDropHeightFactor * rect.Height();
        if (!pCombo->Create(CMidiParamCombo::kStyle, rectDrop, pParent, nID))
            return nullptr;
        if (pParent != nullptr)
            pCombo->SetFont(pParent->GetFont());
        for (const CMidiParamControlItem& item : pParam->GetControlItems()) {
            if (bColor)
                static_cast<CMidiColorParamCombo*>(pCombo.get())->AddColorItem(item.strText, item.nColor);
            else
                pCombo->AddString(item.strText.GetString());
        }
        pCombo->SetCurSel(pParam->GetControlSelection());
        return pCombo.release();
    }
};

} // namespace

void InstallMidiParamEditors()
{
    static CMidiParamEditorFactory s_factory;
    InstallMidiParamControlFactory(&s_factory);
}

} // namespace vq
