#pragma once
// The value of one cell of the event list: an event's parameter, addressed by its column index,
// with the text the list shows, the text's validation and parsing, and the way back into the
// event. The edit controls that show them belong to the MIDI views.

#include "MIDI/Events/MidiTrackEvent.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class CScoreOperator;

class CMidiParam
{
public:
    CMidiParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex);
    CMidiParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex);
    virtual ~CMidiParam() = default;
    CMidiParam(const CMidiParam&) = delete;
    CMidiParam& operator=(const CMidiParam&) = delete;

    virtual CMidiTrackEvent* GetEvent() const { return m_pEvent; }
    // Empty: any character.
    virtual CString GetAllowedChars() const { return CString(); }
    virtual CString GetString() const { return CString(); }
    virtual bool IsValid(const CString& strText) const = 0;
    virtual bool Set(const CString& strText) = 0;
    virtual bool HasChanged() const { return true; }
    // A changed value goes into the event through its SetParam; the answer is SetParam's.
    virtual bool UpdateInEvent(CScoreOperator* pOperator);
    // Takes the event's text of this column.
    virtual void UpdateFromEvent();

    int GetIndex() const { return m_nIndex; }
    const CString& GetLabel() const { return m_strLabel; }
    MidiTimeType GetTimeType() const { return m_nTimeType; }
    void SetTimeType(MidiTimeType nType) { m_nTimeType = nType; }

protected:
    CString GetEventText() const;

private:
    int32_t m_nIndex;
    CString m_strLabel;
    CMidiTrackEvent* m_pEvent;
    MidiTimeType m_nTimeType = kMidiDisplayTime;
};

class CMidiNumericParam : public CMidiParam
{
public:
    CMidiNumericParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex, int nBase);
    CMidiNumericParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex, int nBase);

    CString GetAllowedChars() const override;
    CString GetString() const override;
    // A number in the base, leading blanks and a sign allowed, trailing characters ignored; a
    // text whose number is 0 is valid only when nothing but the number was read.
    bool IsValid(const CString& strText) const override;
    bool Set(const CString& strText) override;
    bool HasChanged() const override { return m_nValue != m_nSaved; }
    void UpdateFromEvent() override;

    int64_t GetValue() const { return m_nValue; }
    virtual bool IsInRange(int64_t) const { return true; }
    virtual void SetValue(int64_t nValue) { m_nValue = nValue; }
    int GetBase() const { return m_nBase; }

protected:
    // The number of the text and whether the text may be taken: false for a 0 that ended at a
    // character other than a blank or the end.
    bool Parse(const CString& strText, int64_t& nNumber, bool& bWhole) const;
    void SetSaved(int64_t nValue) { m_nSaved = nValue; }
    int64_t GetSaved() const { return m_nSaved; }

private:
    int64_t m_nValue;
    int64_t m_nSaved;
    int32_t m_nBase;
};

class CMidiNumericBoundParam : public CMidiNumericParam
{
public:
    // The initial value is kept as given; later values are clamped.
    CMidiNumericBoundParam(const CString& strLabel, int64_t nValue, int64_t nMin, int64_t nMax, CMidiTrackEvent* pEvent,
                           int nIndex, int nBase, uint32_t nFormatSetting);
    CMidiNumericBoundParam(uint32_t nLabelID, int64_t nValue, int64_t nMin, int64_t nMax, CMidiTrackEvent* pEvent,
                           int nIndex, int nBase, uint32_t nFormatSetting);

    // In percent mode the value shows as its share of the range.
    CString GetString() const override;
    bool Set(const CString& strText) override;
    bool IsInRange(int64_t nValue) const override { return m_nMin <= nValue && nValue <= m_nMax; }
    void SetValue(int64_t nValue) override;

    int64_t GetMin() const { return m_nMin; }
    int64_t GetMax() const { return m_nMax; }
    // The format setting is a global hidden property that selects percent when it is 0.
    bool IsPercentMode() const;

private:
    int64_t m_nMin;
    int64_t m_nMax;
    uint32_t m_nFormatSetting;
};

// An absolute time of the event, as measure:beat:tick or, in tick mode, as ticks.
class CMidiTimeParam : public CMidiNumericParam
{
public:
    CMidiTimeParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex);
    CMidiTimeParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex);

    CString GetAllowedChars() const override;
    CString GetString() const override;
    bool IsValid(const CString& strText) const override;
    bool Set(const CString& strText) override;
    void UpdateFromEvent() override;
    // Negative values are stored as 0.
    void SetValue(int64_t nValue) override;

    // The hidden setting that shows times as plain tick counts when 1.
    static bool IsTickMode();
};

class CMidiStringParam : public CMidiParam
{
public:
    CMidiStringParam(const CString& strLabel, const CString& strText, CMidiTrackEvent* pEvent, int nIndex,
                     int nMaxLength);
    CMidiStringParam(uint32_t nLabelID, const CString& strText, CMidiTrackEvent* pEvent, int nIndex, int nMaxLength);

    CString GetString() const override { return m_strText; }
    bool IsValid(const CString&) const override { return true; }
    // Cut to the maximum length when there is one.
    bool Set(const CString& strText) override;
    bool HasChanged() const override;
    void UpdateFromEvent() override;

private:
    CString m_strText;
    CString m_strSaved;
    int32_t m_nMaxLength;
};

class CMidiHexDataParam : public CMidiParam
{
public:
    CMidiHexDataParam(const CString& strLabel, int nCount, const uint8_t* pBytes, CMidiTrackEvent* pEvent, int nIndex,
                      int nLengthLimit);
    CMidiHexDataParam(uint32_t nLabelID, int nCount, const uint8_t* pBytes, CMidiTrackEvent* pEvent, int nIndex,
                      int nLengthLimit);

    CString GetAllowedChars() const override;
    // Each byte as "%02X ".
    CString GetString() const override;
    bool IsValid(const CString& strText) const override;
    // Tokens of one or two hexadecimal digits, one byte each; a longer token is refused.
    bool Set(const CString& strText) override;
    bool HasChanged() const override { return m_bytes != m_saved; }
    void UpdateFromEvent() override;

    void SetValue(int nCount, const uint8_t* pBytes);
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    int GetLengthLimit() const { return m_nLengthLimit; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_saved;
    int32_t m_nLengthLimit;
};

} // namespace vq
