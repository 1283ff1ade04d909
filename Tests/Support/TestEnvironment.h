#pragma once
// Shared set-up of every test program: a throw-away settings home, a headless Qt platform
// and one application object for the whole run.

#include <QtCore/QString>

namespace vq::test {

// The folder that stands in for the user's configuration home during this run.
QString ConfigHome();

} // namespace vq::test
