#pragma once

#include "platform/report/report_error.h"

namespace report {

// A formula that does not compile, with where (1-based) and at which token. The description reads
// "Error en la fórmula, posición 12, cerca de 'AMD': se esperaba ..." followed by the formula.
class FormulaError : public core::VbError {
public:
    FormulaError(int position, QString token, QString description)
        : core::VbError(FormulaSyntaxError, std::move(description), QStringLiteral("Brenvat report engine")),
          position_(position), token_(std::move(token))
    {}
    int position() const { return position_; }
    const QString& token() const { return token_; }

private:
    int position_;
    QString token_;
};

FormulaError formulaSyntaxError(const QString& formula, int position, const QString& token, const QString& reason);

} // namespace report
