/*
 * Gives callers the progress display of the installed factory, or a silent one while the factory
 * is empty.
 */
#include "platform/ui/progress_display.h"

namespace ui {

namespace {

class SilentProgressDisplay : public ProgressDisplay {
public:
    void CartelInicio(const QString&, bool) override {}
    void CartelMostrar(bool& Cancelado, std::optional<core::Variant>, std::optional<core::Variant>,
                       std::optional<core::Variant>) override
    {
        // Written even here, so a task that tests the flag after each step carries on.
        Cancelado = false;
    }
    void CartelCerrar() override {}
    void LetSiempre_Visible(bool) override {}
};

ProgressDisplayFactory& installedFactory()
{
    static ProgressDisplayFactory factory;
    return factory;
}

} // namespace

void setProgressDisplayFactory(ProgressDisplayFactory factory)
{
    installedFactory() = std::move(factory);
}

ProgressDisplay& progressDisplay()
{
    // The factory runs at each request, so the display it returns must outlive the call.
    if (const ProgressDisplayFactory& factory = installedFactory())
        return factory();
    static SilentProgressDisplay silent;
    return silent;
}

} // namespace ui
