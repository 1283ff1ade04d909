#pragma once
// Every text of the system by numeric string id.

namespace vq {

class CString;

// The translated text of a string id; the empty string for an id without text.
CString GetMFCString(unsigned int nID);

} // namespace vq
