#pragma once

#include <QFile>
#include <QString>

// Whether a shared library whose file name begins with `name` (e.g. "libodbc.") is mapped into this process.
inline bool libraryLoaded(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
        if (path.section(u'/', -1).startsWith(name))
            return true;
    }
    return false;
}
