#pragma once

#include <QString>

#include <array>
#include <optional>

namespace toolbar {

// The stems of the item-state properties: stem + "Enabled" and stem + "Visible" address the item key.
struct ItemStateStem {
    const char16_t* stem;
    const char16_t* key;
};

inline constexpr std::array<ItemStateStem, 24> ItemStateStems = {{
    {u"Nuevo", u"NUEVO"},
    {u"Borrar", u"BORRAR"},
    {u"Reporte", u"REPORTE"},
    {u"Consulta", u"CONSULTAR"},
    {u"consultar", u"CONSULTAR"},
    {u"Planilla", u"PLANILLA"},
    {u"Cancelar", u"CANCELAR"},
    {u"Grabar", u"GRABAR"},
    {u"Cerrar", u"CERRAR"},
    {u"Cliente", u"CLIENTE"},
    {u"Pedido", u"PEDIDO"},
    {u"Remito", u"REMITO"},
    {u"Cajero", u"CAJERO"},
    {u"Caja", u"CAJA"},
    {u"UnidadNegocio", u"UNIDADNEGOCIO"},
    {u"Importar", u"IMPORTAR"},
    {u"ProcesarIA", u"PROCESARIA"},
    {u"Pantalla", u"PANTALLA"},
    {u"Impresora", u"IMPRESORA"},
    {u"Compartir", u"COMPARTIR"},
    {u"Ajustes", u"AJUSTES"},
    {u"Cambiar", u"CAMBIAR"},
    {u"Change", u"CHANGE"},
    {u"Caus", u"CAUS"},
}};

// What an item-state property name ("NuevoEnabled", "consultarvisible") addresses.
struct ItemStateName {
    QString key;
    bool enabled = false; // else Visible
};
std::optional<ItemStateName> findItemStateName(const QString& name);

} // namespace toolbar
