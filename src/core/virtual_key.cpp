/*
 * Maps a Qt key code to a Windows virtual-key code in three stages: an offset for the function
 * keys, the code itself for letters and digits, and a table search for the rest.
 */
#include "core/virtual_key.h"

#include <Qt>

namespace core {

int virtualKeyCode(int qtKey)
{
    // Both sides number these keys consecutively: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes as the capital letters and digits
    struct Pair {
        int qt;
        int vk;
    };
    // Different Qt keys may share a code: Qt reports Shift+Tab as Key_Backtab, and the keypad's
    // Enter apart from Return.
    static constexpr Pair pairs[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},  {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},    {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},    {Qt::Key_Home, 36},    {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},  {Qt::Key_Down, 40},    {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    for (const Pair& p : pairs) {
        if (p.qt == qtKey)
            return p.vk;
    }
    return 0;
}

} // namespace core
