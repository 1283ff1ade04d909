/*
 * Lets the user lay drum patterns out along a score's measures. The pattern table is filled from
 * the pattern files of three folders through m_records, while the entry list mirrors m_list, which
 * holds the placed entries. Handlers change m_list first and then call RebuildSelectionListCtrl,
 * which refills the entry list, hands the selected row back to m_list and refreshes the begin and
 * end fields. Measures are counted from 0 in the entries and from 1 in the fields. m_bInitialised
 * keeps the begin and end handlers quiet while the program itself writes those fields.
 */
#include "UI/Setup/SelectAutoDrumPtrn.h"

#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "UI/UiLogging.h"

#include "ui_SelectAutoDrumPtrn.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vq {

namespace {

using SelectAutoDrumForm = VQQtDialogUIImpl<Ui::CSelectAutoDrumPtrn>;

constexpr int kEntryTabStop = 70;
constexpr int kShow = 5;
constexpr int kHide = 0;
constexpr int kColumnName = 0;

QString DrumText(const CString& str)
{
    return QString::fromUtf8(str.GetString());
}

// The text of a table cell.
CString CellText(const CListCtrl& table, int nRow, int nColumn)
{
    // The first call, without a buffer, only asks for the length. Four bytes for each unit of it
    // leave room for UTF-8, and one more for the terminator: a length of 10 gives 41 bytes.
    const int nLength = table.GetItemText(nRow, nColumn, nullptr, 0);
    std::vector<char> buffer(static_cast<size_t>(nLength) * 4 + 1, '\0');
    table.GetItemText(nRow, nColumn, buffer.data(), static_cast<int>(buffer.size()));
    return CString(buffer.data());
}

// The order matters twice: OnInitDialog reads the folders in it, and OnClonePattern copies from
// the first folder in it that holds the file.
constexpr int kPatternSources[] = {CDrumData::kResourceSource, CDrumData::kUserSource, CDrumData::kCommonSource};

} // namespace

// The part starts as the score's drum part, or else its first part. It stays null without a score
// or when the score has no parts.
CSelectAutoDrumPtrn::CSelectAutoDrumPtrn(CScore* pScore, CWnd* pParent) : CDialog(kIDD, pParent), m_pScore(pScore)
{
    if (m_pScore != nullptr) {
        m_pPart = m_pScore->GetDrumPart();
        if (m_pPart == nullptr && !m_pScore->GetParts().empty())
            m_pPart = m_pScore->GetParts().front();
    }
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CSelectAutoDrumPtrn::~CSelectAutoDrumPtrn() = default;

VQQtDialog* CSelectAutoDrumPtrn::CreateQtDialog()
{
    auto* pUI = new SelectAutoDrumForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CSelectAutoDrumPtrn* pForm = pUI->Ui();
    QHeaderView* pHeader = pForm->tableWidgetDrum->horizontalHeader();
    pHeader->setSectionResizeMode(0, QHeaderView::Stretch);
    pHeader->setSectionResizeMode(1, QHeaderView::Stretch);
    pHeader->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    pHeader->setSectionResizeMode(3, QHeaderView::ResizeToContents);

    // These ids are what DoDataExchange and GetDlgItem find the widgets by. Each spin box gets
    // two, one for the box and one for its line edit, since the spin control and the number in its
    // field are exchanged separately.
    SetControlID(pForm->tableWidgetDrum, kIdPatterns, 0);
    SetControlID(pForm->listWidgetSelected, kIdEntries, 0);
    SetControlID(pForm->btnInsert, kIdInsert, 0);
    SetControlID(pForm->btnInsertSilents, kIdInsertSilents, 0);
    SetControlID(pForm->spinBoxMeasureNo, kIdInsertMeasure, 0);
    SetControlID(pForm->spinBoxMeasureNo->GetRelatedLineEdit(), kIdInsertMeasureEdit, 0);
    SetControlID(pForm->spinBoxBegin, kIdBegin, 0);
    SetControlID(pForm->spinBoxBegin->GetRelatedLineEdit(), kIdBeginEdit, 0);
    SetControlID(pForm->spinBoxEnd, kIdEnd, 0);
    SetControlID(pForm->spinBoxEnd->GetRelatedLineEdit(), kIdEndEdit, 0);
    SetControlID(pForm->btnSwapPrev, kIdSwapPrev, 0);
    SetControlID(pForm->btnSwapNext, kIdSwapNext, 0);
    SetControlID(pForm->btnX, kIdRemove, 0);
    SetControlID(pForm->btnDeleteAll, kIdDeleteAll, 0);
    SetControlID(pForm->btnModify, kIdModify, 0);
    SetControlID(pForm->btnNewPattern, kIdNewPattern, 0);
    SetControlID(pForm->comboBoxPart, kIdPart, 0);
    SetControlID(pForm->labelPart, kIdPartLabel, 0);

    QObject::connect(pForm->btnX, &QPushButton::clicked, this, [this] { OnRemove(); });
    QObject::connect(pForm->btnDeleteAll, &QPushButton::clicked, this, [this] { OnNodrumtrack(); });
    QObject::connect(pForm->btnInsert, &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    QObject::connect(pForm->btnInsertSilents, &QPushButton::clicked, this, [this] { OnBnClickedAddsilent(); });
    QObject::connect(pForm->btnSwapPrev, &QPushButton::clicked, this, [this] { OnBnClickedSwapPrev(); });
    QObject::connect(pForm->btnSwapNext, &QPushButton::clicked, this, [this] { OnBnClickedSwapNext(); });
    QObject::connect(pForm->btnModify, &QPushButton::clicked, this, [this] { OnModifyDrumTrack(); });
    QObject::connect(pForm->btnNewPattern, &QPushButton::clicked, this, [this] { OnNewPattern(); });
    QObject::connect(pForm->btnClone, &QPushButton::clicked, this, [this] { OnClonePattern(); });
    QObject::connect(pForm->btnDelete, &QPushButton::clicked, this, [this] { OnDeletePattern(); });
    QObject::connect(pForm->tableWidgetDrum, &QTableWidget::itemSelectionChanged, this,
                     [this] { OnPatternSelectionChanged(); });
    // Qt emits valueChanged for values set by the program as well as for typed ones, so both
    // handlers have to check m_bInitialised before they act.
    QObject::connect(pForm->spinBoxBegin, &QSpinBox::valueChanged, this, [this] { OnEnChangeCurrBegin(); });
    QObject::connect(pForm->spinBoxEnd, &QSpinBox::valueChanged, this, [this] { OnEnChangeCurrEnd(); });
    QObject::connect(pForm->comboBoxPart, &QComboBox::currentTextChanged, this, [this] { OnCbnSelchangePartcombo(); });
    QObject::connect(pForm->listWidgetSelected, &QListWidget::itemSelectionChanged, this,
                     [this] { OnLbnSelchangeSelectedlist(); });
    return pDialog;
}

void CSelectAutoDrumPtrn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdPatterns, m_patternTable);
    DDX_Control(pDX, kIdBegin, m_beginSpin);
    DDX_Control(pDX, kIdEnd, m_endSpin);
    DDX_Control(pDX, kIdEntries, m_entryList);
    // The three DDX_Text fields hold measures counted from 1. UpdateData(true) reads them into the
    // members and UpdateData(false) writes them out, so a handler must read before it uses
    // m_nInsertMeasure, m_nBegin or m_nEnd.
    DDX_Text(pDX, kIdInsertMeasureEdit, m_nInsertMeasure);
    DDX_Control(pDX, kIdInsertMeasure, m_insertSpin);
    DDX_Text(pDX, kIdBeginEdit, m_nBegin);
    DDX_Text(pDX, kIdEndEdit, m_nEnd);
    DDX_Control(pDX, kIdPart, m_partCombo);
}

bool CSelectAutoDrumPtrn::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches the control
    // members; the spin, table and list calls below need them attached.
    CDialog::OnInitDialog();
    m_insertSpin.SetBuddy(GetDlgItem(kIdInsertMeasureEdit));
    m_beginSpin.SetBuddy(GetDlgItem(kIdBeginEdit));
    m_endSpin.SetBuddy(GetDlgItem(kIdEndEdit));
    if (CWnd* pModify = GetDlgItem(kIdModify))
        pModify->ShowWindow(kHide);
    if (CWnd* pNew = GetDlgItem(kIdNewPattern))
        pNew->ShowWindow(kHide);

    // Only patterns from the resource folder are marked as built in, which later disables deleting
    // them.
    for (int nSource : kPatternSources) {
        CString strSearch = CDrumData::GetDir(nSource);
        strSearch += "/*.vqd";
        FillListFromDir(strSearch, nSource == CDrumData::kResourceSource);
    }
    PutListIntoControl();

    const int nTabStop = kEntryTabStop;
    m_entryList.SetTabStops(1, &nTabStop);
    m_insertSpin.SetRange32(1, kMaxInsertMeasure);
    m_insertSpin.SetPos(1);

    // The entries are put in order before they are first shown, so the list box starts from
    // corrected ends.
    m_list.CorrectEnds(true);
    RebuildSelectionListCtrl(0);

    const std::vector<CPart*> parts = m_pScore != nullptr ? m_pScore->GetParts() : std::vector<CPart*>();
    int nSelected = -1;
    for (size_t i = 0; i < parts.size(); ++i) {
        CString strItem;
        const CString& strName = parts[i]->GetName();
        // A second part named "Kit" is listed as "2: Kit", and without a name just as "2". Items
        // are added in part order, so a combo index is also an index into the score's parts.
        if (strName.IsEmpty())
            strItem.Format("%u", static_cast<unsigned int>(i + 1));
        else
            strItem.Format("%u: %s", static_cast<unsigned int>(i + 1), strName.GetString());
        m_partCombo.AddString(strItem);
        if (parts[i] == m_pPart)
            nSelected = static_cast<int>(i);
    }
    m_partCombo.SetCurSel(nSelected);
    // With one part or none there is nothing to choose, so the combo and its label are hidden.
    if (m_partCombo.GetCount() <= 1) {
        m_partCombo.ShowWindow(kHide);
        if (CWnd* pLabel = GetDlgItem(kIdPartLabel))
            pLabel->ShowWindow(kHide);
    }
    // Set last, so that the range and value changes made during set-up are not handled as edits by
    // the user.
    m_bInitialised = true;
    return true;
}

// Uses a temporary CDrumData to get the name and figures of a pattern and keeps only those. The
// folder scan and OnClonePattern both add records this way; the table shows them after the next
// PutListIntoControl.
void CSelectAutoDrumPtrn::AppendRecord(const CString& strFile, bool bBuiltIn)
{
    CDrumData pattern;
    pattern.SetNameFromFile(strFile);
    pattern.Load(false);
    m_records.push_back({pattern.GetName(), pattern.m_nBeats, pattern.m_nMeasures, pattern.m_nStyle, bBuiltIn});
}

void CSelectAutoDrumPtrn::FillListFromDir(const CString& strSearch, bool bBuiltIn)
{
    const QFileInfo search(DrumText(strSearch));
    const QDir folder = search.dir();
    for (const QString& strFile : folder.entryList({search.fileName()}, QDir::Files, QDir::Name))
        AppendRecord(strFile.toUtf8().constData(), bBuiltIn);
}

void CSelectAutoDrumPtrn::PutListIntoControl()
{
    // The order is descending because each row is inserted at the top, which reverses it: with 4
    // and 3 beats, the 4 goes in first and the 3 lands above it. Names of equal beats come out
    // ascending likewise. The sort is stable, so records equal in beats and name keep the order in
    // which they were appended.
    std::stable_sort(m_records.begin(), m_records.end(), [](const PatternRecord& a, const PatternRecord& b) {
        if (a.nBeats != b.nBeats)
            return a.nBeats > b.nBeats;
        return std::strcmp(a.strName.GetString(), b.strName.GetString()) > 0;
    });
    // Rows are filled at row 0; the table sorts them once they are whole.
    auto* pTable = qobject_cast<QTableWidget*>(m_patternTable.m_hWnd);
    const bool bSorting = pTable != nullptr && pTable->isSortingEnabled();
    if (pTable != nullptr)
        pTable->setSortingEnabled(false);
    for (const PatternRecord& record : m_records) {
        // A name already listed (the same pattern in a later folder) keeps its first row. Only
        // the whole name in the name column matches: a name that begins another's, or one that
        // is also a style's name, is a pattern of its own.
        bool bListed = false;
        // This also makes repeated calls possible: rows from an earlier call are found and
        // skipped, so after a clone only the new name is inserted.
        for (int nRow = 0; nRow < m_patternTable.GetItemCount() && !bListed; ++nRow)
            bListed = CellText(m_patternTable, nRow, kColumnName) == record.strName;
        if (bListed)
            continue;
        m_patternTable.InsertItem(0, record.strName);
        m_patternTable.SetItemText(0, 1, GetDTStyleName(record.nStyle));
        CString strNumber;
        strNumber.Format("%i", record.nBeats);
        m_patternTable.SetItemText(0, 2, strNumber);
        strNumber.Format("%i", record.nMeasures);
        m_patternTable.SetItemText(0, 3, strNumber);
    }
    // Restores the setting found on entry; if sorting was on, the table now arranges the finished
    // rows itself.
    if (pTable != nullptr)
        pTable->setSortingEnabled(bSorting);
}

// Refills the list box from m_list and selects the former row moved by nOffset. The swap handlers
// pass -1 or 1 so that the selection follows the moved entry; the others pass 0.
void CSelectAutoDrumPtrn::RebuildSelectionListCtrl(int nOffset)
{
    // Read before the list is cleared, which loses the selection. No selection counts as row 0.
    int nSelected = std::max(m_entryList.GetCurSel(), 0);
    m_entryList.ResetContent();
    m_list.BeginEnumeration();
    CDrumData* pData = nullptr;
    while (m_list.GetNext(pData))
        m_entryList.AddString(pData->ToString());
    // Keeps the row inside a list that has shrunk: row 4 with three entries left becomes row 2. An
    // empty list gives -1, which selects nothing.
    if (nSelected >= m_entryList.GetCount())
        nSelected = m_entryList.GetCount() - 1;
    m_entryList.SetCurSel(nSelected + nOffset);
    OnLbnSelchangeSelectedlist();
}

void CSelectAutoDrumPtrn::OnLbnSelchangeSelectedlist()
{
    // m_list keeps its own selection, on which its range, neighbour, swap and remove calls depend.
    // It has to be set before the controls are updated, since they ask for the selected entry's
    // limits.
    m_list.SetSelected(m_entryList.GetCurSel());
    UpdateControllsFromSel();
}

void CSelectAutoDrumPtrn::ShowEdit(int nID, bool bShow)
{
    if (CWnd* pEdit = GetDlgItem(nID))
        pEdit->ShowWindow(bShow ? kShow : kHide);
}

void CSelectAutoDrumPtrn::UpdateControllsFromSel()
{
    CDrumData* pSelected = SelectedEntry();
    // With no entry, or one without a name, there are no measures to edit, so both spins are
    // disabled and their fields hidden.
    if (pSelected == nullptr || pSelected->GetName().IsEmpty()) {
        m_beginSpin.EnableWindow(false);
        m_endSpin.EnableWindow(false);
        ShowEdit(kIdBeginEdit, false);
        ShowEdit(kIdEndEdit, false);
        return;
    }
    m_beginSpin.EnableWindow(true);
    ShowEdit(kIdBeginEdit, true);
    // The limits come from m_list counted from 0 and are shown from 1: a lowest begin of 2 becomes
    // 3 in the field.
    const int nLow = m_list.GetMinBeginMeasureForSelected() + 1;
    const int nHigh = m_list.GetMaxEndMeasureForSelected() + 1;
    // High before low: the up arrow moves the entry to an earlier measure.
    m_beginSpin.SetRange32(nHigh, nLow);
    // An entry with an open end has no last measure to show, so its end field is hidden and m_nEnd
    // keeps its former value.
    if (pSelected->m_nLastMeasure == CDrumData::kOpenEnd) {
        m_endSpin.EnableWindow(false);
        ShowEdit(kIdEndEdit, false);
    } else {
        m_endSpin.EnableWindow(true);
        ShowEdit(kIdEndEdit, true);
        // The end may not go below the entry's own first measure: an entry beginning at stored
        // measure 4 has 5 as its lowest end in the field.
        m_endSpin.SetRange32(nHigh, pSelected->m_nFirstMeasure + 1);
        m_nEnd = pSelected->m_nLastMeasure + 1;
    }
    m_nBegin = pSelected->m_nFirstMeasure + 1;
    if (CWnd* pPrev = GetDlgItem(kIdSwapPrev))
        pPrev->EnableWindow(!m_list.IsSelectedFirst());
    if (CWnd* pNext = GetDlgItem(kIdSwapNext))
        pNext->EnableWindow(!m_list.IsSelectedLast());
    // Writing the values moves the spins, whose handlers must not take them for the user's.
    const bool bInitialised = m_bInitialised;
    // The former value is put back instead of true, because this method also runs during
    // OnInitDialog, before the flag is first set.
    m_bInitialised = false;
    UpdateData(false);
    m_bInitialised = bInitialised;
}

// Selects the first entry that begins at nMeasure, counted from 0, so that an edited entry is
// found by its position in the score and not by its old row. Without a match the list box
// selection is left alone, but the controls are still refreshed.
void CSelectAutoDrumPtrn::SelectAtBegin(int nMeasure)
{
    m_list.BeginEnumeration();
    CDrumData* pData = nullptr;
    for (int i = 0; m_list.GetNext(pData); ++i) {
        if (pData->m_nFirstMeasure == nMeasure) {
            m_entryList.SetCurSel(i);
            break;
        }
    }
    OnLbnSelchangeSelectedlist();
}

// Moves the beginning of the selected entry to the measure in the field, adjusts its end and the
// following entry where they collide, then rebuilds the list and selects the entry again by its
// new beginning.
void CSelectAutoDrumPtrn::OnEnChangeCurrBegin()
{
    if (!m_bInitialised)
        return;
    UpdateData(true);
    CDrumData* pSelected = SelectedEntry();
    if (pSelected == nullptr)
        return;
    const int nFirst = m_nBegin - 1;
    pSelected->m_nFirstMeasure = nFirst;
    // An end that would fall before the new beginning is pulled up to it: with first 5 and last 3,
    // last becomes 5. The comparison is unsigned, so a negative last measure counts as very large
    // and is kept.
    if (static_cast<uint32_t>(pSelected->m_nLastMeasure) < static_cast<uint32_t>(nFirst))
        pSelected->m_nLastMeasure = nFirst;
    if (!m_list.IsSelectedLast()) {
        CDrumData* pNext = m_list.GetNextToSelected();
        // Two entries may not begin together. If the field says 5, nFirst is 4, and a next entry
        // also at 4 is moved to 5.
        if (pNext != nullptr && pNext->m_nFirstMeasure == nFirst)
            pNext->m_nFirstMeasure = nFirst + 1;
    }
    m_list.CorrectEnds(true);
    RebuildSelectionListCtrl(0);
    SelectAtBegin(nFirst);
}

void CSelectAutoDrumPtrn::OnEnChangeCurrEnd()
{
    if (!m_bInitialised)
        return;
    UpdateData(true);
    CDrumData* pSelected = SelectedEntry();
    if (pSelected == nullptr)
        return;
    const int nLast = m_nEnd - 1;
    // Compared before the old end is overwritten. Only a later end pushes the next entry: a field
    // value of 8 stores 7 and makes the next entry begin at 8. An earlier end leaves the next
    // entry's beginning to CorrectEnds.
    const bool bLater = nLast > pSelected->m_nLastMeasure;
    pSelected->m_nLastMeasure = nLast;
    if (bLater && !m_list.IsSelectedLast()) {
        if (CDrumData* pNext = m_list.GetNextToSelected())
            pNext->m_nFirstMeasure = nLast + 1;
    }
    m_list.CorrectEnds(true);
    RebuildSelectionListCtrl(0);
    UpdateControllsFromSel();
}

// Finds the entry by counting to the selected row, which works because RebuildSelectionListCtrl
// adds rows in enumeration order. It restarts the enumeration kept in m_list, so it must not be
// called from inside another loop over that list. The edit handlers change the entry through the
// returned pointer, and callers have to expect null.
CDrumData* CSelectAutoDrumPtrn::SelectedEntry()
{
    const int nLine = m_entryList.GetCurSel();
    if (nLine < 0)
        return nullptr;
    m_list.BeginEnumeration();
    CDrumData* pData = nullptr;
    for (int i = 0; m_list.GetNext(pData); ++i) {
        if (i == nLine)
            return pData;
    }
    return nullptr;
}

int CSelectAutoDrumPtrn::SelectedRow() const
{
    // The search starts before the first row; -1 means that no row is selected.
    return m_patternTable.GetNextItem(-1, static_cast<int>(CListCtrl::kNextSelected));
}

// The name is read from the table because a row number is no index into m_records: the rows run in
// another order, and repeated names have no row.
CString CSelectAutoDrumPtrn::SelectedPatternName() const
{
    const int nRow = SelectedRow();
    return nRow >= 0 ? CellText(m_patternTable, nRow, kColumnName) : CString();
}

// Returns the first record of that name, or null. The pointer leads into the vector, so it must
// not be used after m_records is added to, sorted or erased from.
const CSelectAutoDrumPtrn::PatternRecord* CSelectAutoDrumPtrn::FindRecord(const CString& strName) const
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [&strName](const PatternRecord& r) { return r.strName == strName; });
    return it != m_records.end() ? &*it : nullptr;
}

void CSelectAutoDrumPtrn::OnBnClickedAdd()
{
    UpdateData(true);
    // An insert measure of 0 is taken as 1, so that subtracting 1 never yields -1 from it. A field
    // value of 5 inserts at stored measure 4.
    if (m_nInsertMeasure == 0)
        m_nInsertMeasure = 1;
    const CString strName = SelectedPatternName();
    if (SelectedRow() >= 0)
        m_list.Add(strName, m_nInsertMeasure - 1);
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnBnClickedAddsilent()
{
    UpdateData(true);
    if (m_nInsertMeasure == 0)
        m_nInsertMeasure = 1;
    m_list.Add("", m_nInsertMeasure - 1);
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnRemove()
{
    // Removes whatever m_list holds as its selection, which OnLbnSelchangeSelectedlist keeps in
    // step with the list box.
    m_list.RemoveSelected();
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnNodrumtrack()
{
    m_list.RemoveAll();
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnBnClickedSwapPrev()
{
    // The list is rebuilt only if the swap took place; otherwise the offset would move the
    // selection off an entry that stayed put. After a swap from row 3 the selection goes to row 2.
    if (m_list.SwapSelectedWithPrev())
        RebuildSelectionListCtrl(-1);
}

void CSelectAutoDrumPtrn::OnBnClickedSwapNext()
{
    if (m_list.SwapSelectedWithNext())
        RebuildSelectionListCtrl(1);
}

void CSelectAutoDrumPtrn::OnCbnSelchangePartcombo()
{
    if (m_pScore == nullptr)
        return;
    const std::vector<CPart*>& parts = m_pScore->GetParts();
    const int nIndex = m_partCombo.GetCurSel();
    // An index of -1 or one beyond the parts leaves the current part as it is; the first part is
    // used only when none is set yet.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < parts.size())
        m_pPart = parts[static_cast<size_t>(nIndex)];
    if (m_pPart == nullptr && !parts.empty())
        m_pPart = parts.front();
}

void CSelectAutoDrumPtrn::OnPatternSelectionChanged()
{
    if (SelectedRow() < 0)
        return;
    const PatternRecord* pRecord = FindRecord(SelectedPatternName());
    if (pRecord == nullptr)
        return;
    if (CWnd* pModify = GetDlgItem(kIdModify))
        pModify->EnableWindow(!pRecord->bBuiltIn);
    // The delete button was given no control id, so it is looked up by its Qt object name instead
    // of through GetDlgItem.
    if (auto* pDelete = m_hWnd->findChild<QWidget*>(QString::fromLatin1(kDeleteName)))
        pDelete->setEnabled(!pRecord->bBuiltIn);
}

// Copies the selected pattern's file to the user's folder under a name the user enters, then lists
// the copy. Cancelling, a name that is not plain, a name already in that folder and a failed copy
// each end it with nothing listed.
void CSelectAutoDrumPtrn::OnClonePattern()
{
    if (SelectedRow() < 0)
        return;
    const CString strSelected = SelectedPatternName();
    bool bOk = false;
    const QString strNew = QInputDialog::getText(m_hWnd, QObject::tr("New pattern name"),
                                                 QObject::tr("New pattern name:"), QLineEdit::Normal, QString(), &bOk);
    // The name becomes a file name in the user's pattern folder: one that would reach outside it
    // is not taken.
    if (!bOk || !CDrumData::IsPlainName(strNew.toUtf8().constData()))
        return;
    const QString strUserDir = DrumText(CDrumData::GetDir(CDrumData::kUserSource));
    // The user's folder may not exist yet, and QFile::copy does not create it.
    QDir().mkpath(strUserDir);
    // The copy is of the file the pattern is read from: the first folder, in the order patterns
    // are looked for, that holds it, so that a user or common pattern is copied as well.
    const QString strFile = DrumText(strSelected) + QStringLiteral(".vqd");
    const QString strTarget = strUserDir + QLatin1Char('/') + strNew + QStringLiteral(".vqd");
    // A pattern of that name is already in the folder, and so in the list: it is not overwritten.
    if (QFileInfo::exists(strTarget))
        return;
    for (int nSource : kPatternSources) {
        const QDir folder(DrumText(CDrumData::GetDir(nSource)));
        // The folder listing is compared with case, so a file whose name differs only in case is
        // not taken, even on a disk that ignores case.
        if (folder.entryList({QStringLiteral("*.vqd")}, QDir::Files).contains(strFile, Qt::CaseSensitive)) {
            // A copy the disk refused (full, read-only) would be listed now and gone at the next
            // start: the user is told, and nothing is listed.
            if (!QFile::copy(folder.filePath(strFile), strTarget)) {
                qCWarning(lcUi) << "the pattern could not be copied to" << strTarget;
                CString strMessage;
                AfxFormatString1(strMessage, kIdsAccessDenied, strTarget.toUtf8().constData());
                AfxMessageBox(strMessage, kMbIconStop);
                return;
            }
            break;
        }
    }
    // The new record is not built in, so selecting it enables deletion.
    AppendRecord((strNew + QStringLiteral(".vqd")).toUtf8().constData(), false);
    PutListIntoControl();
}

// Removes the selected pattern's file from the user's folder, if it is there, and then its row and
// its record. Entries already placed in m_list are not touched.
void CSelectAutoDrumPtrn::OnDeletePattern()
{
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    // Copied before the row is deleted, because the file path and the record are both found by
    // this name.
    const CString strName = SelectedPatternName();
    const PatternRecord* pRecord = FindRecord(strName);
    if (pRecord == nullptr)
        return;
    const QString strPath = DrumText(CDrumData::GetDir(CDrumData::kUserSource)) + QLatin1Char('/') + DrumText(strName)
                            + QStringLiteral(".vqd");
    if (QFile::exists(strPath))
        QFile::remove(strPath);
    m_patternTable.DeleteItem(nRow);
    // The pointer's distance from the start of the vector gives the index to erase. It is still
    // valid here because nothing since FindRecord has changed m_records.
    m_records.erase(m_records.begin() + (pRecord - m_records.data()));
}

// Places the selected pattern in the list and also loads it into m_pattern, then closes with a
// result of its own. m_pattern is filled before EndDialog so that it is ready once DoModal
// returns.
void CSelectAutoDrumPtrn::OnModifyDrumTrack()
{
    if (SelectedRow() < 0)
        return;
    UpdateData(true);
    const CString strName = SelectedPatternName();
    // Insert measures 0 and 1 both give stored measure 0.
    m_list.Add(strName, std::max(m_nInsertMeasure, 1) - 1);
    m_pattern = CDrumData();
    m_pattern.SetName(strName);
    m_pattern.Load(true);
    EndDialog(kResultModify);
}

void CSelectAutoDrumPtrn::OnNewPattern()
{
    EndDialog(kResultNewPattern);
}

void CSelectAutoDrumPtrn::OnColumnclickDrumtracklist() {}

bool CSelectAutoDrumPtrn::OnDeltaposBeginspin()
{
    return true;
}

void CSelectAutoDrumPtrn::OnLbnSetfocusSelectedlist()
{
    // Only the selection in m_list is brought into step here; the begin and end fields are not
    // refreshed.
    m_list.SetSelected(m_entryList.GetCurSel());
}

} // namespace vq
