#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// The bytes of a file as a test reads them back; `whenUnreadable` when it cannot be opened (a marker there
// keeps a missing file from passing for an empty one).
inline QByteArray readBytes(const QString& path, const QByteArray& whenUnreadable = {})
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : whenUnreadable;
}

// A file the program writes in Latin-1 (its error log), as text; empty when it cannot be opened.
inline QString readLatin1(const QString& path)
{
    return QString::fromLatin1(readBytes(path));
}

// Writes `bytes` as the whole file, making its folder first.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}
