#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One column of a statement being built: its name and its value as an SQL literal (or "Null").
struct RegistroCampoSql {
    QString Campo;
    QString Valor;
};

// The statement builder. A field list with no element has never been started (or was erased): adding to
// it without a restart, or building from it, raises error 9 as an unstarted array did. A statement list
// starts with one empty element; the builder appends each statement and an empty element after it.
namespace ModGlobal {

// The shared field list; only one statement is built at a time.
inline std::vector<RegistroCampoSql> gCamposSql;

// Adds a column to gCamposSql (with `Reinicia` the list first becomes empty of columns). `Valor` loses every
// apostrophe, in the caller's variable too; "NULL" in any case is written as Null, anything else as
// DB_Dll::SQLValue of the main connection gives it for the type marker ("'" text or date, "@" number).
void AgregaCampoSql(const QString& Campo, QString& Valor, const QString& Tipo, bool Reinicia);
inline void AgregaCampoSql(const QString& Campo, QString&& Valor, const QString& Tipo, bool Reinicia)
{
    AgregaCampoSql(Campo, Valor, Tipo, Reinicia);
}

// Appends an INSERT (Update false) or an UPDATE to `Sentencias`. An UPDATE's condition gains " WHERE "
// in front (in the caller's variable too) when it holds no "WHERE". Unless `MantieneCampos`, the field
// list restarts as one empty element.
void ArmaSentenciaSql(std::vector<RegistroCampoSql>& Campos, QStringList& Sentencias, const QString& Tabla, bool Update,
                      QString& Condicion, bool MantieneCampos = false);

// Appends "(" columns ") VALUES (" values ")" to `Texto`; with `Borra` the field list is emptied.
void ArmaValoresInsert(QString& Texto, std::vector<RegistroCampoSql>& Campos, bool Borra);

} // namespace ModGlobal
