/*
 * Runs the modal properties dialog: it builds a page widget for each known title, lets the
 * properties manager place them in the form, and moves values between the controls and the items'
 * working copies. DoDataExchange walks the item map and ExchangeItem handles one item by control
 * kind and value type. Changes stay in the working copies until Apply or OK calls UpdateValues,
 * which commits and stores them and lays out the current score again. The manager and the item map
 * are borrowed pointers that these steps share, and they must be set before the dialog opens.
 */
#include "Preferences/DialogPropertiesManager.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/DoubleSpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Controls/StaticColor.h"
#include "Mac/MacMFC/Dialog/ColorDialog.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/FontDialog.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"
#include "Mac/MacMFC/Properties/WndDescr.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Preferences/Pages/VQQtPropertiesChordSymbolsPage.h"
#include "Preferences/Pages/VQQtPropertiesColorPage.h"
#include "Preferences/Pages/VQQtPropertiesDisplayPage.h"
#include "Preferences/Pages/VQQtPropertiesDynamicsPage.h"
#include "Preferences/Pages/VQQtPropertiesKaraokePage.h"
#include "Preferences/Pages/VQQtPropertiesMP3ExportPage.h"
#include "Preferences/Pages/VQQtPropertiesMidiPage.h"
#include "Preferences/Pages/VQQtPropertiesPageNumPage.h"
#include "Preferences/Pages/VQQtPropertiesPageTypePage.h"
#include "Preferences/Pages/VQQtPropertiesPlaybackPage.h"
#include "Preferences/Pages/VQQtPropertiesScorePage.h"
#include "Preferences/Pages/VQQtPropertiesSystemPage.h"
#include "Preferences/Pages/VQQtPropertiesTabulaturePage.h"
#include "Preferences/Pages/VQQtPropertiesTextSymbolsPage.h"
#include "Preferences/Pages/VQQtPropertiesUIPage.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/MainFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include "ui_PropertiesManagerDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

// The entry that shows a stored name the list does not hold: a font family that is not
// installed, shown with the family the program draws in instead ("Times New Roman (Liberation
// Serif)"). Choosing it keeps the stored name.
constexpr int kStoredNameRole = Qt::UserRole + 1;

// The family the program draws a face in: the face itself, its substitute, or the fallback.
QString DrawnFamily(const QString& strFamily)
{
    // QFont::family would give back the requested name; QFontInfo reports the font that Qt matched
    // to it.
    return QFontInfo(QFont(strFamily)).family();
}

// A list of texts bound to a string item. Loading selects the entry of the stored text; when
// there is none (a font the machine lacks), an entry for the stored text is put first, so
// that the list does not show, and OK does not store, whatever entry happens to be first.
// Saving stores the chosen entry's text, and leaves the value alone on that stored entry.
void ExchangeStringCombo(QComboBox& combo, CPropertyItem_string& item, bool bSave)
{
    const bool bHasStoredEntry = combo.count() > 0 && combo.itemData(0, kStoredNameRole).toBool();
    if (bSave) {
        const int nSel = combo.currentIndex();
        // The stored entry's text may carry the drawn family in brackets, so it must not be
        // written back as a font name. No selection also leaves the item as it is.
        if (nSel >= 0 && !(nSel == 0 && bHasStoredEntry))
            item.SetTempValue(CString(combo.itemText(nSel)));
        return;
    }
    // Selecting the entry by code must not look like a choice by the user, so the combo's signals
    // are held back until the function returns.
    const QSignalBlocker blocker(&combo);
    const QString strValue = static_cast<QString>(item.GetTempValue());
    // An entry put in by an earlier load is skipped here, so that only real choices can match; if
    // none does, it is replaced below rather than joined by a second one.
    for (int nEntry = bHasStoredEntry ? 1 : 0; nEntry < combo.count(); ++nEntry) {
        if (combo.itemText(nEntry) == strValue) {
            combo.setCurrentIndex(nEntry);
            return;
        }
    }
    if (bHasStoredEntry)
        combo.removeItem(0);
    const QString strDrawn = DrawnFamily(strValue);
    combo.insertItem(0, strDrawn.isEmpty() || strDrawn == strValue ? strValue
                                                                   : QStringLiteral("%1 (%2)").arg(strValue, strDrawn));
    combo.setItemData(0, true, kStoredNameRole);
    combo.setCurrentIndex(0);
}

using PropertiesForm = VQQtDialogUIImpl<Ui::CPropertiesManagerDlg>;

constexpr const char* kTitleStyle =
    "QLabel { background-color : rgb(0,0,168); color: rgb(255,255,255); border: 2px solid rgb(0,0,0); "
    "padding-top: 8px; padding-bottom: 8px; padding-left: 9px;}";

// The title font: 18 pixels, regular.
constexpr int kTitleFontHeight = -18;
constexpr int kTitleFontWeight = 400;
constexpr uint8_t kTitleFontCharSet = 1;
constexpr const char* kTitleFontFace = "Geneva";
constexpr uint32_t kFontDialogFlags = 1;

// The title of the user-interface page, which also carries the interface language.
constexpr uint32_t kUserInterfacePage = 50002;

// The Qt page of each page title, in the order the pages are built. A title without one shows
// an empty page.
using PageFactory = std::unique_ptr<QWidget> (*)(CDialogPropertiesManager*);

// The dialog is still in its constructor when the factories run, so a page's constructor can count
// only on the members set up before the loop there.
template <class TPage>
std::unique_ptr<QWidget> MakeWithDialog(CDialogPropertiesManager* pDialog)
{
    return std::make_unique<TPage>(pDialog);
}

template <class TPage>
std::unique_ptr<QWidget> Make(CDialogPropertiesManager*)
{
    return std::make_unique<TPage>();
}

// The title id is the key under which the page is stored in m_pages, so each may appear once:
// emplace would drop a second page with the same id.
constexpr struct
{
    uint32_t nTitleID;
    PageFactory make;
} kPageFactories[] = {
    {53000, &MakeWithDialog<VQQtPropertiesChordSymbolsPage>}, // "Chord symbols"
    {50001, &MakeWithDialog<VQQtPropertiesColorPage>},        // "Color settings"
    {50000, &MakeWithDialog<VQQtPropertiesDisplayPage>},      // "Units & zoom"
    {54008, &Make<VQQtPropertiesDynamicsPage>},               // "Dynamics"
    {51007, &MakeWithDialog<VQQtPropertiesKaraokePage>},      // "Karaoke settings"
    {50005, &MakeWithDialog<VQQtPropertiesMidiPage>},         // "Midi"
    {50028, &Make<VQQtPropertiesPageTypePage>},               // "Page Type & Printing"
    {52046, &Make<VQQtPropertiesTabulaturePage>},             // "Tabulature"
    {kUserInterfacePage, &Make<VQQtPropertiesUIPage>},        // "User Interface"
    {64778, &Make<VQQtPropertiesMP3ExportPage>},              // "MP3 Export": no set declares it
    {54019, &Make<VQQtPropertiesPageNumPage>},                // "Page numbers"
    {53017, &MakeWithDialog<VQQtPropertiesPlaybackPage>},     // "Playback"
    {53001, &Make<VQQtPropertiesScorePage>},                  // "Score symbols"
    {53002, &Make<VQQtPropertiesSystemPage>},                 // "Systems"
    {54005, &MakeWithDialog<VQQtPropertiesTextSymbolsPage>},  // "Text symbols"
};

CLanguageManager* LanguageManager()
{
    auto* pApp = dynamic_cast<CVelzaQuorn4App*>(AfxGetApp());
    return pApp != nullptr ? &pApp->GetLanguageManager() : nullptr;
}

// The score view whose score the main window shows as current; null while there is none.
CVelzaQuorn4View* CurrentScoreView()
{
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pMainFrame != nullptr ? dynamic_cast<CVelzaQuorn4View*>(pMainFrame->m_pCurrentView.get()) : nullptr;
}

// The cast to the form type is unchecked; it holds for the dialog made by CreateQtDialog, whose UI
// is a PropertiesForm. Null before the Qt dialog or its UI exists.
Ui::CPropertiesManagerDlg* FormOf(VQQtDialog* pDialog)
{
    if (pDialog == nullptr || pDialog->GetUI() == nullptr)
        return nullptr;
    return static_cast<Ui::CPropertiesManagerDlg*>(pDialog->GetUI()->GetForm());
}

template <class TItem>
TItem* As(CPropertyItem* pItem)
{
    return static_cast<TItem*>(pItem);
}

// Runs one exchange on a copy of the item's working copy; saving keeps what the control gave.
template <class TItem, class TExchange>
auto ExchangeWorkingCopy(CDataExchange* pDX, CPropertyItem* pItem, TExchange exchange)
{
    // The exchange works on a local value, so on loading the item is not written at all. The
    // returned value lets the caller bring a second control in line, as the integer edit does with
    // its spin button.
    auto* pTyped = As<TItem>(pItem);
    auto value = pTyped->GetTempValue();
    exchange(value);
    if (pDX->m_bSave)
        pTyped->SetTempValue(value);
    return value;
}

// The same for a control that is read and set through its wrapper, when the wrapper exists.
template <class TItem, class TCtrl>
void ExchangePosition(CDataExchange* pDX, CPropertyItem* pItem, CWnd* pWnd)
{
    auto* pCtrl = dynamic_cast<TCtrl*>(pWnd);
    if (pCtrl == nullptr)
        return;
    auto* pTyped = As<TItem>(pItem);
    if (pDX->m_bSave)
        pTyped->SetTempValue(pCtrl->GetPos());
    else
        pCtrl->SetPos(pTyped->GetTempValue());
}

} // namespace

IMPLEMENT_DYNAMIC(CDialogPropertiesManager, CDialog)

BEGIN_MESSAGE_MAP(CDialogPropertiesManager, CDialog)
ON_WM_HSCROLL()
ON_NOTIFY_RANGE(::vq::UDN_DELTAPOS, 0, 0xFFFF, OnRangeDeltaPos)
END_MESSAGE_MAP()

CDialogPropertiesManager::CDialogPropertiesManager(bool bDocument, int nStartPage, CWnd* pParent)
    : CDialog(kDialogID, pParent), m_bDocument(bDocument), m_nStartPage(nStartPage)
{
    m_titleFont.CreateFont(kTitleFontHeight, 0, 0, 0, kTitleFontWeight, 0, 0, 0, kTitleFontCharSet, 0, 0, 0, 0,
                           kTitleFontFace);
    m_behavior.SetDialog(this);
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
    for (const auto& page : kPageFactories)
        m_pages.emplace(page.nTitleID, page.make(this));
}

CDialogPropertiesManager::~CDialogPropertiesManager()
{
    // The manager's pages let go of their controls first, then the items, and the widgets
    // themselves are deleted last. Clearing m_pages earlier would delete controls that the items
    // may still refer to.
    if (m_pManager != nullptr)
        m_pManager->DestroyDialogPages();
    // Items outside any group are not reached through the pages; none may keep controls of a
    // dialog that is gone, or the next dialog would find them in its bindings.
    if (m_pItems != nullptr) {
        for (const auto& [nID, pItem] : *m_pItems)
            pItem->DestroyDialogItem();
    }
    m_pages.clear();
}

// All three pointers are borrowed. The manager and the items are still used in the destructor, so
// they must outlive the dialog.
void CDialogPropertiesManager::SetPropertiesManager(CPropertiesManager* pManager, CWnd* pParent, const ItemMap* pItems)
{
    m_pManager = pManager;
    m_pCallerParent = pParent;
    m_pItems = pItems;
}

VQQtDialog* CDialogPropertiesManager::CreateQtDialog()
{
    auto* pUI = new PropertiesForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CPropertiesManagerDlg* pForm = pUI->Ui();
    pForm->label->setStyleSheet(QString::fromLatin1(kTitleStyle));
    // The ids make the label and the list reachable through GetDlgItem and data exchange, which
    // the other methods rely on; a changed form must keep these two calls.
    SetControlID(pForm->label, kTitleID, 0);
    SetControlID(pForm->listWidget, kPageListID, 0);
    QObject::connect(pForm->listWidget, &QListWidget::currentRowChanged, this,
                     [this](int) { OnLbnSelchangeListPages(); });
    if (QPushButton* pApply = pForm->buttonBox->button(QDialogButtonBox::Apply))
        QObject::connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    if (QPushButton* pDefaults = pForm->buttonBox->button(QDialogButtonBox::RestoreDefaults))
        QObject::connect(pDefaults, &QPushButton::clicked, this, [this] { OnDefault(); });
    return pDialog;
}

bool CDialogPropertiesManager::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return false;
    // The page starts out on the selected language, since UpdateValues takes the language back
    // from the page even if it was never shown. Without this, pressing OK could change the
    // language unasked.
    if (VQQtPropertiesUIPage* pInterface = InterfacePage()) {
        if (const CLanguageManager* pLanguages = LanguageManager()) {
            const QString strName = CLanguageManager::GetLanguageName(pLanguages->GetSelectedLanguage());
            if (!strName.isEmpty())
                pInterface->SetCurrentLanguge(CString(strName));
        }
    }
    SetWindowText(m_strCaption.GetString());

    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(kPageListID));
    m_titleCtrl.SetPageList(pList);
    if (m_titleCtrl.m_hWnd != nullptr)
        m_titleCtrl.SetFont(&m_titleFont);

    Ui::CPropertiesManagerDlg* pForm = FormOf(GetQtDialog());
    // The pages go into the form before the items are attached, so that their controls are already
    // part of the window that AttachDialogItem is given.
    if (m_pManager != nullptr && pForm != nullptr)
        m_pManager->FillPages(pForm->listWidget, pForm->stackedWidget, m_pages);
    if (m_pItems != nullptr) {
        for (const auto& [nID, pItem] : *m_pItems)
            pItem->AttachDialogItem(m_hWnd);
    }

    if (pList != nullptr) {
        // Row 0 is the fallback. The start page is a string id whose text is compared with the row
        // titles: 53017 loads "Playback" and selects the row of that title, while a title not in
        // the list leaves row 0 selected.
        pList->SetCurSel(0);
        if (m_nStartPage > 0) {
            const CString strStart = CString::LoadString_(static_cast<unsigned int>(m_nStartPage));
            for (int nRow = 0; nRow < pList->GetCount(); ++nRow) {
                CString strRow;
                pList->GetText(nRow, strRow);
                if (strRow == strStart) {
                    pList->SetCurSel(nRow);
                    break;
                }
            }
        }
    }

    UpdatePage();
    RefreshAuxControls();
    // The base version is called directly because the override would refresh the auxiliary
    // controls a second time. Execute(true) must follow the load, as it reads the radio buttons,
    // and Prepare then records the loaded state for later comparison.
    CWnd::UpdateData(false);
    m_behavior.Execute(true);
    m_behavior.Prepare();
    return true;
}

void CDialogPropertiesManager::OnDestroy()
{
    // The pages belong to this object, not to the form that shows them: take them out before
    // the form is destroyed with its children.
    for (const auto& [nTitleID, pPage] : m_pages) {
        if (pPage != nullptr)
            pPage->setParent(nullptr);
    }
    CDialog::OnDestroy();
}

void CDialogPropertiesManager::UpdatePage()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(kPageListID));
    Ui::CPropertiesManagerDlg* pForm = FormOf(GetQtDialog());
    if (pList == nullptr || pForm == nullptr)
        return;
    // List rows and stack indexes run in parallel, so the row serves as the index of the page.
    // With no row selected the title is emptied and the page shown stays.
    const int nRow = pList->GetCurSel();
    CString strTitle;
    if (nRow >= 0)
        pList->GetText(nRow, strTitle);
    SetDlgItemText(kTitleID, strTitle.GetString());
    if (nRow >= 0 && nRow < pForm->stackedWidget->count())
        pForm->stackedWidget->setCurrentIndex(nRow);
    Invalidate();
}

void CDialogPropertiesManager::OnLbnSelchangeListPages()
{
    UpdatePage();
}

// Colour swatches show an item's working copy but are not exchanged by DoDataExchange, so a change
// of a colour has to be followed by this call.
void CDialogPropertiesManager::RefreshAuxControls()
{
    if (m_pManager != nullptr)
        m_pManager->UpdateAuxControls(this);
}

bool CDialogPropertiesManager::UpdateData(bool bSaveAndValidate)
{
    RefreshAuxControls();
    return CWnd::UpdateData(bSaveAndValidate);
}

CPropertyItem* CDialogPropertiesManager::FindItem(uint32_t nID) const
{
    if (m_pItems == nullptr)
        return nullptr;
    const auto it = m_pItems->find(nID);
    return it != m_pItems->end() ? it->second : nullptr;
}

void CDialogPropertiesManager::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kTitleID, m_titleCtrl);
    if (m_pItems != nullptr) {
        for (const auto& [nID, pItem] : *m_pItems) {
            // This stays null for an item that has no control in this dialog; such an item is
            // skipped and keeps its working copy.
            QWidget* pControl = nullptr;
            GetDlgItem(static_cast<int>(nID), &pControl);
            if (pControl != nullptr)
                ExchangeItem(pDX, pItem);
        }
    }
    CDialog::DoDataExchange(pDX);
}

// The control kind picks the exchange and the value type picks the item class to cast to; the type
// test is what makes the unchecked cast in As valid. A pair not listed here is neither loaded nor
// saved, so a new control kind needs its own case.
void CDialogPropertiesManager::ExchangeItem(CDataExchange* pDX, CPropertyItem* pItem)
{
    const int nID = static_cast<int>(pItem->GetID());
    const uint32_t nType = pItem->GetType();
    const bool bSave = pDX->m_bSave;
    switch (pItem->GetValueControlKind()) {
    case kWndCheck:
        if (nType == CPropertyItem::kTypeBool)
            ExchangeWorkingCopy<CPropertyItem_bool>(pDX, pItem, [&](int& v) { DDX_Check(pDX, nID, v); });
        else if (nType == CPropertyItem::kTypeInt)
            ExchangeWorkingCopy<CPropertyItem_int>(pDX, pItem, [&](int& v) { DDX_Check(pDX, nID, v); });
        break;
    case kWndRadio:
        if (nType == CPropertyItem::kTypeInt) {
            auto* pInt = As<CPropertyItem_int>(pItem);
            if (bSave)
                pInt->SetTempValue(pItem->GetCheckedRadio());
            else
                pItem->CheckRadio(pInt->GetTempValue());
        }
        break;
    case kWndEdit:
        if (nType == CPropertyItem::kTypeDouble) {
            ExchangeWorkingCopy<CPropertyItem_double>(pDX, pItem, [&](double& v) { DDX_Text(pDX, nID, v); });
        } else if (nType == CPropertyItem::kTypeInt) {
            // The spin button of an edit has the next id: edit 200 would have spin 201. On loading
            // it is moved to the edit's value, and only when it stands elsewhere; on saving it is
            // left alone because the edit holds the value.
            const int nValue =
                ExchangeWorkingCopy<CPropertyItem_int>(pDX, pItem, [&](int& v) { DDX_Text(pDX, nID, v); });
            auto* pSpin = bSave ? nullptr : dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID + 1));
            if (pSpin != nullptr && pSpin->GetPos() != nValue)
                pSpin->SetPos(nValue);
        } else if (nType == CPropertyItem::kTypeString || nType == CPropertyItem::kTypeFilePath) {
            ExchangeWorkingCopy<CPropertyItem_string>(pDX, pItem, [&](CString& v) { DDX_Text(pDX, nID, v); });
        }
        break;
    case kWndSpin:
        if (nType == CPropertyItem::kTypeInt)
            ExchangePosition<CPropertyItem_int, CSpinButtonCtrl>(pDX, pItem, GetDlgItem(nID));
        break;
    case kWndDoubleSpin:
        if (nType == CPropertyItem::kTypeDouble)
            ExchangePosition<CPropertyItem_double, CDoubleSpinButtonCtrl>(pDX, pItem, GetDlgItem(nID));
        break;
    case kWndCombo:
        if (nType == CPropertyItem::kTypeInt) {
            ExchangeWorkingCopy<CPropertyItem_int>(pDX, pItem, [&](int& v) { DDX_CBIndex(pDX, nID, v); });
        } else if (nType == CPropertyItem::kTypeString) {
            QWidget* pControl = nullptr;
            GetDlgItem(nID, &pControl);
            if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
                ExchangeStringCombo(*pCombo, *As<CPropertyItem_string>(pItem), bSave);
        }
        break;
    case kWndSlider:
        if (nType == CPropertyItem::kTypeInt) {
            ExchangeWorkingCopy<CPropertyItem_int>(pDX, pItem, [&](int& v) { DDX_Slider(pDX, nID, v); });
            if (!bSave)
                UpdateSliderBuddy(dynamic_cast<CSliderCtrl*>(GetDlgItem(nID)));
        }
        break;
    default:
        break;
    }
}

// Takes the id of a button, or of an edit or its spin button. A button item opens its editor or
// runs its command; for the others the call only refreshes the dialog. With an item at 200, id 201
// counts as its spin button even without an item of its own, while an unrelated id returns before
// the repaint.
void CDialogPropertiesManager::OnCommandRange(unsigned int nID)
{
    if (CPropertyItem* pItem = FindItem(nID)) {
        if (pItem->GetValueControlKind() == kWndButton) {
            switch (pItem->GetType()) {
            case CPropertyItem::kTypeFont: {
                auto* pFont = As<CPropertyItem_font>(pItem);
                tagLOGFONTA lf = pFont->GetTempValue();
                CFontDialog dialog(&lf, kFontDialogFlags, nullptr, this);
                // The record changes only when the user confirms a font.
                dialog.DoModal();
                pFont->SetTempValue(lf);
                break;
            }
            case CPropertyItem::kTypeDword: {
                auto* pColor = As<CPropertyItem_dword>(pItem);
                CColorDialog dialog(pColor->GetTempValue(), 0, this);
                if (dialog.DoModal() == kIdOk)
                    pColor->SetTempValue(dialog.GetColor());
                break;
            }
            case CPropertyItem::kTypeCommand: {
                // The control contents are brought into the working copies before the action runs,
                // so that it finds there what the user has just entered.
                UpdateData(true);
                const uint32_t nCommand = As<CPropertyItem_command>(pItem)->GetCommandID();
                if (VQQtActionManager* pManager = VQQtActionManager::Get()) {
                    if (VQQtAction* pAction = pManager->GetAction(nCommand))
                        pAction->OnCommand();
                }
                break;
            }
            default:
                break;
            }
        }
    } else if (FindItem(nID - 1) == nullptr) {
        // Neither an item's button nor the spin button of an item's edit.
        return;
    }
    RefreshAuxControls();
    Invalidate();
}

// Works out the new position itself from the notification's current position and step, and writes
// it as text to the buddy edit. The message map sends this notification here for all ids from 0 to
// 0xFFFF, so a sender that is not a spin button is turned away by the cast.
void CDialogPropertiesManager::OnRangeDeltaPos(unsigned int nID, tagNMHDR* pNMHDR, int64_t*)
{
    auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(nID)));
    if (pSpin == nullptr || pNMHDR == nullptr)
        return;
    const auto* pUpDown = reinterpret_cast<const tagNMUPDOWN*>(pNMHDR);
    int nLower = 0;
    int nUpper = 0;
    pSpin->GetRange(nLower, nUpper);
    // Summed in 64 bits: a delta near the ends of the int range must not wrap.
    int64_t nPos = static_cast<int64_t>(pUpDown->iPos) + pUpDown->iDelta;
    // With a range of 1 to 10, position 10 and a step of 1 give 11, which is cut to 10. The lower
    // bound is applied last and wins if the range is reversed.
    nPos = std::min<int64_t>(nPos, nUpper);
    nPos = std::max<int64_t>(nPos, nLower);
    if (CWnd* pBuddy = pSpin->GetBuddy()) {
        CString strPos;
        strPos.Format("%d", static_cast<int>(nPos));
        pBuddy->SetWindowText(strPos.GetString());
    }
    // The id before the spin button's is the edit's. Its item is not a button, so OnCommandRange
    // just refreshes the dialog; the number enters the working copy at the next saving exchange.
    OnCommandRange(nID - 1);
}

void CDialogPropertiesManager::OnExceptionalBehavior()
{
    // Execute compares the controls with the remembered state, so it must come before Prepare
    // overwrites that state; in the reverse order no change would be seen.
    m_behavior.Execute(false);
    m_behavior.Prepare();
}

void CDialogPropertiesManager::OnExceptionalBehaviorId(unsigned int nID)
{
    OnCommandRange(nID);
    OnExceptionalBehavior();
}

// Finds the descriptor that pairs this slider with a static text and formats its first text with
// the slider's position; a format of "%d pt" at position 12 would show "12 pt". The format must
// therefore take just the position. True means that such a descriptor exists, even if the label
// itself was not found.
bool CDialogPropertiesManager::UpdateSliderBuddy(CSliderCtrl* pSlider)
{
    if (pSlider == nullptr)
        return false;
    const auto nID = static_cast<uint32_t>(pSlider->GetDlgCtrlID());
    CPropertyItem* pItem = FindItem(nID);
    if (pItem == nullptr)
        return false;
    for (const std::unique_ptr<SWndDescr>& pDescr : pItem->GetDescriptors()) {
        if (pDescr->nControlID != nID || pDescr->companion != kWndStatic || pDescr->texts.empty())
            continue;
        if (auto* pText = dynamic_cast<CStatic*>(GetDlgItem(static_cast<int>(nID + 1)))) {
            CString strText;
            strText.Format(pDescr->texts.front().GetString(), pSlider->GetPos());
            pText->SetWindowText(strText.GetString());
        }
        return true;
    }
    return false;
}

void CDialogPropertiesManager::OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar)
{
    // A slider reports itself under the scroll-bar type; find which of the items' sliders it is.
    if (m_pItems != nullptr && pScrollBar != nullptr) {
        for (const auto& [nID, pItem] : *m_pItems) {
            if (pItem->GetValueControlKind() != kWndSlider)
                continue;
            auto* pSlider = dynamic_cast<CSliderCtrl*>(GetDlgItem(static_cast<int>(nID)));
            // The two pointers are only compared for identity; pScrollBar is not dereferenced
            // here.
            if (pSlider != nullptr && reinterpret_cast<CScrollBar*>(pSlider) == pScrollBar) {
                if (UpdateSliderBuddy(pSlider))
                    return;
                break;
            }
        }
    }
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CDialogPropertiesManager::UpdateAuxControl(CPropertyItem* pItem, SWndDescr* pDescr)
{
    // Only a colour item's static control is a swatch. It shows the working copy, so a colour just
    // picked is visible before it is committed.
    if (pItem == nullptr || pDescr == nullptr || pItem->GetType() != CPropertyItem::kTypeDword
        || pDescr->nKind != kWndStatic)
        return;
    if (auto* pSwatch = dynamic_cast<CStaticColor*>(GetDlgItem(static_cast<int>(pDescr->nControlID))))
        pSwatch->SetColor(As<CPropertyItem_dword>(pItem)->GetTempValue());
}

void CDialogPropertiesManager::PaintAuxControl(CPropertyItem*, SWndDescr*, CDC*) {}

VQQtPropertiesUIPage* CDialogPropertiesManager::InterfacePage() const
{
    const auto it = m_pages.find(kUserInterfacePage);
    return it != m_pages.end() ? dynamic_cast<VQQtPropertiesUIPage*>(it->second.get()) : nullptr;
}

void CDialogPropertiesManager::UpdateValues()
{
    if (m_pManager == nullptr)
        return;
    // The language is taken from the page whether or not the page is shown; a new one takes
    // effect only when the program starts again.
    VQQtPropertiesUIPage* pInterface = InterfacePage();
    CLanguageManager* pLanguages = LanguageManager();
    if (pInterface != nullptr && pLanguages != nullptr) {
        // The page gives a language name while the manager keeps a QLocale::Language, so a change
        // is found by comparing the manager's selection before and after. The message appears only
        // if the two differ.
        const QLocale::Language previous = pLanguages->GetSelectedLanguage();
        pLanguages->SetSelectedLanguage(QString(pInterface->GetCurrentLanguage()));
        if (pLanguages->GetSelectedLanguage() != previous)
            AfxMessageBox(QCoreApplication::translate("CDialogPropertiesManager",
                                                      "The language change will take effect after restart.")
                              .toUtf8()
                              .constData());
    }
    // The working copies are committed first, so that the values written to the registry and used
    // by the layout below are the new ones.
    m_pManager->UpdateValues(true);
    m_pManager->PutItemsToRegistry();
    // The score shown as current is laid out again under the new preferences.
    if (CVelzaQuorn4View* pView = CurrentScoreView()) {
        CVelzaQuorn4Doc* pDocument = pView->GetDoc();
        CScore* pScore = pView->GetScore();
        if (pDocument != nullptr && pScore != nullptr) {
            // The pages are arranged only after the score's own data have been recalculated, and
            // the views are told last, so that they draw the finished layout. A view without a
            // context skips the page arrangement alone.
            pScore->RenumberBarlines();
            pScore->SetupLockToTimeSignatureInMIDI();
            pScore->SetupTimePositions();
            pScore->RecalculateAllVEs();
            pDocument->UpdateMidiStyles();
            if (CScoreContext* pContext = pView->GetContext())
                pContext->RearrangePages();
            pDocument->UpdatePalettesData();
            pDocument->UpdateAllViews(nullptr);
        }
    }
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->Invalidate();
}

void CDialogPropertiesManager::OnApply()
{
    // A failed field keeps its old working copy; the others are committed all the same.
    UpdateData(true);
    UpdateValues();
}

void CDialogPropertiesManager::OnOK()
{
    // Unlike Apply, OK stops at a failed field: the dialog stays open and UpdateValues is not
    // reached.
    if (!UpdateData(true))
        return;
    UpdateValues();
    EndDialog(kIdOk);
}

void CDialogPropertiesManager::OnDefault()
{
    if (m_pManager == nullptr)
        return;
    // The stored preferences are read after the built-in defaults, so that for a document they
    // win; the reverse order would undo them. UpdateValues is not called here, so committing the
    // values and laying out the score wait for Apply or OK.
    m_pManager->RestoreDefault();
    // A document's defaults are the application's stored preferences of the same ids.
    if (m_bDocument)
        m_pManager->RestoreFromRegistry(true);
    RefreshAuxControls();
    UpdateData(false);
    Invalidate();
    // The unit selector was set without telling the behaviour; a unit switch after this must
    // convert from the unit now shown, not from the one shown before.
    m_behavior.Prepare();
}

namespace {

// The dialog needs its manager, items and caption before DoModal, because OnInitDialog reads them
// all. It lives on the stack, so its destructor detaches the items before the caller goes on.
int RunPropertiesDialog(CPropertiesManager* pManager, CWnd* pParent, const std::map<uint32_t, CPropertyItem*>* pItems,
                        bool bDocument, int nPage, const CString& strCaption)
{
    CDialogPropertiesManager dialog(bDocument, nPage, nullptr);
    dialog.SetPropertiesManager(pManager, pParent, pItems);
    dialog.SetCaption(strCaption);
    return dialog.DoModal();
}

} // namespace

// Code that opens the dialog through the registered function depends on its signature, not on the
// dialog class.
void InstallPropertiesDialog()
{
    SetPropertiesDialogRunner(&RunPropertiesDialog);
}

} // namespace vq
