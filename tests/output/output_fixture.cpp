/*
 * Prepares and clears the global state that report and mail tests share. SetUp opens the demo
 * database, builds a program folder and a temporary folder, and resets the report control;
 * TearDown resets the control again and also clears the mail settings a test may have changed.
 * Between them, tests write reports and configuration rows through the helpers and start a print
 * run through ReportCall.
 */
#include "output_fixture.h"

#include "output/email_aux.h"
#include "output/rt_crystal2.h"
#include "output/sending_window.h"
#include "platform/report/preview_window.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>

void OutputTest::SetUp()
{
    DbTest::SetUp();
    openMain();
    ModGlobal::gDB().gUsuario = QStringLiteral("ANA");
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    ASSERT_TRUE(QDir().mkpath(tempFolder()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_MuestraCaja.rpt"),
                            QDir(programFolder()).filePath(QStringLiteral("RP_MuestraCaja.rpt"))));
    folders.emplace(sys::FolderOverrides{{}, {}, tempFolder()});
    ModGlobal::gImpresion().setPPathSistema(programFolder());
    ModGlobal::gTablaConfiguracion.clear();
    ModGlobal::gCfgCache.reset();
    RT_Crystal2::CrystalReport1() = output::ReportControl();
}

void OutputTest::TearDown()
{
    // The control is replaced below, so its preview has to be fetched and deleted while it can
    // still be reached.
    if (auto* preview = RT_Crystal2::CrystalReport1().preview())
        delete preview;
    RT_Crystal2::CrystalReport1() = output::ReportControl();
    RT_Crystal2::gEnviaMail = false;
    output::setSendingWindowFactory({});
    eMailAux::gModoEnvio = 0;
    eMailAux::gPara.clear();
    eMailAux::gAsunto.clear();
    eMailAux::gMensaje.clear();
    ModGlobal::gImpresion().setPPathSistema(QString());
    ModGlobal::gImpresion().setImpresoraNombre(QString());
    folders.reset();
    DbTest::TearDown();
}

void OutputTest::writeReport(const QString& name, const QByteArray& xml)
{
    writeBytes(QDir(programFolder()).filePath(name), xml);
}

void OutputTest::putConfig(const QString& clave, const core::Variant& valor, const core::Variant& valorAux)
{
    DB_Dll& db = ModGlobal::gDB();
    // Removing the row first makes the call work for a new key and for an existing one, without
    // leaving duplicates in the DATOS group.
    execute(
        QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = %1").arg(db.SQLValue(clave)));
    execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                           "VALUES ('DATOS', %1, %2, %3, 0)")
                .arg(db.SQLValue(clave), db.SQLValue(valor), db.SQLValue(valorAux)));
}

core::Variant OutputTest::configColumn(const QString& clave, const QString& column)
{
    // The column name goes into the SQL as it stands, while the key is quoted; no group is
    // selected on.
    return scalar(QStringLiteral("SELECT %1 FROM TA_CONFIGURACION WHERE CLAVE = %2")
                      .arg(column, ModGlobal::gDB().SQLValue(clave)));
}

QByteArray OutputTest::bytes(const QString& file)
{
    return readBytes(file);
}

void ReportCall::run()
{
    RT_Crystal2::ImprimeCrystal(reporte, lista, seleccion, conexion, f1, f2, f3, f4, f5, s1, s2, s3, s4, destino,
                                opcion, mail, titulo, s5);
}
