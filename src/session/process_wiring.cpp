#include "session/process_wiring.h"

#include "session/browser_command.h"
#include "session/frm_acceso.h"
#include "session/server_date.h"
#include "session/suite_objects.h"

#include "db/server_time.h"

#include "platform/ado/provider_map.h"
#include "platform/suite/archivo_ini.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"
#include "platform/sys/url_opener.h"

#include "core/ini_file.h"

namespace session {
namespace {

const QString IniName = QStringLiteral("Osmirel.INI");

// The providers of Osmirel.INI, written beside the program (the data folder) or shipped with it; without
// the file no provider is mapped and a connection reports that it cannot find one.
ado::ProviderMap providersFromIni()
{
    if (const auto path = KorvaVinto2::locateSuiteFile(IniName))
        return ado::ProviderMap::fromIni(core::IniFile::load(*path));
    return {};
}

// Web links open in the browser that Osmirel.INI names, with the address as its one argument; without one,
// and for anything but a web address, in the desktop's default program.
class BrowserUrlOpener : public sys::UrlOpener {
public:
    bool open(const QUrl& url) override
    {
        const bool web = url.scheme() == u"http" || url.scheme() == u"https";
        const QString browser = web ? configuredBrowser() : QString();
        if (browser.isEmpty())
            return sys::desktopOpen(url);
        return sys::launcher().startDetached(browser, {url.toString(QUrl::FullyEncoded)}).has_value();
    }
};

} // namespace

void prepareProcess()
{
    ado::setSettings({providersFromIni(), sys::dataFolder()});
    ModGlobal::gImpresion();
    db::setServerTimeReader(ModGlobal::FechaServidor);
    registerLoginWindow();
    static BrowserUrlOpener browser;
    sys::setProcessUrlOpener(&browser);
}

} // namespace session
