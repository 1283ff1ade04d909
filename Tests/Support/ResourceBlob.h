#pragma once
// Builds a Qt resource tree in memory (the binary form that QResource::registerResource
// accepts) with one folder level of files, so that tests can open ':' paths with known
// contents.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq::test {

class ResourceBlob
{
public:
    // Files are added below the root of the tree; register with a map root such as
    // "/templates" to see them as ":/templates/<name>".
    void AddFile(const QString& strName, const QByteArray& contents) { m_files.emplace_back(strName, contents); }

    QByteArray Build() const
    {
        constexpr int kHeaderSize = 20;
        constexpr int kNodeSize = 14;
        constexpr uint16_t kFlagDirectory = 0x02;
        constexpr uint16_t kLanguageC = 1;

        // Children are searched by name hash, so they are laid out in hash order.
        std::vector<std::pair<uint32_t, std::size_t>> order;
        for (std::size_t i = 0; i < m_files.size(); ++i)
            order.emplace_back(Hash(m_files[i].first), i);
        std::sort(order.begin(), order.end());

        QByteArray tree, names, data;
        AppendNode(tree, 0, kFlagDirectory, static_cast<uint32_t>(m_files.size()) >> 16,
                   static_cast<uint32_t>(m_files.size()) & 0xFFFF, 1);
        for (const auto& [nHash, nIndex] : order) {
            const auto& [strName, contents] = m_files[nIndex];
            const auto nNameOffset = static_cast<uint32_t>(names.size());
            Append16(names, static_cast<uint16_t>(strName.size()));
            Append32(names, nHash);
            for (QChar c : strName)
                Append16(names, c.unicode());
            const auto nDataOffset = static_cast<uint32_t>(data.size());
            Append32(data, static_cast<uint32_t>(contents.size()));
            data.append(contents);
            AppendNode(tree, nNameOffset, 0, 0, kLanguageC, nDataOffset);
        }

        QByteArray blob("qres");
        Append32(blob, 1);
        Append32(blob, kHeaderSize);
        Append32(blob, static_cast<uint32_t>(kHeaderSize + tree.size()));
        Append32(blob, static_cast<uint32_t>(kHeaderSize + tree.size() + data.size()));
        blob.append(tree).append(data).append(names);
        static_assert(kNodeSize == 4 + 2 + 4 + 4);
        return blob;
    }

private:
    static uint32_t Hash(const QString& str)
    {
        uint32_t h = 0;
        for (QChar c : str) {
            h = (h << 4) + c.unicode();
            h ^= (h & 0xF0000000u) >> 23;
            h &= 0x0FFFFFFFu;
        }
        return h;
    }
    static void Append16(QByteArray& ba, uint16_t n)
    {
        ba.append(static_cast<char>(n >> 8)).append(static_cast<char>(n));
    }
    static void Append32(QByteArray& ba, uint32_t n)
    {
        Append16(ba, static_cast<uint16_t>(n >> 16));
        Append16(ba, static_cast<uint16_t>(n));
    }
    // A folder node carries its child count and first child; a file node its territory,
    // language and data offset. Both are name offset, flags, then two 16-bit and one 32-bit
    // field, or one 32-bit field in place of the two 16-bit ones.
    static void AppendNode(QByteArray& tree, uint32_t nNameOffset, uint16_t nFlags, uint32_t nHigh, uint32_t nLow,
                           uint32_t nLast)
    {
        Append32(tree, nNameOffset);
        Append16(tree, nFlags);
        Append16(tree, static_cast<uint16_t>(nHigh));
        Append16(tree, static_cast<uint16_t>(nLow));
        Append32(tree, nLast);
    }

    std::vector<std::pair<QString, QByteArray>> m_files;
};

} // namespace vq::test
