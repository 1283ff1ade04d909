#pragma once
// A saved palette state: a name and the palette's saved layout. Score files carry it only as
// an optional block that readers skip.

#include "Mac/MacMFC/String.h"

#include <QtCore/QByteArray>

#include <cstdint>

namespace vq {

class CZAZLoader;

class CPalSavedState
{
public:
    static constexpr int kReservedBytes = 189;

    CPalSavedState(const CString& strName, const QByteArray& layout, int64_t nValue);

    void SetName(const CString& strName) { m_strName = strName; }
    const CString& GetName() const { return m_strName; }

    // Skips one saved-palette block: a presence byte and, when it is not 0, a value, a byte
    // block, a block of 2-byte items and two lists of flagged 8-byte entries. False when the
    // stream ends inside the block (the loader is then failed).
    static bool Load(CZAZLoader& loader);

private:
    uint8_t m_nFlag = 1;
    uint8_t m_reserved[kReservedBytes] = {};
    CString m_strName;
    QByteArray m_layout;
    int64_t m_nValue;
};

} // namespace vq
