/*
 * Reads and writes typed settings through a preferences store that each call opens for the current
 * user and host. A write passes four stages in order: the check for both names, the observer, the
 * innermost open batch, and a store of its own if the batch did not take it. Batches form a stack
 * through g_pBatch, each remembering the one outside it, and the last stage for held values is the
 * batch's destructor. The observer and the batch stack are shared by all profiles.
 */
#include "Mac/MacMFC/AppProfile.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/CoreLogging.h"
#include "Mac/MacMFC/GlobalFunctions.h"

#include "Mac/MacOthers/System/MacPreferences.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

#include <unistd.h>

#include <utility>

namespace vq {

CAppProfile::CAppProfile(const char* pszRegistryKey, const char* pszAppName)
    : m_strRegistryKey(pszRegistryKey ? pszRegistryKey : ""), m_strAppName(pszAppName ? pszAppName : "")
{}

// The settings object is built only to learn the path Qt derives from the two names; no value is
// read or written through it.
CString CAppProfile::GetStoreFileName() const
{
    if (!HasNames())
        return CString();
    const QSettings settings(CMacPreferences::Format(), QSettings::UserScope,
                             QString::fromUtf8(m_strRegistryKey.GetString()),
                             QString::fromUtf8(m_strAppName.GetString()));
    return CString(settings.fileName().toUtf8().constData());
}

// A folder that takes writes selects the disk-full text, 61730. A folder that refuses them or does
// not exist, or a profile without names, selects the access-denied text, 61732.
void CAppProfile::ReportRefusedSettings()
{
    const CString strFile = Current().GetStoreFileName();
    const QString folder = QFileInfo(QString::fromUtf8(strFile.GetString())).absolutePath();
    // A folder that takes writes was refused for want of room.
    const bool bWritable = !strFile.IsEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    CString strMessage;
    AfxFormatString1(strMessage, bWritable ? kIdsDiskFull : kIdsAccessDenied, strFile.GetString());
    AfxMessageBox(strMessage.GetString(), kMbOk | kMbIconExclamation);
}

CAppProfile CAppProfile::Current()
{
    // Once the application object exists its names are the ones the settings live under.
    const CWinApp* pApp = AfxGetModuleState()->m_pCurrentWinApp;
    if (pApp != nullptr && AfxGetAppCallbacks().pfnGetProfileNames != nullptr) {
        // Both start as null so that a name the callback leaves unset counts as missing, which
        // turns reads into defaults and writes into 0.
        const char* pszRegistryKey = nullptr;
        const char* pszAppName = nullptr;
        AfxGetAppCallbacks().pfnGetProfileNames(pApp, &pszRegistryKey, &pszAppName);
        return CAppProfile(pszRegistryKey, pszAppName);
    }
    const CString strOrganisation(QCoreApplication::organizationName());
    const CString strApplication(QCoreApplication::applicationName());
    return CAppProfile(strOrganisation, strApplication);
}

int CAppProfile::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) const
{
    if (!HasNames())
        return nDefault;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.GetInt(pszSection, pszEntry, nDefault);
}

int64_t CAppProfile::GetProfileInt64(const char* pszSection, const char* pszEntry, int64_t nDefault) const
{
    if (!HasNames())
        return nDefault;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.GetInt64(pszSection, pszEntry, nDefault);
}

CString CAppProfile::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) const
{
    // The null default becomes an empty string here, since there is no store to pass it to.
    if (!HasNames())
        return CString(pszDefault ? pszDefault : "");
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.GetString(pszSection, pszEntry, pszDefault);
}

int CAppProfile::GetProfileBinary(const char* pszSection, const char* pszEntry, uint8_t** ppData,
                                  uint32_t* pBytes) const
{
    if (!HasNames())
        return 0;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.GetBinary(pszSection, pszEntry, ppData, pBytes) ? 1 : 0;
}

namespace {

// A static inside the function is built on first use, so an observer can be set even while other
// static objects are still being constructed.
CAppProfile::WriteObserver& Observer()
{
    static CAppProfile::WriteObserver observer;
    return observer;
}

// Runs before the value is stored, so the observer hears of writes that change nothing or fail
// later, and reading the setting inside it does not yet give the new value. The entry is null when
// a whole section is removed.
void NotifyWrite(const char* pszSection, const char* pszEntry)
{
    if (const CAppProfile::WriteObserver& observer = Observer())
        observer(pszSection, pszEntry);
}

CAppProfile::CBatchedWrites* g_pBatch = nullptr;

} // namespace

// The names and the section are kept in the batch itself for comparison with later writes. Without
// both names, with a null section, or when the section can't be found, the batch has no store and
// holds nothing, so writes go straight to disk.
CAppProfile::CBatchedWrites::CBatchedWrites(const CAppProfile& profile, const char* pszSection)
    : m_strRegistryKey(profile.m_strRegistryKey), m_strAppName(profile.m_strAppName),
      m_strSection(pszSection != nullptr ? pszSection : ""), m_pOuter(g_pBatch)
{
    if (profile.HasNames() && pszSection != nullptr) {
        m_pStore = std::make_unique<CMacPreferences>(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent,
                                                     CMacPreferences::kHostCurrent);
        if (!m_pStore->FindDictionary(m_strSection))
            m_pStore.reset();
    }
    // Done even without a store, so that the destructor can restore the outer batch in every case.
    // Batches must therefore end in the reverse order of their creation, as local objects do.
    g_pBatch = this;
}

CAppProfile::CBatchedWrites::~CBatchedWrites()
{
    // Leaving the stack comes first, so no write can reach this store while its changes are being
    // applied.
    g_pBatch = m_pOuter;
    if (!m_pStore)
        return;
    if (!m_pStore->ApplyChanges(m_strSection))
        qCWarning(lcCore) << "The settings of" << m_strSection.GetString() << "could not be written";
    m_pStore->Release();
}

// All three of section, registry key and application name must match. The null test has to precede
// the comparison with the section.
CMacPreferences* CAppProfile::CBatchedWrites::StoreFor(const CAppProfile& profile, const char* pszSection) const
{
    if (!m_pStore || pszSection == nullptr || m_strSection != pszSection || m_strRegistryKey != profile.m_strRegistryKey
        || m_strAppName != profile.m_strAppName)
        return nullptr;
    return m_pStore.get();
}

// Asks only the innermost batch. False sends the caller on to a store of its own, which also
// happens when SetObject refuses the value. The calls here pass just the entry, because the
// batch's constructor has already selected the section in the store.
bool CAppProfile::HoldInBatch(const char* pszSection, const char* pszEntry, const QVariant& value) const
{
    CMacPreferences* pStore = g_pBatch != nullptr ? g_pBatch->StoreFor(*this, pszSection) : nullptr;
    if (pStore == nullptr || pszEntry == nullptr)
        return false;
    // A value already held with its type changes nothing, and leaves the file unwritten.
    const QVariant stored = pStore->GetObject(pszEntry);
    // The types are compared too because QVariant treats equal numbers of different types as
    // equal: with int 5 stored, writing a 64-bit 5 would otherwise be dropped and the old type
    // would stay.
    if (stored.typeId() == value.typeId() && stored == value)
        return true;
    return pStore->SetObject(pszEntry, value);
}

void CAppProfile::SetWriteObserver(WriteObserver observer)
{
    Observer() = std::move(observer);
}

int CAppProfile::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) const
{
    if (!HasNames())
        return 0;
    NotifyWrite(pszSection, pszEntry);
    if (HoldInBatch(pszSection, pszEntry, QVariant(static_cast<int>(nValue))))
        return 1;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.SetInt(pszSection, pszEntry, nValue) ? 1 : 0;
}

int CAppProfile::WriteProfileInt64(const char* pszSection, const char* pszEntry, int64_t nValue) const
{
    if (!HasNames())
        return 0;
    NotifyWrite(pszSection, pszEntry);
    // The cast gives the variant Qt's own 64-bit type whichever built-in type int64_t stands for,
    // so the type comparison in HoldInBatch stays dependable.
    if (HoldInBatch(pszSection, pszEntry, QVariant(static_cast<qlonglong>(nValue))))
        return 1;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.SetInt64(pszSection, pszEntry, nValue) ? 1 : 0;
}

int CAppProfile::WriteProfileBinary(const char* pszSection, const char* pszEntry, const uint8_t* pData,
                                    uint32_t nBytes) const
{
    if (!HasNames())
        return 0;
    NotifyWrite(pszSection, pszEntry);
    // A null or empty block stores nothing, held or not.
    if (pData != nullptr && nBytes > 0
        && HoldInBatch(pszSection, pszEntry,
                       QVariant(QByteArray(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nBytes)))))
        return 1;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    return store.SetBinary(pszSection, pszEntry, pData, nBytes) ? 1 : 0;
}

// The null arguments choose the action: "View", "Zoom", "3" stores a value; "View", "Zoom", null
// removes that entry; "View", null, null removes the section. Removals skip the batch, which holds
// values only.
int CAppProfile::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) const
{
    // Without both names the store would fall back to a made-up organisation.
    if (!HasNames())
        return 0;
    NotifyWrite(pszSection, pszEntry);
    if (pszValue != nullptr && HoldInBatch(pszSection, pszEntry, QVariant(QString::fromUtf8(pszValue))))
        return 1;
    CMacPreferences store(m_strRegistryKey, m_strAppName, CMacPreferences::kUserCurrent, CMacPreferences::kHostCurrent);
    // The value is tested before the entry, so a null entry leads to removing the section only
    // when the value is null as well.
    if (pszValue != nullptr)
        return store.SetString(pszSection, pszEntry, pszValue) ? 1 : 0;
    if (pszEntry != nullptr)
        return store.RemoveKey(pszSection, pszEntry) ? 1 : 0;
    return store.RemoveDictionary(pszSection) ? 1 : 0;
}

} // namespace vq
