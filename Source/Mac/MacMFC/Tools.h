#pragma once
// A few numeric and string utilities beside the file tools.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

// Euclid's greatest common divisor; with one argument 0, the other.
int GCD(int a, int b);
// a × b / GCD(a, b), the product computed in int.
int LCM(int a, int b);

// A copy of the text.
CString convUTF8toASCII(const CString& strText);

// The pieces between separators: empty inner pieces are kept, a trailing separator gives no
// empty last piece and the empty text gives no piece.
std::vector<std::string> SplitString(const std::string& text, char chSeparator);
// The pieces in order, the separator written before a piece only when the text built so far
// is not empty (so leading empty pieces vanish).
std::string JoinString(const std::vector<std::string>& pieces, char chSeparator);

} // namespace vq
