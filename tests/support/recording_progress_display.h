#pragma once

#include "platform/ui/progress_display.h"

#include "core/vb_error.h"

#include <QStringList>

#include <optional>
#include <utility>

// A progress window that records what it is asked to show, as "CartelInicio(title, cancel)",
// "CartelMostrar(line|line|line)" and "CartelCerrar()". It can raise an error at the first call whose record
// starts with a given text. Installs itself as the process-wide display for its lifetime.
class RecordingProgressDisplay : public ui::ProgressDisplay {
public:
    RecordingProgressDisplay()
    {
        ui::setProgressDisplayFactory([this]() -> ui::ProgressDisplay& { return *this; });
    }
    ~RecordingProgressDisplay() override { ui::setProgressDisplayFactory({}); }
    RecordingProgressDisplay(const RecordingProgressDisplay&) = delete;
    RecordingProgressDisplay& operator=(const RecordingProgressDisplay&) = delete;

    void failAt(const QString& callStart, core::VbError error)
    {
        failAt_ = callStart;
        error_.emplace(std::move(error));
    }

    void CartelInicio(const QString& Titulo, bool PermiteCancelar) override
    {
        record(QStringLiteral("CartelInicio(%1, %2)").arg(Titulo).arg(PermiteCancelar));
    }
    void CartelMostrar(bool& Cancelado, std::optional<core::Variant> L1, std::optional<core::Variant> l2,
                       std::optional<core::Variant> l3) override
    {
        QStringList lines;
        for (const auto& line : {L1, l2, l3})
            lines << (line ? line->toText() : QStringLiteral("-"));
        Cancelado = false;
        record(QStringLiteral("CartelMostrar(%1)").arg(lines.join(u'|')));
    }
    void CartelCerrar() override { record(QStringLiteral("CartelCerrar()")); }
    void LetSiempre_Visible(bool value) override { record(QStringLiteral("LetSiempre_Visible(%1)").arg(value)); }

    QStringList calls;

private:
    void record(const QString& call)
    {
        calls << call;
        if (error_ && call.startsWith(failAt_))
            throw *std::exchange(error_, std::nullopt);
    }

    QString failAt_;
    std::optional<core::VbError> error_;
};
