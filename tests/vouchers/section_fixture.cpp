#include "section_fixture.h"

#include "session/config_store.h"
#include "state/most_used_settings.h"

#include "core/text.h"

void SectionRunTest::setting(const QString& clave, const QString& valor)
{
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '") + valor + QStringLiteral("' WHERE CLAVE = '")
            + clave + u'\'');
    ModGlobal::gCfgCache.reset();
}

void SectionRunTest::SetUp()
{
    PrintRunTest::SetUp();
    if (HasFatalFailure())
        return;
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
