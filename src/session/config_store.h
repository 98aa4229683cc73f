#pragma once

#include "core/variant.h"

#include <QHash>
#include <QString>

#include <optional>

// The suite's configuration table: one row per group and key with a value, an auxiliary value and a
// business-policy flag. Every routine compares keys and groups without regard to case. Keys, groups and
// values reach the statements as SQL literals (quotes doubled).
namespace ModGlobal {

// The general group: reads in it find a key of any group.
inline const QString CfgGrupoDatos = QStringLiteral("DATOS");

// The main database's configuration table; blank reads as "TA_CONFIGURACION" (the start-up names it).
inline QString gTablaConfiguracion;

struct CfgCacheValor {
    QString valor;
    QString valorAux;
};
// The configuration cache: absent until first used, keyed by CfgCacheClave.
inline std::optional<QHash<QString, CfgCacheValor>> gCfgCache;
// A preload of the whole table has run to its end since the cache was last emptied.
inline bool gCfgCacheCargada = false;

// The value of the key; " " when the key is missing, "" when the main connection is closed (the
// auxiliary output untouched) or the read failed. In the general group the key is found in any group.
QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo = CfgGrupoDatos);
QString Cfg(const QString& Clave);
// The auxiliary value of the key (of the row whose value is `Valor` when that is not empty); " " when missing.
QString CfgAux(const QString& Clave, const QString& Valor = {});
// Writes the row: adds it, or updates the first one found and moves it into `Grupo`. An empty auxiliary
// value leaves the stored one; `Recortar` trims value and auxiliary value. `Borrar` deletes the row found
// (a missing key writes nothing). Failures are passed over.
void GrabaCfg(const QString& Clave, const core::Variant& Valor, const QString& ValorAux = {},
              bool PoliticaNegocio = false, const QString& Grupo = CfgGrupoDatos, bool Recortar = true,
              bool Borrar = false);

// The same on the statistics database (ModGlobal::gDBSecundaria), always in table TA_CONFIGURACION,
// without group in reads and without cache.
QString CfgZR(const QString& Clave, QString& ValorAux);
void GrabaCfgZR(const QString& Clave, const core::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool Recortar);

// The cache is used only by the programs listed in brenvat.conf, [Programas] CacheConfiguracion.
bool CfgCacheHabilitado();
void CfgCacheInicializar();
// Table, group and key, trimmed and upper case, joined by "|".
QString CfgCacheClave(const QString& Clave, const QString& Grupo);
bool CfgCacheObtener(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo);
void CfgCacheGuardar(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo);
// A blank key empties the whole cache and lets the next preload run again.
void CfgCacheQuitar(const QString& Clave, const QString& Grupo);
// Loads every row whose value and auxiliary value fit in 8000 bytes; unless `Forzar`, only once.
void CfgCachePrecargarConfiguracion(bool Forzar);

} // namespace ModGlobal
