#include "config_fixture.h"

#include "core/program_name.h"

#include <QFile>

namespace {

void resetConfigurationStore()
{
    ModGlobal::gTablaConfiguracion.clear();
    ModGlobal::gCfgCache.reset();
    ModGlobal::gCfgCacheCargada = false;
}

} // namespace

void ConfigTest::SetUp()
{
    DbTest::SetUp();
    openMain();
    resetConfigurationStore();
    ModGlobal::gDB().gCnn->statementLog().setEnabled(true);
    ModGlobal::gDB().gCnn->statementLog().clear();
}

void ConfigTest::TearDown()
{
    installed_.reset();
    settings_.reset();
    resetConfigurationStore();
    DbTest::TearDown();
}

void ConfigTest::putRow(const QString& grupo, const QString& clave, const core::Variant& valor,
                        const core::Variant& valorAux)
{
    ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES (?, ?, ?, ?)"),
        {grupo, clave, valor, valorAux});
    ModGlobal::gDB().gCnn->statementLog().clear();
}

void ConfigTest::emptyTable()
{
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    ModGlobal::gDB().gCnn->statementLog().clear();
}

std::vector<QString> ConfigTest::sent()
{
    ado::StatementLog& log = ModGlobal::gDB().gCnn->statementLog();
    std::vector<QString> texts = log.texts();
    log.clear();
    return texts;
}

core::Variant ConfigTest::stored(const QString& clave, const QString& column)
{
    ado::Recordset rows = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = ?"), {clave});
    core::Variant value = rows.Eof() ? core::Variant() : rows(0).Value();
    ModGlobal::gDB().gCnn->statementLog().clear();
    return value;
}

long ConfigTest::rowsOf(const QString& clave)
{
    return static_cast<long>(stored(clave, QStringLiteral("COUNT(*)")).toInt64());
}

void ConfigTest::cacheOn()
{
    const QString path = dir.filePath(suite::InstallSettings::fileName());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Programas]\nCacheConfiguracion=FACTURADOR, " + core::programName().toUtf8() + "\n");
    file.close();
    settings_ = std::make_unique<suite::InstallSettings>(path);
    installed_ = std::make_unique<suite::ScopedInstallSettings>(*settings_);
}
