/*
 * Wraps the caller's buffer in an image and keeps a painter active on it from construction to
 * destruction.
 */
#include "Mac/MacMFC/GDI/VQQtInMemoryPainter.h"

#include <QtGui/QImage>

namespace vq {

VQQtInMemoryPainter::VQQtInMemoryPainter(unsigned char* pBuffer, int nWidth, int nHeight)
    : m_pImage(new QImage(pBuffer, nWidth, nHeight, nWidth * 4, QImage::Format_ARGB32_Premultiplied))
{
    begin(m_pImage);
}

VQQtInMemoryPainter::~VQQtInMemoryPainter()
{
    // The base destructor runs after this body, so painting has to end before its image is
    // deleted.
    if (isActive())
        end();
    delete m_pImage;
}

} // namespace vq
