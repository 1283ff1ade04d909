/*
 * Stores, edits, copies and writes the text-carrying meta events, among them the three kinds whose
 * text has a role of its own. Base code asks the virtual GetText instead of the stored string, so
 * a staff's track name and an instrument's name come out current in files, lists and copies. A
 * text edit takes one of two ways: with a linked score symbol the text is set and the symbol
 * records it, otherwise a COpMidiTextChg atom does. Insertion makes the same choice by the
 * measure, except for instrument names, which go in on the MIDI side.
 */
#include "MIDI/Events/MidiMetaText.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/File/MidiFileHelper.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiTrack.h"
#include "MIDI/Operations/OpMidiMetaAtoms.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"

namespace vq {

namespace {

constexpr uint32_t kTextValueNameID = 25026;
constexpr uint32_t kChangeTextID = 44126;
constexpr uint32_t kDeleteTextEventID = 44182;
// Given to the short-lived event in OpInsertText, which enters no measure and only lends its body
// bytes.
constexpr uint32_t kTemporaryTextID = 0xFFFFFFFF;

} // namespace

CMidiMetaText::CMidiMetaText(uint32_t id, int nType) : CMidiMetaEvent(id, nType) {}

// SetText is virtual, so the copy's own override runs here. The copy stores the effective text:
// for a staff's track name that is the track's name, even where the stored text differs.
void CMidiMetaText::CopyTextInto(CMidiMetaText& copy) const
{
    copy.SetTimes(GetTime(), GetDisplayTime());
    copy.SetText(GetText());
}

CMidiTrackEvent* CMidiMetaText::Clone() const
{
    auto* pCopy = new CMidiMetaText(GetID(), GetMetaType());
    CopyTextInto(*pCopy);
    return pCopy;
}

// The length is counted in bytes and the bytes go out unconverted; an empty text writes a header
// with length 0 and no body. The text is held in a local because the byte pointer must stay valid
// until the last write.
bool CMidiMetaText::Write(CMidiFileHelper& file, MidiTimeType) const
{
    const CString strText = GetText();
    return WriteMetaHeader(file, strText.GetLength())
           && WriteMetaBytes(file, reinterpret_cast<const uint8_t*>(strText.GetString()), strText.GetLength());
}

std::unique_ptr<CMidiParam> CMidiMetaText::GetParam(int nIndex)
{
    if (nIndex != kParamP1)
        return CMidiMetaEvent::GetParam(nIndex);
    return std::make_unique<CMidiStringParam>(kTextValueNameID, GetText(), this, kParamP1, -1);
}

// False means that nothing changed: no operator or parameter, a parameter of another class, or the
// text already in effect. The comparison uses GetText, so for a track name mirroring a staff it is
// made against the track's name.
bool CMidiMetaText::SetParam(CScoreOperator* pOperator, CMidiParam* pParam)
{
    if (!pOperator || !pParam)
        return false;
    if (pParam->GetIndex() != kParamP1)
        return CMidiMetaEvent::SetParam(pOperator, pParam);
    auto* pString = dynamic_cast<CMidiStringParam*>(pParam);
    if (!pString)
        return false;
    const CString strText = pString->GetString();
    if (strText == GetText())
        return false;
    // OpChangeText is virtual and can record more than one change, such as the staff's new name
    // and the event's text. The operation around it makes them one undo step.
    pOperator->BeginOperation(kChangeTextID);
    OpChangeText(pOperator, strText);
    pOperator->FinishOperation();
    return true;
}

CString CMidiMetaText::GetParamString(int nIndex, MidiTimeType nType) const
{
    return nIndex == kParamP1 ? GetText() : CMidiMetaEvent::GetParamString(nIndex, nType);
}

// The atom that empties the text is prepared here, but it serves only where the event is not
// removed through its score symbol.
void CMidiMetaText::OpRemove(CScoreOperator* pOperator)
{
    OpRemoveWithAtom(pOperator, std::make_unique<COpMidiTextChg>(this, CString()));
}

CMidiTrackEvent* CMidiMetaText::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return OpInsert(pOperator, GetMetaType(), pMeasure, nOffset, GetText());
}

// The length is checked before the text is touched: a body of 5 bytes with 3 remaining returns
// false and keeps the old text. Length 0 is valid and gives an empty text.
bool CMidiMetaText::Read(int nLength, CMidiFileHelper& file)
{
    if (nLength < 0 || nLength > file.GetRemaining())
        return false;
    SetText(file.ReadString(nLength));
    return true;
}

void CMidiMetaText::OpChangeText(CScoreOperator* pOperator, const CString& strText)
{
    if (!pOperator)
        return;
    // The text must be set before OpUpdateScoreChunk, which hands over the body as the event holds
    // it at that moment. No text atom is run here, since the symbol records the change.
    if (GetCorrespondingScoreMeta()) {
        SetText(strText);
        OpUpdateScoreChunk(pOperator);
        return;
    }
    RunAtom(pOperator, std::make_unique<COpMidiTextChg>(this, strText));
}

CMidiMetaText* CMidiMetaText::OpInsert(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure, int64_t nOffset,
                                       const CString& strText)
{
    return OpInsertText(pOperator, nType, pMeasure, nOffset, strText);
}

// On the score side the text first has to become body bytes, which a temporary event on the stack
// supplies. It is a plain CMidiMetaText whatever the type, so setting its text renames no track or
// instrument. The result is null when no event came back or it is not a text.
CMidiMetaText* CMidiMetaText::OpInsertText(CScoreOperator* pOperator, int nType, CMidiMeasure* pMeasure,
                                           int64_t nOffset, const CString& strText)
{
    if (CanInsertScoreChunk(pMeasure)) {
        CMidiMetaText temporary(kTemporaryTextID, nType);
        temporary.SetText(strText);
        return dynamic_cast<CMidiMetaText*>(
            CMidiMetaEvent::OpInsert(pOperator, nType, pMeasure, nOffset, temporary.GetMetaData()));
    }
    // The new event is filled through its own virtual OpChangeText, inside the insert operation,
    // so insertion and text are undone together.
    return dynamic_cast<CMidiMetaText*>(OpInsertMidiSide(pOperator, pMeasure, nOffset, nType, [&](CMidiTrackEvent* p) {
        if (auto* pText = dynamic_cast<CMidiMetaText*>(p))
            pText->OpChangeText(pOperator, strText);
    }));
}

// Copyright.

CMidiCopyrightText::CMidiCopyrightText(uint32_t id) : CMidiMetaText(id, kCopyright) {}

// The inherited Clone would make a plain CMidiMetaText with the same type number, which a cast to
// this class would no longer find.
CMidiTrackEvent* CMidiCopyrightText::Clone() const
{
    auto* pCopy = new CMidiCopyrightText(GetID());
    CopyTextInto(*pCopy);
    return pCopy;
}

CMidiTrackEvent* CMidiCopyrightText::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return dynamic_cast<CMidiCopyrightText*>(OpInsert(pOperator, GetMetaType(), pMeasure, nOffset, GetText()));
}

// Track name.

CMidiTrackNameText::CMidiTrackNameText(uint32_t id) : CMidiMetaText(id, kTrackName) {}

CMidiTrackEvent* CMidiTrackNameText::Clone() const
{
    auto* pCopy = new CMidiTrackNameText(GetID());
    CopyTextInto(*pCopy);
    return pCopy;
}

// The event has to be in the track's list before the name is worked out, as it may now be the
// first name event. A failed insertion leaves the track's name alone.
bool CMidiTrackNameText::InsertSelfToMeasure(CMidiMeasure* pMeasure)
{
    if (!CMidiMetaText::InsertSelfToMeasure(pMeasure))
        return false;
    if (CMidiTrack* pTrack = GetTrack())
        pTrack->UpdateTrackName();
    return true;
}

bool CMidiTrackNameText::RemoveSelfFromMeasure(CMidiMeasure* pMeasure, bool bDelete)
{
    // The track is fetched while the event still belongs to the measure. Without deletion, or with
    // a measure that is not the event's own, the base class does everything and no name is updated
    // here.
    CMidiTrack* pTrack = pMeasure && pMeasure == GetMeasure() ? GetTrack() : nullptr;
    if (!bDelete || !pTrack)
        return CMidiMetaText::RemoveSelfFromMeasure(pMeasure, bDelete);
    // The track takes its name from the events that stay, so this one leaves the list first.
    CMidiMetaText::RemoveSelfFromMeasure(pMeasure, false);
    pTrack->UpdateTrackName();
    // The base class was told not to delete, so the object lives until the track has its new name.
    // No member may be touched after this line.
    delete this;
    return true;
}

CMidiTrackEvent* CMidiTrackNameText::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure, int64_t nOffset)
{
    return dynamic_cast<CMidiTrackNameText*>(OpInsert(pOperator, GetMetaType(), pMeasure, nOffset, GetText()));
}

CString CMidiTrackNameText::GetText() const
{
    const CMidiTrack* pTrack = GetTrack();
    return pTrack && pTrack->GetCorrespondingStaff() ? pTrack->GetName() : GetOwnText();
}

void CMidiTrackNameText::SetText(const CString& strText)
{
    CMidiMetaText::SetText(strText);
    CMidiTrack* pTrack = GetTrack();
    // A staff's track is named by its staff: a text set on one of its name events (the score's
    // own, as the mirror is built) never renames the staff. A change the user makes renames it
    // through OpChangeText.
    if (!pTrack || pTrack->GetCorrespondingStaff())
        return;
    // Only the first name event speaks for the track. With "Piano" before "Left hand", a new text
    // for the second changes that event alone.
    if (pTrack->GetPrevEvent(this, kMeta, kTrackName))
        return;
    pTrack->SetName(strText);
}

// The staff takes the text as name and abbreviation, then the event's own text is changed as well.
// These are separate changes, so a caller wanting one undo step opens an operation around them, as
// SetParam does.
void CMidiTrackNameText::OpChangeText(CScoreOperator* pOperator, const CString& strText)
{
    CMidiTrack* pTrack = GetTrack();
    if (CStaff* pStaff = pTrack ? pTrack->GetCorrespondingStaff() : nullptr)
        pStaff->SetNameAndNameAbbr(pOperator, strText, strText);
    CMidiMetaText::OpChangeText(pOperator, strText);
}

// Instrument name.

CMidiInstrumentNameText::CMidiInstrumentNameText(uint32_t id) : CMidiMetaText(id, kInstrumentName) {}

// Original and copy point to the same instrument. The text copied afterwards is that instrument's
// name, so the copy's SetText gives the instrument the name it already has.
CMidiTrackEvent* CMidiInstrumentNameText::Clone() const
{
    auto* pCopy = new CMidiInstrumentNameText(GetID());
    pCopy->m_pInstrument = m_pInstrument;
    CopyTextInto(*pCopy);
    return pCopy;
}

bool CMidiInstrumentNameText::Write(CMidiFileHelper& file, MidiTimeType nType) const
{
    if (m_pInstrument) {
        // The channel prefix names the instrument's channel; the name follows at delta time 0.
        const uint8_t prefix[] = {kMeta, kChannelPrefix, 0x01, m_pInstrument->GetChannel(), 0x00};
        // Channel byte 2 and the name "Bass" give FF 20 01 02 00, then FF 04 04 42 61 73 73.
        // Without the fifth byte the FF of the name would be read as a delta time.
        if (!WriteMetaBytes(file, prefix, 5))
            return false;
    }
    return CMidiMetaText::Write(file, nType);
}

// The outer operation joins the loss of the instrument and the removal into one undo step.
void CMidiInstrumentNameText::OpRemove(CScoreOperator* pOperator)
{
    if (!pOperator || !GetMeasure())
        return;
    pOperator->BeginOperation(kDeleteTextEventID);
    // The instrument goes first, so that emptying the text does not rename it.
    OpChangeInstrument(pOperator, nullptr);
    CMidiMetaText::OpRemove(pOperator);
    pOperator->FinishOperation();
}

CMidiTrackEvent* CMidiInstrumentNameText::OpInsertCopy(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                                       int64_t nOffset)
{
    return OpInsert(pOperator, pMeasure, nOffset, m_pInstrument);
}

CString CMidiInstrumentNameText::GetText() const
{
    return m_pInstrument ? m_pInstrument->GetName() : GetOwnText();
}

void CMidiInstrumentNameText::SetText(const CString& strText)
{
    if (m_pInstrument)
        m_pInstrument->SetName(strText);
    // The text is also stored here, so the event still has one when its instrument is taken away
    // and GetText falls back to it.
    CMidiMetaText::SetText(strText);
}

// The atom is made only where an undo manager can keep it. Without one, or without an operator,
// the same change is applied directly.
void CMidiInstrumentNameText::OpChangeInstrument(CScoreOperator* pOperator, CMidiInstrument* pInstrument)
{
    if (pOperator && pOperator->HasUndoManager())
        RunAtom(pOperator, std::make_unique<COpMidiTextInstrChg>(this, pInstrument));
    else
        COpMidiTextInstrChg::DoIt(this, pInstrument);
}

// This takes the MIDI side even in a measure with a score partner. The event gets an instrument
// instead of a text, and GetText then answers with the instrument's name.
CMidiInstrumentNameText* CMidiInstrumentNameText::OpInsert(CScoreOperator* pOperator, CMidiMeasure* pMeasure,
                                                           int64_t nOffset, CMidiInstrument* pInstrument)
{
    return dynamic_cast<CMidiInstrumentNameText*>(
        OpInsertMidiSide(pOperator, pMeasure, nOffset, kInstrumentName, [&](CMidiTrackEvent* p) {
            if (auto* pName = dynamic_cast<CMidiInstrumentNameText*>(p))
                pName->OpChangeInstrument(pOperator, pInstrument);
        }));
}

} // namespace vq
