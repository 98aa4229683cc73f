#pragma once

#include "core/variant.h"

#include <QString>

namespace cashreport {

// What the cash report window uses of the lookup engine. The engine sits above this window and registers
// itself; without it a lookup returns nothing.
class LookupService {
public:
    virtual ~LookupService() = default;

    // The column whose value the next lookup returns.
    virtual void setCampoDevuelto(const QString& campo) = 0;
    // The list lookup of a table or view, without returned columns, key, search column, condition, ready
    // query or default values, and not as a tree; returns when its window has closed.
    virtual void ConsultaSearch(const QString& sql) = 0;
    // The value the last lookup returned.
    virtual core::Variant ValorDevuelto() const = 0;
    // The shown, returned and sorting columns of a table's lookup by the suite's naming rules; with
    // `Ejecutar` it also runs the lookup.
    virtual void DefineConsultaTabla(const QString& Tabla, QString& CampoMuestra, QString& CampoDevuelto,
                                     QString& CampoOrden, bool Ejecutar, const QString& Complemento) = 0;
};

// Registers the engine (null: none). The registered object must outlive its registration.
void setLookupService(LookupService* service);
// The registered engine, null when there is none.
LookupService* lookupService();

} // namespace cashreport
