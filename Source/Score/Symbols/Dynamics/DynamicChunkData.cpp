/*
 * Keeps the data of crescendo texts and hairpins: loading and saving, the stems they cover, their
 * levels, and the undoable steps around them. Create picks the class and places the span; loading
 * only fills in values and leaves the layout to CheckMeasures, which builds the pieces, collects
 * the stems and lays the pieces out. Span and stems list each other, so the list is renewed
 * through the stems. Velocities are worked out on request from the two levels and the base
 * velocity of the first listed note. Each class reads its fields in the order it writes them, base
 * class first.
 */
#include "Score/Symbols/Dynamics/DynamicChunkData.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/SymbolSettings.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpSpanValueAtoms.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/SpanGeometry.h"
#include "Score/Symbols/Spans/SpanPieces.h"

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

// Derives the four tags of a span kind from its data tag by changing the last letter: "cre-" gives
// "cre~" for pieces, "cre[" for the begin marker and "cre]" for the end marker.
class CTypes : public CDynamicCommonChunkData::ChunkTypes
{
public:
    explicit CTypes(uint32_t nDataTag) : m_nData(nDataTag) {}
    uint32_t GetPieceTag() const override { return ZAZTagWithLastLetter(m_nData, '~'); }
    uint32_t GetDataTag() const override { return m_nData; }
    uint32_t GetBeginTag() const override { return ZAZTagWithLastLetter(m_nData, '['); }
    uint32_t GetEndTag() const override { return ZAZTagWithLastLetter(m_nData, ']'); }

private:
    uint32_t m_nData;
};

// Settings of the levels of new spans, in percent.
constexpr uint32_t kDecrescendoEndProperty = 1023;
constexpr uint32_t kDecrescendoBeginProperty = 1024;
constexpr uint32_t kCrescendoBeginProperty = 1028;
constexpr uint32_t kCrescendoEndProperty = 1029;
constexpr int32_t kFactorySoft = 70;
constexpr int32_t kFactoryLoud = 130;

// Three separate bits; a tool with any one of them counts.
constexpr unsigned int kEraseTools = 0x100500;

int VoiceOrAll(int nVoice)
{
    // A voice beyond the four slots would index past them.
    return nVoice >= -1 && nVoice < CStaff::kVoices ? nVoice : -1;
}

} // namespace

// The one instance for the crescendo text. Spans keep a pointer to it and Create tells the kinds
// apart by address, so it must be neither copied nor short-lived.
const CDynamicCommonChunkData::ChunkTypes& CDynamicCommonChunkData::CrescendoTypes()
{
    static const CTypes types(CCrescendoChunkData::kTag);
    return types;
}

const CDynamicCommonChunkData::ChunkTypes& CDynamicCommonChunkData::HairpinTypes()
{
    static const CTypes types(CHairpinChunkData::kTag);
    return types;
}

// The types are kept by pointer and must outlive the span. Voice and height start from the member
// defaults: all voices, kDefaultBasePitchEx.
CDynamicCommonChunkData::CDynamicCommonChunkData(uint32_t id, const ChunkTypes& types, int nSubType)
    : TSpanData(id, types.GetDataTag()), m_pTypes(&types), m_nSubType(nSubType)
{}

CDynamicCommonChunkData::~CDynamicCommonChunkData()
{
    // The loop walks a copy, because letting go of a stem may come back through DeassociateStem
    // and erase from m_stems.
    for (CStemChunk* pStem : std::vector<CStemChunk*>(m_stems))
        pStem->DeassociateDynamics(this);
    DeleteSpanPieces(m_pieces);
    if (GetBeginEnd())
        DetachEnd(GetBeginEnd());
    if (GetEndEnd())
        DetachEnd(GetEndEnd());
}

void CDynamicCommonChunkData::Load(CZAZLoader& loader)
{
    // Stays set after Load returns, so that SetEnd only stores the markers attached meanwhile;
    // CheckMeasures clears it once the span can be laid out.
    m_bLoading = true;
    CLongChunkData::Load(loader);
    if (loader.GetVersion() >= kVoiceVersion) {
        // Read as a signed byte, since -1 stands for all voices. An older file leaves the voice at
        // -1, and a stored 7 becomes -1 as well.
        int8_t voice = -1;
        loader.GetNumber(voice);
        m_nVoice = VoiceOrAll(voice);
    }
    uint32_t subType = 0;
    uint32_t pitch = 0;
    loader.GetNumber(subType);
    loader.GetNumber(pitch);
    m_nSubType = static_cast<int>(subType);
    m_nBasePitchEx = static_cast<int>(pitch);
}

void CDynamicCommonChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CLongChunkData::SaveContents(saver, bCopyOnly);
    // The voice is written unconditionally, between the base fields and the kind, where Load
    // expects it for files from kVoiceVersion on.
    saver.AddNumber(static_cast<int8_t>(m_nVoice));
    saver.AddNumber(static_cast<uint32_t>(m_nSubType));
    saver.AddNumber(static_cast<uint32_t>(m_nBasePitchEx));
}

void CDynamicCommonChunkData::CheckMeasures()
{
    // Cleared first, so that from here on a changed marker lays the span out again at once. The
    // pieces must exist before RecalculateSelf can lay them out.
    m_bLoading = false;
    SpanPieces::Rebuild(*this, m_pieces, [this](uint32_t id) { return CreateChunkFromSelf(id); });
    ReassociateStems();
    RecalculateSelf();
}

void CDynamicCommonChunkData::AssociateStem(CStemChunk* pStem)
{
    if (!pStem)
        return;
    m_stems.push_back(pStem);
    // The cached first stem must follow each change of the list, because GetBaseVelocity reads it
    // before it looks at the list.
    m_pFirstStem = m_stems.front();
    FollowStemInMidi(pStem, true);
}

void CDynamicCommonChunkData::DeassociateStem(CStemChunk* pStem)
{
    m_stems.erase(std::remove(m_stems.begin(), m_stems.end(), pStem), m_stems.end());
    m_pFirstStem = m_stems.empty() ? nullptr : m_stems.front();
    FollowStemInMidi(pStem, false);
}

// Lets go of the old stems and takes those that the present markers and voice select. It has to
// run after a change of either, or playback would go on using the old stems.
void CDynamicCommonChunkData::ReassociateStems()
{
    for (CStemChunk* pStem : std::vector<CStemChunk*>(m_stems))
        pStem->DeassociateDynamics(this);
    // Whatever the stems' own calls left in the list goes too, so that the new one starts empty
    // and in staff order.
    m_stems.clear();
    m_pFirstStem = nullptr;
    for (CStemChunk* pStem : GetAssociatedStems())
        pStem->AssociateDynamics(this);
}

void CDynamicCommonChunkData::RecalculateSelf()
{
    SpanPieces::Layout(*this, m_pieces);
}

bool CDynamicCommonChunkData::IsUsefull()
{
    return true;
}

void CDynamicCommonChunkData::SetEnd(CLongChunkEnd* pMarker)
{
    // Markers of another kind are ignored: a crescendo text accepts "cre[" and "cre]" but not
    // "dyn[".
    if (!pMarker || (pMarker->GetTag() != m_pTypes->GetBeginTag() && pMarker->GetTag() != m_pTypes->GetEndTag()))
        return;
    CLongChunkData::SetEnd(pMarker);
    if (!m_bLoading)
        CheckMeasures();
}

int CDynamicCommonChunkData::GetSubType() const
{
    return m_nSubType;
}

uint32_t CDynamicCommonChunkData::GetDeleteNameID() const
{
    // A kind other than kCrescendo gets the decrescendo name.
    return m_nSubType == kCrescendo ? kDeleteCrescendoName : kDeleteDecrescendoName;
}

bool CDynamicCommonChunkData::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    // RecordState is handed over as a callback, so that RemoveSpan decides when in the deletion
    // the span's values are recorded.
    return SpanPieces::RemoveSpan(this, pOperator, GetDeleteNameID(), [this, pOperator] { RecordState(pOperator); });
}

bool CDynamicCommonChunkData::HasBasePitchEx() const
{
    return true;
}

int CDynamicCommonChunkData::GetBasePitchEx() const
{
    return m_nBasePitchEx;
}

void CDynamicCommonChunkData::SetBasePitchExDirect(int nPitchEx)
{
    m_nBasePitchEx = nPitchEx;
}

int CDynamicCommonChunkData::GetVoice() const
{
    return m_nVoice;
}

void CDynamicCommonChunkData::SetVoiceDirect(int nVoice)
{
    m_nVoice = VoiceOrAll(nVoice);
}

void CDynamicCommonChunkData::Reassociate()
{
    ReassociateStems();
}

int CDynamicCommonChunkData::GetEndOffset(int nUnit) const
{
    // One and an eighth units, rounded down: a unit of 100 gives 900 / 8 = 112.
    return nUnit * 9 / 8;
}

void CDynamicCommonChunkData::HighlightAssociated(bool bHighlight)
{
    // Walks the measures afresh instead of using m_stems, so the highlight follows the markers as
    // they stand now.
    for (CStemChunk* pStem : GetAssociatedStems()) {
        if (bHighlight)
            pStem->Highlight();
        else
            pStem->Unhighlight();
    }
}

std::vector<CStemChunk*> CDynamicCommonChunkData::GetAssociatedStems() const
{
    std::vector<CStemChunk*> stems;
    SpanPieces::ForEachChunkBetween(*this, [this, &stems](CMeasureChunk* pChunk) {
        auto* pEvent = dynamic_cast<CVerticalEventChunk*>(pChunk);
        if (!pEvent)
            return;
        for (int slot = 0; slot < CStaff::kVoices; ++slot) {
            // With voice -1 all slots of the event count; otherwise just the one slot.
            if (m_nVoice != -1 && slot != m_nVoice)
                continue;
            CDurationChunk* pSlot = pEvent->GetVoiceChunk(slot);
            // A slot can be empty or hold something other than a stem, such as a rest; the tag
            // check is what makes the static_cast valid.
            if (pSlot && pSlot->GetTag() == CStemChunk::kTag)
                stems.push_back(static_cast<CStemChunk*>(pSlot));
        }
    });
    return stems;
}

CDynamicCommonChunkData* CDynamicCommonChunkData::Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
                                                         CMeasure* pSecond, int32_t x2, const ChunkTypes& types,
                                                         int nSubType)
{
    const uint32_t id = SpanPieces::NewID(pOperator, pFirst);
    CDynamicCommonChunkData* pData = nullptr;
    // Compares addresses, not tags; types other than the HairpinTypes instance make a crescendo
    // text.
    if (&types == &HairpinTypes())
        pData = new CHairpinChunkData(id, nSubType);
    else
        pData = new CCrescendoChunkData(id, nSubType);
    // The cast passes a null result on, so callers must be ready for null.
    return dynamic_cast<CDynamicCommonChunkData*>(SpanPieces::PlaceNewSpan(pData, pOperator, pFirst, x1, pSecond, x2));
}

// Levels.

CRelativeDynamicChunkData::CRelativeDynamicChunkData(uint32_t id, const ChunkTypes& types, int nSubType)
    : CDynamicCommonChunkData(id, types, nSubType)
{
    // The settings are in percent and the levels in per mille, hence the factor 10: the factory
    // values take a crescendo from 700 to 1300 and a decrescendo from 1300 to 700. Another kind
    // keeps both levels at kNeutralLevel, which leaves velocities unchanged.
    if (nSubType == kCrescendo) {
        m_nBeginLevel = 10 * SymbolSettings::GetInt(kCrescendoBeginProperty, kFactorySoft);
        m_nEndLevel = 10 * SymbolSettings::GetInt(kCrescendoEndProperty, kFactoryLoud);
    } else if (nSubType == kDecrescendo) {
        m_nBeginLevel = 10 * SymbolSettings::GetInt(kDecrescendoBeginProperty, kFactoryLoud);
        m_nEndLevel = 10 * SymbolSettings::GetInt(kDecrescendoEndProperty, kFactorySoft);
    }
}

// Kept apart from Load so that the derived classes can read the levels first and then their own
// fields.
void CRelativeDynamicChunkData::LoadLevels(CZAZLoader& loader)
{
    CDynamicCommonChunkData::Load(loader);
    if (loader.GetVersion() >= kWideLevelsVersion) {
        uint16_t begin = 0;
        uint16_t end = 0;
        loader.GetNumber(begin);
        loader.GetNumber(end);
        m_nBeginLevel = begin;
        m_nEndLevel = end;
    } else {
        uint8_t begin = 0;
        uint8_t end = 0;
        loader.GetNumber(begin);
        loader.GetNumber(end);
        // Old bytes are scaled so that 85 becomes 1000: 43 gives 43000 / 85 = 505, rounded down,
        // and the highest byte, 255, gives 3000.
        m_nBeginLevel = begin * kNeutralLevel / kOldNeutralByte;
        m_nEndLevel = end * kNeutralLevel / kOldNeutralByte;
    }
}

void CRelativeDynamicChunkData::Load(CZAZLoader& loader)
{
    LoadLevels(loader);
}

void CRelativeDynamicChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CDynamicCommonChunkData::SaveContents(saver, bCopyOnly);
    // Written as 16 bits, the range to which the two setters limit a level.
    saver.AddNumber(static_cast<uint16_t>(m_nBeginLevel));
    saver.AddNumber(static_cast<uint16_t>(m_nEndLevel));
}

void CRelativeDynamicChunkData::SetBeginPermill(int32_t nLevel)
{
    m_nBeginLevel = SymbolSettings::ClampToU16(nLevel);
    // The MIDI side holds results of the old level, so it has to be worked out again after each
    // direct change.
    RecalculateCorrespondingMidi();
}

void CRelativeDynamicChunkData::SetEndPermill(int32_t nLevel)
{
    m_nEndLevel = SymbolSettings::ClampToU16(nLevel);
    RecalculateCorrespondingMidi();
}

void CRelativeDynamicChunkData::ChangeBeginEndPermill(CScoreOperator* pOperator, int32_t nBegin, int32_t nEnd)
{
    // Both levels travel as one value, so that a single undo step restores the pair. Without a
    // history the same operation is carried out directly.
    const DynamicsBeginEndPermillTraits::Value levels{nBegin, nEnd};
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpDynamicsBeginEndPermill>(this, 0, levels));
    else
        COpDynamicsBeginEndPermill::DoIt(this, 0, levels);
}

int CRelativeDynamicChunkData::GetBaseVelocity() const
{
    // The listed stems, kept by every change of the markers, the measures between them or the
    // voice: the playback of each measure asks, and walking the measures again costs.
    if (const CNoteChunk* pNote = GetFirstStem() ? GetFirstStem()->GetFirstNote() : nullptr)
        return pNote->GetBaseVelocity();
    // Reached when there is no first stem or it has no note; the next stem with a note then
    // supplies the velocity.
    for (const CStemChunk* pStem : GetStems()) {
        if (const CNoteChunk* pNote = pStem->GetFirstNote())
            return pNote->GetBaseVelocity();
    }
    return CNoteChunk::kDefaultVelocity;
}

// Scales a base velocity by a per mille level, rounding halves up: 85 at 700 is 59.5 and gives 60.
// At 1300 a base of 100 gives 130, which is cut to the MIDI limit of 127. The product is formed in
// 64 bits so that it cannot overflow.
int CRelativeDynamicChunkData::VelocityForLevel(int nBase, int32_t nLevel)
{
    const int64_t velocity = (static_cast<int64_t>(nBase) * nLevel + 500) / 1000;
    return static_cast<int>(std::clamp<int64_t>(velocity, 0, CNoteChunk::kMaxVelocity));
}

int CRelativeDynamicChunkData::GetBeginVelocity() const
{
    return VelocityForLevel(GetBaseVelocity(), m_nBeginLevel);
}

int CRelativeDynamicChunkData::GetEndVelocity() const
{
    return VelocityForLevel(GetBaseVelocity(), m_nEndLevel);
}

// Crescendo text.

CCrescendoChunkData::CCrescendoChunkData(uint32_t id, int nSubType)
    : CRelativeDynamicChunkData(id, CrescendoTypes(), nSubType)
{}

void CCrescendoChunkData::Load(CZAZLoader& loader)
{
    LoadLevels(loader);
    // The text follows the levels in the file; reading it from an older file would consume bytes
    // that belong to what comes next.
    if (loader.GetVersion() >= kTextVersion)
        m_strText = loader.GetStringMFC(CEncodingConversion::kUtf8);
}

void CCrescendoChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CRelativeDynamicChunkData::SaveContents(saver, bCopyOnly);
    saver.AddStringMFC(m_strText, CEncodingConversion::kUtf8);
}

void CCrescendoChunkData::SetUncommonNameDirect(const CString& strName)
{
    m_strText = strName;
}

CString CCrescendoChunkData::GetUncommonName() const
{
    return m_strText;
}

CCrescendoChunkData* CCrescendoChunkData::Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1,
                                                 CMeasure* pSecond, int32_t x2, int nSubType)
{
    // The static_cast holds because passing CrescendoTypes() makes the common Create build this
    // class.
    auto* pData = static_cast<CCrescendoChunkData*>(
        CDynamicCommonChunkData::Create(pOperator, pFirst, x1, pSecond, x2, CrescendoTypes(), nSubType));
    if (!pData)
        return nullptr;
    // A word made without a place of its own stands under the notes it covers, as a dynamic
    // does, rather than at the height a new span starts from, over the staff's stems and marks;
    // over notes that are sung the words of the song lie below them, and it goes above. Over no
    // notes it keeps that height. Marks set at the noteheads, away from the stem, count as
    // part of the notes: the word keeps clear of them.
    int32_t nLowest = INT32_MAX;
    // Extended pitches grow upwards, so the lower end is sought with min and the upper end with
    // max. INT32_MAX left in nLowest means that no stem was found.
    int32_t nHighest = 0;
    bool bSung = false;
    for (const CStemChunk* pStem : pData->GetAssociatedStems()) {
        if (const CVerticalEventChunk* pEvent = pStem->GetVE()) {
            nLowest = std::min({nLowest, pEvent->GetDownEnd(), pStem->GetNoteheadMarksEnd(false)});
            nHighest = std::max({nHighest, pEvent->GetUpEnd(), pStem->GetNoteheadMarksEnd(true)});
            // One event with a lyric is enough to send the whole word above the staff.
            bSung = bSung || pEvent->GetNumNonEmptyLyric() > 0;
        }
    }
    if (nLowest != INT32_MAX)
        pData->SetBasePitchExOp(
            pOperator, SpanHeightBeyond(!bSung, nLowest, nHighest, kSpanTextLowest, kSpanTextHighest, kSpanTextGap));
    return pData;
}

// Sets voice and text to what a freshly made span has, through undoable setters, so that undoing
// them gives a re-created span its former values. Height and levels are set to their present
// values for the same purpose.
void CCrescendoChunkData::RecordState(CScoreOperator* pOperator)
{
    ChangeVoice(pOperator, -1);
    SetHidden(pOperator, false);
    SetBasePitchExOp(pOperator, GetBasePitchEx());
    SetUncommonName(pOperator, CString());
    // Undo re-creates the span with the levels of the settings; it must get its own back.
    ChangeBeginEndPermill(pOperator, GetBeginPermill(), GetEndPermill());
}

void CCrescendoChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    // A source of another kind, such as a hairpin, changes nothing here.
    auto* pFrom = dynamic_cast<CCrescendoChunkData*>(pSource);
    if (!pFrom)
        return;
    // Through the undoable setters, so that a redone paste makes the same copy.
    SetBasePitchExOp(pOperator, pFrom->GetBasePitchEx());
    ChangeVoice(pOperator, pFrom->GetVoice());
    SetUncommonName(pOperator, pFrom->GetUncommonName());
    ChangeBeginEndPermill(pOperator, pFrom->GetBeginPermill(), pFrom->GetEndPermill());
}

CDynamicCommonChunk* CCrescendoChunkData::CreateChunkFromSelf(uint32_t id)
{
    return new CCrescendoChunk(id, this);
}

// Hairpin.

CHairpinChunkData::CHairpinChunkData(uint32_t id, int nSubType)
    : CRelativeDynamicChunkData(id, HairpinTypes(), nSubType)
{
    // Replaces the common default height, so that a new hairpin lies on the line of the dynamic
    // marks.
    SetBasePitchExDirect(kHairpinBasePitchEx);
}

void CHairpinChunkData::Load(CZAZLoader& loader)
{
    LoadLevels(loader);
    // The opening comes straight after the levels and, unlike the text of a crescendo, does not
    // depend on the file's version.
    loader.GetNumber(m_nOpening);
}

void CHairpinChunkData::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CRelativeDynamicChunkData::SaveContents(saver, bCopyOnly);
    saver.AddNumber(m_nOpening);
}

// The opening serves as the span's main property, which is how RecordState and CopyParametersFrom
// change it undoably through SetMainProperty.
bool CHairpinChunkData::HasProperty() const
{
    return true;
}

int CHairpinChunkData::GetPropertyValue() const
{
    return m_nOpening;
}

void CHairpinChunkData::SetPropertyValueDirect(int nValue)
{
    // Kept as given; kMinOpening is a limit for dragging, not for this setter.
    m_nOpening = nValue;
}

CHairpinChunkData* CHairpinChunkData::Create(CScoreOperator* pOperator, CMeasure* pFirst, int32_t x1, CMeasure* pSecond,
                                             int32_t x2, int nSubType)
{
    return static_cast<CHairpinChunkData*>(
        CDynamicCommonChunkData::Create(pOperator, pFirst, x1, pSecond, x2, HairpinTypes(), nSubType));
}

// Works as for the crescendo text, with the opening in place of the text; it is recorded at its
// present value, since a re-created hairpin starts at kDefaultOpening.
void CHairpinChunkData::RecordState(CScoreOperator* pOperator)
{
    ChangeVoice(pOperator, -1);
    SetHidden(pOperator, false);
    ChangeBeginEndPermill(pOperator, GetBeginPermill(), GetEndPermill());
    SetBasePitchExOp(pOperator, GetBasePitchEx());
    SetMainProperty(pOperator, m_nOpening);
}

void CHairpinChunkData::CopyParametersFrom(CScoreOperator* pOperator, CLongChunkData* pSource)
{
    auto* pFrom = dynamic_cast<CHairpinChunkData*>(pSource);
    if (!pFrom)
        return;
    // Height, opening, voice and levels all go through undoable setters, so the paste can be
    // undone and redone as a whole.
    SetBasePitchExOp(pOperator, pFrom->GetBasePitchEx());
    SetMainProperty(pOperator, pFrom->GetOpening());
    ChangeVoice(pOperator, pFrom->GetVoice());
    ChangeBeginEndPermill(pOperator, pFrom->GetBeginPermill(), pFrom->GetEndPermill());
}

CDynamicCommonChunk* CHairpinChunkData::CreateChunkFromSelf(uint32_t id)
{
    return new CHarpinChunk(id, this);
}

// Pieces.

CDynamicCommonChunk::CDynamicCommonChunk(uint32_t id, CDynamicCommonChunkData* pData)
    : CSpanPiece(id, pData->GetTypes().GetPieceTag(), pData)
{}

bool CDynamicCommonChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                                unsigned int nModifiers)
{
    // The force modifier or an erasing tool is accepted whatever the command.
    if ((nModifiers & ToolFlags::kForceModifier) || (nToolFlags & kEraseTools))
        return true;
    // The range holds the main commands of both kinds, 16504 and 16505 for hairpins, 16506 and
    // 16507 for texts, so a selected piece of one kind accepts the commands of the other too.
    if ((nToolFlags & ToolFlags::kSelect) && (nCommand == 0 || (nCommand >= 16504 && nCommand <= 16507)))
        return true;
    // An inserting tool is accepted only while it carries no command of its own.
    return (nToolFlags & ToolFlags::kInsert) && (nToolFlags & ToolFlags::kEmptyCommand) && nCommand == 0;
}

int CDynamicCommonChunk::GetMainCommand(CStaffRect*)
{
    return GetData()->GetSubType() == CDynamicCommonChunkData::kCrescendo ? 16506 : 16507;
}

// Hairpins have their own pair of commands: 16505 for a decrescendo, 16504 for anything else.
int CHarpinChunk::GetMainCommand(CStaffRect*)
{
    return GetData()->GetSubType() == CDynamicCommonChunkData::kDecrescendo ? 16505 : 16504;
}

} // namespace vq
