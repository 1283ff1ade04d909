// The test programs of the drawing layers: their heavy headers on top of the core tests'.
#pragma once
#include "TestCore.h"
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
