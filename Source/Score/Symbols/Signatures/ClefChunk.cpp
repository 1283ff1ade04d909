/*
 * Keeps a clef's type and string tuning, converts between letters and staff positions, and tracks
 * the measures and events that read in the clef. The lookups go through the effective type, so a
 * stored type outside the tables reads as treble. Type, tuning, insertion and deletion each take
 * one of two routes: an atom is recorded when the operator records, otherwise the atom's static
 * DoIt applies the change at once. The measure lists must stay sorted by system index, because
 * registering a measure relies on that order, and the destructor detaches the listed users.
 */
#include "Score/Symbols/Signatures/ClefChunk.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Score/ToolFlags.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/AtomRecording.h"
#include "Score/Operations/ScoreAtoms/OpClefAtoms.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace vq {

namespace {

constexpr int32_t Pos(int step)
{
    return CClefChunk::kBottomLine + step;
}

using Row = std::array<int32_t, 7>;

constexpr Row MakeRow(int a, int b, int c, int d, int e, int f, int g)
{
    return {Pos(a), Pos(b), Pos(c), Pos(d), Pos(e), Pos(f), Pos(g)};
}

constexpr std::array<Row, 2> kTrebleKeys = {MakeRow(8, 5, 9, 6, 3, 7, 4), MakeRow(4, 7, 3, 6, 2, 5, 1)};
constexpr std::array<Row, 2> kBassKeys = {MakeRow(6, 3, 7, 4, 1, 5, 2), MakeRow(2, 5, 1, 4, 0, 3, -1)};
constexpr std::array<Row, 2> kMezzoKeys = {MakeRow(5, 2, 6, 3, 7, 4, 8), MakeRow(8, 4, 7, 3, 6, 2, 5)};
constexpr std::array<Row, 2> kAltoKeys = {MakeRow(7, 4, 8, 5, 9, 6, 3), MakeRow(3, 6, 2, 5, 1, 4, 0)};
constexpr std::array<Row, 2> kTenorKeys = {MakeRow(2, 6, 3, 7, 4, 8, 5), MakeRow(5, 8, 4, 7, 3, 6, 2)};
// These entries are plain 0, not Pos(0): the bottom line itself would be 32768, so 0 cannot be
// mistaken for a place on the staff.
constexpr std::array<Row, 2> kNoKeys = {Row{}, Row{}};
constexpr std::array<Row, 2> kSopranoKeys = {MakeRow(3, 0, 4, 1, 5, 2, 6), MakeRow(6, 2, 5, 1, 4, 0, 3)};

// Palette commands by type; the tablature clef shares the treble clef's.
constexpr int kClefCommands[CClefChunk::kTypeCount] = {16447, 16448, 16449, 16450, 16451, 16452,
                                                       16453, 16454, 16455, 16553, 16447, 16578};

// Standard guitar tuning on six lines, E A D G B E.
constexpr int32_t kStandardTuning[CClefChunk::kStandardStrings] = {52, 57, 62, 67, 71, 76};
constexpr int32_t kShortStaffShift = 12;

int SystemIndex(const CMeasure* pMeasure)
{
    return pMeasure->GetSystem() ? pMeasure->GetSystem()->GetIndex() : 0;
}

} // namespace

// An octave clef moves middle C by seven steps from its plain form: treble has it at -2, the type
// 6 entry at -9 and the type 7 entry at 5. Types 10 and 11 hold a bare 0 without the bottom-line
// offset.
const std::array<int32_t, CClefChunk::kTypeCount> CClefChunk::C5Pitches = {
    Pos(-2), Pos(10), Pos(2), Pos(4), Pos(6), Pos(-9), Pos(5), Pos(3), Pos(17), 0, 0, Pos(0),
};

// Indexed by type - 1, in the same order as C5Pitches. The octave clefs reuse the plain treble and
// bass rows, since the octave sign does not change where accidentals stand.
const std::array<std::array<std::array<int32_t, 7>, 2>, CClefChunk::kTypeCount> CClefChunk::pitches = {
    kTrebleKeys, kBassKeys, kMezzoKeys, kAltoKeys, kTenorKeys, kTrebleKeys,
    kTrebleKeys, kBassKeys, kBassKeys,  kNoKeys,   kNoKeys,    kSopranoKeys,
};

CClefChunk::CClefChunk(uint32_t id) : CMeasureChunk(id, kTag) {}

CClefChunk::~CClefChunk()
{
    ReleaseUsers();
}

// The lists are swapped into locals first, so the loops stay valid even if a user calls back into
// the Remove functions while it lets go of the clef. The members are already empty by then, which
// also makes a second call do nothing.
void CClefChunk::ReleaseUsers()
{
    std::vector<CMeasure*> beginning;
    std::vector<CMeasure*> ending;
    std::vector<CMeasureChunk*> events;
    beginning.swap(m_beginingUsers);
    ending.swap(m_endingUsers);
    events.swap(m_eventUsers);
    for (CMeasure* pMeasure : beginning)
        pMeasure->ForgetClef(this);
    for (CMeasure* pMeasure : ending)
        pMeasure->ForgetClef(this);
    for (CMeasureChunk* pEvent : events)
        pEvent->SetClef(nullptr);
}

void CClefChunk::Load(CZAZLoader& loader)
{
    CMeasureChunk::Load(loader);
    uint8_t value = 0;
    loader.GetNumber(value);
    // The type is kept as read, even outside 1 to 12, so that saving writes the same byte back;
    // GetEffectiveType does the mapping for lookups.
    m_nType = value;
    loader.GetNumber(value);
    SetHiddenDirect(value != 0);
    if (loader.GetVersion() >= kStringPitchVersion) {
        uint8_t count = 0;
        loader.GetNumber(count);
        m_stringPitches.clear();
        // A failed read ends the loop, so a damaged count does not fill the tuning with repeats of
        // the last value.
        for (int i = 0; i < count && !loader.HasFailed(); ++i) {
            loader.GetNumber(value);
            m_stringPitches.push_back(value);
        }
    }
    loader.CheckRecordEnd();
}

void CClefChunk::SaveContents(CZAZSaver& saver, bool bCopyOnly)
{
    CMeasureChunk::SaveContents(saver, bCopyOnly);
    saver.AddNumber(static_cast<uint8_t>(m_nType));
    saver.AddNumber(static_cast<uint8_t>(IsHidden() ? 1 : 0));
    // The size fits one byte because the direct setter refuses string numbers from 255 on. The
    // fields must keep the order in which Load reads them.
    saver.AddNumber(static_cast<uint8_t>(m_stringPitches.size()));
    // Only the low byte of a pitch fits the record.
    for (int32_t pitch : m_stringPitches)
        saver.AddNumber(static_cast<uint8_t>(pitch));
}

// The copy mark is set whether or not the clef is selected; the result reports the selection
// alone.
bool CClefChunk::SelectedToCopy()
{
    CScoreObject::ToCopy(true);
    return IsSelected();
}

int CClefChunk::GetMainCommand(CStaffRect*)
{
    return kClefCommands[GetEffectiveType() - 1];
}

// The clef is deleted here, so the caller must not use it afterwards.
bool CClefChunk::Remove(CScoreOperator* pOperator, CStaffRect*)
{
    DeleteClef(pOperator, this);
    return true;
}

bool CClefChunk::IsOperationRealizable(CStaffRect*, unsigned int nToolFlags, unsigned int nCommand,
                                       unsigned int nModifiers)
{
    const int32_t type = GetEffectiveType();
    // This test comes before the modifier: percussion and tablature clefs refuse even a forced
    // operation.
    if (type == CLEF_PERCUSSION || type == CLEF_TABULATURE)
        return false;
    if (nModifiers & ToolFlags::kForceModifier)
        return true;
    // The range covers types 1 to 9, and 16578 is type 12, whose command lies apart from the
    // others.
    const bool clefCommand = (nCommand >= 16447 && nCommand <= 16455) || nCommand == 16578;
    return ToolFlags::AcceptsFamily(nToolFlags, clefCommand, nCommand);
}

bool CClefChunk::HasSelected(unsigned int) const
{
    return IsSelected();
}

// The result is in 1 to 12, so callers can use it minus 1 as a table index without a further
// check.
int32_t CClefChunk::EffectiveType(int32_t nType)
{
    return nType >= 1 && nType <= kTypeCount ? nType : CLEF_TREBLE;
}

int32_t CClefChunk::GetEffectiveType() const
{
    return EffectiveType(m_nType);
}

void CClefChunk::SetClefType(CScoreOperator* pOperator, int32_t nType)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpClefChg>(this, nType));
    else
        COpClefChg::DoIt(this, nType);
}

// A letter pitch is 7 x octave + letter. In treble, letter 4 in octave 5 gives -2 + 4 + 35 - 35 =
// 2 steps above the bottom line, the G line. The letter is reduced modulo 7 without a carry, so
// the octave must come separately.
int32_t CClefChunk::GetStaffPitchForLetterPitch(int nLetter, int nOctave) const
{
    return C5Pitches[GetEffectiveType() - 1] + (nLetter % 7) + 7 * nOctave - kMiddleCLetterPitch;
}

// The inverse of the conversion above: treble position 32770 gives 32770 - 32766 + 35 = 39, which
// is octave 5, letter 4.
int CClefChunk::GetLetterPitchForStaffPitch(int32_t nPosition) const
{
    // A damaged note position can lie at the ends of the int range; the step stays inside it.
    const int64_t letter = int64_t{nPosition} - C5Pitches[GetEffectiveType() - 1] + kMiddleCLetterPitch;
    return ClampToInt32(letter);
}

const std::array<int32_t, 7>& CClefChunk::GetKeyPitches(int32_t nType, bool bFlats)
{
    return pitches[EffectiveType(nType) - 1][bFlats ? 1 : 0];
}

int32_t CClefChunk::GetWidth(int32_t nUnit, bool bSmall)
{
    // Multiplying before dividing keeps the fraction: a unit of 10 gives 17 small and 35 normal.
    return bSmall ? nUnit * 7 / 4 : nUnit * 7 / 2;
}

void CClefChunk::SetMidiPitchForTabulatureString(CScoreOperator* pOperator, int nString, int32_t nPitch)
{
    if (RecordsAtoms(pOperator))
        RecordAtom(*pOperator, std::make_unique<COpClefTabStringPitch>(this, nString, nPitch));
    else
        COpClefTabStringPitch::DoIt(this, nString, nPitch);
}

void CClefChunk::SetMidiPitchForTabulatureStringDirect(int nString, int32_t nPitch)
{
    // The record counts the strings in one byte.
    if (nString < 0 || nString >= kMaxStrings)
        return;
    // Setting string 3 of an empty tuning stores four entries, with strings 0 to 2 at 0. Those
    // zeros count as stored values, so the getter returns them instead of the standard pitch.
    if (m_stringPitches.size() <= static_cast<size_t>(nString))
        m_stringPitches.resize(static_cast<size_t>(nString) + 1, 0);
    m_stringPitches[static_cast<size_t>(nString)] = nPitch;
}

int32_t CClefChunk::GetMidiPitchForTabulatureString(int nString) const
{
    if (nString >= 0 && static_cast<size_t>(nString) < m_stringPitches.size())
        return m_stringPitches[static_cast<size_t>(nString)];
    // A string without a stored pitch gets the standard one for the measure's line count, or for
    // the default count while the clef stands in no measure.
    const CMeasure* pMeasure = GetMeasure();
    const int lines = pMeasure ? pMeasure->GetFavouriteMeasureParam(CMeasure::kLineCount) : CMeasure::kDefaultLineCount;
    return GetStandardMidiPitchForTabulatureString(lines, nString);
}

int32_t CClefChunk::GetStandardMidiPitchForTabulatureString(int nLineCount, int nString)
{
    if (nString < 0 || nString >= kStandardStrings)
        return 0;
    // String 0 gives 52 on six lines and 40 on any other line count.
    return kStandardTuning[nString] - (nLineCount == kStandardStrings ? 0 : kShortStaffShift);
}

// Needs a list already sorted by system index and a non-null measure; one without a system counts
// as index 0. With indices 1, 3, 3, 5 and a new 3, the scan steps back over the 5, compares both
// 3s for the same pointer, and inserts before the 5.
void CClefChunk::AddReferencedMeasure(CMeasure* pMeasure, bool bEnding)
{
    std::vector<CMeasure*>& users = bEnding ? m_endingUsers : m_beginingUsers;
    const int index = SystemIndex(pMeasure);
    // Measures mostly register in order: a later one goes to the end without a scan.
    if (users.empty() || SystemIndex(users.back()) < index) {
        users.push_back(pMeasure);
        return;
    }
    // Every measure that points here is listed, a second one of the same system too (a damaged
    // grid can give a system two measures of one staff): the clef's going must reach them all.
    auto it = users.end();
    while (it != users.begin() && SystemIndex(*(it - 1)) > index)
        --it;
    for (auto same = it; same != users.begin() && SystemIndex(*(same - 1)) == index; --same) {
        if (*(same - 1) == pMeasure)
            return;
    }
    users.insert(it, pMeasure);
}

void CClefChunk::RemoveMeasureReference(CMeasure* pMeasure, bool bEnding)
{
    std::vector<CMeasure*>& users = bEnding ? m_endingUsers : m_beginingUsers;
    users.erase(std::remove(users.begin(), users.end(), pMeasure), users.end());
}

// Needed once system indices have changed, before further measures register. The stable sort keeps
// measures of the same system in their existing order.
void CClefChunk::SortMeasures()
{
    auto byIndex = [](const CMeasure* a, const CMeasure* b) { return SystemIndex(a) < SystemIndex(b); };
    std::stable_sort(m_beginingUsers.begin(), m_beginingUsers.end(), byIndex);
    std::stable_sort(m_endingUsers.begin(), m_endingUsers.end(), byIndex);
}

void CClefChunk::AddVerticalEvent(CMeasureChunk* pEvent)
{
    if (std::find(m_eventUsers.begin(), m_eventUsers.end(), pEvent) == m_eventUsers.end())
        m_eventUsers.push_back(pEvent);
}

void CClefChunk::RemoveVerticalEvent(CMeasureChunk* pEvent)
{
    m_eventUsers.erase(std::remove(m_eventUsers.begin(), m_eventUsers.end(), pEvent), m_eventUsers.end());
}

void CClefChunk::InsertSelfToMeasure(CMeasure* pMeasure)
{
    ReleaseUsers();
    pMeasure->InsertChunk(this);
}

void CClefChunk::MoveTo(CScoreOperator* pOperator, int nPosition)
{
    // The limit depends on where the clef stands now: one already at 0 is passed on unchanged,
    // while one at 5 asked to go to 0 lands on 1.
    if (GetLogicalPos() != 0 && nPosition < 1)
        nPosition = 1;
    // The measure chunk's move, recorded when there is a history; it brings the staff's clefs
    // up to date on do, undo and redo.
    CMeasureChunk::MoveTo(pOperator, nPosition);
}

CClefChunk* CClefChunk::InsertClef(CScoreOperator* pOperator, CMeasure* pMeasure, int nPosition, uint32_t id)
{
    if (!RecordsAtoms(pOperator))
        return COpClefIns::DoIt(pMeasure, nPosition, id);
    RecordAtom(*pOperator, std::make_unique<COpClefIns>(pMeasure, nPosition, id));
    // The atom creates the clef, so it is looked up by its id afterwards. The result is null if
    // the chunk found is not a clef.
    return dynamic_cast<CClefChunk*>(pMeasure->FindChunkByID(id));
}

void CClefChunk::DeleteClef(CScoreOperator* pOperator, CClefChunk* pClef)
{
    // A clef without a measure takes the direct route, since the recorded one needs the measure's
    // line count.
    if (!RecordsAtoms(pOperator) || !pClef->GetMeasure()) {
        COpClefDel::DoIt(pClef);
        return;
    }
    // A clef comes back from undo bare: the atoms recorded first bring it to that state, so
    // that their inverses give the re-created clef its tuning and type again.
    pOperator->BeginOperation(0);
    const int strings = static_cast<int>(pClef->m_stringPitches.size());
    const int lines = pClef->GetMeasure()->GetFavouriteMeasureParam(CMeasure::kLineCount);
    for (int string = 0; string < strings; ++string)
        pClef->SetMidiPitchForTabulatureString(pOperator, string,
                                               GetStandardMidiPitchForTabulatureString(lines, string));
    pClef->SetClefType(pOperator, CLEF_TREBLE);
    pOperator->ExecuteAtom(std::make_unique<COpClefDel>(pClef));
    pOperator->FinishOperation();
}

// Null when the parent is absent or is not a measure, so callers have to test it.
CMeasure* CClefChunk::GetMeasure() const
{
    return dynamic_cast<CMeasure*>(GetParentMeasureObject());
}

} // namespace vq
