#pragma once
// Page templates: the size, margins, paper and name of a page, and the set of templates a part
// hands out to its pages in turn, by the part's page type. Lengths are page units of 1/360 mm.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CZAZLoader;
class CZAZSaver;

enum PagePosition : int32_t
{
    kPageCenter = 0,
    kPageFront = 1,
    kPageLeft = 2,
    kPageRight = 3,
};

class CPageInfo
{
public:
    static constexpr int32_t kUnitsPerInch = 9144;
    static constexpr int kNumPresets = 24;
    // The first name of the built-in presets ("Default Header Page"); name kind k adds k.
    static constexpr unsigned int kIdsPresetName = 46028;
    // Part records before this version store 2-byte margins and no fit adjustments.
    static constexpr int kWideMarginsVersion = 518;
    static constexpr int kSideFitVersion = 578;
    // Application property: the page units (0 inches, 1 cm).
    static constexpr uint32_t kPropPageUnits = 48;
    static constexpr unsigned int kIdsPortrait = 46005;
    static constexpr unsigned int kIdsLandscape = 46006;

    CPageInfo() = default;

    void SetDefault();
    void LoadFromResources(int nPreset);
    void Save(CZAZSaver& saver, bool bUnused = false) const;
    // bInPart: read inside a part record, where old versions used the shorter form.
    void Load(CZAZLoader& loader, bool bInPart);
    // The page template of a 1.x page record, its lengths in pixels at the resolution it
    // stores (given back in nResolution). False, with nothing scaled, for a resolution of 0.
    bool ImportFromZAZ1x(CZAZLoader& loader, int& nResolution);
    // Equal in every field but the position.
    bool operator==(const CPageInfo& other) const;

    // The display texts of the page set-up dialog, in the page units the user chose.
    std::string GetDescription() const;
    std::string GetSizeDescription() const;
    // Each keeps the inside width or height.
    void UnifyHeight(int32_t nHeight, int32_t nTopMargin);
    void UnifyLeft(int32_t nWidth, int32_t nLeftMargin);
    void UnifyRight(int32_t nWidth, int32_t nRightMargin);
    void UnifyCenterW(int32_t nWidth);
    void UnifyCenterH(int32_t nHeight);
    void SetValues(int32_t nPaper, int32_t nOrientation);
    // A scanned page's size; a resolution of 0 or less changes nothing.
    void SetDimensionsInPixels(int32_t nWidth, int32_t nHeight, int32_t nResolution);
    void MakeFitToPage();
    void Scale(int nPercent);

    int32_t width = 77724;
    int32_t height = 100584;
    int32_t topMargin = 4572;
    int32_t bottomMargin = 4572;
    int32_t leftMargin = 4572;
    int32_t rightMargin = 4572;
    int32_t fitTop = 0;
    int32_t fitBottom = 0;
    int32_t fitLeft = 0;
    int32_t fitRight = 0;
    int32_t paper = 4;
    int32_t orientation = 2;
    std::string name;
    int32_t position = 5;
};

class CPageInfoManager
{
public:
    enum Mode : int32_t
    {
        kFromRecognition = 0,
        kLooseLeaf = 1,
        kLooseLeafWithHeader = 2,
        kFacing = 3,
        kFacingWithHeader = 4,
        kCenterOnPage = 5,
    };
    // Application properties: the default paper and orientation of a new set.
    static constexpr uint32_t kPropPaper = 50;
    static constexpr uint32_t kPropOrientation = 51;

    CPageInfoManager();

    void SetDefault();
    CPageInfo GetPageTemplate(int nPage) const;
    CPageInfo GetNextPageTemplate() { return GetPageTemplate(m_nCounter++); }
    void ResetPageTemplateCounter() { m_nCounter = 0; }
    const CPageInfo& GetPageAtPosition(PagePosition nPosition) const { return m_templates[nPosition]; }
    void SetPageAtPosition(PagePosition nPosition, const CPageInfo& info);
    void AppendRecognizedPageInfo(CPageInfo info);
    CPageInfo GetLastRecognizedPageInfo() const { return RecognizedPage(static_cast<int>(m_pages.size()) - 1); }
    // Below the count it replaces the entry (naming an unnamed one by its number), else appends.
    void SetAt(int nIndex, const CPageInfo& info);
    int Find(const CPageInfo& info) const;
    void PrepareRecognitionPages(int n);
    // A scanned page's fit adjustments; nothing without recognised pages.
    void Set_FitToPageTopMarginPos_delta(int nPage, int32_t nDelta) { AddFit(nPage, &CPageInfo::fitTop, nDelta); }
    void Set_FitToPageBottomMarginPos_delta(int nPage, int32_t nDelta) { AddFit(nPage, &CPageInfo::fitBottom, nDelta); }
    void Set_FitToPageLeftMarginPos_delta(int nPage, int32_t nDelta) { AddFit(nPage, &CPageInfo::fitLeft, nDelta); }
    void Set_FitToPageRightMarginPos_delta(int nPage, int32_t nDelta) { AddFit(nPage, &CPageInfo::fitRight, nDelta); }
    void AddDataFrom(const CPageInfoManager& other);
    void Scale(int nPercent);

    int32_t GetMode() const { return m_nMode; }
    void SetMode(int32_t nMode) { m_nMode = nMode; }
    void SetPaper(int32_t nPaper, int32_t nOrientation)
    {
        m_nPaper = nPaper;
        m_nOrientation = nOrientation;
    }
    const std::vector<CPageInfo>& GetPages() const { return m_pages; }

    void Save(CZAZSaver& saver) const;
    // The stored count of recognised pages is checked against the bytes left before anything
    // is allocated.
    void Load(CZAZLoader& loader);

private:
    // The recognised page for page i: the last entry past the end, and the centre template when
    // there is none (the set was never given recognised pages).
    CPageInfo RecognizedPage(int nPage) const;
    void AddFit(int nPage, int32_t CPageInfo::*pField, int32_t nDelta);

    std::vector<CPageInfo> m_pages;
    CPageInfo m_templates[4];
    int32_t m_nCounter = 0;
    int32_t m_nMode = kLooseLeaf;
    int32_t m_nPaper = 0;
    int32_t m_nOrientation = 0;
};

} // namespace vq
