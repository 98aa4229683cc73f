#pragma once

#include <qrencode.h>

namespace qr {

// The libqrencode functions the QR pictures need, loaded with the first picture instead of with the program.
struct QrencodeLibrary {
    decltype(&::QRcode_encodeString) QRcode_encodeString;
    decltype(&::QRcode_free) QRcode_free;
};

// Loads libqrencode on the first call; null when it cannot be loaded (a later call tries again).
const QrencodeLibrary* libqrencode();

} // namespace qr
