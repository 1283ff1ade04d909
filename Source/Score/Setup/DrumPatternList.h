#pragma once
// A score's automatic drum track: drum patterns laid over the measures, each entry covering a
// range of measures, with silent entries for measures without drums. After every change the
// entries are ordered, cover every measure from 0 on exactly once, have no empty range, never
// meet a neighbour of the same name, and fill every gap with silence.

#include "Score/Setup/DrumData.h"

#include <cstdint>
#include <vector>

namespace vq {

class CZAZLoader;
class CZAZSaver;

class CDrumPatternList
{
public:
    // What GetMaxEndMeasureForSelected gives when the selected pattern may run on freely.
    static constexpr int kMaxEditableEnd = 998;

    CDrumPatternList() = default;

    void Add(const char* pszName);
    void Add(const char* pszName, int nFirstMeasure);
    void Add(const char* pszName, int nFirstMeasure, int nLastMeasure);

    void CorrectEnds(bool bRemoveSilent);
    bool AddSilents();
    void RemoveAll();

    // Enumeration: positions follow entries, and one whose entry is gone reads as the end.
    void BeginEnumeration();
    void SetEnumerationAtMeasure(int nMeasure);
    bool GetNext(CDrumData*& pData);
    CDrumData* GetAtMeasure(int nMeasure);

    int GetNumOfNonSilentTracks() const;
    // The block in the score record: the named entries with their ranges; silences are rebuilt
    // on reading. Files up to kOldBlockVersion hold one pattern name instead. A count that the
    // bytes left cannot hold fails the stream.
    static constexpr int kOldBlockVersion = 295;
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver);

    bool IsUsefull();

    // Selection, for the drum-track editor.
    void SetSelected(int nIndex);
    void RemoveSelected();
    bool IsSelectedFirst() const;
    bool IsSelectedLast() const;
    CDrumData* GetNextToSelected();
    CDrumData* GetPrevToSelected();
    bool SwapSelectedWithNext();
    bool SwapSelectedWithPrev();
    int GetMinBeginMeasureForSelected() const;
    int GetMaxEndMeasureForSelected() const;

private:
    struct Entry
    {
        // Identifies the entry for the enumeration and selection positions; 0 is no entry.
        std::uint64_t m_nId = 0;
        CDrumData m_data;
    };

    void AddEntry(const char* pszName, int nFirstMeasure, int nLastMeasure);
    void Append(CDrumData data, std::vector<Entry>& entries);
    void Order();
    void MergeSilences();
    int IndexOf(std::uint64_t nId) const;
    int SelectedIndex() const;
    bool SwapSelected(int nOffset);

    std::vector<Entry> m_entries;
    std::uint64_t m_nNextId = 1;
    std::uint64_t m_nEnumPos = 0;
    std::uint64_t m_nSelectedPos = 0;
    int m_nSelected = -1;
};

} // namespace vq
