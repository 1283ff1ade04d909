/*
 * Lets the user tie pages of image files to the pages of a score. Each table row points to a
 * CImgItem of m_imageList, while the list box holds separate CImgItem records for image pages not
 * yet tied. OnOther adds records from chosen files, OnAssociate moves one record's image into the
 * selected row's item, and OnDisassociate clears the rows. Ties go straight into m_imageList
 * rather than waiting for OK. The list box records belong to the dialog, and both OnOK and
 * OnCancel free them before the window closes.
 */
#include "UI/Dialogs/Images/AssociateDlg.h"

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"

#include "ui_AssociateDlg.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <vector>

namespace vq {

namespace {

using AssociateForm = VQQtDialogUIImpl<Ui::CAssociateDlg>;

// Both strings are formats: the first takes a part number and a page number, the second only a
// page number.
constexpr unsigned kIdsPartAndPage = 24731;
constexpr unsigned kIdsPage = 24732;
// The list box's selection-change notification.
constexpr unsigned kListSelectionChanged = 1;

// The result can be null, and callers must test it.
IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// The file's name without its folder, with the page when the file has more than one.
CString PageText(const CString& strPath, int nPage, int nCount)
{
    // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole name. Page 2 of 3 in
    // "/scans/a.tif" becomes "a.tif, p. 2".
    const CString strName = strPath.Mid(strPath.ReverseFind('/') + 1);
    if (nCount == 1)
        return strName;
    CString text;
    text.Format("%s, p. %hd", strName.GetString(), static_cast<short>(nPage));
    return text;
}

} // namespace

// The list keeps the new item until Empty deletes it; the returned pointer is only for use
// meanwhile.
CImgItem* CImgList::AddItem(const CString& strFileName, int nImagePage, int nPageCount, int nPart, int nScorePage)
{
    auto* pItem = new CImgItem(strFileName, nImagePage, nPageCount, nPart, nScorePage);
    AddTail(pItem);
    return pItem;
}

void CImgList::Empty()
{
    // Each item is unlinked before it is deleted, so the list never holds a dangling pointer.
    while (GetCount() > 0)
        delete RemoveTail();
}

// File names are compared without regard to case, the page exactly. The first match wins, and null
// means there is none.
CImgItem* CImgList::FindItem(const CString& strFileName, int nImagePage) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CImgItem* pItem = GetNext(pos);
        if (pItem->m_strFileName.CompareNoCase(strFileName.GetString()) == 0 && pItem->m_nImagePage == nImagePage)
            return pItem;
    }
    return nullptr;
}

// CreateQtDialog connects Qt signals to the same handlers, so a handler that is renamed or removed
// has to be changed in both places.
BEGIN_MESSAGE_MAP(CAssociateDlg, CDialog)
ON_CONTROL(kListSelectionChanged, CAssociateDlg::kIdImagePages, OnSelChangeList)
ON_COMMAND(CAssociateDlg::kIdPreviewCheck, OnPreview)
ON_COMMAND(CAssociateDlg::kIdLoad, OnOther)
ON_COMMAND(CAssociateDlg::kIdAssociate, OnAssociate)
ON_COMMAND(CAssociateDlg::kIdDisassociate, OnDisassociate)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAssociateDlg::CAssociateDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CAssociateDlg::~CAssociateDlg() = default;

VQQtDialog* CAssociateDlg::CreateQtDialog()
{
    auto* pUI = new AssociateForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CAssociateDlg* pForm = pUI->Ui();
    // These ids are what the data exchange, the message map and the check queries use to find the
    // widgets.
    SetControlID(pForm->pushButton2, kIdAssociate, 0);
    SetControlID(pForm->pushButton1, kIdLoad, 0);
    SetControlID(pForm->checkBox1, kIdPreviewCheck, 0);
    SetControlID(pForm->previewFrame, kIdPreview, kControlKindStatic);
    SetControlID(pForm->pushButton3, kIdDisassociate, 0);
    SetControlID(pForm->listWidget1, kIdImagePages, 0);
    SetControlID(pForm->tableWidget1, kIdScorePages, 0);
    QObject::connect(pForm->checkBox1, &QCheckBox::toggled, this, [this] { OnPreview(); });
    QObject::connect(pForm->pushButton1, &QPushButton::clicked, this, [this] { OnOther(); });
    QObject::connect(pForm->pushButton2, &QPushButton::clicked, this, [this] { OnAssociate(); });
    QObject::connect(pForm->pushButton3, &QPushButton::clicked, this, [this] { OnDisassociate(); });
    QObject::connect(pForm->listWidget1, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeList(); });
    return pDialog;
}

void CAssociateDlg::InstallHandlers()
{
    const VQQtDialog* pDialog = GetQtDialog();
    // The cast relies on CreateQtDialog having given the dialog an AssociateForm; another form
    // class there needs the same change here.
    const auto* pForm = pDialog != nullptr ? static_cast<const AssociateForm*>(pDialog->GetUI()) : nullptr;
    if (pForm != nullptr && pForm->Ui() != nullptr)
        pForm->Ui()->previewFrame->SetTarget(&m_preview);
    CDialog::InstallHandlers();
}

void CAssociateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdScorePages, m_pageTable);
    DDX_Control(pDX, kIdPreview, m_preview);
    DDX_Control(pDX, kIdImagePages, m_imagePages);
}

bool CAssociateDlg::OnInitDialog()
{
    // The base call comes first because, as in MFC, it runs the data exchange that attaches
    // m_pageTable, which InitListControl fills.
    CDialog::OnInitDialog();
    IPropertiesOwner* pSettings = Settings();
    // With no settings to ask, the preview starts switched on.
    if (pSettings == nullptr || pSettings->GetHiddenPropertyValue_bool(kPropPreview))
        CheckDlgButton(kIdPreviewCheck, 1);
    InitListControl();
    return true;
}

// Adds a row for each item of m_imageList and stores the item's pointer as row data, which
// OnAssociate and OnDisassociate read back. The items must therefore stay alive while the table
// shows them.
bool CAssociateDlg::InitListControl()
{
    int nRow = 0;
    for (POSITION pos = m_imageList.GetHeadPosition(); pos != nullptr; ++nRow) {
        CImgItem* pItem = m_imageList.GetNext(pos);
        CString text;
        // The part is named only when the score has two or more. Parts and score pages are stored
        // from 0 and shown from 1, so part 0, page 4 reads as part 1, page 5.
        if (m_nParts >= 2)
            text.Format(CString::LoadString_(kIdsPartAndPage).GetString(), pItem->m_nPart + 1, pItem->m_nScorePage + 1);
        else
            text.Format(CString::LoadString_(kIdsPage).GetString(), pItem->m_nScorePage + 1);
        if (m_pageTable.InsertItem(nRow, text.GetString()) < 0
            || !m_pageTable.SetItemData(nRow, reinterpret_cast<uint64_t>(pItem)))
            break;
        // The result is ignored because an item with no image yet has no page count, and its
        // second column simply stays blank.
        SetSubItem(nRow, pItem);
    }
    // The first row is selected so that the first association has a target.
    m_pageTable.SetItemState(0, CListCtrl::kStateSelected, CListCtrl::kStateSelected);
    // A failed insert leaves the loop before nRow is raised, so the counts differ and the result
    // is false.
    return nRow == m_imageList.GetCount();
}

bool CAssociateDlg::SetSubItem(int nRow, const CImgItem* pItem)
{
    // A page count of zero or less means the item never had an image, and the cell is left alone.
    if (pItem == nullptr || pItem->m_nPageCount <= 0)
        return false;
    // A row whose image was taken away keeps its count, so that the caller removes the tie.
    const CString text = pItem->m_strFileName.IsEmpty()
                             ? CString()
                             : PageText(pItem->m_strFileName, pItem->m_nImagePage, pItem->m_nPageCount);
    return m_pageTable.SetItemText(nRow, 1, text.GetString());
}

void CAssociateDlg::OnSelChangeList()
{
    const int nSelected = m_imagePages.GetCurSel();
    const auto* pRecord =
        nSelected >= 0 ? static_cast<const CImgItem*>(m_imagePages.GetItemDataPtr(nSelected)) : nullptr;
    // The preview gets a null path when nothing is selected, the record has no pages or the
    // preview check is off.
    if (pRecord != nullptr && pRecord->m_nPageCount != 0 && IsDlgButtonChecked(kIdPreviewCheck) != 0)
        m_preview.SetPreviewImage(pRecord->m_strFileName.GetString(), pRecord->m_nImagePage);
    else
        m_preview.SetPreviewImage(static_cast<const char*>(nullptr), 0);
}

void CAssociateDlg::OnPreview()
{
    // Switching the check needs no logic of its own, since the selection handler reads the check
    // each time.
    OnSelChangeList();
}

void CAssociateDlg::OnOther()
{
    const QStringList files = VQQtFileDialog::OpenMany(VQQtFileDialog::kAllFiles, VQQtFileDialog::kAllFiles, QString());
    if (files.isEmpty())
        return;
    // The count before adding is the index of the first new entry. With three entries in the list,
    // a two-page file lands at 3 and 4, and 3 is selected.
    const int nFirst = m_imagePages.GetCount();
    for (const QString& file : files)
        AddToListBox(file.toUtf8().constData());
    m_imagePages.SetCurSel(nFirst);
    OnPreview();
}

// Adds one entry for each page of the file and returns the file's page count, or 0 when the path
// is null or no pages could be read.
int CAssociateDlg::AddToListBox(const char* pszPath)
{
    if (pszPath == nullptr)
        return 0;
    int nCount = 0;
    // A nonzero result is an error, and any count it left behind is dropped so that the file is
    // reported below.
    if (CGear::NumberOfPages(pszPath, &nCount) != 0)
        nCount = 0;
    if (nCount == 0) {
        // A file left out without a word looks like a file that was added.
        const bool bReadable = QFileInfo(QString::fromUtf8(pszPath)).isReadable();
        AfxMessageBox(bReadable ? kIdsImageLoadingError : kIdsCannotOpenImage, kMbOk | kMbIconExclamation);
        return 0;
    }
    const CString strPath(pszPath);
    for (int nPage = 1; nPage <= nCount; ++nPage) {
        // Pages of an image file count from 1, unlike score pages. The two zeros stand for part
        // and score page, which have no meaning until the image is tied to a row.
        auto* pRecord = new CImgItem(strPath, nPage, nCount, 0, 0);
        const int nIndex = m_imagePages.AddString(PageText(strPath, nPage, nCount).GetString());
        // An entry that cannot carry its record is taken out again and the record deleted, so an
        // entry without data does not stay in the list.
        if (nIndex < 0 || m_imagePages.SetItemDataPtr(nIndex, pRecord) == CListBox::kErr) {
            if (nIndex >= 0)
                m_imagePages.DeleteString(static_cast<unsigned>(nIndex));
            delete pRecord;
        }
    }
    return nCount;
}

void CAssociateDlg::OnAssociate()
{
    const int nEntry = m_imagePages.GetCurSel();
    if (nEntry < 0)
        return;
    POSITION pos = m_pageTable.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return;
    // Only the first selected row is used, even if several are selected.
    const int nRow = m_pageTable.GetNextSelectedItem(pos);
    auto* pRecord = static_cast<CImgItem*>(m_imagePages.GetItemDataPtr(nEntry));
    auto* pItem = reinterpret_cast<CImgItem*>(m_pageTable.GetItemData(nRow));
    if (pRecord == nullptr || pItem == nullptr)
        return;
    // Only the image fields are copied; m_nPart and m_nScorePage say which score page the row
    // stands for and must stay. An image tied to the row before is overwritten and does not return
    // to the list box.
    pItem->m_strFileName = pRecord->m_strFileName;
    pItem->m_nImagePage = pRecord->m_nImagePage;
    pItem->m_nPageCount = pRecord->m_nPageCount;
    SetSubItem(nRow, pItem);
    // The entry is removed before its record is deleted, because the removal can change the
    // selection and OnSelChangeList reads the selected entry's record.
    m_imagePages.DeleteString(static_cast<unsigned>(nEntry));
    delete pRecord;
    // The next image page and the next score page are offered for the next tie.
    m_imagePages.SetCurSel(nEntry < m_imagePages.GetCount() ? nEntry : -1);
    m_pageTable.SetItemState(nRow, 0, CListCtrl::kStateSelected);
    // After the last row no row is selected, so another association first needs a row chosen by
    // hand.
    if (nRow + 1 < m_pageTable.GetItemCount())
        m_pageTable.SetItemState(nRow + 1, CListCtrl::kStateSelected, CListCtrl::kStateSelected);
    OnPreview();
}

void CAssociateDlg::OnDisassociate()
{
    // This clears every row, not only the selected one, and the images do not go back to the list
    // box.
    const int nRows = m_pageTable.GetItemCount();
    for (int nRow = 0; nRow < nRows; ++nRow) {
        auto* pItem = reinterpret_cast<CImgItem*>(m_pageTable.GetItemData(nRow));
        if (pItem == nullptr)
            continue;
        pItem->m_nImagePage = 0;
        pItem->m_strFileName.Empty();
        SetSubItem(nRow, pItem);
    }
    OnPreview();
}

int CAssociateDlg::FreeListBoxItems()
{
    // The pointers are collected first because ResetContent removes the entries they are read
    // from.
    std::vector<CImgItem*> records;
    const int nCount = m_imagePages.GetCount();
    for (int i = 0; i < nCount; ++i)
        records.push_back(static_cast<CImgItem*>(m_imagePages.GetItemDataPtr(i)));
    // The entries go first, so that no selection change reaches a deleted record.
    m_imagePages.ResetContent();
    for (CImgItem* pRecord : records)
        delete pRecord;
    return nCount;
}

void CAssociateDlg::OnOK()
{
    // The check is read while the window still exists; the base OnOK closes the dialog.
    const bool bPreview = IsDlgButtonChecked(kIdPreviewCheck) != 0;
    FreeListBoxItems();
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetHiddenPropertyValue_bool(kPropPreview, bPreview);
    CDialog::OnOK();
}

void CAssociateDlg::OnCancel()
{
    // Cancel frees the records too, but it does not store the preview setting and leaves the ties
    // already made in m_imageList.
    FreeListBoxItems();
    CDialog::OnCancel();
}

} // namespace vq
