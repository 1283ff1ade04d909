/*
 * Runs the dialog that builds an automatic drum track from pattern files. DoModal creates the
 * widgets, fills them through OnInitDialog and only then connects the handlers. Patterns found in
 * three folders become records, which feed the table; inserting one adds an entry to m_list, the
 * track being edited. After a change to m_list the entry list is rebuilt from it, and the selected
 * row is passed back to m_list, because its operations work on its own selection. Measures count
 * from 0 in m_list and from 1 in the boxes.
 */
#include "UI/Dialogs/Setup/SelectAutoDrumPtrn.h"

#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "UI/Dialogs/General/PropertyForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>

namespace vq {

namespace {

constexpr int kSelectDrumColumns = 4;

// The object name of a control: its id.
std::string SelectDrumId(int nID)
{
    return std::to_string(nID);
}

QString SelectDrumText(const CString& str)
{
    return QString::fromUtf8(str.GetString());
}

} // namespace

// Holds the widgets for the length of one DoModal call. Handlers and helpers reach them through
// m_pForm, which is null outside that call.
struct CSelectAutoDrumPtrn::Form
{
    CPropertyForm form{SelectDrumId(static_cast<int>(kIDD)).c_str(), 0, QObject::tr("Automatic Drum Track")};
    QTableWidget* pTable = nullptr;
    QListWidget* pEntries = nullptr;
    QSpinBox* pInsertMeasure = nullptr;
    QSpinBox* pBegin = nullptr;
    QSpinBox* pEnd = nullptr;
    QPushButton* pSwapPrev = nullptr;
    QPushButton* pSwapNext = nullptr;
    QPushButton* pModify = nullptr;
    QPushButton* pNewPattern = nullptr;
    QPushButton* pDelete = nullptr;
    QComboBox* pPart = nullptr;
};

CSelectAutoDrumPtrn::CSelectAutoDrumPtrn(CScore* pScore, CWnd* pParent) : m_pScore(pScore)
{
    (void)pParent;
    if (m_pScore != nullptr) {
        // The score's drum part is preselected, or else its first part. With no score or no parts
        // the part stays null.
        m_pPart = m_pScore->GetDrumPart();
        if (m_pPart == nullptr && !m_pScore->GetParts().empty())
            m_pPart = m_pScore->GetParts().front();
    }
}

CSelectAutoDrumPtrn::~CSelectAutoDrumPtrn() = default;

int CSelectAutoDrumPtrn::DoModal()
{
    m_pForm = std::make_unique<Form>();
    Form& f = *m_pForm;
    CPropertyForm& form = f.form;
    QDialog& dialog = form.Dialog();
    dialog.resize(921, 420);
    // The cast relies on the form laying its dialog out in a vertical box. The table and the entry
    // list are inserted at its top, above the form's own rows.
    auto* pColumn = static_cast<QVBoxLayout*>(dialog.layout());

    f.pTable = new QTableWidget(0, kSelectDrumColumns, &dialog);
    f.pTable->setObjectName(QStringLiteral("tableWidgetDrum"));
    f.pTable->setHorizontalHeaderLabels(
        {QObject::tr("Drum pattern"), QObject::tr("Style"), QObject::tr("Beats"), QObject::tr("Measures")});
    f.pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    f.pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    f.pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.pTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    f.pTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    f.pTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    f.pTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    pColumn->insertWidget(0, f.pTable);
    f.pEntries = new QListWidget(&dialog);
    f.pEntries->setObjectName(SelectDrumId(kIdEntries).c_str());
    pColumn->insertWidget(1, f.pEntries);

    f.pModify = form.AddButton(SelectDrumId(kIdModify).c_str(), QObject::tr("Modify"));
    f.pDelete = form.AddButton(kDeleteName, QObject::tr("Delete"));
    f.pNewPattern = form.AddButton(SelectDrumId(kIdNewPattern).c_str(), QObject::tr("New Pattern"));
    QPushButton* pClone = form.AddButton(kCloneName, QObject::tr("Clone"));
    f.pPart = form.AddCombo(SelectDrumId(kIdPart).c_str(), QObject::tr("Add automatic drum track to part"), {}, 0);
    QPushButton* pInsert = form.AddButton(SelectDrumId(kIdInsert).c_str(), QObject::tr("Insert"));
    QPushButton* pInsertSilents = form.AddButton(SelectDrumId(kIdInsertSilents).c_str(), QObject::tr("Insert Silents"));
    f.pInsertMeasure =
        form.AddSpin(SelectDrumId(kIdInsertMeasure).c_str(), QObject::tr("from measure no."), 1, kMaxInsertMeasure, 1);
    QPushButton* pRemove = form.AddButton(SelectDrumId(kIdRemove).c_str(), QObject::tr("X"));
    f.pBegin = form.AddSpin(SelectDrumId(kIdBegin).c_str(), QObject::tr("Begin:"), 1, kMaxInsertMeasure, 1);
    f.pEnd = form.AddSpin(SelectDrumId(kIdEnd).c_str(), QObject::tr("End:"), 1, kMaxInsertMeasure, 1);
    f.pSwapPrev = form.AddButton(SelectDrumId(kIdSwapPrev).c_str(), QObject::tr("Swap with prev."));
    f.pSwapNext = form.AddButton(SelectDrumId(kIdSwapNext).c_str(), QObject::tr("Swap with next"));
    QPushButton* pDeleteAll = form.AddButton(SelectDrumId(kIdDeleteAll).c_str(), QObject::tr("Delete all"));

    // Filling comes before the connections below, so that setting the first values does not run
    // the handlers as if the user had made the changes.
    OnInitDialog();

    QObject::connect(pRemove, &QPushButton::clicked, [this] { OnRemove(); });
    QObject::connect(pDeleteAll, &QPushButton::clicked, [this] { OnNodrumtrack(); });
    QObject::connect(pInsert, &QPushButton::clicked, [this] { OnBnClickedAdd(); });
    QObject::connect(pInsertSilents, &QPushButton::clicked, [this] { OnBnClickedAddsilent(); });
    QObject::connect(f.pSwapPrev, &QPushButton::clicked, [this] { OnBnClickedSwapPrev(); });
    QObject::connect(f.pSwapNext, &QPushButton::clicked, [this] { OnBnClickedSwapNext(); });
    QObject::connect(f.pModify, &QPushButton::clicked, [this] { OnModifyDrumTrack(); });
    QObject::connect(f.pNewPattern, &QPushButton::clicked, [this] { OnNewPattern(); });
    QObject::connect(pClone, &QPushButton::clicked, [this] { OnClonePattern(); });
    QObject::connect(f.pDelete, &QPushButton::clicked, [this] { OnDeletePattern(); });
    QObject::connect(f.pTable, &QTableWidget::itemSelectionChanged, [this] { OnPatternSelectionChanged(); });
    QObject::connect(f.pBegin, &QSpinBox::valueChanged, [this] { OnEnChangeCurrBegin(); });
    QObject::connect(f.pEnd, &QSpinBox::valueChanged, [this] { OnEnChangeCurrEnd(); });
    QObject::connect(f.pPart, &QComboBox::currentIndexChanged, [this] { OnCbnSelchangePartcombo(); });
    QObject::connect(f.pEntries, &QListWidget::currentRowChanged, [this] { OnLbnSelchangeSelectedlist(); });

    const int nResult = form.Exec();
    // The flag goes down before the widgets are destroyed, so that a late change of a measure box
    // is ignored.
    m_bInitialised = false;
    m_pForm.reset();
    return nResult;
}

void CSelectAutoDrumPtrn::OnInitDialog()
{
    Form& f = *m_pForm;
    f.pModify->hide();
    f.pNewPattern->hide();
    // The folder order decides between patterns of the same name and beat count: the sort is
    // stable and the table keeps the first, so the one from the resource folder wins.
    for (int nSource : {CDrumData::kResourceSource, CDrumData::kUserSource, CDrumData::kCommonSource})
        FillListFromDir(CDrumData::GetDir(nSource), nSource == CDrumData::kResourceSource);
    f.pTable->setSortingEnabled(true);
    PutListIntoControl();
    f.pInsertMeasure->setRange(1, kMaxInsertMeasure);
    f.pInsertMeasure->setValue(1);
    m_list.CorrectEnds(true);
    RebuildSelectionListCtrl(0);

    const std::vector<CPart*> parts = m_pScore != nullptr ? m_pScore->GetParts() : std::vector<CPart*>();
    {
        const QSignalBlocker block(f.pPart);
        for (size_t i = 0; i < parts.size(); ++i) {
            const CString& strName = parts[i]->GetName();
            // Parts are numbered from 1: a third part named Bass shows as "3: Bass", and one
            // without a name as "3".
            f.pPart->addItem(strName.IsEmpty() ? QString::number(i + 1)
                                               : QStringLiteral("%1: %2").arg(i + 1).arg(SelectDrumText(strName)));
        }
        const auto it = std::find(parts.begin(), parts.end(), m_pPart);
        f.pPart->setCurrentIndex(it != parts.end() ? static_cast<int>(it - parts.begin()) : -1);
    }
    // The combo box's label is the one the form made for it.
    for (QLabel* pLabel : f.form.Dialog().findChildren<QLabel*>()) {
        if (pLabel->buddy() == f.pPart)
            pLabel->setObjectName(SelectDrumId(kIdPartLabel).c_str());
    }
    // With a single part, or none, there is nothing to choose, so the box and its label are both
    // hidden.
    if (parts.size() <= 1) {
        f.pPart->hide();
        if (auto* pLabel = f.form.Dialog().findChild<QLabel*>(SelectDrumId(kIdPartLabel).c_str()))
            pLabel->hide();
    }
    m_bInitialised = true;
}

// Loads each pattern to learn its beats, measures and style. Names that occur in several folders
// all get a record here; PutListIntoControl leaves out the repeats.
void CSelectAutoDrumPtrn::FillListFromDir(const CString& strFolder, bool bBuiltIn)
{
    const QDir folder(SelectDrumText(strFolder));
    for (const QString& strFile : folder.entryList({QStringLiteral("*.vqd")}, QDir::Files, QDir::Name)) {
        CDrumData pattern;
        pattern.SetNameFromFile(strFile.toUtf8().constData());
        pattern.Load(false);
        m_records.push_back({pattern.GetName(), pattern.m_nBeats, pattern.m_nMeasures, pattern.m_nStyle, bBuiltIn});
    }
}

void CSelectAutoDrumPtrn::PutListIntoControl()
{
    // Sorted in descending order because each row is inserted at the top, which turns the order
    // round: 3 beats end up above 4, and names run upwards within a beat count.
    std::stable_sort(m_records.begin(), m_records.end(), [](const PatternRecord& a, const PatternRecord& b) {
        if (a.nBeats != b.nBeats)
            return a.nBeats > b.nBeats;
        return std::strcmp(a.strName.GetString(), b.strName.GetString()) > 0;
    });
    QTableWidget& table = *m_pForm->pTable;
    const bool bSorting = table.isSortingEnabled();
    // With sorting on, the table may move a row as soon as its first cell is set, and the
    // remaining cells would land in another row.
    table.setSortingEnabled(false);
    for (const PatternRecord& record : m_records) {
        // A name already listed (the same pattern in a later folder) keeps its first row. Only
        // the whole name matches: a name that begins another's is a pattern of its own.
        const QString strName = SelectDrumText(record.strName);
        if (!table.findItems(strName, Qt::MatchExactly).isEmpty())
            continue;
        table.insertRow(0);
        table.setItem(0, 0, new QTableWidgetItem(strName));
        table.setItem(0, 1, new QTableWidgetItem(QString::fromUtf8(GetDTStyleName(record.nStyle))));
        table.setItem(0, 2, new QTableWidgetItem(QString::number(record.nBeats)));
        table.setItem(0, 3, new QTableWidgetItem(QString::number(record.nMeasures)));
    }
    table.setSortingEnabled(bSorting);
}

// Rows of the entry list and entries of m_list share one order, so a row number is found by
// counting. This restarts the list's enumeration and must not be called from inside a loop over
// GetNext. A row of -1, meaning no selection, gives null.
CDrumData* CSelectAutoDrumPtrn::EntryAt(int nLine)
{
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

// Refills the entry list and keeps the selected row, moved by nOffset so that the selection
// follows an entry that was swapped. With row 2 selected, a swap with the previous entry passes -1
// and selects row 1. If the last row was removed, the new last one is taken, and an empty list
// ends at -1.
void CSelectAutoDrumPtrn::RebuildSelectionListCtrl(int nOffset)
{
    QListWidget& entries = *m_pForm->pEntries;
    int nSelected = std::max(entries.currentRow(), 0);
    {
        // Clearing and selecting would each report a new row while the list is half filled. The
        // handler is called once at the end instead.
        const QSignalBlocker block(&entries);
        entries.clear();
        m_list.BeginEnumeration();
        CDrumData* pData = nullptr;
        while (m_list.GetNext(pData))
            entries.addItem(SelectDrumText(pData->ToString()));
        if (nSelected >= entries.count())
            nSelected = entries.count() - 1;
        entries.setCurrentRow(nSelected + nOffset);
    }
    OnLbnSelchangeSelectedlist();
}

void CSelectAutoDrumPtrn::OnLbnSelchangeSelectedlist()
{
    // This must come before the update, which asks m_list for the limits of its selected entry.
    m_list.SetSelected(m_pForm->pEntries->currentRow());
    UpdateControllsFromSel();
}

void CSelectAutoDrumPtrn::UpdateControllsFromSel()
{
    Form& f = *m_pForm;
    const CDrumData* pSelected = EntryAt(f.pEntries->currentRow());
    // An entry without a name is a silent one, and its measures cannot be edited here.
    if (pSelected == nullptr || pSelected->GetName().IsEmpty()) {
        f.pBegin->setEnabled(false);
        f.pEnd->setEnabled(false);
        return;
    }
    // Setting a range or a value would otherwise run the change handlers, which write to m_list
    // and rebuild the list again.
    const QSignalBlocker blockBegin(f.pBegin);
    const QSignalBlocker blockEnd(f.pEnd);
    f.pBegin->setEnabled(true);
    const int nLow = m_list.GetMinBeginMeasureForSelected() + 1;
    const int nHigh = m_list.GetMaxEndMeasureForSelected() + 1;
    // A spin box needs its lower bound first, so the two limits are put in order in case the list
    // gives them reversed.
    f.pBegin->setRange(std::min(nLow, nHigh), std::max(nLow, nHigh));
    if (pSelected->m_nLastMeasure == CDrumData::kOpenEnd) {
        f.pEnd->setEnabled(false);
    } else {
        f.pEnd->setEnabled(true);
        const int nFirst = pSelected->m_nFirstMeasure + 1;
        // The range is set before the value, because a spin box cuts a value to its current range:
        // 12 set while the maximum is still 8 would become 8. An entry over measures 4 to 7 shows
        // 5 as its begin and 8 as its end.
        f.pEnd->setRange(std::min(nFirst, nHigh), std::max(nFirst, nHigh));
        f.pEnd->setValue(pSelected->m_nLastMeasure + 1);
    }
    f.pBegin->setValue(pSelected->m_nFirstMeasure + 1);
    f.pSwapPrev->setEnabled(!m_list.IsSelectedFirst());
    f.pSwapNext->setEnabled(!m_list.IsSelectedLast());
}

// Finds the entry by its first measure and not by its row, so the edited entry is selected
// wherever it now stands. If no entry begins there, the selection stays.
void CSelectAutoDrumPtrn::SelectAtBegin(int nMeasure)
{
    QListWidget& entries = *m_pForm->pEntries;
    m_list.BeginEnumeration();
    CDrumData* pData = nullptr;
    for (int i = 0; m_list.GetNext(pData); ++i) {
        if (pData->m_nFirstMeasure == nMeasure) {
            const QSignalBlocker block(&entries);
            entries.setCurrentRow(i);
            break;
        }
    }
    OnLbnSelchangeSelectedlist();
}

void CSelectAutoDrumPtrn::OnEnChangeCurrBegin()
{
    if (!m_bInitialised)
        return;
    CDrumData* pSelected = EntryAt(m_pForm->pEntries->currentRow());
    if (pSelected == nullptr)
        return;
    const int nFirst = m_pForm->pBegin->value() - 1;
    pSelected->m_nFirstMeasure = nFirst;
    // As unsigned numbers, a negative last measure is larger than any first one and is left alone.
    // Otherwise an end that now lies before the begin is pulled along: with 10 entered for an
    // entry ending at index 6, both become 9 and the entry is one measure long.
    if (static_cast<uint32_t>(pSelected->m_nLastMeasure) < static_cast<uint32_t>(nFirst))
        pSelected->m_nLastMeasure = nFirst;
    if (!m_list.IsSelectedLast()) {
        CDrumData* pNext = m_list.GetNextToSelected();
        // Two entries must not begin at the same measure, so the next one gives way by one.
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
    CDrumData* pSelected = EntryAt(m_pForm->pEntries->currentRow());
    if (pSelected == nullptr)
        return;
    const int nLast = m_pForm->pEnd->value() - 1;
    // Compared before the old end is overwritten. Only a later end pushes the next entry: moving
    // the end from 8 to 10 makes the next one begin at index 10, shown as 11. An earlier end
    // leaves the next begin to CorrectEnds.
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

int CSelectAutoDrumPtrn::InsertionMeasure() const
{
    // At least 1, so that callers can subtract 1 and get a valid measure index.
    return std::max(m_pForm->pInsertMeasure->value(), 1);
}

CString CSelectAutoDrumPtrn::SelectedPatternName() const
{
    const QTableWidget& table = *m_pForm->pTable;
    const QList<QTableWidgetItem*> selected = table.selectedItems();
    if (selected.isEmpty())
        return CString();
    // Whole rows are selected, so the first selected item may be in any column. The name is always
    // read from column 0.
    const QTableWidgetItem* pName = table.item(selected.front()->row(), 0);
    return pName != nullptr ? CString(pName->text().toUtf8().constData()) : CString();
}

// The result points into m_records, and adding, sorting or erasing records makes it invalid, so it
// is for immediate use. Null means that no record has exactly this name.
const CSelectAutoDrumPtrn::PatternRecord* CSelectAutoDrumPtrn::FindRecord(const CString& strName) const
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [&strName](const PatternRecord& r) { return r.strName == strName; });
    return it != m_records.end() ? &*it : nullptr;
}

void CSelectAutoDrumPtrn::OnBnClickedAdd()
{
    const CString strName = SelectedPatternName();
    if (!strName.IsEmpty())
        m_list.Add(strName, InsertionMeasure() - 1);
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnBnClickedAddsilent()
{
    m_list.Add("", InsertionMeasure() - 1);
    RebuildSelectionListCtrl(0);
}

void CSelectAutoDrumPtrn::OnRemove()
{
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
    // A swap that is refused leaves the list and the selection as they were.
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
    const int nIndex = m_pForm->pPart->currentIndex();
    // The box was filled in the order of GetParts, so its index selects the part directly. An
    // index of -1 keeps the current part, and the first part serves only if there was none.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < parts.size())
        m_pPart = parts[static_cast<size_t>(nIndex)];
    if (m_pPart == nullptr && !parts.empty())
        m_pPart = parts.front();
}

void CSelectAutoDrumPtrn::OnPatternSelectionChanged()
{
    const PatternRecord* pRecord = FindRecord(SelectedPatternName());
    if (pRecord == nullptr)
        return;
    m_pForm->pModify->setEnabled(!pRecord->bBuiltIn);
    // Patterns from the resource folder can be neither modified nor deleted. A clone can, since it
    // is recorded as not built in.
    m_pForm->pDelete->setEnabled(!pRecord->bBuiltIn);
}

void CSelectAutoDrumPtrn::OnClonePattern()
{
    const CString strSelected = SelectedPatternName();
    if (strSelected.IsEmpty())
        return;
    bool bOk = false;
    const QString strNew = QInputDialog::getText(&m_pForm->form.Dialog(), QObject::tr("New pattern name"),
                                                 QObject::tr("New pattern name:"), QLineEdit::Normal, QString(), &bOk);
    // The name becomes a file name in the user's pattern folder: one that would reach outside it
    // is not taken.
    if (!bOk || !CDrumData::IsPlainName(strNew.toUtf8().constData()))
        return;
    const QString strUserDir = SelectDrumText(CDrumData::GetDir(CDrumData::kUserSource));
    // Copying a file does not create its folder, and the user's folder may not exist yet.
    QDir().mkpath(strUserDir);
    // The copy is of the file the pattern is read from: the first folder, in the order patterns
    // are looked for, that holds it, so that a user or common pattern is copied as well.
    const QString strFile = SelectDrumText(strSelected) + QStringLiteral(".vqd");
    for (int nSource : {CDrumData::kResourceSource, CDrumData::kUserSource, CDrumData::kCommonSource}) {
        const QDir folder(SelectDrumText(CDrumData::GetDir(nSource)));
        // Looking the name up in the listing compares upper and lower case exactly, which a plain
        // check for the file would not do on a volume that ignores case.
        if (folder.entryList({QStringLiteral("*.vqd")}, QDir::Files).contains(strFile, Qt::CaseSensitive)) {
            QFile::copy(folder.filePath(strFile), strUserDir + QLatin1Char('/') + strNew + QStringLiteral(".vqd"));
            break;
        }
    }
    CDrumData pattern;
    pattern.SetNameFromFile((strNew + QStringLiteral(".vqd")).toUtf8().constData());
    pattern.Load(false);
    m_records.push_back({pattern.GetName(), pattern.m_nBeats, pattern.m_nMeasures, pattern.m_nStyle, false});
    // Rows already in the table are skipped by name, so only the new pattern is added.
    PutListIntoControl();
}

void CSelectAutoDrumPtrn::OnDeletePattern()
{
    const CString strName = SelectedPatternName();
    const PatternRecord* pRecord = FindRecord(strName);
    if (pRecord == nullptr)
        return;
    QFile::remove(SelectDrumText(CDrumData::GetDir(CDrumData::kUserSource)) + QLatin1Char('/') + SelectDrumText(strName)
                  + QStringLiteral(".vqd"));
    QTableWidget& table = *m_pForm->pTable;
    // Removing the row can change the selection and run OnPatternSelectionChanged, which only
    // reads the records. pRecord therefore still holds for the erase below, which turns it into an
    // index.
    table.removeRow(table.selectedItems().front()->row());
    m_records.erase(m_records.begin() + (pRecord - m_records.data()));
}

void CSelectAutoDrumPtrn::OnModifyDrumTrack()
{
    const CString strName = SelectedPatternName();
    if (strName.IsEmpty())
        return;
    m_list.Add(strName, InsertionMeasure() - 1);
    // Starts from an empty pattern so that nothing from an earlier one remains. m_pattern belongs
    // to the dialog object and not to the form, so the caller can still read it after DoModal has
    // returned kResultModify.
    m_pattern = CDrumData();
    m_pattern.SetName(strName);
    m_pattern.Load(true);
    m_pForm->form.End(kResultModify);
}

void CSelectAutoDrumPtrn::OnNewPattern()
{
    // Closes with a result of its own and adds nothing to the track, so the caller can tell from
    // the code that a new pattern is wanted.
    m_pForm->form.End(kResultNewPattern);
}

} // namespace vq
