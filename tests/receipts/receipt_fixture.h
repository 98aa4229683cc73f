#pragma once

#include "print_run_fixture.h"

#include "receipts/receipt_run.h"

#include "core/format_locale.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A receipt or payment-order run on the demo database, with helpers that add applications, entry lines and
// vouchers for one test, and a reader of the rows the run leaves.
class ReceiptTest : public PrintRunTest {
public:
    // One Aux_MV_Cpte row of the run: its copy number and COLUMNA1 to COLUMNA13 ("<null>" for Null).
    struct FilaRecibo {
        QString tipo;
        std::array<QString, 14> col; // col[1] .. col[13]
    };
    static inline const QString Nulo = QStringLiteral("<null>");

protected:
    // Two configured decimals and the decimal point, unless a test installs another locale.
    void SetUp() override;
    void TearDown() override;

    // The text of a form of reports/ printed to PDF through the printing object with the selection and formulas.
    QString imprimeForma(const QString& forma, const QString& seleccion, const QStringList& formulas = {});

    // The station's rows of the voucher in print order.
    std::vector<FilaRecibo> filasRecibo(const QString& tc, const QString& id13);

    // The parameters of one run; `run` keeps the run's totals and the formulas it left.
    struct Recibo {
        QString TC = QStringLiteral("CB");
        QString Id13;
        QString Cuenta;
        QStringList Formulas;
        std::int32_t CopiasPorPagina = 1;
        std::int32_t ItemsPorRecibo = -1;
        receipts::TotalesRecibo Totales;
        QString Concepto;
        void run();
    };
    static Recibo recibo(const QString& tc, const QString& id13, const QString& cuenta = {});

    // A document applied by the voucher `tc`/`id13` and printed with the receipt `tcPrint`/`idPrint`.
    void aplica(const QString& tcPrint, const QString& idPrint, const QString& tcOrigen, const QString& idOrigen,
                const QString& importe, const QString& cuenta = QStringLiteral("1.3.01"), const QString& tc = {},
                const QString& id13 = {});
    // One entry line of the voucher; `extra` names further columns and their SQL values.
    void linea(const QString& tc, const QString& id13, const QString& cuenta, const QString& lado,
               const QString& importe, const QString& extra = {}, const QString& valoresExtra = {});
    // A voucher of V_MV_CPTE.
    void comprobanteDeVenta(const QString& tc, const QString& id13, const QString& fecha, const QString& importe,
                            const QString& cuenta = QStringLiteral("1.3.01"));
    void saldo(const QString& tco, const QString& id13, const QString& saldo,
               const QString& cuenta = QStringLiteral("1.3.01"));

private:
    const core::FormatLocale punto_{};
    std::unique_ptr<core::ScopedFormatLocale> locale_;
    QTemporaryDir pdfs_;
    int asiento_ = 900;
    int comprobante_ = 900;
};
