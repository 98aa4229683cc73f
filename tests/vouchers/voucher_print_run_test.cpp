#include "print_run_fixture.h"

#include "vouchers/print_row_writer.h"
#include "vouchers/voucher_steps.h"

#include "platform/ado/constants.h"
#include "state/session_state.h"

using namespace Qt::StringLiterals;

namespace {

const QString EncabezadoFcB = u"Cliente: O'Brien & Hijos - entrega en 'depósito' norte"_s;
const QString FormaDePagoUn1 = u"Contado o transferencia a la cuenta 0011-2233"_s;

TEST_P(PrintRunTest, VoucherWithHeaderAndFooterGetsItsFrameAndTheSameValuesOnEveryRow)
{
    Llamada l = comprobante(u"FC"_s, u"000100000101B"_s);
    l.TC = u" FC "_s;
    l.run();
    EXPECT_EQ(l.TC, u"FC"_s) << "the code form comes back";

    const std::vector<Fila> rows = filasDeEstacion();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front().tipo, u""_s);
    EXPECT_EQ(rows.front().pie, u""_s) << "the header row comes first";
    EXPECT_EQ(rows.back().tipo, u""_s);
    EXPECT_EQ(rows.back().pie, u"Gracias por su compra"_s) << "the footer row comes last";
    for (const Fila& f : rows) {
        EXPECT_EQ(f.usuario, Estacion);
        EXPECT_EQ(f.tc, u"FC"_s);
        EXPECT_EQ(f.idComprobante, u"000100000101B"_s);
        EXPECT_EQ(f.encabezado, EncabezadoFcB) << "apostrophes and all";
        EXPECT_EQ(f.letras, u" un mil doscientos treinta y cuatro Pesos con 50/100"_s);
        EXPECT_EQ(f.formaDePago.size(), 250);
        EXPECT_EQ(f.formaDePago.trimmed(), FormaDePagoUn1);
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

TEST_P(PrintRunTest, VoucherWithoutObservationsHasAPointAsHeaderAndNoFooter)
{
    comprobante(u"FC"_s, u"000100000102A"_s).run();
    const std::vector<Fila> rows = filasDeEstacion();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].encabezado, u"."_s);
    EXPECT_EQ(rows[0].letras, u" veinticuatro mil doscientos Pesos con 00/100"_s);
}

BRENVAT_PRINT_RUN_BACKENDS(PrintRunTest);

} // namespace
