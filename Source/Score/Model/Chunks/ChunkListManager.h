#pragma once
// Sorted lists of the selected symbols of one kind, from which a span command takes the first
// and last symbol of one staff as the ends of the span. The lists own nothing.

#include <cstddef>
#include <cstdint>
#include <list>

namespace vq {

class CChunk;
class CDurationChunk;
class CNoteChunk;
class CStaff;
class CStemChunk;
class CVerticalEventChunk;

class CChunkListManager
{
public:
    virtual ~CChunkListManager() = default;
    // Appends, in list order, every chunk of an accepted kind; returns how many.
    virtual size_t GetFromList(const std::list<CChunk*>& chunks) = 0;
    // Keeps, in order, the elements on the staff; returns how many remain.
    virtual size_t RemoveIfNotInStaff(const CStaff* pStaff) = 0;
    // Left to right through the part (stable).
    virtual void SortChunks() = 0;
};

// The list and the operations alike in every kind; the kind gives the accepted tags, the staff
// of an element and its ordering.
template <class Element>
class TChunkListManager : public CChunkListManager
{
public:
    size_t GetFromList(const std::list<CChunk*>& chunks) override;
    size_t RemoveIfNotInStaff(const CStaff* pStaff) override;
    void SortChunks() override;

    bool IsEmpty() const { return m_list.empty(); }
    size_t GetCount() const { return m_list.size(); }
    const std::list<Element*>& GetList() const { return m_list; }
    // The list must not be empty.
    Element* GetFirstChunk() const { return m_list.front(); }
    Element* GetLastChunk() const { return m_list.back(); }

protected:
    virtual bool Accepts(uint32_t nTag) const = 0;
    virtual const CStaff* StaffOf(const Element* pElement) const = 0;
    virtual bool Precedes(const Element* a, const Element* b) const = 0;

    std::list<Element*> m_list;
};

// The extents of the events the elements stand in, as extended pitches.
template <class Element>
class TEventListManager : public TChunkListManager<Element>
{
public:
    // The highest upper end, never below 0.
    int32_t GetTopPitchEx() const;
    // The lowest lower end; the largest int when empty.
    int32_t GetBottomPitchEx() const;

protected:
    virtual const CVerticalEventChunk* EventOf(const Element* pElement) const = 0;
};

// Elements that stand in a voice slot: their staff is their measure's, their place their
// event's.
template <class Element>
class TVoiceListManager : public TEventListManager<Element>
{
protected:
    const CStaff* StaffOf(const Element* pElement) const override;
    bool Precedes(const Element* a, const Element* b) const override;
    const CVerticalEventChunk* EventOf(const Element* pElement) const override;
};

// Rests, stems and tablature stems.
class CDurationChunkListManager : public TVoiceListManager<CDurationChunk>
{
protected:
    bool Accepts(uint32_t nTag) const override;
};

class CStemListManager : public TVoiceListManager<CStemChunk>
{
public:
    CStemChunk* GetFirstStem() const { return GetFirstChunk(); }
    CStemChunk* GetLastStem() const { return GetLastChunk(); }

protected:
    bool Accepts(uint32_t nTag) const override;
};

class CVeListManager : public TEventListManager<CVerticalEventChunk>
{
public:
    CVerticalEventChunk* GetFirstVe() const { return GetFirstChunk(); }
    CVerticalEventChunk* GetLastVe() const { return GetLastChunk(); }

protected:
    bool Accepts(uint32_t nTag) const override;
    const CStaff* StaffOf(const CVerticalEventChunk* pEvent) const override;
    bool Precedes(const CVerticalEventChunk* a, const CVerticalEventChunk* b) const override;
    const CVerticalEventChunk* EventOf(const CVerticalEventChunk* pEvent) const override { return pEvent; }
};

// Notes sort by their event and then from the lowest up.
class CNoteChunkListManager : public TChunkListManager<CNoteChunk>
{
public:
    // Keeps the notes of stems of the event; returns how many remain.
    virtual size_t RemoveIfNotInVe(const CVerticalEventChunk* pEvent);
    // The lowest and highest note position; min starts at the largest int and max at 0.
    void FindMinMaxPitchs(int& nMin, int& nMax) const;

protected:
    bool Accepts(uint32_t nTag) const override;
    const CStaff* StaffOf(const CNoteChunk* pNote) const override;
    bool Precedes(const CNoteChunk* a, const CNoteChunk* b) const override;
};

} // namespace vq
