#pragma once

#include "platform/qr/fiscal_qr_content.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qr {

// The QR-picture component the voucher print data makes a fresh instance of for every voucher: it names the
// file for the picture, then writes the picture of the fiscal values into it.
class QrComponent {
public:
    virtual ~QrComponent() = default;
    // The full path of the file GenerarImagen writes.
    virtual QString crearArchivo() = 0;
    // Not blank when the picture was written to the file crearArchivo named; empty when none was made.
    virtual QString GenerarImagen(const FiscalValues& values) = 0;
};

// The program's component: a fresh file of its own in the private temporary folder, created exclusively and
// removed with the instance; the content is fiscalQrContent with the address of brenvat.conf
// [FacturaElectronica] UrlQR. No authorization code, or no content, makes no picture.
class PyQR : public QrComponent {
public:
    PyQR() = default;
    ~PyQR() override;
    PyQR(const PyQR&) = delete;
    PyQR& operator=(const PyQR&) = delete;

    QString crearArchivo() override;
    QString GenerarImagen(const FiscalValues& values) override;

private:
    std::optional<QString> file_;
};

// The address the fiscal QR content starts with.
QString fiscalQrBaseUrl();

// A new component, as creating it by its ProgID "PyQR" would give; throws VbError 429 when it cannot be created.
std::unique_ptr<QrComponent> createPyQR();

// Makes createPyQR use `factory` for the object's lifetime (tests).
class ScopedPyQRFactory {
public:
    using Factory = std::function<std::unique_ptr<QrComponent>()>;
    explicit ScopedPyQRFactory(Factory factory);
    ~ScopedPyQRFactory();
    ScopedPyQRFactory(const ScopedPyQRFactory&) = delete;
    ScopedPyQRFactory& operator=(const ScopedPyQRFactory&) = delete;

private:
    Factory previous_;
};

} // namespace qr
