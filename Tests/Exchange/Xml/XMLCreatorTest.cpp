/*
 * Drives CXMLCreator and compares its buffer byte for byte with the expected text, then checks how
 * the buffer grows and how it is saved. Elements are started and finished in nested order, and
 * attributes go between StartElement and FinishAttributeSection. Output gathers in memory until
 * SaveToFile writes it, so most cases need no file.
 */
#include "Exchange/Xml/XMLCreator.h"

#include "Support/FullDisk.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>

namespace vq {
namespace {

std::string Written(const CXMLCreator& writer)
{
    return std::string(writer.GetData(), static_cast<size_t>(writer.GetLength()));
}

struct Case
{
    const char* name;
    std::function<void(CXMLCreator&)> write;
    std::string expected;
};

TEST(XMLCreatorTest, WritesTheExactBytes)
{
    const Case cases[] = {
        {"declaration and document type",
         [](CXMLCreator& w) {
             w.Initialize(false);
             w.AddDTD("score-partwise");
             w.StartElement("a", false, false);
             w.FinishElement();
         },
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<!DOCTYPE score-partwise>\r\n\r\n<a></a>"},
        {"standalone yes", [](CXMLCreator& w) { w.Initialize(true); },
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"},
        {"nesting, empty elements and attributes",
         [](CXMLCreator& w) {
             // With the second argument true the element is empty and closes itself, so rest and
             // tied take no FinishElement and the one call at the end closes note. The third
             // argument keeps the start tag open for attributes until FinishAttributeSection.
             w.StartElement("note", false, false);
             w.StartElement("rest", true, false);
             w.AddSimpleElement("duration", 4);
             w.StartElement("tied", true, true);
             w.AddAttribute("type", CString("stop"));
             w.FinishAttributeSection();
             w.FinishElement();
         },
         "\r\n<note>\r\n\t<rest/>\r\n\t<duration>4</duration>\r\n\t<tied type=\"stop\"/>\r\n</note>"},
        {"line feed, carriage return and quotes in text",
         [](CXMLCreator& w) {
             w.StartElement("t", false, true);
             w.AddAttribute("v", CString("'\"&<>"));
             w.FinishAttributeSection();
             // Each line feed becomes a reference while the carriage return passes unchanged, so a
             // CR LF pair gives both.
             w.AddText(CString("a\nb\r\nc"));
             w.FinishElement();
         },
         "\r\n<t v=\"&apos;&quot;&amp;&lt;&gt;\">a&#xd;b\r&#xd;c</t>"},
        {"UTF-8 of two, three and four bytes",
         [](CXMLCreator& w) {
             w.AddTextCharacter(233);
             w.AddTextCharacter(8364);
             w.AddTextCharacter(0x1F3B5);
         },
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5"},
        {"controls dropped, unencodable code points replaced",
         [](CXMLCreator& w) {
             // 01 and 1F are dropped and the tab stays. The surrogate D800, FFFF, 110000 beyond
             // the Unicode range, the byte FF and the lead byte C3 without its second byte give
             // one replacement character each, five in all.
             w.AddText(CString("a\x01\x1F\tb"));
             w.AddTextCharacter(0xD800);
             w.AddTextCharacter(0xFFFF);
             w.AddTextCharacter(0x110000);
             w.AddText(CString("\xFF\xC3"));
         },
         "a\tb\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"numbers and colours",
         [](CXMLCreator& w) {
             // Fractions get two decimals in an element and four in an attribute.
             w.AddSimpleElement("e", 2.5);
             w.StartElement("a", true, true);
             w.AddAttribute("x", 2.5);
             w.AddAttribute("n", -3);
             // The unsigned type selects the colour form, which writes the lowest byte first:
             // 0x336699 becomes 996633.
             w.AddAttribute("c", 0x336699u);
             w.FinishAttributeSection();
             w.AddSimpleElement("m", 6.0);
         },
         "\r\n<e>2.50</e>\r\n<a x=\"2.5000\" n=\"-3\" c=\"#996633\"/>\r\n<m>6.00</m>"},
        {"separator after an end tag",
         [](CXMLCreator& w) {
             w.StartElement("p", false, false);
             w.FinishElement();
             w.AddSeparator();
         },
         "\r\n<p></p><!--\r\n" + std::string(59, '=') + "\r\n-->\r\n"},
    };
    for (const Case& c : cases) {
        CXMLCreator writer;
        c.write(writer);
        EXPECT_EQ(Written(writer), c.expected) << c.name;
        EXPECT_EQ(writer.GetDepth(), 0) << c.name;
    }
}

TEST(XMLCreatorTest, GrowsByAtLeastTheStepAndByHalfForLargeDocuments)
{
    CXMLCreator fresh;
    const std::string block(20000, 'x');
    fresh.PushToBuffer(block.data(), static_cast<int>(block.size()));
    // 30240 is the 20000 bytes pushed plus 10240, reached in a single reallocation.
    EXPECT_EQ(fresh.GetCapacity(), 30240);
    EXPECT_EQ(fresh.GetReallocationCount(), 1);

    CXMLCreator large;
    const std::string line(100, 'y');
    while (large.GetLength() < 10 * 1024 * 1024)
        large.PushToBuffer(line.data(), static_cast<int>(line.size()));
    // Growing by 10240 at a time would take about a thousand reallocations for 10 MB, so fewer
    // than 50 requires growth in proportion to the size.
    EXPECT_LT(large.GetReallocationCount(), 50);
    EXPECT_EQ(Written(large).substr(0, 100), line);
}

TEST(XMLCreatorTest, SavesTheWholeBufferOrAnswersFalse)
{
    QTemporaryDir dir;
    CXMLCreator writer;
    writer.Initialize(false);
    writer.AddSimpleElement("a", CString("\xC3\xA9"));
    const QString path = dir.filePath("out.xml");
    ASSERT_TRUE(writer.SaveToFile(CString(path.toStdString())));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), Written(writer));

    EXPECT_FALSE(writer.SaveToFile(CString(dir.filePath("missing/out.xml").toStdString())));
}

// An export that cannot be written whole answers false and leaves the old file as it was.
TEST(XMLCreatorTest, AFailedSaveKeepsTheOldFile)
{
    test::ExpectWriterKeepsTheOldFile(
        [](const QString& path, int nVariant) {
            CXMLCreator writer;
            writer.Initialize(false);
            // Variant 0 gives a document of a few hundred bytes. The others write 5000 elements of
            // 17 bytes, about 85000 bytes, so both short and long output are tried.
            for (int k = 0; k < (nVariant == 0 ? 10 : 5000); ++k)
                writer.AddSimpleElement("note", CString("C4"));
            return writer.SaveToFile(CString(path.toStdString()));
        },
        QStringLiteral("score.musicxml"));
}

} // namespace
} // namespace vq
