#pragma once
// The settings home of a user who chose English and switched the task window off, for the
// built program started by a test.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacOthers/System/MacPreferences.h"
#include "Support/TestEnvironment.h"
#include "UI/VelzaQuorn4App.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QString>

namespace vq::test {

// Writes the settings into configHome. The settings store keeps the folder it first used for
// the whole process: it is pointed at configHome for the writing and back afterwards.
inline void SeedEnglishWithoutTaskWindow(const QString& configHome)
{
    QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, configHome);
    {
        CMacPreferences(CVelzaQuorn4App::kOrganisation, CVelzaQuorn4App::kAppName)
            .SetString("Language", "Language", "English");
        const QString previousOrganisation = QCoreApplication::organizationName();
        const QString previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QString::fromLatin1(CVelzaQuorn4App::kOrganisation));
        QCoreApplication::setApplicationName(QString::fromLatin1(CVelzaQuorn4App::kAppName));
        IPropertiesOwner settings;
        CVelzaQuorn4App::DeclareProperties(settings);
        settings.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
        QCoreApplication::setOrganizationName(previousOrganisation);
        QCoreApplication::setApplicationName(previousApplication);
    }
    QSettings::setPath(CMacPreferences::Format(), QSettings::UserScope, ConfigHome());
}

} // namespace vq::test
