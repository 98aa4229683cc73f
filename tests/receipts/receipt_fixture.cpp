/*
 * Puts test data straight into the voucher, entry, application and balance tables, starts a
 * receipt run on it and reads back the rows the run stored. A voucher id has 13 characters, cut at
 * fixed places into branch (4), number (8) and letter (1), so a shorter id would empty or shorten
 * the later parts. Tests add their data first, then call `run`, then `filasRecibo`.
 */
#include "receipt_fixture.h"

#include "receipts/receipt_steps.h"

#include "platform/report/ado_provider.h"
#include "platform/report/run_program.h"

#include "db/db_dll.h"
#include "platform/suite/dll_print.h"
#include "state/most_used_settings.h"

void ReceiptTest::SetUp()
{
    PrintRunTest::SetUp();
    locale_ = std::make_unique<core::ScopedFormatLocale>(punto_);
    ModGlobal::gCantidadDecimales = QStringLiteral("2");
}

// Undoes SetUp in reverse order. The configured decimals are global, so they are cleared here
// rather than left to the next test.
void ReceiptTest::TearDown()
{
    ModGlobal::gCantidadDecimales.clear();
    locale_.reset();
    PrintRunTest::TearDown();
}

QString ReceiptTest::imprimeForma(const QString& forma, const QString& seleccion, const QStringList& formulas)
{
    DLL_Print impresion;
    impresion.setReportData([] { return std::make_unique<report::AdoProvider>(ModGlobal::gDB().reportData()); });
    impresion.setPPathSistema(QStringLiteral(BRENVAT_SOURCE_DIR "/reports"));
    impresion.setDestino(DLL_Print::DestinoArchivo());
    // The file is named after the form, so printing a form twice in one test goes to the same
    // path; the text is read before returning.
    const QString pdf = pdfs_.filePath(forma + QStringLiteral(".pdf"));
    impresion.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
    impresion.AsignaPropiedad(QStringLiteral("PrintFileType"), 31);
    impresion.AsignaFormulas(formulas);
    impresion.ImprimeReporte(forma, {QString()}, seleccion, {});
    return report_test::pdfText(pdf);
}

std::vector<ReceiptTest::FilaRecibo> ReceiptTest::filasRecibo(const QString& tc, const QString& id13)
{
    // TIPO takes field 0, which makes field i of the recordset COLUMNAi and lets one index serve
    // both sides of the copy.
    QString columnas = QStringLiteral("TIPO");
    for (int i = 1; i <= 13; ++i)
        columnas += QStringLiteral(", COLUMNA%1").arg(i);
    // A voucher without rows gives an empty vector, not an error, so callers check the size or use
    // `at`.
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT %1 FROM AUX_MV_CPTE WHERE USUARIO = '%2' AND TC = '%3' AND IDCOMPROBANTE = '%4' "
                       "AND IDCOMPLEMENTO = 0 ORDER BY ID")
            .arg(columnas, Estacion, tc, id13));
    std::vector<FilaRecibo> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaRecibo f;
        f.tipo = rs(0L).Value().toText();
        for (long i = 1; i <= 13; ++i) {
            const core::Variant v = rs(i).Value();
            f.col[static_cast<std::size_t>(i)] = v.isNull() ? Nulo : v.toText();
        }
        out.push_back(f);
    }
    return out;
}

void ReceiptTest::Recibo::run()
{
    // For 004900000100X the parts are 0049, 00000100 and X. The run works on the list in Formulas
    // itself, where callers read the result, while totals and concept live in the local `c` and
    // have to be copied out before it ends.
    receipts::CorridaRecibo c(TC, Id13.left(4), Id13.mid(4, 8), Id13.mid(12, 1), Cuenta, Formulas, CopiasPorPagina,
                              ItemsPorRecibo);
    receipts::EjecutaCorrida(c);
    Totales = c.Totales;
    Concepto = c.ConceptoRecibo;
}

ReceiptTest::Recibo ReceiptTest::recibo(const QString& tc, const QString& id13, const QString& cuenta)
{
    Recibo r;
    r.TC = tc;
    r.Id13 = id13;
    r.Cuenta = cuenta;
    return r;
}

void ReceiptTest::aplica(const QString& tcPrint, const QString& idPrint, const QString& tcOrigen,
                         const QString& idOrigen, const QString& importe, const QString& cuenta, const QString& tc,
                         const QString& id13)
{
    // Without an id of its own, the application belongs to the receipt it prints with.
    const QString propio = id13.isEmpty() ? idPrint : id13;
    // The first `arg` call fills %1 to %9 and the second the places left, %10 to %14, so the order
    // of the arguments matters. The amount goes in unquoted, as a SQL number.
    execute(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, CUENTA, TC_ORIGEN, "
                           "TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, "
                           "IDCOMPROBANTE_PRINT, IMPORTE) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%7', "
                           "'%8', '%9', '%10', '%11', '%12', '%13', %14)")
                .arg(tc.isEmpty() ? tcPrint : tc, propio.left(4), propio.mid(4, 8), propio.mid(12, 1), propio, cuenta,
                     tcOrigen, idOrigen.left(4), idOrigen.mid(4, 8))
                .arg(idOrigen.mid(12, 1), idOrigen, tcPrint, idPrint, importe));
}

void ReceiptTest::linea(const QString& tc, const QString& id13, const QString& cuenta, const QString& lado,
                        const QString& importe, const QString& extra, const QString& valoresExtra)
{
    // Each line becomes an entry of its own, with RENGLON 1 and a number that rises with the
    // calls, starting at 901.
    ++asiento_;
    // `extra` and `valoresExtra` are added as raw SQL after a comma; they go together, with as
    // many values as names, or the INSERT fails.
    execute(QStringLiteral("INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, NUMERO, "
                           "LETRA, [DEBE-HABER], IMPORTE%1) VALUES (%2, 1, '%3', '2024-10-01 00:00:00', '%4', '%5', "
                           "'%6', '%7', '%8', %9%10)")
                .arg(extra.isEmpty() ? QString() : u',' + extra, QString::number(asiento_), cuenta, tc, id13.left(4),
                     id13.mid(4, 8), id13.mid(12, 1), lado, importe)
                .arg(valoresExtra.isEmpty() ? QString() : u',' + valoresExtra));
}

void ReceiptTest::comprobanteDeVenta(const QString& tc, const QString& id13, const QString& fecha,
                                     const QString& importe, const QString& cuenta)
{
    // IDCOMPROBANTE is a running number in this table, not the 13-character id that MV_APLICACION
    // keeps under the same name.
    ++comprobante_;
    execute(QStringLiteral("INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL) "
                           "VALUES (%1, '%2', '%3', '%4', '%5', '%6', '%7', %8)")
                .arg(QString::number(comprobante_), tc, id13.left(4), id13.mid(4, 8), id13.mid(12, 1), fecha, cuenta,
                     importe));
}

void ReceiptTest::saldo(const QString& tco, const QString& id13, const QString& saldo, const QString& cuenta)
{
    execute(QStringLiteral("INSERT INTO VE_SALDOAPLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                           "CUENTA, SALDO) VALUES ('%1', '%2', '%3', '%4', '%5', %6)")
                .arg(tco, id13.left(4), id13.mid(4, 8), id13.mid(12, 1), cuenta, saldo));
}
