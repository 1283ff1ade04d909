/*
 * Connects the Qt widgets behind the parameter editors to the MIDI parameters they edit. An event
 * filter sees each key press and focus loss before the widget does and calls the editor's
 * handlers, which offer the value to the parameter through UpdateFromControl. The drop-down
 * editors keep this logic in a shared helper that also posts the update message to the owner after
 * a commit. A refused value on leaving brings a beep and a posted SetFocus, and one static weak
 * pointer records which editor is claiming the focus. The factory creates an editor first, which
 * installs the filter, and fills a drop-down list afterwards.
 */
#include "UI/MidiViews/MidiParamEdit.h"

#include "MIDI/Events/MidiParam.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <atomic>
#include <cctype>
#include <functional>

namespace vq {

IMPLEMENT_DYNAMIC(CMidiParamEdit, CEdit)
IMPLEMENT_DYNAMIC(CMidiParamCombo, CComboBox)
IMPLEMENT_DYNAMIC(CMidiColorParamCombo, CColorCombo)

namespace {

// Runs over the editors of the whole program; nothing here sets it back, so a caller has to
// compare two readings.
std::atomic<int> g_nBeeps{0};

void EditorBeep()
{
    ++g_nBeeps;
    MessageBeep(static_cast<uint32_t>(-1));
}

// std::isprint is defined only for unsigned char values and EOF, so only ASCII goes to it and Qt
// judges the rest.
bool IsPrintable(uint32_t nChar)
{
    if (nChar <= 127)
        return std::isprint(static_cast<int>(nChar)) != 0;
    return QChar::isPrint(static_cast<char32_t>(nChar));
}

// A printable character outside a non-empty allowed set is refused with a beep.
bool AcceptChar(const CMidiParam* pParam, uint32_t nChar)
{
    // Control characters pass whatever the allowed set holds; otherwise Backspace, whose key text
    // is a control character, could not edit a field limited to digits.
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
    // Say A refuses and posts its SetFocus while the focus moves to B, whose value is bad too.
    // When A takes the focus back, B refuses as well, finds A recorded under the same owner and
    // stops here, so A keeps the focus. A recorded editor that has since been destroyed locks to
    // null and does not block a new one.
    if (spRefusing && spRefusing.get() != pEditor && spRefusing->GetOwner() == pEditor->GetOwner())
        return;
    RefusingEditor() = pEditor->GetWeakPtr();
    // Taking the focus back inside the focus change would fight Qt's own focus handling.
    VQQtPostTask(pEditor->GetWeakPtr(), &CWnd::SetFocus);
}

void AcceptFocusLoss(CWnd* pEditor)
{
    // Only the recorded editor may clear the record; another editor that commits its value leaves
    // the claim standing.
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
    // Returning true swallows the event. A focus loss is only reported and still goes on to the
    // widget, so the widget's own focus handling takes place even when the value is refused.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress) {
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            // The key handler comes before the character check, so Return and Escape are settled
            // by key code. The line edit passes no key handler, and an empty std::function must
            // not be called, hence the first test.
            if (m_fnKey && m_fnKey(pKey->key()))
                return true;
            // One key press can carry several characters; a single refused one drops the whole
            // press.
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
    // The filter's callbacks capture this, so it goes first, before the base class is torn down
    // and the widget can report another focus loss.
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
    // Without a parameter the control stays empty and unfiltered. The text is set before the
    // filter exists, so filling the field cannot reach the handlers.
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
    // The parameter reads the value back through the IMidiParamControl side of this object and
    // answers false when it refuses it.
    if (m_pParam->UpdateFromControl(static_cast<IMidiParamControl*>(this)))
        AcceptFocusLoss(this);
    else
        RefuseFocusLoss(this);
}

int CMidiParamEdit::GetBeepCount()
{
    return g_nBeeps.load();
}

// The two combo classes have different bases, so they share this logic as a member rather than by
// inheritance. It holds references to the combo that owns it, once as a window and once as the
// parameter's view of it, and must not outlive that combo.
class CMidiParamComboEditing
{
public:
    CMidiParamComboEditing(CComboBox& box, IMidiParamControl& control, CMidiNumericParam* pParam)
        : m_box(box), m_control(control), m_pParam(pParam)
    {}
    // Members are destroyed before base classes, so m_box is still a live window object here.
    ~CMidiParamComboEditing() { AcceptFocusLoss(&m_box); }

    // After the box is made: shows the parameter's value and hooks the widget's keys and focus.
    void Attach(QComboBox* pCombo)
    {
        if (m_pParam == nullptr)
            return;
        // The value serves directly as the row index: value 3 selects the fourth row.
        m_box.SetCurSel(static_cast<int>(m_pParam->GetValue()));
        if (pCombo == nullptr)
            return;
        m_pFilter = std::make_unique<CMidiParamEditorFilter>(
            pCombo, [this](uint32_t nChar) { return FilterChar(nChar); }, [this](int nKey) { return HandleKey(nKey); },
            [this] { OnKillFocus(); });
        // Qt emits activated only for a choice made by the user, so SetCurSel from code does not
        // commit anything. With the filter as context object, the connection ends when the filter
        // is destroyed.
        QObject::connect(pCombo, QOverload<int>::of(&QComboBox::activated), m_pFilter.get(),
                         [this](int) { OnSelChange(); });
    }

    bool FilterChar(uint32_t nChar) const { return AcceptChar(m_pParam, nChar); }

    // Answers true to stop the key from reaching the widget. Every other key returns false and
    // goes on to the character check in the event filter.
    bool HandleKey(int nQtKey)
    {
        if (m_pParam == nullptr)
            return false;
        if (nQtKey == Qt::Key_Return || nQtKey == Qt::Key_Enter) {
            if (m_pParam->UpdateFromControl(&m_control))
                NotifyOwner(&m_box, m_pParam);
            // Return is consumed even when the parameter refuses the value; there is no beep at
            // this point, and the refusal shows when the focus leaves.
            return true;
        }
        if (nQtKey == Qt::Key_Escape) {
            m_pParam->UpdateFromEvent();
            return true;
        }
        return false;
    }

    void OnKillFocus()
    {
        if (m_pParam == nullptr)
            return;
        if (m_pParam->UpdateFromControl(&m_control)) {
            // The claim on the focus is dropped before the owner is told. The message is posted,
            // so the owner handles it after this function has returned.
            AcceptFocusLoss(&m_box);
            NotifyOwner(&m_box, m_pParam);
        } else {
            RefuseFocusLoss(&m_box);
        }
    }

    // A refused choice is passed over silently here; OnKillFocus offers the same selection again
    // and then holds the focus.
    void OnSelChange()
    {
        if (m_pParam != nullptr && m_pParam->UpdateFromControl(&m_control))
            NotifyOwner(&m_box, m_pParam);
    }

private:
    CComboBox& m_box;
    IMidiParamControl& m_control;
    CMidiNumericParam* m_pParam;
    std::unique_ptr<CMidiParamEditorFilter> m_pFilter;
};

// The helper only stores the two references while this object is still under construction; it does
// not use them before Attach.
CMidiParamCombo::CMidiParamCombo(CMidiNumericParam* pParam)
    : m_pParam(pParam), m_pEditing(std::make_unique<CMidiParamComboEditing>(*this, *this, pParam))
{}

// Defined here because the header only declares the helper, and unique_ptr needs the complete type
// to delete it.
CMidiParamCombo::~CMidiParamCombo() = default;

int CMidiParamCombo::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) != 0)
        return -1;
    // Has to follow the base class's OnCreate, because Attach hooks the widget and a null one is
    // left without filter and signal.
    m_pEditing->Attach(MacComboBox());
    return 0;
}

bool CMidiParamCombo::FilterChar(uint32_t nChar)
{
    return m_pEditing->FilterChar(nChar);
}

bool CMidiParamCombo::HandleKey(int nQtKey)
{
    return m_pEditing->HandleKey(nQtKey);
}

void CMidiParamCombo::OnEnKillfocus()
{
    m_pEditing->OnKillFocus();
}

void CMidiParamCombo::OnCbnSelchange()
{
    m_pEditing->OnSelChange();
}

// Wired exactly like CMidiParamCombo, on the colour list base; a handler added to one class is
// needed in the other too.
CMidiColorParamCombo::CMidiColorParamCombo(CMidiNumericParam* pParam)
    : m_pParam(pParam), m_pEditing(std::make_unique<CMidiParamComboEditing>(*this, *this, pParam))
{}

CMidiColorParamCombo::~CMidiColorParamCombo() = default;

int CMidiColorParamCombo::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CColorCombo::OnCreate(lpCreateStruct) != 0)
        return -1;
    m_pEditing->Attach(MacComboBox());
    return 0;
}

bool CMidiColorParamCombo::FilterChar(uint32_t nChar)
{
    return m_pEditing->FilterChar(nChar);
}

bool CMidiColorParamCombo::HandleKey(int nQtKey)
{
    return m_pEditing->HandleKey(nQtKey);
}

void CMidiColorParamCombo::OnEnKillfocus()
{
    m_pEditing->OnKillFocus();
}

void CMidiColorParamCombo::OnCbnSelchange()
{
    m_pEditing->OnSelChange();
}

namespace {

class CMidiParamEditorFactory final : public IMidiParamControlFactory
{
public:
    // The caller owns the returned window, which is released from its unique_ptr only once
    // creation has succeeded. A null parameter, a kind without a control or a failed Create gives
    // null, and a half-made editor is freed on the way out.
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

    // CWnd and the interface are unrelated types, so only a dynamic_cast can cross between them; a
    // window that is not a parameter editor gives null.
    IMidiParamControl* GetParamControl(CWnd* pWnd) override { return dynamic_cast<IMidiParamControl*>(pWnd); }

private:
    // Made, sized to its open list and given the parent's font; the items come after.
    template <class COMBO>
    static std::unique_ptr<COMBO> MakeCombo(CMidiNumericParam* pParam, const CRect& rect, CWnd* pParent,
                                            unsigned int nID)
    {
        auto pCombo = std::make_unique<COMBO>(pParam);
        CRect rectDrop = rect;
        // A combo box takes the height of its open list at creation. A rectangle with top 10 and
        // height 20 gets bottom 10 + 12 * 20 = 250.
        rectDrop.bottom = rect.top + CMidiParamCombo::kDropHeightFactor * rect.Height();
        if (!pCombo->Create(CMidiParamCombo::kStyle, rectDrop, pParent, nID))
            return nullptr;
        if (pParent != nullptr)
            pCombo->SetFont(pParent->GetFont());
        return pCombo;
    }

    static CWnd* CreateCombo(CMidiParam* pParam, const CRect& rect, CWnd* pParent, unsigned int nID)
    {
        // Both combo editors work on a numeric value, so a parameter of another type gets no
        // control even if it asks for one.
        auto* pNumeric = dynamic_cast<CMidiNumericParam*>(pParam);
        if (pNumeric == nullptr)
            return nullptr;
        if (pParam->GetControlKind() == kMidiParamColorComboControl) {
            auto pCombo = MakeCombo<CMidiColorParamCombo>(pNumeric, rect, pParent, nID);
            if (pCombo == nullptr)
                return nullptr;
            for (const CMidiParamControlItem& item : pParam->GetControlItems())
                pCombo->AddItem(static_cast<COLORREF>(item.nColor), item.strText);
            // The selection set during creation came before there were rows, so it is set again
            // now that the list is filled.
            pCombo->SetCurSel(pParam->GetControlSelection());
            return pCombo.release();
        }
        auto pCombo = MakeCombo<CMidiParamCombo>(pNumeric, rect, pParent, nID);
        if (pCombo == nullptr)
            return nullptr;
        for (const CMidiParamControlItem& item : pParam->GetControlItems())
            pCombo->AddString(item.strText.GetString());
        pCombo->SetCurSel(pParam->GetControlSelection());
        return pCombo.release();
    }
};

} // namespace

void InstallMidiParamEditors()
{
    // Only the address is handed over, so the factory is static and lasts until the program ends;
    // a repeated call installs the same object.
    static CMidiParamEditorFactory s_factory;
    InstallMidiParamControlFactory(&s_factory);
}

} // namespace vq
