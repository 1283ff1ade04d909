#include "MIDI/Events/MidiParam.h"

#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Score/SymbolSettings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

constexpr char kDigitLetters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr char kHexChars[] = "0123456789ABCDEF ";

const CMidiPart* EventPart(const CMidiTrackEvent* pEvent)
{
    const CMidiTrack* pTrack = pEvent ? pEvent->GetTrack() : nullptr;
    return pTrack ? pTrack->GetPart() : nullptr;
}

} // namespace

CMidiParam::CMidiParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex)
    : m_nIndex(nIndex), m_strLabel(strLabel), m_pEvent(pEvent)
{}

CMidiParam::CMidiParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiParam(GetMFCString(nLabelID), pEvent, nIndex)
{}

CString CMidiParam::GetEventText() const
{
    CMidiTrackEvent* pEvent = GetEvent();
    return pEvent ? pEvent->GetParamString(m_nIndex, m_nTimeType) : CString();
}

bool CMidiParam::UpdateInEvent(CScoreOperator* pOperator)
{
    CMidiTrackEvent* pEvent = GetEvent();
    if (!pEvent || !HasChanged())
        return false;
    const bool bResult = pEvent->SetParam(pOperator, this);
    UpdateFromEvent();
    return bResult;
}

void CMidiParam::UpdateFromEvent()
{
    Set(GetEventText());
}

CMidiNumericParam::CMidiNumericParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex,
                                     int nBase)
    : CMidiParam(strLabel, pEvent, nIndex), m_nValue(nValue), m_nSaved(nValue), m_nBase(nBase)
{}

CMidiNumericParam::CMidiNumericParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex, int nBase)
    : CMidiParam(nLabelID, pEvent, nIndex), m_nValue(nValue), m_nSaved(nValue), m_nBase(nBase)
{}

CString CMidiNumericParam::GetAllowedChars() const
{
    CString strChars("+-0123456789");
    for (int d = 10; d < m_nBase && d < 36; ++d) {
        strChars += kDigitLetters[d - 10];
        strChars += static_cast<char>(std::toupper(kDigitLetters[d - 10]));
    }
    return strChars;
}

CString CMidiNumericParam::GetString() const
{
    CString strText;
    strText.Format("%d", static_cast<int>(m_nValue));
    return strText;
}

bool CMidiNumericParam::Parse(const CString& strText, int64_t& nNumber, bool& bWhole) const
{
    const char* pBegin = strText.GetString();
    char* pEnd = nullptr;
    nNumber = std::strtoll(pBegin, &pEnd, m_nBase >= 2 && m_nBase <= 36 ? m_nBase : 10);
    bWhole = *pEnd == '\0';
    return nNumber != 0 || *pEnd == '\0' || std::isspace(static_cast<unsigned char>(*pEnd));
}

bool CMidiNumericParam::IsValid(const CString& strText) const
{
    int64_t nNumber = 0;
    bool bWhole = false;
    Parse(strText, nNumber, bWhole);
    return nNumber != 0 || bWhole;
}

bool CMidiNumericParam::Set(const CString& strText)
{
    int64_t nNumber = 0;
    bool bWhole = false;
    if (!Parse(strText, nNumber, bWhole))
        return false;
    SetValue(nNumber);
    return true;
}

void CMidiNumericParam::UpdateFromEvent()
{
    if (Set(GetEventText()))
        m_nSaved = m_nValue;
}

CMidiNumericBoundParam::CMidiNumericBoundParam(const CString& strLabel, int64_t nValue, int64_t nMin, int64_t nMax,
                                               CMidiTrackEvent* pEvent, int nIndex, int nBase, uint32_t nFormatSetting)
    : CMidiNumericParam(strLabel, nValue, pEvent, nIndex, nBase), m_nMin(nMin), m_nMax(nMax),
      m_nFormatSetting(nFormatSetting)
{}

CMidiNumericBoundParam::CMidiNumericBoundParam(uint32_t nLabelID, int64_t nValue, int64_t nMin, int64_t nMax,
                                               CMidiTrackEvent* pEvent, int nIndex, int nBase, uint32_t nFormatSetting)
    : CMidiNumericParam(nLabelID, nValue, pEvent, nIndex, nBase), m_nMin(nMin), m_nMax(nMax),
      m_nFormatSetting(nFormatSetting)
{}

bool CMidiNumericBoundParam::IsPercentMode() const
{
    return m_nFormatSetting != 0 && SymbolSettings::GetHiddenInt(m_nFormatSetting, 1) == 0;
}

CString CMidiNumericBoundParam::GetString() const
{
    if (!IsPercentMode() || m_nMax == m_nMin)
        return CMidiNumericParam::GetString();
    const double fShare = double(GetValue() - m_nMin) * 100.0 / double(m_nMax - m_nMin);
    CString strText;
    strText.Format("%d %%", static_cast<int>(std::floor(fShare + 0.5)));
    return strText;
}

bool CMidiNumericBoundParam::Set(const CString& strText)
{
    if (IsPercentMode()) {
        const int64_t nPercent = std::strtoll(strText.GetString(), nullptr, GetBase());
        SetValue(m_nMin + (m_nMax - m_nMin) * nPercent / 100);
        return true;
    }
    return CMidiNumericParam::Set(strText);
}

void CMidiNumericBoundParam::SetValue(int64_t nValue)
{
    CMidiNumericParam::SetValue(nValue < m_nMin ? m_nMin : (nValue > m_nMax ? m_nMax : nValue));
}

CMidiTimeParam::CMidiTimeParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericParam(strLabel, pEvent ? pEvent->GetAbsDisplayTime() : 0, pEvent, nIndex, 10)
{}

CMidiTimeParam::CMidiTimeParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericParam(nLabelID, pEvent ? pEvent->GetAbsDisplayTime() : 0, pEvent, nIndex, 10)
{}

bool CMidiTimeParam::IsTickMode()
{
    return SymbolSettings::GetHiddenInt(CMidiPart::kTickModeProperty, 0) == 1;
}

CString CMidiTimeParam::GetAllowedChars() const
{
    return IsTickMode() ? CString("0123456789") : CString("0123456789:");
}

CString CMidiTimeParam::GetString() const
{
    if (IsTickMode())
        return CMidiNumericParam::GetString();
    const CMidiPart* pPart = EventPart(GetEvent());
    return pPart ? pPart->GetStringForTime(GetValue()) : CString();
}

namespace {

// measure:beat:tick, the numbers the text lacks taken as measure 1, beat 1, tick 0.
void ScanMeasureBeatTick(const CString& strText, int& nMeasure, int& nBeat, int& nTick)
{
    nMeasure = 1;
    nBeat = 1;
    nTick = 0;
    std::sscanf(strText.GetString(), "%d:%d:%d", &nMeasure, &nBeat, &nTick);
}

} // namespace

bool CMidiTimeParam::IsValid(const CString& strText) const
{
    if (IsTickMode())
        return CMidiNumericParam::IsValid(strText);
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    ScanMeasureBeatTick(strText, nMeasure, nBeat, nTick);
    return nMeasure > 0 && nBeat > 0 && nTick >= 0;
}

bool CMidiTimeParam::Set(const CString& strText)
{
    if (IsTickMode())
        return CMidiNumericParam::Set(strText);
    const CMidiPart* pPart = EventPart(GetEvent());
    if (!pPart)
        return false;
    int nMeasure = 0;
    int nBeat = 0;
    int nTick = 0;
    ScanMeasureBeatTick(strText, nMeasure, nBeat, nTick);
    if (nMeasure <= 0 || nBeat <= 0 || nTick < 0)
        return false;
    SetValue(pPart->GetTimeForMeasureBeat(nMeasure - 1, nBeat - 1, nTick));
    return true;
}

void CMidiTimeParam::UpdateFromEvent()
{
    const CMidiTrackEvent* pEvent = GetEvent();
    if (!pEvent) {
        SetValue(GetSaved());
        return;
    }
    SetValue(pEvent->GetAbsTime(GetTimeType()));
    SetSaved(GetValue());
}

void CMidiTimeParam::SetValue(int64_t nValue)
{
    CMidiNumericParam::SetValue(nValue < 0 ? 0 : nValue);
}

CMidiStringParam::CMidiStringParam(const CString& strLabel, const CString& strText, CMidiTrackEvent* pEvent, int nIndex,
                                   int nMaxLength)
    : CMidiParam(strLabel, pEvent, nIndex), m_strText(strText), m_strSaved(strText), m_nMaxLength(nMaxLength)
{}

CMidiStringParam::CMidiStringParam(uint32_t nLabelID, const CString& strText, CMidiTrackEvent* pEvent, int nIndex,
                                   int nMaxLength)
    : CMidiParam(nLabelID, pEvent, nIndex), m_strText(strText), m_strSaved(strText), m_nMaxLength(nMaxLength)
{}

bool CMidiStringParam::Set(const CString& strText)
{
    m_strText = m_nMaxLength >= 0 && strText.GetLength() > m_nMaxLength ? strText.Left(m_nMaxLength) : strText;
    return true;
}

bool CMidiStringParam::HasChanged() const
{
    return m_strText.GetLength() != m_strSaved.GetLength()
           || std::memcmp(m_strText.GetString(), m_strSaved.GetString(), size_t(m_strText.GetLength())) != 0;
}

void CMidiStringParam::UpdateFromEvent()
{
    m_strText = GetEventText();
    m_strSaved = m_strText;
}

CMidiHexDataParam::CMidiHexDataParam(const CString& strLabel, int nCount, const uint8_t* pBytes,
                                     CMidiTrackEvent* pEvent, int nIndex, int nLengthLimit)
    : CMidiParam(strLabel, pEvent, nIndex), m_nLengthLimit(nLengthLimit)
{
    SetValue(nCount, pBytes);
    m_saved = m_bytes;
}

CMidiHexDataParam::CMidiHexDataParam(uint32_t nLabelID, int nCount, const uint8_t* pBytes, CMidiTrackEvent* pEvent,
                                     int nIndex, int nLengthLimit)
    : CMidiParam(nLabelID, pEvent, nIndex), m_nLengthLimit(nLengthLimit)
{
    SetValue(nCount, pBytes);
    m_saved = m_bytes;
}

void CMidiHexDataParam::SetValue(int nCount, const uint8_t* pBytes)
{
    m_bytes.clear();
    if (nCount > 0 && pBytes)
        m_bytes.assign(pBytes, pBytes + nCount);
}

CString CMidiHexDataParam::GetAllowedChars() const
{
    return CString(kHexChars);
}

CString CMidiHexDataParam::GetString() const
{
    CString strText;
    for (const uint8_t b : m_bytes) {
        CString strByte;
        strByte.Format("%02X ", b);
        strText += strByte;
    }
    return strText;
}

bool CMidiHexDataParam::IsValid(const CString& strText) const
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (!std::strchr(kHexChars, strText[i]) || strText[i] == '\0')
            return false;
    }
    return true;
}

bool CMidiHexDataParam::Set(const CString& strText)
{
    if (!IsValid(strText))
        return false;
    std::vector<uint8_t> bytes;
    const char* p = strText.GetString();
    while (*p) {
        while (*p == ' ')
            ++p;
        const char* pStart = p;
        while (*p && *p != ' ')
            ++p;
        const long nDigits = p - pStart;
        if (nDigits == 0)
            continue;
        // A token holds one byte; three digits or more cannot.
        if (nDigits > 2)
            return false;
        bytes.push_back(static_cast<uint8_t>(std::strtoul(CString(pStart, int(nDigits)).GetString(), nullptr, 16)));
    }
    m_bytes = bytes;
    return true;
}

void CMidiHexDataParam::UpdateFromEvent()
{
    Set(GetEventText());
    m_saved = m_bytes;
}

} // namespace vq
