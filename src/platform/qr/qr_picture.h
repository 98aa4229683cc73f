#pragma once

#include <QString>

namespace qr {

// Writes `content` as a QR code into a PNG file: 8-bit data, error correction level M, a quiet zone of four
// modules, black modules on white. False when the content cannot be encoded or the file cannot be written.
bool writeQrPng(const QString& content, const QString& path);

} // namespace qr
