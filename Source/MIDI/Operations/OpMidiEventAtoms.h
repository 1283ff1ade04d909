#pragma once
// Atoms that change the data of one channel event: its values, its instrument and its channel.
// They share one road: the event's ids, the values before and after, and the class's way of
// applying them; the inverse swaps the two value sets.

#include "MIDI/Operations/MidiAtomOperation.h"

#include <array>
#include <cstdint>
#include <memory>

namespace vq {

class CMidiChannelPressure;
class CMidiControlEvent;
class CMidiEvent;
class CMidiInstrument;
class CMidiKeyPressure;
class CMidiPitchBend;
class CMidiProgramChange;

class COpMidiEventValueChg : public CMidiAtomOperation
{
public:
    using Values = std::array<int64_t, 3>;

    std::unique_ptr<COperation> CreateInverted() override;
    // False, changing nothing, when the ids no longer find an event of the atom's class.
    bool Execute() override;

    const Values& GetOldValues() const { return m_old; }
    const Values& GetNewValues() const { return m_new; }

protected:
    COpMidiEventValueChg();
    void Init(CMidiTrackEvent* pEvent, const Values& oldValues, const Values& newValues);
    virtual std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const = 0;
    virtual bool Apply(CMidiTrackEvent* pEvent, const Values& values) = 0;

    Values m_old{};
    Values m_new{};
};

class COpMidiControlChg : public COpMidiEventValueChg
{
public:
    COpMidiControlChg(CMidiControlEvent* pEvent, int nNumber, int nValue);
    static bool DoIt(CMidiControlEvent* pEvent, int nNumber, int nValue);

protected:
    COpMidiControlChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// A program and the default flag; a default program change carries its instrument's program.
class COpMidiPChChg : public COpMidiEventValueChg
{
public:
    COpMidiPChChg(CMidiProgramChange* pEvent, uint8_t nProgram, bool bDefault);
    static bool DoIt(CMidiProgramChange* pEvent, uint8_t nProgram, bool bDefault);

protected:
    COpMidiPChChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

class COpMidiPitchBendChg : public COpMidiEventValueChg
{
public:
    COpMidiPitchBendChg(CMidiPitchBend* pEvent, int nBend);
    static bool DoIt(CMidiPitchBend* pEvent, int nBend);

protected:
    COpMidiPitchBendChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

class COpMidiChannelPressureChg : public COpMidiEventValueChg
{
public:
    COpMidiChannelPressureChg(CMidiChannelPressure* pEvent, int nPressure);
    static bool DoIt(CMidiChannelPressure* pEvent, int nPressure);

protected:
    COpMidiChannelPressureChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

class COpMidiKeyPressureChg : public COpMidiEventValueChg
{
public:
    COpMidiKeyPressureChg(CMidiKeyPressure* pEvent, int nPressure, int nKey);
    static bool DoIt(CMidiKeyPressure* pEvent, int nPressure, int nKey);

protected:
    COpMidiKeyPressureChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// The event's instrument by the instrument's id; -1 stands for none.
class COpMidiEventInstrChg : public COpMidiEventValueChg
{
public:
    COpMidiEventInstrChg(CMidiEvent* pEvent, CMidiInstrument* pInstrument);
    static bool DoIt(CMidiEvent* pEvent, CMidiInstrument* pInstrument);

protected:
    COpMidiEventInstrChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

// The instrument that serves the channel in the document's list, made when none does; the
// inverse goes back to the old channel the same way. The event must have an instrument.
class COpMidiEventChanChg : public COpMidiEventValueChg
{
public:
    COpMidiEventChanChg(CMidiEvent* pEvent, int nChannel);
    static bool DoIt(CMidiEvent* pEvent, int nChannel);

protected:
    COpMidiEventChanChg() = default;
    std::unique_ptr<COpMidiEventValueChg> MakeEmpty() const override;
    bool Apply(CMidiTrackEvent* pEvent, const Values& values) override;
};

} // namespace vq
