#pragma once

#include <QString>

#include <vector>

namespace ado {

// What a connection sent, for tests: the text as the caller gave it and as the back end ran it.
class StatementLog {
public:
    struct Entry {
        QString text;
        QString sent;
    };

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The caller's texts only, in order.
    std::vector<QString> texts() const;
    void clear() { entries_.clear(); }

    void add(QString text, QString sent);

private:
    bool enabled_ = false;
    std::vector<Entry> entries_;
};

} // namespace ado
