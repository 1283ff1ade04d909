#pragma once
// What travels with a paste through the score model: the options the user chose and the
// working tables the paste fills, and the association tables through which pasted objects find
// the copies of the objects they refer to and the measures their clipboard measures went into.

#include <array>
#include <cstdint>
#include <map>

namespace vq {

class CMeasure;
class CScoreObject;

struct ClipboardData
{
    static constexpr int kMaxVoices = 256;

    // Inserted bars go before the barline at the paste point; outside a complete copy it also
    // picks the barline a pasted system carries over (begin when true, end when false).
    bool before = true;
    // New bars for the pasted content instead of pasting into the existing ones.
    bool insert = false;
    // Hidden clipboard measures are pasted too.
    bool hiddenMeasures = false;
    // The pasted content carries its signatures.
    bool signatures = false;
    // A complete copy of a staff: every measure, clef, signature and system setting.
    bool complete = false;
    // With complete: existing target systems take the widths of the pasted ones.
    bool keepSystemWidths = false;
    // Existing bars are emptied over the range the pasted content covers.
    bool replace = false;
    // Clipboard text-style index to target index; set for the length of one paste.
    std::multimap<int, int>* textStyleMap = nullptr;
    // Keys are the target text-style indexes that pasted chunks use.
    std::multimap<int, int>* usedTextStyles = nullptr;
    std::array<int32_t, kMaxVoices> voiceMap{};
    std::array<int32_t, kMaxVoices> usedVoices{};

    // The measure's own properties (key, first clef, distances) go with a measure paste when
    // there are no options, for a complete copy, or when new bars carry their signatures.
    static bool PastesMeasureProperties(const ClipboardData* pOptions)
    {
        return !pOptions || pOptions->complete || (pOptions->insert && pOptions->signatures);
    }
};

class CPasteAssociationsMap
{
public:
    using MeasureTable = std::map<int, CMeasure*>;

    CPasteAssociationsMap() = default;
    virtual ~CPasteAssociationsMap();
    CPasteAssociationsMap(const CPasteAssociationsMap&) = delete;
    CPasteAssociationsMap& operator=(const CPasteAssociationsMap&) = delete;

    // The first object recorded for an old id stays. Measures are never entered here: they go
    // through insertMeasure, by position.
    void insert(const std::pair<int, CScoreObject*>& entry);
    // Overwrites an existing entry; the staff pairs of a paste are recorded this way.
    void assign(int nOldID, CScoreObject* pObject);
    // The first measure recorded at a position of an old measure stays.
    void insertMeasure(int nOldMeasureID, int nPosition, CMeasure* pMeasure);
    // The measure recorded under the greatest position not above the given one.
    CMeasure* findMeasure(int nOldMeasureID, int nPosition) const;
    CScoreObject* find(int nOldID) const;
    void clear();

    const std::map<int, CScoreObject*>& GetIDs() const { return m_ids; }

private:
    std::map<int, CScoreObject*> m_ids;
    std::map<int, MeasureTable> m_measures;
};

} // namespace vq
