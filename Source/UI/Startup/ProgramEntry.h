#pragma once
// The steps of the program entry before and around the application object: the process's
// environment and names, the user folder, logging, the user-interface thread, the image
// resources beside the executable and the files named on the command line.

#include <QtCore/QString>

namespace vq {

// The log as the command line asks: the system log and standard error, and with "--log-file"
// also a file (its value, or "VelzaQuorn.log" in the user folder when it has none or one that
// is not pure ASCII), deleted first when it exists.
void InitLogging(int argc, const char* const* argv);

// Everything before the application object: environment, Qt attribute, the names that locate
// the settings store, the user folder with its parents, logging and the user-interface thread.
void PrepareProcess(int argc, char** argv);

// Registers the binary image resources "vq_icons.rcc" of the folder; false, with an error that
// names the path, when they cannot be registered.
bool RegisterIconResources(const QString& folder);
// The folder of the running program.
QString ExecutableFolder();

// Posts one file-open event per argument of the process's command line that is not a switch,
// made absolute, in their order. Needs the application object.
void PostFileOpenArguments();

// The whole program: returns its exit code, always 0.
int RunProgram(int argc, char** argv);

} // namespace vq
