#pragma once
// A working copy of a part's staff layout that the System Manager edits before it applies
// anything: one row per staff of the part, ossia staves left out, with its name, abbreviation,
// instrument template and the instrument of each of its four voices, and for one line which
// of the staves it shows. The pointers stay valid only until the layout is rebuilt.

#include "Mac/MacMFC/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class CPart;
class CStaff;
class CVoices;
class CZAZStaff;
class CZAZSystem;

class CMasterSystemInfoStaff
{
public:
    static constexpr int kVoices = 4;

    CMasterSystemInfoStaff() = default;
    // A row of the part: not shown, no line staff.
    explicit CMasterSystemInfoStaff(CStaff* pStaff);
    // A row of a line: shown, pointing to its line staff.
    explicit CMasterSystemInfoStaff(CZAZStaff* pZAZStaff);

    void SetStaff(CStaff* pStaff);
    void SetZAZStaff(CZAZStaff* pZAZStaff);
    // The staff's place among the part's staves without the ossia staves.
    int GetMasterIndex() const;
    CPart* GetPart() const;
    CStaff* GetStaff() const { return m_pStaff; }

    CStaff* m_pStaff = nullptr;
    CZAZStaff* m_pZAZStaff = nullptr;
    CString m_strName;
    CString m_strAbbr;
    int32_t m_nTemplateIndex = 0;
    std::array<int32_t, kVoices> m_anVoiceInstrIdx = {};
    uint8_t m_bVisible = 0;
    uint8_t m_bOssia = 0;
};

class CMasterSystemInfo
{
public:
    // The part's staves in order, none shown.
    void GetFromPart(CPart* pPart);
    // The staves the line shows, in its order, each shown. A line without any staff leaves the
    // snapshot empty and without part.
    void GetFromSystem(CZAZSystem* pLine);
    // The part of the other snapshot, with the staves it holds marked shown.
    void GetFromCurrSystem(const CMasterSystemInfo& other);

    bool CanAdd() const;
    bool CanRemove() const;
    int GetVoiceInstrIdxMaster(int nRow, int nVoice) const;
    void SetVoiceInstrIdxMaster(int nRow, int nVoice, int nNumber);
    void SetPartAbbr(int nRow, const CString& strAbbr);
    void SetPartAbbrName(int nRow, const CString& strAbbr, const CString& strName);
    // Name, abbreviation and template index from the voice table's entry, and its program for
    // all four voices.
    void SetDataFromVoices(int nRow, int nVoiceIndex, const CVoices& voices);
    // Name, abbreviation, template and instruments; the target's staff and flags stay.
    void CopyData(int nToRow, int nFromRow);
    CStaff* GetStaff(int nRow) const;
    bool HasVisibleMeasures(int nRow) const;
    void HideStaff(int nRow);
    void ShowStaff(int nRow);
    bool IsStaffVisible(int nRow) const;
    // The row of the part's staff with that master index, inserted in master order when
    // missing, not shown.
    int InsertStaveFromMaster(int nMasterIndex);

    std::vector<CMasterSystemInfoStaff> m_Staffs;
    CPart* m_pPart = nullptr;
};

} // namespace vq
