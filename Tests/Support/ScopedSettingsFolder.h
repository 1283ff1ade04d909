#pragma once
// Moves the user's settings store into a folder of the test's while it lives (a small disk, a
// read-only folder), and back where it was afterwards.

#include "Mac/MacOthers/System/MacPreferences.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QString>

namespace vq::test {

class ScopedSettingsFolder
{
public:
    explicit ScopedSettingsFolder(const QString& folder) : m_previous(CurrentFolder())
    {
        QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, folder);
    }
    ~ScopedSettingsFolder() { QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, m_previous); }
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

    // The store's file of an organisation and application, from the folder.
    static QString FileName(const QString& organisation, const QString& application)
    {
        const QString file =
            QSettings(CMacPreferences::Format(), QSettings::UserScope, organisation, application).fileName();
        return QDir(CurrentFolder()).relativeFilePath(file);
    }

private:
    // The folder holds one folder per organisation, which holds one file per application.
    static QString CurrentFolder()
    {
        const QString file =
            QSettings(CMacPreferences::Format(), QSettings::UserScope, QStringLiteral("o"), QStringLiteral("a"))
                .fileName();
        return QFileInfo(QFileInfo(file).absolutePath()).absolutePath();
    }

    QString m_previous;
};

} // namespace vq::test
