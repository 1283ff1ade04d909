// Document properties: the document's own items start at their defaults, the pages it shares
// with the program preferences start from what the user stored there, nothing the document
// changes reaches the store, and the sets travel in the score file's property block.

#include "UI/VelzaQuorn4Doc.h"

#include "Support/MemoryZAZStream.h"
#include "Support/ProfileFixture.h"
#include "UI/PropertyProbe.h"
#include "UI/SharedPropertyRows.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::test {
namespace {

// The document's own visible items: text styles, chord symbols, playback.
std::vector<PropertyRow> DocumentOwnRows()
{
    std::vector<PropertyRow> rows;
    struct Style
    {
        uint32_t nFirstID;
        const char* pszFace;
        bool bBold;
        bool bItalic;
    };
    const Style styles[] = {{8256, "Times New Roman", true, true}, {8262, "Times New Roman", true, true},
                            {8268, "Times New Roman", true, true}, {8274, "Times New Roman", true, true},
                            {8280, "Times New Roman", true, true}, {8286, "Times New Roman", false, true},
                            {8293, "Arial", false, false}};
    for (const Style& style : styles) {
        rows.push_back(String(style.nFirstID, style.pszFace, false));
        rows.push_back(Bool(style.nFirstID + 1, style.bBold, false));
        rows.push_back(Bool(style.nFirstID + 2, style.bItalic, false));
        rows.push_back(Bool(style.nFirstID + 3, false, false));
        rows.push_back(Int(style.nFirstID + 4, 100, false));
    }
    for (const PropertyRow& row :
         {Int(8194, 0), Bool(8196, true), Int(8203, 100), String(8197, "Times New Roman"), Dword(8193, 0x000000),
          Bool(8200, false), Bool(8198, false), Int(8201, 100), Int(8321, 0), Bool(8322, false), Bool(8323, false),
          Int(8324, 5), Int(8326, 15), Bool(8388, false), Bool(8253, true)}) {
        rows.push_back(row);
        rows.back().bFromStore = false;
    }
    return rows;
}

std::vector<PropertyRow> DocumentRows()
{
    std::vector<PropertyRow> rows = DocumentOwnRows();
    for (const PropertyRow& row : SharedPropertyRows())
        rows.push_back(row);
    return rows;
}

const PropertyRow kRestoreMeasureNumbers = Int(8299, 2, false);

std::vector<uint8_t> SavedBlock(const CVelzaQuorn4Doc& document)
{
    MemoryZAZWriter writer;
    document.SaveProperties(writer);
    return writer.Bytes();
}

class DocumentPropertiesTest : public ProfileFixture
{};

TEST_F(DocumentPropertiesTest, EveryIdReadsItsDefaultWithItsKindAndNothingReachesTheStore)
{
    CVelzaQuorn4Doc document;
    for (const PropertyRow& row : DocumentRows()) {
        EXPECT_EQ(DefaultText(row), Read(document, false, row)) << row.nID;
        WriteOther(document, false, row);
        EXPECT_EQ(OtherText(row), Read(document, false, row)) << row.nID;
    }
    EXPECT_EQ(DefaultText(kRestoreMeasureNumbers), Read(document, true, kRestoreMeasureNumbers));
    WriteOther(document, true, kRestoreMeasureNumbers);
    EXPECT_EQ(OtherText(kRestoreMeasureNumbers), Read(document, true, kRestoreMeasureNumbers));

    CMacPreferences store = Store();
    for (const PropertyRow& row : DocumentRows())
        EXPECT_FALSE(IsStored(store, row.nID)) << row.nID;
    EXPECT_FALSE(IsStored(store, kRestoreMeasureNumbers.nID));
    // Ids the document does not declare give the fallbacks.
    EXPECT_STREQ("error", document.GetPropertyValue_string(8251));
    EXPECT_FALSE(document.GetPropertyValue_bool(8253));
}

TEST_F(DocumentPropertiesTest, ANewDocumentTakesTheSharedProgramPreferencesOnly)
{
    {
        IPropertiesOwner application;
        CVelzaQuorn4App::DeclareProperties(application);
        for (const PropertyRow& row : SharedPropertyRows())
            WriteOther(application, false, row);
        application.SetPropertyValue_int(8240, 3);
    }
    // A value under the id of a document-own item, as an older store might hold.
    Store().SetString("Settings", RegistryName(8256).c_str(), "Courier");

    CVelzaQuorn4Doc document;
    EXPECT_EQ(3, document.GetPropertyValue_int(8240));
    for (const PropertyRow& row : SharedPropertyRows()) {
        if (row.nID != 8240) {
            EXPECT_EQ(OtherText(row), Read(document, false, row)) << row.nID;
        }
    }
    for (const PropertyRow& row : DocumentOwnRows())
        EXPECT_EQ(DefaultText(row), Read(document, false, row)) << row.nID;

    // A document's change stays in the document.
    document.SetPropertyValue_int(8240, 1);
    EXPECT_EQ(3, Store().GetInt("Settings", RegistryName(8240).c_str(), -1));
}

TEST_F(DocumentPropertiesTest, TheSetsSaveIntoThePropertyBlockAndLoadBackUnchanged)
{
    CVelzaQuorn4Doc saved;
    for (const PropertyRow& row : DocumentRows())
        WriteOther(saved, false, row);
    WriteOther(saved, true, kRestoreMeasureNumbers);
    const std::vector<uint8_t> block = SavedBlock(saved);

    // The text-styles command is its id alone: 8292 is followed at once by the id 8293.
    const std::vector<uint8_t> commandEntry{0x00, 0x00, 0x20, 0x64, 0x00, 0x00, 0x20, 0x65};
    EXPECT_NE(std::search(block.begin(), block.end(), commandEntry.begin(), commandEntry.end()), block.end());

    CVelzaQuorn4Doc loaded;
    MemoryZAZReader reader(block);
    loaded.LoadProperties(reader);
    EXPECT_EQ(0u, reader.GetBytesLeft());
    for (const PropertyRow& row : DocumentRows())
        EXPECT_EQ(OtherText(row), Read(loaded, false, row)) << row.nID;
    EXPECT_EQ(OtherText(kRestoreMeasureNumbers), Read(loaded, true, kRestoreMeasureNumbers));
    EXPECT_EQ(block, SavedBlock(loaded));
}

TEST_F(DocumentPropertiesTest, ABlockWithoutAnIdLeavesThatItemAsConstructed)
{
    // The visible block holds 8240 alone (an int record: type byte and four bytes), the hidden
    // block nothing.
    std::vector<uint8_t> block{0x00, 0x00, 0x20, 0x30, 'i', 0x00, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0, 0};
    CVelzaQuorn4Doc document;
    MemoryZAZReader reader(block);
    document.LoadProperties(reader);
    EXPECT_EQ(4, document.GetPropertyValue_int(8240));
    EXPECT_EQ(2, document.GetPropertyValue_int(8244));
    EXPECT_STREQ("Times New Roman", document.GetPropertyValue_string(8256));
    EXPECT_EQ(2, document.GetHiddenPropertyValue_int(8299));
}

TEST_F(DocumentPropertiesTest, RestoringDefaultsThenTheStoreGivesTheProgramPreferencesForSharedItems)
{
    {
        IPropertiesOwner application;
        CVelzaQuorn4App::DeclareProperties(application);
        application.SetPropertyValue_int(8240, 3);
    }
    CVelzaQuorn4Doc document;
    document.SetPropertyValue_int(8260, 250);
    document.SetPropertyValue_int(8240, 0);
    document.SetHiddenPropertyValue_int(8299, 1);
    // What a new score does once it is built.
    document.RestoreDefaultProperties();
    document.RestoreRegistryProperties();
    EXPECT_EQ(100, document.GetPropertyValue_int(8260));
    EXPECT_EQ(3, document.GetPropertyValue_int(8240));
    EXPECT_EQ(2, document.GetHiddenPropertyValue_int(8299));
}

} // namespace
} // namespace vq::test
