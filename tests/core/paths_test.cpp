/*
 * Checks path handling that accepts both slash styles and gives forward slashes back. The first
 * test works on text alone, the second looks up real files in a temporary folder without regard to
 * case, and the last turns arbitrary text into a single file name.
 */
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

TEST(Paths, JoinsWithEitherSeparator)
{
    EXPECT_EQ(core::withTrailingSeparator(u"C:\\Datos"), q(u"C:/Datos/"));
    EXPECT_EQ(core::withTrailingSeparator(u"/opt/x/"), q(u"/opt/x/"));
    // An empty folder stays empty; adding a slash would turn it into the root.
    EXPECT_EQ(core::withTrailingSeparator(u""), QString());
    EXPECT_EQ(core::joinPath(u"/opt/x", u"Reportes\\FC.RPT"), q(u"/opt/x/Reportes/FC.RPT"));
    EXPECT_EQ(core::joinPath(u"/opt/x/", u"/a"), q(u"/opt/x/a"));
    EXPECT_EQ(core::fileNameOf(u"C:\\Datos\\logo.jpg"), q(u"logo.jpg"));
    // The dot belongs to a folder, so the file has no extension.
    EXPECT_EQ(core::extensionOf(u"/a.b/c"), QString());
    EXPECT_EQ(core::extensionOf(u"x/informe.final.PDF"), q(u"PDF"));
    for (const char16_t* p : {u"/x", u"\\\\server\\share", u"C:\\x", u"c:"})
        EXPECT_TRUE(core::isAbsolutePath(p)) << q(p).toStdString();
    for (const char16_t* p : {u"x", u"Reportes\\a", u""})
        EXPECT_FALSE(core::isAbsolutePath(p)) << q(p).toStdString();
}

TEST(Paths, FindsExistingFilesAndFoldersInAnyCase)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Reportes/Cajas")));
    QFile file(root + QStringLiteral("/Reportes/Cajas/RP_CobrVdor.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString expected = root + QStringLiteral("/Reportes/Cajas/RP_CobrVdor.rpt");
    // The result carries the spelling found on disk, not the one asked for, with each folder level
    // matched in any case.
    EXPECT_EQ(core::findPathNoCase(root + QStringLiteral("/REPORTES\\cajas\\rp_cobrvdor.RPT")), expected);
    EXPECT_EQ(core::findPathNoCase(expected), expected);
    EXPECT_EQ(core::findPathNoCase(root + QStringLiteral("/reportes/")), root + QStringLiteral("/Reportes"));
    EXPECT_FALSE(core::findPathNoCase(root + QStringLiteral("/reportes/otro.rpt")));
    EXPECT_FALSE(core::findPathNoCase(root + QStringLiteral("/nada/cajas")));
    EXPECT_FALSE(core::findPathNoCase(u""));

    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back afterwards. A relative
    // request gives a relative result.
    QDir::setCurrent(root);
    EXPECT_EQ(core::findPathNoCase(u"reportes\\CAJAS"), q(u"Reportes/Cajas"));
    QDir::setCurrent(previous);
}

TEST(Paths, NamesFromDataBecomeOneSafeFileName)
{
    struct Row {
        const char16_t* in;
        const char16_t* out;
    };
    // Slashes, signs such as the colon and control characters become underscores, leading dots go,
    // and so do trailing dots and blanks. When nothing is left, as with "..", the name is one
    // underscore.
    const Row rows[] = {
        {u"Cuenta 1.pdf", u"Cuenta 1.pdf"},
        {u"../../etc/passwd", u"_.._etc_passwd"},
        {u"a\\b:c*d?", u"a_b_c_d_"},
        {u"..", u"_"},
        {u"", u"_"},
        {u"x. ", u"x"},
        {u"tab\there", u"tab_here"},
        {u"Año ñ", u"Año ñ"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::safeFileName(r.in), q(r.out)) << q(r.in).toStdString();
}

} // namespace
