#pragma once
// Silences the Qt signals of control widgets while the framework changes them, so that no
// dialog handler runs for a programmatic change. The guard does not nest: its end unblocks the
// objects whatever state they had before.

#include <initializer_list>
#include <vector>

class QObject;

namespace vq {

class VQQtSignalBlock
{
public:
    // Null entries are allowed and skipped.
    VQQtSignalBlock(std::initializer_list<QObject*> objects);
    explicit VQQtSignalBlock(const std::vector<QObject*>& objects);
    ~VQQtSignalBlock();

    VQQtSignalBlock(const VQQtSignalBlock&) = delete;
    VQQtSignalBlock& operator=(const VQQtSignalBlock&) = delete;

    void Block();
    void Unblock();
    void BlockSignals(bool bBlock);

private:
    std::vector<QObject*> m_objects;
};

} // namespace vq
