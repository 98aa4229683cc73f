/*
 * Checks that the probe accepts an existing file, even an empty one, and refuses an absent file, a
 * folder and an empty name.
 */
#include "db/file_probe.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileProbe, OnlyAReadableFileCanBeOpened)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("adjunto.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(ModGlobal::PuedeAbrirArchivo(file.fileName()));
    // The same path written with backslashes must be accepted too.
    EXPECT_TRUE(ModGlobal::PuedeAbrirArchivo(QDir::toNativeSeparators(file.fileName()).replace(u'/', u'\\')));
    EXPECT_FALSE(ModGlobal::PuedeAbrirArchivo(dir.filePath(QStringLiteral("otro.pdf"))));
    EXPECT_FALSE(ModGlobal::PuedeAbrirArchivo(dir.path()));
    EXPECT_FALSE(ModGlobal::PuedeAbrirArchivo(QString()));
}

} // namespace
