/*
 * One function declares three pages of settings through a CPropertyDeclarer, in the order in which
 * they are to appear. Calls build on each other: a page is followed by its groups, and a group by
 * its items, so moving a line moves the item to another group or page.
 */
#include "UI/CommonProperties.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/PropertyDeclarer.h"

namespace vq {

namespace {

// Named so that the flag can be read in the calls below, where each item passes it.
constexpr bool kFromStore = true;
constexpr int32_t kMinSizePercent = 10;
constexpr int32_t kMaxSizePercent = 300;
constexpr const char* kDefaultFace = "Times New Roman";

} // namespace

void CommonProperties(IPropertiesOwner& owner)
{
    CPropertyDeclarer d(owner);

    d.Page(53002);     // "Systems"
    d.Group(53003, 1); // "Part names"
    d.Combo(8240, kFromStore, 5, {53005, 53006, 53009, 53026, 53007, 53008}, 53004);
    // The second argument equals the number of items declared after the group, here the three
    // items 8241, 8242 and 8243. Keep the two in step when adding or removing an item.
    d.Group(53010, 3); // "Measure numbers"
    d.Check(8241, kFromStore, true, 53011);
    d.Edit(8242, kFromStore, 1, 0, 100, 53012);
    d.Combo(8243, kFromStore, 2, {53013, 53014, 53015}, 53016);
    d.Group(53022, 1); // "Clefs"
    d.Combo(8254, kFromStore, 0, {53024, 53025}, 53023);
    d.Group(54033, 1); // "Lyric"
    d.Combo(8247, kFromStore, 0, {54035, 54036}, 54034);
    d.Group(54037, 1); // "Cross-staff voicing"
    d.Combo(8248, kFromStore, 0, {54039, 54049}, 54038);
    // This group and its check box pass their captions as text, where the others pass string ids.
    d.Group(CString("Auto-spacing"), 1);
    d.Check(8352, kFromStore, true, CString("Constrain measure widths"));
    d.Group(54053, 1); // "Editing"
    d.Check(8252, kFromStore, true, 54066);

    d.Page(53001);     // "Score symbols"
    d.Group(54001, 2); // "Triplet"
    d.Combo(8208, kFromStore, 0, {55008, 55009, 55010, 55011}, 55012);
    d.Check(8209, kFromStore, false, 55024);
    d.Group(54070, 2); // "Octavas"
    d.FontCombo(8213, kFromStore, kDefaultFace, 54011);
    d.SpinEdit(8214, kFromStore, 100, kMinSizePercent, kMaxSizePercent, 54015);
    d.Group(54003, 1); // "Overlap mode"
    d.Check(8225, kFromStore, true, 54004);

    d.Page(54019); // "Page numbers"
    // The group uses the same string id as its page.
    d.Group(54019, 4);
    d.Combo(8244, kFromStore, 2, {54020, 54021, 54022}, 54032);
    d.Combo(8245, kFromStore, 2, {54024, 54025, 54023, 54026, 54027}, 54029);
    d.Combo(8246, kFromStore, 1, {54030, 54031}, 54028);
    d.SpinEdit(8300, kFromStore, 1, 1, 10000, 55025);
}

} // namespace vq
