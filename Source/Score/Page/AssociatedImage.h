#pragma once
// Scanned page images tied to the pages of a part: per page index the image file, the page in
// that file and, once loaded, the page as a one-bit bitmap kept in memory.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class CBitmap;
class CProgressInterface;
class CZAZLoader;
class CZAZSaver;
struct IMGSTRUCT;

class CAssociatedImagePage
{
public:
    CAssociatedImagePage(const std::string& strPath, int nPageInFile);

    // Finds the file (the stored path, else the score's folder) and loads the page, a BMP or
    // TIFF page read by the imaging library. Only regular files are opened: the path comes from
    // the score file, and a device or a pipe would block the load.
    bool Load(const CString& strFolder, const CString& strScorePath);

    // Takes the size and a copy of the bits of an edited one-bit image in place of the page's;
    // false, with the page unchanged, for a null image, header or bits.
    bool UpdateBitmap(IMGSTRUCT* pImage);

    const std::string& GetPath() const { return m_strPath; }
    int GetPageInFile() const { return m_nPageInFile; }
    int GetPagesInFile() const { return m_nPagesInFile; }
    double GetResolution() const { return m_dResolution; }
    const CSize& GetSize() const { return m_size; }
    // One-bit rows, bottom row first, each padded to four bytes, a set bit being ink.
    const std::vector<uint8_t>& GetBits() const { return m_bits; }
    bool IsValid() const { return m_bValid; }

    // The page drawn at zoom percent on a page of the given size; the caller owns it. Null, with
    // the "Image not found" message in strError, while the page is not valid.
    CBitmap* GetZoomed(double dZoom, int nPageWidth, int nPageHeight, CString& strError) const;

    // Page units per image pixel: the physical size from 200 dpi on, fitted to the page below.
    static double GetScale(const CSize& imageSize, const CSize& pageSize, double dResolution);

private:
    std::string m_strPath;
    int m_nPageInFile;
    int m_nPagesInFile = -1;
    double m_dResolution = 300.0;
    std::vector<uint8_t> m_bits;
    CSize m_size;
    bool m_bValid = false;
};

class CAssociatedImage
{
public:
    // A ceiling on the stored entry count beyond what the record's bytes already bound: one
    // entry per page of a part.
    static constexpr uint16_t kMaxEntries = 0xFFFF;
    // "\n Image not found.\n\n File: %s\n page: %i".
    static constexpr unsigned int kIdsImageNotFound = 46035;
    // How many files of the same base name a search under the home folder tries per entry.
    static constexpr int kMaxSearchCandidates = 64;

    CAssociatedImage() = default;
    CAssociatedImage(const CAssociatedImage&) = delete;
    CAssociatedImage& operator=(const CAssociatedImage&) = delete;

    bool SetAssociation(int nIndex, const std::string& strPath, int nPageInFile, const CString& strFolder,
                        const CString& strScorePath);
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver) const;

    bool ValidateImages() const;
    bool HasAnyValidImage() const;
    bool GetImageData(int nIndex, CString& strPath, int& nPageInFile) const;
    // Appends the other's entries; they move over.
    void AddDataFrom(CAssociatedImage& other);

    // The entry's zoomed page (see CAssociatedImagePage::GetZoomed); null without an entry.
    CBitmap* CreateZoomed(int nIndex, double dZoom, int nWidth, int nHeight, CString& strError) const;
    // One slot per entry; the slots of entries become null for CreateZoomed to fill, the others
    // keep what they hold.
    void CreateEmptyZoomed(std::vector<CBitmap*>& bitmaps) const;
    // For every entry in order, the row (path, page in file + 1, pages in file, group, index) of
    // the image list; an entry without image gives ("", 0, 0, group, index).
    template <class ImageList>
    void EnumerateImageFiles(ImageList* pList, int nGroup) const
    {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            const CAssociatedImagePage* pPage = m_pages[i].get();
            if (pPage)
                pList->AddItem(CString(pPage->GetPath().c_str()), pPage->GetPageInFile() + 1, pPage->GetPagesInFile(),
                               nGroup, static_cast<int>(i));
            else
                pList->AddItem(CString(), 0, 0, nGroup, static_cast<int>(i));
        }
    }
    // Looks for the files of the entries under the user's home folder, by the base name of each
    // entry's path; false when the user cancels, else whether every entry is valid.
    bool SearchAssociation(CProgressInterface* pProgress);

    size_t GetCount() const { return m_pages.size(); }
    const CAssociatedImagePage* GetPage(size_t nIndex) const
    {
        return nIndex < m_pages.size() ? m_pages[nIndex].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<CAssociatedImagePage>> m_pages;
};

} // namespace vq
