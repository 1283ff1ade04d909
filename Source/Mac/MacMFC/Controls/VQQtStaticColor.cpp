/*
 * Constructs a plain QFrame without window flags; QFrame supplies all its behaviour.
 */
#include "Mac/MacMFC/Controls/VQQtStaticColor.h"

namespace vq {

VQQtStaticColor::VQQtStaticColor(QWidget* parent) : QFrame(parent, Qt::WindowFlags()) {}

} // namespace vq
