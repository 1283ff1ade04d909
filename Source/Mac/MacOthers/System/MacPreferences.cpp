#include "Mac/MacOthers/System/MacPreferences.h"

#include "Mac/MacMFC/String.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QVariant>

#include <cstring>

namespace vq {

namespace {

// The file keeps the settings map as a data stream of variants, which carry their types.
constexpr quint32 kFileMagic = 0x56515354; // "VQST"
constexpr quint32 kFileVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

bool ReadTypedSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    QDataStream in(&device);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kFileMagic || version != kFileVersion)
        return false;
    QSettings::SettingsMap values;
    in >> values;
    if (in.status() != QDataStream::Ok)
        return false;
    map = values;
    return true;
}

bool WriteTypedSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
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

CMacPreferences::CMacPreferences(const char* pszOrganisation, const char* pszApplication, User user, Host)
    : m_organisation(FromUtf8(pszOrganisation)), m_application(FromUtf8(pszApplication)), m_user(user)
{
}

CMacPreferences::~CMacPreferences() = default;

bool CMacPreferences::FindDictionary(const char* pszSection)
{
    if (m_application.isEmpty() || pszSection == nullptr)
        return false;
    m_settings.reset();
    m_settings = std::make_unique<QSettings>(Format(), QSettings::UserScope, m_organisation, m_application);
    m_settings->setFallbacksEnabled(false);
    m_settings->beginGroup(QString::fromUtf8(pszSection));
    return true;
}

bool CMacPreferences::Close(bool bSync)
{
    bool bWritten = true;
    if (bSync && m_settings) {
        m_settings->sync();
        // A store that cannot be written (no organisation, a read-only or broken file) keeps
        // the value only in memory: that is no success.
        bWritten = m_settings->status() == QSettings::NoError;
    }
    m_settings.reset();
    return bWritten;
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
    Close(false);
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
    Close(false);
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
    Close(false);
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
    Close(false);
    return bResult;
}

bool CMacPreferences::SetInt(const char* pszSection, const char* pszKey, int32_t nValue)
{
    if (!FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close(false);
        return false;
    }
    m_settings->setValue(QString::fromUtf8(pszKey), QVariant(static_cast<int>(nValue)));
    return Close(true);
}

bool CMacPreferences::SetInt64(const char* pszSection, const char* pszKey, int64_t nValue)
{
    if (!FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close(false);
        return false;
    }
    m_settings->setValue(QString::fromUtf8(pszKey), QVariant(static_cast<qlonglong>(nValue)));
    return Close(true);
}

bool CMacPreferences::SetString(const char* pszSection, const char* pszKey, const char* pszValue)
{
    if (pszValue == nullptr || !FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close(false);
        return false;
    }
    m_settings->setValue(QString::fromUtf8(pszKey), QVariant(QString::fromUtf8(pszValue)));
    return Close(true);
}

bool CMacPreferences::SetBinary(const char* pszSection, const char* pszKey, const uint8_t* pData, uint32_t nLength)
{
    if (pData == nullptr || nLength == 0 || !FindDictionary(pszSection))
        return false;
    if (pszKey == nullptr) {
        Close(false);
        return false;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nLength));
    m_settings->setValue(QString::fromUtf8(pszKey), QVariant(bytes));
    return Close(true);
}

bool CMacPreferences::RemoveKey(const char* pszSection, const char* pszKey)
{
    if (pszSection == nullptr || pszKey == nullptr || !FindDictionary(pszSection))
        return false;
    m_settings->remove(QString::fromUtf8(pszKey));
    return Close(true);
}

bool CMacPreferences::RemoveDictionary(const char* pszSection)
{
    if (!FindDictionary(pszSection))
        return false;
    // Inside a group the empty key names the whole group.
    m_settings->remove(QString());
    return Close(true);
}

bool CMacPreferences::Clear()
{
    if (!FindDictionary(""))
        return false;
    m_settings->clear();
    return Close(true);
}

QVariant CMacPreferences::GetObject(const char* pszKey) const
{
    if (pszKey == nullptr || !m_settings)
        return QVariant();
    return m_settings->value(QString::fromUtf8(pszKey));
}

bool CMacPreferences::SetObject(const char* pszKey, const QVariant& value)
{
    if (pszKey == nullptr || !m_settings || !value.isValid())
        return false;
    m_settings->setValue(QString::fromUtf8(pszKey), value);
    return true;
}

bool CMacPreferences::ApplyChanges(const char* pszSection)
{
    if (pszSection == nullptr || m_application.isEmpty() || !m_settings)
        return false;
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

void CMacPreferences::Release()
{
    m_settings.reset();
}

} // namespace vq
