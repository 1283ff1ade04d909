#include "Mac/MacOthers/System/MacPreferences.h"

#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QIODevice>
#include <QtCore/QVariant>
#include <QtCore/QtEndian>

#include <atomic>

#include <cstring>

namespace vq {

namespace {

// The file keeps the settings map as a data stream of variants, which carry their types.
constexpr quint32 kFileMagic = 0x56515354; // "VQST"
constexpr quint32 kFileVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The value types that the store reads from its file, and so the only ones it writes: those of
// its typed calls and fixed-size scalars. Qt's readers of the other types trust the counts in
// the file (a list of 2^32 values reserves 128 GB before reading one) or need the application's
// graphics.
bool IsStoredType(int nTypeId)
{
    switch (nTypeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

// The file of the store's path beside which a damaged copy is kept: the path with this suffix,
// then with "-2", "-3" and so on when an older damaged copy of other contents is there.
constexpr const char* kDamagedSuffix = ".damaged";
constexpr int kMaxDamagedCopies = 100;

// Keeps the bytes of a settings file that failed to parse in a copy beside it, before the
// store writes its readable records over it: whatever could not be read is still in there.
// The same damage found again (by a later run that wrote nothing) keeps no second copy.
void KeepDamagedCopy(QIODevice& device)
{
    auto* pFile = qobject_cast<QFile*>(&device);
    if (pFile == nullptr)
        return;
    const QString strFile = pFile->fileName();
    QFile original(strFile);
    if (!original.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "Settings file" << strFile << "is damaged and cannot be copied aside";
        return;
    }
    const QByteArray bytes = original.readAll();
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const QString strCopy =
            strFile + QString::fromLatin1(kDamagedSuffix) + (n > 1 ? QStringLiteral("-%1").arg(n) : QString());
        QFile copy(strCopy);
        if (copy.exists()) {
            if (copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes)
                return;
            continue;
        }
        if (QFile::copy(strFile, strCopy)) {
            qCWarning(lcCore) << "Settings file" << strFile << "is damaged: the settings before the damage are read,"
                              << "the whole file is kept as" << strCopy;
            return;
        }
        break;
    }
    qCWarning(lcCore) << "Settings file" << strFile << "is damaged and cannot be copied aside";
}

// Read by the settings class. A damaged file gives the records before the damage and is kept
// aside; failing instead would make every key read as its default and let the next write put
// only the new keys in the file.
bool ReadTypedSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    if (!CMacPreferences::ReadRecords(device, map))
        KeepDamagedCopy(device);
    return true;
}

std::atomic<int64_t> g_nFileWrites{0};

bool WriteTypedSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    ++g_nFileWrites;
    QDataStream out(&device);
    out.setVersion(kStreamVersion);
    out << kFileMagic << kFileVersion << map;
    return out.status() == QDataStream::Ok;
}

QString FromUtf8(const char* psz)
{
    return psz ? QString::fromUtf8(psz) : QString();
}

} // namespace

QSettings::Format CMacPreferences::Format()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("vqsettings"), ReadTypedSettings, WriteTypedSettings);
    return format;
}

bool CMacPreferences::ReadRecords(QIODevice& device, QSettings::SettingsMap& map)
{
    // The map's own stream form (a count, then key and value pairs) is read record by record,
    // so that the records before a damaged one are kept.
    QDataStream in(&device);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 nCount = 0;
    in >> magic >> version >> nCount;
    if (in.status() != QDataStream::Ok || magic != kFileMagic || version != kFileVersion)
        return false;
    for (quint32 i = 0; i < nCount; ++i) {
        QString strKey;
        in >> strKey;
        // A value starts with its type id: one of another type is not read at all.
        const QByteArray typeId = device.peek(sizeof(quint32));
        if (in.status() != QDataStream::Ok || typeId.size() != sizeof(quint32)
            || !IsStoredType(static_cast<int>(qFromBigEndian<quint32>(typeId.constData()))))
            return false;
        QVariant value;
        in >> value;
        if (in.status() != QDataStream::Ok)
            return false;
        map.insert(strKey, value);
    }
    return true;
}

int64_t CMacPreferences::FileWrites()
{
    return g_nFileWrites.load();
}

bool CMacPreferences::WriteRecords(QIODevice& device, const QSettings::SettingsMap& map)
{
    return WriteTypedSettings(device, map);
}

CMacPreferences::CMacPreferences(const char* pszOrganisation, const char* pszApplication, User user, Host)
    : m_organisation(FromUtf8(pszOrganisation)), m_application(FromUtf8(pszApplication)), m_user(user)
{}

CMacPreferences::~CMacPreferences() = default;

bool CMacPreferences::FindDictionary(const char* pszSection)
{
    if (m_application.isEmpty() || pszSection == nullptr)
        return false;
    m_settings.reset();
    m_settings = std::make_unique<QSettings>(Format(), QSettings::UserScope, m_organisation, m_application);
    m_settings->setFallbacksEnabled(false);
    m_section = QString::fromUtf8(pszSection);
    m_settings->beginGroup(m_section);
    m_beforeChanges.reset();
    return true;
}

QSettings::SettingsMap CMacPreferences::Snapshot()
{
    QSettings::SettingsMap values;
    m_settings->endGroup();
    const QStringList keys = m_settings->allKeys();
    for (const QString& strKey : keys)
        values.insert(strKey, m_settings->value(strKey));
    m_settings->beginGroup(m_section);
    return values;
}

bool CMacPreferences::Sync(const QSettings::SettingsMap& before)
{
    m_settings->sync();
    // A store that cannot be written (no organisation, a full disk, a read-only folder) keeps
    // the change only in memory: that is no success.
    if (m_settings->status() == QSettings::NoError)
        return true;
    // The settings class keeps one copy of the file in memory for the whole process: a change
    // left there would read back in this run and go to disk with the next good write of any
    // key. The store is put back as it was.
    m_settings->endGroup();
    const QStringList keys = m_settings->allKeys();
    for (const QString& strKey : keys) {
        if (!before.contains(strKey))
            m_settings->remove(strKey);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (m_settings->value(it.key()) != it.value())
            m_settings->setValue(it.key(), it.value());
    }
    m_settings->beginGroup(m_section);
    return false;
}

template <class TChange>
bool CMacPreferences::Write(TChange change)
{
    const QSettings::SettingsMap before = Snapshot();
    change(*m_settings);
    const bool bWritten = Sync(before);
    m_settings.reset();
    return bWritten;
}

bool CMacPreferences::WriteValue(const char* pszKey, const QVariant& value)
{
    const QString strKey = QString::fromUtf8(pszKey);
    const QVariant stored = m_settings->value(strKey);
    if (stored.typeId() == value.typeId() && stored == value) {
        Close();
        return true;
    }
    return Write([&](QSettings& settings) { settings.setValue(strKey, value); });
}

void CMacPreferences::Close()
{
    m_settings.reset();
}

int32_t CMacPreferences::GetInt(const char* pszSection, const char* pszKey, int32_t nDefault)
{
    if (!FindDictionary(pszSection))
        return nDefault;
    int32_t nResult = nDefault;
    if (pszKey != nullptr) {
        const QVariant value = m_settings->value(QString::fromUtf8(pszKey));
        if (value.isValid() && value.canConvert<int>())
            nResult = value.toInt();
    }
    Close();
    return nResult;
}

int64_t CMacPreferences::GetInt64(const char* pszSection, const char* pszKey, int64_t nDefault)
{
    if (!FindDictionary(pszSection))
        return nDefault;
    int64_t nResult = nDefault;
    if (pszKey != nullptr) {
        const QVariant value = m_settings->value(QString::fromUtf8(pszKey));
        if (value.isValid() && value.canConvert<qlonglong>())
            nResult = value.toLongLong();
    }
    Close();
    return nResult;
}

CString CMacPreferences::GetString(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    CString strResult(pszDefault ? pszDefault : "");
    if (!FindDictionary(pszSection))
        return strResult;
    if (pszKey != nullptr) {
        const QVariant value = m_settings->value(QString::fromUtf8(pszKey));
        if (value.typeId() == QMetaType::QString)
            strResult = CString(value.toString());
    }
    Close();
    return strResult;
}

bool CMacPreferences::GetBinary(const char* pszSection, const char* pszKey, uint8_t** ppData, uint32_t* pnLength)
{
    if (ppData == nullptr || pnLength == nullptr || !FindDictionary(pszSection))
        return false;
    bool bResult = false;
    if (pszKey != nullptr) {
        const QVariant value = m_settings->value(QString::fromUtf8(pszKey));
        if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            *pnLength = static_cast<uint32_t>(bytes.size());
            uint8_t* pData = nullptr;
            if (!bytes.isEmpty()) {
                pData = new uint8_t[bytes.size()];
                std::memcpy(pData, bytes.constData(), bytes.size());
            }
            *ppData = pData;
            bResult = true;
        }
    }
    Close();
    return bResult;
}

bool CMacPreferences::SetInt(const char* pszSection, const char* pszKey, int32_t nValue)
{
    if (!FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close();
        return false;
    }
    return WriteValue(pszKey, QVariant(static_cast<int>(nValue)));
}

bool CMacPreferences::SetInt64(const char* pszSection, const char* pszKey, int64_t nValue)
{
    if (!FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close();
        return false;
    }
    return WriteValue(pszKey, QVariant(static_cast<qlonglong>(nValue)));
}

bool CMacPreferences::SetString(const char* pszSection, const char* pszKey, const char* pszValue)
{
    if (pszValue == nullptr || !FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close();
        return false;
    }
    return WriteValue(pszKey, QVariant(QString::fromUtf8(pszValue)));
}

bool CMacPreferences::SetBinary(const char* pszSection, const char* pszKey, const uint8_t* pData, uint32_t nLength)
{
    if (pData == nullptr || nLength == 0 || !FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close();
        return false;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nLength));
    return WriteValue(pszKey, QVariant(bytes));
}

bool CMacPreferences::RemoveKey(const char* pszSection, const char* pszKey)
{
    if (pszSection == nullptr || pszKey == nullptr || !FindDictionary(pszSection))
        return false;
    return Write([&](QSettings& settings) { settings.remove(QString::fromUtf8(pszKey)); });
}

bool CMacPreferences::RemoveDictionary(const char* pszSection)
{
    if (!FindDictionary(pszSection))
        return false;
    // Inside a group the empty key names the whole group.
    return Write([](QSettings& settings) { settings.remove(QString()); });
}

bool CMacPreferences::Clear()
{
    if (!FindDictionary(""))
        return false;
    return Write([](QSettings& settings) { settings.clear(); });
}

QVariant CMacPreferences::GetObject(const char* pszKey) const
{
    if (pszKey == nullptr || !m_settings)
        return QVariant();
    return m_settings->value(QString::fromUtf8(pszKey));
}

bool CMacPreferences::SetObject(const char* pszKey, const QVariant& value)
{
    if (pszKey == nullptr || !m_settings || !value.isValid() || !IsStoredType(value.typeId()))
        return false;
    if (!m_beforeChanges)
        m_beforeChanges = Snapshot();
    m_settings->setValue(QString::fromUtf8(pszKey), value);
    return true;
}

bool CMacPreferences::ApplyChanges(const char* pszSection)
{
    if (pszSection == nullptr || m_application.isEmpty() || !m_settings)
        return false;
    const QSettings::SettingsMap before = m_beforeChanges ? *m_beforeChanges : Snapshot();
    m_beforeChanges.reset();
    return Sync(before);
}

void CMacPreferences::Release()
{
    m_beforeChanges.reset();
    m_settings.reset();
}

} // namespace vq
