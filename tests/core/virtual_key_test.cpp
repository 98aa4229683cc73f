/*
 * Checks the translation of Qt key values into Windows virtual-key codes.
 */
#include "core/virtual_key.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

TEST(VirtualKeyCode, MapsQtKeysToWindowsCodes)
{
    struct Row {
        int qt;
        int vk;
    };
    // Return and Enter are two keys in Qt but share code 13. A key with no code in the mapping,
    // such as an accented letter, gives 0.
    const Row rows[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_F1, 112},   {Qt::Key_F2, 113},    {Qt::Key_F5, 116},   {Qt::Key_F6, 117},
        {Qt::Key_F10, 121},   {Qt::Key_F12, 123},  {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Up, 38},
        {Qt::Key_Down, 40},   {Qt::Key_Tab, 9},    {Qt::Key_A, 65},      {Qt::Key_Z, 90},     {Qt::Key_0, 48},
        {Qt::Key_Delete, 46}, {Qt::Key_Aacute, 0}, {Qt::Key_unknown, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::virtualKeyCode(r.qt), r.vk) << r.qt;
}

} // namespace
