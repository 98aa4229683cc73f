/*
 * Supplies the component that writes a voucher's QR picture to a temporary file, and lets its
 * creation be replaced. createPyQR asks the factory in the shared slot, or makes a PyQR when the
 * slot is empty; ScopedPyQRFactory swaps that slot and puts it back.
 */
#include "platform/qr/py_qr.h"

#include "platform/qr/qr_picture.h"

#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"

#include "core/vb_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace qr {

namespace {

ScopedPyQRFactory::Factory& factorySlot()
{
    static ScopedPyQRFactory::Factory factory;
    return factory;
}

constexpr long ComponentNotCreated = 429;

} // namespace

PyQR::~PyQR()
{
    if (file_ && !file_->isEmpty())
        QFile::remove(*file_);
}

QString PyQR::crearArchivo()
{
    // Creation is tried once: an unset `file_` means not tried, an empty one means it failed, and
    // later calls repeat that answer.
    if (file_)
        return *file_;
    // Created exclusively under a name nobody else holds; the instance removes it when it goes.
    QTemporaryFile file(QDir(sys::tempFolder()).filePath(QStringLiteral("qr_XXXXXX.png")));
    // The local QTemporaryFile would otherwise delete the file on return.
    file.setAutoRemove(false);
    file_ = file.open() ? file.fileName() : QString();
    return *file_;
}

QString PyQR::GenerarImagen(const FiscalValues& values)
{
    const QString path = crearArchivo();
    // The last value is the authorization code.
    if (path.isEmpty() || values.back().toText().trimmed().isEmpty())
        return {};
    if (!writeQrPng(fiscalQrContent(values, fiscalQrBaseUrl()), path))
        return {};
    return path;
}

QString fiscalQrBaseUrl()
{
    return suite::installSettings().value(u"FacturaElectronica", u"UrlQR",
                                          QStringLiteral("https://www.afip.gob.ar/fe/qr/"));
}

std::unique_ptr<QrComponent> createPyQR()
{
    std::unique_ptr<QrComponent> component = factorySlot() ? factorySlot()() : std::make_unique<PyQR>();
    if (!component)
        throw core::VbError(ComponentNotCreated, QStringLiteral("ActiveX component can't create object"),
                            QStringLiteral("PyQR"));
    return component;
}

ScopedPyQRFactory::ScopedPyQRFactory(Factory factory) : previous_(std::move(factorySlot()))
{
    factorySlot() = std::move(factory);
}

ScopedPyQRFactory::~ScopedPyQRFactory()
{
    // Nested overrides must end in reverse order, or an older factory would return to the slot.
    factorySlot() = std::move(previous_);
}

} // namespace qr
