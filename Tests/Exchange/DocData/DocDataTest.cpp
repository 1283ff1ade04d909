// The recognised-symbol document: its page combinations, its names, and its text form written
// and read back, including texts that must not read.

#include "Exchange/DocData/DocData.h"
#include "Exchange/DocData/DocDataFuzzEntry.h"
#include "Support/FullDisk.h"
#include "Support/FuzzCorpus.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <clocale>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using docdata::DocData;
using docdata::Page;
using docdata::ParseError;
using docdata::Rect;
using docdata::Symbol;

// The cast lets a test give a type by its number, as the text form does, including numbers with no
// meaning to the test beyond being different.
Symbol Make(int nType, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return Symbol(static_cast<Symbol::Type>(nType), Rect(x1, y1, x2, y2));
}

std::string Text(const DocData& document)
{
    std::ostringstream out;
    document.save(out);
    return out.str();
}

// What a document holds, page by page, as the test compares it.
std::string Dump(const DocData& document)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so an angle changed
    // slightly by a save and load shows in the comparison; the stream's default of six would hide
    // it.
    out.precision(17);
    for (const Page& page : document.pages()) {
        out << page.number << " (" << page.pointX << "," << page.pointY << ") " << page.angle << ":";
        for (const Symbol& symbol : page.symbols)
            out << " " << symbol.type << "@" << symbol.rect.x1 << "," << symbol.rect.y1 << "," << symbol.rect.x2 << ","
                << symbol.rect.y2;
        out << "\n";
    }
    return out.str();
}

TEST(DocDataPages, CombinationsRemoveEveryEqualSymbolAndNeedEqualAngles)
{
    {
        SCOPED_TRACE("adding a page of another angle to an empty document");
        DocData other;
        other.getPage(3).angle = 0.5;
        DocData document;
        try {
            document += other;
            FAIL() << "no throw";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Pages has different rotation angles");
        }
        // The += has already created page 3 with the default angle 0 when it finds that 0 differs
        // from 0.5. That empty page stays after the throw, so the document ends with one page, not
        // none.
        ASSERT_EQ(document.pages().size(), 1u);
        EXPECT_EQ(document.pages().front().number, 3u);
        EXPECT_EQ(document.pages().front().angle, 0.0);
    }
    {
        SCOPED_TRACE("subtracting a page with two equal symbols");
        Page page;
        page.symbols = {Make(7, 1, 2, 3, 4), Make(8, 1, 2, 3, 4), Make(7, 1, 2, 3, 4), Make(9, 5, 5, 6, 6)};
        Page other;
        other.symbols = {Make(7, 1, 2, 3, 4), Make(7, 1, 2, 3, 4)};
        page -= other;
        // Subtraction compares the type as well as the rectangle: both symbols of type 7 go, while
        // type 8 stays although it has the same rectangle.
        EXPECT_EQ(page.symbols, (std::list<Symbol>{Make(8, 1, 2, 3, 4), Make(9, 5, 5, 6, 6)}));
    }
    {
        SCOPED_TRACE("difference ignoring the type");
        Page page;
        page.symbols = {Make(7, 1, 2, 3, 4), Make(8, 1, 2, 3, 4), Make(9, 1, 2, 3, 5)};
        Page other;
        other.symbols = {Make(0, 1, 2, 3, 4)};
        Page kept = page;
        // With false the type counts, and type 0 equals none of 7, 8 and 9, so all three stay.
        // With true only the rectangle counts: the single symbol of the other page takes out both
        // 7 and 8, and 9 stays because its y2 is 5 and not 4.
        kept.difference(other, false);
        EXPECT_EQ(kept.symbols.size(), 3u);
        page.difference(other, true);
        EXPECT_EQ(page.symbols, (std::list<Symbol>{Make(9, 1, 2, 3, 5)}));
    }
    {
        SCOPED_TRACE("a page combined with itself, and NaN angles");
        Page page;
        page.symbols = {Make(1, 0, 0, 1, 1), Make(2, 0, 0, 2, 2)};
        // Both operands are one object, so the list being read is also the one being changed. The
        // two symbols must become four without the loop chasing its own additions, and the
        // subtraction must then remove all four.
        page += page;
        EXPECT_EQ(page.symbols.size(), 4u);
        page -= page;
        EXPECT_TRUE(page.symbols.empty());
        Page nan;
        nan.angle = std::nan("");
        nan.symbols = {Make(1, 0, 0, 1, 1)};
        // NaN is unequal even to itself, so the angle check fails for a page added to itself. It
        // must fail before any symbol is copied, which is why one symbol is still there.
        EXPECT_THROW(nan += nan, std::runtime_error);
        EXPECT_EQ(nan.symbols.size(), 1u);
    }
}

TEST(DocDataPages, DocumentsCombinePageByPageInTheOtherDocumentsOrder)
{
    DocData document;
    document.getPage(1).symbols = {Make(75, 10, 10, 20, 40)};
    DocData other;
    other.getPage(2).symbols = {Make(123, 0, 0, 5, 5)};
    other.getPage(1).symbols = {Make(76, 1, 1, 2, 2)};
    document += other;
    EXPECT_EQ(Dump(document), "1 (0,0) 0: 75@10,10,20,40 76@1,1,2,2\n2 (0,0) 0: 123@0,0,5,5\n");
    document -= other;
    // Subtraction takes away symbols, not pages: page 2 loses its only symbol but remains in the
    // document.
    EXPECT_EQ(Dump(document), "1 (0,0) 0: 75@10,10,20,40\n2 (0,0) 0:\n");
    const DocData& constant = document;
    // The const getPage gives null for a number the document lacks, whereas the non-const one adds
    // the page. The lookup therefore has to go through a const reference, and the count of 2 below
    // shows that nothing was added.
    EXPECT_EQ(constant.getPage(9), nullptr);
    EXPECT_EQ(document.pages().size(), 2u);
}

TEST(DocDataNames, EveryIndexHasItsNameAndOthersThrow)
{
    EXPECT_EQ(Symbol::getName(0), "unknown");
    EXPECT_EQ(Symbol::getName(27), "letter_a");
    EXPECT_EQ(Symbol::getName(123), "clef_treble");
    EXPECT_EQ(Symbol::getName(303), "flag_5");
    // These are the nearest values outside the valid range of 0 to 303.
    for (int nIndex : {304, -1}) {
        try {
            Symbol::getName(nIndex);
            ADD_FAILURE() << nIndex;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "unknown index") << nIndex;
        }
    }
}

TEST(DocDataText, IsWrittenWithCrLfAsTheReaderReadsIt)
{
    DocData document;
    EXPECT_EQ(Text(document), "version=4\r\n");
    document.getPage(1).symbols.push_back(Make(7, 10, 20, 30, 40));
    EXPECT_EQ(Text(document), "version=4\r\npage=1 rotationPoint=(0 0) rotationAngle=0\r\n10 20 30 40 7\r\n");
    Page& turned = document.getPage(4);
    turned.angle = 0.123456789;
    turned.pointX = -12;
    turned.pointY = 900;
    // The angle is written with six significant digits, so 0.123456789 becomes 0.123457 and the
    // rest is lost on reading back.
    EXPECT_NE(Text(document).find("page=4 rotationPoint=(-12 900) rotationAngle=0.123457\r\n"), std::string::npos);
}

// Documents of 0 to 3 pages with symbols of any type, saved and loaded, through a stream and a file.
TEST(DocDataText, DocumentsSavedAndLoadedAreEqual)
{
    // The fixed seed makes repeated runs of one build produce the same documents, so a failure can
    // be reproduced.
    std::mt19937 random(20261228);
    // Each angle has at most six significant digits and so survives the text form. A value such as
    // 3.14159265 would come back as 3.14159 and fail the comparison of the 17-digit dumps.
    const double angles[] = {0.0, 0.5, -1.25, 0.0174533, 3.14159, -90.0};
    QTemporaryDir folder;
    for (int nPages = 0; nPages <= 3; ++nPages) {
        SCOPED_TRACE(nPages);
        DocData document;
        for (int i = 0; i < nPages; ++i) {
            Page& page = document.getPage(static_cast<uint32_t>(random() % 1000));
            page.angle = angles[random() % std::size(angles)];
            page.pointX = static_cast<int32_t>(random()) - 1000000;
            page.pointY = static_cast<int32_t>(random() % 5000);
            for (int k = static_cast<int>(random() % 40); k > 0; --k) {
                // The corners are deliberately not put in order, and y2 is zero or negative: the
                // text form must carry the coordinates as they are, not only those of well-formed
                // rectangles.
                page.symbols.push_back(Make(static_cast<int>(random() % Symbol::kTypeCount),
                                            static_cast<int32_t>(random()), static_cast<int32_t>(random() % 3000),
                                            static_cast<int32_t>(random() % 3000),
                                            -static_cast<int32_t>(random() % 7)));
            }
        }
        // With no pages the text is the version line alone, which must load as an empty document.
        std::istringstream in(Text(document));
        DocData streamed;
        streamed.load(in);
        EXPECT_EQ(Dump(streamed), Dump(document));
        // The path is the same in each pass, so from the second pass on the save has to replace an
        // existing file.
        const std::string strPath = folder.filePath("pages.txt").toStdString();
        document.save(strPath);
        DocData filed;
        filed.load(strPath);
        EXPECT_EQ(Dump(filed), Dump(document));
    }
}

TEST(DocDataText, TextsThatDoNotReadThrowWithTheirLineAndChangeNothing)
{
    const std::string kPage = "page=1 rotationPoint=(0 0) rotationAngle=0\r\n";
    struct Case
    {
        const char* pszName;
        std::string text;
        ParseError::Reason eReason;
        size_t nLine;
    };
    const Case cases[] = {
        {"empty text", "", ParseError::Reason::NoVersion, 1},
        {"older version", "version=3\r\n", ParseError::Reason::NoVersion, 1},
        {"a blank line", "version=4\r\n" + kPage + "\r\n", ParseError::Reason::Unreadable, 3},
        {"a word for a number", "version=4\r\n" + kPage + "10 20 x 40 7\r\n", ParseError::Reason::Unreadable, 3},
        {"a number past 32 bits", "version=4\r\n" + kPage + "10 20 2147483648 40 7\r\n", ParseError::Reason::Unreadable,
         3},
        {"two spaces", "version=4\r\n" + kPage + "10  20 30 40 7\r\n", ParseError::Reason::Unreadable, 3},
        {"an angle past a double", "version=4\r\npage=1 rotationPoint=(0 0) rotationAngle=1e400\r\n",
         ParseError::Reason::Unreadable, 2},
        {"type 304", "version=4\r\n" + kPage + "1 2 3 4 304\r\n", ParseError::Reason::TypeOutOfRange, 3},
        {"type -1", "version=4\r\n" + kPage + "1 2 3 4 -1\r\n", ParseError::Reason::TypeOutOfRange, 3},
        {"a symbol before any page", "version=4\r\n1 2 3 4 5\r\n", ParseError::Reason::SymbolOutsidePage, 2},
        {"page 1 twice", "version=4\r\n" + kPage + "1 2 3 4 5\r\n" + kPage, ParseError::Reason::PageTwice, 4},
        {"a line of 2,000 bytes", "version=4\r\n" + std::string(2000, '1') + "\r\n", ParseError::Reason::LineTooLong,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DocData document;
        document.getPage(5).symbols.push_back(Make(9, 1, 1, 2, 2));
        const std::string before = Dump(document);
        std::istringstream in(c.text);
        try {
            document.load(in);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "read";
        } catch (const ParseError& error) {
            EXPECT_EQ(error.reason(), c.eReason);
            EXPECT_EQ(error.line(), c.nLine);
            // Only the "line N:" part of the message is fixed here; the wording around it may
            // change.
            EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.nLine) + ":"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(Dump(document), before);
    }
    // LF alone and a last line without its end read too.
    std::istringstream plain("version=4\npage=2 rotationPoint=(0 0) rotationAngle=0\n1 2 3 4 5");
    DocData document;
    document.load(plain);
    EXPECT_EQ(Dump(document), "2 (0,0) 0: 5@1,2,3,4\n");
}

TEST(DocDataText, FilesThatCannotBeOpenedThrowWithTheirPath)
{
    QTemporaryDir folder;
    DocData document;
    const std::string strMissing = folder.filePath("missing.txt").toStdString();
    try {
        document.load(strMissing);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read " + strMissing);
    }
    // The parent folder does not exist, and save must report that rather than create it.
    const std::string strUnwritable = folder.filePath("no-such-folder/pages.txt").toStdString();
    try {
        document.save(strUnwritable);
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot write " + strUnwritable);
    }
}

// A save that cannot be written whole throws and leaves the old document as it was.
TEST(DocDataText, AFailedSaveThrowsAndKeepsTheOldFile)
{
    // The lambda reports the outcome to the helper: true when save returned, false when it threw.
    vq::test::ExpectWriterKeepsTheOldFile(
        [](const QString& path, int nVariant) {
            DocData document;
            Page& page = document.getPage(1);
            // Variant 0 gives a few hundred bytes, which may sit in a stream buffer until the
            // final flush; the others give tens of kilobytes, enough to meet a write error
            // earlier. The remainder keeps the type in range once k passes the last one.
            for (int k = 0; k < (nVariant == 0 ? 20 : 2000); ++k)
                page.symbols.push_back(Make(k % Symbol::kTypeCount, 10 * k, 20, 10 * k + 8, 60));
            try {
                document.save(path.toStdString());
                return true;
            } catch (const std::runtime_error& error) {
                // A write that fails partway must give the same message as a file that cannot be
                // opened.
                EXPECT_EQ(std::string(error.what()), "Cannot write " + path.toStdString());
                return false;
            }
        },
        QStringLiteral("pages.txt"));
}

TEST(DocDataText, WideTextTakesTheLocalesMultibyteForm)
{
    // A later setlocale call may overwrite the string this one returns, so the name is copied. The
    // last line of the test restores it, because the locale belongs to the whole process and would
    // otherwise carry over into later tests.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // setlocale returns null where the system lacks this locale; the test then ends here as
    // failed, with the locale unchanged.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(DocData::toMultiByte(L"Seite \u00e4"), "Seite \xc3\xa4");
    EXPECT_EQ(DocData::toMultiByte(L""), "");
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(DocData::toMultiByte(L"page"), "page");
    // The "C" locale has no multibyte form for this letter, so the conversion must throw rather
    // than drop or replace it, while the plain ASCII word above still converts.
    try {
        DocData::toMultiByte(L"\u00e4");
        ADD_FAILURE() << "converted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "wide to multi byte string conversion failed");
    }
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(DocDataFuzzCorpusTest, EveryCommittedInputReadsCleanlyAndAgainAsItSaved)
{
    // An input that is refused passes as long as the document's earlier page is untouched, so the
    // folder can hold both readable and malformed texts.
    vq::test::ReplayFuzzCorpus(VQ_TESTS_DIR "/Exchange/Corpus/DocData", vq::test::FuzzDocData);
}

} // namespace
