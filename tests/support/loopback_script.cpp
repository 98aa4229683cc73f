/*
 * Runs one Python process per object and takes its port from the first line it prints.
 */
#include "support/loopback_script.h"

namespace {

constexpr int StartWaitMs = 20000;

} // namespace

LoopbackScript::~LoopbackScript()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(StartWaitMs);
    }
}

int LoopbackScript::start(const QStringList& arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!process_.waitForStarted(StartWaitMs))
        return 0;
    // Waits until a whole line is there; a timeout or an exit ends the loop, and text that is no
    // number gives 0.
    while (!process_.canReadLine() && process_.waitForReadyRead(StartWaitMs)) {
    }
    return QString::fromLatin1(process_.readLine()).trimmed().toInt();
}
