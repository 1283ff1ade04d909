#pragma once
// A painter that draws into a caller's raw pixel buffer: premultiplied ARGB, 4 bytes per
// pixel, rows of width * 4 bytes. The buffer is neither copied nor owned and must outlive the
// painter.

#include <QtGui/QPainter>

class QImage;

namespace vq {

class VQQtInMemoryPainter : public QPainter
{
public:
    VQQtInMemoryPainter(unsigned char* pBuffer, int nWidth, int nHeight);
    ~VQQtInMemoryPainter();

    VQQtInMemoryPainter(const VQQtInMemoryPainter&) = delete;
    VQQtInMemoryPainter& operator=(const VQQtInMemoryPainter&) = delete;

private:
    QImage* m_pImage;
};

} // namespace vq
