#include "UI/MidiViews/MidiEventListBox.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Score/Operations/Core/OperationDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/MidiViews/MidiView.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QItemSelection>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <memory>

namespace vq {

IMPLEMENT_DYNCREATE(CMidiEventListBox, CListBox)

namespace {

constexpr uint32_t kStepMoveNotePitchTime = 44154;
constexpr uint32_t kStepChangeMidiEvent = 44149;
// Qt event types the list's viewport hands to the window: wheel, double click, resize.
constexpr int kQtWheel = 31;
constexpr int kQtDoubleClick = 4;
constexpr int kQtResize = 14;

// 0x00BBGGRR.
QColor FromColorRef(uint32_t nColor)
{
    return QColor(static_cast<int>(nColor & 0xFF), static_cast<int>((nColor >> 8) & 0xFF),
                  static_cast<int>((nColor >> 16) & 0xFF));
}

CMidiNote* NoteOf(CMidiTrackEvent* pEvent)
{
    if (auto* pEnd = dynamic_cast<CMidiDurationEndEvent*>(pEvent))
        return dynamic_cast<CMidiNote*>(pEnd->GetOwner());
    return dynamic_cast<CMidiNote*>(pEvent);
}

// Columns whose value a note writes straight into the score note it mirrors.
bool IsScoreNoteColumn(int nColumn)
{
    return nColumn == 1 || nColumn == 4 || nColumn == 5;
}

// A note's partner row is the note-off of its tie chain's end; a note-off's the chain's first note.
CMidiTrackEvent* PartnerOf(CMidiTrackEvent* pEvent)
{
    if (auto* pEnd = dynamic_cast<CMidiDurationEndEvent*>(pEvent)) {
        auto* pNote = dynamic_cast<CMidiNote*>(pEnd->GetOwner());
        return pNote != nullptr ? pNote->GetFirstTiedNote() : nullptr;
    }
    if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
        return pNote->GetTiedEnd();
    return nullptr;
}

bool IsSynchronizedScrolling()
{
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    return pSettings != nullptr && pSettings->GetHiddenPropertyValue_bool(CMidiView::kPropSynchronize);
}

} // namespace

// The rows as Qt sees them: as many as the list box has, all of one height, with no data of their
// own; the delegate asks the list box for what a visible row shows.
class CMidiEventListModel : public QAbstractListModel
{
public:
    explicit CMidiEventListModel(CMidiEventListBox* pListBox) : m_pListBox(pListBox) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_pListBox->GetCount(); }
    QVariant data(const QModelIndex& index, int nRole) const override
    {
        if (nRole == Qt::SizeHintRole && index.isValid())
            return QSize(100, static_cast<int>(m_pListBox->m_nRowHeight));
        return {};
    }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    CMidiEventListBox* m_pListBox;
};

class CMidiEventListDelegate : public QStyledItemDelegate
{
public:
    explicit CMidiEventListDelegate(CMidiEventListBox* pListBox) : m_pListBox(pListBox) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pListBox->DrawRow(pPainter, option.rect, option.state.testFlag(QStyle::State_Selected), index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(100, m_pListBox->GetItemHeight(0));
    }

private:
    CMidiEventListBox* m_pListBox;
};

CMidiEventListBox::CMidiEventListBox()
    : m_vEditors(kMaxColumns, nullptr), m_vParams(kMaxColumns, nullptr),
      m_pModel(std::make_unique<CMidiEventListModel>(this)),
      m_pRowDelegate(std::make_unique<CMidiEventListDelegate>(this))
{}

CMidiEventListBox::~CMidiEventListBox()
{
    DeleteEditors();
    if (!m_pView.isNull()) {
        UnregisterFromQtEvents(m_pView->viewport());
        m_pView->setItemDelegate(nullptr);
        m_pView->setModel(nullptr);
    }
    if (m_hWnd != nullptr)
        Detach();
}

bool CMidiEventListBox::BindTo(QListView* pView)
{
    if (pView == nullptr || !m_pView.isNull())
        return false;
    if (!Attach(pView))
        return false;
    m_pView = pView;
    pView->setUniformItemSizes(true);
    pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    pView->setModel(m_pModel.get());
    QObject::connect(pView->selectionModel(), &QItemSelectionModel::selectionChanged, pView,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         if (m_bSyncingView)
                             return;
                         for (const QItemSelectionRange& range : selected) {
                             for (int i = range.top(); i <= range.bottom() && i < GetCount(); ++i)
                                 m_selected[static_cast<size_t>(i)] = true;
                         }
                         for (const QItemSelectionRange& range : deselected) {
                             for (int i = range.top(); i <= range.bottom() && i < GetCount(); ++i)
                                 m_selected[static_cast<size_t>(i)] = false;
                         }
                         OnViewSelectionChanged();
                     });
    return true;
}

QListView* CMidiEventListBox::GetListView() const
{
    return m_pView.data();
}

void CMidiEventListBox::SetRedraw(bool bRedraw)
{
    m_nRedraw = bRedraw ? 1 : 0;
    if (!m_pView.isNull())
        m_pView->viewport()->setUpdatesEnabled(bRedraw);
}

void CMidiEventListBox::Init()
{
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Light);
    const QFontMetrics metrics(m_font);
    m_nRowHeight = static_cast<uint32_t>(metrics.height() + metrics.leading() + 2);
    m_nLeftMargin = metrics.averageCharWidth();
    m_nRightMargin = m_nLeftMargin;
    m_verticalLine = FromColorRef(0x102010);
    m_horizontalLine = FromColorRef(0x201010);
    m_normalBackground = FromColorRef(0xFFFFDC);
    m_selectedBackground = FromColorRef(0x9B9B78);
    m_nInitialised = 1;
    if (m_pView.isNull())
        return;
    m_pView->setFont(m_font);
    RegisterForQtEvents({kQtWheel, kQtDoubleClick, kQtResize}, m_pView->viewport());
    QScrollBar* pBar = m_pView->verticalScrollBar();
    if (pBar->property("vqEventListHooked").toBool())
        return;
    pBar->setProperty("vqEventListHooked", true);
    QObject::connect(pBar, &QScrollBar::actionTriggered, m_pView.data(), [this, pBar](int nAction) {
        OnVScroll(static_cast<uint32_t>(nAction), static_cast<uint32_t>(pBar->sliderPosition()), nullptr);
    });
}

void CMidiEventListBox::SetupCustomDrawing()
{
    if (!m_pView.isNull())
        m_pView->setItemDelegate(m_pRowDelegate.get());
}

uint32_t CMidiEventListBox::FilterBitOf(const CMidiTrackEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    const uint32_t nStatus = pEvent->GetEventType() & 0xFF;
    const uint32_t nKind = nStatus >= 0xF0 ? nStatus : (nStatus & 0xF0);
    switch (nKind) {
    case 0x90:
        return kFilterNoteOn;
    case 0x80:
        return kFilterNoteOff;
    case 0xB0:
        return kFilterControl;
    case 0xFF:
        return kFilterMeta;
    case 0xF0:
    case 0xF7:
        return kFilterSysEx;
    case 0xC0:
        return kFilterProgram;
    case 0xA0:
        return kFilterKeyPressure;
    case 0xD0:
        return kFilterChannelPressure;
    case 0xE0:
        return kFilterPitchBend;
    default:
        return kFilterOther;
    }
}

uint32_t CMidiEventListBox::IsEventOfKind(const CMidiTrackEvent* pEvent, uint32_t nFilter) const
{
    return FilterBitOf(pEvent) & nFilter;
}

void CMidiEventListBox::ResetList()
{
    const int nTop = GetTopIndex();
    SetRedraw(false);
    m_pModel->BeginReset();
    m_rows.clear();
    bool bEditedListed = false;
    if (m_pTrack != nullptr) {
        for (CMidiMeasure* pMeasure = m_pTrack->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = m_pTrack->GetNextMeasure(pMeasure)) {
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                if (!pEvent->IsEventVisible(m_nTimeType))
                    continue;
                // A tie chain is one row, its first note's.
                if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent);
                    pNote != nullptr && pNote->GetPrevTiedNote() != nullptr)
                    continue;
                if ((FilterBitOf(pEvent) & m_nFilter) == 0)
                    continue;
                m_rows.push_back(pEvent);
                bEditedListed = bEditedListed || pEvent == m_pEditedEvent;
            }
        }
    }
    m_rows.shrink_to_fit();
    m_selected.assign(m_rows.size(), false);
    m_selected.shrink_to_fit();
    m_pModel->EndReset();
    if (m_pEditedEvent != nullptr) {
        if (!bEditedListed) {
            DeleteEditors();
            m_pEditedEvent = nullptr;
            m_nEditedColumn = -1;
        } else {
            const bool bTimeTypeDiffers = std::any_of(m_vParams.begin(), m_vParams.end(), [this](CMidiParam* pParam) {
                return pParam != nullptr && pParam->GetTimeType() != m_nTimeType;
            });
            if (bTimeTypeDiffers)
                EndEditInLine(0);
        }
    }
    InitSel();
    if (nTop < GetCount())
        SetTopIndex(nTop);
    SetRedraw(true);
}

void CMidiEventListBox::InitSel()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_selected[i] = m_rows[i] != nullptr && m_rows[i]->IsSelected();
    SyncViewSelection();
}

void CMidiEventListBox::SyncViewSelection()
{
    if (m_pView.isNull() || m_pView->selectionModel() == nullptr)
        return;
    QItemSelection selection;
    const int nCount = GetCount();
    for (int i = 0; i < nCount;) {
        if (!m_selected[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < nCount && m_selected[static_cast<size_t>(j + 1)])
            ++j;
        selection.select(m_pModel->index(i), m_pModel->index(j));
        i = j + 1;
    }
    m_bSyncingView = true;
    m_pView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_bSyncingView = false;
}

CMidiTrackEvent* CMidiEventListBox::GetEvent(int nRow) const
{
    return nRow >= 0 && nRow < GetCount() ? m_rows[static_cast<size_t>(nRow)] : nullptr;
}

uint64_t CMidiEventListBox::GetItemData(int nIndex) const
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(GetEvent(nIndex)));
}

int CMidiEventListBox::GetSel(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return kErr;
    return m_selected[static_cast<size_t>(nIndex)] ? 1 : 0;
}

int CMidiEventListBox::SetSel(int nIndex, bool bSelect)
{
    if (nIndex == -1) {
        std::fill(m_selected.begin(), m_selected.end(), bSelect);
    } else if (nIndex >= 0 && nIndex < GetCount()) {
        m_selected[static_cast<size_t>(nIndex)] = bSelect;
    } else {
        return kErr;
    }
    SyncViewSelection();
    return 0;
}

int CMidiEventListBox::GetSelCount() const
{
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

int CMidiEventListBox::GetCaretIndex() const
{
    if (m_pView.isNull() || m_pView->selectionModel() == nullptr)
        return -1;
    const QModelIndex current = m_pView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int CMidiEventListBox::SetCaretIndex(int nIndex, bool bScroll)
{
    if (m_pView.isNull() || nIndex < 0 || nIndex >= GetCount())
        return kErr;
    m_bSyncingView = true;
    m_pView->selectionModel()->setCurrentIndex(m_pModel->index(nIndex), QItemSelectionModel::NoUpdate);
    m_bSyncingView = false;
    if (bScroll)
        m_pView->scrollTo(m_pModel->index(nIndex));
    return 0;
}

int CMidiEventListBox::GetTopIndex() const
{
    if (m_pView.isNull() || GetCount() == 0)
        return 0;
    return std::clamp(m_pView->verticalScrollBar()->value(), 0, GetCount() - 1);
}

int CMidiEventListBox::SetTopIndex(int nIndex)
{
    if (m_pView.isNull() || nIndex < 0 || nIndex >= GetCount())
        return kErr;
    QScrollBar* pBar = m_pView->verticalScrollBar();
    // A rebuild lays its rows out later; the scroll range must know them now.
    if (pBar->maximum() + m_pView->viewport()->height() / std::max(GetItemHeight(0), 1) < nIndex)
        m_pView->doItemsLayout();
    pBar->setValue(nIndex);
    return 0;
}

int CMidiEventListBox::GetItemRect(int nIndex, tagRECT* lpRect) const
{
    if (m_pView.isNull() || lpRect == nullptr || nIndex < 0 || nIndex >= GetCount())
        return kErr;
    const QRect rect = m_pView->visualRect(m_pModel->index(nIndex));
    *lpRect = tagRECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    return 0;
}

int CMidiEventListBox::GetItemHeight(int) const
{
    return static_cast<int>(m_nRowHeight);
}

CMidiTrackEvent* CMidiEventListBox::GetCurEvent() const
{
    if (m_pEditedEvent != nullptr)
        return m_pEditedEvent;
    return GetEvent(GetCaretIndex());
}

CMidi* CMidiEventListBox::GetMidi() const
{
    const CMidiPart* pPart = m_pTrack != nullptr ? m_pTrack->GetPart() : nullptr;
    return pPart != nullptr ? pPart->GetMidi() : nullptr;
}

int CMidiEventListBox::FindEventIndex(const CMidiTrackEvent* pEvent, int nStart) const
{
    const int nCount = GetCount();
    if (pEvent == nullptr || nCount == 0)
        return -1;
    nStart = std::clamp(nStart, 0, nCount - 1);
    if (m_rows[static_cast<size_t>(nStart)] == pEvent)
        return nStart;
    for (int d = 1; nStart + d < nCount || nStart - d >= 0; ++d) {
        if (nStart + d < nCount && m_rows[static_cast<size_t>(nStart + d)] == pEvent)
            return nStart + d;
        if (nStart - d >= 0 && m_rows[static_cast<size_t>(nStart - d)] == pEvent)
            return nStart - d;
    }
    return -1;
}

void CMidiEventListBox::OnPlaybackHighlight(CMidiTrackEvent* pEvent)
{
    if (IsEventOfKind(pEvent, m_nFilter) == 0 || !pEvent->IsEventVisible(m_nTimeType))
        return;
    const int nRow = FindEventIndex(pEvent, GetTopIndex());
    if (nRow >= 0)
        SetTopIndex(nRow);
}

void CMidiEventListBox::OnViewSelectionChanged()
{
    if (m_pListOwner != nullptr)
        m_pListOwner->OnListSelChange();
    OnSelChange();
}

void CMidiEventListBox::OnSelChange()
{
    const int nSelected = GetSelCount();
    const int nCaret = GetCaretIndex();
    const bool bCaretSelected = GetSel(nCaret) == 1;
    CMidiTrackEvent* pCaretEvent = GetEvent(nCaret);
    if (nSelected > 0 && (m_nFilter & (kFilterNoteOn | kFilterNoteOff)) == (kFilterNoteOn | kFilterNoteOff)) {
        SetRedraw(false);
        std::vector<int> rows;
        for (int i = 0; i < GetCount(); ++i) {
            if (m_selected[static_cast<size_t>(i)])
                rows.push_back(i);
        }
        for (int nRow : rows) {
            CMidiTrackEvent* pEvent = GetEvent(nRow);
            CMidiTrackEvent* pPartner = PartnerOf(pEvent);
            if (pPartner == nullptr)
                continue;
            const int nPartner = FindEventIndex(pPartner, nRow);
            if (nPartner >= 0)
                m_selected[static_cast<size_t>(nPartner)] = true;
            if (pEvent == pCaretEvent || pPartner == pCaretEvent) {
                if (nPartner >= 0)
                    m_selected[static_cast<size_t>(nPartner)] = bCaretSelected;
                m_selected[static_cast<size_t>(nRow)] = bCaretSelected;
            }
        }
        SyncViewSelection();
        for (int i = GetCount() - 1; i >= 0; --i) {
            if (m_selected[static_cast<size_t>(i)]) {
                SetCaretIndex(i, false);
                break;
            }
        }
        SetRedraw(true);
    }
    ListToDocSel();
    if (m_pEditedEvent != nullptr) {
        if (m_pEditedEvent == pCaretEvent && bCaretSelected && GetSelCount() == 1) {
            InvalidateRow(nCaret);
        } else {
            EndEditInLine(0);
            StartEditInLine(GetCaretIndex());
        }
    }
}

void CMidiEventListBox::ListToDocSel()
{
    if (GetSelCount() == 0)
        return;
    CMidi* pMidi = GetMidi();
    if (pMidi == nullptr)
        return;
    pMidi->UnselectAll(true);
    for (int i = 0; i < GetCount(); ++i) {
        if (!m_selected[static_cast<size_t>(i)])
            continue;
        CMidiTrackEvent* pEvent = m_rows[static_cast<size_t>(i)];
        pEvent->Select();
        auto* pNote = dynamic_cast<CMidiNote*>(pEvent);
        if (pNote == nullptr)
            continue;
        for (auto* pChained = dynamic_cast<CMidiNote*>(pNote->GetMainEvent()); pChained != nullptr;
             pChained = pChained->GetNextTiedNote() != nullptr ? pChained->GetNextTiedNote()
                                                               : pChained->GetNextAddedNote())
            pChained->Select();
    }
}

void CMidiEventListBox::OnSelectAll()
{
    if (GetMidi() == nullptr)
        return;
    EndEditInLine(0);
    std::fill(m_selected.begin(), m_selected.end(), true);
    SyncViewSelection();
    ListToDocSel();
}

void CMidiEventListBox::ScrollToTime(int64_t nTime)
{
    if (m_bScrolling)
        return;
    m_bScrolling = true;
    int nRow = GetCount() - 1;
    if (nTime >= -1) {
        // The rows are in time order.
        const auto it = std::partition_point(m_rows.begin(), m_rows.end(), [this, nTime](const CMidiTrackEvent* p) {
            return p->GetAbsTime(m_nTimeType) < nTime;
        });
        if (it != m_rows.end())
            nRow = static_cast<int>(it - m_rows.begin());
    }
    if (nRow >= 0)
        SetTopIndex(nRow);
    m_bScrolling = false;
}

void CMidiEventListBox::OnVScroll(uint32_t, uint32_t nPos, CScrollBar*)
{
    VQQtPostTask(m_weakFactory.GetWeakPtr(), &CMidiEventListBox::MacMoveEditInlineControls);
    if (m_bScrolling)
        return;
    m_bScrolling = true;
    SetHandlerResult(false);
    InvalidateRow(m_pEditedEvent != nullptr ? FindEventIndex(m_pEditedEvent, GetTopIndex()) : GetTopIndex());
    // Qt moves the list after this step; the position given is where it goes.
    CMidiTrackEvent* pTop = GetEvent(static_cast<int>(nPos));
    if (pTop != nullptr && m_pListOwner != nullptr && IsSynchronizedScrolling())
        m_pListOwner->OnScrollSynchronize(pTop->GetAbsTime(m_nTimeType));
    m_bScrolling = false;
}

bool CMidiEventListBox::OnMouseWheel(uint32_t, int16_t, CPoint)
{
    SetHandlerResult(false);
    InvalidateRow(m_pEditedEvent != nullptr ? FindEventIndex(m_pEditedEvent, GetTopIndex()) : GetTopIndex());
    return true;
}

void CMidiEventListBox::OnLButtonDblClk(uint32_t, CPoint)
{
    OnDblclk();
}

int64_t CMidiEventListBox::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (message == kParamUpdateMessage)
        return OnParamUpdate(wParam, lParam);
    return CListBox::WindowProc(message, wParam, lParam);
}

void CMidiEventListBox::InvalidateRow(int nRow)
{
    if (m_pView.isNull() || nRow < 0 || nRow >= GetCount())
        return;
    m_pView->viewport()->update(m_pView->visualRect(m_pModel->index(nRow)).adjusted(0, -1, 0, 1));
}

CRect CMidiEventListBox::HeaderRect(int nColumn) const
{
    QWidget* pLabel = m_pListOwner != nullptr ? m_pListOwner->GetHeaderLabel(nColumn) : nullptr;
    if (pLabel == nullptr || m_pView.isNull())
        return CRect();
    const QPoint topLeft = m_pView->viewport()->mapFromGlobal(pLabel->mapToGlobal(QPoint(0, 0)));
    return CRect(topLeft.x(), 0, topLeft.x() + pLabel->width(), 0);
}

void CMidiEventListBox::DrawRow(QPainter* pPainter, const QRect& rowRect, bool bSelected, int nRow)
{
    if (m_nInitialised == 0 || m_nEndingEdit != 0)
        return;
    ++m_nPaintedRows;
    CMidiTrackEvent* pEvent = GetEvent(nRow);
    const int nParams = pEvent != nullptr ? pEvent->GetParamCount() : 0;
    if (nParams <= 0)
        return;
    pPainter->save();
    pPainter->setFont(m_font);
    const QColor background = bSelected ? m_selectedBackground : m_normalBackground;
    const int nCells = std::min(nParams, kMaxColumns);
    const int nLastCell = std::min(nParams - 1, kMaxColumns - 1);
    const bool bLyric = (pEvent->GetEventType() & 0xFF) == 0xFF && dynamic_cast<CMidiMetaEvent*>(pEvent) != nullptr
                        && static_cast<CMidiMetaEvent*>(pEvent)->GetMetaType() == kLyricMetaType;
    const QFontMetrics metrics(m_font);
    for (int i = 0; i < nCells; ++i) {
        CRect cell = HeaderRect(i);
        if (cell.left == 0 && cell.right == 0) {
            // Without header labels the columns share the row.
            const int nWidth = rowRect.width() / kMaxColumns;
            cell.left = rowRect.left() + i * nWidth;
            cell.right = cell.left + nWidth;
        }
        cell.top = rowRect.top();
        cell.bottom = rowRect.bottom();
        if (i >= nLastCell)
            cell.right = rowRect.right();
        m_cellRects[static_cast<size_t>(i)] = cell;
        pPainter->fillRect(QRect(QPoint(cell.left, cell.top), QPoint(cell.right, cell.bottom)), background);

        const QString text = QString::fromUtf8(pEvent->GetParamString(i, m_nTimeType).GetString());
        const QRect textRect(QPoint(cell.left + m_nLeftMargin + 1, cell.top),
                             QPoint(cell.right - m_nRightMargin - 1, cell.bottom));
        uint32_t nAlign = kDrawLeft;
        if (i != 0 && i != nCells - 1 && metrics.horizontalAdvance(text) < textRect.width())
            nAlign = kDrawRight;
        if (bLyric && i >= 5)
            nAlign = kDrawLeft;
        m_cellAlignments[static_cast<size_t>(i)] = nAlign;
        pPainter->setPen(Qt::black);
        pPainter->drawText(textRect,
                           Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip
                               | (nAlign == kDrawRight ? Qt::AlignRight : Qt::AlignLeft),
                           text);

        if (i > 0) {
            pPainter->setPen(m_verticalLine);
            pPainter->drawLine(cell.left, cell.top, cell.left, cell.bottom + 1);
        }
        pPainter->setPen(m_horizontalLine);
        pPainter->drawLine(cell.left, cell.top, cell.right, cell.top);
        pPainter->drawLine(cell.left, cell.bottom + 1, cell.right, cell.bottom + 1);
    }
    m_nDrawnCells = nCells;
    pPainter->restore();
}

size_t CMidiEventListBox::GetRowBytes() const
{
    return m_rows.capacity() * sizeof(CMidiTrackEvent*) + (m_selected.capacity() + 7) / 8;
}

int CMidiEventListBox::StartEditInLine(int)
{
    return 0;
}

void CMidiEventListBox::DeleteEditors(std::vector<CWnd*>& editors, std::vector<CMidiParam*>& params)
{
    for (CWnd*& pEditor : editors) {
        delete pEditor;
        pEditor = nullptr;
    }
    for (CMidiParam*& pParam : params) {
        delete pParam;
        pParam = nullptr;
    }
}

void CMidiEventListBox::DeleteEditors()
{
    DeleteEditors(m_vEditors, m_vParams);
}

void CMidiEventListBox::EndEditInLine(int)
{
    CMidi* pMidi = m_pEditedEvent != nullptr ? m_pEditedEvent->GetMidi() : nullptr;
    if (pMidi == nullptr)
        return;
    m_nEndingEdit = 1;
    bool bChanged = false;
    if (m_nTimeType == kMidiDisplayTime) {
        // The note's voice, pitch and velocity go through the model's operator: inside a step.
        CScoreOperator* pOperator = pMidi->GetOperator();
        if (pOperator != nullptr)
            pOperator->BeginOperation(kStepChangeMidiEvent);
        bChanged = HandleUserOperation(m_pEditedEvent, m_vParams, m_vEditors);
        if (pOperator != nullptr)
            pOperator->FinishOperation();
    }
    DeleteEditors();
    m_pEditedEvent = nullptr;
    m_nEditedColumn = -1;
    m_nEndingEdit = 0;
    if (bChanged) {
        if (IMidiDocument* pDocument = pMidi->GetDocument())
            pDocument->UpdateMidiViews(0, nullptr);
    }
}

void CMidiEventListBox::ApplyCancel(int)
{
    if (m_pEditedEvent == nullptr || m_nEndingEdit != 0)
        return;
    const int nRow = FindEventIndex(m_pEditedEvent, GetCaretIndex());
    const bool bRedraw = GetRedraw();
    SetRedraw(false);
    EndEditInLine(0);
    SetRedraw(bRedraw);
    InvalidateRow(nRow);
    m_nEditedColumn = -1;
}

void CMidiEventListBox::OnApply()
{
    ApplyCancel(0);
}

void CMidiEventListBox::OnCancel()
{
    ApplyCancel(0);
}

bool CMidiEventListBox::MacMoveEditInlineControls()
{
    if (m_pEditedEvent == nullptr)
        return true;
    const int nRow = FindEventIndex(m_pEditedEvent, GetCaretIndex());
    tagRECT row{};
    if (GetItemRect(nRow, &row) == kErr)
        return true;
    const int nParams = m_pEditedEvent->GetParamCount();
    const int nLast = std::min(nParams - 1, kMaxColumns - 1);
    for (int j = 0; j < std::min(nParams, kMaxColumns); ++j) {
        CWnd* pEditor = m_vEditors[static_cast<size_t>(j)];
        if (pEditor == nullptr)
            continue;
        CRect cell = HeaderRect(j);
        if (j >= nLast)
            cell.right = row.right;
        cell.top = row.top - 2;
        cell.bottom = row.bottom + 2;
        pEditor->MoveWindow(&cell);
    }
    return true;
}

int64_t CMidiEventListBox::OnParamUpdate(uint64_t, int64_t lParam)
{
    auto* pParam = reinterpret_cast<CMidiParam*>(static_cast<intptr_t>(lParam));
    // The notice is posted: the edit it came from may be over, its parameter gone.
    if (pParam == nullptr || m_pEditedEvent == nullptr
        || std::find(m_vParams.begin(), m_vParams.end(), pParam) == m_vParams.end())
        return 0;
    const int nColumn = pParam->GetIndex();
    if (nColumn == 2 || nColumn == 3) {
        EndEditInLine(0);
        StartEditInLine(GetCaretIndex());
        return 1;
    }
    CMidi* pMidi = m_pEditedEvent->GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (pOperator != nullptr) {
        pOperator->BeginOperation(kStepChangeMidiEvent);
        pParam->UpdateInEvent(pOperator);
        pOperator->FinishOperation();
        if (IMidiDocument* pDocument = pMidi->GetDocument())
            pDocument->UpdateMidiViews(0, nullptr);
    }
    return 1;
}

bool CMidiEventListBox::HandleUserOperation(CMidiTrackEvent* pEvent, const std::vector<CMidiParam*>& params,
                                            const std::vector<CWnd*>& editors)
{
    CMidi* pMidi = pEvent != nullptr ? pEvent->GetMidi() : nullptr;
    IMidiDocument* pDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr;
    if (pDocument == nullptr)
        return false;
    CScoreOperator* pModelOperator = pMidi->GetOperator();
    CMidiNote* pNote = NoteOf(pEvent);
    const bool bScoreNote = pMidi->GetCorrespondingScore() != nullptr && pNote != nullptr;

    // Times and durations of a score's note are written without history: the reconversion
    // below records the score's change as the step.
    std::unique_ptr<CScoreOperator> pPrivate;
    std::vector<CMidiMeasure*> measures;
    if (bScoreNote) {
        pPrivate = std::make_unique<CScoreOperator>(dynamic_cast<IOperationDocument*>(pDocument), nullptr,
                                                    pDocument->GetIDGen());
        pPrivate->BeginOperation(0);
        CMidi2Score::AddNotesMeasures(pNote, measures);
    }

    bool bChanged = false;
    const int nCount = std::min({pEvent->GetParamCount(), kMaxColumns, static_cast<int>(params.size())});
    for (int i = 0; i < nCount; ++i) {
        CMidiParam* pParam = params[static_cast<size_t>(i)];
        if (pParam == nullptr)
            continue;
        if (static_cast<size_t>(i) < editors.size() && editors[static_cast<size_t>(i)] != nullptr)
            pParam->UpdateFromControl(editors[static_cast<size_t>(i)]);
        const bool bNoteColumn = IsScoreNoteColumn(i) && NoteOf(pParam->GetEvent()) != nullptr;
        CScoreOperator* pOperator = pPrivate && !bNoteColumn ? pPrivate.get() : pModelOperator;
        const bool bWritten = pParam->UpdateInEvent(pOperator);
        if (!bNoteColumn)
            bChanged = bWritten || bChanged;
    }
    if (pPrivate)
        pPrivate->FinishOperation();

    if (bChanged) {
        if (bScoreNote) {
            // Joined to the measures of before: a note moved out of a measure leaves it to rewrite.
            CMidi2Score::AddNotesMeasures(pNote, measures);
            if (pModelOperator != nullptr) {
                pModelOperator->BeginOperation(kStepMoveNotePitchTime);
                if (!measures.empty()) {
                    CMidi2Score::ReconvertMeasures(measures, pModelOperator);
                    pMidi->RearrangeScorePages();
                }
                pModelOperator->FinishOperation();
            }
        } else {
            pMidi->RearrangeScorePages();
        }
        pMidi->UpdateInstrumentAssignment();
    }
    return bChanged;
}

} // namespace vq
