/*
 * Adds a test's own rows to the print-run database and lets it change settings between runs.
 */
#include "section_fixture.h"

#include "db/db_dll.h"
#include "session/config_store.h"

#include "platform/ado/connection.h"
#include "state/most_used_settings.h"

#include "core/text.h"

void SectionRunTest::setting(const QString& clave, const QString& valor)
{
    // Deleting first makes this work whether or not the key exists; the cache reset below makes
    // the next run see the new value.
    ModGlobal::gDB().gCnn->Execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = ?"),
                                   {core::Variant(clave)});
    ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', ?, ?)"),
        {core::Variant(clave), core::Variant(valor)});
    ModGlobal::gCfgCache.reset();
}

void SectionRunTest::SetUp()
{
    PrintRunTest::SetUp();
    // A failed ASSERT in the base leaves only the base's SetUp, so it is checked here.
    if (HasFatalFailure())
        return;
    // The split is at every ";", so no text value in a fixture may contain one.
    for (const QString& statement : fixture_.split(u';', Qt::SkipEmptyParts))
        if (!core::trim(statement).isEmpty())
            execute(statement);
    ModGlobal::gCantidadDecimales = QStringLiteral("2");
}

void SectionRunTest::TearDown()
{
    ModGlobal::gCantidadDecimales.clear();
    PrintRunTest::TearDown();
}
