#pragma once
// The record of a score object whose class the model does not have yet, kept as its bytes and
// written back unchanged, so that a stream passes through a load and a save whole. It knows
// nothing of what the bytes mean: it refers to no other object and answers every query as a
// bare score object.

#include "Score/File/ScoreObject.h"

#include <cstdint>
#include <vector>

namespace vq {

class CZAZSaver;

class CPlaceholderObject : public CScoreObject
{
public:
    CPlaceholderObject(uint32_t tag, uint32_t id);

    // Keeps every byte from the record header to the record's end.
    void Load(CZAZLoader& loader) override;
    // The record as it was read. Bytes read from a stream of another version would mean
    // something else in the current one, so such a record fails the stream instead.
    void Save(CZAZSaver& saver) const;

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    int m_nVersion;
};

} // namespace vq
