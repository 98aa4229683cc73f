/*
 * Replaces the two print-data fillers and the print run with recorders for as long as the object
 * lives. The constructor first writes the empty form files and then installs three callbacks that
 * append to the public lists; the destructor takes them out again. The print callback shares the
 * global print object with the code under test, from which it reads the target file and type.
 */
#include "recorded_voucher_prints.h"

#include "support/file_bytes.h"

#include "sending/receipt_print_data.h"
#include "sending/voucher_print_data.h"

#include "output/voucher_printing.h"

#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "platform/ado/recordset.h"
#include "platform/suite/dll_print.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

RecordedVoucherPrints::RecordedVoucherPrints(const QString& programFolder)
{
    // Needs the main database open already. A report row names up to four forms; empty columns are
    // skipped, as they would give a file called just ".rpt".
    ado::Recordset forms;
    forms.Open(QStringLiteral("SELECT ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4 FROM TA_REPORTES"), *ModGlobal::gDB().gCnn);
    for (; !forms.Eof(); forms.MoveNext())
        for (long i = 0; i < 4; ++i)
            if (const QString name = forms(i).Value().toText(); !name.isEmpty())
                writeBytes(QDir(programFolder).filePath(name + QStringLiteral(".rpt")), {});
    sending::setVoucherPrintData([this](QString& TC, QString& Suc, QString& Nro, QString& Letra, QString& Comp,
                                        std::int16_t& Filas, QString& SucH, QString& NroH, QString& LetraH,
                                        QString& CompH, QString& Lista, QString& ListaId, QString& Tarea,
                                        bool& Conserva) {
        voucherFills << QStringList{TC,
                                    Suc,
                                    Nro,
                                    Letra,
                                    Comp,
                                    QString::number(Filas),
                                    SucH + NroH + LetraH + CompH + Lista + ListaId + Tarea,
                                    Conserva ? QStringLiteral("conserva") : QStringLiteral("borra")}
                            .join(u'|');
    });
    sending::setReceiptPrintData([this](const QString& TC, const QString& Suc, const QString& Nro, const QString& Letra,
                                        const QString& Cuenta, QStringList& Formulas, std::int32_t Copias,
                                        std::int32_t Items) {
        receiptFills << QStringList{TC, Suc, Nro, Letra, Cuenta, QString::number(Copias), QString::number(Items)}.join(
            u'|');
        // The caller's list is replaced by one filled formula and one empty entry.
        Formulas = QStringList{QStringLiteral("TOTAL = '10000.00'"), QString()};
    });
    output::setCorridaComprobante([this](output::ComprobantePreparado& prep, output::ParametrosCorrida& args) {
        DLL_Print& print = ModGlobal::gImpresion();
        const QString file = print.Propiedad(QStringLiteral("PrintFileName")).toText();
        const QString type = print.Propiedad(QStringLiteral("PrintFileType")).toText();
        // Must come before the record is built, which reads the destination back from the print
        // object; otherwise the previous run's destination would be noted.
        print.setDestino(args.DestinoImpresion);
        prints << QStringList{QFileInfo(file).fileName(), type, QString::number(print.Destino()), prep.ReporteLlamada}
                      .join(u':');
        // Runs to other destinations are recorded too, but leave no file.
        if (print.Destino() != DLL_Print::DestinoArchivo())
            return;
        writeBytes(file,
                   type == QStringLiteral("7") ? readBytes(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RETIVA.rpt"))
                                               : QByteArrayLiteral("<HTML><BODY>impreso</BODY></HTML>"));
    });
}

RecordedVoucherPrints::~RecordedVoucherPrints()
{
    // The callbacks hold this object's address, so they have to be gone before its lists are
    // destroyed.
    output::setCorridaComprobante({});
    sending::setReceiptPrintData({});
    sending::setVoucherPrintData({});
}
