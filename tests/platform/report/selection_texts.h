/*
 * Supplies a fixed collection of named selection formulas to the tests that include it. The longer
 * cash formulas are put together from a common base and optional clauses appended to it, while the
 * others stand complete. Nothing is parsed or run here, and each call builds a new list that
 * belongs to the caller.
 */
#pragma once

#include <QString>

#include <vector>

namespace report_test {

// Selection formulas as the program writes them: the cash report's base, payment-method, option,
// voucher and opening-balance clauses, the sales detail, voucher printing and accounting entries.
struct SelectionText {
    // Points to a literal, so it stays valid after the list is gone.
    const char* name;
    // Kept with its blanks and mixed case, which are part of what a parser has to accept.
    QString formula;
};

// The order follows the list below. Tables and columns are spelled in different cases, sometimes
// within one formula, so a reader of these texts must match names without regard to case.
inline std::vector<SelectionText> programSelections()
{
    // The dates form a half-open range: from 2 March up to, but not including, 6 March, so that an
    // entry at any hour of 5 March is still inside. The codes are padded on the left to four
    // characters, and '   1' is therefore not the same text as '1'.
    const QString cashBase = QStringLiteral(
        "{V_COBRANZASPORUSUARIO.fecha} >= Date(2026,3,2) AND {V_COBRANZASPORUSUARIO.fecha} < Date(2026,3,6)"
        " AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND {V_COBRANZASPORUSUARIO.IdCajas} = '   1'");
    // Begins with its own AND, so it can only follow another condition. The parentheses keep the
    // two payment methods together; without them the OR would split the whole formula, and every
    // 'TJ' row would pass whatever its date or desk.
    const QString methods = QStringLiteral(
        " and ( {V_CobranzasPorUsuario.MedioDePago} = 'EF'  OR {V_CobranzasPorUsuario.MedioDePago} = 'TJ' )");
    // Besides plain comparisons the list covers a text of codes after IN, TRIM and UPPERCASE
    // around a field, codes with trailing blanks, a column name with a blank in it, the number 03
    // with a leading zero and a doubled quote inside a text. The case cash_all_options demands
    // that the code be neither CBFP nor PGFP and also that it be one of them, so no row can
    // satisfy it; it serves to read a long formula, not to select data. Tidying the blanks would
    // remove part of what is covered.
    return {
        {"cash_base", cashBase},
        {"cash_dates_only",
         QStringLiteral("{V_COBRANZASPORUSUARIO.fecha} >= Date(2026,3,1) AND "
                        "{V_COBRANZASPORUSUARIO.fecha} < Date(2026,4,1)")},
        {"cash_methods", cashBase + methods},
        {"cash_only_collections",
         cashBase + methods + QStringLiteral(" and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP')")},
        {"cash_without_transfers", cashBase + methods + QStringLiteral(" and ( {V_CobranzasPorUsuario.tc} <> 'TRF ')")},
        {"cash_without_proformas",
         cashBase + methods
             + QStringLiteral(
                 " and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )")},
        {"cash_only_proformas",
         cashBase + methods
             + QStringLiteral(" and ( ({V_CobranzasPorUsuario.tc} = 'CBFP' OR {V_CobranzasPorUsuario.tc} = 'PGFP') )")},
        {"cash_all_options",
         cashBase + methods
             + QStringLiteral(
                 " and ({V_CobranzasPorUsuario.tc} IN 'CB,CBCT,CBFP') and ( {V_CobranzasPorUsuario.tc} <> 'TRF')"
                 " and ( ({V_CobranzasPorUsuario.tc} <> 'CBFP' AND {V_CobranzasPorUsuario.tc} <> 'PGFP') )"
                 " and ( ({V_CobranzasPorUsuario.tc} = 'CBFP' OR {V_CobranzasPorUsuario.tc} = 'PGFP') )")},
        {"cash_methods_alone", QStringLiteral(" {V_CobranzasPorUsuario.MedioDePago} = 'EF' ")},
        {"vouchers",
         QStringLiteral("{MV_ASIENTOS.fecha} >= Date(2026,3,2) AND {MV_ASIENTOS.fecha} < Date(2026,3,6)"
                        " AND   ( UPPERCASE({MV_ASIENTOS.TC}) = 'FC'  OR UPPERCASE({MV_ASIENTOS.TC})='nc' ) ")},
        {"opening_balance",
         QStringLiteral(" {AUX_MAYORES.USUARIO}='CAJA1|JUAN|42' AND TRIM({AUX_MAYORES.UNEGOCIO}) = '1'"
                        " AND {AUX_MAYORES.IdCajas} = '   1'")},
        {"sales_detail",
         QStringLiteral("{V_MV_CPTE.FECHA} >= Date(2026,3,2) AND {V_MV_CPTE.FECHA} < Date(2026,3,6)"
                        " AND TRIM({V_MV_Cpte.UNegocio}) = '1' AND {V_MV_CpteInsumos.IDCAJA} = '   1'")},
        {"voucher_invoice",
         QStringLiteral(" {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100001234A'"
                        " AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'CAJA1|juan'")},
        {"voucher_order", QStringLiteral(" {V_MV_CPTE.TC} = 'OP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100001234A' ")},
        {"voucher_stock", QStringLiteral(" {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100001234A' ")},
        {"voucher_kitchen", QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '000100001234A' AND {V_MV_CPTE.TC} = 'PE'")},
        {"voucher_third_party",
         QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100001234A' )")},
        {"voucher_payment_order",
         QStringLiteral("{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100001234A'"
                        " and {AUX_MV_CPTE.USUARIO} = 'CAJA1|JUAN'")},
        {"voucher_payment",
         QStringLiteral("{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = 'CAJA1|JUAN' AND "
                        " {AUX_MV_CPTE.IDCOMPROBANTE} = '000100001234A' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0")},
        {"voucher_receipt",
         QStringLiteral(" {AUX_MV_CPTE.TC} = 'CB  ' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100001234A'"
                        " AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA1|JUAN'")},
        {"voucher_purchase", QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '000100001234A' AND {C_MV_CPTE.TC} = 'RMC'")},
        {"voucher_categories",
         QStringLiteral(" {V_MV_CPTE.TC} = 'NP  ' and ( {AUX_MV_CPTE.IDARTICULO}='A1'  or "
                        " {AUX_MV_CPTE.IDARTICULO}='B2' ) ")},
        {"entry_without_period",
         QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND "
                        "{MV_ASIENTOS.NUMERO} = '00001234' AND {MV_ASIENTOS.LETRA} = 'A'")},
        {"entry_with_period",
         QStringLiteral("{MV_ASIENTOS.PERIODO} = '2026' AND {MV_ASIENTOS.TC} = 'FC' AND "
                        "{MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = '00001234' AND "
                        "{MV_ASIENTOS.LETRA} = 'A' AND {MV_ASIENTOS.MES_OPERATIVO} = 03 AND "
                        "{MV_ASIENTOS.NUMERO ASIENTO} = 15")},
        {"quote_doubled", QStringLiteral("{MV_ASIENTOS.LETRA} = 'it''s'")},
    };
}

} // namespace report_test
