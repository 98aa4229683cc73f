/*
 * Looks up a property name among the table's stems joined to either suffix.
 */
#include "toolbar/item_state_stems.h"

namespace toolbar {

std::optional<ItemStateName> findItemStateName(const QString& name)
{
    for (const ItemStateStem& s : ItemStateStems) {
        const QString stem = QString::fromUtf16(s.stem);
        for (const bool enabled : {true, false}) {
            const QString full = stem + (enabled ? QStringLiteral("Enabled") : QStringLiteral("Visible"));
            // The whole name must match: "nuevovisible" gives NUEVO with enabled false, "Nuevo"
            // alone gives nothing.
            if (name.compare(full, Qt::CaseInsensitive) == 0)
                return ItemStateName{QString::fromUtf16(s.key), enabled};
        }
    }
    return std::nullopt;
}

} // namespace toolbar
