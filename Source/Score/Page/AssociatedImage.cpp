/*
 * Links the pages of a score to pages of image files on disk and turns them into zoomed bitmaps.
 * Each slot of the list is empty or owns one page: a path, a page number counted from zero and,
 * once loaded, one-bit pixels. Reading a score and searching the disk both go through
 * SetAssociation, which keeps a page even when its image cannot be loaded, so the path survives
 * the next save and can be searched for later. The position in the list matters, so empty slots
 * are kept and saved too.
 */
#include "Score/Page/AssociatedImage.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Resizing.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

// One page of an image file as read: one-bit rows, bottom row first, each padded to four bytes,
// a set bit being ink.
struct CImagePageData
{
    // Filled in before the page is looked up, so a read that fails for a bad page number still
    // reports the count.
    int nPagesInFile = 0;
    double dResolution = 300.0;
    CSize size;
    std::vector<uint8_t> bits;
};

// Page nPage of a BMP or TIFF file through the imaging library; false when the file holds no
// such page or is no image. A page of another depth is cut to black and white (an 8-bit page at
// its optimal threshold, others at 128), put the facade's way round and turned so that ink is
// the set bit, as a one-bit page of the file already has it.
bool ReadWithLibrary(const QString& strPath, int nPage, CImagePageData& out)
{
    uint16_t nCompression = 0;
    const QByteArray path = QFile::encodeName(strPath);
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgComp(path.constData(), &nCompression);
    if (!pSet)
        return false;
    out.nPagesInFile = GetNbImages(pSet);
    // The page belongs to the set. It is copied out so the whole set can be freed early, and from
    // then on each way out must free the copy.
    const IMGSTRUCT* pPage = nPage >= 0 ? GetImage(pSet, nPage) : nullptr;
    IMGSTRUCT* pCopy = pPage ? ExtractImgArea(pPage, 0, 0, GetWidth(pPage), GetHeight(pPage)) : nullptr;
    // The file's own figure: the copy keeps whole dots per inch only.
    if (pCopy)
        out.dResolution = FileDpiOf(pPage->info->biXPelsPerMeter);
    FreeSetofimgstruct(pSet);
    if (!pCopy)
        return false;
    if (GetBitCount(pCopy) != 1) {
        const unsigned char nThreshold = GetBitCount(pCopy) == 8 ? OptimalThreshold(pCopy) : 128;
        // Success is accepted only if the result really has one bit per pixel, since the rows are
        // copied as such below.
        if (CGear::ReduceToBitonal(pCopy, nThreshold) != 0 || GetBitCount(pCopy) != 1) {
            FreeImg(pCopy);
            return false;
        }
        CGear::CorrectImage(pCopy, nullptr);
        InvertImg(pCopy);
    }
    out.size = CSize(GetWidth(pCopy), GetHeight(pCopy));
    out.bits.assign(pCopy->bitmap, pCopy->bitmap + GetImgBitmapSize(pCopy));
    FreeImg(pCopy);
    return true;
}

bool IsRegularFile(const QString& strPath)
{
    const QFileInfo info(strPath);
    return info.exists() && info.isFile();
}

bool IsImageExtension(const CString& strExtension)
{
    const QString ext = QString::fromUtf8(strExtension.GetString()).toLower();
    // The extension carries its dot and is compared in lower case, so ".TIF" counts as well.
    return ext == ".tif" || ext == ".tiff" || ext == ".pdf" || ext == ".bmp";
}

} // namespace

CAssociatedImagePage::CAssociatedImagePage(const std::string& strPath, int nPageInFile)
    : m_strPath(strPath), m_nPageInFile(nPageInFile)
{}

// Tries three places in turn: the stored path, the same file name in strFolder, then the first
// image in that folder that shares the score's stem. With a stored /old/scan.tif and a score named
// Suite in /a/, it looks for /a/scan.tif and then for the likes of /a/Suite.tif. Names are
// appended directly, so strFolder must end with a separator.
bool CAssociatedImagePage::Load(const CString& strFolder, const CString& strScorePath)
{
    // Cleared first, so each early return leaves the page invalid. A page count of -1 means that
    // no file was opened.
    m_bValid = false;
    m_nPagesInFile = -1;
    if (m_strPath.empty())
        return false;
    QString path = QString::fromStdString(m_strPath);
    if (!IsRegularFile(path)) {
        if (strFolder.IsEmpty())
            return false;
        const QString folder = QString::fromUtf8(strFolder.GetString());
        const QString moved = folder + QString::fromUtf8(FileName(m_strPath.c_str()).GetString());
        if (IsRegularFile(moved)) {
            path = moved;
        } else {
            const CString scoreStem = Stem(strScorePath.GetString());
            QString found;
            // Sorted by name, so the same folder contents give the same choice each time.
            const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
            for (const QString& name : names) {
                const QByteArray utf8 = name.toUtf8();
                if (Stem(utf8.constData()) == scoreStem && IsImageExtension(Extension(utf8.constData()))) {
                    found = folder + name;
                    break;
                }
            }
            if (found.isEmpty() || !IsRegularFile(found))
                return false;
            path = found;
        }
        // The new place is kept even if the read below fails, and Save will write it.
        m_strPath = path.toStdString();
    }
    CImagePageData data;
    const bool ok = ReadWithLibrary(path, m_nPageInFile, data);
    // The count is taken over on failure too; resolution, size and pixels change only after a good
    // read.
    m_nPagesInFile = data.nPagesInFile;
    if (!ok)
        return false;
    m_dResolution = data.dResolution;
    m_size = data.size;
    m_bits = std::move(data.bits);
    m_bValid = true;
    return true;
}

// Replaces size and pixels by a copy, so the caller keeps pImage. The resolution and the valid
// flag stay as Load left them, and the image should be one-bit, because GetZoomed draws the pixels
// as black and white.
bool CAssociatedImagePage::UpdateBitmap(IMGSTRUCT* pImage)
{
    if (!pImage)
        return false;
    const tagBITMAPINFOHEADER* pHeader = GetImgBitmapInfo(pImage);
    const uint8_t* pBits = GetImgBitmap(pImage);
    if (!pHeader || !pBits)
        return false;
    m_size = CSize(pHeader->biWidth, pHeader->biHeight);
    // As many bytes as the record's rows hold, which a header's image-size field may overstate.
    m_bits.assign(pBits, pBits + GetImgBitmapSize(pImage));
    return true;
}

// The caller owns the returned bitmap. An invalid page gives null with a message, a bitmap that
// cannot be created gives null without one.
CBitmap* CAssociatedImagePage::GetZoomed(double dZoom, int nPageWidth, int nPageHeight, CString& strError) const
{
    if (!m_bValid) {
        // Pages count from zero inside and from one in the message.
        strError.Format(CAssociatedImage::kIdsImageNotFound, m_strPath.c_str(), m_nPageInFile + 1);
        return nullptr;
    }
    const double s = GetScale(m_size, CSize(nPageWidth, nPageHeight), m_dResolution);
    // The zoom is a percentage of the scale. An image 2550 pixels wide at 300 dots per inch has a
    // scale of 30.48, so a zoom of 1 gives 777 after the fraction is cut.
    const auto width = static_cast<int>(m_size.cx * dZoom * s / 100.0);
    const auto height = static_cast<int>(m_size.cy * dZoom * s / 100.0);
    auto pBitmap = std::make_unique<CBitmap>();
    if (!pBitmap->Mac_CreateBWBitmap(width, height, m_size.cx, m_size.cy, m_bits.data(), m_bits.size(), true, false))
        return nullptr;
    return pBitmap.release();
}

double CAssociatedImagePage::GetScale(const CSize& imageSize, const CSize& pageSize, double dResolution)
{
    // Page units per pixel, with 9144 units to the inch: 30.48 at 300 dots per inch.
    double s = 9144.0 / dResolution;
    // Below 200 dots per inch the image is fitted to the page instead. At 72 dots, 720 by 720
    // pixels measure 10 inches square; on a page of 8.5 by 11 inches the ratios are 0.85 and 1.1,
    // and the smaller turns 127 into 107.95, which fills the width without overflowing. The size
    // test prevents a division by zero.
    if (dResolution < 200.0 && imageSize.cx > 0 && imageSize.cy > 0) {
        const double fitW = (pageSize.cx / 9144.0) / (imageSize.cx / dResolution);
        const double fitH = (pageSize.cy / 9144.0) / (imageSize.cy / dResolution);
        s *= std::min(fitW, fitH);
    }
    return s;
}

// Fills, replaces or clears one slot. The list grows as needed, so index 3 on an empty list makes
// four slots, three of them empty. An empty path only clears and counts as success; false means a
// negative index or an image that did not load.
bool CAssociatedImage::SetAssociation(int nIndex, const std::string& strPath, int nPageInFile, const CString& strFolder,
                                      const CString& strScorePath)
{
    if (nIndex < 0)
        return false;
    if (static_cast<size_t>(nIndex) >= m_pages.size())
        m_pages.resize(static_cast<size_t>(nIndex) + 1);
    m_pages[static_cast<size_t>(nIndex)].reset();
    if (strPath.empty())
        return true;
    auto page = std::make_unique<CAssociatedImagePage>(strPath, nPageInFile);
    const bool ok = page->Load(strFolder, strScorePath);
    // Stored whether or not it loaded, so the path is not lost.
    m_pages[static_cast<size_t>(nIndex)] = std::move(page);
    return ok;
}

void CAssociatedImage::Load(CZAZLoader& loader)
{
    uint16_t count = 0;
    loader.GetNumber(count);
    const CString& scorePath = loader.GetPath();
    const CString folder = scorePath.IsEmpty() ? CString() : FileFolder(scorePath, 1);
    // An image that fails to load does not stop the score from loading: the result is ignored and
    // only a loader failure ends the loop.
    for (uint16_t i = 0; i < count && !loader.HasFailed(); ++i) {
        const std::string path = loader.GetString(CEncodingConversion::kUtf8);
        uint16_t page = 0;
        // Read for an empty path too, since Save writes a number for every slot; skipping it would
        // shift all later entries.
        loader.GetNumber(page);
        if (!loader.HasFailed() && !path.empty())
            SetAssociation(i, path, page, folder, scorePath);
    }
}

void CAssociatedImage::Save(CZAZSaver& saver) const
{
    // The order and the 16-bit numbers must match Load. An empty slot goes out as an empty path
    // and page 0, which holds the later indices in place.
    saver.AddNumber(static_cast<uint16_t>(m_pages.size()));
    for (const auto& page : m_pages) {
        saver.AddString(page ? page->GetPath() : std::string(), CEncodingConversion::kUtf8);
        saver.AddNumber(static_cast<uint16_t>(page ? page->GetPageInFile() : 0));
    }
}

bool CAssociatedImage::ValidateImages() const
{
    // Empty slots do not count against the result, so a list without any page is valid.
    return std::all_of(m_pages.begin(), m_pages.end(), [](const auto& p) { return !p || p->IsValid(); });
}

bool CAssociatedImage::HasAnyValidImage() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const auto& p) { return p && p->IsValid(); });
}

bool CAssociatedImage::GetImageData(int nIndex, CString& strPath, int& nPageInFile) const
{
    // The output arguments stay untouched on false. A page whose image failed to load still
    // reports its path.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_pages.size() || !m_pages[static_cast<size_t>(nIndex)])
        return false;
    const CAssociatedImagePage& page = *m_pages[static_cast<size_t>(nIndex)];
    strPath = CString(page.GetPath().c_str());
    nPageInFile = page.GetPageInFile();
    return true;
}

void CAssociatedImage::AddDataFrom(CAssociatedImage& other)
{
    // Pages move to the end of this list, empty slots included: after two pages here, the other's
    // page 0 becomes page 2. The other list keeps its length, with empty slots.
    for (auto& page : other.m_pages)
        m_pages.push_back(std::move(page));
}

CBitmap* CAssociatedImage::CreateZoomed(int nIndex, double dZoom, int nWidth, int nHeight, CString& strError) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_pages.size() || !m_pages[static_cast<size_t>(nIndex)])
        return nullptr;
    return m_pages[static_cast<size_t>(nIndex)]->GetZoomed(dZoom, nWidth, nHeight, strError);
}

// Gives the caller's list one entry per slot and sets those with a page to null. No bitmap is
// deleted here, so the caller must release the old ones beforehand.
void CAssociatedImage::CreateEmptyZoomed(std::vector<CBitmap*>& bitmaps) const
{
    bitmaps.resize(m_pages.size(), nullptr);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i])
            bitmaps[i] = nullptr;
    }
}

// Looks through the home folder for files with the base name of each linked page and links the
// first that loads. Pages that are already valid are searched for as well. True only when every
// filled slot ends up valid; on cancel it returns false, and pages relinked so far keep their new
// paths.
bool CAssociatedImage::SearchAssociation(CProgressInterface* pProgress)
{
    const QStringList homes = QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
    const auto cancelled = [pProgress] { return pProgress && pProgress->WasCancel(); };
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_pages[i])
            continue;
        // Copied out, because SetAssociation destroys the page it replaces.
        const std::string path = m_pages[i]->GetPath();
        const int nPageInFile = m_pages[i]->GetPageInFile();
        const QString baseName = QFileInfo(QString::fromStdString(path)).baseName();
        QStringList candidates;
        // Symbolic links are not followed, so a loop of links cannot hold the search; the count
        // of candidates is bounded, and Load opens regular files only.
        if (!homes.isEmpty() && !baseName.isEmpty()) {
            // The base name ends at the first dot, so "scan.tif" also finds "scan.bmp".
            QDirIterator it(homes.first(), {baseName + ".*"}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext() && !cancelled() && candidates.size() < kMaxSearchCandidates)
                candidates.push_back(it.next());
        }
        // Asked again, since a cancel ends the loop above with an incomplete list.
        if (cancelled())
            return false;
        bool bFound = false;
        for (const QString& candidate : candidates) {
            // The empty folder turns off the fallbacks of Load, so a candidate is judged by
            // itself.
            bFound = SetAssociation(static_cast<int>(i), candidate.toStdString(), nPageInFile, CString(), CString());
            if (bFound)
                break;
        }
        // A same-named file that is no image must not take the place of the stored path.
        if (!bFound && !candidates.isEmpty())
            SetAssociation(static_cast<int>(i), path, nPageInFile, CString(), CString());
    }
    return ValidateImages();
}

} // namespace vq
