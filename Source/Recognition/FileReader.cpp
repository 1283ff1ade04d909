/*
 * Reads whole files into memory and splits paths by plain character search, without asking the
 * file system.
 */
#include "Recognition/FileReader.h"

#include "Recognition/Exceptions.h"

#include <cstring>
#include <fstream>

namespace kestrin {

std::vector<char> FileReader::readToBuffer(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        throw FileReadException();
    // The size is the position at the end of the file, so the position must go back to the start
    // before reading.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // A size that cannot be told (a negative position) throws the vector's length error.
    std::vector<char> buffer(static_cast<std::vector<char>::size_type>(size));
    if (!buffer.empty())
        file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return buffer;
}

void FileReader::retrieveFileName(const char* path, const char*& begin, const char*& end)
{
    begin = path;
    end = path;
    if (path == nullptr || *path == '\0')
        return;
    // The last separator of either kind wins: "a/b\c.tif" gives "c.tif", and "a/b/" gives an empty
    // name.
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\')
            last = p;
    if (last == nullptr)
        return;
    begin = last + 1;
    end = path + std::strlen(path);
}

std::string FileReader::retrieveFileName(const char* path)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    retrieveFileName(path, begin, end);
    // A path without a separator gives an empty string, since both pointers then stand at its
    // start.
    return std::string(begin, end);
}

std::string FileReader::stem(const std::string& name)
{
    // Only the last dot counts: "page.1.tif" gives "page.1", and ".tif" gives an empty string.
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

} // namespace kestrin
