// The program preferences and the hidden application settings: every declared id reads its
// default with its kind from an empty store, and stored values come back at the next start.

#include "UI/VelzaQuorn4App.h"

#include "Score/Model/Selection/Clipboard.h"
#include "Support/ProfileFixture.h"
#include "UI/PropertyProbe.h"
#include "UI/SharedPropertyRows.h"

#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>

namespace vq::test {
namespace {

std::vector<PropertyRow> ProgramPreferenceRows()
{
    std::vector<PropertyRow> rows = {
        // User Interface
        Bool(83, false),
        Bool(8366, false),
        Int(8372, 1),
        Int(8373, 0),
        Bool(65, false),
        Bool(66, false),
        Bool(73, true),
        Bool(8377, false),
        Int(769, 0),
        Bool(770, true),
        Bool(539, true),
        Bool(67, true),
        // Page Type & Printing
        Int(50, 0),
        Int(51, 0),
        // Units & zoom
        Int(48, 0),
        Double(49, 4.3),
        // Tabulature
        Bool(72, true),
        Int(70, 4),
        // Color settings
        Dword(1552, 0x000000),
        Dword(1553, 0xCCFFFF),
        Dword(1554, 0x000000),
        Dword(1555, 0x0000CC),
        Dword(1556, 0x00CC00),
        Dword(1557, 0xCC0000),
        Dword(1558, 0x999999),
        Dword(1569, 0x86C888),
        Dword(1570, 0xA44142),
        Dword(1559, 0x999999),
        Dword(1560, 0x9999FF),
        Dword(1562, 0x99FF99),
        Dword(1563, 0xFF9999),
        Dword(1564, 0x0BADBF),
        Dword(1568, 0xF9EDD7),
        Dword(1565, 0x6DA4F4),
        Dword(1567, 0x0AD500),
        Dword(1566, 0xFFFFFF),
        Dword(1561, 0xC0FFFF),
        Bool(1539, false),
        // Midi: instrument grid and channel colours
        Int(1872, 9),
        Int(1873, 0),
        Int(1874, 1),
        Int(1875, 24),
        Int(1876, 0),
        Int(1877, 1),
        Int(1878, 66),
        Int(1879, 67),
        Int(1880, 0),
        Int(1881, 1),
        Dword(1284, 0x000000),
        Dword(1285, 0x0000FF),
        Dword(1286, 0x00FF00),
        Dword(1287, 0xFF0000),
        Dword(1288, 0xFFFF00),
        Dword(1289, 0xFF00FF),
        Dword(1290, 0x00FFFF),
        Dword(1291, 0x0080FF),
        Dword(1292, 0x808080),
        Dword(1293, 0x000080),
        Dword(1294, 0x008000),
        Dword(1295, 0x800000),
        Dword(1296, 0x808000),
        Dword(1297, 0x800080),
        Dword(1298, 0x008080),
        Dword(1299, 0xC0C0C0),
        // Karaoke settings
        Dword(1445, 0xFFFFFF),
        Dword(1446, 0x8000FF),
        Dword(1447, 0x800040),
        Dword(8385, 0x000000),
        Dword(8386, 0x00FFFF),
        Dword(8387, 0xFFFFFF),
        Bool(1448, false),
        Int(1449, 0),
        Int(1451, 0),
        Int(1452, 2),
        // Dynamics
        Int(1031, 0),
        Int(1032, 0),
        Int(1033, 0),
        Int(1034, 40),
        Int(1035, 50),
        Int(1036, 60),
        Int(1037, 70),
        Int(1038, 80),
        Int(1039, 90),
        Int(1040, 100),
        Int(1041, 110),
        Int(1042, 110),
        Int(1043, 110),
        Int(1044, 30),
        Int(1045, 120),
        Int(1046, 75),
        Int(1028, 70),
        Int(1029, 130),
        Int(1023, 70),
        Int(1024, 130),
        // Asked before a staff edit drops content.
        Bool(1063, true),
    };
    for (const PropertyRow& row : SharedPropertyRows())
        rows.push_back(row);
    return rows;
}

constexpr const char* kSystemSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kDefaultSynthSettings =
    "synth.chorus.active:1;synth.chorus.depth:8.000000;synth.chorus.level:2.000000;synth.chorus.nr:3;"
    "synth.chorus.speed:0.300000;synth.gain:0.200000;synth.midi-bank-select:gs";

std::vector<PropertyRow> HiddenSettingRows()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const std::string documents = folders.isEmpty() ? std::string() : folders.first().toStdString();
    constexpr bool kNo = false;
    return {
        // Start, files and folders
        Int(146, 0),
        String(147, ""),
        Int(177, 0),
        String(265, ""),
        String(266, documents),
        String(267, documents),
        String(268, documents),
        String(269, documents + "/VelzaQuorn Sample Files"),
        // Score display, notices, MIDI playback of notation
        Dword(160, 0x1),
        Bool(1809, true),
        Bool(8345, true),
        Bool(8365, true),
        Bool(1825, false),
        // Remembered dialog choices
        Bool(96, true),
        Int(193, 0),
        Int(224, 0),
        Int(225, 2),
        Int(226, 3),
        Int(230, 4),
        Int(227, 317),
        Int(228, 400),
        Int(229, 50),
        Int(784, 6),
        Int(785, 1),
        Int(786, 2),
        Int(787, 0),
        Int(788, 0),
        Int(789, 0),
        Int(1536, 0),
        Dword(208, 0x196),
        // Defaults of new notation symbols
        Int(1027, 25),
        Int(1030, 8),
        Int(1047, 100),
        Int(1048, 150),
        Int(1049, 100),
        Int(1050, 35),
        Int(1051, 100),
        Int(1052, 50),
        Int(1053, 60),
        Int(1054, 70),
        Int(1055, 80),
        Int(1056, 90),
        Int(1057, 120),
        Int(1058, 110),
        Int(1059, 180),
        Int(1060, 210),
        Int(1067, 0),
        Int(1062, 32),
        Int(1068, 50),
        Int(1064, 30),
        Int(1065, 15),
        Int(1066, 50),
        // MIDI display, console and recording
        Int(1280, 100),
        Int(1281, 100),
        Int(1282, 0),
        Int(1283, 1),
        Bool(1429, true),
        Bool(1430, false),
        Bool(1431, true),
        Bool(1432, true),
        Bool(1433, true),
        Int(1434, 42),
        Int(1435, 42),
        Int(1436, 120),
        Int(1437, 90),
        Int(1438, 0),
        Int(1439, 9),
        Bool(1440, false),
        Int(1441, 2),
        Bool(1444, false),
        // Windows and layout
        Binary(8346),
        Bool(8350, false),
        Int(8376, 0),
        Binary(8361),
        Bool(8362, false),
        Binary(8378),
        // The sound-font devices: each plays the system's General MIDI soundfont (the test
        // program's resource folder has none of its own), with gain, bank-select and chorus set.
        String(8363, kSystemSoundfont),
        String(8379, kSystemSoundfont),
        String(8381, kSystemSoundfont),
        String(8383, kSystemSoundfont),
        String(8392, "FluidR3_GM.sf2"),
        String(8364, kDefaultSynthSettings),
        String(8380, kDefaultSynthSettings),
        String(8382, kDefaultSynthSettings),
        String(8384, kDefaultSynthSettings),
        Bool(8360, true),
        // The default scanner
        String(8344, ""),
        String(8389, ""),
        String(8390, ""),
        // Sound devices: the built-in instrument, in use as the main plug-in and in the library.
        String(1824, "FluidSynth: GM Instrument|3|1635085685|1684828960|1634758764"),
        String(8374, "FluidSynth: GM Instrument|2|1635085685|1684828960|1634758764"),
        String(8375, "Garritan: ARIA Player|870|585;UVI: UVIWorkstation|721|650"),
        // Declared without a reader
        Dword(178, 0),
        Int(194, 1),
        Int(195, 1),
        Dword(197, 0),
        Dword(196, 0xCC0020),
        Int(513, 0, kNo),
        Int(525, 1, kNo),
        Int(8359, 0, kNo),
        Bool(515, false, kNo),
        Bool(516, false, kNo),
        Bool(534, false, kNo),
        Bool(8391, false, kNo),
        Bool(535, false, kNo),
        Bool(544, false),
        Bool(545, true),
        Bool(82, true),
        Bool(517, true, kNo),
        Bool(533, true, kNo),
        Bool(547, false, kNo),
        Bool(522, false, kNo),
        Bool(519, false),
        Bool(520, false, kNo),
        Bool(523, false, kNo),
        Int(524, 0, kNo),
        Bool(529, false, kNo),
        Int(1537, 0),
        Bool(8347, true),
        Bool(8348, true),
        Bool(1827, true),
    };
}

struct Set
{
    const char* pszName;
    bool bHidden;
    std::vector<PropertyRow> (*rows)();
    void (*declare)(IPropertiesOwner&);
};

const Set kSets[] = {
    {"program preferences", false, &ProgramPreferenceRows, &CVelzaQuorn4App::DeclareProperties},
    {"hidden settings", true, &HiddenSettingRows, &CVelzaQuorn4App::DeclareHiddenProperties},
};

class ApplicationPropertiesTest : public ProfileFixture
{};

// Every id of the set reads its default from an empty store, and only the setter of its kind
// reaches it.
void ExpectDefaultsWithKinds(const Set& set)
{
    IPropertiesOwner owner;
    set.declare(owner);
    for (const PropertyRow& row : set.rows()) {
        EXPECT_EQ(DefaultText(row), Read(owner, set.bHidden, row)) << set.pszName << " " << row.nID;
        WriteOther(owner, set.bHidden, row);
        EXPECT_EQ(OtherText(row), Read(owner, set.bHidden, row)) << set.pszName << " " << row.nID;
    }
}

TEST_F(ApplicationPropertiesTest, EveryProgramPreferenceReadsItsDefaultWithItsKindFromAnEmptyStore)
{
    ExpectDefaultsWithKinds(kSets[0]);
}

TEST_F(ApplicationPropertiesTest, EveryHiddenSettingReadsItsDefaultWithItsKindFromAnEmptyStore)
{
    ExpectDefaultsWithKinds(kSets[1]);
}

TEST_F(ApplicationPropertiesTest, ValuesSetAreStoredUnderTheirHexNameAndReadAtTheNextStart)
{
    for (const Set& set : kSets) {
        {
            IPropertiesOwner owner;
            set.declare(owner);
            for (const PropertyRow& row : set.rows())
                WriteOther(owner, set.bHidden, row);
        }
        // A restart: a fresh owner declares the set again over the same store.
        IPropertiesOwner restarted;
        set.declare(restarted);
        CMacPreferences store = Store();
        for (const PropertyRow& row : set.rows()) {
            // Items that start at their default are written all the same.
            EXPECT_TRUE(IsStored(store, row.nID)) << set.pszName << " " << row.nID;
            EXPECT_EQ(row.bFromStore ? OtherText(row) : DefaultText(row), Read(restarted, set.bHidden, row))
                << set.pszName << " " << row.nID;
        }
    }
    EXPECT_EQ(0x0000FF ^ 0x010203, Store().GetInt("Settings", "505", -1)); // 1285
    EXPECT_EQ(0 + 7, Store().GetInt("Settings", "201", -1));               // 513, not read back
}

TEST_F(ApplicationPropertiesTest, AnEmptyStoredPluginListGivesTheDefault)
{
    for (uint32_t nID : {1824u, 8374u, 266u})
        Store().SetString("Settings", RegistryName(nID).c_str(), "");
    IPropertiesOwner owner;
    CVelzaQuorn4App::DeclareHiddenProperties(owner);
    // Read only when the set is declared again.
    Store().SetString("Settings", RegistryName(8375).c_str(), "x|1|2");
    EXPECT_STREQ("FluidSynth: GM Instrument|3|1635085685|1684828960|1634758764",
                 owner.GetHiddenPropertyValue_string(1824));
    // An ordinary text keeps what is stored, even when it is empty.
    EXPECT_STREQ("", owner.GetHiddenPropertyValue_string(266));
    EXPECT_STREQ("Garritan: ARIA Player|870|585;UVI: UVIWorkstation|721|650",
                 owner.GetHiddenPropertyValue_string(8375));
    CVelzaQuorn4App::DeclareHiddenProperties(owner);
    EXPECT_STREQ("x|1|2", owner.GetHiddenPropertyValue_string(8375));
}

TEST_F(ApplicationPropertiesTest, IdsThatNoDeclarationMakesGiveTheFallbacks)
{
    IPropertiesOwner owner;
    CVelzaQuorn4App::DeclareProperties(owner);
    CVelzaQuorn4App::DeclareHiddenProperties(owner);
    // Read by the program but declared nowhere: the fallbacks, and setting changes nothing.
    for (uint32_t nID : {80u, 81u, 530u, 1061u, 8368u, 8369u, 8370u}) {
        EXPECT_FALSE(owner.GetPropertyValue_bool(nID)) << nID;
        owner.SetPropertyValue_int(nID, 5);
        EXPECT_EQ(-1, owner.GetPropertyValue_int(nID)) << nID;
    }
    // The default scanner's ids are declared; an id nothing declares reads "error".
    EXPECT_STREQ("", owner.GetHiddenPropertyValue_string(8344));
    EXPECT_STREQ("error", owner.GetHiddenPropertyValue_string(8399));
    // A hidden id is not visible and the other way round.
    EXPECT_EQ(-1, owner.GetPropertyValue_int(146));
    EXPECT_EQ(-1, owner.GetHiddenPropertyValue_int(1034));
}

TEST_F(ApplicationPropertiesTest, TheApplicationObjectDeclaresBothSetsOnItself)
{
    int argc = 1;
    char name[] = "vq_ui_tests";
    char* argv[] = {name, nullptr};
    CVelzaQuorn4App app(argc, argv);
    app.InitializeProperties();
    app.InitializeHiddenProperties();
    EXPECT_EQ(40, app.GetPropertyValue_int(1034));
    EXPECT_EQ(2, app.GetHiddenPropertyValue_int(1441));
    EXPECT_EQ(9, app.GetHiddenPropertyValue_int(1439));
    app.SetPropertyValue_int(1040, 200);
    // Declaring again reads every value from the store anew.
    app.InitializeProperties();
    EXPECT_EQ(200, app.GetPropertyValue_int(1040));
}

TEST_F(ApplicationPropertiesTest, TheScoreClipboardAsksWithThePasteDialog)
{
    int argc = 1;
    char name[] = "vq_ui_tests";
    char* argv[] = {name, nullptr};
    CVelzaQuorn4App app(argc, argv);
    ASSERT_NE(nullptr, app.GetClipboard());
    EXPECT_TRUE(app.GetClipboard()->IsEmpty());
    EXPECT_TRUE(app.GetClipboard()->HasOptionsDialog());
}

} // namespace
} // namespace vq::test
