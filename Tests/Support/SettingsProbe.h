#pragma once
// What the settings probe program (SettingsProbe.cpp) writes, shared with the tests that read
// it back in another process.

#include <cstdint>

namespace vq::test::probe {

constexpr const char* kSection = "Typed";
constexpr const char* kIntKey = "Int";
constexpr int32_t kIntValue = 42;
constexpr const char* kInt64Key = "Int64";
constexpr int64_t kInt64Value = 5000000000LL;
// A text of digits, which must not come back as a number.
constexpr const char* kTextKey = "Text";
constexpr const char* kTextValue = "17";
constexpr const char* kEmptyTextKey = "EmptyText";
constexpr const char* kBytesKey = "Bytes";
constexpr uint8_t kBytesValue[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0A};

} // namespace vq::test::probe
