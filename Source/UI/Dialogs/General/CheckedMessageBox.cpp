/*
 * Shows a message box with a check box and returns the answer code of the button pressed. Both
 * entry points gather texts, buttons and answers in a Box and pass it to Run, which hands it to
 * the installed responder or, without one, shows a QMessageBox. The button and answer lists run in
 * parallel, so a button's index also finds its answer, and the two must grow together.
 */
#include "UI/Dialogs/General/CheckedMessageBox.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>

namespace vq {

namespace {

// The low four bits of a style choose the button set and the next four the icon: 0x24 gives set 4,
// Yes and No, with icon 0x20, the question mark.
constexpr uint32_t kButtonsMask = 0x0F;
constexpr uint32_t kIconMask = 0xF0;

// Boxes are shown from the user-interface thread only.
CCheckedMessageBox::Responder* g_pResponder = nullptr;

std::string LoadText(unsigned int nID)
{
    // The application's name comes from Qt instead of the string table.
    if (nID == CCheckedMessageBox::kIdsApplicationName)
        return QCoreApplication::applicationName().toStdString();
    return CString::LoadString_(nID).GetString();
}

QMessageBox::Icon IconOfStyle(uint32_t nStyle)
{
    switch (nStyle & kIconMask) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The standard buttons of a style's button set, with their labels and answers.
std::vector<std::pair<unsigned int, int>> StandardButtons(uint32_t nStyle)
{
    using C = CCheckedMessageBox;
    switch (nStyle & kButtonsMask) {
    case 1:
        return {{C::kIdsOk, 1}, {C::kIdsCancel, 2}};
    case 2:
        return {{C::kIdsAbort, 3}, {C::kIdsRetry, 4}, {C::kIdsIgnore, 5}};
    case 3:
        return {{C::kIdsYes, 6}, {C::kIdsNo, 7}, {C::kIdsCancel, 2}};
    case 4:
        return {{C::kIdsYes, 6}, {C::kIdsNo, 7}};
    case 5:
        return {{C::kIdsRetry, 4}, {C::kIdsCancel, 2}};
    default:
        // Set 0 and the values without a case of their own get a lone OK, so the list is never
        // empty.
        return {{C::kIdsOk, 1}};
    }
}

QMessageBox::ButtonRole RoleOfAnswer(int nAnswer)
{
    // The role only guides how Qt arranges and treats the button; Run finds the answer by the
    // button itself, so codes that share a role stay distinct.
    switch (nAnswer) {
    case 1:
    case 6:
        return QMessageBox::AcceptRole;
    case 2:
        return QMessageBox::RejectRole;
    case 7:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::ActionRole;
    }
}

} // namespace

CCheckedMessageBox::Responder::~Responder() = default;

// Returns the responder that was installed before, so that a caller can put it back; null brings
// back the real box. The pointer is not owned and must stay valid while it is installed.
CCheckedMessageBox::Responder* CCheckedMessageBox::SetResponder(Responder* pResponder)
{
    Responder* pPrevious = g_pResponder;
    g_pResponder = pResponder;
    return pPrevious;
}

CCheckedMessageBox::Responder* CCheckedMessageBox::GetResponder()
{
    return g_pResponder;
}

CCheckedMessageBox::CCheckedMessageBox(CWnd* pParent) : m_pParent(pParent) {}

int CCheckedMessageBox::DoMessageBoxExt(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck,
                                        unsigned int nIDFirst, unsigned int nIDSecond, unsigned int nIDThird,
                                        uint32_t nStyle, bool bChecked, int)
{
    Box box;
    box.caption = LoadText(nIDCaption);
    box.text = LoadText(nIDText);
    box.checkText = LoadText(nIDCheck);
    box.buttons = {LoadText(nIDFirst), LoadText(nIDSecond)};
    box.answers = {kIdFirstButton, kIdSecondButton};
    // A zero id for the third button leaves it out, and its answer with it.
    if (nIDThird != 0) {
        box.buttons.push_back(LoadText(nIDThird));
        box.answers.push_back(kIdThirdButton);
    }
    box.style = nStyle;
    box.bChecked = bChecked;
    return Run(box);
}

int CCheckedMessageBox::DoMessageBox(const char* lpszCaption, const char* lpszText, const char* lpszCheck,
                                     uint32_t nStyle, bool bChecked)
{
    Box box;
    // A std::string must not be made from a null pointer, so null texts become empty ones.
    box.caption = lpszCaption != nullptr ? lpszCaption : "";
    box.text = lpszText != nullptr ? lpszText : "";
    box.checkText = lpszCheck != nullptr ? lpszCheck : "";
    for (const auto& [nIDLabel, nAnswer] : StandardButtons(nStyle)) {
        box.buttons.push_back(LoadText(nIDLabel));
        box.answers.push_back(nAnswer);
    }
    box.style = nStyle;
    box.bChecked = bChecked;
    return Run(box);
}

int CCheckedMessageBox::Run(const Box& box)
{
    // Set before the box runs, so that the starting state remains if the box is destroyed during
    // its loop.
    m_bChecked = box.bChecked;
    if (g_pResponder != nullptr)
        return g_pResponder->Respond(box, m_bChecked);

    QWidget* pParent = nullptr;
    if (m_pParent != nullptr)
        pParent = m_pParent->m_hWnd;
    else if (CWnd* pMain = AfxGetMainWnd())
        pParent = pMain->m_hWnd;
    // On the heap and watched: the parent window may go while the box runs its loop, and take
    // the box with it; the box then counts as closed without an answer.
    QPointer<QMessageBox> pBox = new QMessageBox(IconOfStyle(box.style), QString::fromStdString(box.caption),
                                                 QString::fromStdString(box.text), QMessageBox::NoButton, pParent);
    std::vector<QPushButton*> buttons;
    for (size_t i = 0; i < box.buttons.size(); ++i)
        buttons.push_back(pBox->addButton(QString::fromStdString(box.buttons[i]), RoleOfAnswer(box.answers[i])));
    if (!buttons.empty()) {
        pBox->setDefaultButton(buttons.front());
        // Escape counts as the last button: Cancel in sets 1, 3 and 5, No in set 4, Ignore in set
        // 2, and OK where it stands alone.
        pBox->setEscapeButton(buttons.back());
    }
    auto* pCheck = new QCheckBox(QString::fromStdString(box.checkText));
    pCheck->setChecked(box.bChecked);
    pBox->setCheckBox(pCheck);
    pBox->exec();
    if (pBox.isNull())
        return 0;
    m_bChecked = pBox->checkBox() != nullptr && pBox->checkBox()->isChecked();
    int nAnswer = 0;
    // The clicked button is matched by pointer, which has to happen before the box is deleted with
    // its buttons; without a match the answer stays 0.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (pBox->clickedButton() == buttons[i])
            nAnswer = box.answers[i];
    }
    delete pBox;
    return nAnswer;
}

} // namespace vq
