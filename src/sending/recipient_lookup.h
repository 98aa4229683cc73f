#pragma once

#include "core/variant.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sending {

// What the send window uses of the lookup engine, which sits above it and registers itself at start-up.
class LookupService {
public:
    virtual ~LookupService() = default;

    // The next lookup shows check boxes, so several rows can be chosen.
    virtual void setChecks(bool checks) = 0;
    // The column whose value the next lookup returns.
    virtual void setCampoDevuelto(const QString& campo) = 0;
    // The columns the next lookup returns besides it (none here).
    virtual void setCmpsDevueltos(const QStringList& campos) = 0;
    // The list lookup of a ready SELECT, without key, search column, condition or default values, and
    // not as a tree; returns when its window has closed.
    virtual void ConsultaSearch(const QString& sql) = 0;
    // The value of the chosen row, and the values of the ticked rows in their order.
    virtual core::Variant ValorDevuelto() const = 0;
    virtual QList<core::Variant> Valores() const = 0;
};

// Registers the engine (null: none). The registered object must outlive its registration.
void setLookupService(LookupService* service);
// The registered engine, null when there is none.
LookupService* lookupService();

} // namespace sending
