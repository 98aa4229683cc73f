/*
 * Switches the program-wide wait cursor and remembers its state, because Qt stacks override
 * cursors and each one set needs its own restore.
 */
#include "sending/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace sending {

namespace {

bool busy_ = false;

} // namespace

void setBusyPointer(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool busyPointer()
{
    return busy_;
}

} // namespace sending
