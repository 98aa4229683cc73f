/*
 * Asks libcups, loaded at run time, for its destinations and maps queue names to their device-uri
 * option; on Windows, or when either function cannot be resolved, the map stays empty.
 */
#include "platform/report/cups_devices.h"

#include <QLibrary>

namespace report {

namespace {

// The layout of libcups' destination records (stable since CUPS 1.1).
struct CupsOption {
    char* name;
    char* value;
};
struct CupsDest {
    char* name;
    char* instance;
    int isDefault;
    int numOptions;
    CupsOption* options;
};
using GetDests = int (*)(CupsDest**);
using FreeDests = void (*)(int, CupsDest*);

} // namespace

std::map<QString, QString> cupsDeviceUris()
{
    std::map<QString, QString> out;
#ifndef Q_OS_WIN
    QLibrary cups(QStringLiteral("cups"), 2);
    const auto getDests = reinterpret_cast<GetDests>(cups.resolve("cupsGetDests"));
    const auto freeDests = reinterpret_cast<FreeDests>(cups.resolve("cupsFreeDests"));
    if (!getDests || !freeDests)
        return out;
    CupsDest* dests = nullptr;
    const int count = getDests(&dests);
    for (int i = 0; i < count; ++i) {
        const CupsDest& d = dests[i];
        // An instance is a saved set of options for a queue, not a queue of its own, so only plain
        // entries count.
        if (d.instance)
            continue;
        for (int j = 0; j < d.numOptions; ++j)
            if (qstrcmp(d.options[j].name, "device-uri") == 0)
                out[QString::fromUtf8(d.name)] = QString::fromUtf8(d.options[j].value);
    }
    // Frees the names and options too; the map is unaffected, since fromUtf8 copied the texts.
    freeDests(count, dests);
#endif
    return out;
}

} // namespace report
