#pragma once
// The registry of the Win32 subset and the private-profile structures. The settings live in
// the settings store (CMacPreferences), and a registry key handle is a pointer to a store
// object; opening a key is not implemented (WinStubs.h), so only closing is real here. The
// profile structures work: binary blocks in the application's settings store.

#include <cstdint>

namespace vq {

class CMacPreferences;

// Predefined root keys; pseudo-handles, never dereferenced.
inline CMacPreferences* const kHKeyCurrentUser = reinterpret_cast<CMacPreferences*>(uintptr_t{0x80000001u});
inline CMacPreferences* const kHKeyLocalMachine = reinterpret_cast<CMacPreferences*>(uintptr_t{0x80000002u});

// Registry results and access rights.
constexpr int32_t kRegErrorSuccess = 0;
constexpr int32_t kRegErrorInvalidHandle = 6;
constexpr int32_t kRegErrorNoMoreItems = 259;
constexpr int32_t kRegErrorBadKey = 1010;
constexpr uint32_t kRegKeyRead = 0x20019;
constexpr uint32_t kRegKeyWrite = 0x20006;
constexpr uint32_t kRegKeyDeleteAndEnumerate = 0x10008;

// Deletes the store object of the key; 0, or 6 for a null key.
int32_t RegCloseKey(CMacPreferences* hKey);

// A block of exactly nSize bytes stored under the entry in the group "<file>:<section>" of the
// organisation "Tavorin" and application "VelzaQuorn Vantor". 1 with the block copied; 0, with
// the destination untouched, for a null destination, a missing entry or one of another length.
int GetPrivateProfileStructA(const char* pszSection, const char* pszKey, void* pStruct, uint32_t nSize,
                             const char* pszFile);
// 1 when the block was stored and written to disk; 0 for a null source or an empty block.
int WritePrivateProfileStructA(const char* pszSection, const char* pszKey, const void* pStruct, uint32_t nSize,
                               const char* pszFile);

} // namespace vq
