/*
 * Keeps named drum maps in memory and converts them to and from a small text-like file. Loading
 * goes from path to bytes to tokens, and every load replaces the previous records; a file that
 * can't be used leaves the default map alone. Saving runs the other way: Bytes builds the whole
 * content and SaveTo writes it in one call. Records are keyed by display name, while the file
 * holds only the file name, so the key is derived again on each load.
 */
#include "Score/Model/Part/DrumSetTemplates.h"

#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/String.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/CustTabTemplates.h"
#include "Score/Setup/TextTokens.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <utility>

namespace vq {

CDrumSetTemplates::ReadResult CDrumSetTemplates::Load()
{
    return LoadFromFile(UserFilePath());
}

std::string CDrumSetTemplates::UserFilePath()
{
    return GetDefaultUserDir(kFileName).GetString();
}

void CDrumSetTemplates::SetDefaultOnly()
{
    // The default replaces whatever was held, and its one text serves as both key and file name.
    m_records.clear();
    const std::string strName = CString::LoadString_(kIdsDefaultName).GetString();
    m_records[strName] = CDrumSetTemplate{strName, CDrumSet()};
}

CDrumSetTemplates::ReadResult CDrumSetTemplates::LoadFromFile(const std::string& path)
{
    QFile file(QString::fromUtf8(path.c_str()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) {
        SetDefaultOnly();
        return ReadResult::kDefaultOnly;
    }
    // Asks for one byte over the limit, 1048577, so that data longer than the size reported above
    // still shows up as too large instead of being cut off silently.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize) {
        SetDefaultOnly();
        return ReadResult::kDefaultOnly;
    }
    return LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}

CDrumSetTemplates::ReadResult CDrumSetTemplates::LoadFromBytes(const char* pData, size_t nSize)
{
    // Pointers that Find returned earlier dangle from here on.
    m_records.clear();
    CTextTokens tokens(pData, nSize);
    int32_t nVersion = 0;
    int32_t nRows = 0;
    int32_t nPositions = 0;
    // The row and position counts must match CDrumSet exactly, since the loops below rely on them;
    // the version only has to be a number.
    if (!tokens.Integer(nVersion) || !tokens.Integer(nRows) || nRows != CDrumSet::kRows || !tokens.Integer(nPositions)
        || nPositions != CDrumSet::kPositions) {
        SetDefaultOnly();
        return ReadResult::kDefaultOnly;
    }
    while (!tokens.Failed()) {
        CDrumSetTemplate record;
        record.strFileName = tokens.Token();
        if (record.strFileName.empty())
            break;
        // Rows count from 1 and positions from 0, here and in Bytes: 5 rows of 25 positions give
        // 125 keys.
        for (int nRow = 1; nRow <= CDrumSet::kRows; ++nRow) {
            for (int nPosition = 0; nPosition < CDrumSet::kPositions; ++nPosition) {
                uint8_t nKey = 0;
                // The record is stored only after its last key, so data that ends at key 60 of the
                // third map still leaves the first two, and the result is kRead.
                if (!tokens.Byte(nKey))
                    return ReadResult::kRead;
                record.drumSet.SetEntry(nRow, nPosition, nKey);
            }
        }
        // Two file names with the same display name share one key, and the later one wins.
        m_records[CCustTabTemplates::DisplayName(record.strFileName)] = std::move(record);
    }
    return ReadResult::kRead;
}

QByteArray CDrumSetTemplates::Bytes() const
{
    QByteArray bytes = QByteArray::number(kVersion) + '\n' + QByteArray::number(CDrumSet::kRows) + '\n'
                       + QByteArray::number(CDrumSet::kPositions);
    for (const auto& [strName, record] : m_records) {
        // The line break comes before each name, so the data ends right after the last key.
        bytes += '\n' + QByteArray::fromStdString(record.strFileName);
        for (int nRow = 1; nRow <= CDrumSet::kRows; ++nRow) {
            for (int nPosition = 0; nPosition < CDrumSet::kPositions; ++nPosition) {
                const char nKey = static_cast<char>(record.drumSet.GetEntry(nRow, nPosition));
                bytes += ' ';
                bytes += CTextTokens::IsBlank(nKey) ? '\0' : nKey;
            }
        }
    }
    return bytes;
}

bool CDrumSetTemplates::Save() const
{
    return SaveTo(UserFilePath());
}

bool CDrumSetTemplates::SaveTo(const std::string& path) const
{
    return !path.empty() && WriteWholeFile(QString::fromUtf8(path.c_str()), Bytes());
}

void CDrumSetTemplates::Set(const std::string& strName, const CDrumSetTemplate& record)
{
    m_records[strName] = record;
}

const CDrumSetTemplate* CDrumSetTemplates::Find(const std::string& strName) const
{
    // The pointer refers into the map itself: a later Set under the same name changes what it
    // shows.
    const auto it = m_records.find(strName);
    return it == m_records.end() ? nullptr : &it->second;
}

std::string CDrumSetTemplates::FindByDrumSet(const CDrumSet& drumSet) const
{
    for (const auto& [strName, record] : m_records) {
        if (record.drumSet == drumSet)
            return strName;
    }
    return {};
}

} // namespace vq
