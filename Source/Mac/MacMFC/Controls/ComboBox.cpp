/*
 * Presents a QComboBox through the Windows combo box calls. The items live in the Qt widget, and
 * each item's data is kept on the item under a role of its own. Data given for the index just past
 * the end waits in m_pendingItemData until the next insertion takes or discards it. Methods find
 * the widget through MacComboBox and report a missing widget or a bad index by an error value or
 * by doing nothing. Insertions, removals and selections from code run with the widget's signals
 * blocked, so handlers react only to the user.
 */
#include "Mac/MacMFC/Controls/ComboBox.h"

#include "Mac/MacMFC/Controls/ItemRecords.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <QtCore/QByteArray>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vq {

namespace {

// The Qt item role that holds an item's data; item objects may use the roles below it.
constexpr int kItemDataRole = Qt::UserRole + 0x56;

// The number of leading bytes of the UTF-8 text that fit in nRoom bytes without cutting a
// character in two.
size_t Utf8PrefixLength(const QByteArray& text, size_t nRoom)
{
    size_t nLength = std::min(static_cast<size_t>(text.size()), nRoom);
    // A cut is needed only when the text is longer than the room, which also keeps the index below
    // inside the text. Bytes of the form 10xxxxxx continue a character, so the cut moves back to
    // where that character starts. For "aé" (61 C3 A9) and room for 2 bytes, byte 2 is A9, so the
    // length drops to 1 and only "a" remains.
    if (nLength < static_cast<size_t>(text.size())) {
        while (nLength > 0 && (static_cast<unsigned char>(text[static_cast<qsizetype>(nLength)]) & 0xC0) == 0x80)
            --nLength;
    }
    return nLength;
}

} // namespace

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

CComboBox::CComboBox()
{
    m_nControlKind = kControlKindCombo;
}

CComboBox::~CComboBox()
{
    DestroyWindow();
}

bool CComboBox::Create(uint32_t dwStyle, const tagRECT& rect, CWnd* pParentWnd, uint32_t nID)
{
    tagRECT rectCombo = rect;
    // The drop-down list is Qt's own; the window is only as high as its selection field.
    if (rectCombo.bottom - rectCombo.top > kMaxCreateHeight)
        rectCombo.bottom = rectCombo.top + kMaxCreateHeight;
    // The strings style is always added, because InsertString refuses texts without it.
    return CWnd::Create("COMBOBOX", nullptr, dwStyle | kStyleHasStrings, rectCombo, pParentWnd, nID);
}

void CComboBox::DrawItem(tagDRAWITEMSTRUCT*) {}

void CComboBox::MeasureItem(tagMEASUREITEMSTRUCT*) {}

// The base class ranks all items as equal; a derived class overrides this to give an order.
int CComboBox::CompareItem(tagCOMPAREITEMSTRUCT*)
{
    return 0;
}

void CComboBox::DeleteItem(tagDELETEITEMSTRUCT*) {}

// Passes the owner-draw messages to the virtual methods, with lParam giving the record of each.
// True means handled, even when the method called does nothing.
bool CComboBox::OnChildNotify(uint32_t message, uint64_t wParam, int64_t lParam, int64_t* pResult)
{
    switch (message) {
    case kMsgDrawItem:
        DrawItem(RecordOf<tagDRAWITEMSTRUCT>(lParam));
        return true;
    case kMsgMeasureItem:
        MeasureItem(RecordOf<tagMEASUREITEMSTRUCT>(lParam));
        return true;
    case kMsgDeleteItem:
        DeleteItem(RecordOf<tagDELETEITEMSTRUCT>(lParam));
        return true;
    case kMsgCompareItem: {
        const int nResult = CompareItem(RecordOf<tagCOMPAREITEMSTRUCT>(lParam));
        // Only the comparison has an answer to hand back, and the caller may pass no place for it.
        if (pResult != nullptr)
            *pResult = nResult;
        return true;
    }
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}

void CComboBox::InstallHandlers()
{
    CWnd::InstallHandlers();
}

// A combo box is made only inside an owner. The rectangle, style, text and id play no part in this
// step.
bool CComboBox::CreateMacView(QWidget* hWndOwner, const CRect&, uint32_t, const char*, uint32_t)
{
    if (hWndOwner == nullptr)
        return false;
    m_hControlWidget = new QComboBox(hWndOwner);
    m_nControlKind = kControlKindCombo;
    return true;
}

// Gives null both when the window is gone and when its widget is no combo box, so one test by the
// caller covers the two.
QComboBox* CComboBox::MacComboBox() const
{
    return IsWindow(m_hWnd) ? qobject_cast<QComboBox*>(m_hWnd) : nullptr;
}

// True also guarantees that the widget exists, since GetCount answers 0 without one. Methods that
// check the index first can therefore use MacComboBox() without a test of their own.
bool CComboBox::IsValidIndex(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount();
}

int CComboBox::GetCount() const
{
    const QComboBox* pCombo = MacComboBox();
    return pCombo != nullptr ? pCombo->count() : 0;
}

// Appends at the current count and returns the new index. Without a widget the count is 0 and
// InsertString reports the error.
int CComboBox::AddString(const char* lpszString)
{
    return InsertString(GetCount(), lpszString);
}

int CComboBox::InsertString(int nIndex, const char* lpszString)
{
    QComboBox* pCombo = MacComboBox();
    // An index equal to the count is valid and appends.
    if (pCombo == nullptr || nIndex < 0 || nIndex > pCombo->count())
        return kError;
    if (m_nControlKind != kControlKindCombo && m_nControlKind != kControlKindEditCombo)
        return kError;
    if ((GetStyle() & kStyleHasStrings) == 0) {
        // A combo box without texts holds item objects; a text is no object to insert.
        std::fprintf(stderr, "CComboBox::InsertString: text given to a combo box without CBS_HASSTRINGS (id %d)\n",
                     GetDlgCtrlID());
        return kError;
    }
    // Qt may make the first item of an empty combo box the current one, which would announce a
    // selection the user never made.
    const VQQtSignalBlock blocker{pCombo};
    pCombo->insertItem(nIndex, QIcon(), QString::fromUtf8(lpszString != nullptr ? lpszString : ""), QVariant());
    // This has to follow the insertion: only then does nIndex name an existing item, and
    // SetItemData would otherwise put the value back among the pending data.
    TakePendingItemData(nIndex);
    return nIndex;
}

int CComboBox::AddString(const VQQtComboBoxItem* pItem)
{
    return InsertString(GetCount(), pItem);
}

int CComboBox::InsertString(int nIndex, const VQQtComboBoxItem* pItem)
{
    QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr || pItem == nullptr || nIndex < 0 || nIndex > pCombo->count())
        return kError;
    if (m_nControlKind != kControlKindCombo && m_nControlKind != kControlKindEditCombo)
        return kError;
    {
        // Like every insertion from code, this one reaches no dialog handler.
        const VQQtSignalBlock blocker{pCombo};
        pItem->InsertSelf(pCombo, nIndex);
    }
    // The object's own address becomes the item's data, so a value waiting for this index is
    // dropped.
    m_pendingItemData.reset();
    // Only the address is stored, and nothing here deletes the object. The caller must keep it
    // alive for as long as the item's data may be used. InsertSelf must have added the item by
    // now.
    SetItemDataPtr(nIndex, const_cast<VQQtComboBoxItem*>(pItem));
    return nIndex;
}

// The index is unsigned, so -1 turns into a huge number and fails the range check. The result is
// the number of items left, not an index.
int CComboBox::DeleteString(unsigned int nIndex)
{
    QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr || nIndex >= static_cast<unsigned int>(pCombo->count()))
        return kError;
    if (m_nControlKind != kControlKindCombo && m_nControlKind != kControlKindEditCombo)
        return kError;
    const VQQtSignalBlock blocker{pCombo};
    pCombo->removeItem(static_cast<int>(nIndex));
    // Pending data belongs to the index just past the end, and the removal has moved that end.
    m_pendingItemData.reset();
    return pCombo->count();
}

void CComboBox::ResetContent()
{
    // The selection is cleared before the items go.
    SetCurSel(-1);
    if (QComboBox* pCombo = MacComboBox()) {
        const VQQtSignalBlock blocker{pCombo};
        pCombo->clear();
    }
    m_pendingItemData.reset();
}

// Gives waiting data to the item just inserted if it was meant for that index. With three items,
// SetItemData(3, 42) waits; AddString then inserts at 3 and the item receives 42. An insertion at
// 0 instead discards the 42, so old data never lands on a later item.
void CComboBox::TakePendingItemData(int nIndex)
{
    if (!m_pendingItemData || m_pendingItemData->first != nIndex) {
        m_pendingItemData.reset();
        return;
    }
    // The value is copied out first, because the reset destroys it.
    const uint64_t nValue = m_pendingItemData->second;
    m_pendingItemData.reset();
    SetItemData(nIndex, nValue);
}

// An editable combo box answers from the stored selection and does not ask Qt for the current
// index.
int CComboBox::GetCurSel() const
{
    if (m_nControlKind == kControlKindEditCombo)
        return m_nStoredSelection;
    const QComboBox* pCombo = MacComboBox();
    return pCombo != nullptr ? pCombo->currentIndex() : kError;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* pCombo = MacComboBox();
    // -1 is accepted and clears the selection, even in an empty combo box; other indexes must name
    // an existing item.
    if (pCombo == nullptr || nSelect < -1 || nSelect >= pCombo->count())
        return kError;
    const VQQtSignalBlock blocker{pCombo};
    pCombo->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    if (!IsValidIndex(nIndex)) {
        rString.Empty();
        return;
    }
    rString = CString(MacComboBox()->itemText(nIndex));
}

// Copies the text as UTF-8, shortened to whole characters if the buffer is too small. One byte of
// nMaxCount is held back for the end of the string, so a size of 3 leaves room for 2 bytes and
// "aé" is copied as "a".
int CComboBox::GetLBText(int nIndex, char* lpszText, int nMaxCount) const
{
    if (!IsValidIndex(nIndex) || lpszText == nullptr || nMaxCount < 1)
        return kError;
    const QByteArray text = MacComboBox()->itemText(nIndex).toUtf8();
    const size_t nLength = Utf8PrefixLength(text, static_cast<size_t>(nMaxCount) - 1);
    return static_cast<int>(CopyTextToBuffer(lpszText, static_cast<size_t>(nMaxCount), text.constData(), nLength));
}

// Counts UTF-8 bytes without a terminator: "café" gives 5, so a buffer for the whole text needs 6.
int CComboBox::GetLBTextMaxUtf8Len(int nIndex) const
{
    if (!IsValidIndex(nIndex))
        return kError;
    return static_cast<int>(MacComboBox()->itemText(nIndex).toUtf8().size());
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    // Callers size their byte buffers with this, so it counts the bytes GetLBText copies.
    return GetLBTextMaxUtf8Len(nIndex);
}

// An item without data gives the same answer as a bad index, and so would a stored value equal to
// the converted kError. Callers that must tell these apart need to check the index first.
uint64_t CComboBox::GetItemData(int nIndex) const
{
    if (!IsValidIndex(nIndex))
        return static_cast<uint64_t>(kError);
    const QVariant value = MacComboBox()->itemData(nIndex, kItemDataRole);
    return value.isValid() ? value.toULongLong() : static_cast<uint64_t>(kError);
}

// Reads the same data as GetItemData but marks a bad index or missing data with kNoItemDataPtr, so
// test for that marker before using the pointer.
void* CComboBox::GetItemDataPtr(int nIndex) const
{
    if (!IsValidIndex(nIndex))
        return reinterpret_cast<void*>(kNoItemDataPtr);
    const QVariant value = MacComboBox()->itemData(nIndex, kItemDataRole);
    return reinterpret_cast<void*>(value.isValid() ? static_cast<uintptr_t>(value.toULongLong()) : kNoItemDataPtr);
}

int CComboBox::SetItemData(int nIndex, uint64_t dwItemData)
{
    // The count itself is allowed: data may be set for the item about to be added.
    QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr || nIndex < 0 || nIndex > GetCount())
        return kError;
    // Nothing is written to the widget yet. A second call before the insertion replaces the
    // waiting value.
    if (nIndex == GetCount()) {
        m_pendingItemData = std::make_pair(nIndex, dwItemData);
        return 1;
    }
    // The value rides on the item, so it follows the item when others move round it; changing
    // item data fires no signal a dialog connects to.
    const VQQtSignalBlock blocker{pCombo};
    // Stored as a 64-bit number, which holds a pointer from SetItemDataPtr without loss.
    pCombo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), kItemDataRole);
    return 1;
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pData)));
}

// Looks for an item whose whole text equals the string byte for byte, so case counts and a
// matching beginning is not enough. The search starts after nStartAfter and does not wrap: -1
// covers all items, while 2 begins at item 3 and never sees items 0 to 2.
int CComboBox::FindString(int nStartAfter, const char* lpszString) const
{
    if (nStartAfter < -1 || lpszString == nullptr)
        return kError;
    const QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr)
        return kError;
    // The length is in bytes, so the item texts are turned into UTF-8 before they are compared.
    const size_t nLength = std::strlen(lpszString);
    for (int i = nStartAfter + 1; i < pCombo->count(); ++i) {
        const QByteArray text = pCombo->itemText(i).toUtf8();
        if (static_cast<size_t>(text.size()) == nLength && std::memcmp(text.constData(), lpszString, nLength) == 0)
            return i;
    }
    return kError;
}

// Selects the first item with exactly this text, case included, and returns its index. If none
// matches, the selection stays as it was.
int CComboBox::SelectString(int nStartAfter, const char* lpszString)
{
    QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr || nStartAfter < -1 || nStartAfter >= pCombo->count())
        return kError;
    const QString text = QString::fromUtf8(lpszString != nullptr ? lpszString : "");
    const int nCount = pCombo->count();
    // After the start item to the end, then from the top round to the start item itself.
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        // The remainder wraps the search: with 4 items and a start of 2 the order is 3, 0, 1, 2,
        // and with a start of -1 it is 0, 1, 2, 3. In an empty combo box the loop does not run, so
        // there is no division by zero.
        const int i = (nStartAfter + nStep) % nCount;
        if (pCombo->itemText(i) == text) {
            const VQQtSignalBlock blocker{pCombo};
            pCombo->setCurrentIndex(i);
            return i;
        }
    }
    return kError;
}

// Compares whole texts without regard to case and, unlike FindString, begins at nIndexStart itself
// and wraps. With 5 items and a start of 3 the order is 3, 4, 0, 1, 2.
int CComboBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    const QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr || lpszFind == nullptr)
        return kError;
    const int nCount = pCombo->count();
    auto matches = [&](int i) { return CString(pCombo->itemText(i)).CompareNoCase(lpszFind) == 0; };
    for (int i = std::max(nIndexStart, 0); i < nCount; ++i) {
        if (matches(i))
            return i;
    }
    // The second pass covers the items before the start. A negative start leaves it empty, as the
    // first pass saw everything; a start past the end leaves the whole search to it.
    for (int i = 0; i < std::min(nIndexStart, nCount); ++i) {
        if (matches(i))
            return i;
    }
    return kError;
}

void CComboBox::SetItemEnabled(int nIndex, bool bEnabled)
{
    QComboBox* pCombo = MacComboBox();
    if (pCombo == nullptr)
        return;
    // Single items can be disabled only through a standard item model, which QComboBox uses by
    // default. With another model, or an index without an item, the call has no effect.
    auto* pModel = qobject_cast<QStandardItemModel*>(pCombo->model());
    if (pModel == nullptr)
        return;
    if (QStandardItem* pItem = pModel->item(nIndex, 0))
        pItem->setEnabled(bEnabled);
}

// Only an editable combo box has a line edit; others answer 0. The limit counts Qt characters, not
// UTF-8 bytes, and Qt cuts text that is already longer.
int CComboBox::LimitText(int nMaxChars)
{
    QComboBox* pCombo = MacComboBox();
    QLineEdit* pLineEdit = pCombo != nullptr ? pCombo->lineEdit() : nullptr;
    if (pLineEdit == nullptr)
        return 0;
    pLineEdit->setMaxLength(nMaxChars);
    return 1;
}

bool CComboBox::GetDroppedState() const
{
    const QComboBox* pCombo = MacComboBox();
    return pCombo != nullptr && pCombo->view() != nullptr && pCombo->view()->isVisible();
}

int CComboBox::SetItemHeight(int nIndex, unsigned int cyItemHeight)
{
    QComboBox* pCombo = MacComboBox();
    // In the Windows convention -1 means the selection field. Heights of single list items are
    // refused.
    if (nIndex != -1 || pCombo == nullptr)
        return kError;
    // The widget grows downwards where it stands, in its parent's coordinates.
    pCombo->setGeometry(pCombo->geometry().adjusted(0, 0, 0, static_cast<int>(cyItemHeight)));
    return 0;
}

// Answers the height of the whole widget, frame included, not that of a row in the list.
int CComboBox::GetItemHeight(int nIndex) const
{
    const QComboBox* pCombo = MacComboBox();
    if (nIndex != -1 || pCombo == nullptr)
        return kError;
    return pCombo->frameGeometry().height();
}

// These calls leave the widget unchanged. GetDroppedControlRect does not write to the rectangle
// either, so callers must not read it without setting it first.
void CComboBox::ShowDropDown(bool) {}
void CComboBox::Clear() {}
void CComboBox::Copy() {}
void CComboBox::Cut() {}
void CComboBox::Paste() {}
void CComboBox::SetHorizontalExtent(unsigned int) {}
void CComboBox::GetDroppedControlRect(tagRECT*) const {}

// The error value comes back in unsigned form; compare with it before splitting the result into a
// start and an end.
uint32_t CComboBox::GetEditSel() const
{
    return static_cast<uint32_t>(kError);
}

// This method and those after it, down to GetDroppedWidth, answer kError for any arguments and
// leave the widget alone.
int CComboBox::SetExtendedUI(bool)
{
    return kError;
}

int CComboBox::GetTopIndex() const
{
    return kError;
}

int CComboBox::SetTopIndex(int)
{
    return kError;
}

int CComboBox::Dir(unsigned int, const char*)
{
    return kError;
}

int CComboBox::InitStorage(int, unsigned int)
{
    return kError;
}

int CComboBox::SetDroppedWidth(unsigned int)
{
    return kError;
}

int CComboBox::GetDroppedWidth() const
{
    return kError;
}

bool CComboBox::SetEditSel(int, int)
{
    return false;
}

bool CComboBox::GetExtendedUI() const
{
    return false;
}

uint32_t CComboBox::GetLocale() const
{
    return 0;
}

uint32_t CComboBox::SetLocale(uint32_t)
{
    return 0;
}

unsigned int CComboBox::GetHorizontalExtent() const
{
    return 0;
}

} // namespace vq
