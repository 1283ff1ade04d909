#pragma once
// Reads a committed input of the score fuzz corpus whole; empty when it is missing.

#include "Support/ZAZStreamBuilder.h"
#include "TestsDir.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vq::test {

inline Bytes CorpusFile(const std::string& name)
{
    std::ifstream file(VQ_TESTS_DIR "/Score/File/Corpus/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace vq::test
