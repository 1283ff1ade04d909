/*
 * Pins down the behaviour of CString, a string whose copies share one reference-counted buffer
 * until one of them changes. The count in nRefs tells the states apart: a positive number of
 * holders, or -1 for a buffer that is not shared by counting, as with the static empty string and
 * a locked string. Many tests therefore compare buffer addresses and counts as well as text. Most
 * are tables of small functions run against a fresh string, and the rest cover formatting,
 * conversions, hashing, raw element arrays and use from several threads.
 */
#include "Mac/MacMFC/String.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vq {
namespace {

// The length is passed along explicitly, so bytes behind an embedded NUL take part in the
// comparison; building from the pointer alone would hide them.
std::string Bytes(const CString& s)
{
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

TEST(CStringTest, EmptyStringsShareTheStaticBuffer)
{
    const CString fromDefault;
    const CString fromEmptyLiteral("");
    const CString fromNull(static_cast<const char*>(nullptr));
    const CString fromZeroCount("abc", 0);
    const CString fromZeroRepeat('x', 0);
    // The loop goes over pointers, because an initializer list of strings would hold copies and
    // the test would look at those.
    for (const CString* s : {&fromDefault, &fromEmptyLiteral, &fromNull, &fromZeroCount, &fromZeroRepeat}) {
        EXPECT_EQ(s->GetData(), AfxGetEmptyString().GetData());
        EXPECT_EQ(s->GetLength(), 0);
        // The static buffer belongs to no string, so holders are not counted and the count stays
        // at -1.
        EXPECT_EQ(s->GetData()->nRefs, -1);
    }
}

TEST(CStringTest, BuffersAreSizedExactly)
{
    CString s("abc");
    // The capacity leaves out the terminator, so "abc" gives 3. Appending two characters makes it
    // exactly 5, with no spare room.
    EXPECT_EQ(s.GetAllocLength(), 3);
    s += "de";
    EXPECT_EQ(s.GetAllocLength(), 5);
    EXPECT_EQ(Bytes(s), "abcde");

    // Only the explicit count keeps the NUL and the b behind it.
    CString withNul("a\0b", 3);
    EXPECT_EQ(withNul.GetLength(), 3);
    EXPECT_EQ(withNul.GetAllocLength(), 3);
}

// Every changing operation must leave the other holder of a shared buffer untouched.
TEST(CStringTest, ChangingOneCopyLeavesTheOtherUnchanged)
{
    struct Case
    {
        const char* name;
        // Lambdas without captures convert to plain function pointers, which lets the table hold
        // them.
        void (*change)(CString&);
        const char* changed;
    };
    const Case cases[] = {
        {"SetAt", [](CString& s) { s.SetAt(0, 'X'); }, "Xbcdef"},
        {"MakeUpper", [](CString& s) { s.MakeUpper(); }, "ABCDEF"},
        {"append", [](CString& s) { s += "gh"; }, "abcdefgh"},
        {"append char", [](CString& s) { s += 'g'; }, "abcdefg"},
        {"Delete", [](CString& s) { s.Delete(0, 2); }, "cdef"},
        {"Insert", [](CString& s) { s.Insert(1, "--"); }, "a--bcdef"},
        {"Replace", [](CString& s) { s.Replace("cd", "X"); }, "abXef"},
        {"Remove", [](CString& s) { s.Remove('a'); }, "bcdef"},
        {"TrimLeft", [](CString& s) { s.TrimLeft('a'); }, "bcdef"},
        {"GetBuffer", [](CString& s) { s.GetBuffer()[0] = 'z'; }, "zbcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString original("abcdef");
        CString copy(original);
        // Without sharing at the start, the checks below would pass even if no operation ever
        // separated its buffer.
        EXPECT_EQ(copy.GetData(), original.GetData()) << "an unlocked copy shares the buffer";
        EXPECT_EQ(original.GetData()->nRefs, 2);
        // The copy must take a buffer of its own before the first byte is written. In the
        // GetBuffer case that has to happen before the pointer is returned, since the write goes
        // through the bare pointer.
        c.change(copy);
        EXPECT_EQ(Bytes(copy), c.changed);
        EXPECT_EQ(Bytes(original), "abcdef");
        // Separating gives up one share, so the count goes from 2 to 1.
        EXPECT_EQ(original.GetData()->nRefs, 1);
    }
}

TEST(CStringTest, LockedBuffersAreNeverShared)
{
    CString locked("abc");
    locked.LockBuffer();
    // Locking replaces the count of 1 with -1, which tells later copies to duplicate the bytes
    // instead of adding a holder.
    EXPECT_EQ(locked.GetData()->nRefs, -1);

    CString copy(locked);
    EXPECT_NE(copy.GetData(), locked.GetData());
    CString assigned;
    assigned = locked;
    EXPECT_NE(assigned.GetData(), locked.GetData());
    copy.SetAt(0, 'x');
    EXPECT_EQ(Bytes(locked), "abc");

    // Assigning into a locked string copies the bytes into its own buffer.
    CString other("xy");
    // The target is the locked one here: it must keep its own buffer, so the bytes move and the
    // address does not.
    locked = other;
    EXPECT_NE(locked.GetData(), other.GetData());
    EXPECT_EQ(Bytes(locked), "xy");

    locked.UnlockBuffer();
    // Unlocking restores a count of one owner, after which copies share the buffer again.
    EXPECT_EQ(locked.GetData()->nRefs, 1);
    CString shared(locked);
    EXPECT_EQ(shared.GetData(), locked.GetData());
}

TEST(CStringTest, ExtractionClampsItsArguments)
{
    struct Case
    {
        const char* name;
        CString (*extract)(const CString&);
        const char* expected;
    };
    // A negative start becomes 0 without shortening the count, so Mid(-2,3) gives three
    // characters, "abc", and not one. A count that is too long is cut to what is left: Mid(4,10)
    // has two characters to give. Negative counts give an empty string.
    const Case cases[] = {
        {"Mid(-2,3)", [](const CString& s) { return s.Mid(-2, 3); }, "abc"},
        {"Mid(4,10)", [](const CString& s) { return s.Mid(4, 10); }, "ef"},
        {"Mid(2,-1)", [](const CString& s) { return s.Mid(2, -1); }, ""},
        {"Mid(7)", [](const CString& s) { return s.Mid(7); }, ""},
        {"Mid(-3)", [](const CString& s) { return s.Mid(-3); }, "abcdef"},
        {"Mid(6)", [](const CString& s) { return s.Mid(6); }, ""},
        {"Left(-1)", [](const CString& s) { return s.Left(-1); }, ""},
        {"Left(10)", [](const CString& s) { return s.Left(10); }, "abcdef"},
        {"Left(2)", [](const CString& s) { return s.Left(2); }, "ab"},
        {"Right(-1)", [](const CString& s) { return s.Right(-1); }, ""},
        {"Right(2)", [](const CString& s) { return s.Right(2); }, "ef"},
        {"SpanIncluding", [](const CString& s) { return s.SpanIncluding("bca"); }, "abc"},
        {"SpanExcluding", [](const CString& s) { return s.SpanExcluding("dx"); }, "abc"},
    };
    const CString s("abcdef");
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.extract(s)), c.expected) << c.name;
}

TEST(CStringTest, SearchStopsAtTheFirstNul)
{
    const CString s("abcdef");
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    // Searching for NUL finds the terminator at index 6, which is also the length. A start at 6 or
    // at -1 finds no c, so a negative start is refused here and not raised to 0 as in Mid.
    // FindOneOf returns the earliest position, whatever the order of the set: e at 4 comes before
    // f at 5. The last string has length 5, yet the search ends at the NUL at index 2.
    const Case cases[] = {
        {"Find c", s.Find('c'), 2},
        {"Find NUL", s.Find('\0'), 6},
        {"Find c from 6", s.Find('c', 6), -1},
        {"Find c from -1", s.Find('c', -1), -1},
        {"Find c from 2", s.Find('c', 2), 2},
        {"Find c from 3", s.Find('c', 3), -1},
        {"Find de", s.Find("de"), 3},
        {"Find de from 4", s.Find("de", 4), -1},
        {"ReverseFind", CString("a/b/c").ReverseFind('/'), 3},
        {"FindOneOf", s.FindOneOf("xfe"), 4},
        {"FindOneOf none", s.FindOneOf("xyz"), -1},
        {"Find behind NUL", CString("ab\0cd", 5).Find('c'), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(CStringTest, EditingOperationsReturnTheDocumentedCounts)
{
    struct Case
    {
        const char* name;
        const char* input;
        int (*edit)(CString&);
        int expectedResult;
        const char* expectedText;
    };
    // The results mean different things: Delete returns the length before the deletion, Insert the
    // length after it, Replace and Remove the number of matches. Replacing "aa" by "a" in "aaaa"
    // matches at 0 and 2 and gives "aa" with a count of 2; the result is not searched again. An
    // empty search text would match everywhere, so it replaces nothing. A null replacement acts as
    // an empty one.
    const Case cases[] = {
        {"Delete(1,2) returns the old length", "abcdef", [](CString& s) { return s.Delete(1, 2); }, 6, "adef"},
        {"Delete count 0", "abcdef", [](CString& s) { return s.Delete(1, 0); }, 6, "abcdef"},
        {"Delete past the end", "abcdef", [](CString& s) { return s.Delete(4, 10); }, 6, "abcd"},
        {"Delete negative index", "abcdef", [](CString& s) { return s.Delete(-5, 1); }, 6, "bcdef"},
        {"Insert char beyond the end", "ab", [](CString& s) { return s.Insert(99, 'x'); }, 3, "abx"},
        {"Insert char at negative index", "ab", [](CString& s) { return s.Insert(-1, 'x'); }, 3, "xab"},
        {"Insert empty text", "ab", [](CString& s) { return s.Insert(1, ""); }, 2, "ab"},
        {"Insert null text", "ab", [](CString& s) { return s.Insert(1, static_cast<const char*>(nullptr)); }, 2, "ab"},
        {"Insert text", "ad", [](CString& s) { return s.Insert(1, "bc"); }, 4, "abcd"},
        {"Replace a by bb", "aaa", [](CString& s) { return s.Replace("a", "bb"); }, 3, "bbbbbb"},
        {"Replace shrinking", "xaxbx", [](CString& s) { return s.Replace("x", ""); }, 3, "ab"},
        {"Replace without overlap", "aaaa", [](CString& s) { return s.Replace("aa", "a"); }, 2, "aa"},
        {"Replace empty old text", "aaa", [](CString& s) { return s.Replace("", "b"); }, 0, "aaa"},
        {"Replace with null new text", "abc",
         [](CString& s) { return s.Replace("b", static_cast<const char*>(nullptr)); }, 1, "ac"},
        {"Replace absent text", "abc", [](CString& s) { return s.Replace("x", "y"); }, 0, "abc"},
        {"Replace char by itself", "aaa", [](CString& s) { return s.Replace('a', 'a'); }, 0, "aaa"},
        {"Replace char", "abca", [](CString& s) { return s.Replace('a', 'z'); }, 2, "zbcz"},
        {"Remove", "banana", [](CString& s) { return s.Remove('a'); }, 3, "bnn"},
    };
    for (const Case& c : cases) {
        // Each case edits a new string, so its result does not depend on the rows before it.
        CString s(c.input);
        EXPECT_EQ(c.edit(s), c.expectedResult) << c.name;
        EXPECT_EQ(Bytes(s), c.expectedText) << c.name;
    }
}

TEST(CStringTest, ReplaceContinuesBehindEmbeddedNuls)
{
    CString s("ab\0ab", 5);
    // Unlike Find, Replace goes on behind a NUL. Both b's become "xy", so the length grows from 5
    // to 7, and the expected text needs its own count for the same reason.
    EXPECT_EQ(s.Replace("b", "xy"), 2);
    EXPECT_EQ(Bytes(s), std::string("axy\0axy", 7));

    CString chars("a\0a", 3);
    EXPECT_EQ(chars.Replace('a', 'b'), 2);
    EXPECT_EQ(Bytes(chars), std::string("b\0b", 3));
}

TEST(CStringTest, SelfReferencingEditsAreSafe)
{
    CString s("abc");
    // The source is the very buffer being extended, and that buffer is exactly full, so the text
    // must move to a larger one. The old bytes have to remain readable until they are copied.
    s += s;
    EXPECT_EQ(Bytes(s), "abcabc");
    // The source points into the string's own buffer: "abcabc" from index 2 is "cabc". Source and
    // target overlap, so the old buffer must not be released first.
    s = s.GetString() + 2;
    EXPECT_EQ(Bytes(s), "cabc");
    // Opening a gap at the front would shift the inserted text itself if it were still read from
    // the same buffer.
    s.Insert(0, s.GetString());
    EXPECT_EQ(Bytes(s), "cabccabc");
    s = s;
    EXPECT_EQ(Bytes(s), "cabccabc");
}

TEST(CStringTest, TrimmingStopsAtTheTerminator)
{
    struct Case
    {
        const char* name;
        const char* input;
        void (*trim)(CString&);
        const char* expected;
    };
    // Trimming everything must end at the terminator and give an empty string. With NUL as the
    // target the terminator itself matches, so the walk must stop there and leave "abc" alone.
    // TrimRight removes only the last run: "axxbxx" keeps the x's in the middle.
    const Case cases[] = {
        {"TrimLeft only target", "xxx", [](CString& s) { s.TrimLeft('x'); }, ""},
        {"TrimRight only target", "xxx", [](CString& s) { s.TrimRight('x'); }, ""},
        {"TrimLeft NUL target", "abc", [](CString& s) { s.TrimLeft('\0'); }, "abc"},
        {"TrimLeft white space", " \t\r\n\v\fa b ", [](CString& s) { s.TrimLeft(); }, "a b "},
        {"TrimRight white space", " a b \t\r\n", [](CString& s) { s.TrimRight(); }, " a b"},
        {"TrimRight target keeps inner runs", "axxbxx", [](CString& s) { s.TrimRight('x'); }, "axxb"},
        {"TrimRight nothing", "ab", [](CString& s) { s.TrimRight(); }, "ab"},
    };
    for (const Case& c : cases) {
        CString s(c.input);
        c.trim(s);
        EXPECT_EQ(Bytes(s), c.expected) << c.name;
    }
}

TEST(CStringTest, TokenizeWalksTheDelimitedFields)
{
    const CString s("  a,b");
    int start = 0;
    EXPECT_EQ(Bytes(s.Tokenize(" ,", start)), "a");
    // The position is both input and output. The two spaces are skipped, a is at index 2, the
    // comma at 3, and the next search starts behind it at 4.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(Bytes(s.Tokenize(" ,", start)), "b");
    // The last field ends at the terminator, index 5, and the position still moves one past it to
    // 6. The next call must notice that this lies beyond the text before it reads anything.
    EXPECT_EQ(start, 6);
    EXPECT_EQ(Bytes(s.Tokenize(" ,", start)), "");
    // An empty result alone could be mistaken for text, so -1 marks the end; a loop over the
    // fields can test for it.
    EXPECT_EQ(start, -1);

    int unchanged = 2;
    // Without delimiters the whole string comes back, even though the position was 2, and the
    // position is left as it was.
    EXPECT_EQ(Bytes(s.Tokenize(nullptr, unchanged)), "  a,b");
    EXPECT_EQ(unchanged, 2);

    int onlyDelimiters = 0;
    EXPECT_EQ(Bytes(CString(" ,, ").Tokenize(" ,", onlyDelimiters)), "");
    EXPECT_EQ(onlyDelimiters, -1);
}

TEST(CStringTest, FormatMatchesPrintfAndTurnsCarriageReturnsIntoLineFeeds)
{
    // An argument this long cannot fit a small fixed buffer, so the formatter has to allow for the
    // length of the argument.
    const std::string longArgument(5000, 'q');
    struct Case
    {
        const char* name;
        CString text;
        std::string expected;
    };
    auto format = [](auto... args) {
        CString s;
        s.Format(args...);
        return s;
    };
    // Each CR becomes an LF by itself, so CRLF gives two line feeds, and this covers text from
    // arguments too. In the wide float case "1.0" takes 3 of 300 places, which leaves 297 spaces.
    // The star case takes width 6 and precision 2 from the arguments: four spaces, then "ab".
    const Case cases[] = {
        {"CR in the format", format("a\rb"), "a\nb"},
        {"CR in an argument", format("%s!", "x\ry"), "x\ny!"},
        {"CRLF", format("%d\r\n", 7), "7\n\n"},
        {"integers", format("%d|%5i|%-4u|%x|%04X|%o", -12, 34, 5u, 255, 171, 8), "-12|   34|5   |ff|00AB|10"},
        {"long long", format("%lld", 1234567890123LL), "1234567890123"},
        {"floating point", format("%.3f|%e|%g", 3.14159, 1.0, 0.5), "3.142|1.000000e+00|0.5"},
        {"wide float beyond the reservation", format("%300.1f", 1.0), std::string(297, ' ') + "1.0"},
        {"star width and precision", format("[%*.*s]", 6, 2, "abcdef"), "[    ab]"},
        {"chars and percent", format("%c%%%c", 'a', 'b'), "a%b"},
        {"long string argument", format("<%s>", longArgument.c_str()), "<" + longArgument + ">"},
        {"empty format", format(""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.text), c.expected) << c.name;
}

// Widths and precisions at the ends of the int range: a width of INT_MIN is a '-' flag with a
// magnitude beyond the range, which printf rejects, as it rejects written widths beyond it; a
// negative precision counts as none. Under the sanitizers the walk must not overflow either.
TEST(CStringTest, FormatTakesWidthsAtTheEndsOfTheIntRangeAsPrintfDoes)
{
    struct Case
    {
        const char* name;
        CString text;
        std::string expected;
    };
    // Through the argument-list form, so that the compiler's own check of format literals
    // does not reject the very arguments under test.
    const auto format = [](const char* lpszFormat, ...) {
        // The old text shows that a rejected format empties the string and does not leave it as it
        // was.
        CString s("before");
        va_list argList;
        va_start(argList, lpszFormat);
        s.FormatV(lpszFormat, argList);
        va_end(argList);
        return s;
    };
    // INT_MIN has no positive counterpart in an int, so it cannot simply be negated. The written
    // 2147483648 is INT_MAX + 1, just out of range. A negative precision is treated as missing, so
    // 7 and "ab" print in full.
    const Case cases[] = {
        {"star width INT_MIN", format("%*d|", INT_MIN, 5), ""},
        {"left-aligned star width INT_MIN", format("%-*s|", INT_MIN, "x"), ""},
        {"written width beyond the range", format("%99999999999d|", 1), ""},
        {"written precision beyond the range", format("%.2147483648f|", 1.0), ""},
        {"star precision INT_MIN", format("%.*d|%.*s|", INT_MIN, 7, INT_MIN, "ab"), "7|ab|"},
        {"width and precision summing past the range", format("%*.*d%2147483648d", INT_MAX, INT_MAX, 1, 2), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bytes(c.text), c.expected) << c.name;
}

TEST(CStringTest, FormatReusesAPrivateBuffer)
{
    CString s;
    s.Format("%s", "short");
    EXPECT_EQ(Bytes(s), "short");
    // This copy makes the buffer shared again, so the next Format may not write into it, although
    // the one character would fit.
    CString shared(s);
    s.Format("%d", 1);
    EXPECT_EQ(Bytes(s), "1");
    EXPECT_EQ(Bytes(shared), "short");
}

// Numbers written into files and settings go through Format: a comma-decimal user locale,
// which the application object switches on at start-up, must not turn "1.5" into "1,5".
TEST(CStringTest, FormatPrintsADecimalPointUnderACommaLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied at once, because a later setlocale call may overwrite what the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";

    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    bool installed = false;
    for (const char* name : candidates) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            installed = true;
            break;
        }
    }
    // The folder is removed when this object goes out of scope, so it is declared outside the
    // block, where it lasts until the end of the test.
    QTemporaryDir compiledLocales;
    if (!installed && compiledLocales.isValid()) {
        // Debian's locale sources can compile one into a private folder when no comma locale
        // is installed system-wide.
        const QString target = compiledLocales.path() + "/de_DE.UTF-8";
        if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", target}) == 0) {
            // The C library looks for locales in the folder named by LOCPATH, so it must be set
            // before the next setlocale call.
            setenv("LOCPATH", compiledLocales.path().toUtf8().constData(), 1);
            installed = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
    }
    if (!installed)
        GTEST_SKIP() << "no comma-decimal locale is available";

    char native[32];
    // A plain snprintf shows that the comma locale is really active; otherwise the test would pass
    // without testing anything.
    std::snprintf(native, sizeof native, "%.1f", 1.5);
    CString s;
    s.Format("%.1f|%g", 1.5, 0.25);
    const std::string formatted = Bytes(s);

    // The locale applies to the whole process, so it goes back before the checks, which use only
    // the saved results.
    std::setlocale(LC_ALL, saved.c_str());
    unsetenv("LOCPATH");
    EXPECT_STREQ(native, "1,5") << "the locale under test should use a decimal comma";
    EXPECT_EQ(formatted, "1.5|0.25");
}

TEST(CStringTest, LoadStringByIdFollowsTheReservedIds)
{
    struct Case
    {
        unsigned int id;
        bool expectedResult;
        const char* expectedText;
    };
    // The reserved ids 500, 502 and 507 fail and leave the string alone, whereas an unknown id
    // succeeds with empty text. A caller cannot tell from the result alone that an id does not
    // exist.
    const Case cases[] = {
        {128, true, "VelzaQuorn Vantor"}, {500, false, "old"}, {502, false, "old"}, {507, false, "old"},
        {0xFFFFFFF0u, true, ""}, // no such id: the text is empty, the call succeeds
    };
    for (const Case& c : cases) {
        // Starting from "old" tells a string left alone apart from one that was emptied.
        CString s("old");
        EXPECT_EQ(s.LoadStringA(c.id), c.expectedResult) << c.id;
        EXPECT_EQ(Bytes(s), c.expectedText) << c.id;
    }
    EXPECT_EQ(Bytes(CString::LoadString_(128)), "VelzaQuorn Vantor");
}

TEST(CStringTest, SetLengthChecksTheCapacity)
{
    CString s("abcdef");
    const int capacity = s.GetAllocLength();
    try {
        s.SetLength(capacity + 1);
        FAIL() << "SetLength beyond the capacity must throw";
    } catch (int code) {
        // The exception is an int, and this value does not fit a positive one, so the comparison
        // is made unsigned.
        EXPECT_EQ(static_cast<unsigned int>(code), 0x80000003u);
    }
    EXPECT_THROW(s.SetLength(-1), int);

    CStringData* before = s.GetData();
    s.SetLength(0);
    // SetLength(0) keeps the buffer and its capacity, unlike Empty on an unlocked string, which
    // goes back to the static one.
    EXPECT_EQ(s.GetData(), before);
    EXPECT_EQ(s.GetAllocLength(), capacity);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(s.GetString(), "");
}

TEST(CStringTest, BufferAccessKeepsContentAndLength)
{
    CString s("abc");
    char* buffer = s.GetBuffer(10);
    EXPECT_EQ(s.GetAllocLength(), 10);
    EXPECT_STREQ(buffer, "abc");
    // The 8 characters and their terminator fit the 10 that were asked for. The string still holds
    // its old length until ReleaseBuffer measures the text up to the NUL.
    std::strcpy(buffer, "abcdefgh");
    s.ReleaseBuffer();
    EXPECT_EQ(Bytes(s), "abcdefgh");
    // With a count the text is cut there and not measured; FreeExtra then shrinks the capacity
    // from 10 to 2.
    s.ReleaseBuffer(2);
    EXPECT_EQ(Bytes(s), "ab");
    s.FreeExtra();
    EXPECT_EQ(s.GetAllocLength(), 2);

    CString set;
    // The length is already 3 after the call, so no ReleaseBuffer follows and the three bytes need
    // no terminator of their own.
    std::memcpy(set.GetBufferSetLength(3), "xyz", 3);
    EXPECT_EQ(Bytes(set), "xyz");

    CString emptied("abc");
    emptied.SetLength(0);
    // With no text left there is nothing worth keeping a buffer for, so the string goes back to
    // the shared empty one.
    emptied.FreeExtra();
    EXPECT_EQ(emptied.GetData(), AfxGetEmptyString().GetData());
}

TEST(CStringTest, EmptyReleasesUnlessLocked)
{
    CString plain("abc");
    plain.Empty();
    EXPECT_EQ(plain.GetData(), AfxGetEmptyString().GetData());

    CString locked("abc");
    locked.LockBuffer();
    CStringData* buffer = locked.GetData();
    locked.Empty();
    // A locked string stays on its buffer, as pointers to it may still be in use; only the length
    // drops to 0.
    EXPECT_EQ(locked.GetData(), buffer);
    EXPECT_EQ(locked.GetLength(), 0);
}

TEST(CStringTest, AppendingNothingToASharedStringChangesNothing)
{
    CString a("text");
    CString b(a);
    // Appending nothing must not separate the copies, which would cost an allocation for the same
    // text. The count of 2 below shows that they still share.
    a += "";
    a += CString();
    EXPECT_EQ(a.GetData(), b.GetData());
    EXPECT_EQ(Bytes(a), "text");
    EXPECT_EQ(Bytes(b), "text");
    EXPECT_EQ(a.GetData()->nRefs, 2);
}

TEST(CStringTest, ConcatenationOperators)
{
    const CString ab("ab");
    EXPECT_EQ(Bytes(ab + CString("cd")), "abcd");
    EXPECT_EQ(Bytes(ab + "c"), "abc");
    EXPECT_EQ(Bytes("z" + ab), "zab");
    EXPECT_EQ(Bytes(ab + 'c'), "abc");
    EXPECT_EQ(Bytes('z' + ab), "zab");
    // A null pointer counts as empty text, as it does in the constructor.
    EXPECT_EQ(Bytes(ab + static_cast<const char*>(nullptr)), "ab");
    // An empty sum must end up on the static buffer and not on a new one of length 0.
    EXPECT_EQ((CString() + "").GetData(), AfxGetEmptyString().GetData());
}

TEST(CStringTest, ComparisonFollowsStrcmpAndStrcasecmp)
{
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("b") > "a");
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    // This passes only if case is ignored: by plain byte values a (97) comes after A (65), and the
    // result would be positive.
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_EQ(CString::CompareIgnoringCase("Zaz", "zAZ"), 0);
}

TEST(CStringTest, CaseChangesLeaveNonAsciiBytesInTheClassicLocale)
{
    // The two bytes in the middle are one accented letter in UTF-8. Changing either of them alone
    // would break the character, so only the ASCII letters may change.
    CString s("Ab\xC3\xA9z");
    s.MakeUpper();
    EXPECT_EQ(Bytes(s), "AB\xC3\xA9Z");
    s.MakeLower();
    EXPECT_EQ(Bytes(s), "ab\xC3\xA9z");
    s.MakeReverse();
    EXPECT_EQ(Bytes(s), "ab\xC3\xA9z");
}

TEST(CStringTest, QtAndWideConversionsGoThroughUtf8)
{
    // The last character lies beyond U+FFFF: four bytes in UTF-8, but a pair of units in a
    // QString. The round trip below must keep that pair together.
    const QString text = QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9D\x84\x9E");
    const CString fromQt(text);
    EXPECT_EQ(Bytes(fromQt), "\xC3\xA9t\xC3\xA9 \xF0\x9D\x84\x9E");
    EXPECT_EQ(static_cast<QString>(fromQt), text);

    // The QString has 5 characters, but the conversion ends at the NUL and keeps two.
    const CString cutAtNul(QString::fromUtf8("ab\0cd", 5));
    EXPECT_EQ(Bytes(cutAtNul), "ab");

    const CString fromWide(L"\u00e9\U0001D11E");
    EXPECT_EQ(Bytes(fromWide), "\xC3\xA9\xF0\x9D\x84\x9E");
    EXPECT_EQ(Bytes(CString(L"abc", 2)), "ab");
    EXPECT_EQ(fromWide.ToStdWString(), std::wstring(L"\u00e9\U0001D11E"));

    // A std::string is also cut at its first NUL, although it knows its length of 3. The pointer
    // and count form keeps all three, and ToStdString then cuts them on the way out.
    EXPECT_EQ(CString(std::string("a\0b", 3)).GetLength(), 1);
    EXPECT_EQ(CString("a\0b", 3).ToStdString(), "a");
}

TEST(CStringTest, HashKeyAddsSignedBytes)
{
    struct Case
    {
        const char* key;
        uint32_t expected;
    };
    // The hash is the previous value times 33 plus the next byte as a signed number: "ab" gives 97
    // * 33 + 98 = 3299. The byte 0xFF counts as -1 and wraps to 0xFFFFFFFF, and 0x80 subtracts
    // 128: 3201 - 128 = 3073. With unsigned bytes, keys outside ASCII would get other values.
    const Case cases[] = {
        {"", 0u},
        {"ab", 97u * 33u + 98u},
        {"\xFF", 0xFFFFFFFFu},
        {"a\x80", 97u * 33u - 128u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashKey(c.key), c.expected) << c.key;
}

TEST(CStringTest, ElementFunctionsManageRawSlots)
{
    // This is bare memory with the size and alignment of three strings. The compiler neither
    // constructs nor destroys anything in it, so the two element functions must be called as a
    // pair.
    alignas(CString) unsigned char storage[3 * sizeof(CString)];
    auto* elements = reinterpret_cast<CString*>(storage);
    ConstructElements(elements, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(elements[i].GetData(), AfxGetEmptyString().GetData());

    const CString sources[3] = {CString("a"), CString("b"), CString("c")};
    CopyElements(elements, sources, 3);
    // Copying shares the source buffers, which is why the count can be checked after the slots are
    // gone.
    EXPECT_EQ(elements[1].GetData(), sources[1].GetData());
    elements[2].LockBuffer();
    // A locked slot must give its buffer back too; the sanitizer build reports a leak if not.
    DestructElements(elements, 3);
    // Destroying the slot gave its share back, which leaves the source as the only holder.
    EXPECT_EQ(sources[1].GetData()->nRefs, 1);
}

// Copies of one string are made and released on worker threads while a score loads; the
// count must come back to exactly the one owner.
TEST(CStringTest, CopiesReleasedOnSeveralThreadsKeepTheCountExact)
{
    const CString shared("shared between threads");
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The threads take the string by reference, so it must outlive them, and the joins below
        // see to that. Each round adds two holders and drops them again, over 160000 rounds in
        // all; an unguarded count would lose some of these updates.
        threads.emplace_back([&shared] {
            for (int i = 0; i < kRounds; ++i) {
                CString copy(shared);
                CString assigned;
                assigned = copy;
                // A wrong length ends the whole process at once, so a worker has no test result to
                // report.
                if (assigned.GetLength() != shared.GetLength())
                    std::abort();
            }
        });
    }
    // The count may be read only after all the workers have finished; before that, their copies
    // could still be included.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(shared.GetData()->nRefs, 1);
    EXPECT_EQ(Bytes(shared), "shared between threads");
}

} // namespace
} // namespace vq
