#pragma once

#include <QByteArray>
#include <QJsonObject>

// A received message as Python's own mail parser reads it: "from", "to", "reply_to" and "subject" decoded,
// "multiparts" (the multipart types in order) and "parts" (every leaf part: "type", "filename", "data").
QJsonObject parsedMail(const QByteArray& message);

// The decoded bytes of one of the parts.
QByteArray mailPartData(const QJsonObject& part);
