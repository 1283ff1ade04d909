// A second process for the settings-store tests: writes one value of every stored type into
// the settings store of the organisation and application named on the command line, in the
// configuration home it inherits. Exits with 0 when every write reported success.
//
//   vq_settings_probe <organisation> <application>

#include "Support/SettingsProbe.h"

#include "Mac/MacOthers/System/MacPreferences.h"

#include <QtCore/QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    vq::CMacPreferences store(argv[1], argv[2]);
    namespace probe = vq::test::probe;
    bool ok = store.SetInt(probe::kSection, probe::kIntKey, probe::kIntValue);
    ok = store.SetInt64(probe::kSection, probe::kInt64Key, probe::kInt64Value) && ok;
    ok = store.SetString(probe::kSection, probe::kTextKey, probe::kTextValue) && ok;
    ok = store.SetString(probe::kSection, probe::kEmptyTextKey, "") && ok;
    ok = store.SetBinary(probe::kSection, probe::kBytesKey, probe::kBytesValue, sizeof(probe::kBytesValue)) && ok;
    return ok ? 0 : 1;
}
