#include "db/db_dll.h"

#include "core/text.h"

QString DB_Dll::SS_TSinonimos(const QString& sql)
{
    return core::replaceNoCase(sql, u"@Admin_", u"");
}

QString DB_Dll::rewriteForExecution(const QString& sql)
{
    const bool dropsAndCreates = core::containsNoCase(sql, u"CREATE") && core::containsNoCase(sql, u"DROP");
    if (dropsAndCreates && !core::containsNoCase(sql, u"DELETE") && !core::containsNoCase(sql, u"@Admin_"))
        return SS_TSinonimos(sql);
    return core::replaceNoCase(sql, u"@Admin_", u"");
}

bool DB_Dll::isOracleConnection()
{
    return gCnn->ConnectionString().indexOf(QStringLiteral("ORACLE"), 1, Qt::CaseInsensitive) >= 0;
}

QString DB_Dll::ORACLE_Dicc(const QString& valor)
{
    return valor;
}

QString& DB_Dll::DescartaSentenciaOracle(QString& sql)
{
    if (core::containsNoCase(sql, u"SET NOCOUNT") || core::containsNoCase(sql, u"IF NOT EXIST"))
        sql.clear();
    return sql;
}

void DB_Dll::EjecutaScriptOracle(QString& texto, long* RecordsAffected)
{
    long affected = 0;
    gCnn->Execute(ORACLE_Dicc(texto), &affected, -1);
    if (RecordsAffected)
        *RecordsAffected += affected;
}
