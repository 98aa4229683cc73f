#pragma once

#include <QProcess>
#include <QStringList>

// A loopback test server written in Python, run with Debian's interpreter (the one that has the python3-*
// packages the servers import). The script prints its port on its first line; the process is ended with
// the object (its own process only).
class LoopbackScript {
public:
    LoopbackScript() = default;
    ~LoopbackScript();
    LoopbackScript(const LoopbackScript&) = delete;
    LoopbackScript& operator=(const LoopbackScript&) = delete;

    // Starts the script (the first argument) and waits for its port; 0 when it did not start.
    int start(const QStringList& arguments);

private:
    QProcess process_;
};
