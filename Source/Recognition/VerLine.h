#pragma once
// A vertical run of pixels inside one column, both rows inclusive.

namespace kestrin {

struct VerLine
{
    int start = 0;
    int end = 0;
};

} // namespace kestrin
