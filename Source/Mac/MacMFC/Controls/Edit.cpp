/*
 * Creates a QLineEdit for the control and passes selection and undo calls on to it. CreateMacView
 * stores the widget and its kind; the later calls cast m_hWnd to a line edit and do nothing when
 * it is not one. Selection changes and the history reset run under a signal block, so handlers
 * connected to the line edit do not take them for the user's.
 */
#include "Mac/MacMFC/Controls/Edit.h"

#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtWidgets/QLineEdit>

namespace vq {

IMPLEMENT_DYNAMIC(CEdit, CWnd)

void ClearLineEditUndoHistory(QLineEdit* pEdit)
{
    if (pEdit == nullptr)
        return;
    // These four must be read before setText, which moves the cursor to the end, drops the
    // selection and clears the modified flag.
    const int nCursor = pEdit->cursorPosition();
    const int nSelStart = pEdit->selectionStart();
    const int nSelLength = pEdit->selectionLength();
    const bool bModified = pEdit->isModified();
    // Setting the text is the one way the line edit drops its history.
    const VQQtSignalBlock blocker{pEdit};
    pEdit->setText(pEdit->text());
    // selectionStart is -1 without a selection. Otherwise the cursor stands at one end of it, and
    // a negative length puts it back at the left end: selection 1 to 4 with the cursor at 1
    // becomes setSelection(4, -3).
    if (nSelStart < 0)
        pEdit->setCursorPosition(nCursor);
    else if (nCursor == nSelStart)
        pEdit->setSelection(nSelStart + nSelLength, -nSelLength);
    else
        pEdit->setSelection(nSelStart, nSelLength);
    pEdit->setModified(bModified);
}

CEdit::CEdit()
{
    m_nControlKind = kControlKindEdit;
}

CEdit::~CEdit()
{
    DestroyWindow();
}

bool CEdit::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The dialogs connect the line edit's signals themselves.
void CEdit::SetControlAction() {}

bool CEdit::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t dwStyle, const char* lpszWindowName, uint32_t)
{
    // Always a single line: a multi-line style still makes a line edit.
    auto* pLineEdit = new QLineEdit(QString::fromUtf8(lpszWindowName != nullptr ? lpszWindowName : ""), hWndOwner);
    switch (dwStyle & kStyleAlignMask) {
    case kStyleLeft:
        pLineEdit->setAlignment(Qt::AlignLeft);
        break;
    case kStyleCenter:
        pLineEdit->setAlignment(Qt::AlignHCenter);
        break;
    case kStyleRight:
        pLineEdit->setAlignment(Qt::AlignRight);
        break;
    default:
        break;
    }
    m_hControlWidget = pLineEdit;
    m_nControlKind = kControlKindEdit;
    return true;
}

void CEdit::SetSel(int nStartChar, int nEndChar, bool)
{
    if (!IsWindow(m_hWnd))
        return;
    auto* pLineEdit = qobject_cast<QLineEdit*>(m_hWnd);
    if (pLineEdit == nullptr)
        return;
    // The dialog's selection and cursor handlers must not run for a selection made here.
    const VQQtSignalBlock blocker{pLineEdit};
    // Besides removing the selection, this puts the cursor at 0.
    if (nStartChar == -1)
        pLineEdit->setSelection(0, 0);
    else if (nStartChar == 0 && nEndChar == -1)
        pLineEdit->selectAll();
    else
        pLineEdit->setSelection(nStartChar, nEndChar - nStartChar);
}

void CEdit::SetSel(uint32_t dwSelection, bool bNoScroll)
{
    if (!IsWindow(m_hWnd))
        return;
    // For example, 0x00050002 selects from 2 up to 5, three characters.
    SetSel(static_cast<int>(dwSelection & 0xFFFF), static_cast<int>(dwSelection >> 16), bNoScroll);
}

bool CEdit::CanUndo() const
{
    const auto* pEdit = qobject_cast<const QLineEdit*>(m_hWnd);
    return pEdit != nullptr && pEdit->isUndoAvailable();
}

void CEdit::Undo()
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(m_hWnd); pEdit != nullptr && pEdit->isUndoAvailable())
        pEdit->undo();
}

void CEdit::ClearUndoHistory()
{
    ClearLineEditUndoHistory(qobject_cast<QLineEdit*>(m_hWnd));
}

} // namespace vq
