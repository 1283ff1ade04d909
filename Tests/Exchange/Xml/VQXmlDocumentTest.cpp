/*
 * Parses XML from memory or from files with CVQXmlDocument and checks the element tree, the
 * refusals and the replacement of references. Most tests run a table of cases, with a new document
 * for each case because a document parses only once. A successful parse leaves a root whose
 * elements, attributes and texts are read through links; a refused one is explained by GetError
 * and, for malformed input, by the stream parser's own code. File tests write their input to a
 * temporary directory first.
 */
#include "Exchange/Xml/VQXmlDocument.h"
#include "Support/ThreadCpuClock.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

namespace vq {
namespace {

bool ParseText(CVQXmlDocument& document, const std::string& text)
{
    return document.ParseBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The index counts from zero. A null element or an index past the last child gives null, so calls
// can be made without checking first.
const CVQXmlElement* Child(const CVQXmlElement* pElement, int nIndex)
{
    const CVQXmlElement* pChild = pElement ? pElement->FirstChild() : nullptr;
    for (int i = 0; pChild && i < nIndex; ++i)
        pChild = pChild->NextSibling();
    return pChild;
}

TEST(VQXmlDocumentTest, BuildsTheTreeWithItsTextsAttributesAndLinks)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        // An ASSERT inside such a function leaves only that function, so the loop goes on with the
        // next case.
        std::function<void(const CVQXmlElement&)> check;
    };
    const Case cases[] = {
        {"text runs around a child joined, spaces kept", "<a>one <b/> two</a>",
         [](const CVQXmlElement& root) {
             // "one " and " two" are joined with nothing in between, so both spaces around the
             // child remain.
             EXPECT_EQ(root.Text(), "one  two");
             EXPECT_EQ(root.ChildCount(), 1);
             ASSERT_NE(root.FirstChild(), nullptr);
             EXPECT_EQ(root.FirstChild()->Text(), "");
             EXPECT_EQ(root.FirstChild()->Parent(), &root);
         }},
        {"children on their own lines leave the breaks and indents",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>\r\n",
         [](const CVQXmlElement& root) {
             // The parser makes every line end a line feed.
             EXPECT_EQ(root.Text(), "\n\t\n\t\n");
             EXPECT_EQ(Child(&root, 0)->Text(), "x");
         }},
        {"references arrive resolved in text and values", "<a v=\"x&amp;y &#233;\">p&amp;q<![CDATA[<r>]]></a>",
         [](const CVQXmlElement& root) {
             // The CDATA section joins the text around it, and its brackets are plain characters.
             EXPECT_EQ(root.Text(), "p&q<r>");
             CString value;
             ASSERT_TRUE(root.Attribute("v", value));
             EXPECT_EQ(std::string(value), "x&y \xC3\xA9");
         }},
        {"an attribute found and one missing", "<a one=\"1\" two=\"2\" one2=\"3\"/>",
         [](const CVQXmlElement& root) {
             // A failed lookup must leave the caller's value as it was, so the value starts with
             // something recognisable.
             CString value("kept");
             EXPECT_FALSE(root.Attribute("three", value));
             EXPECT_EQ(std::string(value), "kept");
             // "on" begins two of the names but equals none: names are compared whole.
             EXPECT_FALSE(root.Attribute("on", value));
             ASSERT_TRUE(root.Attribute("two", value));
             EXPECT_EQ(std::string(value), "2");
             ASSERT_NE(root.FirstAttribute(), nullptr);
             EXPECT_EQ(root.FirstAttribute()->Name(), "one");
             EXPECT_EQ(root.LastAttribute()->Name(), "one2");
             EXPECT_EQ(root.LastAttribute()->Previous()->Next(), root.LastAttribute());
             EXPECT_EQ(root.FirstAttribute()->Owner(), &root);
         }},
        {"prefixed names keep their prefix", "<x:a xmlns:x=\"urn:x\" x:b=\"1\"><x:c/></x:a>",
         [](const CVQXmlElement& root) {
             EXPECT_EQ(root.Name(), "x:a");
             CString value;
             EXPECT_TRUE(root.Attribute("x:b", value));
             // A namespace declaration is kept as an ordinary attribute under its full name.
             EXPECT_TRUE(root.Attribute("xmlns:x", value));
             EXPECT_EQ(std::string(value), "urn:x");
             EXPECT_EQ(root.FirstChild()->Name(), "x:c");
         }},
        {"three siblings: both chains and the count agree", "<a><b/><c>t</c><d/></a>",
         [](const CVQXmlElement& root) {
             EXPECT_EQ(root.ChildCount(), 3);
             const CVQXmlElement* pB = Child(&root, 0);
             const CVQXmlElement* pC = Child(&root, 1);
             const CVQXmlElement* pD = Child(&root, 2);
             ASSERT_TRUE(pB && pC && pD);
             EXPECT_EQ(root.LastChild(), pD);
             EXPECT_EQ(pD->NextSibling(), nullptr);
             EXPECT_EQ(pD->PreviousSibling(), pC);
             EXPECT_EQ(pC->PreviousSibling(), pB);
             EXPECT_EQ(pB->PreviousSibling(), nullptr);
             EXPECT_EQ(root.FindChild("c"), pC);
             EXPECT_EQ(root.FindChild("e"), nullptr);
         }},
        {"a Latin-1 declaration is read into UTF-8",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"\xE9\">caf\xE9</a>",
         [](const CVQXmlElement& root) {
             // The single Latin-1 byte E9 becomes the two UTF-8 bytes C3 A9, in text and in
             // attribute values alike.
             EXPECT_EQ(root.Text(), "caf\xC3\xA9");
             CString value;
             ASSERT_TRUE(root.Attribute("n", value));
             EXPECT_EQ(std::string(value), "\xC3\xA9");
         }},
        {"an entity of the internal subset is expanded", "<!DOCTYPE a [<!ENTITY w \"word\">]><a>&w; &w;</a>",
         [](const CVQXmlElement& root) { EXPECT_EQ(root.Text(), "word word"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVQXmlDocument document;
        // Asserted before the root is used, since the check dereferences it. On failure the error
        // number is printed.
        ASSERT_TRUE(ParseText(document, c.bytes)) << static_cast<int>(document.GetError());
        ASSERT_NE(document.GetRoot(), nullptr);
        EXPECT_EQ(document.GetError(), XmlParseError::None);
        c.check(*document.GetRoot());
    }
}

// Parser codes of the stream parser, as its header numbers them.
constexpr int kNoElements = 3;
constexpr int kInvalidToken = 4;
constexpr int kUnclosedToken = 5;
constexpr int kTagMismatch = 7;
constexpr int kAmplificationLimit = 43;

// Builds entities in which each level names the one below ten times. lol0 has 3 bytes, so the one
// reference to lol10 stands for 3 times 10 to the 10th, or 30 billion bytes, from a text of about
// a kilobyte.
std::string BillionLaughs()
{
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
    for (int level = 1; level <= 10; ++level) {
        text += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&lol" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    return text + "]><lolz>&lol10;</lolz>";
}

// The tags are never closed, so the text is incomplete as well; the expected TooDeep shows that
// the depth is what gets reported.
std::string Nested(int nDepth)
{
    std::string text;
    for (int i = 0; i < nDepth; ++i)
        text += "<a>";
    return text;
}

TEST(VQXmlDocumentTest, RefusesWhatIsNoDocumentWithItsReason)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        XmlParseError error;
        // 0 where the document itself refuses the input, as it does for the depth, and not the
        // parser.
        int parserCode;
    };
    const Case cases[] = {
        {"an empty file", "", XmlParseError::Malformed, kNoElements},
        {"a declaration and a comment without an element", "<?xml version=\"1.0\"?><!-- none -->",
         XmlParseError::Malformed, kNoElements},
        {"an unclosed element", "<a><b></a>", XmlParseError::Malformed, kTagMismatch},
        {"a cut tag", "<score-partwise version=\"2.0\"><part", XmlParseError::Malformed, kUnclosedToken},
        {"bytes that are no UTF-8 under a UTF-8 declaration",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF\xFE</a>", XmlParseError::Malformed, kInvalidToken},
        {"ten levels of entities of ten", BillionLaughs(), XmlParseError::Malformed, kAmplificationLimit},
        {"nesting deeper than any score", Nested(300), XmlParseError::TooDeep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = vq::test::ThreadCpuClock::now();
        CVQXmlDocument document;
        EXPECT_FALSE(ParseText(document, c.bytes));
        EXPECT_EQ(document.GetError(), c.error);
        EXPECT_EQ(document.GetParserCode(), c.parserCode);
        // The bound makes sure that the nested entities are cut off early and not expanded in
        // full.
        EXPECT_LT(vq::test::ThreadCpuClock::now() - start, std::chrono::seconds(1));
    }
}

TEST(VQXmlDocumentTest, ReadsFilesInBlocksAndNoOutsideEntity)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const std::string& text) {
        const std::string path = dir.filePath(name).toStdString();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    // Exactly two blocks: the end shows only on a third read of nothing.
    std::string exact = "<a>";
    // 3 bytes of start tag are already there and 4 of end tag follow, so the filling brings the
    // whole to exactly two blocks. The text is therefore 7 bytes shorter than the file.
    exact += std::string(2 * CVQXmlDocument::kBlockSize - exact.size() - 4, 'x');
    exact += "</a>";
    ASSERT_EQ(exact.size(), 2 * CVQXmlDocument::kBlockSize);
    {
        CVQXmlDocument document;
        ASSERT_TRUE(document.Parse(CString(write("exact.xml", exact))));
        EXPECT_EQ(document.GetRoot()->Text().size(), 2 * CVQXmlDocument::kBlockSize - 7);
    }
    // A system entity names a file of this machine; it is not read.
    const std::string secret = write("secret.txt", "the secret");
    {
        CVQXmlDocument document;
        ASSERT_TRUE(document.Parse(
            CString(write("outside.xml", "<!DOCTYPE a [<!ENTITY s SYSTEM \"file://" + secret + "\">]><a>[&s;]</a>"))));
        // The parse succeeds and the reference simply yields nothing, while the text on both sides
        // of it stays.
        EXPECT_EQ(document.GetRoot()->Text(), "[]");
    }
    {
        CVQXmlDocument document;
        EXPECT_FALSE(document.Parse(CString(dir.filePath("missing.xml").toStdString())));
        EXPECT_EQ(document.GetError(), XmlParseError::CannotOpen);
        EXPECT_EQ(document.GetRoot(), nullptr);
    }
    {
        CVQXmlDocument document;
        ASSERT_TRUE(document.Parse(CString(write("small.xml", "<a/>"))));
        // A second parse is refused even though its text is well formed, and the first tree stays
        // in place.
        EXPECT_FALSE(ParseText(document, "<b/>"));
        EXPECT_EQ(document.GetError(), XmlParseError::AlreadyParsed);
        EXPECT_EQ(document.GetRoot()->Name(), "a");
    }
}

TEST(VQXmlDocumentTest, ReplacesTheExportsReferencesOnceEach)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // The carriage return reference becomes a line feed because CXMLCreator writes a line feed in
    // text as that reference. In the fourth case the ampersand is replaced last or in the same
    // pass; otherwise the result would be a bare bracket.
    const Case cases[] = {
        {"a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;", "a <b> & \"c\" 'd'"},
        {"one&#xd;two", "one\ntwo"},
        // A reference that only the replacement of "&amp;" makes stays.
        {"&amp;lt;", "&lt;"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CVQXmlBase::Utf8ToASCI(CString(c.text))), c.expected) << c.text;
}

} // namespace
} // namespace vq
