// Headers that nearly every test translation unit pulls in; compiled once per test program.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
