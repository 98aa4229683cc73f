/*
 * Binds two libqrencode functions at run time through one loader object, which libqrencode()
 * creates on its first call, keeps for the life of the process and never deletes.
 */
#include "platform/qr/qrencode_library.h"

#include "platform/sys/library_on_demand.h"

namespace qr {
namespace {

void bind(sys::SymbolBinder& bind, QrencodeLibrary& f)
{
    bind(f.QRcode_encodeString, "QRcode_encodeString");
    bind(f.QRcode_free, "QRcode_free");
}

} // namespace

const QrencodeLibrary* libqrencode()
{
    static auto* library = new sys::LibraryOnDemand<QrencodeLibrary>(
#ifdef Q_OS_WIN
        {{QStringLiteral("qrencode")}, {QStringLiteral("libqrencode")}},
#else
        {{QStringLiteral("qrencode"), 4}},
#endif
        bind);
    return library->load();
}

} // namespace qr
