#pragma once
// Pictures for tests under fixture ids of the bitmap table: solid-colour PNG files in an
// in-memory resource tree, entered in the table's image map while the object lives. The ids
// sit below the catalogue's smallest (132); an entry the table held before is put back after.
//
// Readers that keep what they made of an id for the whole process (the tool-button style's
// icons) see the first picture an id ever had: give each picture its own id.

#include "ResourceTables/BitmapList.h"
#include "Support/ResourceBlob.h"

#include <QtCore/QBuffer>
#include <QtCore/QResource>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace vq::test {

class ScopedBitmapFixture
{
public:
    struct Picture
    {
        int32_t nID;
        QColor color;
        int nWidth;
        int nHeight;
    };

    explicit ScopedBitmapFixture(std::initializer_list<Picture> pictures)
    {
        static int s_nRoot = 0;
        const QString strRoot = QStringLiteral("/bitmap_fixture_%1").arg(++s_nRoot);
        ResourceBlob blob;
        for (const Picture& picture : pictures) {
            const QString strName = QStringLiteral("%1.png").arg(picture.nID);
            blob.AddFile(strName, SolidPng(picture.color, picture.nWidth, picture.nHeight));
            const std::string& strPath =
                m_paths.emplace_back((QLatin1Char(':') + strRoot + QLatin1Char('/') + strName).toStdString());
            auto& entry = BitmapList().m_bitmaps[picture.nID];
            m_previous.emplace(picture.nID, entry);
            entry = strPath.c_str();
        }
        m_blob = blob.Build();
        m_strRoot = strRoot;
        m_bRegistered = QResource::registerResource(reinterpret_cast<const uchar*>(m_blob.constData()), m_strRoot);
    }

    ~ScopedBitmapFixture()
    {
        if (m_bRegistered)
            QResource::unregisterResource(reinterpret_cast<const uchar*>(m_blob.constData()), m_strRoot);
        for (const auto& [nID, pszPrevious] : m_previous) {
            if (pszPrevious != nullptr)
                BitmapList().m_bitmaps[nID] = pszPrevious;
            else
                BitmapList().m_bitmaps.erase(nID);
        }
    }

    ScopedBitmapFixture(const ScopedBitmapFixture&) = delete;
    ScopedBitmapFixture& operator=(const ScopedBitmapFixture&) = delete;

    bool IsRegistered() const { return m_bRegistered; }

    // The path the table holds for a fixture id.
    static QString PathOf(int32_t nID) { return QString::fromUtf8(BitmapList().m_bitmaps[nID]); }

    static QByteArray SolidPng(const QColor& color, int nWidth, int nHeight)
    {
        QImage image(nWidth, nHeight, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

private:
    QByteArray m_blob;
    QString m_strRoot;
    bool m_bRegistered = false;
    std::list<std::string> m_paths; // the table points into these
    std::map<int32_t, const char*> m_previous;
};

} // namespace vq::test
