/*
 * Holds the editable values of a MIDI event, such as pitch, time, text or raw bytes, each turned
 * between a number, a text and a control. A control hands its content to ReadControl, which goes
 * through Set or SetValue and changes the parameter alone; UpdateInEvent then passes a changed
 * parameter to the event's SetParam and reads the result back. Most types keep a current and a
 * saved value, and UpdateFromEvent brings both in line with the event. In the list types the item
 * order, the selection and the reading of an index must agree.
 */
#include "MIDI/Events/MidiParam.h"

#include "MIDI/Events/MidiChannelPressure.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "ResourceTables/StringTable.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Setup/MidiInstruments.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq {

namespace {

// Indexed by digit value minus 10, so that 10 is 'a' and 15 is 'f'.
constexpr char kDigitLetters[] = "abcdefghijklmnopqrstuvwxyz";
// The blank belongs to the set because it separates the bytes. Lowercase digits are not in it, so
// "ff" is refused where "FF" is taken.
constexpr char kHexChars[] = "0123456789ABCDEF ";

// Null as soon as the event, its track or the track's part is absent; callers check the result
// before converting times.
const CMidiPart* EventPart(const CMidiTrackEvent* pEvent)
{
    const CMidiTrack* pTrack = pEvent ? pEvent->GetTrack() : nullptr;
    return pTrack ? pTrack->GetPart() : nullptr;
}

// One factory shared by every parameter. Nothing here deletes it, so it has to outlive its use or
// be replaced with null, after which no controls are made or read.
IMidiParamControlFactory* g_pMidiParamControlFactory = nullptr;

} // namespace

void InstallMidiParamControlFactory(IMidiParamControlFactory* pFactory)
{
    g_pMidiParamControlFactory = pFactory;
}

IMidiParamControlFactory* GetMidiParamControlFactory()
{
    return g_pMidiParamControlFactory;
}

CWnd* CMidiParam::CreateControl(const CRect& rect, CWnd* pParent, unsigned int nID)
{
    if (GetControlKind() == kMidiParamNoControl || !g_pMidiParamControlFactory)
        return nullptr;
    return g_pMidiParamControlFactory->CreateParamControl(this, rect, pParent, nID);
}

// Without a window or a factory ReadControl is called with null, so each override has to accept a
// null control and answer false.
bool CMidiParam::UpdateFromControl(CWnd* pWnd)
{
    IMidiParamControl* pControl =
        pWnd && g_pMidiParamControlFactory ? g_pMidiParamControlFactory->GetParamControl(pWnd) : nullptr;
    return ReadControl(pControl);
}

// Colour combo boxes count as well: both kinds report a choice by index. Null is no combo box,
// which lets callers skip a check of their own.
bool CMidiParam::IsCombo(const IMidiParamControl* pControl)
{
    return pControl
           && (pControl->GetControlKind() == kMidiParamComboControl
               || pControl->GetControlKind() == kMidiParamColorComboControl);
}

CMidiParam::CMidiParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex)
    : m_nIndex(nIndex), m_strLabel(strLabel), m_pEvent(pEvent)
{}

CMidiParam::CMidiParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiParam(GetMFCString(nLabelID), pEvent, nIndex)
{}

// The index tells the event which of its parameters is meant, and the time type which clock the
// text follows. Without an event the text is empty.
CString CMidiParam::GetEventText() const
{
    CMidiTrackEvent* pEvent = GetEvent();
    return pEvent ? pEvent->GetParamString(m_nIndex, m_nTimeType) : CString();
}

// The one way from a parameter into its event. An unchanged parameter returns false before
// SetParam, so the operator sees no edit for it.
bool CMidiParam::UpdateInEvent(CScoreOperator* pOperator)
{
    CMidiTrackEvent* pEvent = GetEvent();
    if (!pEvent || !HasChanged())
        return false;
    const bool bResult = pEvent->SetParam(pOperator, this);
    // Done whether or not SetParam succeeded: the event may have refused or adjusted the value,
    // and the parameter has to show what the event now holds.
    UpdateFromEvent();
    return bResult;
}

// The general route by way of the event's text. Types whose text does not read back as their
// number override this and ask the event directly.
void CMidiParam::UpdateFromEvent()
{
    Set(GetEventText());
}

CMidiNumericParam::CMidiNumericParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex,
                                     int nBase)
    : CMidiParam(strLabel, pEvent, nIndex), m_nValue(nValue), m_nSaved(nValue), m_nBase(nBase)
{}

// Value and saved value start equal, so a new parameter does not count as edited.
CMidiNumericParam::CMidiNumericParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex, int nBase)
    : CMidiParam(nLabelID, pEvent, nIndex), m_nValue(nValue), m_nSaved(nValue), m_nBase(nBase)
{}

CString CMidiNumericParam::GetAllowedChars() const
{
    CString strChars("+-0123456789");
    // Adds the letter digits in both cases: base 16 gives a to f and A to F, base 10 none.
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

// Reads the leading number and ignores what follows it: "12abc" gives 12 with bWhole false. A zero
// needs more care, since strtoll also returns 0 when it finds no digits: "abc" fails, while "0",
// "0 " and an empty text pass as 0.
bool CMidiNumericParam::Parse(const CString& strText, int64_t& nNumber, bool& bWhole) const
{
    const char* pBegin = strText.GetString();
    char* pEnd = nullptr;
    // A base outside 2 to 36 falls back to 10, because strtoll has no digits for it.
    nNumber = std::strtoll(pBegin, &pEnd, m_nBase >= 2 && m_nBase <= 36 ? m_nBase : 10);
    bWhole = *pEnd == '\0';
    return nNumber != 0 || *pEnd == '\0' || std::isspace(static_cast<unsigned char>(*pEnd));
}

// Stricter than Parse about zero, which must be the whole text here: "0 " is not valid, although
// Set takes it.
bool CMidiNumericParam::IsValid(const CString& strText) const
{
    int64_t nNumber = 0;
    bool bWhole = false;
    Parse(strText, nNumber, bWhole);
    return nNumber != 0 || bWhole;
}

// A text that does not parse leaves the old value in place.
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
    // The saved value moves only when the event's text could be read; otherwise both values stay
    // as they were.
    if (Set(GetEventText()))
        m_nSaved = m_nValue;
}

// For types that read the event directly. With bFound false, because the event is gone or of
// another type, an edit in progress is dropped and the last saved value comes back; nValue is then
// ignored.
void CMidiNumericParam::TakeFromEvent(bool bFound, int64_t nValue)
{
    if (!bFound) {
        SetValue(m_nSaved);
        return;
    }
    SetValue(nValue);
    // Copied from the stored value and not from nValue, so that whatever SetValue made of the
    // number is the new unchanged state.
    m_nSaved = m_nValue;
}

bool CMidiNumericParam::ReadControl(IMidiParamControl* pControl)
{
    // The index itself is the value, which fits a list that starts at 0. Types with another start
    // or order have their own ReadControl.
    if (IsCombo(pControl)) {
        // A combo box without a chosen item offers nothing to take.
        if (pControl->GetSelectedIndex() < 0)
            return false;
        SetValue(pControl->GetSelectedIndex());
        return true;
    }
    if (pControl && pControl->GetControlKind() == kMidiParamEditControl)
        return Set(pControl->GetControlText());
    return false;
}

// The bounds apply in SetValue; the starting value goes to the base as given.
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

// A format setting of 0 means the parameter has no percent form. Otherwise the hidden setting
// decides: 0 selects percent, and its default of 1 selects plain numbers.
bool CMidiNumericBoundParam::IsPercentMode() const
{
    return m_nFormatSetting != 0 && SymbolSettings::GetHiddenInt(m_nFormatSetting, 1) == 0;
}

CString CMidiNumericBoundParam::GetString() const
{
    // Equal bounds would make the share below a division by zero, so the plain number is shown.
    if (!IsPercentMode() || m_nMax == m_nMin)
        return CMidiNumericParam::GetString();
    const double fShare = double(GetValue() - m_nMin) * 100.0 / double(m_nMax - m_nMin);
    CString strText;
    // Rounded to the nearest percent: 64 in 0 to 127 is 50.39 and shows as "50 %".
    strText.Format("%d %%", static_cast<int>(std::floor(fShare + 0.5)));
    return strText;
}

bool CMidiNumericBoundParam::Set(const CString& strText)
{
    if (IsPercentMode()) {
        const int64_t nPercent = std::strtoll(strText.GetString(), nullptr, GetBase());
        // Multiplied before it is divided, as the integer division would otherwise drop the
        // fraction too early. 50 in 0 to 127 gives 6350 / 100 = 63. A percentage above 100 or
        // below 0 ends at the bound.
        SetValue(m_nMin + (m_nMax - m_nMin) * nPercent / 100);
        return true;
    }
    return CMidiNumericParam::Set(strText);
}

void CMidiNumericBoundParam::SetValue(int64_t nValue)
{
    CMidiNumericParam::SetValue(nValue < m_nMin ? m_nMin : (nValue > m_nMax ? m_nMax : nValue));
}

// Combo lists start at the minimum, so the index counts from there: with a minimum of 1, index 3
// is the value 4. Other controls are read as text by the base.
bool CMidiNumericBoundParam::ReadControl(IMidiParamControl* pControl)
{
    if (!IsCombo(pControl))
        return CMidiNumericParam::ReadControl(pControl);
    if (pControl->GetSelectedIndex() < 0)
        return false;
    SetValue(m_nMin + pControl->GetSelectedIndex());
    return true;
}

// Ascending and with both bounds included, which is the order ReadControl and the selections of
// value minus minimum rely on.
std::vector<CMidiParamControlItem> CMidiNumericBoundParam::GetNumberItems() const
{
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = m_nMin; n <= m_nMax; ++n) {
        CMidiParamControlItem item;
        item.strText.Format("%d", static_cast<int>(n));
        items.push_back(item);
    }
    return items;
}

CMidiTimeParam::CMidiTimeParam(const CString& strLabel, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericParam(strLabel, pEvent ? pEvent->GetAbsDisplayTime() : 0, pEvent, nIndex, 10)
{}

CMidiTimeParam::CMidiTimeParam(uint32_t nLabelID, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericParam(nLabelID, pEvent ? pEvent->GetAbsDisplayTime() : 0, pEvent, nIndex, 10)
{}

// Asked anew by each method that reads or writes text, so one setting switches all time and
// duration fields between plain ticks and measure:beat:tick.
bool CMidiTimeParam::IsTickMode()
{
    return SymbolSettings::GetHiddenInt(CMidiPart::kTickModeProperty, 0) == 1;
}

CString CMidiTimeParam::GetAllowedChars() const
{
    return IsTickMode() ? CString("0123456789") : CString("0123456789:");
}

// Outside tick mode only the event's part can name a measure and beat, so an event without one
// shows an empty text.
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
    // Set first because sscanf leaves the numbers it does not reach untouched: "5" gives 5, 1, 0.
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

// A position typed as measure:beat:tick. Refused text, or an event without a part, leaves the
// value unchanged.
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
    // The text counts measures and beats from 1, the part from 0: "3:2:10" asks for measure 2,
    // beat 1, tick 10.
    SetValue(pPart->GetTimeForMeasureBeat(nMeasure - 1, nBeat - 1, nTick));
    return true;
}

// Takes the absolute time from the event itself, so the result depends neither on the text format
// nor on the tick setting.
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

// A position or length cannot be negative; anything below 0 becomes 0.
void CMidiTimeParam::SetValue(int64_t nValue)
{
    CMidiNumericParam::SetValue(nValue < 0 ? 0 : nValue);
}

CMidiDurationParam::CMidiDurationParam(const CString& strLabel, CMidiNote* pNote, int nIndex)
    : CMidiTimeParam(strLabel, pNote, nIndex)
{
    // The base constructor has filled in the note's start time. Value and saved value are both
    // replaced by the length of the whole tie chain, or the parameter would begin with a time in
    // place of a duration.
    const int64_t nDuration = pNote ? pNote->GetTotalDuration(GetTimeType()) : 0;
    SetValue(nDuration);
    SetSaved(GetValue());
}

CMidiDurationParam::CMidiDurationParam(uint32_t nLabelID, CMidiNote* pNote, int nIndex)
    : CMidiDurationParam(GetMFCString(nLabelID), pNote, nIndex)
{}

// Gives the system that converts the duration and, in nOffset, the event's time in the current
// time type. The offset is set even when the result is null; without an event it is 0.
CMidiSystem* CMidiDurationParam::GetEventSystem(int64_t& nOffset) const
{
    const CMidiTrackEvent* pEvent = GetEvent();
    const CMidiMeasure* pMeasure = pEvent ? pEvent->GetMeasure() : nullptr;
    nOffset = pEvent ? pEvent->GetTime(GetTimeType()) : 0;
    return pMeasure ? pMeasure->GetSystem() : nullptr;
}

CString CMidiDurationParam::GetString() const
{
    if (IsTickMode())
        return CMidiNumericParam::GetString();
    int64_t nOffset = 0;
    const CMidiSystem* pSystem = GetEventSystem(nOffset);
    if (!pSystem)
        return CString();
    int nMeasures = 0;
    int nBeats = 0;
    int nTicks = 0;
    // The offset goes along because the split into measures and beats is made from where the event
    // starts, so equal tick counts can read differently at different places.
    pSystem->GetMeasureBeatDuration(nOffset, GetValue(), nMeasures, nBeats, &nTicks);
    CString strText;
    strText.Format("%d:%d:%04d", nMeasures, nBeats, nTicks);
    return strText;
}

bool CMidiDurationParam::IsValid(const CString& strText) const
{
    if (IsTickMode())
        return CMidiNumericParam::IsValid(strText);
    int nMeasures = 0;
    int nBeats = 0;
    int nTicks = 0;
    ScanMeasureBeatTick(strText, nMeasures, nBeats, nTicks);
    // Zero is allowed here, unlike in a position: these numbers are amounts, and a duration
    // shorter than a measure has 0 measures.
    return nMeasures >= 0 && nBeats >= 0 && nTicks >= 0;
}

bool CMidiDurationParam::Set(const CString& strText)
{
    if (IsTickMode())
        return CMidiNumericParam::Set(strText);
    int64_t nOffset = 0;
    const CMidiSystem* pSystem = GetEventSystem(nOffset);
    if (!pSystem)
        return false;
    int nMeasures = 0;
    int nBeats = 0;
    int nTicks = 0;
    ScanMeasureBeatTick(strText, nMeasures, nBeats, nTicks);
    if (nMeasures < 0 || nBeats < 0 || nTicks < 0)
        return false;
    // No 1 is subtracted as in CMidiTimeParam, since the numbers are counts. The offset must be
    // the same one GetString uses for the text to come back as the same duration.
    SetValue(pSystem->GetTimeForMeasureBeatDuration(nOffset, nMeasures, nBeats, nTicks));
    return true;
}

// The total over the tie chain, matching the constructor. An event that is not a note restores the
// saved value.
void CMidiDurationParam::UpdateFromEvent()
{
    const auto* pNote = dynamic_cast<const CMidiNote*>(GetEvent());
    TakeFromEvent(pNote != nullptr, pNote ? pNote->GetTotalDuration(GetTimeType()) : 0);
}

CMidiPitchParam::CMidiPitchParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, nValue, 0, 127, pEvent, nIndex, 10, 0)
{}

CMidiPitchParam::CMidiPitchParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericBoundParam(nLabelID, nValue, 0, 127, pEvent, nIndex, 10, 0)
{}

void CMidiPitchParam::SetValue(int64_t nValue)
{
    // Narrowed in 64 bits before the cast: 4294967356 cast straight to int would typically turn
    // into 60, a valid pitch. One step beyond each end is enough for ClampPitch to see an
    // out-of-range value.
    CMidiNumericParam::SetValue(CMidiNote::ClampPitch(static_cast<int>(std::clamp<int64_t>(nValue, -1, 128))));
}

void CMidiPitchParam::UpdateFromEvent()
{
    // A key pressure's key is a pitch too: without it the cell would show the old key after
    // its edit.
    if (const auto* pNote = dynamic_cast<const CMidiNote*>(GetEvent()))
        TakeFromEvent(true, pNote->GetPitch());
    else if (const auto* pPressure = dynamic_cast<const CMidiKeyPressure*>(GetEvent()))
        TakeFromEvent(true, pPressure->GetPitch());
    else
        TakeFromEvent(false, 0);
}

// Listed from the highest pitch down, so index 0 is 127 and index 67 is middle C, 60.
// GetControlSelection and ReadControl both mirror with 127 and have to change together with this
// order.
std::vector<CMidiParamControlItem> CMidiPitchParam::GetControlItems() const
{
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = GetMax(); n >= GetMin(); --n)
        items.push_back({CMidiNote::GetReadableNote(static_cast<int>(n)), 0});
    return items;
}

int CMidiPitchParam::GetControlSelection() const
{
    return static_cast<int>(127 - GetValue());
}

// Only a chosen combo item is taken; the base's count from the minimum would run against the
// descending list.
bool CMidiPitchParam::ReadControl(IMidiParamControl* pControl)
{
    if (!IsCombo(pControl) || pControl->GetSelectedIndex() < 0)
        return false;
    SetValue(127 - pControl->GetSelectedIndex());
    return true;
}

namespace {

bool IsInStaffTrack(const CMidiTrackEvent* pEvent)
{
    const CMidiTrack* pTrack = pEvent ? pEvent->GetTrack() : nullptr;
    return pTrack && pTrack->GetCorrespondingStaff();
}

} // namespace

// In a track with a corresponding staff the value is one of 4 voices, elsewhere one of 16
// channels. Range and voice mode are both fixed here from the same test and must stay in step, as
// the voice colours are indexed by the value.
CMidiChannelParam::CMidiChannelParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, nValue, 0, IsInStaffTrack(pEvent) ? 3 : 15, pEvent, nIndex, 10, 0),
      m_bVoiceMode(IsInStaffTrack(pEvent))
{}

CMidiChannelParam::CMidiChannelParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiChannelParam(GetMFCString(nLabelID), nValue, pEvent, nIndex)
{}

void CMidiChannelParam::UpdateFromEvent()
{
    const auto* pEvent = dynamic_cast<const CMidiEvent*>(GetEvent());
    TakeFromEvent(pEvent != nullptr, pEvent ? pEvent->GetVoiceOrChannel() : 0);
}

std::vector<CMidiParamControlItem> CMidiChannelParam::GetControlItems() const
{
    const IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = GetMin(); n <= GetMax(); ++n) {
        CMidiParamControlItem item;
        // Values count from 0, the shown numbers from 1.
        item.strText.Format(" %2u", static_cast<unsigned>(n + 1));
        // Channels take their colour from the instrument manager. Voices take theirs from the
        // application's properties, or from the default table when there is no application object.
        if (!m_bVoiceMode)
            item.nColor = CMidiInstrumentManager::GetChannelColor(static_cast<int>(n));
        else if (pApp)
            item.nColor = pApp->GetPropertyValue_dword(kFirstVoiceColorProperty + static_cast<uint32_t>(n));
        else
            item.nColor = kDefaultVoiceColors[n];
        items.push_back(item);
    }
    return items;
}

int CMidiChannelParam::GetControlSelection() const
{
    return static_cast<int>(GetValue() - GetMin());
}

CMidiInstrumentParam::CMidiInstrumentParam(const CString& strLabel, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, nValue, 0, 127, pEvent, nIndex, 10, 0)
{}

CMidiInstrumentParam::CMidiInstrumentParam(uint32_t nLabelID, int64_t nValue, CMidiTrackEvent* pEvent, int nIndex)
    : CMidiNumericBoundParam(nLabelID, nValue, 0, 127, pEvent, nIndex, 10, 0)
{}

void CMidiInstrumentParam::UpdateFromEvent()
{
    // A program change is asked for its own instrument type first. Other events answer through
    // their assigned instrument, and one without an instrument restores the saved value.
    if (const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(GetEvent())) {
        TakeFromEvent(true, pProgram->GetInstrumentType());
        return;
    }
    const auto* pEvent = dynamic_cast<const CMidiEvent*>(GetEvent());
    const CMidiInstrument* pInstrument = pEvent ? pEvent->GetInstrument() : nullptr;
    TakeFromEvent(pInstrument != nullptr, pInstrument ? pInstrument->GetBasicInstrument() : 0);
}

std::vector<CMidiParamControlItem> CMidiInstrumentParam::GetControlItems() const
{
    const CMidiTrackEvent* pEvent = GetEvent();
    const CMidi* pMidi = pEvent ? pEvent->GetMidi() : nullptr;
    const CInstrumentList* pList = pMidi ? pMidi->GetInstrumentList() : nullptr;
    // The names depend on the document's instrument set; set 0 serves when the event, its document
    // or the list is absent.
    const int nSet = pList ? pList->GetInstrumentSet() : 0;
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = GetMin(); n <= GetMax(); ++n)
        items.push_back({CMidiInstruments::GetInstrName(static_cast<int>(n), nSet), 0});
    return items;
}

int CMidiInstrumentParam::GetControlSelection() const
{
    return static_cast<int>(GetValue() - GetMin());
}

CMidiKeySignatureParam::CMidiKeySignatureParam(const CString& strLabel, CMidiMetaKeySignature* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, pEvent ? pEvent->GetKey() : 0, -CMidiMetaKeySignature::kMaxAccidentals,
                             CMidiMetaKeySignature::kMaxAccidentals, pEvent, nIndex, 10, 0)
{}

CMidiKeySignatureParam::CMidiKeySignatureParam(uint32_t nLabelID, CMidiMetaKeySignature* pEvent, int nIndex)
    : CMidiKeySignatureParam(GetMFCString(nLabelID), pEvent, nIndex)
{}

// The sign picks the accidental and the number is shown without it: -3 is "3 b", 2 is "2 #" and 0
// is "C".
CString CMidiKeySignatureParam::GetKeyText(int64_t nKey)
{
    CString strText;
    if (nKey < 0)
        strText.Format("%d b", static_cast<int>(-nKey));
    else if (nKey > 0)
        strText.Format("%d #", static_cast<int>(nKey));
    else
        strText = "C";
    return strText;
}

CString CMidiKeySignatureParam::GetString() const
{
    return GetKeyText(GetValue());
}

// Reads the key as a number, because the shown text loses its sign: "3 b" would parse as 3, which
// means sharps.
void CMidiKeySignatureParam::UpdateFromEvent()
{
    const auto* pKey = dynamic_cast<const CMidiMetaKeySignature*>(GetEvent());
    TakeFromEvent(pKey != nullptr, pKey ? pKey->GetKey() : 0);
}

std::vector<CMidiParamControlItem> CMidiKeySignatureParam::GetControlItems() const
{
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = GetMin(); n <= GetMax(); ++n)
        items.push_back({GetKeyText(n), 0});
    return items;
}

// The list runs from the most flats to the most sharps, so key 0 sits at index kMaxAccidentals.
// ReadControl subtracts the same constant.
int CMidiKeySignatureParam::GetControlSelection() const
{
    return static_cast<int>(GetValue() + CMidiMetaKeySignature::kMaxAccidentals);
}

bool CMidiKeySignatureParam::ReadControl(IMidiParamControl* pControl)
{
    if (!IsCombo(pControl) || pControl->GetSelectedIndex() < 0)
        return false;
    SetValue(pControl->GetSelectedIndex() - CMidiMetaKeySignature::kMaxAccidentals);
    return true;
}

CMidiTonalityParam::CMidiTonalityParam(const CString& strLabel, CMidiMetaKeySignature* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, pEvent ? pEvent->GetTonality() : 0, CMidiMetaKeySignature::kMajor,
                             CMidiMetaKeySignature::kMinor, pEvent, nIndex, 10, 0)
{}

CMidiTonalityParam::CMidiTonalityParam(uint32_t nLabelID, CMidiMetaKeySignature* pEvent, int nIndex)
    : CMidiTonalityParam(GetMFCString(nLabelID), pEvent, nIndex)
{}

CString CMidiTonalityParam::GetString() const
{
    return GetMFCString(GetValue() == 0 ? kMajorID : kMinorID);
}

void CMidiTonalityParam::UpdateFromEvent()
{
    const auto* pKey = dynamic_cast<const CMidiMetaKeySignature*>(GetEvent());
    TakeFromEvent(pKey != nullptr, pKey ? pKey->GetTonality() : 0);
}

// Major has to come first: the selection is the value minus kMajor, and the inherited ReadControl
// adds the index to that minimum.
std::vector<CMidiParamControlItem> CMidiTonalityParam::GetControlItems() const
{
    return {{GetMFCString(kMajorID), 0}, {GetMFCString(kMinorID), 0}};
}

int CMidiTonalityParam::GetControlSelection() const
{
    return static_cast<int>(GetValue() - GetMin());
}

namespace {

constexpr int64_t kMetrumNumeratorMax = 32;
constexpr int64_t kMetrumDenominatorMax = 64;

int64_t MetrumField(const CMidiTimeSignature* pEvent, bool bNumerator)
{
    // A time signature's own default, 4/4.
    if (!pEvent)
        return 4;
    const CMidiTimeSignatureData data = pEvent->GetSignature();
    return bNumerator ? data.nNumerator : data.nDenominator;
}

} // namespace

CMidiMetrumNumerator::CMidiMetrumNumerator(const CString& strLabel, CMidiTimeSignature* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, MetrumField(pEvent, true), 1, kMetrumNumeratorMax, pEvent, nIndex, 10, 0)
{}

CMidiMetrumNumerator::CMidiMetrumNumerator(uint32_t nLabelID, CMidiTimeSignature* pEvent, int nIndex)
    : CMidiMetrumNumerator(GetMFCString(nLabelID), pEvent, nIndex)
{}

// The 4 that MetrumField returns for null is not used here, since TakeFromEvent then goes back to
// the saved value; it matters for the constructors.
void CMidiMetrumNumerator::UpdateFromEvent()
{
    const auto* pTime = dynamic_cast<const CMidiTimeSignature*>(GetEvent());
    TakeFromEvent(pTime != nullptr, MetrumField(pTime, true));
}

int CMidiMetrumNumerator::GetControlSelection() const
{
    return static_cast<int>(GetValue() - GetMin());
}

CMidiMetrumDenominator::CMidiMetrumDenominator(const CString& strLabel, CMidiTimeSignature* pEvent, int nIndex)
    : CMidiNumericBoundParam(strLabel, MetrumField(pEvent, false), 1, kMetrumDenominatorMax, pEvent, nIndex, 10, 0)
{}

CMidiMetrumDenominator::CMidiMetrumDenominator(uint32_t nLabelID, CMidiTimeSignature* pEvent, int nIndex)
    : CMidiMetrumDenominator(GetMFCString(nLabelID), pEvent, nIndex)
{}

void CMidiMetrumDenominator::UpdateFromEvent()
{
    const auto* pTime = dynamic_cast<const CMidiTimeSignature*>(GetEvent());
    TakeFromEvent(pTime != nullptr, MetrumField(pTime, false));
}

// Only powers of two are offered, 1 to 64 in seven items, so an index is an exponent and not an
// offset from the minimum.
std::vector<CMidiParamControlItem> CMidiMetrumDenominator::GetControlItems() const
{
    std::vector<CMidiParamControlItem> items;
    for (int64_t n = 1; n <= GetMax(); n *= 2) {
        CMidiParamControlItem item;
        item.strText.Format("%d", static_cast<int>(n));
        items.push_back(item);
    }
    return items;
}

int CMidiMetrumDenominator::GetControlSelection() const
{
    int nIndex = 0;
    for (int64_t n = 1; n <= GetMax(); n *= 2, ++nIndex) {
        if (n == GetValue())
            return nIndex;
    }
    // A value inside the range that is no power of two, such as 6, has no item and selects
    // nothing.
    return -1;
}

// The inverse of GetControlSelection: index 3 gives 1 << 3 = 8. Capping the exponent at 30 keeps
// the shift well inside 64 bits before SetValue clamps the result.
bool CMidiMetrumDenominator::ReadControl(IMidiParamControl* pControl)
{
    if (!IsCombo(pControl) || pControl->GetSelectedIndex() < 0)
        return false;
    // An index past the list's end is clamped like any value beyond the maximum.
    SetValue(int64_t{1} << std::min(pControl->GetSelectedIndex(), 30));
    return true;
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
    // A negative maximum means no limit; a longer text is cut and still accepted.
    m_strText = m_nMaxLength >= 0 && strText.GetLength() > m_nMaxLength ? strText.Left(m_nMaxLength) : strText;
    return true;
}

bool CMidiStringParam::HasChanged() const
{
    // The lengths are compared first, so memcmp runs only over equally long texts and stays inside
    // both. It also sees differences behind an embedded zero character.
    return m_strText.GetLength() != m_strSaved.GetLength()
           || std::memcmp(m_strText.GetString(), m_strSaved.GetString(), size_t(m_strText.GetLength())) != 0;
}

void CMidiStringParam::UpdateFromEvent()
{
    // The event's text is taken whole; the maximum length applies to Set.
    m_strText = GetEventText();
    m_strSaved = m_strText;
}

bool CMidiStringParam::ReadControl(IMidiParamControl* pControl)
{
    if (!pControl || pControl->GetControlKind() != kMidiParamEditControl)
        return false;
    return Set(pControl->GetControlText());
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

// A null pointer or a count of 0 or less leaves the data empty.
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
        // Two digits and a blank for each byte, the last one included: 240 and 5 give "F0 05 ".
        strByte.Format("%02X ", b);
        strText += strByte;
    }
    return strText;
}

bool CMidiHexDataParam::IsValid(const CString& strText) const
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        // strchr also finds the terminator of kHexChars, so a zero character inside the text has
        // to be excluded separately.
        if (!std::strchr(kHexChars, strText[i]) || strText[i] == '\0')
            return false;
    }
    return true;
}

// Splits the text at blanks, and each token of one or two digits is a byte: "F0 5 7F" gives 240,
// 5, 127. An empty text gives no bytes.
bool CMidiHexDataParam::Set(const CString& strText)
{
    if (!IsValid(strText))
        return false;
    // Collected apart from m_bytes, so that a token refused halfway leaves the old data whole.
    std::vector<uint8_t> bytes;
    const char* p = strText.GetString();
    while (*p) {
        while (*p == ' ')
            ++p;
        const char* pStart = p;
        while (*p && *p != ' ')
            ++p;
        const long nDigits = p - pStart;
        // Reached when the text ends in blanks, as the text from GetString does; the outer loop
        // then stops at the terminator.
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

// The bytes come by way of the event's text, so that text has to keep to the format Set accepts:
// uppercase digits, with blanks between the bytes.
void CMidiHexDataParam::UpdateFromEvent()
{
    Set(GetEventText());
    m_saved = m_bytes;
}

bool CMidiHexDataParam::ReadControl(IMidiParamControl* pControl)
{
    if (!pControl || pControl->GetControlKind() != kMidiParamEditControl)
        return false;
    return Set(pControl->GetControlText());
}

} // namespace vq
