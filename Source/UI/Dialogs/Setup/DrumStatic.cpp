/*
 * Lays out, paints and edits one row of a percussion map. Recalculate reads the row from the map
 * and builds the instrument and position fields, which hit testing, painting and dragging then
 * share. Mouse handlers turn a press, its moves and its release into StartChanging,
 * ContinueChanging and StopChanging, and a finished drag writes the link and notifies the parent.
 * Each link is held twice, in the notes and in the position fields, and both must change together.
 * Edits stay in the control until the owner takes them with GetNotes, since nothing here writes to
 * the map.
 */
#include "UI/Dialogs/Setup/DrumStatic.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiNotePlayer.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Widgets/Qt2MfcEventFilter.h"
#include "Mac/MacMFC/WinApi/WinMessage.h"
#include "Score/Model/Part/DrumSet.h"
#include "Score/Setup/MidiInstruments.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace vq {

namespace {

constexpr uint32_t kGreyPen = 0xAAAAAA;
constexpr uint32_t kGreyBrush = 0xDDDDDD;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kPenSolid = 0;
constexpr unsigned int kYesNoQuestion = 0x24;
constexpr int kIdNo = 7;
constexpr int kRowHeight = 15;

// The drawing's line count: a two-line staff is laid out on three lines, its middle one hidden.
int LayoutLines(int nLines)
{
    return nLines == 2 ? 3 : nLines;
}

// Right and bottom edges are outside, so a rectangle from 373 to 386 takes y 373 to 385.
// Instrument rows are 13 high at a pitch of 15, so a point in the gap between two names hits
// neither.
bool Contains(const CRect& rect, CPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

bool CDrumField::GetClosestAnchors(const CDrumField& other, CPoint& anchor, CPoint& otherAnchor) const
{
    // An instrument's second anchor is (-1, -1) and drops out here, which leaves two pairs to
    // compare against a position. A left column name at x 102 against an off-staff position with
    // anchors 208 and 291 gives 106 and 189, so the line goes to 208. From the right column at 358
    // the distances are 150 and 67, so it goes to 291. The strict comparison keeps the first pair
    // on a tie.
    const auto valid = [](const CPoint& p) { return p.x >= 0 && p.y >= 0; };
    const CPoint* mine[] = {&anchor1, &anchor2};
    const CPoint* theirs[] = {&other.anchor1, &other.anchor2};
    bool bFound = false;
    int nBest = 0;
    for (const CPoint* pMine : mine) {
        for (const CPoint* pTheirs : theirs) {
            if (!valid(*pMine) || !valid(*pTheirs))
                continue;
            const int nDistance = std::abs(pMine->x - pTheirs->x);
            if (!bFound || nDistance < nBest) {
                bFound = true;
                nBest = nDistance;
                anchor = *pMine;
                otherAnchor = *pTheirs;
            }
        }
    }
    return bFound;
}

CMidiInstrument* CDrumStatic::m_pDrumInstrument = nullptr;

BEGIN_MESSAGE_MAP(CDrumStatic, CStatic)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CDrumStatic::CDrumStatic()
{
    // The first control makes the shared instrument and each control adds one use. The destructor
    // takes that use back and sets the pointer to null after the delete, so that a control opened
    // later makes a new one.
    if (m_pDrumInstrument == nullptr) {
        m_pDrumInstrument = new CMidiInstrument();
        m_pDrumInstrument->SetPercussion(true);
        m_pDrumInstrument->SetBasicInstrument(0);
        m_pDrumInstrument->SetTransposition(0);
    }
    m_pDrumInstrument->IncUsageCount();
}

CDrumStatic::~CDrumStatic()
{
    // The sound ends first, while the instrument it plays on still exists. The note player is
    // likewise told that the instrument is going before it is deleted.
    StopPlaying();
    DestroyGDIObjects();
    m_pDrumInstrument->DecUsageCount();
    if (m_pDrumInstrument->GetUsageCount() <= 0) {
        CMidiNotePlayer::OnInstrumentGone(m_pDrumInstrument);
        delete m_pDrumInstrument;
        m_pDrumInstrument = nullptr;
    }
}

void CDrumStatic::InstallHandlers()
{
    CStatic::InstallHandlers();
    RegisterForQtEvents(
        {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove});
    if (m_hWnd == nullptr)
        return;
    m_hWnd->setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt sends moves only while a button is held.
    m_hWnd->setMouseTracking(true);
    // Focus loss has no message of its own here: the frame's focus-out stands for it.
    auto* pFilter = new LambdaEventFilter(m_hWnd);
    pFilter->RegisterLambdaFilter(QEvent::FocusOut, [this](QObject*, QEvent*) {
        OnKillFocus(nullptr);
        // Returning false lets the focus event go on to the widget itself.
        return false;
    });
    m_hWnd->installEventFilter(pFilter);
}

void CDrumStatic::LoadDrumNames()
{
    for (int nKey = kFirstKey; nKey <= kLastKey; ++nKey)
        m_drumNames[static_cast<size_t>(nKey - kFirstKey)] = CMidiInstruments::GetDrumName(nKey, DRUM_GENERAL_MIDI);
}

bool CDrumStatic::Init(CDrumSet* pDrumSet, int nLines)
{
    m_pDrumSet = pDrumSet;
    m_nNumLines = nLines;
    LoadDrumNames();
    m_drawRect = CRect(162, 12, 297, 388);
    m_crBack = kWhite;
    m_crLinks = kBlack;
    m_crNames = kBlack;
    m_crSelection = 0xFF0000;
    m_bDragging = false;
    m_bTargetSet = false;
    m_nSoundingKey = 0;
    // The map and the line count must be set before this, because it reads the notes of the row
    // they name. The drag flags are cleared earlier so that the rebuilt fields start with no
    // selection.
    Recalculate();
    return true;
}

// Rebuilds everything from the map, so an edit that the owner has not yet stored there is lost.
// Without a map all positions are empty. The order of the three loops matters: m_keyIndex holds
// indexes into m_instruments, and right column keys must fill 0 to 24 before left column keys take
// 25 to 46. Key 60, for example, has j = 0 and gets index 25.
void CDrumStatic::Recalculate()
{
    m_keyIndex.clear();
    m_instruments.RemoveAll();
    m_positions.RemoveAll();
    for (int i = 0; i < kPositions; ++i)
        m_notes[static_cast<size_t>(i)] = m_pDrumSet != nullptr ? m_pDrumSet->GetEntry(m_nNumLines, i) : 0;
    Repaint();

    const int m = LayoutLines(m_nNumLines);
    for (int nKey = kFirstKey; nKey < kFirstLeftKey; ++nKey) {
        const int i = nKey - kFirstKey;
        CDrumField field;
        field.rect = CRect(358, 373 - kRowHeight * i, 458, 386 - kRowHeight * i);
        field.nKey = nKey;
        field.nIndex = i;
        field.nKind = CDrumField::kInstrument;
        field.anchor1 = CPoint(358, 379 - kRowHeight * i);
        field.anchor2 = CPoint(-1, -1);
        m_keyIndex[nKey] = i;
        m_instruments.Add(field);
    }
    for (int p = 0; p < kPositions; ++p) {
        // Position 12 is the middle of the staff, at y 380 - 180 = 200. Five lines give positions
        // 8 to 16, the lines and the spaces between them, and one line gives position 12 alone.
        // Positions on the staff start further left, at 168 instead of 208, to match the longer
        // bars that DrawDrum paints there.
        const bool bOnStaff = p >= 13 - m && p <= 11 + m;
        const int nLeft = bOnStaff ? 168 : 208;
        CDrumField field;
        field.rect = CRect(nLeft, 373 - kRowHeight * p, 291, 387 - kRowHeight * p);
        field.nKey = m_notes[static_cast<size_t>(p)];
        field.nIndex = p;
        field.nKind = CDrumField::kPosition;
        field.anchor1 = CPoint(nLeft, 380 - kRowHeight * p);
        field.anchor2 = CPoint(291, 380 - kRowHeight * p);
        m_positions.Add(field);
    }
    for (int nKey = kFirstLeftKey; nKey <= kLastKey; ++nKey) {
        const int j = nKey - kFirstLeftKey;
        CDrumField field;
        field.rect = CRect(2, 351 - kRowHeight * j, 102, 364 - kRowHeight * j);
        field.nKey = nKey;
        field.nIndex = kFirstLeftKey - kFirstKey + j;
        field.nKind = CDrumField::kInstrument;
        field.anchor1 = CPoint(102, 357 - kRowHeight * j);
        field.anchor2 = CPoint(-1, -1);
        m_keyIndex[nKey] = field.nIndex;
        m_instruments.Add(field);
    }
}

void CDrumStatic::SetNumLines(int nLines)
{
    m_nNumLines = nLines;
    Recalculate();
    Repaint();
}

void CDrumStatic::GetNotes(uint8_t* pNotes) const
{
    for (int i = 0; i < kPositions; ++i)
        pNotes[i] = m_notes[static_cast<size_t>(i)];
}

// Takes a row counted from 0, while the map's entries are asked for by line count, so row 4 reads
// the five-line staff. The line count and the layout stay as they are. The size check covers a
// call made before the position fields have been built.
void CDrumStatic::GetLinksFrom(const CDrumSet* pDrumSet, int nRow)
{
    for (int i = 0; i < kPositions; ++i) {
        m_notes[static_cast<size_t>(i)] = pDrumSet->GetEntry(nRow + 1, i);
        if (i < m_positions.GetSize())
            m_positions[i].nKey = m_notes[static_cast<size_t>(i)];
    }
    Repaint();
}

// The three columns do not overlap, so a point lies in at most one field and the search order does
// not affect the result. On a miss the caller's field is left untouched.
bool CDrumStatic::GetDrumFieldFromPoint(CPoint point, CDrumField& field) const
{
    for (int i = m_instruments.GetSize() - 1; i >= 0; --i) {
        if (Contains(m_instruments[i].rect, point)) {
            field = m_instruments[i];
            return true;
        }
    }
    for (int i = m_positions.GetSize() - 1; i >= 0; --i) {
        if (Contains(m_positions[i].rect, point)) {
            field = m_positions[i];
            return true;
        }
    }
    return false;
}

bool CDrumStatic::IsSelected(const CDrumField& field) const
{
    // Fields are compared by kind and index and not by key, so a position stays selected whatever
    // instrument is linked to it.
    return (m_bDragging && field.IsSame(m_startField)) || (m_bTargetSet && field.IsSame(m_targetField));
}

bool CDrumStatic::CanFinish()
{
    for (uint8_t nKey : m_notes) {
        // The first empty position raises the question and its answer settles the result, so the
        // user is asked at most once however many are empty.
        if (nKey == 0)
            return AfxMessageBox(kIdsNotCompleted, kYesNoQuestion) != kIdNo;
    }
    return true;
}

void CDrumStatic::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(false);
}

// The parent's handler runs before this returns, so the notes and the position fields must already
// hold the new state when it is called. The header lives on the stack and is valid only during the
// call.
void CDrumStatic::Changed()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || m_hWnd == nullptr)
        return;
    // Delivered at once through the parent's message map, as a sent notification is.
    tagNMHDR header{m_hWnd, static_cast<uint32_t>(GetDlgCtrlID()), kNotifyChanged};
    int64_t nResult = 0;
    pParent->OnWndMsg(kMsgNotify, header.idFrom, reinterpret_cast<int64_t>(&header), &nResult);
}

void CDrumStatic::BreakChanging()
{
    m_bDragging = false;
    m_bTargetSet = false;
    Repaint();
}

void CDrumStatic::StartChanging(CPoint point)
{
    BreakChanging();
    CDrumField field;
    if (GetDrumFieldFromPoint(point, field)) {
        m_startField = field;
        m_bDragging = true;
        Repaint();
    }
}

void CDrumStatic::ContinueChanging(CPoint point)
{
    if (!m_bDragging)
        return;
    CDrumField field;
    // Only a field of the other kind can be a target, since a link needs one instrument and one
    // position. Moving onto empty ground or a field of the starting kind drops the target, so a
    // release there changes nothing.
    if (!GetDrumFieldFromPoint(point, field) || field.nKind == m_startField.nKind) {
        if (m_bTargetSet) {
            m_bTargetSet = false;
            Repaint();
        }
        return;
    }
    if (!m_bTargetSet || !field.IsSame(m_targetField)) {
        m_targetField = field;
        m_bTargetSet = true;
        Repaint();
    }
}

// Links the pair found by the last move; the release point itself is not looked at. An instrument
// sounds on one position at most, so its old link is cleared before the new one is set. If key 38
// sits on position 14 and is dragged to 12, position 14 becomes 0 and 12 becomes 38, and the
// instrument that was on 12 is left without a position.
void CDrumStatic::StopChanging(CPoint)
{
    if (m_bDragging && m_bTargetSet) {
        const CDrumField& instrument = m_startField.nKind == CDrumField::kInstrument ? m_startField : m_targetField;
        const CDrumField& position = m_startField.nKind == CDrumField::kPosition ? m_startField : m_targetField;
        const int nKey = instrument.nKey;
        for (int i = 0; i < m_positions.GetSize(); ++i) {
            if (m_positions[i].nKey == nKey)
                m_positions[i].nKey = 0;
        }
        for (uint8_t& nNote : m_notes) {
            if (nNote == nKey)
                nNote = 0;
        }
        m_positions[position.nIndex].nKey = nKey;
        m_notes[static_cast<size_t>(position.nIndex)] = static_cast<uint8_t>(nKey);
        Changed();
    }
    BreakChanging();
}

void CDrumStatic::StartPlaying(CPoint point)
{
    CDrumField field;
    const int nKey = GetDrumFieldFromPoint(point, field) ? field.nKey : 0;
    // Nothing to sound (no field, or a position without an instrument) ends the sound.
    if (nKey == 0) {
        StopPlaying();
        return;
    }
    // Moves arrive many times over the same field, and without this test each would start the drum
    // again.
    if (nKey != m_nSoundingKey) {
        m_nSoundingKey = nKey;
        CMidiNotePlayer::PlayNote(nKey, int64_t(0), m_pDrumInstrument, true);
    }
}

void CDrumStatic::StopPlaying()
{
    if (m_nSoundingKey == 0)
        return;
    m_nSoundingKey = 0;
    CMidiNotePlayer::StopNote();
}

void CDrumStatic::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // Capture keeps moves and the release coming when the pointer leaves the control. Focus is
    // taken so that losing it later can cancel the drag in OnKillFocus.
    SetCapture();
    SetFocus();
    if ((nFlags & Qt2MfcEventFilter::kMkShift) != 0)
        StartPlaying(point);
    StartChanging(point);
}

void CDrumStatic::OnMouseMove(uint32_t nFlags, CPoint point)
{
    ContinueChanging(point);
    const uint32_t nHeld = Qt2MfcEventFilter::kMkLButton | Qt2MfcEventFilter::kMkShift;
    // Both bits must be set, so sliding over the drums sounds them only with the button and Shift
    // held together.
    if ((nFlags & nHeld) == nHeld)
        StartPlaying(point);
}

void CDrumStatic::OnLButtonUp(uint32_t, CPoint point)
{
    StopChanging(point);
    StopPlaying();
    if (GetCapture() == this)
        ReleaseCapture();
}

void CDrumStatic::OnRButtonDown(uint32_t, CPoint point)
{
    // During a drag the right button cancels the drag and leaves the links alone.
    if (m_bDragging) {
        BreakChanging();
        return;
    }
    CDrumField field;
    if (!GetDrumFieldFromPoint(point, field) || field.nKind != CDrumField::kPosition)
        return;
    m_positions[field.nIndex].nKey = 0;
    m_notes[static_cast<size_t>(field.nIndex)] = 0;
    Changed();
    Repaint();
}

void CDrumStatic::OnLButtonDblClk(uint32_t nFlags, CPoint point)
{
    CStatic::OnLButtonDblClk(nFlags, point);
}

void CDrumStatic::OnKillFocus(CWnd* pNewWnd)
{
    // Losing focus may mean that the release never arrives here, so capture, drag and sound are
    // all ended now.
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_bDragging || m_bTargetSet)
        BreakChanging();
    StopPlaying();
    CStatic::OnKillFocus(pNewWnd);
}

bool CDrumStatic::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, because DrawBack fills the whole area at each paint and
    // erasing it first would only flicker.
    return true;
}

void CDrumStatic::OnDestroy()
{
    DestroyGDIObjects();
    CStatic::OnDestroy();
}

void CDrumStatic::CreateGDIObjects()
{
    // The pens keep the colours they were created with. A later change to m_crLinks or
    // m_crSelection shows only after DestroyGDIObjects has run and the next paint makes them anew.
    if (m_bGdiCreated)
        return;
    // The names' face is matched by a metric equivalent where it is not installed.
    m_nameFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    m_linkPen.CreatePen(kPenSolid, 1, m_crLinks);
    m_selectionPen.CreatePen(kPenSolid, 1, m_crSelection);
    m_bGdiCreated = true;
}

void CDrumStatic::DestroyGDIObjects()
{
    if (!m_bGdiCreated)
        return;
    m_nameFont.DeleteObject();
    m_linkPen.DeleteObject();
    m_selectionPen.DeleteObject();
    m_bGdiCreated = false;
}

void CDrumStatic::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CreateGDIObjects();
    // Each step paints over the one before: the background fill would wipe out links drawn
    // earlier, and the selection has to lie on top.
    DrawTemplate(pDC);
    DrawLinks(pDC);
    DrawSelected(pDC);
}

void CDrumStatic::DrawBack(CDC* pDC)
{
    const CRect client(0, 0, kWidth, kHeight);
    pDC->FillSolidRect(&client, m_crBack);
}

void CDrumStatic::DrawTemplate(CDC* pDC)
{
    DrawBack(pDC);
    DrawDrum(pDC);
    DrawDrumFields(pDC);
}

void CDrumStatic::DrawDrumFields(CDC* pDC)
{
    for (int i = m_instruments.GetSize() - 1; i >= 0; --i) {
        // Selected names are left to DrawSelected. Positions have no text and are not drawn here.
        if (!IsSelected(m_instruments[i]))
            DrawDrumField(pDC, m_instruments[i]);
    }
}

void CDrumStatic::DrawDrum(CDC* pDC)
{
    const int L = m_drawRect.left;
    const int e = (m_drawRect.top + m_drawRect.bottom) / 2;
    const int m = LayoutLines(m_nNumLines);
    const bool bEven = m % 2 == 0;
    // Half the height of the staff: lines are 30 apart, so five lines give 60 and four give 45. An
    // odd count has a line at the centre. An even count has none, and o and q move the bars 15 up
    // and down from it.
    const int h = 30 * (m / 2) - (bEven ? 15 : 0);
    const int o = bEven ? -15 : 0;
    const int q = bEven ? 15 : 0;

    CPen black(kPenSolid, 1, kBlack);
    CBrush white(kWhite);
    CPen* pOldPen = pDC->SelectObject(&black);
    CBrush* pOldBrush = pDC->SelectObject(&white);
    pDC->Rectangle(L + 31, e - 47, L + 43, e + 47);

    CPen grey(kPenSolid, 1, kGreyPen);
    CBrush lightGrey(kGreyBrush);
    pDC->SelectObject(&grey);
    pDC->SelectObject(&lightGrey);
    pDC->Rectangle(L + 6, e - h, L + 19, e + h);
    pDC->Rectangle(L + 117, e + o - 180, L + 130, e + q + 180);
    pDC->Rectangle(L + 46, e + o - 180, L + 59, e - h);
    pDC->Rectangle(L + 46, e + q + 180, L + 59, e + h);

    CBrush blackBrush(kBlack);
    pDC->SelectObject(&black);
    pDC->SelectObject(&blackBrush);
    const int nHalf = (m + 1) / 2;
    const auto bar = [&](int nLeft, int y) { pDC->Rectangle(nLeft, y - 3, L + 130, y + 3); };
    // Bars are drawn in pairs outward from the centre. With two lines the layout has three, and
    // starting at 1 skips the middle one, leaving bars at y 170 and 230. The second loop goes on
    // outside the staff with shorter bars.
    for (int k = m_nNumLines == 2 ? 1 : 0; k <= nHalf - 1; ++k) {
        bar(L + 6, e + o - 30 * k);
        bar(L + 6, e + q + 30 * k);
    }
    for (int k = nHalf; k <= 6; ++k) {
        bar(L + 46, e + o - 30 * k);
        bar(L + 46, e + q + 30 * k);
    }
    // The old pen and brush go back before the local ones are destroyed, as the device context
    // must not be left holding them.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CDrumStatic::DrawDrumField(CDC* pDC, const CDrumField& field)
{
    const bool bSelected = IsSelected(field);
    if (field.nKind == CDrumField::kPosition) {
        if (bSelected) {
            CBrush frame(m_crSelection);
            pDC->FrameRect(&field.rect, &frame);
        }
        return;
    }
    const int nName = field.nKey - kFirstKey;
    if (nName < 0 || nName >= kInstruments)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_nameFont);
    pDC->SetBkColor(m_crBack);
    pDC->SetTextColor(bSelected ? m_crSelection : kBlack);
    // Text is aligned to the side its link line leaves from. In the right column the anchor 358 is
    // left of the middle 408, so names start at the left. In the left column 102 is right of 52,
    // so they end at the right.
    const bool bAnchorLeft = field.anchor1.x < (field.rect.left + field.rect.right) / 2;
    CRect rect = field.rect;
    pDC->DrawText(m_drumNames[static_cast<size_t>(nName)], &rect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | (bAnchorLeft ? DT_LEFT : DT_RIGHT));
    pDC->SelectObject(pOldFont);
}

void CDrumStatic::DrawLinks(CDC* pDC)
{
    CPen* pOldPen = pDC->SelectObject(&m_linkPen);
    for (int p = m_positions.GetSize() - 1; p >= 0; --p) {
        const CDrumField& position = m_positions[p];
        const auto it = m_keyIndex.find(position.nKey);
        // A map may hold a key that has no name in the columns. Such a position gets no line.
        if (position.nKey == 0 || it == m_keyIndex.end())
            continue;
        const CDrumField& instrument = m_instruments[it->second];
        // When the dragged pair is already linked, its line is left to DrawSelected, which draws
        // it with the selection pen.
        if (m_bDragging && IsSelected(position) && IsSelected(instrument))
            continue;
        CPoint from;
        CPoint to;
        if (instrument.GetClosestAnchors(position, from, to)) {
            pDC->MoveTo(from);
            pDC->LineTo(to);
        }
    }
    pDC->SelectObject(pOldPen);
}

void CDrumStatic::DrawSelected(CDC* pDC)
{
    if (!m_bDragging)
        return;
    DrawDrumField(pDC, m_startField);
    if (!m_bTargetSet)
        return;
    DrawDrumField(pDC, m_targetField);
    CPoint from;
    CPoint to;
    if (m_startField.GetClosestAnchors(m_targetField, from, to)) {
        CPen* pOldPen = pDC->SelectObject(&m_selectionPen);
        pDC->MoveTo(from);
        pDC->LineTo(to);
        pDC->SelectObject(pOldPen);
    }
}

} // namespace vq
