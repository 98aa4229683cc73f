/*
 * Builds the surroundings in which a report file is chosen, and the helpers that fill and read
 * them. SetUp lets the base prepare the database first, then points the folders, TEMP and the
 * station key at test values and adjusts the voucher types and report rows. The write helpers put
 * forms on disk and rows in the table, and where() turns a chosen path back into something a test
 * can compare.
 */
#include "report_files_fixture.h"

#include "state/session_state.h"

#include "platform/ui/prompter.h"

#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ReportFilesTest::SetUp()
{
    OutputTest::SetUp();
    folders.reset();
    folders.emplace(sys::FolderOverrides{programFolder(), {}, tempFolder()});
    environment.set(QStringLiteral("TEMP"), tempFolder());
    // A global that outlives the test, so TearDown clears it. Rows meant for this station must
    // begin with exactly this key and a bar.
    ModGlobal::gPcUsuario = QStringLiteral("CAJA01|OPERADOR");
    execute(QStringLiteral("UPDATE TA_CPTE SET SISTEMA = 'Ventas' WHERE SISTEMA IS NULL"));
    if (!keepsDemoReports())
        execute(QStringLiteral("DELETE FROM TA_REPORTES"));
    execute(QStringLiteral("INSERT INTO TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('CPA', 'COMPRA', 'Compras')"));
}

void ReportFilesTest::TearDown()
{
    ModGlobal::gPcUsuario.clear();
    OutputTest::TearDown();
}

void ReportFilesTest::writeForm(const QString& relative, const std::optional<QDateTime>& modified)
{
    writeFile(core::joinPath(programFolder(), relative), relative.toUtf8(), modified);
}

void ReportFilesTest::writeFile(const QString& path, const QByteArray& content,
                                const std::optional<QDateTime>& modified)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    // Bytes still buffered would be written on closing and move the modification time past the one
    // set below.
    ASSERT_TRUE(file.flush());
    if (modified) {
        ASSERT_TRUE(file.setFileTime(*modified, QFileDevice::FileModificationTime));
    }
}

void ReportFilesTest::putReport(const QString& row)
{
    // The folder goes in before the split, so its path must hold no semicolon.
    // "RP_A;{prog}/a/X.rpt" gives two parts, and three empty ones are added.
    QStringList parts = inProgram(row).split(u';');
    while (parts.size() < 5)
        parts << QString();
    DB_Dll& db = ModGlobal::gDB();
    // The placeholders stand without quotes because SQLValue supplies each value in its SQL form.
    execute(QStringLiteral(
                "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES (%1, %2, %3, %4, %5)")
                .arg(db.SQLValue(parts[0]), db.SQLValue(parts[1]), db.SQLValue(parts[2]), db.SQLValue(parts[3]),
                     db.SQLValue(parts[4])));
}

QString ReportFilesTest::inProgram(const QString& text) const
{
    QString replaced = text;
    return replaced.replace(QStringLiteral("{prog}"), programFolder());
}

QString ReportFilesTest::where(const QString& path) const
{
    // The slash keeps a folder whose name merely begins the same from matching.
    if (path.startsWith(cacheFolder() + u'/'))
        return QStringLiteral("cache:") + QString::fromUtf8(bytes(path));
    if (path.startsWith(programFolder() + u'/'))
        return QStringLiteral("program:") + path.mid(programFolder().size() + 1);
    return path;
}

void ReportFilesTest::expectMissing(const QString& file, const QString& name)
{
    prompter
        .expectMsgBox(QStringLiteral("Aviso al Operador"),
                      QStringLiteral("No se encuentra el Archivo ") + inProgram(file) + QStringLiteral(" (") + name
                          + QStringLiteral(") por favor verifique la configuracion de Reportes\r\n Se tomara en su "
                                           "lugar el formulario ")
                          + programFolder() + u'/' + name + QStringLiteral(".rpt"))
        .buttons(ui::vbOKOnly + ui::vbCritical)
        .answer(ui::vbOK);
}
