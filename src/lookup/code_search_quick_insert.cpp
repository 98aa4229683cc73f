/*
 * Builds the SQL text and values for adding a row to a small code table. A caller checks the
 * description with duplicateQuery, reads the top code with largestCodeQuery, turns it into the
 * next one through nextCodeNumber and codeText, and hands the result to insertStatement. For a new
 * motive, accountingRowsOf adds a template query and a bound insert, to be run once for each of
 * the conditionCodes. Nothing here touches the database or keeps state.
 */
#include "lookup/code_search_quick_insert.h"

#include "platform/suite/utilidades.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/sql_literal.h"
#include "core/text.h"

namespace lookup {

namespace {

constexpr int DescriptionWidth = 50;

bool is(const QString& tabla, QStringView name)
{
    return core::equalsNoCase(core::trim(tabla), name);
}

QStringList columns(std::initializer_list<const char16_t*> names)
{
    QStringList out;
    for (const char16_t* n : names)
        out << QString::fromUtf16(n);
    return out;
}

QStringList sharedColumns()
{
    return columns({u"Repuestos",    u"Servicios",     u"Otros",         u"V_DFI_CTAVTA",    u"V_DFI_IMPINT",
                    u"V_DFI_PERCIB", u"V_DFI_PERCIVA", u"V_DFI_PERCGAN", u"V_DFI_DESCUENTO", u"C_CFI_CTACPRA",
                    u"C_CFI_IMPINT", u"C_CFI_PERCIB",  u"C_CFI_PERCIVA", u"C_CFI_PERCGAN",   u"C_CFI_DESCUENTO",
                    u"PG_DESCUENTO", u"PG_RETGAN",     u"PG_RETIB",      u"PG_RETIVA",       u"PG_ANTICIPOS",
                    u"CB_DESCUENTO", u"CB_RETGAN",     u"CB_RETIB",      u"CB_RETIVA",       u"CB_ANTICIPOS"});
}

// The names and the ? marks come from the same list, so their counts agree whatever `copied`
// holds.
AccountingRows rowsFor(const QString& table, const QString& codeColumn, const QStringList& copied)
{
    QStringList names{codeColumn, QStringLiteral("CondIva")};
    names << copied;
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // One arg call with several texts fills the places in a single pass, so a "%2" inside a name
    // is not taken for a place.
    return {QStringLiteral("SELECT top 1 * FROM %1 order by %2 asc").arg(table, codeColumn),
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), copied};
}

} // namespace

// Only the stored side is trimmed in the comparison; blanks around `typed` stay in the literal.
QString duplicateQuery(const QString& tabla, const QString& descripcion, const QString& typed)
{
    // The typed text travels as a quoted literal, which compares as the server's collation does.
    return QStringLiteral("SELECT %1 FROM %2 where ltrim(rtrim(%1)) = %3 ")
        .arg(descripcion, tabla, core::sqlStringLiteral(typed));
}

// MAX compares text, which works because codes are right-aligned: "   9" sorts before "  10".
QString largestCodeQuery(const QString& tabla, const QString& codigo)
{
    // SUBSTRING rather than LEFT: both back ends know it.
    return QStringLiteral("SELECT MAX(%1) as %1 FROM %2 where (SUBSTRING(%1,1,1) = ' ' or SUBSTRING(%1,1,1) = '9') ")
        .arg(codigo, tabla);
}

std::int32_t nextCodeNumber(const core::Variant& largestCode)
{
    if (largestCode.isNull() || largestCode.isEmpty())
        return 1;
    // A largest code of "  12" reads as 12 and gives 13.
    return core::cLng(core::Variant(core::val(largestCode.toText()) + 1));
}

QString codeText(std::int32_t number, int width)
{
    return QString::number(number).rightJustified(width, u' ');
}

QString storedDescription(const QString& typed)
{
    const KorvaVinto2::Utilidades util;
    return util.QuitaCaracteres(util.AlineaIzquierda(core::trim(typed), DescriptionWidth), QStringLiteral(","),
                                QStringLiteral("'"));
}

QString insertStatement(const NewCodeRow& row)
{
    const QString head =
        QStringLiteral("INSERT INTO ") + row.tabla + u'(' + row.campoCodigo + u',' + row.campoDescripcion;
    const QString values = core::sqlStringLiteral(row.code) + u',' + core::sqlStringLiteral(row.description);
    // The head ends after the two common columns, so each branch adds its own columns and closes
    // the bracket, with the values in the same order.
    if (is(row.tabla, u"V_TA_Cpra_Vta"))
        return head + QStringLiteral(",CantidadDias,HabilitadoPara,DtoMaximo,FechaHora_Grabacion) VALUES (") + values
            + QStringLiteral(",1,'VC',100,") + core::sqlStringLiteral(core::formatDate(row.today)) + u')';
    if (is(row.tabla, u"V_MA_MANTENIMIENTOS"))
        return head + QStringLiteral(", CUENTA) VALUES (") + values + u','
            + core::sqlStringLiteral(core::trim(row.cuenta)) + u')';
    return head + QStringLiteral(") VALUES (") + values + u')';
}

std::optional<AccountingRows> accountingRowsOf(const QString& tabla)
{
    if (is(tabla, u"V_TA_MotivoVta")) {
        // Four columns join the 25 shared ones, so this insert binds 31 values: the motive's code,
        // the condition code and the 29 copied.
        QStringList copied = sharedColumns();
        copied << columns({u"DFI_IVARI", u"DFI_IVARNI", u"COSTO_MERCADERIA", u"V_DFI_IMPITC"});
        return rowsFor(QStringLiteral("V_TA_Input_Ventas"), QStringLiteral("IdMotivoVta"), copied);
    }
    if (is(tabla, u"V_TA_MotivoCpra")) {
        QStringList copied = sharedColumns();
        copied << columns({u"CFI_IVARI", u"CFI_IVARNI", u"C_CFI_IMPITC", u"CFI_IVARI1", u"CFI_IVARI2"});
        return rowsFor(QStringLiteral("V_TA_Input_Compras"), QStringLiteral("IdMotivoCpra"), copied);
    }
    return std::nullopt;
}

QStringList conditionCodes()
{
    QStringList codes;
    for (int i = 1; i <= 8; ++i)
        codes << QStringLiteral("   %1").arg(i);
    return codes;
}

} // namespace lookup
