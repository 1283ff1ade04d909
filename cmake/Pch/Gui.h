// The drawing layers' heavy headers on top of the core's; compiled once per target.
#pragma once
#include "Core.h"
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
