#pragma once
// What the list-type controls share: the record a message carries in lParam, and the
// pointer-sized value kept with a list entry or row.

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <cstdint>

namespace vq {

// The record an owner-draw or notification message carries in lParam.
template <typename T>
T* RecordOf(int64_t lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}

// Entry data is stored as a void* variant; anything else stored there is read as a
// pointer-sized integer, and nothing as 0.
inline uint64_t ReadItemData(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    if (value.metaType() == QMetaType::fromType<void*>())
        return reinterpret_cast<uintptr_t>(value.value<void*>());
    qintptr converted = 0;
    if (QMetaType::convert(value.metaType(), value.constData(), QMetaType::fromType<qintptr>(), &converted))
        return static_cast<uint64_t>(converted);
    return 0;
}

} // namespace vq
