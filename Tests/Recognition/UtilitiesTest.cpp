/*
 * Pins down small helpers of the engine: splitting paths, reading whole files, passing log
 * messages to callbacks, converting between narrow and wide strings and cleaning recognised words.
 * Most checks are tables of inputs with the exact result, including the empty ones. The logger and
 * the C locale are state of the whole process, so the tests that change them put them back before
 * they end.
 */
#include "Mac/MacMFC/String.h"
#include "Recognition/Dictionary.h"
#include "Recognition/Exceptions.h"
#include "Recognition/FileReader.h"
#include "Recognition/Logger.h"
#include "Recognition/StringUtils.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using kestrin::FileReader;

TEST(EngineUtilities, FileNamesAndStems)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // Both slashes separate, and the last one counts. A path without any gives an empty name, not
    // the whole path.
    const Case names[] = {{"a/b\\c.tif", "c.tif"}, {"c.tif", ""}, {"dir/", ""}, {"", ""}, {"/x/y/z", "z"}};
    for (const Case& c : names) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileReader::retrieveFileName(c.path), c.name);
        const char* begin = nullptr;
        const char* end = nullptr;
        FileReader::retrieveFileName(c.path, begin, end);
        EXPECT_EQ(std::string(begin, end), c.name);
    }
    const char* bare = "c.tif";
    const char* begin = nullptr;
    const char* end = nullptr;
    FileReader::retrieveFileName(bare, begin, end);
    // The empty range points at the start of the path rather than being null, so callers can build
    // a string from it.
    EXPECT_EQ(begin, bare);
    EXPECT_EQ(end, bare);

    // The stem ends before the last dot, wherever that stands: directories are not cut off first,
    // so a.b/c gives a.
    const std::pair<const char*, const char*> stems[] = {
        {"page.001.tif", "page.001"}, {"README", ""}, {".profile", ""}, {"a.b/c", "a"}};
    for (const auto& [name, stem] : stems)
        EXPECT_EQ(FileReader::stem(name), stem) << name;
}

TEST(EngineUtilities, ReadsWholeFilesAndThrowsTheFamilyForMissingOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("bytes.bin").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        // The length is given because the text holds a zero byte, at which a string function would
        // stop.
        out.write("a\0b\xff", 4);
    }
    const std::vector<char> bytes = FileReader::readToBuffer(path.c_str());
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[1], '\0');
    // Plain char may be signed and would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xffu);

    const std::string empty = dir.filePath("empty").toStdString();
    {
        std::ofstream out(empty);
    }
    EXPECT_TRUE(FileReader::readToBuffer(empty.c_str()).empty());

    const std::string missing = dir.filePath("missing").toStdString();
    // A missing file throws the most derived type; the checks that follow walk up its bases, so a
    // handler for any of them catches it.
    EXPECT_THROW(FileReader::readToBuffer(missing.c_str()), kestrin::FileReadException);
    EXPECT_THROW(FileReader::readToBuffer(missing.c_str()), kestrin::IOException);
    EXPECT_THROW(FileReader::readToBuffer(missing.c_str()), kestrin::FileException);
    EXPECT_THROW(FileReader::readToBuffer(missing.c_str()), kestrin::Exception);
    EXPECT_THROW(FileReader::readToBuffer(missing.c_str()), std::exception);
}

// The callback has no parameter for a context, so it leaves its text in a global.
std::string g_logged;

void recordError(const char* format, va_list arguments)
{
    // A longer message is cut to 127 characters and still terminated.
    char buffer[128];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    g_logged = buffer;
}

TEST(EngineUtilities, LoggerHandsLevelsToTheirCallbacks)
{
    g_logged.clear();
    kestrin::Logger::setErrorCallback(recordError);
    // Only the error callback is set, so a fatal message must not reach it.
    kestrin::Logger::fatal("fatal %d", 1);
    EXPECT_TRUE(g_logged.empty());
    kestrin::Logger::error("page %d of %s", 3, "scan");
    EXPECT_EQ(g_logged, "page 3 of scan");
    kestrin::Logger::setErrorCallback(nullptr);
    kestrin::Logger::error("off");
    EXPECT_EQ(g_logged, "page 3 of scan");
}

TEST(EngineUtilities, StringConversions)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    std::string narrow;
    kestrin::StringUtils::wideToMultiByte(narrow, L"page.tif");
    EXPECT_EQ(narrow, "page.tif");
    // The caller owns the returned string. The two bytes c3 a4 become one wide character.
    const std::unique_ptr<std::wstring> wide(kestrin::StringUtils::multiByteToWide("Seite \xc3\xa4.tif"));
    EXPECT_EQ(*wide, L"Seite \u00e4.tif");
    // The byte ff occurs nowhere in valid UTF-8.
    EXPECT_THROW(kestrin::StringUtils::multiByteToWide("bad \xff byte"), kestrin::StringConversionException);
    // The global C++ locale is "C", whose narrow facet cannot write a character above 127.
    EXPECT_THROW(kestrin::StringUtils::wideToMultiByte(L"\u00e4"), kestrin::StringConversionException);
    const std::unique_ptr<std::string> empty(kestrin::StringUtils::wideToMultiByte(L""));
    EXPECT_TRUE(empty->empty());
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(EngineUtilities, RemovesIncorrectLettersInOrder)
{
    struct Case
    {
        const char* in;
        bool asSpace;
        const char* out;
    };
    // Runs of spaces shrink as two passes over pairs would do it: four become two, then one, while
    // five become three, then two.
    const Case cases[] = {
        {"ab~~cd", true, "ab cd"}, {"ab~~cd", false, "abcd"}, {"a*b", true, "a b"},       {"a~@^b", true, "a b"},
        {"a****b", true, "a b"},   {"a*****b", true, "a  b"}, {"x@y^z*w", false, "xyzw"}, {"plain", true, "plain"},
    };
    for (const Case& c : cases) {
        // The word is changed in place, so each case needs a fresh one.
        vq::CString word(c.in);
        vq::CDictionary::RemoveIncorrectLetters(word, c.asSpace);
        EXPECT_STREQ(static_cast<const char*>(word), c.out) << c.in << " " << c.asSpace;
    }
}

} // namespace
