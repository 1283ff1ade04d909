#pragma once
// Whole files into memory, and file names taken apart.

#include <string>
#include <vector>

namespace kestrin {

class FileReader
{
public:
    // The file's bytes; throws FileReadException when it cannot be opened.
    static std::vector<char> readToBuffer(const char* path);
    // [begin, end) is the name after the last "/" or backslash; both point at path when there is
    // no separator.
    static void retrieveFileName(const char* path, const char*& begin, const char*& end);
    static std::string retrieveFileName(const char* path);
    // The characters before the last "."; empty when there is none.
    static std::string stem(const std::string& name);
};

} // namespace kestrin
