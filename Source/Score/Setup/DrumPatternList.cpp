/*
 * Keeps a score's drum track as entries sorted by first measure which, once settled, cover the
 * score from measure 0 to the open end, with nameless silent entries in the gaps. Adding, removing
 * and swapping change the entries and then run CorrectEnds, which trims overlaps, joins adjoining
 * entries of one pattern and has the gaps filled again. The selection and the enumeration remember
 * entry ids instead of indexes, because sorting, erasing and inserting move the entries. Only
 * named entries are saved; loading builds the silences anew.
 */
#include "Score/Setup/DrumPatternList.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/ScoreLogging.h"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// Measure ranges compare and step as unsigned 32-bit numbers, so an open end plus one wraps
// instead of overflowing.
std::uint32_t U(std::int32_t n)
{
    return static_cast<std::uint32_t>(n);
}

std::int32_t S(std::uint32_t n)
{
    return static_cast<std::int32_t>(n);
}

bool IsSilent(const CDrumData& data)
{
    return data.GetName().IsEmpty();
}

CDrumData Silence(std::uint32_t nFirst, std::uint32_t nLast)
{
    CDrumData data;
    data.m_nFirstMeasure = S(nFirst);
    data.m_nLastMeasure = S(nLast);
    return data;
}

bool Contains(const CDrumData& data, int nMeasure)
{
    return U(data.m_nFirstMeasure) <= U(nMeasure) && U(nMeasure) <= U(data.m_nLastMeasure);
}

} // namespace

void CDrumPatternList::Append(CDrumData data, std::vector<Entry>& entries)
{
    entries.push_back(Entry{m_nNextId++, std::move(data)});
}

void CDrumPatternList::Order()
{
    // The sort must be stable: of two entries with the same first measure the one added later
    // stays behind, and CorrectEnds then trims the one in front to nothing, so the new entry
    // replaces the old.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return U(a.m_data.m_nFirstMeasure) < U(b.m_data.m_nFirstMeasure);
    });
}

int CDrumPatternList::IndexOf(std::uint64_t nId) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].m_nId == nId)
            return static_cast<int>(i);
    }
    return -1;
}

int CDrumPatternList::SelectedIndex() const
{
    // The id finds the entry wherever it has moved to; the result is -1 once that entry is gone.
    return m_nSelected == -1 ? -1 : IndexOf(m_nSelectedPos);
}

void CDrumPatternList::AddEntry(const char* pszName, int nFirstMeasure, int nLastMeasure)
{
    CDrumData data;
    data.SetName(pszName);
    // A pattern that cannot be read still gets its entry, so its name and range are kept when the
    // score is saved.
    if (!data.Load(true))
        qCWarning(lcScore) << "drum pattern" << pszName << "could not be read; it plays nothing";
    data.m_nFirstMeasure = nFirstMeasure;
    data.m_nLastMeasure = nLastMeasure;
    // A named pattern clears out the silences first; a silent entry keeps the others.
    const bool bNamed = !data.GetName().IsEmpty();
    Append(std::move(data), m_entries);
    Order();
    CorrectEnds(bNamed);
}

void CDrumPatternList::Add(const char* pszName)
{
    // The new entry starts one measure after the start of the last one, so a named last entry from
    // 8 to the open end is cut to 8 to 8.
    const int nFirst = m_entries.empty() ? 0 : S(U(m_entries.back().m_data.m_nFirstMeasure) + 1);
    AddEntry(pszName, nFirst, CDrumData::kOpenEnd);
}

void CDrumPatternList::Add(const char* pszName, int nFirstMeasure)
{
    AddEntry(pszName, nFirstMeasure, CDrumData::kOpenEnd);
}

// Meant for adding in ascending order. The last entry is made to end just before the new one; if
// it starts behind nFirstMeasure, its end falls before its start and CorrectEnds drops it.
void CDrumPatternList::Add(const char* pszName, int nFirstMeasure, int nLastMeasure)
{
    if (!m_entries.empty())
        m_entries.back().m_data.m_nLastMeasure = S(U(nFirstMeasure) - 1);
    AddEntry(pszName, nFirstMeasure, nLastMeasure);
}

void CDrumPatternList::CorrectEnds(bool bRemoveSilent)
{
    // Every pass that changes something shortens an entry to its successor or merges two; a
    // list that still changes after this many passes came from damaged input.
    const std::size_t nMaxPasses = 2 * m_entries.size() + 4;
    for (std::size_t nPass = 0;; ++nPass) {
        if (bRemoveSilent) {
            std::erase_if(m_entries, [](const Entry& e) { return IsSilent(e.m_data); });
        }
        bool bChanged = false;
        for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
            CDrumData& p = m_entries[i].m_data;
            CDrumData& q = m_entries[i + 1].m_data;
            // Of two overlapping entries the earlier gives way: 0 to the open end followed by an
            // entry at 4 becomes 0 to 3.
            if (U(p.m_nLastMeasure) >= U(q.m_nFirstMeasure)) {
                p.m_nLastMeasure = S(U(q.m_nFirstMeasure) - 1);
                bChanged = true;
            }
            // Entries 0 to 3 and 4 to 7 of one pattern become 0 to 7 in the later entry, which
            // keeps its own id, while the earlier gets an end before its start and is erased
            // below. A run of several collapses in one pass, since the grown entry is the next one
            // compared.
            if (std::strcmp(p.GetName(), q.GetName()) == 0 && U(p.m_nLastMeasure) + 1 == U(q.m_nFirstMeasure)) {
                q.m_nFirstMeasure = p.m_nFirstMeasure;
                p.m_nLastMeasure = S(U(p.m_nFirstMeasure) - 1);
                bChanged = true;
            }
        }
        // This comparison is signed on purpose of the wrapped ends: an entry emptied at measure 0
        // has the last measure -1, which as an unsigned number would be the largest of all and
        // would keep the entry.
        std::erase_if(m_entries, [](const Entry& e) { return e.m_data.m_nFirstMeasure > e.m_data.m_nLastMeasure; });
        if (!bChanged)
            break;
        if (nPass == nMaxPasses) {
            qCWarning(lcScore) << "drum track does not settle; its ranges are damaged";
            break;
        }
        // Once ranges have changed, the old silences may no longer fit, so the next pass drops
        // them and AddSilents makes new ones.
        bRemoveSilent = true;
    }
    if (AddSilents())
        MergeSilences();
}

void CDrumPatternList::MergeSilences()
{
    // A silence added behind a kept silent entry (a silent entry added with a last measure)
    // would meet it; they are one silence.
    for (std::size_t i = 0; i + 1 < m_entries.size();) {
        CDrumData& p = m_entries[i].m_data;
        CDrumData& q = m_entries[i + 1].m_data;
        if (IsSilent(p) && IsSilent(q) && U(p.m_nLastMeasure) + 1 == U(q.m_nFirstMeasure)) {
            // The index stays where it is after a merge, so the longer silence is compared with
            // the entry that now follows it.
            p.m_nLastMeasure = q.m_nLastMeasure;
            m_entries.erase(m_entries.begin() + std::ptrdiff_t(i) + 1);
        } else {
            ++i;
        }
    }
}

bool CDrumPatternList::AddSilents()
{
    // New silences are collected apart, because inserting them in the loop could invalidate the
    // references into m_entries. Entries at 4 to 7 and 12 to 15 give silences 0 to 3, 8 to 11 and
    // 16 to the open end; Order then puts them in place.
    std::vector<Entry> added;
    if (m_entries.empty()) {
        Append(Silence(0, U(CDrumData::kOpenEnd)), added);
    } else {
        const CDrumData& first = m_entries.front().m_data;
        if (U(first.m_nFirstMeasure) > 0)
            Append(Silence(0, U(first.m_nFirstMeasure) - 1), added);
        for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
            const CDrumData& p = m_entries[i].m_data;
            const CDrumData& q = m_entries[i + 1].m_data;
            if (U(p.m_nLastMeasure) != U(q.m_nFirstMeasure) - 1)
                Append(Silence(U(p.m_nLastMeasure) + 1, U(q.m_nFirstMeasure) - 1), added);
        }
        const CDrumData& last = m_entries.back().m_data;
        if (U(last.m_nLastMeasure) < U(CDrumData::kOpenEnd))
            Append(Silence(U(last.m_nLastMeasure) + 1, U(CDrumData::kOpenEnd)), added);
    }
    const bool bAdded = !added.empty();
    m_entries.insert(m_entries.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    Order();
    return bAdded;
}

// The list is not left empty: one silence from measure 0 to the open end remains.
void CDrumPatternList::RemoveAll()
{
    m_entries.clear();
    AddSilents();
}

void CDrumPatternList::BeginEnumeration()
{
    m_nEnumPos = m_entries.empty() ? 0 : m_entries.front().m_nId;
}

void CDrumPatternList::SetEnumerationAtMeasure(int nMeasure)
{
    // Id 0 stands for no entry, so GetNext ends at once when no range holds the measure.
    m_nEnumPos = 0;
    for (const Entry& e : m_entries) {
        if (Contains(e.m_data, nMeasure)) {
            m_nEnumPos = e.m_nId;
            return;
        }
    }
}

bool CDrumPatternList::GetNext(CDrumData*& pData)
{
    const int i = m_nEnumPos == 0 ? -1 : IndexOf(m_nEnumPos);
    if (i < 0) {
        pData = nullptr;
        m_nEnumPos = 0;
        return false;
    }
    pData = &m_entries[i].m_data;
    // The successor's id is stored before the caller gets the entry, so the list may be reordered
    // between calls; if that successor is erased, the enumeration ends. The pointer handed out
    // holds only until the list changes.
    m_nEnumPos = std::size_t(i) + 1 < m_entries.size() ? m_entries[i + 1].m_nId : 0;
    return true;
}

CDrumData* CDrumPatternList::GetAtMeasure(int nMeasure)
{
    for (Entry& e : m_entries) {
        if (Contains(e.m_data, nMeasure))
            return &e.m_data;
    }
    return nullptr;
}

int CDrumPatternList::GetNumOfNonSilentTracks() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !IsSilent(e.m_data); }));
}

// Named entries without events are loaded here on demand, so the call can read files and change
// entries. It stops at the first entry that has events.
bool CDrumPatternList::IsUsefull()
{
    for (Entry& e : m_entries) {
        if (!IsSilent(e.m_data) && !e.m_data.IsUsefull())
            e.m_data.Load(true);
        if (e.m_data.IsUsefull())
            return true;
    }
    return false;
}

void CDrumPatternList::SetSelected(int nIndex)
{
    if (nIndex == -1) {
        m_nSelected = -1;
        return;
    }
    m_nSelected = nIndex;
    // An index outside the list stores id 0, so SelectedIndex finds no entry for it.
    m_nSelectedPos = nIndex >= 0 && std::size_t(nIndex) < m_entries.size() ? m_entries[nIndex].m_nId : 0;
}

void CDrumPatternList::RemoveSelected()
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    CDrumData& selected = m_entries[i].m_data;
    // Removing the trailing silence lets the pattern before it run to the end.
    if (IsSilent(selected) && selected.m_nLastMeasure == CDrumData::kOpenEnd && i > 0)
        m_entries[i - 1].m_data.m_nLastMeasure = CDrumData::kOpenEnd;
    // Without its name the entry counts as silent, so CorrectEnds erases it and fills the gap:
    // removing the middle one of 0 to 3, 4 to 7 and 8 to the open end leaves a silence at 4 to 7.
    // A silence between two patterns is therefore made again.
    selected.Remove();
    CorrectEnds(true);
}

bool CDrumPatternList::IsSelectedFirst() const
{
    return SelectedIndex() == 0;
}

bool CDrumPatternList::IsSelectedLast() const
{
    const int i = SelectedIndex();
    // No selection counts as last here, whereas IsSelectedFirst is false for it.
    return i < 0 || std::size_t(i) + 1 == m_entries.size();
}

CDrumData* CDrumPatternList::GetNextToSelected()
{
    const int i = SelectedIndex();
    return i >= 0 && std::size_t(i) + 1 < m_entries.size() ? &m_entries[i + 1].m_data : nullptr;
}

CDrumData* CDrumPatternList::GetPrevToSelected()
{
    const int i = SelectedIndex();
    return i > 0 ? &m_entries[i - 1].m_data : nullptr;
}

bool CDrumPatternList::SwapSelected(int nOffset)
{
    const int i = SelectedIndex();
    const int j = i + nOffset;
    if (i < 0 || j < 0 || std::size_t(j) >= m_entries.size())
        return false;
    CDrumData& a = m_entries[i].m_data;
    CDrumData& b = m_entries[j].m_data;
    // The ranges change hands, not the entries: A at 0 to 3 and B at 4 to 11 become B at 0 to 3
    // and A at 4 to 11. Ids stay with their patterns, so the selection follows the moved one.
    std::swap(a.m_nFirstMeasure, b.m_nFirstMeasure);
    std::swap(a.m_nLastMeasure, b.m_nLastMeasure);
    Order();
    // Silences are kept at first, since the selected entry or its partner may be one.
    CorrectEnds(false);
    return true;
}

bool CDrumPatternList::SwapSelectedWithNext()
{
    return SwapSelected(1);
}

bool CDrumPatternList::SwapSelectedWithPrev()
{
    return SwapSelected(-1);
}

int CDrumPatternList::GetMinBeginMeasureForSelected() const
{
    // The nearest named pattern before the selected one keeps at least its first measure.
    for (int j = SelectedIndex() - 1; j >= 0; --j) {
        // Silences in between are passed over, as the selected entry may grow across them. A named
        // entry starting at 4 gives 5; with none before, the limit is 0.
        if (!IsSilent(m_entries[j].m_data))
            return S(U(m_entries[j].m_data.m_nFirstMeasure) + 1);
    }
    return 0;
}

int CDrumPatternList::GetMaxEndMeasureForSelected() const
{
    const int i = SelectedIndex();
    if (i < 0 || m_entries[i].m_data.m_nLastMeasure == CDrumData::kOpenEnd)
        return kMaxEditableEnd;
    for (std::size_t j = std::size_t(i) + 1; j < m_entries.size(); ++j) {
        const CDrumData& data = m_entries[j].m_data;
        if (data.m_nLastMeasure == CDrumData::kOpenEnd)
            return kMaxEditableEnd;
        // The next named pattern keeps at least its last measure: if it covers 8 to 11, the
        // selected one may end at 10.
        if (!IsSilent(data))
            return S(U(data.m_nLastMeasure) - 1);
    }
    // Reached only when no later entry is named or open-ended.
    return m_entries[i].m_data.m_nLastMeasure;
}

void CDrumPatternList::Load(CZAZLoader& loader)
{
    // The track starts as a single silence, and that is what remains if reading fails before the
    // first entry.
    RemoveAll();
    if (loader.GetVersion() <= kOldBlockVersion) {
        const std::string name = loader.GetString(CEncodingConversion::kUtf8);
        if (!loader.HasFailed() && !name.empty())
            Add(name.c_str());
        return;
    }
    // First and last measure and at least the length of the name.
    constexpr size_t kMinEntryBytes = 4 + 4 + 2;
    uint16_t count = 0;
    loader.GetNumber(count);
    if (loader.HasFailed())
        return;
    // The count is checked before any entry is read: with 45 bytes left at most 4 entries of 10
    // bytes fit, so a count of 5 fails.
    if (count > loader.GetBytesLeft() / kMinEntryBytes) {
        loader.SetFailed("more drum entries than the record holds");
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        int32_t first = 0;
        int32_t last = 0;
        loader.GetNumber(first);
        loader.GetNumber(last);
        const std::string name = loader.GetString(CEncodingConversion::kUtf8);
        if (loader.HasFailed())
            return;
        // Entries read before a failure stay in the list. Save writes in list order, which gives
        // the ascending order this Add needs.
        Add(name.c_str(), first, last);
    }
}

void CDrumPatternList::Save(CZAZSaver& saver)
{
    // The count must match the entries written below, so both use the same test for silence.
    saver.AddNumber(static_cast<uint16_t>(GetNumOfNonSilentTracks()));
    // Save uses the list's one enumeration position, so it ends an enumeration that a caller has
    // under way.
    BeginEnumeration();
    CDrumData* pData = nullptr;
    while (GetNext(pData)) {
        if (IsSilent(*pData))
            continue;
        saver.AddNumber(pData->m_nFirstMeasure);
        saver.AddNumber(pData->m_nLastMeasure);
        saver.AddStringMFC(pData->GetName(), CEncodingConversion::kUtf8);
    }
}

} // namespace vq
