/*
 * Keeps tunings in a map by display name, filled from text records in two passes, the built-in
 * ones first and the user's second, so that a later record of the same name replaces the earlier
 * one. Each record carries a flag for the pass it came from, and only those without it are written
 * back. Lookups go by name, or by string count and pitches.
 */
#include "Score/Setup/CustTabTemplates.h"

#include "Mac/MacMFC/FileTools.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/TextTokens.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <utility>

namespace vq {

void CCustTabTemplates::Load()
{
    m_records.clear();
    LoadFromFile(kResourcePath, true);
    LoadFromFile(UserFilePath(), false);
}

std::string CCustTabTemplates::UserFilePath()
{
    return GetDefaultUserDir(kFileName).GetString();
}

CCustTabTemplates::ReadResult CCustTabTemplates::LoadFromFile(const std::string& path, bool bBuiltIn)
{
    QFile file(QString::fromUtf8(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::kMissing;
    if (file.size() > kMaxFileSize) {
        qCWarning(lcScore) << "tuning library too large, not read:" << file.fileName();
        return ReadResult::kTooLarge;
    }
    // Asking for one byte more than the limit shows when the file yields more than size()
    // reported, without reading all of it.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return ReadResult::kTooLarge;
    LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()), bBuiltIn);
    return ReadResult::kRead;
}

void CCustTabTemplates::LoadFromBytes(const char* pData, size_t nSize, bool bBuiltIn)
{
    CTextTokens tokens(pData, nSize);
    while (!tokens.Failed()) {
        CCustTabTemplate record;
        record.strFileName = tokens.Token();
        int32_t nCount = 0;
        if (record.strFileName.empty() || !tokens.Integer(nCount))
            return;
        // Pitches past the twentieth are still consumed, so that the next token is the next
        // record's name: a count of 22 reads 22 numbers and keeps 20.
        for (int32_t i = 0; i < nCount; ++i) {
            int32_t nPitch = 0;
            if (!tokens.Integer(nPitch))
                return;
            if (i < kMaxStrings)
                record.pitches.push_back(std::clamp(nPitch, 0, kMaxPitch));
        }
        if (nCount < kMinStrings)
            continue;
        record.nStrings = std::min(nCount, kMaxStrings);
        record.bBuiltIn = bBuiltIn;
        // The key is built from the record before the assignment empties it; std::move by itself
        // moves nothing.
        m_records[DisplayName(record.strFileName)] = std::move(record);
    }
}

QByteArray CCustTabTemplates::UserBytes() const
{
    QByteArray bytes;
    for (const auto& [strName, record] : m_records) {
        // A user's record that replaced a built-in one has the flag off and is written; a built-in
        // record still in place is not.
        if (record.bBuiltIn)
            continue;
        bytes += QByteArray::fromStdString(record.strFileName) + ' ' + QByteArray::number(record.nStrings);
        for (int32_t i = 0; i < record.nStrings && i < static_cast<int32_t>(record.pitches.size()); ++i)
            bytes += ' ' + QByteArray::number(record.pitches[static_cast<size_t>(i)]);
        bytes += '\n';
    }
    return bytes;
}

bool CCustTabTemplates::Save() const
{
    return SaveTo(UserFilePath());
}

bool CCustTabTemplates::SaveTo(const std::string& path) const
{
    return !path.empty() && WriteWholeFile(QString::fromUtf8(path.c_str()), UserBytes());
}

// The key is taken as given. UserBytes writes record.strFileName instead, so the two must agree or
// a reload files the record under another name.
void CCustTabTemplates::Set(const std::string& strName, const CCustTabTemplate& record)
{
    m_records[strName] = record;
}

const CCustTabTemplate* CCustTabTemplates::Find(const std::string& strName) const
{
    const auto it = m_records.find(strName);
    return it == m_records.end() ? nullptr : &it->second;
}

// pPitches must hold nStrings values. A record with fewer pitches than its count never matches.
std::string CCustTabTemplates::FindName(int nStrings, const int32_t* pPitches) const
{
    for (const auto& [strName, record] : m_records) {
        if (record.nStrings != nStrings)
            continue;
        bool bSame = true;
        for (int i = 0; i < nStrings && bSame; ++i)
            bSame =
                i < static_cast<int>(record.pitches.size()) && record.pitches[static_cast<size_t>(i)] == pPitches[i];
        if (bSame)
            return strName;
    }
    return {};
}

std::string CCustTabTemplates::DisplayName(const std::string& strFileName)
{
    std::string strName = strFileName;
    std::replace(strName.begin(), strName.end(), '_', ' ');
    return strName;
}

// Blanks separate the fields of a written record, so a name must not contain one there.
std::string CCustTabTemplates::FileName(const std::string& strDisplayName)
{
    std::string strName = strDisplayName;
    std::replace(strName.begin(), strName.end(), ' ', '_');
    return strName;
}

} // namespace vq
