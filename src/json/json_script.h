#pragma once

#include "json/json_value.h"

#include <QString>

class cStringBuilder;

// Evaluates a small script written as a JSON array into one output text. Texts are copied, nulls
// written as "null", and objects run their members as commands: "alert", "input", "switch", "set",
// "get", "if" and "return"; any other key becomes the placeholder "<%KEY(arguments)%>" for a later
// stage to fill. Arguments are scripts themselves, so commands nest.
//
// A value of the wrong kind (a number where a command object is needed, a text where named
// arguments are, a null placeholder argument, ...) throws core::VbError to the caller of Eval,
// and the output built so far is lost. Variables live as long as the instance.
class cJSONScript {
public:
    // At most this many evaluations run nested; the next one yields NestingExceeded instead.
    static constexpr int MaxNesting = 41;
    static inline const QString NestingExceeded = QStringLiteral("ERROR: Nesting level exceeded.");
    // At most this many characters are put together by one evaluation (its output, its nested outputs and the
    // values it sets, counted as they are built); past it, error 14 "Out of string space".
    static constexpr qsizetype MaxBuiltLength = qsizetype(8) * 1024 * 1024;

    // The output of the script; after a parse error, a message box shows the errors and the output
    // is empty. A top-level object runs as one command object.
    QString Eval(const QString& sJSON);
    // The output of one value: a text itself, null, true or false, a number in invariant form, a
    // command object's commands or a collection's elements in turn.
    QString ExecCommand(const JSON::Value& obj);

private:
    // Starts the count of built characters when a call from outside begins.
    class OutermostCall {
    public:
        explicit OutermostCall(cJSONScript& script);
        ~OutermostCall();
        OutermostCall(const OutermostCall&) = delete;
        OutermostCall& operator=(const OutermostCall&) = delete;

    private:
        cJSONScript& script_;
        bool outermost_;
    };

    QString runCommand(const QString& key, const JSON::Value& argument);
    void append(cStringBuilder& output, const QString& text);

    JSON::Dictionary variables_;
    int nesting_ = 0;
    qsizetype built_ = 0;
    bool evaluating_ = false;
};
