#include "Score/Setup/Resources.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Score/ScoreLogging.h"

#include <QtCore/QFile>

namespace vq::Resources {

namespace {

constexpr const char* kVoiceTemplateEnglish = ":/instemp.dat";
constexpr const char* kVoiceTemplateGerman = ":/instemp_de.dat";

} // namespace

bool IsGermanInterface()
{
    return CAppProfile::Current().GetProfileString(kLanguageSection, kLanguageEntry, "") == kGermanLanguageName;
}

CString getInstempDat()
{
    QFile file(QString::fromLatin1(IsGermanInterface() ? kVoiceTemplateGerman : kVoiceTemplateEnglish));
    if (!file.open(QIODevice::ReadOnly)) {
        // The templates are built into the score library; this only happens to a broken build.
        qCCritical(lcScore) << "The built-in voice template is missing:" << file.fileName();
        return CString();
    }
    return CString(file.readAll().toStdString());
}

} // namespace vq::Resources
