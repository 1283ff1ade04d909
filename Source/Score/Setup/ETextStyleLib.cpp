#include "Score/Setup/ETextStyleLib.h"

#include "Mac/MacMFC/FileTools.h"
#include "Score/ScoreLogging.h"
#include "Score/Setup/WholeFileWriter.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cstring>

namespace vq {

namespace {

constexpr qint64 kHeaderSize = 8;

// The file stores the records little-endian; swapping is its own inverse, so one function
// serves reading and writing.
tagETextStyle LittleEndian(tagETextStyle style)
{
    for (int32_t* p : {&style.height, &style.width, &style.escapement, &style.orientation, &style.weight})
        *p = qFromLittleEndian(*p);
    style.colour = qFromLittleEndian(style.colour);
    style.attributes = qFromLittleEndian(style.attributes);
    return style;
}

} // namespace

CETextStyleLib::CETextStyleLib()
{
    RemoveAll();
    Load();
}

CETextStyleLib::~CETextStyleLib()
{
    // Nothing can hear of a failure here: it is logged, and the old file stays as it was.
    if (!m_bKeepFile && !Save())
        qCWarning(lcScore) << "the text-style library was not written; the old one is kept";
}

CString CETextStyleLib::GetLibraryPath()
{
    return GetDefaultUserDir("") + kFileName;
}

CString CETextStyleLib::GetLibraryPathOld()
{
    return CString((QCoreApplication::applicationDirPath() + "/").toStdString()) + kFileName;
}

bool CETextStyleLib::Load()
{
    m_bKeepFile = false;
    QFile file(QString::fromUtf8(GetLibraryPath().GetString()));
    if (!file.open(QIODevice::ReadOnly)) {
        file.setFileName(QString::fromUtf8(GetLibraryPathOld().GetString()));
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    // From here a file is there: whatever goes wrong, it is not overwritten on the way out.
    m_bKeepFile = true;
    char header[kHeaderSize];
    if (file.read(header, kHeaderSize) != kHeaderSize || std::memcmp(header, kMagic, 4) != 0
        || qFromLittleEndian<quint32>(header + 4) != kVersion) {
        qCWarning(lcScore) << "not a text-style library:" << file.fileName();
        return false;
    }
    if (file.size() > kHeaderSize + static_cast<qint64>(kMaxStyles) * qint64(sizeof(tagETextStyle))) {
        qCWarning(lcScore) << "text-style library too large to read:" << file.fileName();
        return false;
    }
    for (;;) {
        tagETextStyle style;
        const qint64 got = file.read(reinterpret_cast<char*>(&style), sizeof style);
        if (got == 0)
            break;
        if (got != static_cast<qint64>(sizeof style)) {
            qCWarning(lcScore) << "text-style library ends inside a style:" << file.fileName();
            return false;
        }
        // The texts are used as terminated strings.
        style.name[sizeof style.name - 1] = 0;
        style.faceName[sizeof style.faceName - 1] = 0;
        Add(LittleEndian(style));
    }
    m_bKeepFile = false;
    return true;
}

bool CETextStyleLib::Save() const
{
    QByteArray bytes(kHeaderSize, '\0');
    std::memcpy(bytes.data(), kMagic, 4);
    qToLittleEndian<quint32>(kVersion, bytes.data() + 4);
    bytes.reserve(kHeaderSize + GetSize() * qsizetype(sizeof(tagETextStyle)));
    for (int i = 0; i < GetSize(); ++i) {
        const tagETextStyle style = LittleEndian(GetAt(i));
        bytes.append(reinterpret_cast<const char*>(&style), sizeof style);
    }
    // A full disk must not leave a library that no longer reads: the file is replaced whole.
    return WriteWholeFile(QString::fromUtf8(GetLibraryPath().GetString()), bytes);
}

int CETextStyleLib::FindName(const char* pszName) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (std::strncmp(GetAt(i).name, pszName, sizeof GetAt(i).name) == 0)
            return i;
    }
    return -1;
}

} // namespace vq
