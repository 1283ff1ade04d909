/*
 * Builds and maintains the list of channel strips that fill the console's table. A full build
 * walks parts, tracks and the instruments in use, giving every strip the next row and its own
 * block of control ids. Later changes insert or delete single strips, and the strips behind them
 * are moved by whole rows and id strides so that positions and ids stay evenly spaced. The strips
 * are owned through raw pointers in one vector, so whatever removes a strip from it also deletes
 * the strip.
 */
#include "UI/Console/TrPlDlg.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"

#include <QtWidgets/QGridLayout>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// A staff that cannot be traced to a score counts as part 0; a part missing from its score's list
// gets the list's size and so sorts behind the listed ones.
int PartIndexOf(const CStaff* pStaff)
{
    const CSystemManager* pManager = pStaff->GetSystemManager();
    const CPart* pPart = pManager != nullptr ? pManager->GetPart() : nullptr;
    const CScore* pScore = pPart != nullptr ? pPart->GetScore() : nullptr;
    if (pScore == nullptr)
        return 0;
    const std::vector<CPart*>& parts = pScore->GetParts();
    return static_cast<int>(std::find(parts.begin(), parts.end(), pPart) - parts.begin());
}

} // namespace

// Orders a track's instruments as the score shows them: by voice within a staff, by staff number
// within a system manager, otherwise by part. Instruments with a staff precede those without,
// which go by device and then channel, so device 0 channel 9 comes before device 1 channel 2.
bool MidiInstrumentComparer(const CMidiInstrument* a, const CMidiInstrument* b)
{
    int nVoiceA = 0;
    int nVoiceB = 0;
    const CStaff* pStaffA = a->GetCorrespondingScoreStaff(&nVoiceA);
    const CStaff* pStaffB = b->GetCorrespondingScoreStaff(&nVoiceB);
    if (pStaffA != nullptr && pStaffB != nullptr) {
        if (pStaffA == pStaffB)
            return nVoiceA < nVoiceB;
        if (pStaffA->GetSystemManager() == pStaffB->GetSystemManager())
            return pStaffA->GetNumber() < pStaffB->GetNumber();
        return PartIndexOf(pStaffA) < PartIndexOf(pStaffB);
    }
    if ((pStaffA != nullptr) != (pStaffB != nullptr))
        return pStaffA != nullptr;
    if (a->GetDevice() == b->GetDevice())
        return a->GetChannel() < b->GetChannel();
    return a->GetDevice() < b->GetDevice();
}

CTrPlDlg::CTrPlDlg(CMidi* pMidi, CWnd*) : m_pMidi(pMidi) {}

CTrPlDlg::~CTrPlDlg()
{
    DeleteStrips();
    // The table belongs to the console's form.
    Detach();
}

VQQtMidiConsoleChannelsWidget* CTrPlDlg::GetTable() const
{
    // Gives null when there is no window or it is of another type, which callers have to check.
    return qobject_cast<VQQtMidiConsoleChannelsWidget*>(m_hWnd);
}

void CTrPlDlg::DeleteStrips()
{
    // The strips go together, so their forms wait in the table for the next build.
    for (CTrPlayCtrls* pStrip : m_strips) {
        pStrip->ReleaseForm();
        delete pStrip;
    }
    // Emptying the list lets this run again harmlessly, as when the destructor follows OnDestroy.
    m_strips.clear();
}

void CTrPlDlg::OnDestroy()
{
    DeleteStrips();
    m_brush1.DeleteObject();
    m_brush2.DeleteObject();
}

int CTrPlDlg::OnInitDialog()
{
    // The definitions must be filled before BuildStrips, which hands them to every strip.
    for (int i = 0; i < CTrPlayCtrls::kKinds; ++i) {
        m_defs[i].nKind = i;
        m_defs[i].nIdOffset = i;
    }
    VQQtMidiConsoleChannelsWidget* pTable = GetTable();
    if (pTable == nullptr)
        return 1;
    // The grid is laid out once, after the last strip: each widget placed into a live grid
    // would lay out every row again.
    QGridLayout* pGrid = pTable->GetGrid();
    pTable->setUpdatesEnabled(false);
    pGrid->setEnabled(false);
    BuildStrips(pTable);
    pGrid->setEnabled(true);
    // The layout has to be enabled again first, because activating a disabled layout does nothing.
    pGrid->activate();
    pTable->setUpdatesEnabled(true);
    return 1;
}

// New strips are appended, so the list has to be empty on entry. The table is cleared even without
// a model, which leaves it blank.
void CTrPlDlg::BuildStrips(VQQtMidiConsoleChannelsWidget* pTable)
{
    pTable->Clear();
    if (m_pMidi == nullptr)
        return;
    int nRow = 0;
    int nBaseId = CTrPlayCtrls::kFirstControlId;
    for (int p = 0; p < m_pMidi->GetNumParts(); ++p) {
        CMidiPart* pPart = m_pMidi->GetPart(p);
        for (int t = 0; t < pPart->GetNumTracks(false); ++t) {
            CMidiTrack* pTrack = pPart->GetTrack(static_cast<unsigned int>(t));
            std::vector<CMidiInstrument*> instruments;
            for (const auto& [pInstrument, nCount] : pTrack->GetUsageTable()) {
                // An instrument whose use count has dropped to zero gets no strip; a track using
                // two instruments gets two.
                if (nCount > 0)
                    instruments.push_back(pInstrument);
            }
            // Instruments that compare equal keep their order from the usage table.
            std::stable_sort(instruments.begin(), instruments.end(), MidiInstrumentComparer);
            for (CMidiInstrument* pInstrument : instruments) {
                auto* pStrip = new CTrPlayCtrls(nRow, pTable);
                CRect rect;
                pStrip->Create(rect, nBaseId, this, pTrack, pInstrument, m_defs, CTrPlayCtrls::kKinds, 0);
                pStrip->MakeQtConnections(pTable);
                m_strips.push_back(pStrip);
                ++nRow;
                nBaseId += kIdStride;
            }
        }
    }
    // The first id after the last block: three strips leave it at the first control id plus three
    // strides.
    m_nNextId = nBaseId;
}

void CTrPlDlg::Recording(int bRecording)
{
    if (bRecording == m_bRecording)
        return;
    m_bRecording = bRecording;
    // Only the end of recording is passed on to the strips; its start is merely remembered.
    if (m_pMidi != nullptr && bRecording == 0) {
        for (CTrPlayCtrls* pStrip : m_strips)
            pStrip->Recording(0);
    }
}

void CTrPlDlg::Resize(int dy)
{
    // The height stops at zero: 100 changed by -150 gives 0.
    if (m_hWnd != nullptr)
        m_hWnd->resize(m_hWnd->width(), std::max(0, m_hWnd->height() + dy));
}

int CTrPlDlg::InsertTrackChannel(CMidiTrack* pTrack, CMidiInstrument* pInstrument)
{
    VQQtMidiConsoleChannelsWidget* pTable = GetTable();
    if (pTrack == nullptr || pTable == nullptr)
        return 0;
    const int n = static_cast<int>(m_strips.size());
    const CString strName = pTrack->GetDisplayName(false);
    int p = n;
    int j = 0;
    // Finds the first strip whose track name does not sort before the new one, comparing bytes and
    // therefore case. Among Bass, Flute and Viola, Oboe passes two strips, so p and j are both 2;
    // if no strip stops the search, both equal n.
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(m_strips[i]->GetTrack()->GetDisplayName(false), strName) >= 0) {
            p = i;
            break;
        }
        ++j;
    }
    if (j > 0) {
        const CTrPlayCtrls* pAt = p < n ? m_strips[p] : m_strips[n - 1];
        if (std::strcmp(pAt->GetTrack()->GetDisplayName(false), strName) == 0)
            return 0;
    }
    // An empty slot is opened first and filled once the strip exists. The loop stops short of p,
    // so the null entry is never moved.
    m_strips.insert(m_strips.begin() + p, nullptr);
    for (int i = n; i > p; --i)
        m_strips[i]->Move(m_nRowHeight, m_nIdStride);
    auto* pStrip = new CTrPlayCtrls(p, pTable);
    CRect rect = m_baseRect;
    rect.OffsetRect(0, j * m_nRowHeight);
    pStrip->Create(rect, CTrPlayCtrls::kFirstControlId + j * m_nIdStride, this, pTrack, pInstrument, m_defs,
                   CTrPlayCtrls::kKinds, 0);
    pStrip->MakeQtConnections(pTable);
    m_strips[p] = pStrip;
    m_nNextId += m_nIdStride;
    m_layoutRect.bottom += m_nRowHeight;
    Resize(m_nRowHeight);
    return 1;
}

int CTrPlDlg::DeleteTrackChannel(CMidiTrack* pTrack, CMidiInstrument*)
{
    if (pTrack == nullptr || m_strips.empty())
        return 0;
    const CString strName = pTrack->GetDisplayName(false);
    // The strip is found by its track's displayed name alone, and only the first match is deleted.
    auto found = std::find_if(m_strips.begin(), m_strips.end(), [&strName](const CTrPlayCtrls* pStrip) {
        return std::strcmp(pStrip->GetTrack()->GetDisplayName(false), strName) == 0;
    });
    if (found == m_strips.end())
        return 0;
    delete *found;
    // Erasing yields the strip that followed, so exactly those behind the gap move up by one row
    // and one id stride.
    found = m_strips.erase(found);
    for (; found != m_strips.end(); ++found)
        (*found)->Move(-m_nRowHeight, -m_nIdStride);
    m_layoutRect.bottom -= m_nRowHeight;
    Resize(-m_nRowHeight);
    return 1;
}

// A null instrument matches every strip of the track; otherwise device and channel must agree too.
int CTrPlDlg::DeleteTrack(CMidiTrack* pTrack, CMidiInstrument* pInstrument)
{
    int k = 0;
    std::vector<CTrPlayCtrls*> kept;
    for (CTrPlayCtrls* pStrip : m_strips) {
        const bool bMatch = pStrip->GetTrack() == pTrack
                            && (pInstrument == nullptr || pStrip->GetInstrument()->IsSameDevChan(pInstrument));
        if (bMatch) {
            delete pStrip;
            ++k;
            continue;
        }
        // k counts the strips deleted so far, so each survivor moves once by the full distance.
        // Deleting A from A, B, A, C moves B up one row and C two.
        if (k > 0)
            pStrip->Move(-k * m_nRowHeight, -k * m_nIdStride);
        kept.push_back(pStrip);
    }
    if (k == 0)
        return 0;
    // Until this point the old list still holds pointers to deleted strips.
    m_strips = std::move(kept);
    m_layoutRect.bottom -= k * m_nRowHeight;
    Resize(-k * m_nRowHeight);
    return 1;
}

} // namespace vq
