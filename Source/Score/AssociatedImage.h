#pragma once
// Scanned page images tied to the pages of a part: per page index the image file, the page in
// that file and, once loaded, the page as a one-bit bitmap kept in memory.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {

class CZAZLoader;
class CZAZSaver;

// One page of an image file as the reader hands it over.
struct CImagePageData
{
    int nPagesInFile = 0;
    double dResolution = 300.0;
    CSize size;
    std::vector<uint8_t> bits;
};

class CAssociatedImagePage
{
public:
    // Reads page nPage of an image file; false when the file holds no such page or is no image.
    using Reader = std::function<bool(const QString& strPath, int nPage, CImagePageData& out)>;

    CAssociatedImagePage(const std::string& strPath, int nPageInFile);

    // Finds the file (the stored path, else the score's folder) and loads the page. Only
    // regular files are opened: the path comes from the score file, and a device or a pipe
    // would block the load.
    bool Load(const CString& strFolder, const CString& strScorePath);

    const std::string& GetPath() const { return m_strPath; }
    int GetPageInFile() const { return m_nPageInFile; }
    int GetPagesInFile() const { return m_nPagesInFile; }
    double GetResolution() const { return m_dResolution; }
    const CSize& GetSize() const { return m_size; }
    bool IsValid() const { return m_bValid; }

    // Page units per image pixel: the physical size from 200 dpi on, fitted to the page below.
    static double GetScale(const CSize& imageSize, const CSize& pageSize, double dResolution);

    // The reader the pages use; the default reads the formats Qt's image readers know.
    static void SetReader(Reader reader);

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

    size_t GetCount() const { return m_pages.size(); }
    const CAssociatedImagePage* GetPage(size_t nIndex) const
    {
        return nIndex < m_pages.size() ? m_pages[nIndex].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<CAssociatedImagePage>> m_pages;
};

} // namespace vq
