#pragma once

#include "db_fixture.h"

#include "session/config_store.h"

#include "platform/suite/install_settings.h"

#include <QString>

#include <memory>
#include <vector>

// The demo database open behind ModGlobal::gDB() with its statement log on, and the configuration store as
// it is when the program starts: no table name, no cache. The settings globals are put back to their
// starting values afterwards.
class ConfigTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A configuration row written straight to the table (a Null value stays Null).
    void putRow(const QString& grupo, const QString& clave, const core::Variant& valor,
                const core::Variant& valorAux = core::Variant::null());
    void emptyTable();
    // The statements the main connection sent since the last call.
    std::vector<QString> sent();
    // One column of the table's only row for the key, in any group.
    core::Variant stored(const QString& clave, const QString& column);
    long rowsOf(const QString& clave);
    // Lists the running program in brenvat.conf under [Programas] `key`, as the sales programs are listed.
    void listProgram(const char* key);
    void cacheOn() { listProgram("CacheConfiguracion"); }

private:
    std::unique_ptr<suite::InstallSettings> settings_;
    std::unique_ptr<suite::ScopedInstallSettings> installed_;
};
