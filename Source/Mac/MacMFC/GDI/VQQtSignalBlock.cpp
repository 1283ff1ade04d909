#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"

#include <QtCore/QObject>

namespace vq {

namespace {

// A spin box relies on the signals of its own line edit, so that one is never blocked.
bool IsSpinBoxLineEdit(const QObject* pObject)
{
    const QObject* pParent = pObject->parent();
    return pParent != nullptr && pParent->inherits("vq::VQQtSpinBox");
}

} // namespace

VQQtSignalBlock::VQQtSignalBlock(std::initializer_list<QObject*> objects) : m_objects(objects)
{
    Block();
}

VQQtSignalBlock::VQQtSignalBlock(const std::vector<QObject*>& objects) : m_objects(objects)
{
    Block();
}

VQQtSignalBlock::~VQQtSignalBlock()
{
    Unblock();
}

void VQQtSignalBlock::Block()
{
    BlockSignals(true);
}

void VQQtSignalBlock::Unblock()
{
    BlockSignals(false);
}

void VQQtSignalBlock::BlockSignals(bool bBlock)
{
    for (QObject* pObject : m_objects) {
        if (pObject != nullptr && !IsSpinBoxLineEdit(pObject))
            pObject->blockSignals(bBlock);
    }
}

} // namespace vq
