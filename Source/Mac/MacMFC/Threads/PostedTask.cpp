#include "Mac/MacMFC/Threads/PostedTask.h"

#include <QtCore/QtGlobal>

namespace vq {

void VQQtReportEmptyTask()
{
    qWarning("Posted task without a function: nothing was run");
}

} // namespace vq
