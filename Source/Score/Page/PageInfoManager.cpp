/*
 * Keeps the page layouts of a part and answers which size, margins and name a given page gets. A
 * CPageInfo is one layout, filled from a preset table, a stream or a pixel size. CPageInfoManager
 * holds four templates by position and a list of recognized pages, and its mode decides which of
 * the two GetPageTemplate draws on. Layouts are handed out as copies, so centring or fitting one
 * for a page leaves the stored entry alone. Save and Load must keep the same field order, since
 * the stream carries no field names.
 */
#include "Score/Page/PageInfoManager.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/IntRange.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>

namespace vq {

namespace {

// All in units of 1/360 mm, 9144 to the inch: 77724 / 9144 is 8.5 in., and 75600 / 360 is 210 mm.
// The preset table repeats these sizes as literals, so a change here must be made there too.
constexpr int32_t kLetterShort = 77724;
constexpr int32_t kLetterLong = 100584;
constexpr int32_t kA4Short = 75600;
constexpr int32_t kA4Long = 106920;
constexpr int32_t kLegalLong = 128016;

// Width, height, top, bottom, left, right, paper, orientation, name kind.
constexpr int32_t kPresets[CPageInfo::kNumPresets][9] = {
    {75600, 106920, 22860, 6858, 6858, 6858, 1, 0, 0}, {75600, 106920, 6858, 6858, 6858, 6858, 1, 0, 1},
    {75600, 106920, 6858, 6858, 6858, 13716, 1, 0, 2}, {75600, 106920, 6858, 6858, 13716, 6858, 1, 0, 3},
    {77724, 100584, 22860, 6858, 6858, 6858, 0, 0, 0}, {77724, 100584, 6858, 6858, 6858, 6858, 0, 0, 1},
    {77724, 100584, 6858, 6858, 6858, 13716, 0, 0, 2}, {77724, 100584, 6858, 6858, 13716, 6858, 0, 0, 3},
    {77724, 128016, 22860, 6858, 6858, 6858, 2, 0, 0}, {77724, 128016, 6858, 6858, 6858, 6858, 2, 0, 1},
    {77724, 128016, 6858, 6858, 13716, 6858, 2, 0, 2}, {77724, 128016, 6858, 6858, 6858, 13716, 2, 0, 3},
    {106920, 75600, 22860, 6858, 6858, 6858, 1, 1, 0}, {106920, 75600, 6858, 6858, 6858, 6858, 1, 1, 1},
    {106920, 75600, 6858, 6858, 6858, 13716, 1, 1, 2}, {106920, 75600, 6858, 6858, 13716, 6858, 1, 1, 3},
    {100584, 77724, 22860, 6858, 6858, 6858, 0, 1, 0}, {100584, 77724, 6858, 6858, 6858, 6858, 0, 1, 1},
    {100584, 77724, 6858, 6858, 6858, 13716, 0, 1, 2}, {100584, 77724, 6858, 6858, 13716, 6858, 0, 1, 3},
    {128016, 77724, 22860, 6858, 6858, 6858, 2, 1, 0}, {128016, 77724, 6858, 6858, 6858, 6858, 2, 1, 1},
    {128016, 77724, 6858, 6858, 13716, 6858, 2, 1, 2}, {128016, 77724, 6858, 6858, 6858, 13716, 2, 1, 3},
};

// The shortest template record: the old form inside a part, with an empty name.
constexpr size_t kMinTemplateBytes = 4 * 2 + 2 * 4 + 1 + 1 + 2 + 1;

// The type of n sets how many bytes are taken from the stream, so it is part of the record format.
int32_t GetI32(CZAZLoader& loader)
{
    int32_t n = 0;
    loader.GetNumber(n);
    return n;
}

// The value is read unsigned and then widened, so a stored margin of 40000 stays 40000 instead of
// turning negative.
int32_t GetU16(CZAZLoader& loader)
{
    uint16_t n = 0;
    loader.GetNumber(n);
    return n;
}

// Without an application object the answer is 0, which the callers here take as Letter, portrait
// and inches.
int32_t AppProperty(uint32_t nID)
{
    IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    return pApp ? pApp->GetPropertyValue_int(nID) : 0;
}

} // namespace

// Takes the values from the member initialisers in the header, so the defaults live in one place.
// The name and the four fit adjustments keep their current values.
void CPageInfo::SetDefault()
{
    const CPageInfo fresh;
    width = fresh.width;
    height = fresh.height;
    topMargin = fresh.topMargin;
    bottomMargin = fresh.bottomMargin;
    leftMargin = fresh.leftMargin;
    rightMargin = fresh.rightMargin;
    paper = fresh.paper;
    orientation = fresh.orientation;
    position = fresh.position;
}

// An index outside 0 to 23 leaves the layout untouched. A valid one replaces size, margins, paper,
// orientation and name, but not the position or the fit adjustments.
void CPageInfo::LoadFromResources(int nPreset)
{
    if (nPreset < 0 || nPreset >= kNumPresets)
        return;
    const int32_t* p = kPresets[nPreset];
    width = p[0];
    height = p[1];
    topMargin = p[2];
    bottomMargin = p[3];
    leftMargin = p[4];
    rightMargin = p[5];
    paper = p[6];
    orientation = p[7];
    name = p[8] < 4 ? CString::LoadString_(kIdsPresetName + static_cast<unsigned int>(p[8])).GetString() : "";
}

// Writes the newest record form whatever the layout was loaded from. Paper, orientation and
// position are cut to one byte each, so only values from 0 to 255 come back unchanged.
void CPageInfo::Save(CZAZSaver& saver, bool) const
{
    for (int32_t n : {width, height, topMargin, bottomMargin, leftMargin, rightMargin})
        saver.AddNumber(n);
    saver.AddNumber(static_cast<uint8_t>(paper));
    saver.AddNumber(static_cast<uint8_t>(orientation));
    saver.AddString(name, CEncodingConversion::kUtf8);
    saver.AddNumber(static_cast<uint8_t>(position));
    for (int32_t n : {fitTop, fitBottom, fitLeft, fitRight})
        saver.AddNumber(n);
}

// The record's shape depends on the stream version and on where it sits. In a part at version 517
// the margins take 2 bytes and no fits follow; at 520 they take 4 bytes, with top and bottom fits;
// from 578 all four fits are there. Outside a part the 4-byte form is read at every version. Fits
// missing from the record keep the values the object had before.
void CPageInfo::Load(CZAZLoader& loader, bool bInPart)
{
    const bool bOldPart = bInPart && loader.GetVersion() < kWideMarginsVersion;
    width = GetI32(loader);
    height = GetI32(loader);
    for (int32_t* pMargin : {&topMargin, &bottomMargin, &leftMargin, &rightMargin})
        *pMargin = bOldPart ? GetU16(loader) : GetI32(loader);
    uint8_t n = 0;
    loader.GetNumber(n);
    paper = n;
    loader.GetNumber(n);
    orientation = n;
    name = loader.GetString(CEncodingConversion::kUtf8);
    loader.GetNumber(n);
    position = n;
    if (!bOldPart) {
        fitTop = GetI32(loader);
        fitBottom = GetI32(loader);
    }
    if (loader.GetVersion() >= kSideFitVersion) {
        fitLeft = GetI32(loader);
        fitRight = GetI32(loader);
    }
}

// Reads the whole record before touching a field, so a false return leaves the layout as it was,
// though nResolution may already be set. Paper, name, position and fits are not part of this
// import.
bool CPageInfo::ImportFromZAZ1x(CZAZLoader& loader, int& nResolution)
{
    // Five 16-bit values lead the record; the second is the orientation and the fourth the
    // resolution. The others are read only to move the stream on to the lengths.
    uint16_t n = 0;
    loader.GetNumber(n);
    loader.GetNumber(n);
    const int32_t nOrientation = n;
    loader.GetNumber(n);
    loader.GetNumber(n);
    nResolution = n;
    loader.GetNumber(n);
    uint16_t lengths[6] = {};
    for (uint16_t& length : lengths)
        loader.GetNumber(length);
    if (loader.HasFailed() || nResolution == 0)
        return false;
    orientation = nOrientation;
    int32_t* const fields[6] = {&width, &height, &topMargin, &bottomMargin, &leftMargin, &rightMargin};
    // Pixels become page units: 2550 pixels at a resolution of 300 give 2550 * 9144 / 300 = 77724,
    // the Letter width.
    for (int i = 0; i < 6; ++i)
        *fields[i] = static_cast<int32_t>(int64_t{lengths[i]} * kUnitsPerInch / nResolution);
    return true;
}

// Because the position is left out, a layout still equals its source after SetPageAtPosition has
// stamped a new position on the copy.
bool CPageInfo::operator==(const CPageInfo& o) const
{
    return width == o.width && height == o.height && topMargin == o.topMargin && bottomMargin == o.bottomMargin
           && leftMargin == o.leftMargin && rightMargin == o.rightMargin && paper == o.paper && fitTop == o.fitTop
           && fitBottom == o.fitBottom && fitLeft == o.fitLeft && fitRight == o.fitRight && orientation == o.orientation
           && name == o.name;
}

namespace {

// Every result ends with the closing bracket, which the caller must have opened. An orientation
// other than 0 or 1 yields the bracket alone.
std::string OrientationText(int32_t nOrientation)
{
    if (nOrientation == 0)
        return std::string(CString::LoadString_(CPageInfo::kIdsPortrait).GetString()) + ")";
    if (nOrientation == 1)
        return std::string(CString::LoadString_(CPageInfo::kIdsLandscape).GetString()) + ")";
    return ")";
}

// The unit's word is the user's language's; the numbers keep their point.
std::string SizeText(int32_t nWidth, int32_t nHeight, bool bRounded)
{
    constexpr int kDecimals = 1;
    // Any nonzero setting means millimetres. Rounding applies only there, and the integer division
    // drops the fraction: 77724 / 360 shows as 215, against 215.9 unrounded.
    if (AppProperty(CPageInfo::kPropPageUnits) != 0) {
        const QString strFormat = QCoreApplication::translate("QObject", "%1 x %2 mm");
        if (bRounded)
            return strFormat.arg(nWidth / 360).arg(nHeight / 360).toStdString();
        return strFormat.arg(nWidth / 360.0, 0, 'f', kDecimals).arg(nHeight / 360.0, 0, 'f', kDecimals).toStdString();
    }
    return QCoreApplication::translate("QObject", "%1 x %2 in.")
        .arg(nWidth / 9144.0, 0, 'f', kDecimals)
        .arg(nHeight / 9144.0, 0, 'f', kDecimals)
        .toStdString();
}

} // namespace

// A4 in portrait gives the name followed by " (A4, " and the portrait word with its bracket;
// orientation 2 gives just " (A4)". Paper 3 shows its measured size in place of a paper name, and
// the default paper 4 returns the bare name.
std::string CPageInfo::GetDescription() const
{
    static const char* const kPapers[] = {" (Letter", " (A4", " (Legal"};
    std::string text = name;
    if (paper >= 0 && paper <= 2)
        text += kPapers[paper];
    else if (paper == 3)
        text += " (" + SizeText(width, height, true);
    else
        return text; // no paper part, so no bracket to close
    return text + (orientation == 0 || orientation == 1 ? ", " : "") + OrientationText(orientation);
}

std::string CPageInfo::GetSizeDescription() const
{
    static const char* const kPapers[] = {" (Letter, ", " (A4, ", " (Legal, "};
    std::string tail = (paper >= 0 && paper <= 2 ? kPapers[paper] : " (");
    tail += orientation == 0 || orientation == 1 ? OrientationText(orientation) : ")";
    // With neither a known paper nor a known orientation the tail would be an empty pair of
    // brackets, so it is dropped.
    return SizeText(width, height, false) + (tail == " ()" ? "" : tail);
}

// The bottom margin absorbs the difference. A height of 100584 with margins of 6858 has 86868
// inside; moved to 106920 with the same top margin, the bottom becomes 13194. It turns negative
// when the inside no longer fits.
void CPageInfo::UnifyHeight(int32_t nHeight, int32_t nTopMargin)
{
    const int32_t inside = height - topMargin - bottomMargin;
    height = nHeight;
    topMargin = nTopMargin;
    bottomMargin = nHeight - nTopMargin - inside;
}

void CPageInfo::UnifyLeft(int32_t nWidth, int32_t nLeftMargin)
{
    // The inside width has to be taken before the fields it is computed from are overwritten.
    const int32_t inside = width - leftMargin - rightMargin;
    width = nWidth;
    leftMargin = nLeftMargin;
    rightMargin = nWidth - nLeftMargin - inside;
}

// Mirror of UnifyLeft: the right margin is given and the left one absorbs the difference.
void CPageInfo::UnifyRight(int32_t nWidth, int32_t nRightMargin)
{
    const int32_t inside = width - leftMargin - rightMargin;
    width = nWidth;
    rightMargin = nRightMargin;
    leftMargin = nWidth - nRightMargin - inside;
}

void CPageInfo::UnifyCenterW(int32_t nWidth)
{
    // This is the new width less the inside width, halved. For a width of 77724 with margins of
    // 6858, moving to 75600 gives (75600 - 64008) / 2 = 5796. An odd difference loses one unit in
    // the division, and an inside wider than the page gives negative margins.
    const int32_t margin = (nWidth + leftMargin + rightMargin - width) / 2;
    width = nWidth;
    leftMargin = rightMargin = margin;
}

void CPageInfo::UnifyCenterH(int32_t nHeight)
{
    const int32_t margin = (nHeight + topMargin + bottomMargin - height) / 2;
    height = nHeight;
    topMargin = bottomMargin = margin;
}

// Paper codes other than 1 and 2 take the Letter size, and Legal shares Letter's short side. An
// orientation other than 0 or 1 is stored but leaves width and height alone. Margins are never
// adjusted here.
void CPageInfo::SetValues(int32_t nPaper, int32_t nOrientation)
{
    paper = nPaper;
    orientation = nOrientation;
    const int32_t shortSide = nPaper == 1 ? kA4Short : kLetterShort;
    const int32_t longSide = nPaper == 1 ? kA4Long : (nPaper == 2 ? kLegalLong : kLetterLong);
    if (nOrientation == 0) {
        width = shortSide;
        height = longSide;
    } else if (nOrientation == 1) {
        width = longSide;
        height = shortSide;
    }
}

void CPageInfo::SetDimensionsInPixels(int32_t nWidth, int32_t nHeight, int32_t nResolution)
{
    if (nResolution <= 0)
        return;
    // The product is formed in 64 bits because more than 234851 pixels times 9144 would overflow
    // 32 bits; the quotient is then clamped to the int32_t range.
    const auto units = [nResolution](int32_t nPixels) {
        const int64_t value = int64_t{nPixels} * kUnitsPerInch / nResolution;
        return ClampToInt32(value);
    };
    width = units(nWidth);
    height = units(nHeight);
}

// The fit adjustments are not cleared, so a second call on the same object would add them again.
// GetPageTemplate applies this to a copy for that reason to hold.
void CPageInfo::MakeFitToPage()
{
    topMargin += fitTop;
    bottomMargin += fitBottom;
    leftMargin += fitLeft;
    rightMargin += fitRight;
}

void CPageInfo::Scale(int nPercent)
{
    for (int32_t* p : {&width, &height, &topMargin, &bottomMargin, &leftMargin, &rightMargin, &fitTop, &fitBottom,
                       &fitLeft, &fitRight})
        *p = static_cast<int32_t>(static_cast<int64_t>(*p) * nPercent / 100);
    // A scaled page no longer matches a named paper; code 3 makes GetDescription print the actual
    // size. This happens even at 100 percent.
    paper = 3;
}

CPageInfoManager::CPageInfoManager()
{
    SetDefault();
}

// Recognized pages and the template counter are kept. If the application's paper or orientation is
// out of range, the four templates also stay as they were, although the mode and both codes are
// already set.
void CPageInfoManager::SetDefault()
{
    m_nMode = kLooseLeaf;
    m_nPaper = AppProperty(kPropPaper);
    m_nOrientation = AppProperty(kPropOrientation);
    if (m_nPaper < 0 || m_nPaper > 2 || m_nOrientation < 0 || m_nOrientation > 1)
        return;
    // The base is the row of the centre template: 5 for Letter portrait, 17 for Letter landscape,
    // with A4 four rows before and Legal four after. A4 landscape thus starts from 13 and uses
    // rows 12 to 15. Reordering the preset table breaks this arithmetic.
    int base = m_nOrientation == 0 ? 5 : 17;
    if (m_nPaper == 1)
        base -= 4;
    else if (m_nPaper == 2)
        base += 4;
    m_templates[kPageCenter].LoadFromResources(base);
    m_templates[kPageFront].LoadFromResources(base - 1);
    m_templates[kPageLeft].LoadFromResources(base + 1);
    m_templates[kPageRight].LoadFromResources(base + 2);
}

CPageInfo CPageInfoManager::RecognizedPage(int nPage) const
{
    // This test must come first: GetLastRecognizedPageInfo passes -1 for an empty list, and back()
    // needs at least one entry.
    if (m_pages.empty())
        return m_templates[kPageCenter];
    const size_t index = nPage < 0 ? 0 : static_cast<size_t>(nPage);
    return index < m_pages.size() ? m_pages[index] : m_pages.back();
}

// Pages count from 0. An unknown mode, such as one read from a stream, gives a default-constructed
// layout.
CPageInfo CPageInfoManager::GetPageTemplate(int nPage) const
{
    switch (m_nMode) {
    case kFromRecognition:
        return RecognizedPage(nPage);
    case kLooseLeaf:
        return m_templates[kPageCenter];
    case kLooseLeafWithHeader:
        return m_templates[nPage == 0 ? kPageFront : kPageCenter];
    // Page 0 is a left page here; with a header page in front, page 0 is the front, page 1 left
    // and page 2 right.
    case kFacing:
        return m_templates[nPage % 2 == 0 ? kPageLeft : kPageRight];
    case kFacingWithHeader:
        if (nPage == 0)
            return m_templates[kPageFront];
        return m_templates[nPage % 2 == 1 ? kPageLeft : kPageRight];
    // Puts the recognized content in the middle of the chosen paper, keeping its inside size. An
    // orientation other than 1 is laid out as portrait.
    case kCenterOnPage: {
        CPageInfo info = RecognizedPage(nPage);
        const int32_t shortSide = m_nPaper == 1 ? kA4Short : kLetterShort;
        const int32_t longSide = m_nPaper == 2 ? kLegalLong : (m_nPaper == 1 ? kA4Long : kLetterLong);
        if (m_nOrientation == 1) {
            info.UnifyCenterH(shortSide);
            info.UnifyCenterW(longSide);
        } else {
            info.UnifyCenterW(shortSide);
            info.UnifyCenterH(longSide);
        }
        // Has to follow the centring, which needs the recognized width and height to work out the
        // inside size. The fit adjustments come last because centring overwrites the margins they
        // are added to.
        info.SetValues(m_nPaper, m_nOrientation);
        info.MakeFitToPage();
        return info;
    }
    default:
        return CPageInfo();
    }
}

// The position indexes the array directly, so it must be 0 to 3. The stored copy takes the slot's
// position, whatever info carried.
void CPageInfoManager::SetPageAtPosition(PagePosition nPosition, const CPageInfo& info)
{
    m_templates[nPosition] = info;
    m_templates[nPosition].position = nPosition;
}

void CPageInfoManager::AppendRecognizedPageInfo(CPageInfo info)
{
    // The number is taken before the entry is added, so the first page is named 1. Any name passed
    // in is replaced.
    info.name = QString::asprintf("Recognized page %i", static_cast<int>(m_pages.size() + 1)).toStdString();
    m_pages.push_back(std::move(info));
}

void CPageInfoManager::SetAt(int nIndex, const CPageInfo& info)
{
    // A negative index appends as well, and an appended entry keeps its name even when that is
    // empty.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_pages.size()) {
        m_pages.push_back(info);
        return;
    }
    CPageInfo& entry = m_pages[static_cast<size_t>(nIndex)];
    entry = info;
    if (entry.name.empty())
        entry.name = std::to_string(nIndex + 1);
}

// Returns the first match, or -1; entries differing only in position count as equal.
int CPageInfoManager::Find(const CPageInfo& info) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == info)
            return static_cast<int>(i);
    }
    return -1;
}

void CPageInfoManager::PrepareRecognitionPages(int n)
{
    // Grows the list until index n exists: with one entry and n = 3, three copies of it are added.
    // An empty list starts from the centre template. The signed 64-bit comparison makes a negative
    // n add nothing.
    while (static_cast<int64_t>(m_pages.size()) <= n)
        m_pages.push_back(GetLastRecognizedPageInfo());
}

// Shared by the four margin setters, which choose the field through pField. Deltas accumulate over
// calls. Pages created on the way are copies of the last entry, including the fits it already has.
void CPageInfoManager::AddFit(int nPage, int32_t CPageInfo::*pField, int32_t nDelta)
{
    if (m_pages.empty() || nPage < 0)
        return;
    PrepareRecognitionPages(nPage);
    m_pages[static_cast<size_t>(nPage)].*pField += nDelta;
}

// Appends only the recognized pages, names included; the mode, paper and templates of this set
// stay.
void CPageInfoManager::AddDataFrom(const CPageInfoManager& other)
{
    m_pages.insert(m_pages.end(), other.m_pages.begin(), other.m_pages.end());
}

// The paper code of the set is not scaled, so centring on a page still uses the full paper size
// afterwards.
void CPageInfoManager::Scale(int nPercent)
{
    for (CPageInfo& page : m_pages)
        page.Scale(nPercent);
    for (CPageInfo& info : m_templates)
        info.Scale(nPercent);
}

// The template counter is not stored. The page count is written ahead of the pages because Load
// needs it to know how many records follow.
void CPageInfoManager::Save(CZAZSaver& saver) const
{
    saver.AddNumber(static_cast<int16_t>(m_nMode));
    saver.AddNumber(static_cast<int16_t>(m_nPaper));
    saver.AddNumber(static_cast<int16_t>(m_nOrientation));
    for (const CPageInfo& info : m_templates)
        info.Save(saver);
    saver.AddNumber(static_cast<int32_t>(m_pages.size()));
    for (const CPageInfo& info : m_pages)
        info.Save(saver);
}

void CPageInfoManager::Load(CZAZLoader& loader)
{
    int16_t n = 0;
    loader.GetNumber(n);
    m_nMode = n;
    loader.GetNumber(n);
    m_nPaper = n;
    loader.GetNumber(n);
    m_nOrientation = n;
    for (CPageInfo& info : m_templates)
        info.Load(loader, true);
    uint32_t count = 0;
    loader.GetNumber(count);
    // The count is used only after a successful read. On this return the list keeps its old pages,
    // while the mode and templates have already been read into.
    if (loader.HasFailed())
        return;
    // The shortest record takes 21 bytes, so 210 bytes left allow a count of at most 10. Dividing
    // the bytes left, rather than multiplying the count, cannot overflow.
    if (count > loader.GetBytesLeft() / kMinTemplateBytes) {
        loader.SetFailed("more page templates than the record can hold");
        return;
    }
    // Starts every entry from the defaults, so fits that an older record lacks come out as 0.
    m_pages.assign(count, CPageInfo());
    for (CPageInfo& info : m_pages)
        info.Load(loader, true);
}

} // namespace vq
