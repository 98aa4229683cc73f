#pragma once

#include "db_fixture.h"

#include "support/fake_clock.h"

#include "platform/sys/folders.h"

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

// The demo database open behind ModGlobal::gDB() as user ANA, a program folder holding the sample report,
// a private temporary folder, the clock at 31/05/2024 09:05:07, and a fresh report control.
class OutputTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return dir.filePath(QStringLiteral("programa")); }
    QString tempFolder() const { return dir.filePath(QStringLiteral("tmp")); }
    // The export folder of a mail run at the fixture's time.
    QString mailFolder() const { return tempFolder() + QStringLiteral("/E-MAILS/ENVIOS/31-05-2024/09.05.07"); }
    // A report definition written into the program folder.
    void writeReport(const QString& name, const QByteArray& xml);
    // A configuration row written straight to the table.
    void putConfig(const QString& clave, const core::Variant& valor,
                   const core::Variant& valorAux = core::Variant::null());
    core::Variant configColumn(const QString& clave, const QString& column);
    static QByteArray bytes(const QString& file);

    FakeClock clock{QDateTime(QDate(2024, 5, 31), QTime(9, 5, 7))};
    std::optional<sys::ScopedFolders> folders;
};

// The sample report's selection for May 2024.
inline const QString MaySelection = QStringLiteral(
    "{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)");

// The report run's eighteen arguments, set as the cash report sets them.
struct ReportCall {
    QString reporte = QStringLiteral("RP_MuestraCaja");
    QStringList lista{QString()};
    QString seleccion = MaySelection;
    QString conexion = QStringLiteral("DSN=demo.db; UID=ana; PWD=secreta99");
    std::optional<QString> f1 = QStringLiteral("empresa = 'DEMO COMERCIAL S.A.'");
    std::optional<QString> f2 = QStringLiteral("Parametros = 'Mayo 2024'");
    std::optional<QString> f3 = QStringLiteral("Resumido = '0'");
    std::optional<QString> f4 = QStringLiteral("TotalDiario = 0");
    std::optional<QString> f5 = QStringLiteral("TITULO = 'Reportes de Caja'");
    QString s1, s2, s3, s4;
    core::Variant destino = 0;
    bool opcion = false;
    bool mail = false;
    QString titulo = QStringLiteral("Reportes de Caja");
    QString s5;

    void run();
};
