#pragma once

namespace forms {

// What the form theme asks of a toolbar control on a window (found by the type names "UtilVinto" and
// "UtilVintoBar"): take its theme again, then the colours of a toolbar theme (1 to 5).
class ThemedToolbar {
public:
    virtual void LetTheme(int value) = 0;
    virtual void ApplyColorStyle(int nStyle) = 0;

protected:
    ~ThemedToolbar() = default;
};

} // namespace forms
