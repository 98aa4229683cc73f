#pragma once

#include <QString>

#include <optional>

namespace lookup {

// What binding the code-search control to a table name decides, before the database is asked:
// the fixed knowledge of the suite's tables (which column is the description, which the code, which
// filter applies and how the name is rewritten). Names compare without letter case.
struct CodeSearchBinding {
    QString Tabla;                  // the name to search, or empty for the telephone table (built by the control)
    QString CampoDescripcion;       // kept from the previous binding when a row sets none
    QString CampoCodigo;            // likewise
    QString CondicionAdicional;     // SQL text after the search condition; starts with "and"
    QString argument;               // the host's table name after the rewrites
    bool result = true;             // the name was recognised and searching is allowed
    bool stopped = false;           // articles are switched off: nothing after the columns applies
    bool telephone = false;         // Tabla is to be the telephone table of the account
    bool calendar = false;          // a date field: the calendar takes the list's place
    bool salespersonFilter = false; // clients and suppliers: restrict to the user's salesperson
};

// Binds the name `tb` as the host passed it (compared untrimmed). `descripcion` and `codigo` are the
// previous binding's columns.
CodeSearchBinding bindCodeSearchTable(const QString& tb, const QString& descripcion, const QString& codigo,
                                      bool articlesDisabled);

// The quick insert's permission for a table: the task the user needs and the width of a new code;
// none for a table that takes no quick insert.
struct QuickInsertTask {
    QString task;
    int codeWidth = 4;
};
std::optional<QuickInsertTask> quickInsertTask(const QString& tabla);

// The telephone table of an account: every client telephone and every telephone of the account's
// vouchers that holds no letter and at least six digits, with the client's or voucher's name after
// it. The account is its one ? parameter. SQLite, which has no character classes in LIKE, gets its
// own text.
QString telephoneTable(bool sqlite);

} // namespace lookup
