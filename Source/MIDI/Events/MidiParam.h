#pragma once
// The value of one cell of the event list: an event's parameter, addressed by its column index,
// with the text the list shows, the text's validation and parsing, and the way back into the
// event. The edit controls that show them belong to the MIDI views.

#include "MIDI/Events/MidiParamControl.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <vector>

namespace vq {

class CMidiMetaKeySignature;
class CMidiNote;
class CMidiSystem;
class CMidiTimeSignature;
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

    // The editor the value wants, its items in list order and the item chosen (-1: none).
    virtual MidiParamControlKind GetControlKind() const { return kMidiParamNoControl; }
    virtual std::vector<CMidiParamControlItem> GetControlItems() const { return {}; }
    virtual int GetControlSelection() const { return -1; }
    // Built by the window layer's factory; none without one, or for a value without editor.
    CWnd* CreateControl(const CRect& rect, CWnd* pParent, unsigned int nID);
    // Takes the editor's choice or text; false keeps the focus in the editor.
    bool UpdateFromControl(IMidiParamControl* pControl) { return ReadControl(pControl); }
    // A window of the factory's; any other window is no editor.
    bool UpdateFromControl(CWnd* pWnd);

    int GetIndex() const { return m_nIndex; }
    const CString& GetLabel() const { return m_strLabel; }
    MidiTimeType GetTimeType() const { return m_nTimeType; }
    void SetTimeType(MidiTimeType nType) { m_nTimeType = nType; }

protected:
    CString GetEventText() const;
    // Every value takes any editor.
    virtual bool ReadControl(IMidiParamControl*) { return true; }
    static bool IsCombo(const IMidiParamControl* pControl);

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
    MidiParamControlKind GetControlKind() const override { return kMidiParamEditControl; }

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
    // Value and saved value from the event, or the value back to the saved one.
    void TakeFromEvent(bool bFound, int64_t nValue);
    // A combo box gives its chosen index, an edit its text.
    bool ReadControl(IMidiParamControl* pControl) override;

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

protected:
    // A combo box lists the values from the minimum on.
    bool ReadControl(IMidiParamControl* pControl) override;
    // "%d" of every value from the minimum to the maximum.
    std::vector<CMidiParamControlItem> GetNumberItems() const;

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

// A note's whole duration over its tie chain, as measures, beats and ticks counted by the time
// signatures from the note's system on ("0:1:0000" a quarter in 4/4), or in tick mode as ticks.
class CMidiDurationParam : public CMidiTimeParam
{
public:
    CMidiDurationParam(const CString& strLabel, CMidiNote* pNote, int nIndex);
    CMidiDurationParam(uint32_t nLabelID, CMidiNote* pNote, int nIndex);

    CString GetString() const override;
    bool IsValid(const CString& strText) const override;
    bool Set(const CString& strText) override;
    void UpdateFromEvent() override;

private:
    // The system of the event's measure, and the event's offset in it of the time type.
    CMidiSystem* GetEventSystem(int64_t& nOffset) const;
};

// A pitch chosen by note name, the highest first.
class CMidiPitchParam : public CMidiNumericBoundParam
{
public:
    CMidiPitchParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);
    CMidiPitchParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    void UpdateFromEvent() override;
    void SetValue(int64_t nValue) override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    int GetControlSelection() const override;

protected:
    bool ReadControl(IMidiParamControl* pControl) override;
};

// A channel 0 to 15, or in a track with a staff a voice 0 to 3, each in its colour.
class CMidiChannelParam : public CMidiNumericBoundParam
{
public:
    // The voice colours' settings, and what they hold without settings.
    static constexpr uint32_t kFirstVoiceColorProperty = 1554;
    static constexpr uint32_t kDefaultVoiceColors[4] = {0x000000, 0x0000CC, 0x00CC00, 0xCC0000};

    CMidiChannelParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);
    CMidiChannelParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamColorComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    int GetControlSelection() const override;
    bool IsVoiceMode() const { return m_bVoiceMode; }

private:
    bool m_bVoiceMode;
};

// A program, listed by the names of the document's set.
class CMidiInstrumentParam : public CMidiNumericBoundParam
{
public:
    CMidiInstrumentParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);
    CMidiInstrumentParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    int GetControlSelection() const override;
};

// The key of a key signature, -7 (seven flats) to 7 (seven sharps).
class CMidiKeySignatureParam : public CMidiNumericBoundParam
{
public:
    CMidiKeySignatureParam(const CString& strLabel, CMidiMetaKeySignature* pEvent, int nIndex);
    CMidiKeySignatureParam(uint32_t nLabelID, CMidiMetaKeySignature* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    // "3 b", "C", "2 #".
    CString GetString() const override;
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    int GetControlSelection() const override;
    static CString GetKeyText(int64_t nKey);

protected:
    bool ReadControl(IMidiParamControl* pControl) override;
};

// Major (0) or minor (1).
class CMidiTonalityParam : public CMidiNumericBoundParam
{
public:
    static constexpr uint32_t kMajorID = 44141;
    static constexpr uint32_t kMinorID = 44142;

    CMidiTonalityParam(const CString& strLabel, CMidiMetaKeySignature* pEvent, int nIndex);
    CMidiTonalityParam(uint32_t nLabelID, CMidiMetaKeySignature* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    CString GetString() const override;
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    int GetControlSelection() const override;
};

// The beats of a time signature, 1 to 32.
class CMidiMetrumNumerator : public CMidiNumericBoundParam
{
public:
    CMidiMetrumNumerator(const CString& strLabel, CMidiTimeSignature* pEvent, int nIndex);
    CMidiMetrumNumerator(uint32_t nLabelID, CMidiTimeSignature* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override { return GetNumberItems(); }
    int GetControlSelection() const override;
};

// The beat value of a time signature, a power of two from 1 to 64.
class CMidiMetrumDenominator : public CMidiNumericBoundParam
{
public:
    CMidiMetrumDenominator(const CString& strLabel, CMidiTimeSignature* pEvent, int nIndex);
    CMidiMetrumDenominator(uint32_t nLabelID, CMidiTimeSignature* pEvent, int nIndex);

    CString GetAllowedChars() const override { return CString(); }
    void UpdateFromEvent() override;
    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    std::vector<CMidiParamControlItem> GetControlItems() const override;
    // None for a value that is no power of two.
    int GetControlSelection() const override;

protected:
    bool ReadControl(IMidiParamControl* pControl) override;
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
    MidiParamControlKind GetControlKind() const override { return kMidiParamEditControl; }

protected:
    bool ReadControl(IMidiParamControl* pControl) override;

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
    MidiParamControlKind GetControlKind() const override { return kMidiParamEditControl; }

    void SetValue(int nCount, const uint8_t* pBytes);
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    int GetLengthLimit() const { return m_nLengthLimit; }

protected:
    bool ReadControl(IMidiParamControl* pControl) override;

private:
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_saved;
    int32_t m_nLengthLimit;
};

} // namespace vq
