/*
 * Pipes a message through a short Python script and reads the parsed result back as JSON, with
 * part data in Base64 that mailPartData decodes.
 */
#include "support/parsed_mail.h"

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

QJsonObject parsedMail(const QByteArray& message)
{
    // The script applies str() to each header, so a missing one comes back as the text "None", not
    // as an empty string.
    static const QString script =
        QStringLiteral("import sys, json, base64, email\n"
                       "from email import policy\n"
                       "m = email.message_from_bytes(sys.stdin.buffer.read(), policy=policy.default)\n"
                       "parts = [{'type': p.get_content_type(), 'filename': p.get_filename() or '',\n"
                       "          'data': base64.b64encode(p.get_payload(decode=True) or b'').decode()}\n"
                       "         for p in m.walk() if not p.is_multipart()]\n"
                       "kinds = [p.get_content_type() for p in m.walk() if p.is_multipart()]\n"
                       "print(json.dumps({'from': str(m['From']), 'to': str(m['To']), 'reply_to': str(m['Reply-To']),\n"
                       "                  'subject': str(m['Subject']), 'parts': parts, 'multiparts': kinds}))\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    python.write(message);
    // The script reads to the end of its input, so without this it would wait until the timeout.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    // A failed expectation does not stop the function; output that is not JSON gives an empty
    // object.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QByteArray mailPartData(const QJsonObject& part)
{
    return QByteArray::fromBase64(part.value(QStringLiteral("data")).toString().toLatin1());
}
