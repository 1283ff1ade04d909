#pragma once
// The interface language: the stored choice (the display name in the settings entry
// "Language" of the section "Language"), its mapping to Qt's language values, display names
// and short names, and the translators that turn every translated text into the chosen
// language. Translators are installed once, at start-up; a new choice waits for the next start.

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace vq {

class CLanguageManager
{
public:
    // The translator slots: the application's catalogue and Qt's own.
    static constexpr int kAppTranslator = 0;
    static constexpr int kQtTranslator = 1;
    // Where the catalogues are read by default: the resources the build embeds.
    static constexpr const char* kDefaultTranslationsFolder = ":/i18n";

    CLanguageManager();
    ~CLanguageManager();
    CLanguageManager(const CLanguageManager&) = delete;
    CLanguageManager& operator=(const CLanguageManager&) = delete;

    // English and German, in this order.
    static const std::vector<QLocale::Language>& GetAvailableLanguages();
    // "English" 75, "Deutsch" 94, anything else (exact, case-sensitive) 0.
    static QLocale::Language GetQLanguage(const QString& displayName);
    static QString GetLanguageName(QLocale::Language language);
    static QString GetLanguageShortname(QLocale::Language language);

    QLocale::Language GetSelectedLanguage() const;
    void SetSelectedLanguage(QLocale::Language language);
    void SetSelectedLanguage(const QString& displayName);

    // Loads and installs the translators of the stored choice in the application.
    void InstallTranslator(QCoreApplication* pApplication);
    // The translator of a slot; null while the slot was never used.
    QTranslator* GetTranslator(int nSlot) const;

    // The folder the catalogues are read from; tests point it elsewhere.
    static QString GetTranslationsFolder();
    static void SetTranslationsFolder(const QString& folder);

private:
    QTranslator& TranslatorOf(int nSlot);

    std::map<int, std::unique_ptr<QTranslator>> m_translators;
};

} // namespace vq
