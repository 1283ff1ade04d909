#pragma once
// The base of the engine's long-running tasks: the image a task works on and the progress
// reporter it hands on.

#include <memory>

namespace kestrin {

class Image;
// Opaque to the engine: it stores and hands on the pointer and calls nothing on it.
class ProgressReporter;

class RecogTask
{
public:
    RecogTask(std::shared_ptr<Image> image, ProgressReporter* reporter)
        : m_image(std::move(image)), m_progressReporter(reporter)
    {}
    virtual ~RecogTask() = default;
    RecogTask(const RecogTask&) = delete;
    RecogTask& operator=(const RecogTask&) = delete;

    // True when the task has run.
    virtual bool run() = 0;
    virtual void setProgressReporter(ProgressReporter* reporter) { m_progressReporter = reporter; }
    virtual ProgressReporter* getProgressReporter() { return m_progressReporter; }

protected:
    std::shared_ptr<Image> m_image;
    ProgressReporter* m_progressReporter = nullptr;
};

} // namespace kestrin
