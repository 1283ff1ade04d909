/*
 * Checks the byte format of a set of named drum maps by building files in memory, loading them and
 * comparing the records found. Record writes one map in the expected layout, Read loads bytes into
 * a fresh set and hands back the outcome, and the tests feed them good, damaged and shortened
 * input. A bad header leaves one default map, whereas a file cut inside a map keeps the maps
 * before it.
 */
#include "Score/Model/Part/DrumSetTemplates.h"

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vq;

// The line feed comes first, so records can be appended directly to a header that has no final
// line feed.
QByteArray Record(const char* pszName, const CDrumSet& drumSet)
{
    QByteArray bytes = QByteArray("\n") + pszName;
    // Rows count from 1 and positions from 0; 5 rows of 25 positions at two bytes each make 250
    // bytes after the name.
    for (int nRow = 1; nRow <= CDrumSet::kRows; ++nRow) {
        for (int nPosition = 0; nPosition < CDrumSet::kPositions; ++nPosition)
            bytes += ' ' + QByteArray(1, static_cast<char>(drumSet.GetEntry(nRow, nPosition)));
    }
    return bytes;
}

CDrumSetTemplates Read(const QByteArray& bytes, CDrumSetTemplates::ReadResult* pResult = nullptr)
{
    CDrumSetTemplates maps;
    const auto result = maps.LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (pResult != nullptr)
        *pResult = result;
    return maps;
}

TEST(DrumSetTemplatesTest, TheFileIsTheHeaderAndEachMapsRawKeysWithoutAFinalLineFeed)
{
    CDrumSet kit;
    kit.SetEntry(1, 0, 36);
    kit.SetEntry(1, 1, 0);
    // Keys a reader would skip as blanks go out as no instrument.
    kit.SetEntry(2, 0, 9);
    kit.SetEntry(2, 1, 32);
    CDrumSetTemplates maps;
    maps.Set("My Kit", {"My_Kit", kit});
    const QByteArray bytes = maps.Bytes();
    // The explicit length 18 keeps the bytes from the NUL onwards, which would otherwise end the
    // literal.
    EXPECT_TRUE(bytes.startsWith(QByteArray("0\n5\n25\nMy_Kit $ \0 ", 18)));
    EXPECT_EQ(bytes.size(), 6 + 1 + 6 + 250);
    EXPECT_FALSE(bytes.endsWith('\n'));
    // Row 2 starts after 13 bytes of header and name and the 50 bytes of row 1.
    EXPECT_EQ(bytes.mid(13 + 50, 4), QByteArray(" \0 \0", 4));

    const CDrumSetTemplates again = Read(bytes);
    ASSERT_EQ(again.Records().size(), 1u);
    const CDrumSetTemplate* pKit = again.Find("My Kit");
    ASSERT_NE(pKit, nullptr);
    EXPECT_EQ(pKit->strFileName, "My_Kit");
    EXPECT_EQ(pKit->drumSet.GetEntry(1, 0), 36);
    EXPECT_EQ(pKit->drumSet.GetEntry(2, 0), 0);
    EXPECT_EQ(again.FindByDrumSet(pKit->drumSet), "My Kit");
    EXPECT_EQ(again.FindByDrumSet(CDrumSet()), "");
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(DrumSetTemplatesTest, ABadHeaderOrNoFileGivesTheDefaultMapAlone)
{
    const QByteArray kit = Record("Kit", CDrumSet());
    for (const QByteArray& bytes : {QByteArray(), QByteArray("x\n5\n25") + kit, QByteArray("0\n4\n25") + kit,
                                    QByteArray("0\n5\n24") + kit, QByteArray("0\n5") + kit}) {
        // Starts as the other outcome, so a result left unset would fail the check.
        CDrumSetTemplates::ReadResult result = CDrumSetTemplates::ReadResult::kRead;
        const CDrumSetTemplates maps = Read(bytes, &result);
        EXPECT_EQ(result, CDrumSetTemplates::ReadResult::kDefaultOnly) << bytes.left(8).toStdString();
        ASSERT_EQ(maps.Records().size(), 1u);
        EXPECT_EQ(maps.Records().begin()->first, "<default>");
        EXPECT_EQ(maps.Records().begin()->second.strFileName, "<default>");
        EXPECT_EQ(maps.FindByDrumSet(CDrumSet()), "<default>");
    }
    QTemporaryDir dir;
    CDrumSetTemplates missing;
    EXPECT_EQ(missing.LoadFromFile(dir.filePath("none.dat").toStdString()),
              CDrumSetTemplates::ReadResult::kDefaultOnly);
    EXPECT_EQ(missing.Records().size(), 1u);
}

TEST(DrumSetTemplatesTest, AMapTheFileEndsInIsDroppedAndTheOnesBeforeItKept)
{
    CDrumSet other;
    other.SetEntry(3, 12, 56);
    const QByteArray whole = QByteArray("0\n5\n25") + Record("A", CDrumSet()) + Record("B", other);
    EXPECT_EQ(Read(whole).Records().size(), 2u);
    // Two bytes less take the last blank and key, leaving B with 124 of its 125 keys.
    const CDrumSetTemplates cut = Read(whole.left(whole.size() - 2));
    ASSERT_EQ(cut.Records().size(), 1u);
    EXPECT_NE(cut.Find("A"), nullptr);
    EXPECT_EQ(Read(QByteArray("0\n5\n25")).Records().size(), 0u);
}

} // namespace
