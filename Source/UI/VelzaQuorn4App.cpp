#include "UI/VelzaQuorn4App.h"

#include "Mac/MacMFC/FileTools.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Setup/Voices.h"
#include "UI/CommonProperties.h"
#include "UI/PropertyDeclarer.h"

#include <QtCore/QCoreApplication>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace vq {

namespace {

constexpr bool kFromStore = true;
constexpr bool kDefaultOnly = false;

// The range in which the Dynamics page offers velocities and hairpin levels.
constexpr int32_t kMinVelocity = 10;
constexpr int32_t kMaxVelocity = 200;
// The kinds 0 to 2 (hidden, cresc, decresc) are not shown on the page and default to 0, which
// their range must hold, or confirming the page would store its lower end into them.
constexpr size_t kFirstShownDynamicMark = 3;

// "Channel %2u", the label of a MIDI channel's colour.
constexpr unsigned int kIdsChannelColour = 51006;
// "VelzaQuorn Sample Files", the sample folder below the documents folder.
constexpr unsigned int kIdsSampleFolder = 63539;

// Whether a staff edit that drops content asks first; it asks until the user says otherwise.
constexpr uint32_t kNotifyStaffDataLoss = 1063;

// Texts marked for the catalogue in the context of the string table.
CString Translated(const char* pszText)
{
    return CString(QCoreApplication::translate("QObject", pszText));
}

struct ColourRow
{
    uint32_t nID;
    uint32_t nDefault;
    uint32_t nLabelID;
};

// The score colours, in the order of their page (0x00BBGGRR).
constexpr std::array<ColourRow, 19> kScoreColours{{
    {1552, 0x000000, 52005}, // Default color
    {1553, 0xCCFFFF, 52006}, // Error
    {1554, 0x000000, 52007}, // 1st voice
    {1555, 0x0000CC, 52008}, // 2nd voice
    {1556, 0x00CC00, 52009}, // 3rd voice
    {1557, 0xCC0000, 52010}, // 4th voice
    {1558, 0x999999, 52011}, // Hidden symbol
    {1569, 0x86C888, 52033}, // Margins
    {1570, 0xA44142, 64224}, // Slurs (Legatos)
    {1559, 0x999999, 52012}, // 1st hidden voice
    {1560, 0x9999FF, 52013}, // 2nd hidden voice
    {1562, 0x99FF99, 52014}, // 3rd hidden voice
    {1563, 0xFF9999, 52015}, // 4th hidden voice
    {1564, 0x0BADBF, 52016}, // Selected
    {1568, 0xF9EDD7, 52031}, // Selected measure
    {1565, 0x6DA4F4, 52017}, // Highlighted
    {1567, 0x0AD500, 52027}, // Highlighted Vert. Event
    {1566, 0xFFFFFF, 52018}, // ZAZ page background
    {1561, 0xC0FFFF, 52028}, // Image page background
}};

// MIDI channel n (1 to 16) has colour item kFirstChannelColour - 1 + n.
constexpr uint32_t kFirstChannelColour = 1284;
constexpr std::array<uint32_t, 16> kChannelColours{0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF,
                                                   0x00FFFF, 0x0080FF, 0x808080, 0x000080, 0x008000, 0x800000,
                                                   0x808000, 0x800080, 0x008080, 0xC0C0C0};

// The instrument grid of the MIDI page: voice indices per cell, in id order from 1872.
constexpr uint32_t kFirstInstrumentCell = 1872;
constexpr std::array<int32_t, 10> kInstrumentCells{9, 0, 1, 24, 0, 1, 66, 67, 0, 1};
// "Staves per system", "Top staff" ... "4 parts / system": the grid's labels.
constexpr std::array<uint32_t, 9> kInstrumentGridLabels{12002, 12003, 12004, 12005, 12006, 12007, 12008, 12009, 12010};

// Karaoke colours: the light theme's with their labels, the dark theme's beside them.
constexpr std::array<ColourRow, 6> kKaraokeColours{{
    {1445, 0xFFFFFF, 51009}, // light: background
    {1446, 0x8000FF, 51010}, // light: current lyric
    {1447, 0x800040, 51011}, // light: lyric text
    {8385, 0x000000, 0},     // dark: background
    {8386, 0x00FFFF, 0},     // dark: current lyric
    {8387, 0xFFFFFF, 0},     // dark: lyric text
}};

// Velocities of the dynamic-mark kinds 0 to 15, by id from 1031.
constexpr uint32_t kFirstDynamicMark = 1031;
constexpr std::array<int32_t, 16> kDynamicMarkVelocities{0,  0,   0,   40,  50,  60, 70,  80,
                                                         90, 100, 110, 110, 110, 30, 120, 75};
// Hairpin levels in percent: crescendo start and end, decrescendo end and start.
constexpr std::array<std::pair<uint32_t, int32_t>, 4> kHairpinLevels{
    {{1028, 70}, {1029, 130}, {1023, 70}, {1024, 130}}};

void DeclareColours(CPropertyDeclarer& d, const ColourRow* pFirst, const ColourRow* pEnd)
{
    for (const ColourRow* pRow = pFirst; pRow != pEnd; ++pRow) {
        const CString strLabel = pRow->nLabelID != 0 ? CString::LoadString_(pRow->nLabelID) : CString();
        d.Colour(pRow->nID, kFromStore, pRow->nDefault, strLabel);
    }
}

// Numeric hidden items, in declaration order.
enum class Kind
{
    Bool,
    Int,
    Dword,
};

struct HiddenRow
{
    uint32_t nID;
    Kind kind;
    bool bFromStore;
    int64_t nDefault;
};

void DeclareHidden(IPropertiesOwner& owner, std::initializer_list<HiddenRow> rows)
{
    for (const HiddenRow& row : rows) {
        switch (row.kind) {
        case Kind::Bool:
            owner.CreateItem_bool(row.nID, row.bFromStore, row.nDefault != 0);
            break;
        case Kind::Int:
            owner.CreateItem_int(row.nID, row.bFromStore, static_cast<int32_t>(row.nDefault));
            break;
        case Kind::Dword:
            owner.CreateItem_dword(row.nID, row.bFromStore, static_cast<uint32_t>(row.nDefault));
            break;
        }
    }
}

// Beats per minute of new tempo marks of the kinds 1 to 8, by id from 1053.
constexpr uint32_t kFirstTempoMark = 1053;
constexpr std::array<int32_t, 8> kTempoMarks{60, 70, 80, 90, 120, 110, 180, 210};

} // namespace

IMPLEMENT_DYNAMIC(CVelzaQuorn4App, CWinApp)

void CVelzaQuorn4App::InitializeProperties()
{
    DeclareProperties(*this);
}

void CVelzaQuorn4App::InitializeHiddenProperties()
{
    DeclareHiddenProperties(*this);
}

void CVelzaQuorn4App::PreparePartTemplateList(std::vector<CString>& list)
{
    const CVoices voices;
    for (int i = 0; i < voices.GetCount(); ++i) {
        const tagVoice& voice = voices.GetVoice(i);
        list.emplace_back(std::string(voice.name, strnlen(voice.name, sizeof voice.name)).c_str());
    }
}

void CVelzaQuorn4App::DeclareProperties(IPropertiesOwner& owner)
{
    owner.InitializeProperties(true);
    owner.SetPropertiesDialogCaption(CString::LoadString_(kIdsCaption));
    CPropertyDeclarer d(owner);

    d.Page(50002);     // "User Interface"
    d.Group(53017, 2); // "Playback"
    d.Check(83, kFromStore, false, 64219);
    d.Check(8366, kFromStore, false, CString());
    d.Group(52029, 9); // "Score editing"
    d.ComboTexts(
        8372, kFromStore, 1,
        {Translated(QT_TRANSLATE_NOOP("QObject", "Horizontal")), Translated(QT_TRANSLATE_NOOP("QObject", "Vertical")),
         Translated(QT_TRANSLATE_NOOP("QObject", "Facing")), Translated(QT_TRANSLATE_NOOP("QObject", "Long View"))},
        CPropertyDeclarer::kNoLabel);
    d.ComboTexts(8373, kFromStore, 0,
                 {Translated(QT_TRANSLATE_NOOP("QObject", "View TIFF and ZAZ")),
                  Translated(QT_TRANSLATE_NOOP("QObject", "View TIFF only")),
                  Translated(QT_TRANSLATE_NOOP("QObject", "View ZAZ only"))},
                 CPropertyDeclarer::kNoLabel);
    d.Check(65, kFromStore, false, 52030);
    d.Check(66, kFromStore, false, 52032);
    d.Check(73, kFromStore, true, 22503);
    d.Check(8377, kFromStore, false, CString());
    // The remembered answer of the system dialogs' question before a Prev or Next button drops
    // changes not yet applied, the warning before an apply that can lose notes, and the hint on
    // adding a part to the master system: declared, so that the questions are asked and a
    // remembered answer can be changed here.
    d.Combo(kPropPrevNextAnswer, kFromStore, 0, {52020, 52021, 52022}, 52023);
    d.Check(kPropWarnDataLoss, kFromStore, true, 52024);
    d.Check(kPropMasterSystemHint, kFromStore, true, CString());
    d.Group(52035, 1); // "Starting program"
    d.Check(67, kFromStore, true, 52036);

    d.Page(50028);     // "Page Type & Printing"
    d.Group(50029, 2); // "Page type default settings"
    d.Combo(50, kFromStore, 0, {46008, 46007, 46009}, 52040);
    d.Combo(51, kFromStore, 0, {46005, 46006}, 52041);

    d.Page(50000);     // "Units & zoom"
    d.Group(51000, 1); // "Display units"
    d.Combo(48, kFromStore, 0, {52000, 52001}, 52002);
    d.Group(51001, 4); // "Zoom calibration"
    owner.CreateItem_double(49, kFromStore, 4.3);
    // The line the user measures on the screen: a black bar 440 units long.
    owner.ItemStatic(CString(), CRect(20, 0, 460, 3), SWndDescr::kRoleAux, SWndDescr::kStaticStyleSwatch, 0);
    owner.ItemStatic(52003, CRect(20, 10, 480, 50), 0, 0, 0);
    owner.ItemEdit(CRect(20, 60, 120, 80), SWndDescr::kRoleValue, kWndNone, 0, 100);

    d.Page(52046); // "Tabulature"
    d.Group(52046, 2);
    d.Check(72, kFromStore, true, 52047);
    d.SpinEdit(70, kFromStore, 4, 0, 60, 52048);

    d.Page(50001);                                          // "Color settings"
    d.Group(51002, static_cast<int>(kScoreColours.size())); // "Score colors"
    DeclareColours(d, kScoreColours.begin(), kScoreColours.end());
    d.Group(52042, 1); // "Printing"
    d.Check(1539, kFromStore, false, 52043);

    d.Page(50005);                                                  // "Midi"
    d.Group(12001, static_cast<int>(kInstrumentGridLabels.size())); // "MIDI Instrument defaults"
    std::vector<CString> voices;
    PreparePartTemplateList(voices);
    for (size_t i = 0; i < kInstrumentCells.size(); ++i) {
        owner.CreateItem_int(kFirstInstrumentCell + static_cast<uint32_t>(i), kFromStore, kInstrumentCells[i]);
        if (i == 0) {
            for (uint32_t nLabelID : kInstrumentGridLabels)
                d.Label(nLabelID);
        }
        owner.ItemCombo(voices, d.ControlRect(), SWndDescr::kRoleValue, false);
    }
    d.Group(51005, static_cast<int>(kChannelColours.size())); // "Channel colors"
    for (size_t i = 0; i < kChannelColours.size(); ++i) {
        CString strLabel;
        strLabel.Format(kIdsChannelColour, static_cast<unsigned int>(i + 1));
        d.Colour(kFirstChannelColour + static_cast<uint32_t>(i), kFromStore, kChannelColours[i], strLabel);
    }

    d.Page(51007);     // "Karaoke settings"
    d.Group(51008, 3); // "Colors"
    DeclareColours(d, kKaraokeColours.begin(), kKaraokeColours.end());
    d.Group(51012, 5); // "Options"
    d.Check(1448, kFromStore, false, 51013);
    owner.CreateItem_int(1449, kFromStore, 0);
    owner.ItemRadio(51015, d.LabelRect(), SWndDescr::kRoleValue, 0);   // "Scroll lyrics"
    owner.ItemRadio(51014, d.ControlRect(), SWndDescr::kRoleValue, 1); // "Scroll ball"
    d.Combo(1451, kFromStore, 0, {54056, 54057, 54058}, 54064);
    d.Combo(1452, kFromStore, 2, {54059, 54060, 54061, 54062, 54063}, 54065);

    d.Page(54008); // "Dynamics"
    for (size_t nKind = 0; nKind < kDynamicMarkVelocities.size(); ++nKind)
        d.Spin(kFirstDynamicMark + static_cast<uint32_t>(nKind), kFromStore, kDynamicMarkVelocities[nKind],
               nKind < kFirstShownDynamicMark ? 0 : kMinVelocity, kMaxVelocity);
    for (const auto& [nID, nLevel] : kHairpinLevels)
        d.Spin(nID, kFromStore, nLevel, kMinVelocity, kMaxVelocity);

    owner.CreateItem_bool(kNotifyStaffDataLoss, kFromStore, true);

    CommonProperties(owner);
}

void CVelzaQuorn4App::DeclareHiddenProperties(IPropertiesOwner& owner)
{
    owner.InitializeHiddenProperties(true);
    const CString strDocuments = GetDocumentsDir();

    owner.CreateItem_int(146, kFromStore, 0);
    owner.CreateItem_string(147, kFromStore, CString(), false);
    DeclareHidden(owner, {
                             {160, Kind::Dword, kFromStore, 0x1},
                             {177, Kind::Int, kFromStore, 0},
                             {178, Kind::Dword, kFromStore, 0},
                             {96, Kind::Bool, kFromStore, true},
                             {224, Kind::Int, kFromStore, 0},
                             {225, Kind::Int, kFromStore, 2},
                             {226, Kind::Int, kFromStore, 3},
                             {230, Kind::Int, kFromStore, 4},
                             {227, Kind::Int, kFromStore, 317},
                             {228, Kind::Int, kFromStore, 400},
                             {229, Kind::Int, kFromStore, 50},
                             {193, Kind::Int, kFromStore, 0},
                             {194, Kind::Int, kFromStore, 1},
                             {195, Kind::Int, kFromStore, 1},
                             {197, Kind::Dword, kFromStore, 0},
                             {196, Kind::Dword, kFromStore, 0xCC0020},
                             {208, Kind::Dword, kFromStore, 0x196},
                             {513, Kind::Int, kDefaultOnly, 0},
                             {525, Kind::Int, kDefaultOnly, 1},
                             {8359, Kind::Int, kDefaultOnly, 0},
                             {515, Kind::Bool, kDefaultOnly, false},
                             {516, Kind::Bool, kDefaultOnly, false},
                             {534, Kind::Bool, kDefaultOnly, false},
                             {8391, Kind::Bool, kDefaultOnly, false},
                             {535, Kind::Bool, kDefaultOnly, false},
                             {544, Kind::Bool, kFromStore, false},
                             {545, Kind::Bool, kFromStore, true},
                             {82, Kind::Bool, kFromStore, true},
                             {517, Kind::Bool, kDefaultOnly, true},
                             {533, Kind::Bool, kDefaultOnly, true},
                             {547, Kind::Bool, kDefaultOnly, false},
                             {522, Kind::Bool, kDefaultOnly, false},
                             {519, Kind::Bool, kFromStore, false},
                             {520, Kind::Bool, kDefaultOnly, false},
                             {523, Kind::Bool, kDefaultOnly, false},
                             {524, Kind::Int, kDefaultOnly, 0},
                             {529, Kind::Bool, kDefaultOnly, false},
                             // Defaults of new symbols: slurs, spanners and trills.
                             {1027, Kind::Int, kFromStore, 25},
                             {1047, Kind::Int, kFromStore, 100},
                             {1048, Kind::Int, kFromStore, 150},
                             {1049, Kind::Int, kFromStore, 100},
                             {1050, Kind::Int, kFromStore, 35},
                             {1030, Kind::Int, kFromStore, 8},
                             {1051, Kind::Int, kFromStore, 100},
                             {1052, Kind::Int, kFromStore, 50},
                         });
    for (size_t i = 0; i < kTempoMarks.size(); ++i)
        owner.CreateItem_int(kFirstTempoMark + static_cast<uint32_t>(i), kFromStore, kTempoMarks[i]);
    DeclareHidden(owner, {
                             {1067, Kind::Int, kFromStore, 0},
                             {1062, Kind::Int, kFromStore, 32},
                             {1068, Kind::Int, kFromStore, 50},
                             {1064, Kind::Int, kFromStore, 30},
                             {1065, Kind::Int, kFromStore, 15},
                             {1066, Kind::Int, kFromStore, 50},
                             // MIDI display, console and recording.
                             {1280, Kind::Int, kFromStore, 100},
                             {1281, Kind::Int, kFromStore, 100},
                             {1282, Kind::Int, kFromStore, 0},
                             {1283, Kind::Int, kFromStore, 1},
                             {1429, Kind::Bool, kFromStore, true},
                             {1430, Kind::Bool, kFromStore, false},
                             {1431, Kind::Bool, kFromStore, true},
                             {1432, Kind::Bool, kFromStore, true},
                             {1433, Kind::Bool, kFromStore, true},
                             {1434, Kind::Int, kFromStore, 42},
                             {1435, Kind::Int, kFromStore, 42},
                             {1436, Kind::Int, kFromStore, 120},
                             {1437, Kind::Int, kFromStore, 90},
                             {1438, Kind::Int, kFromStore, 0},
                             {1439, Kind::Int, kFromStore, 9},
                             {1440, Kind::Bool, kFromStore, false},
                             {1441, Kind::Int, kFromStore, 2},
                             {1444, Kind::Bool, kFromStore, false},
                             // The transposition dialog and the page set-up.
                             {784, Kind::Int, kFromStore, 6},
                             {785, Kind::Int, kFromStore, 1},
                             {786, Kind::Int, kFromStore, 2},
                             {787, Kind::Int, kFromStore, 0},
                             {788, Kind::Int, kFromStore, 0},
                             {789, Kind::Int, kFromStore, 0},
                             {1536, Kind::Int, kFromStore, 0},
                             {1537, Kind::Int, kFromStore, 0},
                         });
    owner.CreateItem_string(265, kFromStore, CString(), false);
    owner.CreateItem_string(266, kFromStore, strDocuments, false);
    owner.CreateItem_string(267, kFromStore, strDocuments, false);
    owner.CreateItem_string(268, kFromStore, strDocuments, false);
    owner.CreateItem_string(269, kFromStore, strDocuments + "/" + CString::LoadString_(kIdsSampleFolder), false);
    DeclareHidden(owner, {
                             {1809, Kind::Bool, kFromStore, true},
                             {8345, Kind::Bool, kFromStore, true},
                         });
    owner.CreateItem_binary(8346, kFromStore, {});
    // The default scanner: its identifier, name and location.
    owner.CreateItem_string(8344, kFromStore, CString(), false);
    owner.CreateItem_string(8389, kFromStore, CString(), false);
    owner.CreateItem_string(8390, kFromStore, CString(), false);
    DeclareHidden(owner, {
                             {8347, Kind::Bool, kFromStore, true},
                             {8348, Kind::Bool, kFromStore, true},
                         });
    CEMFPalettes::InitializeHiddenProperties(owner);
    DeclareHidden(owner, {
                             // Windows and layout.
                             {8350, Kind::Bool, kFromStore, false},
                             {8376, Kind::Int, kFromStore, 0},
                             {8360, Kind::Bool, kFromStore, true},
                         });
    owner.CreateItem_binary(8361, kFromStore, {});
    DeclareHidden(owner, {{8362, Kind::Bool, kFromStore, false}});
    CFluidSynthSoundfontsManager::InitializeHiddenProperties(owner);
    for (const CFluidSynthDevice::DeviceProperties& properties : CFluidSynthDevice::kProperties)
        CFluidSynthSettingsManager::InitializeHiddenProperties(owner, properties.nSettings);
    DeclareHidden(owner, {{8365, Kind::Bool, kFromStore, true}});
    owner.CreateItem_binary(8378, kFromStore, {});
    // The instruments found among the installed audio components: the library, and its first
    // instrument as the main plug-in in use.
    const auto [strLibrary, strInUse] = CAudioUnitsHost::DefaultPluginsProperties();
    owner.CreateItem_string(1824, kFromStore, strInUse, true);
    owner.CreateItem_string(8374, kFromStore, strLibrary, true);
    owner.CreateItem_string(CAudioUnitsViewSizesManager::kPropertyId, kFromStore,
                            CString(CAudioUnitsViewSizesManager::Defaults().Compose()), false);
    DeclareHidden(owner, {
                             {1825, Kind::Bool, kFromStore, false},
                             {1827, Kind::Bool, kFromStore, true},
                         });
}

} // namespace vq
