/*
 * Covers the texts that the program looks up by number: the sorted table of rows, the lookup and
 * its reserved ids, formatting by id, and translation through Qt. A lookup translates the row's
 * text under the context QObject at each call, so a change of translator shows at once. Installed
 * translators are state of the whole application, which is why the tests hold them in a scoped
 * guard. The last part reads the .ts files themselves and compares finished translations with
 * their sources, because formatting by id works on the translated text.
 */
#include "ResourceTables/StringTable.h"

#include "Mac/MacMFC/String.h"
#include "ResourceTables/CommandIds.h"
#include "ResourceTables/StringTableRows.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <string>

namespace {

// Takes the stored length instead of stopping at the first zero byte, so the comparison covers the
// whole string.
std::string Text(const vq::CString& s)
{
    return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

// Keeps a translator installed for one scope, so that no test leaves the interface language
// changed for the tests after it.
class ScopedTranslator
{
public:
    // Keeps a reference, not a copy, so the translator must be declared before this guard: locals
    // are destroyed in reverse order, and the removal then comes first.
    explicit ScopedTranslator(QTranslator& translator) : m_translator(translator)
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator& m_translator;
};

// A catalogue that has a translation for every text of one context: the text with a mark in
// front, so that a translated result is plain to see.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char* context) : m_context(context) {}
    // No catalogue file is loaded, so the base class would report itself as empty; this tells Qt
    // that there are translations to ask for.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Compares the characters, not the pointers. A null QString means "no translation", and Qt
        // then goes on to the next translator or to the source text.
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QStringLiteral("[de]") + QString::fromUtf8(sourceText);
    }

private:
    const char* m_context;
};

TEST(StringTableRows, EveryBlockHoldsItsNumberOfRows)
{
    struct Block
    {
        unsigned int first;
        unsigned int last;
        size_t rows;
    };
    // Both limits belong to the block, and ids may be missing inside it: 0 to 395 holds 184 rows.
    // The blocks do not overlap, so no row is counted twice, and the sum equals the table size
    // exactly when no row lies outside them.
    static constexpr Block kBlocks[] = {
        {0, 395, 184},
        {865, 865, 1},
        {1002, 1019, 11},
        {1152, 1221, 26},
        {1300, 1312, 1},
        {12000, 12010, 11},
        {16364, 16390, 27},
        {16400, 16578, 173},
        {20481, 20542, 60},
        {20580, 20707, 128},
        {20708, 20718, 11},
        {20752, 20767, 14},
        {22001, 22347, 303},
        {22400, 22507, 46},
        {24576, 24765, 170},
        {25005, 25026, 22},
        {25100, 25131, 32},
        {32771, 34111, 293},
        {41745, 46036, 241},
        {50000, 55025, 251},
        // The last block holds six texts of our own for error prompts that had none.
        {57349, 64778, 345},
    };
    const auto rows = vq::GetStringTableRows();

    size_t inBlocks = 0;
    for (const Block& block : kBlocks) {
        const auto count =
            static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [&](const vq::StringTableRow& row) {
                return row.id >= block.first && row.id <= block.last;
            }));
        EXPECT_EQ(count, block.rows) << "block " << block.first << "-" << block.last;
        inBlocks += count;
    }
    EXPECT_EQ(inBlocks, rows.size()) << "rows outside every block";
    EXPECT_EQ(rows.size(), 2350u);

    // The lookup searches by halves: a row out of order or twice would hide others.
    const auto disorder =
        std::adjacent_find(rows.begin(), rows.end(),
                           [](const vq::StringTableRow& a, const vq::StringTableRow& b) { return a.id >= b.id; });
    // The message is evaluated on failure alone, so disorder is not dereferenced when it is the
    // end iterator.
    EXPECT_TRUE(disorder == rows.end()) << "id " << disorder->id << " out of order or twice";
}

TEST(StringTable, LookupByIdGivesTheTextExactly)
{
    struct Case
    {
        const char* name;
        unsigned int id;
        const char* expected;
    };
    // An id without a row gives an empty text, not an error, up to the largest unsigned value.
    // Blanks at either end, tabs and line ends come back unchanged, and conversions such as %X are
    // not filled in here.
    static constexpr Case kCases[] = {
        {"first row", 0, "NULL"},
        {"id without row", 1, ""},
        {"id 65535", 65535, ""},
        {"largest id", 4294967295u, ""},
        {"application name is not a row", 128, ""},
        {"scrambled texts are left out", 1300, ""},
        {"trailing blank", 22506, "Split screen "},
        {"leading blank", 315, " at position %X"},
        {"carriage return and line feed", 63032, "Number of Systems Found = %i system(s) found on %i pages\r\n"},
        {"one backslash", 11, "Software\\Tavorin"},
        {"tabs", 24,
         "\tApplication version:\t%s\r\n\tInstance version:\t%d\r\n\tTotal running time:\t%d:%02d:%02d\r\n"
         "\tRecognitions cnt:\t%d\r\n\tMIDI Convs cnt:\t%d\r\n\tCompilation date:\t%s"},
        {"typographic apostrophe", 63020, "Reduce tempo for the duration of this note\xE2\x80\x99s value."},
        {"web address left empty", 1178, ""},
        {"last row", 64778, "MP3 Export"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Text(vq::GetMFCString(c.id)), c.expected) << c.name;
}

TEST(StringTable, LoadStringAppliesTheRulesOfReservedIds)
{
    struct Case
    {
        const char* name;
        unsigned int id;
        bool loaded;
        const char* expected;
    };
    // A refused id returns false and leaves the string as it was. An id that merely has no row
    // counts as loaded and empties the string, as 501 shows between the refused ids 500 and 504.
    static constexpr Case kCases[] = {
        {"application name", 128, true, "VelzaQuorn Vantor"},
        {"500 is refused", 500, false, "previous"},
        {"504 is refused", 504, false, "previous"},
        {"507 is refused", 507, false, "previous"},
        {"501 asks the table", 501, true, ""},
        {"id without row", 1, true, ""},
        {"row", 0, true, "NULL"},
    };
    for (const Case& c : kCases) {
        // The starting text makes an untouched string distinguishable from an emptied one.
        vq::CString s("previous");
        EXPECT_EQ(s.LoadStringA(c.id), c.loaded) << c.name;
        EXPECT_EQ(Text(s), c.expected) << c.name;
    }
}

TEST(StringTable, FormatByIdTurnsCarriageReturnsIntoLineFeeds)
{
    vq::CString summary;
    summary.Format(63032u, 12, 3);
    // The row ends in "\r\n", and the carriage return becomes a second line feed.
    EXPECT_EQ(Text(summary), "Number of Systems Found = 12 system(s) found on 3 pages\n\n");

    vq::CString position;
    // The u suffix makes the first argument an unsigned id. %X then writes 255 as FF.
    position.Format(315u, 255);
    EXPECT_EQ(Text(position), " at position FF");
}

TEST(StringTable, TranslatesThroughTheQObjectContextOnEveryCall)
{
    EXPECT_EQ(Text(vq::GetMFCString(0)), "NULL");
    {
        MarkingTranslator german("QObject");
        ScopedTranslator installed(german);
        EXPECT_EQ(Text(vq::GetMFCString(0)), "[de]NULL");
        EXPECT_EQ(Text(vq::GetMFCString(22506)), "[de]Split screen ");
        EXPECT_EQ(Text(vq::GetMFCString(64752)), "GeneralUser GS") << "the sound font's name is never translated";
        // An empty text stays empty; passed to this translator it would come back as "[de]".
        EXPECT_EQ(Text(vq::GetMFCString(1178)), "");
        EXPECT_EQ(Text(vq::CString::LoadString_(128)), "VelzaQuorn Vantor");
    }
    EXPECT_EQ(Text(vq::GetMFCString(0)), "NULL") << "a removed translator still shows";
    {
        MarkingTranslator otherContext("CMainFrame");
        ScopedTranslator installed(otherContext);
        EXPECT_EQ(Text(vq::GetMFCString(0)), "NULL");
    }
}

TEST(GermanCatalogue, IsBuiltInAndLoadsThroughQTranslator)
{
    QTranslator catalogue;
    // load() tries the locale's names from long to short, so the German locale also finds a file
    // named for the language alone. The colon path reads from the resources built into the
    // program.
    ASSERT_TRUE(catalogue.load(QLocale(QLocale::German), QStringLiteral("VelzaQuorn"), QStringLiteral("_"),
                               QStringLiteral(":/i18n")));
    ScopedTranslator installed(catalogue);

    struct Case
    {
        unsigned int id;
        const char* expected;
    };
    // Line feeds separate fields inside one text, so a translation has to keep empty fields too:
    // the text of id 129 begins with one.
    static constexpr Case kCases[] = {
        {vq::cmd::kFileOpen, "Ein vorhandenes Dokument öffnen\nÖffnen"},
        {61699, "Änderungen an %1 speichern?"},
        {129, "\nZAZ\nZAZ\nZAZ-Dateien (*.zaz)\n.zaz\nzazfile\nZAZ-Partiturformat"},
        {64778, "MP3 Export"}, // untranslated: stays English
        {64752, "GeneralUser GS"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Text(vq::GetMFCString(c.id)), c.expected) << "id " << c.id;

    vq::CString position;
    position.Format(315u, 255);
    EXPECT_EQ(Text(position), " an Position FF");
}

// The printf conversions and numbered markers of a text, in order, separated by blanks.
// Formatting by string id hands the arguments to the translated text, so a catalogue that
// drops, adds or reorders one reads the wrong arguments.
std::string Placeholders(const QString& text)
{
    // The single-digit marker is the last alternative, so "%2u" is read as one conversion with
    // width 2 and not as marker %2 followed by a u. A percent sign before a line feed matches
    // nothing, as in "50%\n".
    static const QRegularExpression kPlaceholder(
        QStringLiteral("%(?:%|[-+ #0]*[0-9]*(?:\\.[0-9]+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcspn]|[1-9])"));
    QStringList found;
    for (auto it = kPlaceholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found.join(u' ').toStdString();
}

struct CatalogueMessage
{
    QString source;
    QString translation;
};

// The finished translations of a .ts file; <byte value="xd"/> stands for a character that
// XML cannot carry as text.
std::vector<CatalogueMessage> ReadCatalogue(const QString& path, QString& error)
{
    std::vector<CatalogueMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    CatalogueMessage message;
    // Points to the part of message now being filled, or null between parts, so that the blanks
    // between elements are dropped. Assigning a fresh value to message keeps its address, and the
    // pointers stay usable.
    QString* field = nullptr;
    bool finished = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"message") {
                message = {};
                finished = true;
            } else if (xml.name() == u"source") {
                field = &message.source;
            } else if (xml.name() == u"translation") {
                field = &message.translation;
                // A type attribute, such as "unfinished", marks a translation that is not in use.
                finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            } else if (xml.name() == u"byte" && field != nullptr) {
                // A leading x means hexadecimal: "xd" gives 13, a carriage return, and so does the
                // decimal "13".
                const QString value = xml.attributes().value(QLatin1String("value")).toString();
                *field += QChar(value.startsWith(u'x') ? value.mid(1).toUInt(nullptr, 16) : value.toUInt());
            }
        } else if (xml.isCharacters() && field != nullptr) {
            *field += xml.text();
        } else if (xml.isEndElement()) {
            // The end of a byte element must not reset field, because the text around it goes on
            // in the same source or translation.
            if (xml.name() == u"source" || xml.name() == u"translation")
                field = nullptr;
            else if (xml.name() == u"message" && finished && !message.translation.isEmpty())
                messages.push_back(message);
        }
    }
    // Messages read before a syntax error are still returned, so the caller has to look at error
    // first.
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}

TEST(GermanCatalogue, EveryTranslationKeepsPlaceholdersAndLines)
{
    // The check itself must see what formatting sees.
    EXPECT_EQ(Placeholders(QStringLiteral("%d:%02d %1 %lx, %2u of %s at %04X is 50%\n%%")),
              "%d %02d %1 %lx %2u %s %04X %%");

    const QDir folder(QStringLiteral(VQ_TRANSLATIONS_DIR));
    const QStringList catalogues = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
    // Without this check a wrong folder would give an empty list, and the loop below would pass
    // without reading anything.
    ASSERT_TRUE(catalogues.contains(QStringLiteral("VelzaQuorn_de.ts"))) << folder.path().toStdString();

    for (const QString& name : catalogues) {
        QString error;
        const auto messages = ReadCatalogue(folder.filePath(name), error);
        ASSERT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(messages.empty()) << name.toStdString();
        for (const CatalogueMessage& m : messages) {
            EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source))
                << name.toStdString() << ": \"" << m.source.toStdString() << "\"";
            // Line breaks separate the fields of prompts, profile entries and document templates.
            EXPECT_EQ(m.translation.count(u'\n'), m.source.count(u'\n'))
                << name.toStdString() << ": \"" << m.source.toStdString() << "\"";
        }
    }
}

} // namespace
