/*
 * Builds two lookup tables from numeric resource id to path, one for icons under ":/icons/" and
 * one for cursors under ":/cursors/palettes/". Most paths are put together from a folder, a stem
 * and a state word, with the position of the state in a list giving the id; names that fit no
 * pattern are listed as literal rows. A filler object writes through references into the maps of
 * the list being constructed, and composed texts go into a process-wide pool that the maps point
 * into. A later entry for an id replaces an earlier one. The accessor at the end builds the shared
 * list on its first call.
 */
#include "ResourceTables/BitmapList.h"

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace vq {

namespace {

// The paths are composed once from folder, stem and state; the pool keeps each text for the
// life of the process, so the maps can hold plain pointers to them.
const char* Intern(std::string strPath)
{
    // A node-based set suits the pool: later inserts never move a stored string, so a pointer
    // handed out earlier stays valid as the pool grows. Nothing may be erased from it while a map
    // still holds such pointers. A vector of strings would break this when it reallocates.
    static std::set<std::string> s_paths;
    // Inserting a text that is already present leaves the set as it is and yields the existing
    // element, so equal paths share one pointer. "Page Setup_color.svg" of toolbars/tools,
    // composed for ids 750 and 64220, is stored once.
    return s_paths.insert(std::move(strPath)).first->c_str();
}

// Concatenates the parts in order with nothing between them, so callers supply slashes,
// underscores and dots themselves. The views need to live just for the call, because the result is
// a new string. A null char pointer must not be among the parts, since a string_view cannot be
// made from one.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string str;
    for (std::string_view part : parts)
        str.append(part);
    return str;
}

// The state order of a group: the states of its members at ids n, n + 1, ...
using StateOrder = std::initializer_list<const char*>;
// With first id 64350, "openSelector" gets color at 64350, white at 64351 and grey at 64352. Many
// triples start four ids apart, which leaves the fourth id of the step without an entry.
constexpr StateOrder kColorTriple = {"color", "white", "grey"};
// Same three states as above with the first two swapped, so picking the wrong triple exchanges the
// color and white images without any error. "New" at 512 gives white at 512, color at 513 and grey
// at 514.
constexpr StateOrder kWhiteTriple = {"white", "color", "grey"};
// For groups whose grey image has an id elsewhere or that have none: "guch_dot" has color at 1024
// and white at 1025, while its grey is added on its own at 64294.
constexpr StateOrder kColorPair = {"color", "white"};
// "play" of the miniconsole at 652 gives down 652, up 653, grey 654, over 655.
constexpr StateOrder kDownQuad = {"down", "up", "grey", "over"};
// "minimize_window" at 64733 gives up 64733, down 64734, grey 64735, over 64736.
constexpr StateOrder kUpQuad = {"up", "down", "grey", "over"};
// Differs from the previous order in the last two places: "btnSettings" at 64258 has over at 64260
// and grey at 64261.
constexpr StateOrder kUpDownOverQuad = {"up", "down", "over", "grey"};
// "NewPage" at 40900 gives up 40900, over 40901, down 40902, grey 40903.
constexpr StateOrder kUpOverDownQuad = {"up", "over", "down", "grey"};
// "roundKnob" at 64713 gives up 64713, over 64714, grey 64715, down 64716.
constexpr StateOrder kUpOverGreyQuad = {"up", "over", "grey", "down"};

// One stem and the id where its run of states begins. It also serves as a plain id and stem record
// where a single file is added per id; the extension is then not read, because the ending passed
// alongside already contains it.
struct Group
{
    // File name up to the underscore before the state. It must match the file exactly, including
    // spaces and letter case, as in "Adjust Gray" or "Event_List".
    const char* pszStem;
    int32_t nFirstId;
    const char* pszExtension = nullptr; // the folder's usual one when null
};

// A finished path for an id. The pointer goes into the map as it is, without passing through the
// pool, so it has to be a string literal or other text that lives as long as the map.
struct Row
{
    int32_t nId;
    const char* pszPath;
};

// An insert cursor and a delete cursor sharing a stem. The delete id is derived from the insert
// id, so a pair whose ids or stems do not follow that rule cannot be written this way.
struct CursorPair
{
    const char* pszStem;
    int32_t nInsertId;
};

// Distance from an insert cursor's id to that of its delete cursor: "1NN000" has its insert cursor
// at 16400 and its delete cursor at 16912.
constexpr int32_t kDeleteCursorOffset = 512;

// Holds references to the two maps and owns nothing, so it must not outlive them. Its writes go
// through operator[], which creates a missing entry and overwrites an existing one; a repeated id
// is therefore not reported, and the last path written stays.
class CRowFiller
{
public:
    CRowFiller(std::map<int32_t, const char*>& bitmaps, std::map<int32_t, const char*>& cursors)
        : m_bitmaps(bitmaps), m_cursors(cursors)
    {}

    // Gives the states of each group consecutive ids in the sequence set by the order. "Copy" at
    // 504 with the white-first triple and its own ".svg" becomes ":/icons/toolbars/Copy_white.svg"
    // at 504, "Copy_color.svg" at 505 and "Copy_grey.svg" at 506.
    void AddGroups(const char* pszFolder, const char* pszExtension, StateOrder order,
                   std::initializer_list<Group> groups)
    {
        for (const Group& group : groups) {
            // Counting restarts from the group's own first id, so groups can be listed in any
            // sequence and with any gaps, provided their ranges do not overlap.
            int32_t nId = group.nFirstId;
            // The test is for null, not for empty text: an empty extension would be taken as given
            // and leave the path without one.
            const char* pszExt = group.pszExtension != nullptr ? group.pszExtension : pszExtension;
            for (const char* pszState : order)
                AddImage(nId++, Join({pszFolder, "/", group.pszStem, "_", pszState, pszExt}));
        }
    }

    // Images of one folder, each given by its id, stem and ending ("_grey.svg").
    void AddImages(const char* pszFolder, const char* pszEnding, std::initializer_list<Group> images)
    {
        // The ending is shared by the whole list and holds underscore, state and extension. Ids
        // are not counted up here; every entry names its own.
        for (const Group& image : images)
            AddImage(image.nFirstId, Join({pszFolder, "/", image.pszStem, pszEnding}));
    }

    // Takes a path relative to the icon root, without a leading slash. The temporary string a
    // caller passes may die after the call, because the map points to the pooled copy.
    void AddImage(int32_t nId, const std::string& strRelative)
    {
        m_bitmaps[nId] = Intern(Join({":/icons/", strRelative}));
    }

    // The target map is a parameter so that icons and cursors can share this loop. The paths must
    // be complete, as no root is put in front of them.
    void AddRows(std::map<int32_t, const char*>& map, std::initializer_list<Row> rows)
    {
        for (const Row& row : rows)
            map[row.nId] = row.pszPath;
    }

    // Counterpart of the image method for the cursor map. Ids in the two maps are independent:
    // 1024 is "guch_dot_color.svg" among the bitmaps and "BUT_D.cur" among the cursors.
    void AddCursor(int32_t nId, const std::string& strFile)
    {
        m_cursors[nId] = Intern(Join({":/cursors/palettes/", strFile}));
    }

    void AddCursorPairs(std::initializer_list<CursorPair> pairs)
    {
        for (const CursorPair& pair : pairs) {
            AddCursor(pair.nInsertId, Join({pair.pszStem, "_ins.cur"}));
            // The derived id is easy to overlook when adding a pair: it must be free as well as
            // the insert id, or the entry already there is replaced.
            AddCursor(pair.nInsertId + kDeleteCursorOffset, Join({pair.pszStem, "_del.cur"}));
        }
    }

    // Public because the functions below hand the map itself to the row method.
    std::map<int32_t, const char*>& m_bitmaps;
    std::map<int32_t, const char*>& m_cursors;
};

// Adds the images whose states lie at consecutive ids. The choice of state order is part of the
// data: it has to agree with the ids, and neighbouring calls for one folder can use different
// orders.
void AddGroupedImages(CRowFiller& f)
{
    // Shortens the calls below. The parameter types are spelled out because a braced list cannot
    // be deduced for an auto parameter.
    auto AddGroups = [&f](const char* pszFolder, const char* pszExtension, StateOrder order,
                          std::initializer_list<Group> groups) { f.AddGroups(pszFolder, pszExtension, order, groups); };
    AddGroups("palettes", ".svg", kColorTriple, {{"openSelector", 64350}, {"LastSelected", 64704}});
    AddGroups("palettes/Accidentals", ".svg", kColorTriple,
              {{"nuta20", 41072}, {"nuta21", 41076}, {"nuta22", 41080}, {"nuta23", 41084}, {"nuta24", 41088}});
    AddGroups("palettes/Articulations", ".svg", kColorTriple,
              {{"n01", 41097}, {"n02", 41101}, {"n03", 41105}, {"n04", 41109}, {"n05", 41113},
               {"n06", 41117}, {"n07", 41121}, {"n08", 41125}, {"n12", 41129}, {"n13", 41133},
               {"n14", 41137}, {"n16", 41141}, {"n17", 41145}, {"n18", 41149}, {"n19", 41153},
               {"n20", 41157}, {"n22", 41728}, {"n23", 41732}, {"n24", 41736}, {"n25", 41740}});
    // Stems do not rise with the ids: "b12" at 41405 comes before "b10" at 41409, and "b15" sits
    // at 41445. An id therefore cannot be worked out from the number in the stem.
    AddGroups("palettes/BarlinesRepeats", ".svg", kColorTriple,
              {{"b02", 41373},    {"b03", 41377},    {"b04", 41381},    {"b05", 41385},    {"b06", 41389},
               {"b07", 41393},    {"b08", 41397},    {"b09", 41401},    {"b12", 41405},    {"b10", 41409},
               {"b11", 41413},    {"b13", 41417},    {"b14", 41421},    {"b16", 41425},    {"b17", 41429},
               {"b18", 41433},    {"b19", 41437},    {"b20", 41441},    {"b15", 41445},    {"b01", 41449},
               {"b08_ls", 64354}, {"b09_ls", 64358}, {"b12_ls", 64362}, {"b10_ls", 64366}, {"b11_ls", 64370},
               {"b13_ls", 64374}, {"b14_ls", 64378}, {"b15_ls", 64382}, {"b16_ls", 64386}, {"b17_ls", 64390},
               {"b18_ls", 64394}, {"b19_ls", 64398}, {"b01_ls", 64527}, {"b02_ls", 64531}, {"b03_ls", 64535},
               {"b04_ls", 64539}, {"b05_ls", 64543}, {"b06_ls", 64547}, {"b07_ls", 64551}, {"b20_ls", 64555}});
    // "c09" and "c10" are missing from this run because they are in the Ottavas folder, at 41261
    // and 41265. "c13" at 647974 and "c13_ls" at 647977 are three apart, so there is no spare id
    // between them.
    AddGroups("palettes/Clefs", ".svg", kColorTriple,
              {{"c01", 41229},    {"c02", 41233},    {"c03", 41237},    {"c04", 41241},    {"c05", 41245},
               {"c06", 41249},    {"c07", 41253},    {"c08", 41257},    {"c11", 41269},    {"c12", 41273},
               {"c01_ls", 64559}, {"c02_ls", 64563}, {"c03_ls", 64567}, {"c04_ls", 64571}, {"c05_ls", 64575},
               {"c06_ls", 64579}, {"c07_ls", 64583}, {"c08_ls", 64587}, {"c11_ls", 64591}, {"c12_ls", 64595},
               {"c13", 647974},   {"c13_ls", 647977}});
    AddGroups("palettes/Dynamics", ".svg", kColorTriple,
              {{"d01", 41501},    {"d02", 41505},    {"d03", 41509},    {"d04", 41513},    {"d05", 41517},
               {"d06", 41521},    {"d07", 41525},    {"d08", 41529},    {"d09", 41533},    {"d10", 41537},
               {"d11", 41541},    {"d12", 41545},    {"d13", 41549},    {"d14", 41553},    {"d15", 41557},
               {"d16", 41561},    {"d17", 41565},    {"d01_ls", 64402}, {"d02_ls", 64406}, {"d03_ls", 64410},
               {"d04_ls", 64414}, {"d05_ls", 64418}, {"d06_ls", 64422}, {"d07_ls", 64426}, {"d08_ls", 64430},
               {"d09_ls", 64434}, {"d10_ls", 64438}, {"d11_ls", 64442}, {"d12_ls", 64446}, {"d13_ls", 64450},
               {"d14_ls", 64454}, {"d15_ls", 64458}, {"d16_ls", 64462}, {"d17_ls", 64466}});
    // The "tt" stems are split over two folders, with the rest under TextTools, although their ids
    // interleave: "tt30" at 41665 is here and "tt31" at 41669 is there.
    AddGroups("palettes/Expressions", ".svg", kColorTriple,
              {{"tt28", 41657},
               {"tt29", 41661},
               {"tt30", 41665},
               {"tt33", 41677},
               {"tt35", 41685},
               {"tt37", 41689},
               {"n21", 41724}});
    AddGroups("palettes/KeySignatures", ".svg", kColorTriple,
              {{"s10", 41313},    {"s11", 41317},    {"s12", 41321},    {"s13", 41325},    {"s14", 41329},
               {"s15", 41333},    {"s16", 41337},    {"s17", 41341},    {"s18", 41345},    {"s19", 41349},
               {"s20", 41353},    {"s21", 41357},    {"s22", 41361},    {"s23", 41365},    {"s24", 41369},
               {"s10_ls", 64599}, {"s11_ls", 64603}, {"s12_ls", 64607}, {"s13_ls", 64611}, {"s14_ls", 64615},
               {"s15_ls", 64619}, {"s16_ls", 64623}, {"s17_ls", 64627}, {"s18_ls", 64631}, {"s19_ls", 64635},
               {"s20_ls", 64639}, {"s21_ls", 64643}, {"s22_ls", 64647}, {"s23_ls", 64651}, {"s24_ls", 64655}});
    // The run skips "nuta20" to "nuta24", which belong to the Accidentals folder and fill the ids
    // from 41072 to 41090 between "nuta19" and "nuta25".
    AddGroups("palettes/Notes", ".svg", kColorTriple,
              {{"nuta01", 41000},      {"nuta02", 41004}, {"nuta03", 41008}, {"nuta04", 41012}, {"nuta05", 41016},
               {"nuta06", 41020},      {"nuta07", 41024}, {"nuta09", 41028}, {"nuta10", 41032}, {"nuta11", 41036},
               {"nuta13", 41040},      {"nuta12", 41044}, {"nuta14", 41048}, {"nuta15", 41052}, {"nuta16", 41056},
               {"nuta17", 41060},      {"nuta18", 41064}, {"nuta19", 41068}, {"nuta25", 41092}, {"acciaccatura", 64341},
               {"appoggiatura", 64345}});
    AddGroups("palettes/Ottavas", ".svg", kColorTriple,
              {{"c09", 41261}, {"c10", 41265}, {"c09_ls", 64659}, {"c10_ls", 64663}});
    AddGroups("palettes/Rests", ".svg", kColorTriple,
              {{"r01", 41189},
               {"r02", 41193},
               {"r03", 41197},
               {"r04", 41201},
               {"r05", 41205},
               {"r06", 41209},
               {"r07", 41213},
               {"r08", 41217},
               {"r09", 41221},
               {"r10", 41225}});
    AddGroups("palettes/Tempo", ".svg", kColorTriple,
              {{"t01", 41453},    {"t02", 41457},    {"t03", 41461},    {"t04", 41465},    {"t05", 41469},
               {"t06", 41473},    {"t07", 41477},    {"t08", 41481},    {"t09", 41485},    {"t10", 41489},
               {"t11", 41493},    {"t12", 41497},    {"t13", 41693},    {"t01_ls", 64470}, {"t02_ls", 64474},
               {"t03_ls", 64478}, {"t04_ls", 64482}, {"t05_ls", 64486}, {"t06_ls", 64490}, {"t07_ls", 64494},
               {"t08_ls", 64498}, {"t09_ls", 64502}, {"t10_ls", 64506}, {"t11_ls", 64510}, {"t12_ls", 64514},
               {"t13_ls", 64518}});
    AddGroups("palettes/TextTools", ".svg", kColorTriple,
              {{"tt01", 41569},          {"tt02", 41573}, {"tt04", 41577}, {"tt05", 41581}, {"tt06", 41585},
               {"tt07", 41589},          {"tt08", 41593}, {"tt09", 41597}, {"tt10", 41601}, {"tt11", 41605},
               {"tt12", 41609},          {"tt15", 41613}, {"tt16", 41617}, {"tt18", 41621}, {"tt19", 41625},
               {"tt20", 41629},          {"tt21", 41633}, {"tt22", 41637}, {"tt23", 41641}, {"tt24", 41645},
               {"tt26", 41649},          {"tt27", 41653}, {"tt31", 41669}, {"tt32", 41673}, {"tt34", 41681},
               {"Rehearsal_Mark", 64522}});
    AddGroups("palettes/TimeSignatures", ".svg", kColorTriple,
              {{"s01", 41277},
               {"s02", 41281},
               {"s03", 41285},
               {"s04", 41289},
               {"s05", 41293},
               {"s06", 41297},
               {"s07", 41301},
               {"s08", 41305},
               {"s09", 41309},
               {"s01_ls", 64667},
               {"s02_ls", 64671},
               {"s03_ls", 64675},
               {"s04_ls", 64679},
               {"s05_ls", 64683},
               {"s06_ls", 64687},
               {"s07_ls", 64691},
               {"s08_ls", 64695},
               {"s09_ls", 64699}});
    AddGroups("palettes/Tuplets", ".svg", kColorTriple,
              {{"rytm01", 41161},
               {"rytm02", 41165},
               {"rytm03", 41169},
               {"rytm04", 41173},
               {"rytm05", 41177},
               {"rytm07", 41181},
               {"rytm08", 41185}});
    AddGroups("guch", ".svg", kColorPair,
              {{"guch_dot", 1024},
               {"guch_x", 1028},
               {"guch_arc", 1032},
               {"guch_fret", 1036},
               {"guch_copy", 1040},
               {"guch_paste", 1044}});
    // Four states fill the whole step of four, so "play" ends at 64279 and "rewind" starts at
    // 64280. A fifth state would overwrite the next group's first image.
    AddGroups("midiconsole", ".svg", kDownQuad,
              {{"play", 64276},
               {"rewind", 64280},
               {"stop", 64284},
               {"playDM", 647921},
               {"rewindDM", 647925},
               {"stopDM", 647929}});
    AddGroups("midiconsole", ".svg", kUpQuad,
              {{"btnSettingsDM", 647933},
               {"arrowDM", 647937},
               {"btnLockDM", 647984},
               {"faderKnob", 647989},
               {"faderKnobDM", 647993},
               {"faderKnob_ChannelSlot", 647998},
               {"faderKnob_ChannelSlotDM", 648002}});
    // The order differs from that of the matching "DM" stems above: the third id of "btnSettings",
    // 64260, is over, while the third id of "btnSettingsDM", 647935, is grey.
    AddGroups("midiconsole", ".svg", kUpDownOverQuad,
              {{"btnDefaultTempo", 64250},
               {"btnRestoreDefaults", 64254},
               {"btnSettings", 64258},
               {"arrow", 64262},
               {"btnLock", 647980}});
    AddGroups("miniconsole", ".svg", kColorTriple, {{"MiniConsole", 64708}});
    AddGroups(
        "miniconsole", ".svg", kDownQuad,
        {{"play", 652}, {"rewind", 660}, {"stop", 664}, {"playDM", 647909}, {"rewindDM", 647913}, {"stopDM", 647917}});
    AddGroups("miniconsole", ".svg", kUpQuad, {{"roundKnobDM", 647946}});
    // The midiconsole folder has a "faderKnobDM" too, at 647993. The folder keeps the two paths
    // apart, and their state orders differ as well.
    AddGroups("miniconsole", ".svg", kUpDownOverQuad, {{"faderKnobDM", 647942}});
    AddGroups("miniconsole", ".svg", kUpOverGreyQuad, {{"roundKnob", 64713}});
    AddGroups("other", ".png", kColorPair, {{"macclose", 862}});
    AddGroups(
        "statusbar", ".png", kUpOverDownQuad,
        {{"NewPage", 40900}, {"Horizontal", 40904}, {"Vertical", 40908}, {"FacingDouble", 40912}, {"Long", 40916}});
    AddGroups(
        "sub_window", ".svg", kUpQuad,
        {{"minimize_window", 64733}, {"maximize_window", 64737}, {"close_window", 64741}, {"restore_window", 64745}});
    // These pairs start at least three ids apart, and the third id stays empty: "Task_New" fills
    // 41709 and 41710. The grey images have ids of their own from 64237 to 64244.
    AddGroups("task_window", ".svg", kColorPair,
              {{"Task_BrowseFiles", 41697},
               {"Task_ImageEdit", 41700},
               {"Task_ImportMidiFile", 41703},
               {"Task_MidiScore", 41706},
               {"Task_New", 41709},
               {"Task_OpenRecent", 41712},
               {"Task_Recog", 41718},
               {"Task_Scan", 41721}});
    AddGroups("task_window", ".svg", kUpDownOverQuad, {{"Task_CloseWindow", 64245}});
    AddGroups("toolbars", ".png", kColorTriple, {{"MIDIView", 874}});
    // The folder mixes file types, so "Copy", "Cut" and "Paste" carry their own extension while
    // the others take ".png".
    AddGroups("toolbars", ".png", kWhiteTriple,
              {{"Console", 500},        {"Copy", 504, ".svg"},  {"Cut", 508, ".svg"},     {"Paste", 524, ".svg"},
               {"Tempo", 580},          {"Velocity", 588},      {"RecordDrumTrack", 701}, {"RecordNewZAZ", 705},
               {"RecordNewTrack", 709}, {"ShuttleToggle", 713}, {"Nav_Karaoke", 721},     {"Nav_MIDI", 725},
               {"Nav_Open", 729},       {"Nav_Recognize", 733}, {"Nav_Record", 737},      {"Nav_Scan", 741},
               {"Nav_Score", 745},      {"Nav_Tile", 753},      {"pp_printer", 817},      {"pp_hand", 821},
               {"pp_zoom", 825},        {"pp_pagesetup", 829}});
    AddGroups("toolbars/image_editor", ".svg", kWhiteTriple,
              {{"Print", 532},
               {"Zoom", 560},
               {"Adjust Gray", 765},
               {"Delete Page", 769},
               {"Deskew", 773},
               {"Line Width", 777},
               {"Erase", 781},
               {"Free Draw", 785},
               {"Invert Color", 789},
               {"Line Draw", 793},
               {"Select Region", 797},
               {"Rotate Left", 801},
               {"Rotate Right", 805},
               {"Crop Region", 809}});
    AddGroups(
        "toolbars/input_output", ".svg", kColorTriple,
        {{"Send to Finale", 856}, {"Export to MP3", 64720}, {"Send to Notation App", 64725}, {"XML_Save", 64729}});
    // Same folder as the previous call but white first: id 512 is "New_white.svg", whereas 856 is
    // "Send to Finale_color.svg".
    AddGroups("toolbars/input_output", ".svg", kWhiteTriple,
              {{"New", 512},
               {"Open", 520},
               {"Recognize", 536},
               {"Save", 548},
               {"Scan", 552},
               {"Burn to CD", 717},
               {"Print Preview", 813}});
    AddGroups("toolbars/note_editor", ".svg", kWhiteTriple,
              {{"Next Page", 516},
               {"Back Page", 528},
               {"Chord Symbols", 568},
               {"Lyric Edit", 576},
               {"Text Edit", 584},
               {"Delete", 600},
               {"Reposition", 608},
               {"Insert", 612},
               {"Properties", 620},
               {"Selector", 624},
               {"Transpose", 677},
               {"DeleteTrack", 681, ".png"}});
    AddGroups("toolbars/playback", ".svg", kWhiteTriple,
              {{"Drum Pattern", 604},
               {"Playback Console", 616},
               {"Karaoke", 685},
               {"Event_List", 689},
               {"View MIDI", 693},
               {"Piano_Roll", 697},
               {"Audio Units", 848},
               {"Instrument Change", 852}});
    AddGroups("toolbars/print_preview", ".svg", kWhiteTriple, {{"ClosePrintPreview", 833}});
    AddGroups("toolbars/tools", ".svg", kColorTriple, {{"Page Setup", 64220}});
    // "Page Setup" occurs in both calls for this folder, so the same three files answer to two id
    // ranges: white is at 749 here and at 64221 above. The stem "Hidden Objects_hidden" already
    // contains an underscore; its first image, at 886, is "Hidden Objects_hidden_white.svg".
    AddGroups("toolbars/tools", ".svg", kWhiteTriple,
              {{"Redo", 540},
               {"Reset Workspace", 544},
               {"Tile Windows", 556},
               {"Auto Beam", 592},
               {"Auto Space", 596},
               {"All Voices Black", 648},
               {"NarrowButton", 673},
               {"Page Setup", 749},
               {"Unify Key Time", 757},
               {"Score Structure", 866},
               {"System Manager", 870},
               {"Hidden Objects_hidden", 886},
               {"NarrowButtonLeft", 64333},
               {"NarrowButtonRight", 64337}});
}

// Adds images that the consecutive scheme cannot express, because one file serves several ids, a
// state has an id far from the others, or the name has no state word.
void AddSingleImages(CRowFiller& f)
{
    // Voice buttons: a light set of four and a dark set of three per button; the light set's
    // second and fourth ids name one file.
    struct VoiceButton
    {
        const char* pszStem;
        int32_t nLight;
        int32_t nDark;
        // Kept as a separate field because it does not always follow the other dark ids: "Voice 1
        // Overide" uses 64781, 64782 and 64783, but "Show Voices" uses 64793, 64794 and then
        // 647895.
        int32_t nDarkGrey;
    };
    for (const VoiceButton& button :
         {VoiceButton{"Voice 1 Overide", 628, 64781, 64783}, VoiceButton{"Voice 2 Overide", 632, 64784, 64786},
          VoiceButton{"Voice 3 Overide", 636, 64787, 64789}, VoiceButton{"Voice 4 Overide", 640, 64790, 64792},
          VoiceButton{"Show Voices", 644, 64793, 647895}}) {
        const std::string strStem = Join({"toolbars/tools/", button.pszStem});
        f.AddImage(button.nLight, Join({strStem, "_down_LM.svg"}));
        f.AddImage(button.nLight + 1, Join({strStem, "_up_over_LM.svg"}));
        f.AddImage(button.nLight + 2, Join({strStem, "_grey_LM.svg"}));
        // Repeats the path of the second id on purpose, so that the fourth id of the set also
        // finds an image. For "Voice 1 Overide", 629 and 631 end up with the same pooled pointer.
        f.AddImage(button.nLight + 3, Join({strStem, "_up_over_LM.svg"}));
        f.AddImage(button.nDark, Join({strStem, "_down_DM.svg"}));
        f.AddImage(button.nDark + 1, Join({strStem, "_up_over_DM.svg"}));
        f.AddImage(button.nDarkGrey, Join({strStem, "_grey_DM.svg"}));
    }

    // Grey images kept apart from the rest of their group.
    f.AddImages("guch", "_grey.svg",
                {{"guch_fret", 64290},
                 {"guch_copy", 64292},
                 {"guch_dot", 64294},
                 {"guch_paste", 64296},
                 {"guch_arc", 64298},
                 {"guch_x", 64300}});
    f.AddImages("task_window", "_grey.svg",
                {{"Task_OpenRecent", 64237},
                 {"Task_BrowseFiles", 64238},
                 {"Task_Recog", 64239},
                 {"Task_ImageEdit", 64240},
                 {"Task_Scan", 64241},
                 {"Task_New", 64242},
                 {"Task_MidiScore", 64243},
                 {"Task_ImportMidiFile", 64244}});
    // Three separate calls because the ids have a gap: color 64305, white 64306, grey 64308. A
    // color triple starting at 64305 would put grey at 64307 instead.
    f.AddImages("task_window", "_color.svg", {{"Task_Help", 64305}});
    f.AddImages("task_window", "_white.svg", {{"Task_Help", 64306}});
    f.AddImages("task_window", "_grey.svg", {{"Task_Help", 64308}});

    // Status-bar vector images: grey at n, the shared up-and-over image at n + 1.
    for (const Group& button : {Group{"NewPage", 647896}, Group{"Horizontal", 647898}, Group{"Vertical", 647900},
                                Group{"FacingDouble", 647902}, Group{"Long", 647904}}) {
        f.AddImage(button.nFirstId, Join({"statusbar/", button.pszStem, "_grey.svg"}));
        // "NewPage" gets grey at 647896 and the shared image at 647897. These ids are separate
        // from the ".png" set of the same stems that starts at 40900.
        f.AddImage(button.nFirstId + 1, Join({"statusbar/", button.pszStem, "_up_over.svg"}));
    }

    // Complete paths for names or ids that break the patterns. The down image of the miniconsole
    // "faderKnob" is at 64249, away from 670 to 672, and "Undo" takes its white image from the
    // tools folder but color and grey from note_editor.
    f.AddRows(f.m_bitmaps, {
                               {670, ":/icons/miniconsole/faderKnob_up.svg"},
                               {671, ":/icons/miniconsole/faderKnob_over.svg"},
                               {672, ":/icons/miniconsole/faderKnob_grey.svg"},
                               {64249, ":/icons/miniconsole/faderKnob_down.svg"},
                               {20814, ":/icons/midiconsole/option_on.svg"},
                               {20815, ":/icons/midiconsole/option_off.svg"},
                               {64266, ":/icons/midiconsole/option_over.svg"},
                               {64267, ":/icons/midiconsole/option_grey.svg"},
                               {647954, ":/icons/midiconsole/option_onDM.svg"},
                               {647955, ":/icons/midiconsole/option_offDM.svg"},
                               {647956, ":/icons/midiconsole/option_overDM.svg"},
                               {647957, ":/icons/midiconsole/option_greyDM.svg"},
                               // Fader bars are stateless; several ids name one file.
                               {668, ":/icons/miniconsole/faderBar.svg"},
                               {669, ":/icons/miniconsole/faderBar.svg"},
                               {647952, ":/icons/miniconsole/faderBarDM.svg"},
                               {647953, ":/icons/miniconsole/faderBarDM.svg"},
                               {64717, ":/icons/miniconsole/faderBarMeasure.svg"},
                               {64718, ":/icons/miniconsole/faderBarMeasure.svg"},
                               {647950, ":/icons/miniconsole/faderBarMeasureDM.svg"},
                               {647951, ":/icons/miniconsole/faderBarMeasureDM.svg"},
                               {761, ":/icons/midiconsole/faderBar.svg"},
                               {647941, ":/icons/midiconsole/faderBarDM.svg"},
                               {132, ":/icons/guch/MOUSE.PNG"},
                               {148, ":/icons/PBComBtU.png"},
                               {149, ":/icons/PBComBtM.png"},
                               {150, ":/icons/PBComBtD.png"},
                               {175, ":/icons/other/BRIGHTNS.PNG"},
                               {259, ":/icons/other/StepRec.png"},
                               {267, ":/icons/other/kara_ball.svg"},
                               {334, ":/icons/other/arrow.png"},
                               {366, ":/icons/other/kara_ball2.png"},
                               {564, ":/icons/toolbars/tools/Undo_white.svg"},
                               {565, ":/icons/toolbars/note_editor/Undo_color.svg"},
                               {566, ":/icons/toolbars/note_editor/Undo_grey.svg"},
                               {572, ":/icons/toolbars/tools/Hidden Objects_hidden_white.svg"},
                               {573, ":/icons/toolbars/tools/Hidden Objects_color.svg"},
                               {574, ":/icons/toolbars/tools/Hidden Objects_grey.svg"},
                               {860, ":/icons/other/TIFF.png"},
                               {861, ":/icons/other/ZAZ.png"},
                               {20754, ":/icons/other/DARKNESS.PNG"},
                               {20817, ":/icons/other/PBScVTr.png"},
                               {20819, ":/icons/other/PBScVTh.png"},
                               {41096, ":/icons/palettes/empty_small.png"},
                               {41744, ":/icons/palettes/empty_large.png"},
                           });
}

// Fills the cursor map: regular insert and delete pairs first, then runs built by counting, then
// single files with literal paths.
void AddCursors(CRowFiller& f)
{
    // Insert ids from 16400 to 16578 give delete ids from 16912 to 17090, which stay below the
    // next block of insert ids at 17172. That block is shifted in the same way, so "2NN008" has
    // its delete cursor at 17684.
    f.AddCursorPairs({
        {"1NN000", 16400},   {"1NN001", 16401},       {"1NN002", 16402},   {"1NN004", 16403},   {"1NN008", 16404},
        {"1NN016", 16405},   {"1NN032", 16406},       {"1NN064", 16407},   {"1NN128", 16408},   {"1NCLUST", 16409},
        {"1NTIE", 16414},    {"1NTIEMU", 16415},      {"1NACCS", 16416},   {"1NACCSD", 16417},  {"1NACCF", 16418},
        {"1NACCFD", 16419},  {"1NACCN", 16420},       {"1RR000", 16422},   {"1RR001", 16423},   {"1RR002", 16424},
        {"1RR004", 16425},   {"1RR008", 16426},       {"1RR016", 16427},   {"1RR032", 16428},   {"1RR064", 16429},
        {"1RR128", 16430},   {"1RCUSTM", 16431},      {"1NDOT", 16432},    {"1NDotDbl", 16433}, {"1AStacc", 16434},
        {"1APortat", 16435}, {"1ALegato", 16436},     {"1AAccent", 16437}, {"1AAccInv", 16438}, {"1AFermat", 16439},
        {"1ATrill", 16440},  {"1AMorden", 16441},     {"1AMorInv", 16442}, {"1ATrem1", 16443},  {"1ATrem2", 16444},
        {"1ATrem3", 16445},  {"1ATrem4", 16446},      {"1CTREBL", 16447},  {"1CBASS", 16448},   {"1CMEZZO", 16449},
        {"1CALTO", 16450},   {"1CTENOR", 16451},      {"1CTREBLA", 16452}, {"1CTREBLB", 16453}, {"1CBASSA", 16454},
        {"1CBASSB", 16455},  {"1BSIMPL", 16456},      {"1BDBL", 16457},    {"1BEND", 16458},    {"1BRLEFT", 16459},
        {"1BRRGHT", 16460},  {"1BRDBL", 16461},       {"1BRDC", 16462},    {"1BRDCAF", 16463},  {"1BRDS", 16464},
        {"1BRDCAS", 16465},  {"1BRFine", 16466},      {"1BRSegno", 16467}, {"1BAREPB", 16468},  {"1BAREPE", 16469},
        {"1ERdsaf", 16470},  {"1ERCoda", 16471},      {"1ERToCod", 16472}, {"1ERMea", 16473},   {"1SC", 16474},
        {"1SCX", 16475},     {"1S22", 16476},         {"1S24", 16477},     {"1S34", 16478},     {"1S44", 16479},
        {"1S38", 16480},     {"1S68", 16481},         {"1SSharp0", 16482}, {"1SSharp1", 16483}, {"1SSharp2", 16484},
        {"1SSharp3", 16485}, {"1SSharp4", 16486},     {"1SSharp5", 16487}, {"1SSharp6", 16488}, {"1SSharp7", 16489},
        {"1SFlat1", 16490},  {"1SFlat2", 16491},      {"1SFlat3", 16492},  {"1SFlat4", 16493},  {"1SFlat5", 16494},
        {"1SFlat6", 16495},  {"1SFlat7", 16496},      {"1SCUSTM", 16497},  {"1G23", 16498},     {"1G32", 16499},
        {"1G43", 16500},     {"1G54", 16501},         {"1G64", 16502},     {"1GMN", 16503},     {"1DHarLft", 16504},
        {"1DHarRgt", 16505}, {"1DCresc", 16506},      {"1DDecres", 16507}, {"1Dppp", 16508},    {"1Dpp", 16509},
        {"1Dp", 16510},      {"1Dmp", 16511},         {"1Dmf", 16512},     {"1Df", 16513},      {"1Dff", 16514},
        {"1Dfff", 16515},    {"1EDsfp", 16516},       {"1EDsfz", 16517},   {"1TLento", 16518},  {"1TLargo", 16519},
        {"1TAdagio", 16520}, {"1TAndant", 16521},     {"1TAllegr", 16522}, {"1TAllegt", 16523}, {"1TPresto", 16524},
        {"1TPresti", 16525}, {"1ETRIT", 16526},       {"1ETACCEL", 16527}, {"1ETMARK", 16528},  {"1ELyric", 16530},
        {"1EGuch", 16531},   {"1EPEDP", 16532},       {"1EPEDA", 16533},   {"1EPEDV", 16534},   {"1EPEDN", 16535},
        {"1ECIRC01", 16536}, {"1ECIRC02", 16537},     {"1ECIRC03", 16538}, {"1ECIRC04", 16539}, {"1ECIRC05", 16540},
        {"1ECIRC06", 16541}, {"1ECIRC07", 16542},     {"1ECIRC08", 16543}, {"1ECIRC09", 16544}, {"1ECIRC10", 16545},
        {"1EALT8A", 16546},  {"1EALT8B", 16547},      {"1EGRUPP", 16548},  {"1EBOWGUP", 16549}, {"1EBOWGDN", 16550},
        {"1EBREATH", 16551}, {"1ETDECEL", 16552},     {"1ECPERC", 16553},  {"1Dpppp", 16554},   {"1Dffff", 16555},
        {"1AArpgio", 16556}, {"1AGlissndo", 16557},   {"1br_dc", 16559},   {"1br_ds", 16560},   {"1G72", 16561},
        {"1TATempo", 16562}, {"1AExpression", 16563}, {"1AaTrem1", 16564}, {"1AaTrem2", 16565}, {"1AaTrem3", 16566},
        {"1AaTrem4", 16567}, {"1CSOPRANO", 16578},    {"2NN008", 17172},   {"2NN016", 17173},   {"2NN032", 17174},
        {"2NN064", 17175},   {"2NN128", 17176},       {"3NN008", 17236},   {"3NN016", 17237},   {"3NN032", 17238},
        {"3NN064", 17239},   {"3NN128", 17240},       {"4NN008", 17300},   {"4NN016", 17301},   {"4NN032", 17302},
        {"4NN064", 17303},   {"4NN128", 17304},
    });
    // The text cursor serves two pairs and a third insert id.
    f.AddCursorPairs({{"1EText", 16529}, {"1EText", 16577}});
    // Added singly because a pair would also claim 17345 for a delete cursor.
    f.AddCursor(16833, "1EText_ins.cur");
    // The ids 16576 and 17088 are 512 apart like a regular pair, but "UP" follows "_ins" and
    // "_del" in the names, so the pair method could not compose them. The "DOWN" files have
    // adjacent ids instead.
    f.AddCursor(16576, "ProgramChange_insUP.cur");
    f.AddCursor(17088, "ProgramChange_delUP.cur");
    f.AddCursor(20021, "ProgramChange_insDOWN.cur");
    f.AddCursor(20022, "ProgramChange_delDOWN.cur");
    // Insert cursors of the later voices, which have no delete cursor.
    for (const char* pszVoice : {"6", "7", "8"}) {
        // Blocks lie 64 ids apart: '6' starts at 19220, '7' at 19284 and '8' at 19348. Subtracting
        // '6' works because digit characters are consecutive.
        const int32_t nFirst = 19220 + 64 * (pszVoice[0] - '6');
        int32_t nId = nFirst;
        // Five values take the last block to 19352. A sixth would reach 19353, which the rows at
        // the end of this function assign to "SelBmp.cur".
        for (const char* pszValue : {"008", "016", "032", "064", "128"})
            f.AddCursor(nId++, Join({pszVoice, "NN", pszValue, "_ins.cur"}));
    }
    int32_t nId = 18450;
    // Seven values, starting at "002" rather than "008", fill 18450 to 18456. The id follows the
    // position in the list, so a value inserted in the middle shifts those after it.
    for (const char* pszValue : {"002", "004", "008", "016", "032", "064", "128"})
        f.AddCursor(nId++, Join({"5NN", pszValue, "_ins.cur"}));
    // This id and the next, 17070, are 512 apart like a pair, but the two files have different
    // stems, so they are added one by one.
    f.AddCursor(16558, "id_ins1__ins.cur");
    f.AddCursor(17070, "1Dfp_del.cur");
    // Lettered circles: delete cursors A to J, then insert cursors a to j, in letter order.
    for (int i = 0; i < 10; ++i) {
        // The terminating zero is required, since the text is later measured as a C string. The
        // cast is needed because adding an int to a char gives an int, which braces will not
        // narrow to char.
        const char upper[2] = {static_cast<char>('A' + i), '\0'};
        const char lower[2] = {static_cast<char>('a' + i), '\0'};
        // Runs from 20001 for "1ECIRC_A_del.cur" to 20010 for "1ECIRC_J_del.cur", directly below
        // the insert ids. An eleventh letter would write to 20011 and replace the insert cursor of
        // "a".
        f.AddCursor(20001 + i, Join({"1ECIRC_", upper, "_del.cur"}));
        // Ends at 20020, just before the "DOWN" cursor at 20021. The insert files use lower case
        // in both the stem and the letter, unlike the delete files.
        f.AddCursor(20011 + i, Join({"1ecirc_", lower, "_ins.cur"}));
    }
    f.AddRows(f.m_cursors, {
                               {165, ":/cursors/palettes/Paste.cur"},       {212, ":/cursors/palettes/Shape.cur"},
                               {219, ":/cursors/palettes/PBSelect.cur"},    {221, ":/cursors/palettes/GRCT.cur"},
                               {248, ":/cursors/palettes/MidiShuttle.cur"}, {292, ":/cursors/palettes/cursor1.cur"},
                               {342, ":/cursors/palettes/hand1.cur"},       {343, ":/cursors/palettes/hand2.cur"},
                               {1024, ":/cursors/palettes/BUT_D.cur"},      {1025, ":/cursors/palettes/BUT_X.cur"},
                               {1026, ":/cursors/palettes/BUT_T1.cur"},     {1039, ":/cursors/palettes/BUT_T2.cur"},
                               {19353, ":/cursors/palettes/SelBmp.cur"},    {20601, ":/cursors/palettes/SArrows.cur"},
                               {20602, ":/cursors/palettes/DelAny.cur"},    {20603, ":/cursors/palettes/Zoom.cur"},
                               {20604, ":/cursors/palettes/SHIF.cur"},      {20605, ":/cursors/palettes/ZoomVert.cur"},
                               {20606, ":/cursors/palettes/ZoomHorz.cur"},  {20607, ":/cursors/palettes/HidSym.cur"},
                           });
}

} // namespace

// Both maps exist, still empty, before the body runs, so the filler can bind to them. The filler
// is a local and is gone when construction ends; the entries stay in the maps.
CBitmapList::CBitmapList()
{
    CRowFiller filler(m_bitmaps, m_cursors);
    AddGroupedImages(filler);
    AddSingleImages(filler);
    AddCursors(filler);
}

// Releases the maps but not the texts, which belong to the pool or are string literals.
CBitmapList::~CBitmapList() = default;

// Returns the one shared list by reference, so a change made through it is seen by every other
// caller.
CBitmapList& BitmapList()
{
    // Built on the first call, and the language makes concurrent first calls wait until it is
    // complete. The path pool is first used inside this constructor, so it is finished earlier and
    // destroyed later than the list, and the pointers stay valid for the list's whole life.
    static CBitmapList s_list;
    return s_list;
}

} // namespace vq
