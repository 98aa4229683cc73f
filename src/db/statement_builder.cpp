/*
 * Builds INSERT and UPDATE text from pairs of column name and finished SQL value. AgregaCampoSql
 * fills gCamposSql one column at a time, starting with a call that sets Reinicia; ArmaSentenciaSql
 * or ArmaValoresInsert then joins a field list into text. Table, column names and condition must
 * arrive as ready SQL, since only the values are converted.
 */
#include "db/statement_builder.h"

#include "db/db_dll.h"

#include "core/vb_error.h"

namespace {

constexpr long ErrSubscriptOutOfRange = 9;

void requireStarted(const auto& list)
{
    if (list.empty())
        throw core::VbError(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// The member pointer selects names or values; both passes follow the list order, so the nth value
// belongs to the nth column.
QString joined(const std::vector<RegistroCampoSql>& campos, QString RegistroCampoSql::*part)
{
    QStringList parts;
    for (const RegistroCampoSql& campo : campos)
        parts.append(campo.*part);
    return parts.join(u',');
}

QString columnsAndValues(const std::vector<RegistroCampoSql>& campos)
{
    requireStarted(campos);
    return u'(' + joined(campos, &RegistroCampoSql::Campo) + QStringLiteral(") VALUES (")
        + joined(campos, &RegistroCampoSql::Valor) + u')';
}

} // namespace

namespace ModGlobal {

void AgregaCampoSql(const QString& Campo, QString& Valor, const QString& Tipo, bool Reinicia)
{
    if (Reinicia) {
        // Leaves one blank element for back() to fill below, so the first column adds no second
        // entry.
        gCamposSql.assign(1, RegistroCampoSql{});
    } else {
        requireStarted(gCamposSql);
        gCamposSql.emplace_back();
    }
    // Comes before the NULL test, so a null written between apostrophes also becomes Null.
    Valor.remove(u'\'');
    RegistroCampoSql& campo = gCamposSql.back();
    campo.Campo = Campo;
    campo.Valor =
        Valor.compare(u"NULL", Qt::CaseInsensitive) == 0 ? QStringLiteral("Null") : gDB().SQLValue(Valor, Tipo);
}

void ArmaSentenciaSql(std::vector<RegistroCampoSql>& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      QString& Condicion, bool MantieneCampos)
{
    requireStarted(Sentencias);
    QString sentencia;
    if (Update) {
        requireStarted(Campos);
        if (!Condicion.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
            Condicion = QStringLiteral(" WHERE ") + Condicion;
        QStringList pares;
        for (const RegistroCampoSql& campo : Campos)
            pares.append(campo.Campo + QStringLiteral(" = ") + campo.Valor);
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + pares.join(u',') + u' ' + Condicion;
    } else {
        // Columns A and B with values 1 and 'x' for table T give: INSERT INTO T (A,B) VALUES
        // (1,'x').
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + u' ' + columnsAndValues(Campos);
    }
    Sentencias.append(sentencia);
    Sentencias.append(QString());
    // The blank element counts as started. The next AgregaCampoSql must set Reinicia, or the blank
    // stays in front as a column without a name.
    if (!MantieneCampos)
        Campos.assign(1, RegistroCampoSql{});
}

void ArmaValoresInsert(QString& Texto, std::vector<RegistroCampoSql>& Campos, bool Borra)
{
    Texto += columnsAndValues(Campos);
    if (Borra)
        Campos.clear();
}

} // namespace ModGlobal
