#include "db/restricted_views.h"

#include "db/sql_literals.h"

#include <array>

namespace db {

namespace {

using namespace Qt::StringLiterals;

const QString AdminMarker = QStringLiteral("@Admin_");

// Programs of the suite that must see every deposit (stock card and stock report) and every
// article family; they read the base views.
const std::array DepositPrograms = {QStringLiteral("StkFicha"), QStringLiteral("StkInforme")};
const std::array FamilyPrograms = {QStringLiteral("ArtListaPrecios"), QStringLiteral("ArtCatalogo")};

enum class Unless { Never, DepositProgram, FamilyProgram };

struct RestrictedName {
    QString base;
    QString view;
    Unless unless;
};

// Rows 2 to 7 of the rewrite, in the order they are applied; MA_CUENTAS goes first on its own.
const std::array OtherNames = {
    RestrictedName{QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), Unless::DepositProgram},
    RestrictedName{QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), Unless::Never},
    RestrictedName{QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), Unless::FamilyProgram},
    RestrictedName{QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), Unless::Never},
    RestrictedName{QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), Unless::Never},
    RestrictedName{QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"),
                   Unless::Never},
};

template <std::size_t N>
bool isIn(const QString& program, const std::array<QString, N>& list)
{
    for (const QString& name : list)
        if (program.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool applies(Unless unless, const QString& program)
{
    switch (unless) {
    case Unless::DepositProgram: return !isIn(program, DepositPrograms);
    case Unless::FamilyProgram: return !isIn(program, FamilyPrograms);
    case Unless::Never: break;
    }
    return true;
}

// Replaces `base` wherever it stands as a whole name. A name touching a letter, digit, "_", "@",
// "#" or "$" is part of another name ("@Admin_MA_CUENTAS", "SS_MA_CUENTAS", "MA_CUENTAS_X") and
// is kept; an opening brace counts as part of a name unless `afterBrace` is set. Inside brackets the
// whole bracketed text is one name: "[MA_CUENTAS]" is the table, "[MA_CUENTAS.DESCRIPCION]" a column.
QString replaceWholeName(const QString& text, const QString& base, const QString& view, bool afterBrace)
{
    QString out;
    qsizetype from = 0;
    qsizetype hit = 0;
    while ((hit = text.indexOf(base, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = hit + base.size();
        const bool bracketed = hit > 0 && text[hit - 1] == u'[';
        const bool startsName = hit == 0 || (!isSqlNameChar(text[hit - 1]) && (text[hit - 1] != u'{' || afterBrace));
        const bool endsName =
            bracketed ? end < text.size() && text[end] == u']' : end == text.size() || !isSqlNameChar(text[end]);
        out += QStringView(text).mid(from, hit - from);
        out += startsName && endsName ? view : text.mid(hit, base.size());
        from = end;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString withoutMarker(QString masked)
{
    return masked.remove(AdminMarker, Qt::CaseInsensitive);
}

} // namespace

QString removeAdminMarker(const QString& sql)
{
    const MaskedSql masked(sql);
    return masked.restore(withoutMarker(masked.text));
}

QString applyRestrictedViews(const QString& sql, const RestrictedViewSession& session)
{
    const MaskedSql masked(sql);
    QString s = masked.text;
    if (session.isAdministrator
        || (!session.journalConfidential && s.contains(QStringLiteral("MV_ASIENTOS"), Qt::CaseInsensitive)))
        return masked.restore(withoutMarker(s));

    s = replaceWholeName(s, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), true);
    // A marker anywhere keeps every MA_CUENTAS of the statement on the base table.
    if (s.contains(AdminMarker, Qt::CaseInsensitive)) {
        s.replace(QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"), Qt::CaseInsensitive);
        s.replace(QStringLiteral("SS_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"), Qt::CaseInsensitive);
    }
    for (const RestrictedName& name : OtherNames)
        if (applies(name.unless, session.programName))
            s = replaceWholeName(s, name.base, name.view, false);
    return masked.restore(withoutMarker(s));
}

namespace {

// Whether `word` (upper-case ASCII) stands anywhere in `text`, in any case. No character but the two
// ASCII cases folds to a letter of the words asked for, so this finds what a case-insensitive search
// finds; it only looks closer where the first letter is.
bool containsAsciiNoCase(QStringView text, QLatin1StringView word)
{
    const QChar first(word[0]);
    for (const QChar c : {first, first.toLower()})
        for (qsizetype at = text.indexOf(c); at >= 0; at = text.indexOf(c, at + 1))
            if (text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

QString restrictedViewsForExecution(const QString& sql, const RestrictedViewSession& session)
{
    // Most statements hold neither a marker nor a CREATE ... DROP script; masking them is the costly part of a
    // row-by-row fill, and leaves them as they are anyway. Even the plain case-insensitive searches cost a
    // row-by-row fill dearly, so each looks for a character of its own first.
    const bool marker = sql.contains(u'@') && sql.contains(AdminMarker, Qt::CaseInsensitive);
    if (!marker && !(containsAsciiNoCase(sql, "DROP"_L1) && containsAsciiNoCase(sql, "CREATE"_L1)))
        return sql;
    const QString s = MaskedSql(sql).text;
    const auto has = [&s](const QString& word) { return s.contains(word, Qt::CaseInsensitive); };
    if (has(QStringLiteral("CREATE")) && has(QStringLiteral("DROP")) && !has(QStringLiteral("DELETE"))
        && !has(AdminMarker))
        return applyRestrictedViews(sql, session);
    return removeAdminMarker(sql);
}

} // namespace db
