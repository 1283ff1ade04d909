/*
 * Runs one mixer strip of the MIDI console, the row of widgets that shows and edits a single track
 * and instrument. A strip takes its widgets from a form, new or kept by the table from an earlier
 * strip, Create puts them into a table row and fills them, and MakeQtConnections routes user input
 * to OnCtrlMessage and the combo handlers. Those handlers change the instrument, track or score,
 * then call UpdateAllInstances, which walks a static list of live strips so that strips on the
 * same device and channel follow. UpdateControls is the way back from model to widgets.
 * ReleaseForm hands the widgets to the table's spares before a strip is destroyed, so a rebuild
 * can use them again.
 */
#include "UI/Console/TrPlayCtrls.h"

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Setup/Voices.h"
#include "UI/Console/ConsoleImages.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"
#include "UI/Dialogs/General/VQColorDlg.h"
#include "UI/Themes/Theme.h"

#include "ui_CTrPlayCtrls.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace vq {

namespace {

// The colour mode bits of the score's hidden property.
constexpr uint32_t kColorModeMask = 3;

// The strip whose part name box is being typed into: its refresh keeps the text being typed.
CTrPlayCtrls* s_pTyping = nullptr;

CString Formatted(const char* pszFormat, int nValue)
{
    CString str;
    str.Format(pszFormat, nValue);
    return str;
}

// Gives null when the wrapper is attached to nothing or to a widget that is not a combo box, so
// callers test the result.
QComboBox* ComboOf(const CComboBox& combo)
{
    return qobject_cast<QComboBox*>(combo.m_hWnd);
}

// Whether a box lists exactly these texts, as a form taken again already does: filling it
// again would measure every item anew.
bool Lists(const QComboBox* pBox, const QStringList& texts)
{
    // The counts are compared first, which also keeps texts[i] within range in the loop.
    if (pBox->count() != texts.size())
        return false;
    for (int i = 0; i < pBox->count(); ++i) {
        if (pBox->itemText(i) != texts[i])
            return false;
    }
    return true;
}

// The texts have to match what Create adds with "%2d", such as " 1" with its leading space. With
// any difference Lists would fail for each reused form and the box would be filled again.
const QStringList& ChannelTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int c = 1; c <= CMidiInstrumentManager::kChannels; ++c)
            list.append(QString::asprintf("%2d", c));
        return list;
    }();
    return texts;
}

// The list runs downwards, so a value v sits at index 24 - v: 24 at index 0, 0 at index 24 and -24
// at index 48. Create relies on this order when it computes an index instead of adding items.
const QStringList& TranspositionTexts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int v = 24; v >= -24; --v)
            list.append(QString::number(v));
        return list;
    }();
    return texts;
}

} // namespace

// Head of the doubly linked list of strips, newest first. The constructor and destructor keep it,
// and AllStrips and IsLive walk it.
CTrPlayCtrls* CTrPlayCtrls::m_pListOfInstaces = nullptr;

// Fills the box with one item per output device and stores the internal device number as item
// data, which is what readers of the box use rather than the index. nLabelKind 0 shows the number,
// 1 a letter, and other values the device's name. With bListAll, devices outside dwMask are listed
// but disabled; without it they are left out.
void FillDeviceCombo(const CMidiInstrumentManager& manager, uint32_t dwMask, CComboBox& combo, int nLabelKind,
                     bool bAddAll, bool bListAll)
{
    combo.ResetContent();
    // The test dwMask & (dwMask - 1) clears the lowest set bit, so it is nonzero only when at
    // least two devices are in the mask. Mask 4 gives 4 & 3 = 0 and no entry for all devices; mask
    // 6 gives 6 & 5 = 4 and adds one.
    if (bAddAll && (dwMask & (dwMask - 1)) != 0) {
        const int nIndex = combo.AddString(CString::LoadString_(CTrPlayCtrls::kIdsAllDevices));
        // The entry for all devices carries -1, which RefreshPort's range test treats as no single
        // device.
        combo.SetItemData(nIndex, static_cast<uint64_t>(-1));
    }
    for (const CMidiOutDev& device : manager.GetDevices()) {
        if (device.GetID() == -1)
            continue;
        const bool bInMask = device.IsInInternalDeviceMask(dwMask);
        if (!bInMask && !bListAll)
            continue;
        const uint32_t nNumber = device.GetInternalDeviceNumber();
        char sz[64] = "";
        // For the letter form, 64 is added to the number, so device 1 becomes character 65, "A",
        // and device 2 becomes "B". snprintf cuts a long device name to the buffer and still ends
        // it with a zero.
        if (nLabelKind == 0)
            std::snprintf(sz, sizeof(sz), "%d", static_cast<int>(nNumber));
        else if (nLabelKind == 1)
            std::snprintf(sz, sizeof(sz), "%c", static_cast<int>(nNumber + 64));
        else
            std::snprintf(sz, sizeof(sz), "%s", device.GetCaps().szPname);
        const int nIndex = combo.AddString(sz);
        combo.SetItemData(nIndex, nNumber);
        combo.SetItemEnabled(nIndex, bInMask);
    }
    combo.SetCurSel(0);
}

namespace {

// The widgets of a form that go into the table's cells (the others live inside them).
std::array<QWidget*, 14> TopWidgets(const Ui::CTrPlayCtrls& f)
{
    return {f.labelTrack,   f.btnVoice,     f.labelPartName,  f.lineEditPartName, f.cbPartName,
            f.cbChan,       f.cbPort,       f.checkBoxLock,   f.cbInstrument,     f.checkBoxMute,
            f.checkBoxSolo, f.widgetVolume, f.widgetPanorama, f.cbTransp};
}

// The look the theme gives a form's widgets when they are made (the combo boxes' arrows): a
// form is only taken again under a theme of the same kind.
std::type_index ThemeKind()
{
    const CTheme* pTheme = CTheme::Get();
    // typeid of the dereferenced pointer gives the theme's actual class, not CTheme. Having no
    // theme counts as a kind of its own, marked by void.
    return pTheme != nullptr ? std::type_index(typeid(*pTheme)) : std::type_index(typeid(void));
}

// The forms a table keeps for its next strips. Making a strip's two dozen widgets with their
// style sheets and style objects is most of what a rebuild of the strips costs; a rebuild
// takes the forms of the strips it replaces instead. Each form waits out of the table, on its
// own holder widget or hidden on the table's contents.
class SpareForms : public QObject
{
public:
    // The form's widget pointers and the holder belong together: widgets that were not placed in
    // the table are still children of the holder and are deleted with it. The two are therefore
    // moved as one.
    struct Form
    {
        std::unique_ptr<Ui::CTrPlayCtrls> pForm;
        std::unique_ptr<QWidget> pHolder;
    };

    // The table is the QObject parent, so the spares are deleted along with it and nobody else has
    // to own them.
    explicit SpareForms(QObject* pTable) : QObject(pTable) {}

    // Finds the table's one set of spares among its children, or makes it when bMake is set. The
    // class has no Q_OBJECT macro, so a dynamic_cast tells it from the other children. The
    // constructor of a strip passes false and gets null if nothing was ever released.
    static SpareForms* Of(QObject* pTable, bool bMake)
    {
        for (QObject* pChild : pTable->children()) {
            if (auto* pForms = dynamic_cast<SpareForms*>(pChild))
                return pForms;
        }
        return bMake ? new SpareForms(pTable) : nullptr;
    }

    // Takes ownership of the form. The kept forms all belong to one theme kind, so a form arriving
    // under another kind first throws out the older ones.
    void Put(Form form)
    {
        const std::type_index kind = ThemeKind();
        if (kind != m_themeKind)
            Discard();
        m_themeKind = kind;
        m_forms.push_back(std::move(form));
    }

    // Returns false and leaves the argument untouched when there is no usable form. Forms made
    // under another theme kind are deleted here too, since they cannot be used again.
    bool Take(Form& form)
    {
        if (m_forms.empty() || ThemeKind() != m_themeKind) {
            Discard();
            return false;
        }
        // In the order they were put, so that a rebuild of the same strips gives each row
        // the form it had, whose style sheets then need not change.
        form = std::move(m_forms.front());
        m_forms.pop_front();
        return true;
    }

private:
    // The widgets a form left on the table go with it; the holder takes the others.
    void Discard()
    {
        for (Form& form : m_forms) {
            for (QWidget* pWidget : TopWidgets(*form.pForm)) {
                // A widget that was moved onto the table's contents is no longer a child of the
                // holder, so clearing m_forms would leave it behind, hidden, until the table goes.
                if (pWidget->parentWidget() != form.pHolder.get())
                    delete pWidget;
            }
        }
        m_forms.clear();
    }

    std::deque<Form> m_forms;
    std::type_index m_themeKind = typeid(void);
};

} // namespace

// Gets a form, links the strip into the static list and attaches the wrappers to the widgets.
// Track, instrument and table row come later in Create; a null table is accepted here but not
// there. Widgets get their ids and wrappers whether the form is new or reused, while the one-time
// set-up at the end runs for new forms only.
CTrPlayCtrls::CTrPlayCtrls(int nRow, VQQtMidiConsoleChannelsWidget* pTable) : m_nRow(nRow), m_pTable(pTable)
{
    SpareForms::Form spare;
    SpareForms* pSpares = pTable != nullptr ? SpareForms::Of(pTable, false) : nullptr;
    const bool bReused = pSpares != nullptr && pSpares->Take(spare);
    if (bReused) {
        m_pForm = std::move(spare.pForm);
        m_pHolder = std::move(spare.pHolder);
        // What a strip changes beyond what Create sets again.
        const QSignalBlocker blocker(m_pForm->lineEditPartName);
        // A score strip leaves this box alone in Create, yet the part name combo copies its text
        // into it, so the previous strip's name would otherwise remain.
        m_pForm->lineEditPartName->clear();
        // Recording may have disabled the box for the earlier strip, and Create does not enable it
        // again.
        m_pForm->cbTransp->setEnabled(true);
    } else {
        m_pForm = std::make_unique<Ui::CTrPlayCtrls>();
        m_pHolder = std::make_unique<QWidget>();
        // setupUi makes the widgets as children of the holder. Deleting the holder's layout
        // afterwards removes only the arrangement, not the widgets.
        m_pForm->setupUi(m_pHolder.get());
        // The widgets leave the form's grid for the table's.
        delete m_pHolder->layout();
    }
    m_pNext = m_pListOfInstaces;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = this;
    // The list must hold the strip from here on, because refreshes reach strips through this list
    // alone.
    m_pListOfInstaces = this;

    struct Binding
    {
        CWnd* pWnd;
        QWidget* pWidget;
        int nKind;
    };
    Ui::CTrPlayCtrls& f = *m_pForm;
    // Ties each wrapper to its widget and control kind. The volume and pan sliders and their value
    // labels have entries of their own here, while the table cells take the container widgets
    // around them.
    const Binding bindings[] = {
        {&m_trackNumber, f.labelTrack, kTrCtrlTrack},
        {&m_voice, f.btnVoice, kTrCtrlVoice},
        {&m_partNameLabel, f.labelPartName, kTrCtrlPartNameLabel},
        {&m_partNameEdit, f.lineEditPartName, kTrCtrlPartNameEdit},
        {&m_partNameCombo, f.cbPartName, kTrCtrlPartNameCombo},
        {&m_channel, f.cbChan, kTrCtrlChannel},
        {&m_port, f.cbPort, kTrCtrlPort},
        {&m_lock, f.checkBoxLock, kTrCtrlLock},
        {&m_instrumentBox, f.cbInstrument, kTrCtrlInstrument},
        {&m_mute, f.checkBoxMute, kTrCtrlMute},
        {&m_solo, f.checkBoxSolo, kTrCtrlSolo},
        {&m_volumeBar, f.sliderVolume, kTrCtrlVolume},
        {&m_volumeValue, f.labelVolume, kTrCtrlVolumeValue},
        {&m_panBar, f.sliderPan, kTrCtrlPan},
        {&m_panValue, f.labelPan, kTrCtrlPanValue},
        {&m_transposition, f.cbTransp, kTrCtrlTransposition},
    };
    for (const Binding& binding : bindings) {
        // The id is the first control id plus the kind, the same for each strip at this point.
        // Move later shifts ids by a delta.
        CWnd::SetControlID(binding.pWidget, kFirstControlId + binding.nKind, 0);
        binding.pWnd->Attach(binding.pWidget);
        // The widget is remembered beside its wrapper so that DetachControls can tell a widget
        // that still exists from one that the table has already destroyed.
        m_attached.emplace_back(binding.pWnd, binding.pWidget);
        m_controls[binding.nKind] = binding.pWnd;
    }
    // This label gets no table cell. Its text serves as the last name taken from the track, and
    // the rename handlers compare the new text with it to see whether anything changed.
    f.labelPartName->hide();
    // A reused form still has its event filter, transparent line edit and hidden arrows. Going on
    // would install a second filter on the lock box.
    if (bReused)
        return;
    // The lock follows the console's lock button only.
    auto* pFilter = new LambdaEventFilter(f.checkBoxLock);
    for (const int nType : {int(QEvent::MouseButtonPress), int(QEvent::MouseButtonRelease), int(QEvent::KeyPress),
                            int(QEvent::KeyRelease)}) {
        // Returning true ends the event's handling, so a click or key does not toggle the box.
        // SetCheck sends no such event and still works.
        pFilter->RegisterLambdaFilter(nType, [](QObject*, QEvent* pEvent) {
            pEvent->accept();
            return true;
        });
    }
    f.checkBoxLock->installEventFilter(pFilter);
    f.cbPartName->MakeLineEditTransparent();
    for (VQQtStyledComboBox* pCombo : {f.cbChan, f.cbPort, f.cbTransp, f.cbInstrument})
        pCombo->SetArrow(false);
}

// Takes the strip out of the static list and lets go of the widgets. Widgets placed in the table
// stay there, and those still in the holder are deleted with it unless ReleaseForm has handed the
// form over.
CTrPlayCtrls::~CTrPlayCtrls()
{
    // A stale pointer here could later match a new strip at the same address, whose name box would
    // then refuse its refresh. The name combo's handler also relies on this reset after a rename.
    if (s_pTyping == this)
        s_pTyping = nullptr;
    // With no predecessor the strip is expected to be the head of the list, and the head moves on
    // to the next strip, or to null for the last one.
    if (m_pPrev != nullptr)
        m_pPrev->m_pNext = m_pNext;
    else if (m_pListOfInstaces == this)
        m_pListOfInstaces = m_pNext;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = m_pPrev;
    // This has to run before the members are destroyed, since the holder then deletes widgets to
    // which wrappers would still be attached.
    DetachControls();
}

// Cuts the links between the strip and its widgets without deleting any widget. It may run twice,
// from ReleaseForm and then from the destructor: the second time its lists are empty and nothing
// happens.
void CTrPlayCtrls::DetachControls()
{
    // The connected lambdas capture this strip, while the sender and context widgets can outlive
    // it. An unbroken connection would call into a destroyed strip.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    // The table owns the widgets: a wrapper must not destroy the one it is attached to.
    for (auto& [pWnd, widget] : m_attached) {
        // For a widget that is already gone, the handle is an old address, so it is only set to
        // null instead of going through Detach.
        if (widget != nullptr)
            pWnd->Detach();
        else
            pWnd->m_hWnd = nullptr;
    }
    m_attached.clear();
    std::fill(std::begin(m_controls), std::end(m_controls), nullptr);
}

// Gives the form to the table's spares just before the strip is destroyed. When a widget has
// already been deleted, the form is incomplete and is kept out of the spares. Once the form is
// handed over, m_pForm is null, and methods such as Recording or MakeQtConnections, which
// dereference it, must not be called.
void CTrPlayCtrls::ReleaseForm()
{
    if (m_pForm == nullptr)
        return;
    // This must be worked out before DetachControls, which empties m_attached: all_of over an
    // empty list is true, so a later test would pass even with widgets missing.
    const bool bIntact = m_pTable != nullptr
                         && std::all_of(m_attached.begin(), m_attached.end(),
                                        [](const auto& attached) { return attached.second != nullptr; });
    DetachControls();
    if (!bIntact)
        return;
    // The widgets in the cells leave the grid but stay on the table's contents, hidden:
    // moving them back to the holder would walk the window's focus chain once a widget.
    // The grid's own removal walks every cell for each widget; a strip's cells are found once
    // each, near the front while a rebuild releases the strips from the first row on.
    QGridLayout* pGrid = m_pTable->GetGrid();
    for (QWidget* pWidget : TopWidgets(*m_pForm)) {
        // Some widgets were never placed: with a score the name line edit stays in the holder,
        // without one the name combo and the lock box do. They need no removal from the grid.
        if (pWidget->parentWidget() == m_pHolder.get())
            continue;
        const int nIndex = pGrid->indexOf(pWidget);
        // takeAt hands over the layout item, which has to be deleted by the caller. The item does
        // not own the widget, so the widget survives.
        if (nIndex >= 0)
            delete pGrid->takeAt(nIndex);
        // Out of every layout: placing it again need not look for it in the grid first.
        pWidget->setAttribute(Qt::WA_LaidOut, false);
        pWidget->hide();
    }
    // The cached layout is dropped once after the whole row has been taken out, rather than once
    // per widget.
    pGrid->invalidate();
    SpareForms::Of(m_pTable, true)->Put({std::move(m_pForm), std::move(m_pHolder)});
}

// Returns a copy of the list, newest strip first, so that a caller's loop does not depend on the
// links while its calls may create or destroy strips. Entries can go stale for the same reason,
// which IsLive checks.
std::vector<CTrPlayCtrls*> CTrPlayCtrls::AllStrips()
{
    std::vector<CTrPlayCtrls*> strips;
    for (CTrPlayCtrls* p = m_pListOfInstaces; p != nullptr; p = p->m_pNext)
        strips.push_back(p);
    return strips;
}

namespace {

// Compares addresses only and never follows pStrip, so it may be asked about a strip that has been
// destroyed.
bool IsLive(const CTrPlayCtrls* pStrip)
{
    for (const CTrPlayCtrls* p = CTrPlayCtrls::m_pListOfInstaces; p != nullptr; p = p->GetNext()) {
        if (p == pStrip)
            return true;
    }
    return false;
}

} // namespace

// The track is the strip's way to the document: the score and the operator are both found through
// it. Before Create has set a track, these lookups end in null.
CMidi* CTrPlayCtrls::GetMidi() const
{
    return m_pTrack != nullptr ? m_pTrack->GetMidi() : nullptr;
}

CScore* CTrPlayCtrls::GetScore() const
{
    CMidi* pMidi = GetMidi();
    return pMidi != nullptr ? pMidi->GetCorrespondingScore() : nullptr;
}

// Null when a link of the chain from track to document is absent. Handlers for names, sliders and
// mute then leave the model unchanged.
CScoreOperator* CTrPlayCtrls::GetScoreOperator() const
{
    CMidi* pMidi = GetMidi();
    IMidiDocument* pDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr;
    return pDocument != nullptr ? pDocument->GetOperator() : nullptr;
}

// Decides the strip's layout: with a score the name is an editable combo and the lock box is
// shown, without one the name is a plain line edit.
bool CTrPlayCtrls::HasScore() const
{
    return GetScore() != nullptr;
}

// Several strips can play through one device and channel, and volume, pan, mute and solo are
// refreshed across them by this test.
bool CTrPlayCtrls::SharesDevChan(const CMidiInstrument* pOther) const
{
    return m_pInstrument != nullptr && pOther != nullptr && m_pInstrument->IsSameDevChan(pOther);
}

void CTrPlayCtrls::UpdateAllDocumentViews()
{
    CMidi* pMidi = GetMidi();
    if (IMidiDocument* pDocument = pMidi != nullptr ? pMidi->GetDocument() : nullptr)
        pDocument->UpdateAllViews(0, nullptr);
}

// Places the widgets in a new table row, fills them from the instrument and marks which kinds are
// in use. Needs a table, a track and an instrument that are not null. pDefs chooses the kinds to
// set up; a kind without an entry is skipped by later refreshes. Connections belong after this
// call, since filling the boxes changes their text.
int CTrPlayCtrls::Create(CRect& rect, int nBaseId, CWnd* pParent, CMidiTrack* pTrack, CMidiInstrument* pInstrument,
                         TrCtrlDef* pDefs, int nCount, int)
{
    m_pTrack = pTrack;
    m_pInstrument = pInstrument;
    m_rect = rect;
    m_pParent = pParent;
    m_nBaseId = nBaseId;
    // Must follow the assignment of m_pTrack, through which the score is found.
    const bool bScore = HasScore();
    Ui::CTrPlayCtrls& f = *m_pForm;

    // The row has to exist before the widgets are set into its cells. Columns run from 0 to 11,
    // and without a score column 5 stays empty.
    m_pTable->InsertRow(m_nRow);
    const Qt::Alignment centre = Qt::AlignCenter;
    m_pTable->SetWidget(f.labelTrack, m_nRow, 0, centre);
    m_pTable->SetWidget(f.btnVoice, m_nRow, 1, centre);
    if (bScore) {
        m_pTable->SetWidget(f.cbPartName, m_nRow, 2, centre);
        f.lineEditPartName->hide();
    } else {
        m_pTable->SetWidget(f.lineEditPartName, m_nRow, 2, centre);
        f.cbPartName->hide();
    }
    m_pTable->SetWidget(f.cbChan, m_nRow, 3, centre);
    m_pTable->SetWidget(f.cbPort, m_nRow, 4, centre);
    if (bScore)
        m_pTable->SetWidget(f.checkBoxLock, m_nRow, 5, centre);
    m_pTable->SetWidget(f.cbInstrument, m_nRow, 6, centre);
    m_pTable->SetWidget(f.checkBoxMute, m_nRow, 7, centre);
    m_pTable->SetWidget(f.checkBoxSolo, m_nRow, 8, centre);
    m_pTable->SetWidget(f.widgetVolume, m_nRow, 9, Qt::AlignLeft);
    m_pTable->SetWidget(f.widgetPanorama, m_nRow, 10, Qt::AlignLeft);
    m_pTable->SetWidget(f.cbTransp, m_nRow, 11, centre);

    const ConsoleButtonImages boxes = GetConsoleButtonImages(kCheckBoxKey);
    // The normal images last: a box without them sets no sheet, so the sheet is set once.
    const auto setBoxImages = [&boxes](CMCCheckBox& box, uint32_t nDisabled) {
        box.SetOverBitmaps(boxes.nHover, 0, 0);
        box.SetDisableBitmaps(nDisabled, 0, 0);
        box.SetBitmaps(boxes.nNormal, boxes.nPressed, 0, 0, 0, 0);
    };
    const CTheme* pTheme = CTheme::Get();
    const auto sliderIcon = [pTheme](CTheme::SliderIcon icon) {
        // Without a theme the icon id is 0, and setSlider then leaves the bitmaps unset.
        return pTheme != nullptr ? pTheme->GetSliderIconsId(kSliderKey, icon) : 0u;
    };
    const auto setSlider = [&](CMCScrollBar& skin, CScrollBar& bar, int nValue) {
        // The skin is tied to its scroll bar first, because the range and position set below go
        // through the skin to that bar.
        skin.AttachToScroll(&bar);
        if (pTheme != nullptr)
            skin.SetBitmaps(sliderIcon(CTheme::SliderIcon::Background), sliderIcon(CTheme::SliderIcon::Handle),
                            sliderIcon(CTheme::SliderIcon::HandlePressed), sliderIcon(CTheme::SliderIcon::HandleHover),
                            sliderIcon(CTheme::SliderIcon::HandleDisabled));
        skin.SetScrollRange(0, 127);
        skin.SetScrollPos(nValue);
    };

    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    for (int i = 0; i < nCount && pDefs != nullptr; ++i) {
        const int nKind = pDefs[i].nKind;
        // The kind indexes m_defs and m_bDefined below, so a value outside the range is passed
        // over.
        if (nKind < 0 || nKind >= kKinds)
            continue;
        switch (nKind) {
        case kTrCtrlVoice:
            // Made with what the refresh below shows, so that its colour sheet is set once.
            m_voice.Create(pInstrument->GetVoiceOrChannel(), pInstrument->GetColor(), m_rect, pParent,
                           static_cast<uint32_t>(nBaseId + pDefs[i].nIdOffset));
            break;
        case kTrCtrlPartNameLabel:
            m_partNameLabel.SetWindowText(pTrack->GetName());
            break;
        case kTrCtrlPartNameEdit:
            if (!bScore)
                m_partNameEdit.SetWindowText(pTrack->GetName());
            break;
        case kTrCtrlPartNameCombo:
            if (bScore)
                CreateTrackNameCombo(nBaseId + pDefs[i].nIdOffset, m_rect);
            break;
        case kTrCtrlChannel:
            if (!Lists(f.cbChan, ChannelTexts())) {
                m_channel.ResetContent();
                for (int c = 1; c <= CMidiInstrumentManager::kChannels; ++c)
                    m_channel.AddString(Formatted("%2d", c));
            }
            // The channel doubles as the item index: channel 0 selects the first item, " 1".
            m_channel.SetCurSel(pInstrument->GetChannel());
            break;
        case kTrCtrlPort:
            // Lists every device with its letter and greys those outside the mask. This leaves the
            // first item selected; the refresh after the loop picks the instrument's own device
            // through RefreshPort.
            FillDeviceCombo(manager, manager.GetDeviceMask(), m_port, 1, false, true);
            break;
        case kTrCtrlLock:
            if (bScore) {
                setBoxImages(m_lock, boxes.nDisabled);
                m_lock.SetCheck(pInstrument->GetLock() ? 1 : 0);
            } else {
                f.checkBoxLock->hide();
            }
            break;
        case kTrCtrlInstrument:
            // The names go in before the selection is made, since an index means nothing until the
            // right list is shown.
            FillMidiInstCtrl();
            m_instrumentBox.SetCurSel(pInstrument->GetCurrentInstrument());
            break;
        case kTrCtrlMute:
            setBoxImages(m_mute, boxes.nDisabled);
            m_mute.SetCheck(pInstrument->GetMute() ? 1 : 0);
            break;
        case kTrCtrlSolo: {
            // The normal image is passed for the disabled state too, so a disabled solo box looks
            // like an enabled one.
            setBoxImages(m_solo, boxes.nNormal);
            CInstrumentList* pList = pInstrument->GetList();
            m_solo.SetCheck(pList != nullptr && pList->GetSoloInstrument() == pInstrument ? 1 : 0);
            break;
        }
        case kTrCtrlVolume:
            setSlider(m_volumeSkin, m_volumeBar, pInstrument->GetVolume());
            break;
        case kTrCtrlPan:
            setSlider(m_panSkin, m_panBar, pInstrument->GetPan());
            break;
        case kTrCtrlTransposition: {
            // The wrapper keeps the items' data, so a box that lists them already gets only that.
            const bool bListed = Lists(f.cbTransp, TranspositionTexts());
            if (!bListed)
                m_transposition.ResetContent();
            for (int v = 24; v >= -24; --v) {
                const int nIndex = bListed ? 24 - v : m_transposition.AddString(Formatted("%d", v));
                // The value is sign-extended into the unsigned item data. Readers cast it back to
                // int8_t, so -5 is stored as a huge number and comes back as -5.
                m_transposition.SetItemData(nIndex, static_cast<uint64_t>(static_cast<int64_t>(v)));
            }
            const int nTransposition = pInstrument->GetTransposition();
            // A transposition of 3 selects index 21. One outside -24 to 24 selects index 24, the
            // item "0", and the refresh below finds no match and leaves that selection.
            m_transposition.SetCurSel(nTransposition >= -24 && nTransposition <= 24 ? 24 - nTransposition : 24);
            break;
        }
        default:
            break;
        }
        m_defs[nKind] = pDefs[i];
        // Kinds that need no set-up, such as the track number and the value labels, pass through
        // the default case but are marked here, so the refresh below writes their text.
        m_bDefined[nKind] = true;
    }
    // Runs after the loop because it only touches kinds that the loop has marked as defined.
    UpdateControls(kTrCtrlTrack, kTrCtrlTransposition);
    // A reused form arrives with its cell widgets hidden by ReleaseForm, so they are shown
    // explicitly.
    for (QWidget* pWidget :
         {static_cast<QWidget*>(f.labelTrack), static_cast<QWidget*>(f.btnVoice), static_cast<QWidget*>(f.cbChan),
          static_cast<QWidget*>(f.cbPort), static_cast<QWidget*>(f.cbInstrument), static_cast<QWidget*>(f.checkBoxMute),
          static_cast<QWidget*>(f.checkBoxSolo), static_cast<QWidget*>(f.widgetVolume),
          static_cast<QWidget*>(f.widgetPanorama), static_cast<QWidget*>(f.cbTransp)})
        pWidget->show();
    // Only the name widget that belongs to this layout is shown; the other one stays hidden in the
    // holder.
    if (bScore) {
        f.cbPartName->show();
        f.checkBoxLock->show();
    } else {
        f.lineEditPartName->show();
    }
    return 1;
}

// Routes the widgets' signals to the handlers and stores each connection, so that DetachControls
// can cut it. Calling it twice would run each handler twice.
void CTrPlayCtrls::MakeQtConnections(QWidget* pParent)
{
    Ui::CTrPlayCtrls& f = *m_pForm;
    // Qt drops a connection when its context object dies, so the parent's end also ends the calls
    // into this strip.
    QObject* pContext = pParent != nullptr ? static_cast<QObject*>(pParent) : f.btnVoice;
    m_connections.push_back(QObject::connect(f.btnVoice, &QPushButton::clicked, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlVoice, 0, 0, 1); }));
    // The code 512 is the one OnCtrlMessage accepts for the name edit; it ignores others.
    m_connections.push_back(QObject::connect(f.lineEditPartName, &QLineEdit::textChanged, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlPartNameEdit, 512, 0, 1); }));
    m_connections.push_back(
        QObject::connect(f.cbPartName, &QComboBox::editTextChanged, pContext, [this] { OnTrackNameComboMessage(5); }));
    m_connections.push_back(
        QObject::connect(f.cbPartName, &QComboBox::currentTextChanged, pContext, [this](const QString& text) {
            // An emptied box does not rename the track, so the user can delete the old name and
            // type a new one.
            if (text.isEmpty())
                return;
            {
                // The line edit mirrors the combo's text with its signals blocked, because its
                // textChanged would start a second rename through OnCtrlMessage.
                const QSignalBlocker blocker(m_pForm->lineEditPartName);
                m_pForm->lineEditPartName->setText(text);
            }
            // Set for the length of the rename only. The rename refreshes all strips, this one
            // included, and the flag makes UpdateControls put back the typed text and the cursor.
            s_pTyping = this;
            OnTrackNameComboMessage(9);
            if (s_pTyping == this)
                s_pTyping = nullptr;
        }));
    m_connections.push_back(QObject::connect(f.cbChan, &QComboBox::currentTextChanged, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlChannel, 9, 0, 1); }));
    m_connections.push_back(QObject::connect(f.cbPort, &QComboBox::currentTextChanged, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlPort, 9, 0, 1); }));
    m_connections.push_back(QObject::connect(f.cbInstrument, &QComboBox::currentTextChanged, pContext,
                                             [this] { OnInstrumentComboMessage(); }));
    m_connections.push_back(QObject::connect(f.checkBoxMute, &QCheckBox::clicked, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlMute, 0, 0, 1); }));
    m_connections.push_back(QObject::connect(f.checkBoxSolo, &QCheckBox::clicked, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlSolo, 0, 0, 1); }));
    // Code 4 means an absolute position for StepSlider, so the slider's new value is taken as it
    // is.
    m_connections.push_back(QObject::connect(f.sliderVolume, &QSlider::valueChanged, pContext, [this](int nValue) {
        OnCtrlMessage(kTrCtrlVolume, 4, static_cast<unsigned int>(nValue), 1);
    }));
    m_connections.push_back(QObject::connect(f.sliderPan, &QSlider::valueChanged, pContext, [this](int nValue) {
        OnCtrlMessage(kTrCtrlPan, 4, static_cast<unsigned int>(nValue), 1);
    }));
    m_connections.push_back(QObject::connect(f.cbTransp, &QComboBox::currentTextChanged, pContext,
                                             [this] { OnCtrlMessage(kTrCtrlTransposition, 1, 0, 1); }));
}

// Shows strText in the box without sending a signal, so selecting a name does not count as the
// user renaming. An unknown text is put into the edit field if the box has one; otherwise the
// selection stays. With bKeepEdit nothing is changed.
void CTrPlayCtrls::SelectByText(CComboBox& combo, const CString& strText, bool bKeepEdit)
{
    QComboBox* pCombo = ComboOf(combo);
    if (pCombo == nullptr)
        return;
    const QString text = QString::fromUtf8(strText.GetString());
    const int nIndex = pCombo->findText(text, Qt::MatchExactly);
    const QSignalBlocker blocker(pCombo);
    if (bKeepEdit)
        return;
    if (nIndex >= 0)
        pCombo->setCurrentIndex(nIndex);
    else if (pCombo->isEditable())
        pCombo->setEditText(text);
}

// Brings the port box in line with the current device mask and selects the instrument's device.
void CTrPlayCtrls::RefreshPort()
{
    const CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    const uint32_t dwMask = manager.GetDeviceMask();
    const int nCount = m_port.GetCount();
    int nFirstEnabled = -1;
    for (int i = 0; i < nCount; ++i) {
        const auto nDevice = static_cast<int>(m_port.GetItemData(i));
        // Only 0 to 31 can be a bit of the mask. The range test comes before the shift, since
        // shifting by a negative amount or by 32 is undefined.
        const bool bEnabled = nDevice >= 0 && nDevice < 32 && (dwMask & (1u << nDevice)) != 0;
        m_port.SetItemEnabled(i, bEnabled);
        // If the instrument's device is disabled, the first enabled item above it is selected
        // instead. With mask 10, bits 1 and 3, and items for devices 1, 2 and 3, a strip on device
        // 2 shows device 1. If no enabled item comes before it, its own item is selected although
        // disabled.
        if (nDevice == m_pInstrument->GetDevice())
            m_port.SetCurSel(bEnabled || nFirstEnabled < 0 ? i : nFirstEnabled);
        if (bEnabled && nFirstEnabled < 0)
            nFirstEnabled = i;
    }
}

// Copies the model's state into the widgets for the kinds from first to last, both included. The
// range follows the numeric order of TrPlayCtrlKind, so the order of that enum matters to each
// caller that passes a range. Before Create it does nothing.
int CTrPlayCtrls::UpdateControls(TrPlayCtrlKind first, TrPlayCtrlKind last)
{
    if (m_pTrack == nullptr || m_pInstrument == nullptr)
        return 1;
    const bool bScore = HasScore();
    for (int k = first; k <= last && k < kKinds; ++k) {
        if (k < 0 || !m_bDefined[k])
            continue;
        switch (m_defs[k].nKind) {
        case kTrCtrlTrack: {
            CMidiPart* pPart = m_pTrack->GetPart();
            CMidi* pMidi = GetMidi();
            const int t = pPart != nullptr ? pPart->FindTrack(m_pTrack) : 0;
            CString str;
            // From three parts on, the text names the part as well: FindTrack giving 2 in the
            // second part reads "2:2". With fewer parts it is just "2".
            if (pMidi != nullptr && pMidi->GetNumParts() >= 3)
                str.Format("%d:%d", pMidi->FindPart(pPart) + 1, t);
            else
                str.Format("%d", t);
            m_trackNumber.SetWindowText(str);
            break;
        }
        case kTrCtrlVoice:
            m_voice.ChangeColor(m_pInstrument->GetColor());
            m_voice.ChangeChannel(m_pInstrument->GetVoiceOrChannel());
            break;
        case kTrCtrlPartNameLabel:
            m_partNameLabel.SetWindowText(m_pTrack->GetName());
            break;
        case kTrCtrlPartNameEdit:
            // The text is written only when it differs. Setting it again would move the cursor to
            // the end of a box the user is typing in.
            if (!bScore && m_pForm->lineEditPartName->text() != QString::fromUtf8(m_pTrack->GetName().GetString()))
                m_partNameEdit.SetWindowText(m_pTrack->GetName());
            break;
        case kTrCtrlPartNameCombo:
            if (bScore) {
                // The box being typed into keeps what is being typed.
                QComboBox* pCombo = m_pForm->cbPartName;
                const bool bTyping = s_pTyping == this;
                // Text and cursor are read before the refill, which clears the edit field.
                const QString typed = pCombo->currentText();
                const int nCursor = pCombo->lineEdit() != nullptr ? pCombo->lineEdit()->cursorPosition() : 0;
                FillTrackNameCombo();
                if (bTyping) {
                    // Blocked, because putting the typed text back would otherwise raise
                    // editTextChanged and come round to the rename handlers again.
                    const QSignalBlocker blocker(pCombo);
                    pCombo->setEditText(typed);
                    if (pCombo->lineEdit() != nullptr)
                        pCombo->lineEdit()->setCursorPosition(nCursor);
                } else {
                    SelectByText(m_partNameCombo, m_pTrack->GetName(), false);
                }
            }
            break;
        case kTrCtrlChannel:
            m_channel.SetCurSel(m_pInstrument->GetChannel());
            break;
        case kTrCtrlPort:
            RefreshPort();
            break;
        case kTrCtrlLock:
            m_lock.SetCheck(m_pInstrument->GetLock() ? 1 : 0);
            break;
        case kTrCtrlInstrument:
            m_instrumentBox.SetCurSel(m_pInstrument->GetCurrentInstrument());
            break;
        case kTrCtrlMute:
            m_mute.SetCheck(m_pInstrument->GetMute() ? 1 : 0);
            break;
        case kTrCtrlSolo:
            m_solo.SetCheck(m_pInstrument->GetSolo() ? 1 : 0);
            break;
        case kTrCtrlVolume:
            m_volumeSkin.SetScrollPos(m_pInstrument->GetVolume());
            break;
        case kTrCtrlVolumeValue:
            m_volumeValue.SetWindowText(Formatted("%d", m_pInstrument->GetVolume()));
            break;
        case kTrCtrlPan:
            m_panSkin.SetScrollPos(m_pInstrument->GetPan());
            break;
        case kTrCtrlPanValue:
            // The stored pan runs from 0 to 127 with its centre at 64, shown as 0: a stored 0
            // reads -64 and 127 reads 63.
            m_panValue.SetWindowText(Formatted("%d", m_pInstrument->GetPan() - 64));
            break;
        case kTrCtrlTransposition: {
            const int nTransposition = m_pInstrument->GetTransposition();
            for (int i = 0; i < m_transposition.GetCount(); ++i) {
                // Both sides are cut to a signed byte, so item data that was sign-extended from -5
                // matches a transposition of -5. If no item matches, the selection is left alone.
                if (static_cast<int8_t>(m_transposition.GetItemData(i)) == static_cast<int8_t>(nTransposition)) {
                    m_transposition.SetCurSel(i);
                    break;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

// Refreshes the given kinds on each strip that shares the instrument's device and channel, or on
// all strips when pInstrument is null. It works from a copy of the list, so each entry is checked
// to be live before use.
int CTrPlayCtrls::UpdateAllInstances(CMidiInstrument* pInstrument, TrPlayCtrlKind first, TrPlayCtrlKind last)
{
    for (CTrPlayCtrls* pStrip : AllStrips()) {
        if (!IsLive(pStrip))
            continue;
        if (pInstrument == nullptr || pStrip->SharesDevChan(pInstrument))
            pStrip->UpdateControls(first, last);
    }
    return 1;
}

int CTrPlayCtrls::UpdateTrackInstances(CMidiTrack* pTrack, CMidiInstrument* pInstrument, TrPlayCtrlKind first,
                                       TrPlayCtrlKind last)
{
    for (CTrPlayCtrls* pStrip : AllStrips()) {
        // The live check stands first because m_pTrack may only be read from a strip that still
        // exists.
        if (!IsLive(pStrip) || pStrip->m_pTrack != pTrack)
            continue;
        if (pInstrument == nullptr || pStrip->SharesDevChan(pInstrument))
            pStrip->UpdateControls(first, last);
    }
    return 1;
}

// Works out the new volume or pan from a scroll code and applies it. Codes 0 and 1 step by one, 2
// and 3 by ten, 4 and 5 take nPosition, 6 and 7 go to the ends. With bApply 0, or without an
// operator, only this strip's slider and label move and the instrument keeps its value.
void CTrPlayCtrls::StepSlider(TrPlayCtrlKind kind, int nCode, unsigned int nPosition, int bApply)
{
    const bool bVolume = kind == kTrCtrlVolume;
    int v = bVolume ? m_pInstrument->GetVolume() : m_pInstrument->GetPan();
    switch (nCode) {
    case 0:
        v = std::max(0, v - 1);
        break;
    case 1:
        v = std::min(127, v + 1);
        break;
    case 2:
        // Stops at 0: 7 becomes 0, while 25 becomes 15. Code 3 is capped at 127 in the same way,
        // so 120 becomes 127.
        v = v < 10 ? 0 : v - 10;
        break;
    case 3:
        v = std::min(127, v + 10);
        break;
    case 4:
    case 5:
        v = static_cast<int>(nPosition);
        break;
    case 6:
        v = 0;
        break;
    case 7:
        v = 127;
        break;
    default:
        break;
    }
    CMCScrollBar& skin = bVolume ? m_volumeSkin : m_panSkin;
    skin.SetScrollPos(v);
    (bVolume ? m_volumeValue : m_panValue).SetWindowText(Formatted("%d", bVolume ? v : v - 64));
    CScoreOperator* pOperator = GetScoreOperator();
    if (bApply == 0 || pOperator == nullptr)
        return;
    // The controller value is passed on as the 7-bit value times 128, so 100 becomes 12800. The
    // mute and solo handlers use the same scale.
    m_pInstrument->OpSetControlAtTime(pOperator, 0, bVolume ? kVolumeController : kPanController, (v & 127) * 128);
    if (bVolume)
        m_pInstrument->SetVolume(v);
    else
        m_pInstrument->SetPan(v);
    // Comes after the new value is stored, so that the instrument's state is set up from it.
    m_pInstrument->InitInstrumentState();
    // The range covers the slider and its value label, for this strip and for others on the same
    // device and channel.
    if (bVolume)
        UpdateAllInstances(m_pInstrument, kTrCtrlVolume, kTrCtrlVolumeValue);
    else
        UpdateAllInstances(m_pInstrument, kTrCtrlPan, kTrCtrlPanValue);
    UpdateAllDocumentViews();
}

// Entry point for user input from a strip's controls. nCode tells the kind of change and is
// compared by the name and transposition cases; nPosition and bApply matter to the sliders only.
// The result is 1 in every case, even when nothing was changed.
int CTrPlayCtrls::OnCtrlMessage(TrPlayCtrlKind kind, int nCode, unsigned int nPosition, int bApply)
{
    if (m_pInstrument == nullptr || m_pTrack == nullptr)
        return 1;
    switch (kind) {
    case kTrCtrlVoice:
        OnVoiceColor();
        break;
    case kTrCtrlPartNameEdit: {
        if (nCode != 512)
            break;
        CString strOld;
        CString strNew;
        m_partNameLabel.GetWindowText(strOld);
        m_partNameEdit.GetWindowText(strNew);
        CScoreOperator* pOperator = GetScoreOperator();
        // An unchanged name ends here, so no empty operation is opened.
        if (strOld == strNew || pOperator == nullptr)
            break;
        // The name change has to lie between BeginOperation and FinishOperation, which make it one
        // operation of the score operator.
        pOperator->BeginOperation(kIdsChangeStaffName);
        m_pTrack->OpSetName(pOperator, strNew);
        pOperator->FinishOperation();
        // The range starts at the hidden label, so that it holds the new name for the next
        // comparison.
        UpdateAllInstances(nullptr, kTrCtrlPartNameLabel, kTrCtrlPartNameCombo);
        UpdateAllDocumentViews();
        break;
    }
    case kTrCtrlPartNameCombo:
        OnTrackNameComboMessage(nCode);
        break;
    case kTrCtrlChannel: {
        const int nChannel = m_channel.GetCurSel();
        // Leaves when nothing is selected or when the box already shows the instrument's channel,
        // as after a refresh. A refresh therefore does not lead to another change of channel.
        if (nChannel < 0 || nChannel == m_pInstrument->GetChannel())
            break;
        // Read before the change, since moving to another device or channel can turn percussion on
        // or off. OnDevChanChanged compares the two states.
        const bool bWasPercussion = m_pInstrument->GetPercussion();
        CMidiInstrumentManager::GetInstance().ChangeInstrumentDevChan(m_pInstrument, m_pInstrument->GetDevice(),
                                                                      nChannel);
        OnDevChanChanged(bWasPercussion);
        break;
    }
    case kTrCtrlPort: {
        const int nSel = m_port.GetCurSel();
        if (nSel < 0)
            break;
        // The device comes from the item data, because the item's index depends on which devices
        // are listed.
        const auto nDevice = static_cast<int>(m_port.GetItemData(nSel));
        if (nDevice == m_pInstrument->GetDevice())
            break;
        const bool bWasPercussion = m_pInstrument->GetPercussion();
        CMidiInstrumentManager::GetInstance().ChangeInstrumentDevChan(m_pInstrument, nDevice,
                                                                      m_pInstrument->GetChannel());
        OnDevChanChanged(bWasPercussion);
        break;
    }
    case kTrCtrlLock: {
        const bool bLocked = m_lock.GetCheck() == 1;
        m_pInstrument->SetLock(bLocked);
        CMidi* pMidi = GetMidi();
        // Unlocking one channel also ends the global lock and tells the console, if one is open.
        // Locking a channel changes that channel only.
        if (!bLocked && pMidi != nullptr) {
            pMidi->SetGlobalLock(false);
            if (CMidiConsole::m_pInstance != nullptr)
                CMidiConsole::m_pInstance->OnChannelUnlocked();
        }
        break;
    }
    case kTrCtrlInstrument:
        OnInstrumentComboMessage();
        break;
    case kTrCtrlMute:
        OnMute();
        break;
    case kTrCtrlSolo:
        OnSolo();
        break;
    case kTrCtrlVolume:
    case kTrCtrlPan:
        StepSlider(kind, nCode, nPosition, bApply);
        break;
    case kTrCtrlTransposition: {
        if (nCode != 1)
            break;
        const int nSel = m_transposition.GetCurSel();
        if (nSel < 0)
            break;
        m_pInstrument->SetTransposition(static_cast<int8_t>(m_transposition.GetItemData(nSel)));
        CMidi* pMidi = GetMidi();
        // Notes already sounding were started with the old transposition, so during playback they
        // are stopped and the instrument's state is set up anew.
        if (pMidi != nullptr && pMidi->IsPlaying()) {
            m_pInstrument->AllNotesOff();
            m_pInstrument->InitInstrumentState();
        }
        UpdateAllInstances(m_pInstrument, kTrCtrlTransposition, kTrCtrlTransposition);
        break;
    }
    default:
        break;
    }
    return 1;
}

// Follow-up shared by the channel and port boxes, called once the manager has moved the
// instrument. bWasPercussion is the state from before the move.
void CTrPlayCtrls::OnDevChanChanged(bool bWasPercussion)
{
    UpdateAllDocumentViews();
    UpdateTrackInstances(m_pTrack, m_pInstrument, kTrCtrlPartNameLabel, kTrCtrlTransposition);
    // Drum names and program names are different lists, so the instrument box is refilled only
    // when the instrument has crossed from one to the other, and its selection is then set again.
    if (m_pInstrument->GetPercussion() != bWasPercussion) {
        FillMidiInstCtrl();
        UpdateControls(kTrCtrlInstrument, kTrCtrlInstrument);
    }
    // Solo affects the mute state of other channels, so moving the soloed instrument calls for a
    // refresh of every strip.
    if (m_pInstrument->GetSolo())
        UpdateAllInstances(nullptr, kTrCtrlMute, kTrCtrlSolo);
}

// Lets the user choose a colour for the strip's staff. The colour is kept in the score's voice
// template, so this works only for an instrument with a staff and in the colour mode by part;
// otherwise a message says so.
void CTrPlayCtrls::OnVoiceColor()
{
    CScore* pScore = GetScore();
    int nVoice = 0;
    CStaff* pStaff = m_pInstrument->GetCorrespondingScoreStaff(&nVoice);
    // The colour mode is a program setting, as the score views' voice colour commands keep it.
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    // Only the two lowest bits hold the mode. Without program settings the mode is taken as 0.
    const auto nMode =
        pSettings != nullptr ? (pSettings->GetHiddenPropertyValue_dword(kColorModeProperty) & kColorModeMask) : 0u;
    if (pScore == nullptr || pStaff == nullptr || nMode != kColorModeByPart) {
        AfxMessageBox(kIdsVoiceColorOnlyByPart, kMbIconStop);
        return;
    }
    const COLORREF current = m_pInstrument->GetColor();
    CVQColorDlg dialog(current, 0, m_pParent);
    // Cancelling the dialog or choosing the same colour leaves the score and the views alone.
    if (dialog.DoModal() != 1 || dialog.GetColor() == current)
        return;
    CVoices& voices = pScore->GetVoices();
    const int nIndex = pStaff->GetTemplateIndex();
    // The staff may point to no template, so the index is checked before the voice is looked up.
    if (nIndex < 0 || nIndex >= voices.GetCount())
        return;
    voices.GetVoice(nIndex).colour = dialog.GetColor();
    UpdateAllDocumentViews();
    // Staffs that use the same template share its colour, so the voice buttons of all strips are
    // refreshed.
    UpdateAllInstances(nullptr, kTrCtrlVoice, kTrCtrlVoice);
}

// Applies the mute box. A running solo is ended first and turned into plain mute flags, so that
// muting or unmuting one channel does not suddenly bring back the others.
void CTrPlayCtrls::OnMute()
{
    CScoreOperator* pOperator = GetScoreOperator();
    CMidi* pMidi = GetMidi();
    if (pOperator == nullptr || pMidi == nullptr)
        return;
    m_pInstrument->OpSetControlAtTime(pOperator, 0, kVolumeController, (m_pInstrument->GetVolume() & 127) * 128);
    const bool bMute = m_mute.GetCheck() == 1;
    m_pInstrument->SetMute(bMute);
    CInstrumentList* pList = m_pInstrument->GetList();
    if (pList != nullptr) {
        // The soloed instrument is remembered before it is cleared, as the loop below compares the
        // other instruments with it.
        CMidiInstrument* pSolo = pList->GetSoloInstrument();
        pList->SetSoloInstrument(nullptr);
        if (pSolo != nullptr) {
            // The solo ends as explicit mute flags: every other used channel stays silent.
            for (CMidiInstrument* pOther : pList->GetInstruments()) {
                // Instruments that share the solo's device and channel stay audible. Unused
                // instruments, with a usage count of 0, keep their flag.
                if (pOther->GetUsageCount() > 0)
                    pOther->SetMute(!pOther->IsSameDevChan(pSolo));
            }
            // The loop has just overwritten this strip's own flag, so the user's choice is set
            // again. With A soloed, unmuting B leaves A and B audible and the other used channels
            // muted.
            m_pInstrument->SetMute(bMute);
        }
        // Flags alone do not stop notes that already sound. During playback the muted instruments
        // are silenced, and this one gets its state back if it is audible.
        if (pMidi->IsPlaying()) {
            for (CMidiInstrument* pOther : pList->GetInstruments()) {
                if (pOther->GetUsageCount() > 0 && pOther->GetMute()) {
                    pOther->AllNotesOff();
                    pOther->SetTimerFlags();
                }
            }
            if (!m_pInstrument->GetMute())
                m_pInstrument->InitInstrumentState();
        }
    }
    UpdateAllInstances(nullptr, kTrCtrlMute, kTrCtrlSolo);
}

// Applies the solo box. Other channels get their volume written at time 0, and during playback the
// muted ones are silenced, while the audible ones are set up again as needed.
void CTrPlayCtrls::OnSolo()
{
    const bool bSolo = m_solo.GetCheck() == 1;
    m_pInstrument->SetSolo(bSolo);
    for (CTrPlayCtrls* pStrip : AllStrips()) {
        // Strips on the same device and channel belong to the solo and need no volume event of
        // their own.
        if (pStrip->SharesDevChan(m_pInstrument))
            continue;
        CScoreOperator* pOperator = pStrip->GetScoreOperator();
        if (pStrip->m_pInstrument == nullptr || pOperator == nullptr)
            break;
        pStrip->m_pInstrument->OpSetControlAtTime(pOperator, 0, kVolumeController,
                                                  (pStrip->m_pInstrument->GetVolume() & 127) * 128);
    }
    CMidi* pMidi = GetMidi();
    CInstrumentList* pList = m_pInstrument->GetList();
    if (pMidi != nullptr && pMidi->IsPlaying() && pList != nullptr) {
        for (CMidiInstrument* pOther : pList->GetInstruments()) {
            if (pOther->GetUsageCount() <= 0)
                continue;
            if (pOther->GetMute()) {
                pOther->AllNotesOff();
                pOther->SetTimerFlags();
            } else if (!bSolo) {
                // When the solo ends, instruments that it had silenced have to get their state
                // back. When it begins, only the soloed instrument needs that, which is done after
                // the loop.
                pOther->InitInstrumentState();
            }
        }
        if (!m_pInstrument->GetMute())
            m_pInstrument->InitInstrumentState();
    }
    UpdateAllInstances(nullptr, kTrCtrlMute, kTrCtrlSolo);
}

// Handles the editable part name combo. Code 5 reports edited text and at most selects the
// matching entry; codes 4 and 9 carry out a rename if the text differs from the name in the hidden
// label. Other codes are ignored.
int CTrPlayCtrls::OnTrackNameComboMessage(int nCode)
{
    if (nCode == 5) {
        SelectByText(m_partNameCombo, CString(m_pForm->cbPartName->currentText().toUtf8().constData()),
                     s_pTyping == this);
        return 1;
    }
    if (nCode != 4 && nCode != 9)
        return 1;
    CString strCurrent;
    m_partNameLabel.GetWindowText(strCurrent);
    CString strNew(m_pForm->cbPartName->currentText().toUtf8().constData());
    if (strCurrent == strNew)
        return 1;
    // RenamePart may replace strNew with the spelling of a voice template.
    RenamePart(strNew);
    // The refresh reaches as far as the instrument box, because a known name can bring another
    // program with it.
    UpdateAllInstances(nullptr, kTrCtrlPartNameLabel, kTrCtrlInstrument);
    UpdateAllDocumentViews();
    return 1;
}

// Renames the track and lets a known name bring its sound along. A voice template of that name
// gives its program to the staff; failing that, a staff of that name lends its instrument numbers
// and transpositions; an unknown name changes only the name. Case is ignored in both searches.
// Needs a staff, a score and an operator, or nothing happens.
void CTrPlayCtrls::RenamePart(CString& strName)
{
    CStaff* pStaff = m_pTrack != nullptr ? m_pTrack->GetCorrespondingStaff() : nullptr;
    CScore* pScore = GetScore();
    CScoreOperator* pOperator = GetScoreOperator();
    if (pStaff == nullptr || pScore == nullptr || pOperator == nullptr)
        return;
    constexpr int kStaffVoices = 4;
    CVoices& voices = pScore->GetVoices();
    int nFound = -1;
    // The first template with the name wins, as the loop stops once nFound is set.
    for (int i = 0; i < voices.GetCount() && nFound < 0; ++i) {
        if (strName.CompareNoCase(voices.GetVoice(i).name) == 0)
            nFound = i;
    }
    pOperator->BeginOperation(kIdsChangeStaffName);
    if (nFound >= 0) {
        const tagVoice& voice = voices.GetVoice(nFound);
        // The template's spelling is taken over: with a template "Violin", typing "violin" names
        // the track "Violin". The caller sees this too, since strName is a reference.
        strName = voice.name;
        pStaff->SetTemplateIndex(pOperator, nFound);
        for (int v = 0; v < kStaffVoices; ++v) {
            pStaff->SetInstrumentNumber(pOperator, v, voice.program);
            // A voice of the staff may have no instrument. Its number is set all the same, and
            // only the transposition and the reset are left out.
            if (CMidiInstrument* pInstrument = pStaff->GetInstrument(v)) {
                pInstrument->SetTransposition(CMidiInstrument::kTemplateTransposition);
                pInstrument->ResetCurrentInstrument(nullptr, 0);
            }
        }
    } else if (CStaff* pOther = FindStaffForName(strName)) {
        for (int v = 0; v < kStaffVoices; ++v) {
            pStaff->SetInstrumentNumber(pOperator, v, pOther->GetInstrumentNumber(v));
            CMidiInstrument* pMine = pStaff->GetInstrument(v);
            CMidiInstrument* pTheirs = pOther->GetInstrument(v);
            if (pMine != nullptr && pTheirs != nullptr)
                pMine->SetTransposition(pTheirs->GetTransposition());
        }
    }
    // The name is set last, when strName has its final spelling and the search for a staff of that
    // name has run against the old names.
    m_pTrack->OpSetName(pOperator, strName);
    pOperator->FinishOperation();
}

// Returns the first staff with this name over all parts of the score, ignoring case, or null.
// Staffs without a name are passed over, so an empty strName finds nothing.
CStaff* CTrPlayCtrls::FindStaffForName(const CString& strName) const
{
    CScore* pScore = GetScore();
    if (m_pTrack == nullptr || pScore == nullptr)
        return nullptr;
    for (CPart* pPart : pScore->GetParts()) {
        CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
        for (int i = 0; pManager != nullptr && i < pManager->GetNumOfStaffs(); ++i) {
            CStaff* pStaff = pManager->GetStaffRef(i);
            if (pStaff == nullptr)
                continue;
            const CString strStaff = pStaff->GetName();
            if (!strStaff.IsEmpty() && strStaff.CompareNoCase(strName) == 0)
                return pStaff;
        }
    }
    return nullptr;
}

// Refills the name box with the staff names of the score, followed by the names of the voice
// templates. Signals stay blocked throughout, since clearing and filling change the current text
// and would look like a rename. The caller has to set the selection or the text afterwards.
void CTrPlayCtrls::FillTrackNameCombo()
{
    QComboBox* pCombo = m_pForm->cbPartName;
    const QSignalBlocker blocker(pCombo);
    pCombo->clear();
    CScore* pScore = GetScore();
    if (pScore == nullptr)
        return;
    for (CPart* pPart : pScore->GetParts()) {
        CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
        for (int i = 0; pManager != nullptr && i < pManager->GetNumOfStaffs(); ++i) {
            CStaff* pStaff = pManager->GetStaffRef(i);
            const QString name = pStaff != nullptr ? QString::fromUtf8(pStaff->GetName().GetString()) : QString();
            // Several staffs can have the same name; findText keeps each staff name to a single
            // entry.
            if (!name.isEmpty() && pCombo->findText(name, Qt::MatchExactly) < 0)
                pCombo->addItem(name);
        }
    }
    const CVoices& voices = pScore->GetVoices();
    for (int i = 0; i < voices.GetCount(); ++i)
        pCombo->addItem(QString::fromUtf8(voices.GetVoice(i).name));
}

void CTrPlayCtrls::CreateTrackNameCombo(int, const CRect&)
{
    FillTrackNameCombo();
    if (m_pTrack != nullptr)
        SelectByText(m_partNameCombo, m_pTrack->GetName(), false);
}

void CTrPlayCtrls::SetTrackNameComboSelection()
{
    if (m_pTrack != nullptr)
        SelectByText(m_partNameCombo, m_pTrack->GetName(), false);
}

namespace {

// The 128 program or drum names of a name set, one list that every strip's instrument box
// shows: a console of many strips would otherwise hold as many copies.
QStandardItemModel* SharedNames(bool bPercussion, int nSet)
{
    // The models are static and have no parent. A combo box deletes only a model that is its own
    // child, so a strip's end does not take the list from other strips. Changing an item would
    // show in every box that uses the list.
    static std::map<std::pair<bool, int>, std::unique_ptr<QStandardItemModel>> s_lists;
    std::unique_ptr<QStandardItemModel>& pList = s_lists[{bPercussion, nSet}];
    if (pList == nullptr) {
        pList = std::make_unique<QStandardItemModel>();
        for (int i = 0; i < 128; ++i) {
            const CString strName =
                bPercussion ? CMidiInstruments::GetDrumName(i, nSet) : CMidiInstruments::GetInstrName(i, nSet);
            pList->appendRow(new QStandardItem(QString::fromUtf8(strName.GetString())));
        }
    }
    return pList.get();
}

} // namespace

// Puts the fitting name list into the instrument box and keeps the selected index. Percussion uses
// the score's drum set, or set 0 without a score; other instruments use the set of their
// instrument list.
void CTrPlayCtrls::FillMidiInstCtrl()
{
    QComboBox* pBox = ComboOf(m_instrumentBox);
    if (pBox == nullptr)
        return;
    // Read before setModel, which resets the box's selection.
    const int nSelection = pBox->currentIndex();
    CInstrumentList* pList = m_pInstrument != nullptr ? m_pInstrument->GetList() : nullptr;
    CScore* pScore = GetScore();
    const bool bPercussion = m_pInstrument != nullptr && m_pInstrument->GetPercussion();
    const int nSet = bPercussion ? (pScore != nullptr ? pScore->GetVoices().GetDrumSet() : 0)
                                 : (pList != nullptr ? pList->GetInstrumentSet() : 0);
    // Without the block, the new model's text would raise currentTextChanged, and
    // OnInstrumentComboMessage would change the instrument's program.
    const QSignalBlocker blocker(pBox);
    pBox->setModel(SharedNames(bPercussion, nSet));
    pBox->setCurrentIndex(nSelection >= 0 ? nSelection : -1);
}

// The null operator makes ChangeInstrument use the document's own. The refresh covers channel to
// instrument on the strips that share this device and channel.
int CTrPlayCtrls::OnInstrumentComboMessage()
{
    ChangeInstrument(m_instrumentBox.GetCurSel(), nullptr);
    UpdateAllInstances(m_pInstrument, kTrCtrlChannel, kTrCtrlInstrument);
    UpdateAllDocumentViews();
    return 1;
}

// Records the program change through the operator, then makes it current. A negative program, as
// from a box without a selection, is ignored.
void CTrPlayCtrls::ChangeInstrument(int nProgram, CScoreOperator* pOperator)
{
    CMidi* pMidi = GetMidi();
    if (m_pTrack == nullptr || pMidi == nullptr || m_pInstrument == nullptr || nProgram < 0)
        return;
    if (pOperator == nullptr)
        pOperator = GetScoreOperator();
    m_pInstrument->OpChangeInstrument(pOperator, nProgram);
    // When stopped, the current instrument is worked out again from the track at time 0. During
    // playback the program is set directly, old notes are stopped and the state is set up again,
    // so the change is heard at once.
    if (!pMidi->IsPlaying()) {
        m_pInstrument->ResetCurrentInstrument(m_pTrack, 0);
    } else {
        m_pInstrument->SetCurrentInstrument(static_cast<uint8_t>(nProgram));
        m_pInstrument->AllNotesOff();
        m_pInstrument->InitInstrumentState();
    }
}

// The transposition box is disabled while recording and enabled again when bRecording is 0.
int CTrPlayCtrls::Recording(int bRecording)
{
    m_pForm->cbTransp->setEnabled(bRecording == 0);
    return 1;
}

// Returns 1 when the event was passed on and 0 when the track, document, operator or instrument is
// absent. nValue is handed on unscaled; the strip's own handlers pass a 7-bit value times 128.
int CTrPlayCtrls::SetControlAtTime(long nTime, int nController, int nValue)
{
    CScoreOperator* pOperator = GetScoreOperator();
    if (m_pTrack == nullptr || GetMidi() == nullptr || pOperator == nullptr || m_pInstrument == nullptr)
        return 0;
    m_pInstrument->OpSetControlAtTime(pOperator, nTime, nController, nValue);
    return 1;
}

// The brush is kept by pointer and handed to both slider skins, so it has to outlive its use by
// the strip.
void CTrPlayCtrls::SetBackBrush(CBrush* pBrush)
{
    m_pBackBrush = pBrush;
    m_volumeSkin.SetBackBrush(pBrush);
    m_panSkin.SetBackBrush(pBrush);
}

// Shifts the strip's controls down by dy and raises their ids by nIdDelta. With the host's row
// height 37 and id stride 16, a control at y 74 with id 116 moves to y 111 and id 132. Controls
// without a widget are skipped.
void CTrPlayCtrls::Move(int dy, int nIdDelta)
{
    for (CWnd* pControl : m_controls) {
        if (pControl == nullptr || pControl->m_hWnd == nullptr)
            continue;
        QWidget* pWidget = pControl->m_hWnd;
        pWidget->move(pWidget->x(), pWidget->y() + dy);
        pControl->SetDlgCtrlID(pControl->GetDlgCtrlID() + nIdDelta);
    }
    // The rectangle and base id move along, so that they keep describing where the strip is and
    // which ids it uses.
    m_rect.OffsetRect(0, dy);
    m_nBaseId += nIdDelta;
}

} // namespace vq
