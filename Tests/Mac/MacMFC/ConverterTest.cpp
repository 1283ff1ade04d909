/*
 * Checks the key translation in both directions and the conversion of a path to a file reference.
 * Each direction has its own table and the two are not mirror images, so a key sent both ways can
 * come back as another key or as none: the left brace becomes 0xDB, which returns as the left
 * bracket. The reverse table is filled by InitMacKeys, which has to run before it is read.
 */
#include "Mac/MacMFC/Converter.h"

#include "Mac/MacOthers/System/FSRef.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/qnamespace.h>

namespace vq::test_converter {

TEST(CConverterKeys, QtKeysTranslateToVirtualKeys)
{
    struct Case
    {
        int nQtKey;
        uint8_t nVirtualKey;
    };
    const Case cases[] = {
        {Qt::Key_A, 0x41},
        {Qt::Key_Z, 0x5A},
        {Qt::Key_0, 0x30},
        {Qt::Key_9, 0x39},
        {Qt::Key_F1, 0x70},
        {Qt::Key_F15, 0x7E},
        {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B},
        {Qt::Key_Left, 0x25},
        {Qt::Key_PageDown, 0x22},
        {Qt::Key_Delete, 0x2E},
        {Qt::Key_BraceLeft, 0xDB},
        {Qt::Key_QuoteLeft, 0xDE},
        {Qt::Key_Equal, 0x92},
        {Qt::Key_Minus, 0x6D},
        {Qt::Key_Asterisk, 0x6A},
        {Qt::Key_Plus, 0x6B},
        {Qt::Key_Shift, 0x10},
        {Qt::Key_Control, 0x11},
        // Keys the table lacks, and codes beyond Qt's key range.
        {Qt::Key_BracketLeft, 0},
        {Qt::Key_Alt, 0},
        {Qt::Key_Meta, 0},
        {Qt::Key_F16, 0},
        {0x02000000, 0},
        {-1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConverter::WinKeyFromQtKey(c.nQtKey), c.nVirtualKey) << std::hex << c.nQtKey;
    // Pins the table's size, so adding or removing an entry means changing this number too.
    EXPECT_EQ(CConverter::sm_winKeys.size(), 83u);
}

TEST(CConverterKeys, VirtualKeysTranslateBackToQtKeys)
{
    CConverter::InitMacKeys();
    EXPECT_EQ(CConverter::sm_macKeys.size(), 90u);
    struct Case
    {
        uint8_t nVirtualKey;
        int nQtKey; // 0: no entry
    };
    // Return and Enter share 0x0D going out, but one code can lead back to only one key, here
    // Enter. 0x60 to 0x69 are ten consecutive digit codes. 0x92 and 0x6A come out of the forward
    // table for Equal and Asterisk, yet have no entry here.
    const Case cases[] = {
        {0x41, Qt::Key_A},
        {0x60, Qt::Key_0},
        {0x69, Qt::Key_9},
        {0x7E, Qt::Key_F15},
        {0x0D, Qt::Key_Enter},
        {0xDB, Qt::Key_BracketLeft},
        {0xDD, Qt::Key_BracketRight},
        {0x6D, Qt::Key_Minus},
        {0x6B, Qt::Key_Plus},
        {0x92, 0},
        {0x6A, 0},
        {0x12, 0},
    };
    for (const Case& c : cases) {
        // Uses find because indexing a map would insert the missing codes into the shared table.
        const auto it = CConverter::sm_macKeys.find(c.nVirtualKey);
        const int nFound = it != CConverter::sm_macKeys.end() ? it->second : 0;
        // The cast makes the code print as a number; a uint8_t would print as a character.
        EXPECT_EQ(nFound, c.nQtKey) << std::hex << int{c.nVirtualKey};
    }
}

TEST(CConverterFiles, FileReferenceOnlyForExistingPaths)
{
    QTemporaryDir dir;
    FSRef ref;
    EXPECT_FALSE(CConverter::CString2FSRef(nullptr, ref));
    // An existing directory is not enough when the file in it is missing, while the directory
    // itself is accepted below.
    EXPECT_FALSE(CConverter::CString2FSRef((dir.path() + "/missing.aif").toUtf8().constData(), ref));
    EXPECT_TRUE(CConverter::CString2FSRef(dir.path().toUtf8().constData(), ref));
}

} // namespace vq::test_converter
