/*
 * Logs the warning that RunTask gives in place of calling an empty function.
 */
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/CoreLogging.h"

#include <QtCore/QtGlobal>

namespace vq {

void VQQtReportEmptyTask()
{
    qCWarning(lcCore, "Posted task without a function: nothing was run");
}

} // namespace vq
