/*
 * Adds two entries to Qt's font substitution table, which Qt consults when a requested family is
 * missing.
 */
#include "Mac/MacOthers/System/Gui/FontSubstitutes.h"

#include <QtGui/QFont>

namespace vq {

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

} // namespace vq
