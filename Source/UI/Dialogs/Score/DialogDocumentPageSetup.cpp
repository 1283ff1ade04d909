/*
 * Edits a set of page templates together with a library of named layouts kept on disk. Opening the
 * dialog fills the layout kind combo, reads the library, lists the layouts that fit the chosen
 * paper and orientation, and then selects the entries that match m_pageTemplates. A change of
 * kind, paper or orientation refills the controls that depend on it. Choices are read back by
 * comparing entry texts with the string resources, because the entries differ from kind to kind.
 * Apply and OK both copy the choices into the set with SaveCurrentPageInfos and then write the
 * library with Save.
 */
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Page/PageLayoutsFile.h"
#include "UI/Dialogs/Score/PageTemplateSettings.h"
#include "UI/UiLogging.h"

#include "ui_DialogDocumentPageSetup.h"

#include <QtCore/QFile>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

using PageSetupForm = VQQtDialogUIImpl<Ui::CDialogDocumentPageSetup>;

constexpr int kPageSetupCancel = 2;
constexpr uint32_t kSetupMsgCommand = 273;
constexpr unsigned int kSetupMbOk = 0;
constexpr unsigned int kSetupMbOkCancel = 1;
constexpr unsigned int kSetupMbIconExclamation = 0x30;
constexpr int kSetupAnswerOk = 1;
// Layout kinds by their entry texts.
constexpr unsigned int kSetupIdsKinds[] = {46000, 46001, 46002, 46003, 46004, 46032};
constexpr int32_t kSetupFromRecognition = CPageInfoManager::kFromRecognition;
constexpr int32_t kSetupCenterOnPage = CPageInfoManager::kCenterOnPage;
// Paper kinds 0 Letter, 1 A4, 2 Legal, 3 Custom, with the titles of their layout groups.
constexpr unsigned int kSetupIdsPapers[] = {46008, 46007, 46009, 46021};
constexpr unsigned int kSetupIdsPaperTitles[] = {46023, 46022, 46024, 46025};
constexpr unsigned int kSetupIdsOrientations[] = {CPageInfo::kIdsPortrait, CPageInfo::kIdsLandscape};
constexpr int kSetupCustomPaper = 3;
// The largest library file: 255 layouts with the longest names a record can hold.
constexpr qint64 kSetupMaxFileSize = 11 + 255 * (46 + 0xFFFF);

CString SetupText(unsigned int nID)
{
    return CString::LoadString_(nID);
}

CString SetupKindText(int32_t nKind)
{
    return nKind >= 0 && nKind <= 5 ? SetupText(kSetupIdsKinds[nKind]) : CString();
}

// The kind an entry text names; -1 for none.
int32_t SetupKindOfText(const CString& text)
{
    // The text is compared because an entry's index does not tell its kind: with recognised pages
    // the combo starts with two more kinds and a separator, so kLooseLeaf is entry 3 there and
    // entry 0 otherwise.
    for (int32_t n = 0; n <= 5; ++n)
        if (text == SetupKindText(n))
            return n;
    return -1;
}

// The paper combo lists A4 first, so its entry 0 is paper 1 and the index cannot stand for the
// paper. A text that matches none gives -1.
int32_t SetupPaperOfText(const CString& text)
{
    for (int32_t n = 0; n <= 3; ++n)
        if (text == SetupText(kSetupIdsPapers[n]))
            return n;
    return -1;
}

int32_t SetupOrientationOfText(const CString& text)
{
    for (int32_t n = 0; n <= 1; ++n)
        if (text == SetupText(kSetupIdsOrientations[n]))
            return n;
    return -1;
}

CString SetupDescription(const CPageInfo& info)
{
    return CString(info.GetDescription().c_str());
}

IPropertiesOwner* SetupApp()
{
    return CGProperties::getInstance().m_pApp;
}

int32_t SetupAppInt(uint32_t nID)
{
    IPropertiesOwner* pApp = SetupApp();
    // Without an application object the answer is 0, which the callers here use as Letter paper or
    // portrait.
    return pApp != nullptr ? pApp->GetPropertyValue_int(nID) : 0;
}

// The set's paper kind and orientation, which its page centred on the paper carries.
CPageInfo SetupCentredPage(const CPageInfoManager& set)
{
    // The mode is switched on a copy, so a question about the paper leaves the caller's set in its
    // own layout kind.
    CPageInfoManager probe = set;
    probe.SetMode(CPageInfoManager::kCenterOnPage);
    return probe.GetPageTemplate(0);
}

int32_t SetPaperOf(const CPageInfoManager& set)
{
    return SetupCentredPage(set).paper;
}

int32_t SetOrientationOf(const CPageInfoManager& set)
{
    return SetupCentredPage(set).orientation;
}

// The first entry with exactly this text; -1 for none.
int SetupEntryOf(const CComboBox& combo, const char* pszText)
{
    const CString strText(pszText);
    // A combo that has no window yet counts as empty, so the search ends with -1 and does not
    // touch the control.
    const int nCount = combo.m_hWnd != nullptr ? combo.GetCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        CString strEntry;
        combo.GetLBText(i, strEntry);
        if (strEntry == strText)
            return i;
    }
    return -1;
}

} // namespace

IMPLEMENT_DYNAMIC(CDialogDocumentPageSetup, CDialog)

BEGIN_MESSAGE_MAP(CDialogDocumentPageSetup, CDialog)
END_MESSAGE_MAP()

CDialogDocumentPageSetup::CDialogDocumentPageSetup(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // The callback captures this and builds the Qt dialog only when the base class runs it, so it
    // must not be run after this object is gone.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CDialogDocumentPageSetup::~CDialogDocumentPageSetup() = default;

// Builds the form, gives its widgets the numeric IDs by which GetDlgItem and DoDataExchange find
// them, and wires the Qt signals to the handlers. The message map above is empty, so a control
// whose signal is not connected here reaches no handler through it.
VQQtDialog* CDialogDocumentPageSetup::CreateQtDialog()
{
    auto* pUI = new PageSetupForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CDialogDocumentPageSetup* f = pUI->Ui();
    const struct
    {
        QWidget* pWidget;
        int nID;
    } controls[] = {
        {f->groupBoxMargins, kIdMarginsGroup},
        {f->comboBoxMargins, kIdLayoutKind},
        {f->groupBoxTypes, kIdTypesGroup},
        {f->comboBoxTypes, kIdPaper},
        {f->groupBoxOrientation, kIdOrientationGroup},
        {f->comboBoxOrientation, kIdOrientation},
        {f->groupBoxLayoutsForDocument, kIdLayoutGroup},
        {f->labelFront, kIdFrontLabel},
        {f->comboBoxFront, kIdFrontCombo},
        {f->labelLeft, kIdLeftLabel},
        {f->comboBoxLeft, kIdLeftCombo},
        {f->labelRight, kIdRightLabel},
        {f->comboBoxRight, kIdRightCombo},
        {f->labelCenter, kIdCenterLabel},
        {f->comboBoxCenter, kIdCenterCombo},
        {f->groupBoxAvailableLayouts, kIdAvailableGroup},
        {f->listWidget, kIdLibrary},
        {f->btnAdd, kIdAdd},
        {f->btnEdit, kIdEdit},
        {f->btnRemove, kIdRemove},
        {f->btnFormatScore, kIdFormatScoreButton},
        {f->checkBoxAllParts, kIdAllParts},
    };
    for (const auto& control : controls)
        SetControlID(control.pWidget, control.nID, 0);
    // The connections use pDialog as their context, so Qt drops them when that dialog is
    // destroyed. Qt sends currentIndexChanged for changes made by code too, so unless the signal
    // is blocked a handler can run while the combos are being refilled.
    QObject::connect(f->comboBoxMargins, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnCbnSelchangeDocumentLayout(); });
    QObject::connect(f->comboBoxOrientation, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnCbnSelchangecmbdocumentorientation(); });
    QObject::connect(f->comboBoxTypes, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnCbnSelchangecmbdocumentdimensions(); });
    QObject::connect(f->btnAdd, &QPushButton::clicked, pDialog, [this] { OnBnClickedbtnaddpagelayout(); });
    QObject::connect(f->btnEdit, &QPushButton::clicked, pDialog, [this] { OnBnClickedbtneditpagelayout(); });
    QObject::connect(f->btnRemove, &QPushButton::clicked, pDialog, [this] { OnBnClickedbtnremovepagelayout(); });
    // QDialogButtonBox::button gives null when the box has no Apply button; the dialog then simply
    // goes without it.
    if (QPushButton* pApply = f->buttonBox->button(QDialogButtonBox::Apply)) {
        SetControlID(pApply, kIdApplyButton, 0);
        QObject::connect(pApply, &QPushButton::clicked, pDialog, [this] { OnBnClickedApply(); });
    }
    QObject::connect(f->btnFormatScore, &QPushButton::clicked, pDialog, [this] { OnBnClickedFormatScore(); });
    QObject::connect(f->btnFitToPage, &QPushButton::clicked, pDialog, [this] { OnFitToPage(); });
    QObject::connect(f->listWidget, &QListWidget::itemSelectionChanged, pDialog,
                     [this] { OnLbnSelchangelstlayouts(); });
    return pDialog;
}

void CDialogDocumentPageSetup::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdLayoutKind, m_cmbLayoutKind);
    DDX_Control(pDX, kIdPaper, m_cmbPaper);
    DDX_Control(pDX, kIdOrientation, m_cmbOrientation);
    DDX_Control(pDX, kIdAdd, m_btnAdd);
    DDX_Control(pDX, kIdEdit, m_btnEdit);
    DDX_Control(pDX, kIdRemove, m_btnRemove);
    const int captions[] = {kIdMarginsGroup, kIdAvailableGroup, kIdTypesGroup, kIdLayoutGroup,
                            kIdFrontLabel,   kIdCenterLabel,    kIdLeftLabel,  kIdRightLabel};
    // The loop runs to the size of m_captions, so the ID array above must have as many entries,
    // and its order fixes which caption each element holds.
    for (size_t i = 0; i < m_captions.size(); ++i)
        DDX_Control(pDX, captions[i], m_captions[i]);
    DDX_Control(pDX, kIdFrontCombo, m_cmbFront);
    DDX_Control(pDX, kIdCenterCombo, m_cmbCenter);
    DDX_Control(pDX, kIdLeftCombo, m_cmbLeft);
    DDX_Control(pDX, kIdRightCombo, m_cmbRight);
    DDX_Control(pDX, kIdLibrary, m_lstLayouts);
    DDX_Check(pDX, kIdAllParts, m_nAllParts);
    DDX_Control(pDX, kIdOrientationGroup, m_grpOrientation);
}

CString CDialogDocumentPageSetup::CreateFullFileName(bool bCreate)
{
    CString strPath = GetDefaultUserDir("Pages");
    if (bCreate)
        CreateDirectoryRecursively(strPath.GetString());
    strPath += "/pages.vqp";
    return strPath;
}

// Gives an empty text while the combo has no window or no selection, so callers can pass the
// result straight to the text lookups.
CString CDialogDocumentPageSetup::ComboText(const CComboBox& combo) const
{
    CString text;
    const int nSel = combo.m_hWnd != nullptr ? combo.GetCurSel() : -1;
    if (nSel >= 0)
        combo.GetLBText(nSel, text);
    return text;
}

void CDialogDocumentPageSetup::ShowItem(int nID, bool bShow)
{
    // An ID without a control is skipped. 5 and 0 are the SW_SHOW and SW_HIDE values of
    // ShowWindow.
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->ShowWindow(bShow ? 5 : 0);
}

void CDialogDocumentPageSetup::EnableItem(int nID, bool bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

bool CDialogDocumentPageSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(SetupText(kIdsTitle).GetString());
    // The choice to apply the settings to all parts is offered only when the score has more than
    // one.
    ShowItem(kIdAllParts, m_nParts > 1);
    InitLabels();
    InitDocumentLayoutCombo();
    // The library must be read before the next call, which lists m_pageInfos. LoadCurrentPageInfos
    // comes after both, as it finds the layouts of the set by their text among the listed entries.
    Load();
    FillListAndPageCombos();
    LoadCurrentPageInfos();
    UpdateButtons();
    return true;
}

void CDialogDocumentPageSetup::InitLabels()
{
    const struct
    {
        int nID;
        unsigned int nText;
    } labels[] = {{kIdMarginsGroup, 46017}, {kIdAvailableGroup, 46019}, {kIdTypesGroup, 46018}, {kIdLayoutGroup, 46020},
                  {kIdFrontLabel, 46013},   {kIdCenterLabel, 46014},    {kIdLeftLabel, 46015},  {kIdRightLabel, 46016}};
    for (const auto& label : labels)
        SetDlgItemText(label.nID, SetupText(label.nText).GetString());
}

void CDialogDocumentPageSetup::InitDocumentLayoutCombo()
{
    m_cmbLayoutKind.ResetContent();
    // Only a set with recognised pages can keep or centre them, so these two kinds and the
    // separator are left out for other sets.
    if (GetDocumentLayoutSet() == 2) {
        m_cmbLayoutKind.AddString(SetupKindText(kSetupFromRecognition).GetString());
        m_cmbLayoutKind.AddString(SetupKindText(kSetupCenterOnPage).GetString());
        const int nSeparator = m_cmbLayoutKind.AddString(SetupText(kIdsSeparator).GetString());
        m_cmbLayoutKind.SetItemEnabled(nSeparator, false);
    }
    for (int32_t nKind = CPageInfoManager::kLooseLeaf; nKind <= CPageInfoManager::kFacingWithHeader; ++nKind)
        m_cmbLayoutKind.AddString(SetupKindText(nKind).GetString());
    // Entry 0 is the fallback for a set whose mode has no entry, such as a recognition mode
    // without recognised pages; the search below then finds nothing and the selection stays.
    m_cmbLayoutKind.SetCurSel(0);
    const int nEntry = SetupEntryOf(m_cmbLayoutKind, SetupKindText(m_pageTemplates.GetMode()).GetString());
    if (nEntry >= 0)
        m_cmbLayoutKind.SetCurSel(nEntry);
    // Both calls read the kind selected above to decide which entries to offer, and they may put a
    // real paper and orientation into the set, so the selections that follow have to come after
    // them.
    InitPageTypesCombo();
    InitPageOrientationCombo();
    SetPageTypeCombo(SetPaperOf(m_pageTemplates));
    SetPageOrientationCombo(SetOrientationOf(m_pageTemplates));
    ShowHidePageLayoutsCombos();
}

void CDialogDocumentPageSetup::InitPageTypesCombo()
{
    m_cmbPaper.ResetContent();
    const int32_t nKind = SetupKindOfText(ComboText(m_cmbLayoutKind));
    // The recognition kind gets no paper entries at all. Centring gets A4, Letter and Legal, and
    // the remaining kinds get Custom as a fourth.
    if (nKind != kSetupFromRecognition) {
        for (const int32_t nPaper : {1, 0, 2})
            m_cmbPaper.AddString(SetupText(kSetupIdsPapers[nPaper]).GetString());
        if (nKind != kSetupCenterOnPage)
            m_cmbPaper.AddString(SetupText(kSetupIdsPapers[kSetupCustomPaper]).GetString());
    }
    // Paper 4 lies outside the four kinds a combo entry can name, so the application's paper
    // property takes its place. This changes the set itself while the combo is being filled, not
    // first at OK; the orientation is passed through unchanged.
    if (SetPaperOf(m_pageTemplates) == 4)
        m_pageTemplates.SetPaper(SetupAppInt(CPageInfoManager::kPropPaper), SetOrientationOf(m_pageTemplates));
    SetPageTypeCombo(SetPaperOf(m_pageTemplates));
}

void CDialogDocumentPageSetup::InitPageOrientationCombo()
{
    // Fills the entries but selects none; callers follow it with SetPageOrientationCombo.
    m_cmbOrientation.ResetContent();
    if (SetupKindOfText(ComboText(m_cmbLayoutKind)) != kSetupFromRecognition) {
        m_cmbOrientation.AddString(SetupText(kSetupIdsOrientations[0]).GetString());
        m_cmbOrientation.AddString(SetupText(kSetupIdsOrientations[1]).GetString());
    }
    // Orientation 2 is neither portrait (0) nor landscape (1), so the application's property
    // replaces it in the set, with the paper kept.
    if (SetOrientationOf(m_pageTemplates) == 2)
        m_pageTemplates.SetPaper(SetPaperOf(m_pageTemplates), SetupAppInt(CPageInfoManager::kPropOrientation));
}

void CDialogDocumentPageSetup::SetPageTypeCombo(int32_t nPaper)
{
    // The range test guards the index into the text table. A paper that is valid but not listed,
    // such as Custom (3) while centring is selected, leaves the current selection alone.
    if (nPaper < 0 || nPaper > 3)
        return;
    const int nEntry = SetupEntryOf(m_cmbPaper, SetupText(kSetupIdsPapers[nPaper]).GetString());
    if (nEntry >= 0)
        m_cmbPaper.SetCurSel(nEntry);
}

void CDialogDocumentPageSetup::SetPageOrientationCombo(int32_t nOrientation)
{
    if (nOrientation < 0 || nOrientation > 1)
        return;
    const int nEntry = SetupEntryOf(m_cmbOrientation, SetupText(kSetupIdsOrientations[nOrientation]).GetString());
    if (nEntry >= 0)
        m_cmbOrientation.SetCurSel(nEntry);
}

void CDialogDocumentPageSetup::ShowHidePageLayoutsCombos()
{
    const int enabled[] = {kIdPaper,          kIdOrientation, kIdTypesGroup, kIdOrientationGroup,
                           kIdAvailableGroup, kIdLayoutGroup, kIdLibrary,    kIdAdd,
                           kIdEdit,           kIdRemove};
    // Everything is enabled first and then switched off by kind, so that leaving the recognition
    // kind brings the controls back.
    for (const int nID : enabled)
        EnableItem(nID, true);
    const int32_t nKind = SetupKindOfText(ComboText(m_cmbLayoutKind));
    // A text that names no kind, such as the separator, leaves the position combos shown or hidden
    // as they were.
    if (nKind < 0)
        return;
    // Each kind shows just the positions it uses: kFacingWithHeader shows front, left and right,
    // while kLooseLeaf shows the centre alone. SaveCurrentPageInfos skips hidden combos, so this
    // visibility also decides which positions are stored.
    const bool bFront = nKind == CPageInfoManager::kLooseLeafWithHeader || nKind == CPageInfoManager::kFacingWithHeader;
    const bool bCenter = nKind == CPageInfoManager::kLooseLeaf || nKind == CPageInfoManager::kLooseLeafWithHeader;
    const bool bSides = nKind == CPageInfoManager::kFacing || nKind == CPageInfoManager::kFacingWithHeader;
    for (const int nID : {kIdFrontLabel, kIdFrontCombo})
        ShowItem(nID, bFront);
    for (const int nID : {kIdCenterLabel, kIdCenterCombo})
        ShowItem(nID, bCenter);
    for (const int nID : {kIdLeftLabel, kIdLeftCombo, kIdRightLabel, kIdRightCombo})
        ShowItem(nID, bSides);
    if (nKind == kSetupFromRecognition)
        for (const int nID : {kIdPaper, kIdTypesGroup, kIdOrientation, kIdOrientationGroup})
            EnableItem(nID, false);
    // Centring keeps paper and orientation enabled, as it needs both, but neither it nor
    // recognition takes layouts from the library.
    if (nKind == kSetupFromRecognition || nKind == kSetupCenterOnPage)
        for (const int nID : {kIdAvailableGroup, kIdLayoutGroup, kIdLibrary, kIdAdd, kIdEdit, kIdRemove})
            EnableItem(nID, false);
}

void CDialogDocumentPageSetup::FillListAndPageCombos()
{
    // The list and the position combos are emptied before the early returns, so the kinds that use
    // no library layouts end up with nothing listed.
    m_lstLayouts.ResetContent();
    CComboBox* const combos[] = {&m_cmbFront, &m_cmbCenter, &m_cmbLeft, &m_cmbRight};
    for (CComboBox* pCombo : combos)
        pCombo->ResetContent();
    const int32_t nKind = SetupKindOfText(ComboText(m_cmbLayoutKind));
    if (m_cmbLayoutKind.GetCurSel() < 0 || nKind == kSetupFromRecognition || nKind == kSetupCenterOnPage)
        return;
    // Without a paper and an orientation there is nothing to filter by. Callers that refill those
    // combos must therefore select entries in them before coming here.
    if (m_cmbPaper.GetCurSel() < 0 || m_cmbOrientation.GetCurSel() < 0)
        return;
    const int32_t nPaper = SetupPaperOfText(ComboText(m_cmbPaper));
    const int32_t nOrientation = SetupOrientationOfText(ComboText(m_cmbOrientation));
    if (nPaper >= 0)
        SetDlgItemText(kIdAvailableGroup, SetupText(kSetupIdsPaperTitles[nPaper]).GetString());
    for (const CPageInfo& info : m_pageInfos) {
        // Only layouts of the chosen paper and orientation are listed. The list and all four
        // combos receive the same entries in the same order, which is the order of the library.
        if (info.paper != nPaper || info.orientation != nOrientation)
            continue;
        const CString strDescription = SetupDescription(info);
        m_lstLayouts.AddString(strDescription.GetString());
        for (CComboBox* pCombo : combos)
            pCombo->AddString(strDescription.GetString());
    }
    // Each position starts on the entry of its place among the built-in layouts.
    for (int i = 0; i < 4; ++i) {
        // Front starts on entry 0, centre on 1, left on 2 and right on 3. If only two layouts
        // match, left and right keep an empty text here and SetComboText puts them on entry 0.
        CString strText;
        if (i < combos[i]->GetCount())
            combos[i]->GetLBText(i, strText);
        SetComboText(*combos[i], strText);
    }
}

void CDialogDocumentPageSetup::LoadCurrentPageInfos()
{
    const int32_t nKind = m_pageTemplates.GetMode();
    if (nKind >= 0 && nKind <= 4) {
        const int nEntry = SetupEntryOf(m_cmbLayoutKind, SetupKindText(nKind).GetString());
        if (nEntry >= 0)
            m_cmbLayoutKind.SetCurSel(nEntry);
    }
    // The handlers are called directly so that the paper, orientation and layout entries fit the
    // selected kind before the positions are looked up. Their refill also resets the position
    // combos, so the set's own layouts must be selected afterwards.
    OnCbnSelchangeDocumentLayout();
    OnCbnSelchangecmbdocumentdimensions();
    const struct
    {
        CComboBox* pCombo;
        PagePosition nPosition;
    } positions[] = {
        {&m_cmbFront, kPageFront}, {&m_cmbCenter, kPageCenter}, {&m_cmbLeft, kPageLeft}, {&m_cmbRight, kPageRight}};
    for (const auto& position : positions) {
        // A layout that is not listed, for instance one whose name is gone from the library,
        // leaves the combo on the default that FillListAndPageCombos gave it.
        const int nEntry = FindDescrByPageInfo(*position.pCombo, m_pageTemplates.GetPageAtPosition(position.nPosition));
        if (nEntry < position.pCombo->GetCount())
            position.pCombo->SetCurSel(nEntry);
    }
}

void CDialogDocumentPageSetup::OnCbnSelchangeDocumentLayout()
{
    // The separator names no kind, so a selection that lands on it moves to the first entry.
    if (ComboText(m_cmbLayoutKind) == SetupText(kIdsSeparator))
        m_cmbLayoutKind.SetCurSel(0);
    // The order matters: the entries are rebuilt for the new kind, then the set's paper and
    // orientation are selected, and only then can the layouts be filtered by them.
    InitPageTypesCombo();
    InitPageOrientationCombo();
    SetPageTypeCombo(SetPaperOf(m_pageTemplates));
    SetPageOrientationCombo(SetOrientationOf(m_pageTemplates));
    ShowHidePageLayoutsCombos();
    FillListAndPageCombos();
    UpdateButtons();
}

void CDialogDocumentPageSetup::OnCbnSelchangecmbdocumentdimensions()
{
    // What is stored is the index of the combo entry and not the paper kind, so A4 is written as
    // 0.
    if (IPropertiesOwner* pApp = SetupApp())
        pApp->SetHiddenPropertyValue_int(kPropLastPaperType, m_cmbPaper.GetCurSel());
    FillListAndPageCombos();
    UpdateButtons();
}

void CDialogDocumentPageSetup::OnCbnSelchangecmbdocumentorientation()
{
    OnCbnSelchangecmbdocumentdimensions();
}

void CDialogDocumentPageSetup::OnLbnSelchangelstlayouts()
{
    UpdateButtons();
}

void CDialogDocumentPageSetup::UpdateButtons()
{
    const int nSel = m_lstLayouts.m_hWnd != nullptr ? m_lstLayouts.GetCurSel() : -1;
    // Rows 0 to 3 of a standard paper can be neither edited nor removed; row 4 and later can. On
    // Custom paper every row can. The test goes by row position, so the order of the library
    // decides which layouts are locked.
    const bool bEditable = nSel >= 0 && (nSel > 3 || SetupPaperOfText(ComboText(m_cmbPaper)) == kSetupCustomPaper);
    EnableItem(kIdEdit, bEditable);
    EnableItem(kIdRemove, bEditable);
    // The file counts its layouts in one byte: a full library takes no more.
    if (m_pageInfos.size() >= kMaxPageLayouts)
        EnableItem(kIdAdd, false);
    else if (CWnd* pList = GetDlgItem(kIdLibrary); pList != nullptr && pList->m_hWnd != nullptr)
        EnableItem(kIdAdd, pList->m_hWnd->isEnabled());
}

void CDialogDocumentPageSetup::OnBnClickedbtnaddpagelayout()
{
    // The limit is tested here as well as in UpdateButtons, so the library cannot outgrow its
    // one-byte count even if this handler runs while the button is enabled.
    if (m_pageInfos.size() >= kMaxPageLayouts)
        return;
    CPageTemplateSettings settings(nullptr);
    const int32_t nPaper = SetupPaperOfText(ComboText(m_cmbPaper));
    const int32_t nOrientation = SetupOrientationOfText(ComboText(m_cmbOrientation));
    // 4 and 2 mark a paper and an orientation that are not known, the same values that the combo
    // set-up replaces with application properties.
    settings.m_pageInfo.paper = nPaper >= 0 ? nPaper : 4;
    settings.m_pageInfo.orientation = nOrientation >= 0 ? nOrientation : 2;
    settings.SetAutoHeightWidth();
    settings.m_pageInfo.name = SetupText(kIdsNewLayout).GetString();
    if (settings.DoModal() == CDialog::kIdOk) {
        settings.m_pageInfo.name = settings.m_strName.GetString();
        m_pageInfos.push_back(settings.m_pageInfo);
        // The page editor may have changed the paper or orientation, so the combos follow the new
        // layout; otherwise the refill below could filter it out of the list.
        SetPageTypeCombo(settings.m_pageInfo.paper);
        SetPageOrientationCombo(settings.m_pageInfo.orientation);
    }
    FillListAndPageCombos();
    UpdateButtons();
}

void CDialogDocumentPageSetup::OnBnClickedbtneditpagelayout()
{
    const int nSel = m_lstLayouts.GetCurSel();
    if (nSel < 0)
        return;
    CString strText;
    m_lstLayouts.GetText(nSel, strText);
    // The row's text is the only link back to the library. The pointer stays good while the editor
    // is open, because elements of a std::list do not move.
    CPageInfo* pFound = FindPageInfoByDescr(strText);
    if (pFound == nullptr)
        return;
    CPageTemplateSettings settings(nullptr);
    // The editor works on a copy, so cancelling leaves the library entry as it was.
    settings.m_pageInfo = *pFound;
    if (settings.DoModal() == CDialog::kIdOk) {
        settings.m_pageInfo.name = settings.m_strName.GetString();
        SetPageTypeCombo(settings.m_pageInfo.paper);
        SetPageOrientationCombo(settings.m_pageInfo.orientation);
        *pFound = settings.m_pageInfo;
    }
    FillListAndPageCombos();
    UpdateButtons();
}

void CDialogDocumentPageSetup::OnBnClickedbtnremovepagelayout()
{
    const int nSel = m_lstLayouts.GetCurSel();
    if (nSel < 0)
        return;
    CString strText;
    m_lstLayouts.GetText(nSel, strText);
    const CPageInfo* pFound = FindPageInfoByDescr(strText);
    if (pFound == nullptr)
        return;
    CString strQuestion;
    // The resource text is the format string, and the layout's text fills its placeholder.
    strQuestion.Format(SetupText(kIdsRemoveLayout).GetString(), strText.GetString());
    if (AfxShowMessageBox(strQuestion.GetString(), SetupText(kIdsTitle).GetString(), kSetupMbOkCancel)
        == kSetupAnswerOk) {
        // A copy is needed because pFound points into the list: remove_if destroys that element
        // and would go on comparing against it. Every layout equal to the copy is removed, not
        // just the selected one.
        const CPageInfo removed = *pFound;
        m_pageInfos.remove_if([&removed](const CPageInfo& info) { return info == removed; });
    }
    FillListAndPageCombos();
    UpdateButtons();
}

// Searches the whole library, not only the paper and orientation on show, and returns the first
// match. The pointer leads into m_pageInfos and lasts until that layout is removed or the library
// is replaced.
CPageInfo* CDialogDocumentPageSetup::FindPageInfoByDescr(const CString& strDescription)
{
    for (CPageInfo& info : m_pageInfos)
        if (SetupDescription(info) == strDescription)
            return &info;
    return nullptr;
}

// A miss gives the number of entries and not -1, so the result must be compared with GetCount()
// before it is used.
int CDialogDocumentPageSetup::FindDescrByPageInfo(CComboBox& combo, const CPageInfo& info) const
{
    const CString strDescription = SetupDescription(info);
    const int nCount = combo.GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        combo.GetLBText(i, strText);
        if (strText == strDescription)
            return i;
    }
    return nCount;
}

void CDialogDocumentPageSetup::SetComboText(CComboBox& combo, const CString& strText)
{
    // An empty combo is left alone. Otherwise something is always selected: an empty or unlisted
    // text falls back to entry 0.
    if (combo.GetCount() <= 0)
        return;
    const int nEntry = strText.IsEmpty() ? -1 : SetupEntryOf(combo, strText.GetString());
    combo.SetCurSel(nEntry >= 0 ? nEntry : 0);
}

void CDialogDocumentPageSetup::SetPageCombo(CComboBox& combo, const CPageInfo& info)
{
    SetComboText(combo, SetupDescription(info));
}

void CDialogDocumentPageSetup::SetupPageInfoManager()
{
    m_pageTemplates.SetMode(m_cmbLayoutKind.GetCurSel());
}

int32_t CDialogDocumentPageSetup::FindPageOrientation() const
{
    return SetOrientationOf(m_pageTemplates);
}

int32_t CDialogDocumentPageSetup::FindPageSize() const
{
    const CPageInfo page = m_pageTemplates.GetPageTemplate(0);
    // Sorting the two sides makes a page turned on its side match too. The sizes fit 360 units to
    // the millimetre: A4 is 210 x 360 = 75600 by 297 x 360 = 106920, and Letter's 215.9 mm give
    // 77724. The match is exact, so a page one unit off counts as Custom.
    const int32_t nSmall = std::min(page.width, page.height);
    const int32_t nLarge = std::max(page.width, page.height);
    if (nSmall == 77724 && nLarge == 100584)
        return 0;
    if (nSmall == 75600 && nLarge == 106920)
        return 1;
    if (nSmall == 77724 && nLarge == 128016)
        return 2;
    return kSetupCustomPaper;
}

void CDialogDocumentPageSetup::SaveCurrentPageInfos()
{
    const struct
    {
        CComboBox* pCombo;
        PagePosition nPosition;
    } positions[] = {
        {&m_cmbCenter, kPageCenter}, {&m_cmbFront, kPageFront}, {&m_cmbLeft, kPageLeft}, {&m_cmbRight, kPageRight}};
    for (const auto& position : positions) {
        CComboBox& combo = *position.pCombo;
        // Hidden by the layout kind, not merely unseen like the whole of an unshown dialog.
        if (combo.m_hWnd == nullptr || combo.m_hWnd->isHidden() || combo.GetCurSel() < 0)
            continue;
        const CPageInfo* pFound = FindPageInfoByDescr(ComboText(combo));
        // A text without a library entry ends the whole method: positions set so far stay, and the
        // kind, paper and orientation below are not taken over.
        if (pFound == nullptr)
            return;
        m_pageTemplates.SetPageAtPosition(position.nPosition, *pFound);
    }
    // The kind goes by its text, so a selected separator gives -1 and the set keeps its mode.
    const int32_t nKind = SetupKindOfText(ComboText(m_cmbLayoutKind));
    if (nKind >= 0)
        m_pageTemplates.SetMode(nKind);
    const int32_t nPaper = SetupPaperOfText(ComboText(m_cmbPaper));
    const int32_t nOrientation = SetupOrientationOfText(ComboText(m_cmbOrientation));
    // For the recognition kind the paper and orientation combos are empty, so the set's own values
    // are passed back and nothing changes.
    m_pageTemplates.SetPaper(nPaper >= 0 ? nPaper : SetPaperOf(m_pageTemplates),
                             nOrientation >= 0 ? nOrientation : SetOrientationOf(m_pageTemplates));
}

void CDialogDocumentPageSetup::OnBnClickedApply()
{
    SaveCurrentPageInfos();
    Save();
    // Apply ends the dialog without CDialog::OnOK, so the exchange that brings the check box into
    // m_nAllParts is run here, before the dialog closes.
    UpdateData(true);
    EndDialog(kIdApply);
}

void CDialogDocumentPageSetup::OnOK()
{
    SaveCurrentPageInfos();
    // The result of Save is not used: after its error message the dialog still closes, and the set
    // keeps the choices made.
    Save();
    CDialog::OnOK();
}

void CDialogDocumentPageSetup::OnBnClickedFormatScore()
{
    // The command is posted, not sent, so it waits in the queue until this handler has returned.
    // The dialog ends with the cancel code, and neither the choices nor the library are saved.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessageA(kSetupMsgCommand, kCmdFormatScore, 0);
    EndDialog(kPageSetupCancel);
}

void CDialogDocumentPageSetup::OnFitToPage()
{
    // Only the end code tells the opener what was asked for; the combos are not copied into the
    // set and the library is not written.
    EndDialog(kIdFitToPage);
}

int CDialogDocumentPageSetup::AutoCenterOnPage()
{
    // An existing window is used again. If none can be created the method still returns 1, with
    // the set untouched.
    if (m_hWnd == nullptr && !Create(kDialogID, m_pParentWnd))
        return 1;
    // Page 0 is read before the handlers below run, since refilling the combos can change the
    // paper and orientation in the set.
    const CPageInfo first = m_pageTemplates.GetPageTemplate(0);
    const int nCenter = SetupEntryOf(m_cmbLayoutKind, SetupKindText(kSetupCenterOnPage).GetString());
    if (nCenter >= 0)
        m_cmbLayoutKind.SetCurSel(nCenter);
    OnCbnSelchangeDocumentLayout();
    int32_t nOrientation = 1;
    // An unknown orientation (2) is judged by shape: a page 75600 wide and 106920 high becomes
    // portrait (0). A square page counts as landscape (1).
    if (first.orientation == 0 || (first.orientation == 2 && first.height > first.width))
        nOrientation = 0;
    SetPageOrientationCombo(nOrientation);
    // The direct call refills the lists for the new orientation; OnOK then stores the selected
    // kind, paper and orientation and also writes the library.
    OnCbnSelchangecmbdocumentorientation();
    OnOK();
    return 1;
}

void CDialogDocumentPageSetup::CreateDefaultPageLayouts()
{
    // Clearing first makes this a full replacement, so layouts read or added earlier do not stay
    // beside the presets. The presets go in by index, and that order decides which one each
    // position combo starts on.
    m_pageInfos.clear();
    for (int i = 0; i < CPageInfo::kNumPresets; ++i) {
        CPageInfo info;
        info.LoadFromResources(i);
        m_pageInfos.push_back(info);
    }
}

void CDialogDocumentPageSetup::Load()
{
    const CString strPath = CreateFullFileName(true);
    QFile file(QString::fromUtf8(strPath.GetString()));
    // A file that does not exist yet, as before the first Save, leads to the built-in layouts, as
    // does one above the size limit of 11 + 255 x 65581 = 16723166 bytes. Nothing is written here
    // except the folder, which the path call creates.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kSetupMaxFileSize) {
        CreateDefaultPageLayouts();
        return;
    }
    // The read is bounded as well, because the file could grow after its size was checked; at most
    // one byte beyond the limit is taken in.
    const QByteArray bytes = file.read(kSetupMaxFileSize + 1);
    PageLayoutsReadResult read = ReadPageLayouts(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    // The layouts are taken only when the whole file reads without error. On any failure the
    // result is dropped, so the library is never a mix of file entries and presets.
    if (read.error != PageLayoutsReadError::kNone) {
        qCInfo(lcUi, "page layouts \"%s\" not read (reason %d): the built-in layouts stand in", strPath.GetString(),
               static_cast<int>(read.error));
        CreateDefaultPageLayouts();
        return;
    }
    m_pageInfos = std::move(read.layouts);
}

bool CDialogDocumentPageSetup::Save()
{
    const CString strPath = CreateFullFileName(true);
    CZAZSaver saver(strPath);
    WritePageLayouts(saver, m_pageInfos);
    // The layouts are first written to the saver, and SaveToDisk reports whether they reached the
    // file, so its result is the one that counts.
    if (saver.SaveToDisk())
        return true;
    // QString::arg puts the path in place of the numbered marker in the resource text, unlike the
    // removal question, which goes through CString::Format.
    const QString strMessage =
        QString::fromUtf8(SetupText(kIdsSaveError).GetString()).arg(QString::fromUtf8(strPath.GetString()));
    AfxMessageBox(strMessage.toUtf8().constData(), kSetupMbOk | kSetupMbIconExclamation);
    return false;
}

} // namespace vq
