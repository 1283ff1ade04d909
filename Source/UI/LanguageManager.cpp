/*
 * Keeps the interface language in the application's profile and turns it into installed Qt
 * translators. The profile holds the display name, so reading and writing both pass through the
 * name mapping. InstallTranslator reads the stored choice, loads the application's catalogue and
 * then Qt's own from one shared folder, and the manager owns both translators until it is
 * destroyed.
 */
#include "UI/LanguageManager.h"

#include "Mac/MacMFC/App/WinApp.h"
#include "UI/UiLogging.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace vq {

namespace {

constexpr const char* kSection = "Language";
constexpr const char* kEntry = "Language";

QString& TranslationsFolder()
{
    // One folder for the whole program, set to the default on first use; the setter writes through
    // the returned reference.
    static QString s_folder = QString::fromLatin1(CLanguageManager::kDefaultTranslationsFolder);
    return s_folder;
}

} // namespace

CLanguageManager::CLanguageManager() = default;

CLanguageManager::~CLanguageManager()
{
    // A translator still installed must leave the application before it is freed.
    for (auto& [nSlot, pTranslator] : m_translators) {
        // Without an application object there is nothing to remove the translator from, and the
        // map then just frees it.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::removeTranslator(pTranslator.get());
    }
}

const std::vector<QLocale::Language>& CLanguageManager::GetAvailableLanguages()
{
    static const std::vector<QLocale::Language> s_languages{QLocale::English, QLocale::German};
    return s_languages;
}

QLocale::Language CLanguageManager::GetQLanguage(const QString& displayName)
{
    if (displayName == QLatin1String("English"))
        return QLocale::English;
    if (displayName == QLatin1String("Deutsch"))
        return QLocale::German;
    // Also the answer for a stored text that matches neither name, so callers must expect
    // AnyLanguage.
    return QLocale::AnyLanguage;
}

QString CLanguageManager::GetLanguageName(QLocale::Language language)
{
    switch (language) {
    case QLocale::English:
        return QStringLiteral("English");
    case QLocale::German:
        return QStringLiteral("Deutsch");
    default:
        return QString();
    }
}

QString CLanguageManager::GetLanguageShortname(QLocale::Language language)
{
    switch (language) {
    case QLocale::English:
        return QStringLiteral("eng");
    case QLocale::German:
        return QStringLiteral("ger");
    default:
        return QString();
    }
}

QLocale::Language CLanguageManager::GetSelectedLanguage() const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return QLocale::AnyLanguage;
    // The name is read as UTF-8, the encoding SetSelectedLanguage writes.
    return GetQLanguage(QString::fromUtf8(pApp->GetProfileString(kSection, kEntry, "").GetString()));
}

void CLanguageManager::SetSelectedLanguage(QLocale::Language language)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileString(kSection, kEntry, GetLanguageName(language).toUtf8().constData());
}

void CLanguageManager::SetSelectedLanguage(const QString& displayName)
{
    SetSelectedLanguage(GetQLanguage(displayName));
}

void CLanguageManager::InstallTranslator(QCoreApplication*)
{
    const QLocale locale(GetSelectedLanguage(), QLocale::AnyScript, QLocale::AnyTerritory);
    const QString folder = GetTranslationsFolder();
    QTranslator& appTranslator = TranslatorOf(kAppTranslator);
    // Qt builds the file name from the parts and tries the more general names too; for German,
    // VelzaQuorn_de.qm in the folder is one of them.
    if (!appTranslator.load(locale, QStringLiteral("VelzaQuorn"), QStringLiteral("_"), folder)) {
        qCWarning(lcUi) << "Translation file not loaded";
        // Qt's catalogue is not tried either, so its own texts do not appear translated beside an
        // untranslated application.
        return;
    }
    QCoreApplication::installTranslator(&appTranslator);
    QTranslator& qtTranslator = TranslatorOf(kQtTranslator);
    if (qtTranslator.load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&qtTranslator);
    else
        qCWarning(lcUi).noquote() << "Qt translation file not loaded from directory: " + folder;
}

QTranslator* CLanguageManager::GetTranslator(int nSlot) const
{
    // A plain lookup, so asking does not create a slot. A slot whose load failed still answers
    // with its translator.
    const auto it = m_translators.find(nSlot);
    return it != m_translators.end() ? it->second.get() : nullptr;
}

QString CLanguageManager::GetTranslationsFolder()
{
    return TranslationsFolder();
}

void CLanguageManager::SetTranslationsFolder(const QString& folder)
{
    TranslationsFolder() = folder;
}

QTranslator& CLanguageManager::TranslatorOf(int nSlot)
{
    // The subscript adds an empty entry for a new slot, filled just below. Qt holds the bare
    // pointer after installing, so an existing translator is reused and not replaced.
    std::unique_ptr<QTranslator>& pTranslator = m_translators[nSlot];
    if (!pTranslator)
        pTranslator = std::make_unique<QTranslator>();
    return *pTranslator;
}

} // namespace vq
