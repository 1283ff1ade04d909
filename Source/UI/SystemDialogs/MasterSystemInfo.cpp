/*
 * Holds an editable snapshot of a staff layout as a vector of rows, filled from a whole part, from
 * one line, or from a part with one line's staves marked. Filling copies names, abbreviations and
 * instrument numbers out of the score, and the setters change those copies alone. Row numbers are
 * positions in m_Staffs, while master indices count the part's staves without ossias; after
 * GetFromSystem the two can differ. Accessors that take a row go through at(), so a bad row,
 * negative ones included, throws std::out_of_range.
 */
#include "UI/SystemDialogs/MasterSystemInfo.h"

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Setup/Voices.h"

#include <cstring>

namespace vq {

namespace {

constexpr int kInstrumentMask = 0xFF;

// The length is bounded by the array, so a text that fills its field to the last byte needs no
// terminating zero: 25 characters in a 25-byte field give a string of 25.
CString FixedText(const char* pszText, size_t nSize)
{
    return CString(pszText, static_cast<int>(strnlen(pszText, nSize)));
}

} // namespace

CMasterSystemInfoStaff::CMasterSystemInfoStaff(CStaff* pStaff)
{
    SetStaff(pStaff);
}

CMasterSystemInfoStaff::CMasterSystemInfoStaff(CZAZStaff* pZAZStaff)
{
    SetStaff(pZAZStaff != nullptr ? pZAZStaff->GetStaff() : nullptr);
    SetZAZStaff(pZAZStaff);
    // SetStaff has just copied the staff's own ossia flag; a row built from a line staff is reset
    // to non-ossia whatever that flag was.
    m_bOssia = 0;
}

// With null only the pointer changes: name, template and instruments keep their earlier values.
// Visibility is not touched here, so a fresh row stays hidden until SetZAZStaff or ShowStaff.
void CMasterSystemInfoStaff::SetStaff(CStaff* pStaff)
{
    m_pStaff = pStaff;
    if (pStaff == nullptr)
        return;
    m_strName = pStaff->GetName();
    m_strAbbr = pStaff->GetNameAbbr();
    m_nTemplateIndex = pStaff->GetTemplateIndex();
    // Each voice keeps the low byte of its instrument number, so 0x128 is stored as 0x28.
    for (int nVoice = 0; nVoice < kVoices; ++nVoice)
        m_anVoiceInstrIdx[static_cast<size_t>(nVoice)] = pStaff->GetInstrumentNumber(nVoice) & kInstrumentMask;
    m_bOssia = pStaff->IsOssia() ? 1 : 0;
}

void CMasterSystemInfoStaff::SetZAZStaff(CZAZStaff* pZAZStaff)
{
    m_pZAZStaff = pZAZStaff;
    m_bVisible = 1;
}

// Gives -1 for a row without a staff, which GetFromCurrSystem skips.
int CMasterSystemInfoStaff::GetMasterIndex() const
{
    return m_pStaff != nullptr ? m_pStaff->GetNumberNoOssia() : -1;
}

CPart* CMasterSystemInfoStaff::GetPart() const
{
    const CSystemManager* pManager = m_pStaff != nullptr ? m_pStaff->GetSystemManager() : nullptr;
    return pManager != nullptr ? pManager->GetPart() : nullptr;
}

void CMasterSystemInfo::GetFromPart(CPart* pPart)
{
    m_pPart = pPart;
    m_Staffs.clear();
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    if (pManager == nullptr)
        return;
    for (int nStaff = 0; nStaff < pManager->GetNumOfStaffs(); ++nStaff) {
        CStaff* pStaff = pManager->GetStaffRef(nStaff);
        if (pStaff != nullptr && !pStaff->IsOssia())
            m_Staffs.emplace_back(pStaff);
    }
}

void CMasterSystemInfo::GetFromSystem(CZAZSystem* pLine)
{
    m_Staffs.clear();
    m_pPart = nullptr;
    if (pLine == nullptr)
        return;
    for (CZAZStaff* pLineStaff : pLine->GetStaves()) {
        if (pLineStaff != nullptr && pLineStaff->GetStaff() != nullptr && !pLineStaff->GetStaff()->IsOssia())
            m_Staffs.emplace_back(pLineStaff);
    }
    // The part comes from the line's first staff of any kind, so that a line that shows only
    // ossia staves still names its part.
    for (const CZAZStaff* pLineStaff : pLine->GetStaves()) {
        if (pLineStaff != nullptr && pLineStaff->GetStaff() != nullptr) {
            // A temporary row is built just to reuse GetPart, which goes from the staff through
            // its system manager to the part.
            m_pPart = CMasterSystemInfoStaff(pLineStaff->GetStaff()).GetPart();
            break;
        }
    }
}

// The other snapshot must be a different object, because GetFromPart clears this one's rows before
// the other's are read.
void CMasterSystemInfo::GetFromCurrSystem(const CMasterSystemInfo& other)
{
    GetFromPart(other.m_pPart);
    for (const CMasterSystemInfoStaff& row : other.m_Staffs) {
        const int nMaster = row.GetMasterIndex();
        if (nMaster < 0 || nMaster >= static_cast<int>(m_Staffs.size()))
            continue;
        // The master index serves directly as the row number here: GetFromPart has added the
        // non-ossia staves in part order, one row each. A line showing masters 1 and 3 of five
        // thus marks rows 1 and 3.
        CMasterSystemInfoStaff& mine = m_Staffs[static_cast<size_t>(nMaster)];
        mine.m_bVisible = 1;
        mine.m_pZAZStaff = row.m_pZAZStaff;
    }
}

bool CMasterSystemInfo::CanAdd() const
{
    const CSystemManager* pManager = m_pPart != nullptr ? m_pPart->GetSystemManager() : nullptr;
    return pManager != nullptr && pManager->CanAddStaff();
}

bool CMasterSystemInfo::CanRemove() const
{
    const CSystemManager* pManager = m_pPart != nullptr ? m_pPart->GetSystemManager() : nullptr;
    return pManager != nullptr && pManager->CanRemoveStaff();
}

int CMasterSystemInfo::GetVoiceInstrIdxMaster(int nRow, int nVoice) const
{
    return m_Staffs.at(static_cast<size_t>(nRow)).m_anVoiceInstrIdx.at(static_cast<size_t>(nVoice));
}

void CMasterSystemInfo::SetVoiceInstrIdxMaster(int nRow, int nVoice, int nNumber)
{
    m_Staffs.at(static_cast<size_t>(nRow)).m_anVoiceInstrIdx.at(static_cast<size_t>(nVoice)) = nNumber;
}

void CMasterSystemInfo::SetPartAbbr(int nRow, const CString& strAbbr)
{
    m_Staffs.at(static_cast<size_t>(nRow)).m_strAbbr = strAbbr;
}

void CMasterSystemInfo::SetPartAbbrName(int nRow, const CString& strAbbr, const CString& strName)
{
    CMasterSystemInfoStaff& row = m_Staffs.at(static_cast<size_t>(nRow));
    row.m_strAbbr = strAbbr;
    row.m_strName = strName;
}

void CMasterSystemInfo::SetDataFromVoices(int nRow, int nVoiceIndex, const CVoices& voices)
{
    // An index outside the voice table leaves the row as it was, and the row number is not even
    // checked then.
    if (nVoiceIndex < 0 || nVoiceIndex >= voices.GetCount())
        return;
    const tagVoice& voice = voices.GetVoice(nVoiceIndex);
    CMasterSystemInfoStaff& row = m_Staffs.at(static_cast<size_t>(nRow));
    row.m_strName = FixedText(voice.name, sizeof voice.name);
    row.m_strAbbr = FixedText(voice.abbreviation, sizeof voice.abbreviation);
    row.m_nTemplateIndex = nVoiceIndex;
    row.m_anVoiceInstrIdx.fill(voice.program);
}

void CMasterSystemInfo::CopyData(int nToRow, int nFromRow)
{
    const CMasterSystemInfoStaff& from = m_Staffs.at(static_cast<size_t>(nFromRow));
    CMasterSystemInfoStaff& to = m_Staffs.at(static_cast<size_t>(nToRow));
    to.m_strName = from.m_strName;
    to.m_strAbbr = from.m_strAbbr;
    to.m_nTemplateIndex = from.m_nTemplateIndex;
    to.m_anVoiceInstrIdx = from.m_anVoiceInstrIdx;
}

CStaff* CMasterSystemInfo::GetStaff(int nRow) const
{
    return m_Staffs.at(static_cast<size_t>(nRow)).m_pStaff;
}

bool CMasterSystemInfo::HasVisibleMeasures(int nRow) const
{
    const CStaff* pStaff = GetStaff(nRow);
    return pStaff != nullptr && pStaff->HasVisibleMeasure();
}

void CMasterSystemInfo::HideStaff(int nRow)
{
    m_Staffs.at(static_cast<size_t>(nRow)).m_bVisible = 0;
}

void CMasterSystemInfo::ShowStaff(int nRow)
{
    m_Staffs.at(static_cast<size_t>(nRow)).m_bVisible = 1;
}

bool CMasterSystemInfo::IsStaffVisible(int nRow) const
{
    return m_Staffs.at(static_cast<size_t>(nRow)).m_bVisible != 0;
}

// Relies on the rows standing in ascending master order. With masters 0, 2 and 5 present, asking
// for 2 returns row 1 unchanged, while asking for 3 stops at master 5 and inserts at row 2.
int CMasterSystemInfo::InsertStaveFromMaster(int nMasterIndex)
{
    // Stays at the end when no row has a higher master index, so the new row is appended.
    size_t nAt = m_Staffs.size();
    for (size_t nRow = 0; nRow < m_Staffs.size(); ++nRow) {
        const int nMaster = m_Staffs[nRow].GetMasterIndex();
        if (nMaster == nMasterIndex)
            return static_cast<int>(nRow);
        if (nMaster > nMasterIndex) {
            nAt = nRow;
            break;
        }
    }
    const CSystemManager* pManager = m_pPart != nullptr ? m_pPart->GetSystemManager() : nullptr;
    CStaff* pStaff = pManager != nullptr ? pManager->GetNoOssiaStaffRef(nMasterIndex) : nullptr;
    // Without a part, or with an index the part has no staff for, nothing is inserted and the
    // caller gets -1.
    if (pStaff == nullptr)
        return -1;
    // Inserting shifts the later rows down by one and may move the vector's storage, so row
    // numbers, references and iterators held from before must be taken anew.
    m_Staffs.insert(m_Staffs.begin() + static_cast<std::ptrdiff_t>(nAt), CMasterSystemInfoStaff(pStaff));
    return static_cast<int>(nAt);
}

} // namespace vq
