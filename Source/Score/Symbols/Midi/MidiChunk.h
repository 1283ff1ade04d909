#pragma once
// The MIDI events of a score that are not notes (pressures, controllers, pitch bends, program
// changes, meta texts, system-exclusive data): invisible chunks of their measures, saved with
// the score. Every change of their data passes through SetData. The MIDI mirror of each chunk
// belongs to the MIDI model; until a score has one, the chunks keep their data only.

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Chunks/MeasureChunk.h"
#include "Score/Page/SymbolRect.h"
#include "Score/Symbols/Midi/ControlChange.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

class CMeasure;
class CMidiChannelPressure;
class CMidiKeyPressure;
class CMidiMetaEvent;
class CMidiPitchBend;
class CMidiProgramChange;
class CMidiSysExEvent;
class CMidiSystem;

struct CMidiChunkData
{
    uint32_t kind = 0;
    uint32_t timePos = 0;
    int32_t voice = -1;
    uint32_t subtype = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::vector<uint8_t> data;

    bool operator==(const CMidiChunkData&) const = default;
};

class CMidiChunk : public CMeasureChunk
{
public:
    // A record's length field counts 16 bits; the record's other fields take 29 bytes of it.
    static constexpr size_t kMaxDataBytes = 65506;

    CMidiChunk(uint32_t id, uint32_t tag);

    int GetChunkSubType() const override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool Remove(CScoreOperator* pOperator, CStaffRect* pRect) override;
    void ChangeVoice(CScoreOperator* pOperator, int nVoice) override;
    int GetMainCommand(CStaffRect* pRect) override;
    // Subtype, time and voice; a voice outside -1..3 names no voice instrument and reads as -1.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    virtual CMidiChunkData GetData() const;
    // False, changing nothing, for data bytes beyond kMaxDataBytes.
    virtual bool SetData(const CMidiChunkData& data);

    bool ChangeData(CScoreOperator* pOperator, const CMidiChunkData& data);
    void SetTimePosDirect(uint32_t nTime);
    void SetTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, uint32_t nTime);
    void SetVoiceDirect(int nVoice);
    int GetVoice() const override;
    uint32_t GetTimePos() const { return m_data.timePos; }
    // A copy at the chunk's position moved by the shift, in the following measure when it falls
    // past the end; null when there is no such measure or the kind is not pasted. The caller
    // records the old id against the new chunk.
    CMidiChunk* PasteCopyOfSelf(CMeasure* pMeasure, CScoreOperator* pOperator, int32_t nShift) const;
    CMeasure* GetMeasure() const;

protected:
    // Inserts a chunk made by the caller into the measure and gives it the data; the chunk is
    // taken back out and deleted when the data is refused.
    // With an undo history the chunk is made by the insertion atom and given the data through
    // its undoable change instead.
    static CMidiChunk* InsertWithData(CScoreOperator* pOperator, CMidiChunk* pChunk, CMeasure* pMeasure,
                                      int32_t nPosition, const CMidiChunkData& data);
    // One value changed, when it differs.
    void ChangeValue(CScoreOperator* pOperator, int32_t CMidiChunkData::*pField, int32_t nValue);
    // The logical position a new chunk of the kind takes for its time.
    virtual int32_t GetInsertPosition(const CMeasure* pMeasure, uint32_t nTime) const;
    static CMidiChunkData MakeData(uint32_t kind, uint32_t nTime, int nVoice, uint32_t nSubType, int32_t nValue1,
                                   int32_t nValue2, std::vector<uint8_t> data = {});

    CMidiChunkData m_data;
};

class CChanPressureChunk : public CMidiChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("chpr");

    CChanPressureChunk(uint32_t id, uint32_t tag = kTag);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    int GetPressure() const { return m_data.value2; }
    void SetPressure(CScoreOperator* pOperator, int nPressure);
    CMidiChannelPressure* GetCorrespondingMidiChanPressure() const;
    static CChanPressureChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                      int nVoice, int nPressure);
};

class CKeyPressureChunk : public CChanPressureChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("kepr");

    explicit CKeyPressureChunk(uint32_t id);
    // The key follows the pressure.
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    int GetKey() const { return m_data.value1; }
    void SetKey(CScoreOperator* pOperator, int nKey);
    CMidiKeyPressure* GetCorrespondingMidiKeyPressure() const;
    static CKeyPressureChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                     int nVoice, int nPressure, int nKey);
};

class CControlEvChunk : public CMidiChunk, public IControlChange
{
public:
    static constexpr uint32_t kTag = ZAZTag("ctrl");

    explicit CControlEvChunk(uint32_t id);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    // A controller chunk stands for one event: the index is not used.
    int GetEventCount() const override;
    int GetControllerVoice(int nIndex) const override;
    int GetControllerNumber(int nIndex) const override;
    int GetValue(int nIndex) const override;
    void OpSetValue(CScoreOperator* pOperator, int nIndex, int nValue) override;
    uint32_t GetMidiTimePos(int nIndex) const override;
    void OpSetMidiTimePos(CScoreOperator* pOperator, CMidiSystem* pSystem, int nIndex, uint32_t nTime) override;

    CMidiControlEvent* GetCorrespondingMidiControlEv() const;
    // Replaces the first event of the list; null only removes it.
    void SetCorrespondingMidiControlEv(CMidiControlEvent* pEvent);
    static CControlEvChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                   int nVoice, int nNumber, int nValue);
};

class CPitchBendChunk : public CMidiChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("bend");

    explicit CPitchBendChunk(uint32_t id);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    int GetBend() const { return m_data.value1; }
    void SetBend(CScoreOperator* pOperator, int nBend);
    CMidiPitchBend* GetCorrespondingMidiPitchBend() const;
    static CPitchBendChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                   int nVoice, int nBend);
};

// The one MIDI event chunk that is seen: a sign above the staff where the program changes.
class CProgramChangeChunk : public CMidiChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("pchg");
    // Extended pitches of the sign: voices 2 and 3 a little lower than the others.
    static constexpr int32_t kUpperVoicesPitch = 0x8800c00;
    static constexpr int32_t kLowerVoicesPitch = 0x87ffc00;
    static constexpr int32_t kSignHalfHeight = 0x100;
    static constexpr int kMainCommand = 16576;

    explicit CProgramChangeChunk(uint32_t id);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;
    void Draw(CScoreDC* pDC, CStaffRect* pRect, unsigned int nFlags, bool bFlag) override;
    bool IsOperationRealizable(CStaffRect* pRect, unsigned int nToolFlags, unsigned int nCommand,
                               unsigned int nModifiers) override;

    void CalculateChunkRectangles(int nXOffset, int nBeginZone, int nInsideWidth, int nLineDistance);
    const std::optional<CSymbolRect>& GetRect() const { return m_rect; }
    int32_t GetSignPitch() const;

    int32_t GetInsertPosition(const CMeasure* pMeasure, uint32_t nTime) const override;

    uint8_t GetInstrumentType() const { return static_cast<uint8_t>(m_data.value1); }
    void SetInstrumentType(CScoreOperator* pOperator, uint8_t nProgram);
    CMidiProgramChange* GetCorrespondingMidiProgramChange() const;
    static CProgramChangeChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nTime,
                                       int nVoice, uint8_t nProgram);

private:
    std::optional<CSymbolRect> m_rect;
};

class CMetaEvChunk : public CMidiChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("meta");
    static constexpr uint32_t kTrackName = 3;

    CMetaEvChunk(uint32_t id, uint32_t nMetaType);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    const std::vector<uint8_t>& GetMetaData() const { return m_data.data; }
    bool SetMetaData(CScoreOperator* pOperator, const std::vector<uint8_t>& data);
    // Meta texts are stored as their UTF-8 bytes.
    CString GetTextData() const;
    bool SetTextData(CScoreOperator* pOperator, const CString& strText);
    bool SetTextDataDirect(const CString& strText);
    static CMetaEvChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nMetaType,
                                uint32_t nTime, const std::vector<uint8_t>& data);
    // The MIDI partner, when it is a meta event.
    CMidiMetaEvent* GetCorrespondingMidiMetaEv() const;
    static CMetaEvChunk* CreateText(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nMetaType,
                                    uint32_t nTime, const CString& strText);
};

class CSysExEvChunk : public CMidiChunk
{
public:
    static constexpr uint32_t kTag = ZAZTag("sysx");

    CSysExEvChunk(uint32_t id, uint32_t nKind);
    void Load(CZAZLoader& loader) override;
    void SaveContents(CZAZSaver& saver, bool bCopyOnly) override;

    const std::vector<uint8_t>& GetSysExData() const { return m_data.data; }
    bool SetSysExData(CScoreOperator* pOperator, const std::vector<uint8_t>& data);
    // The MIDI partner, when it is a system-exclusive or system-common event.
    CMidiSysExEvent* GetCorrespondingMidiSysEx() const;
    static CSysExEvChunk* Create(CScoreOperator* pOperator, CMeasure* pMeasure, uint32_t id, uint32_t nKind,
                                 uint32_t nTime, const std::vector<uint8_t>& data);
};

} // namespace vq
