#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace cashreport {

// The sections of a stored report configuration, in the order the text holds them.
enum class ConfigSection {
    EnabledFlags = 1,   // which filter controls stay usable
    PaymentMethods = 2, // payment-method codes to tick
    VoucherTypes = 3,   // voucher-type codes to tick
    OptionTicks = 4,    // tick states of the report options
};

// One token of the configuration text that acts on the window: its section, its 1-based place in that
// section and the token as written.
struct ConfigEffect {
    ConfigSection section;
    int position;
    QString token;

    bool operator==(const ConfigEffect&) const = default;
};

// The places that act in their section: eleven enabled flags, six option ticks (codes are not limited).
inline constexpr int EnabledFlagCount = 11;
inline constexpr int OptionTickCount = 6;

// Reads the configuration text into its effects, in token order. Every token ends at a "|" and is taken
// as written; a token "@" opens the next section. Tokens before the first "@", of a fifth or later section,
// and places past the ones that act are left out. A last token without its "|" still counts.
std::vector<ConfigEffect> readReportConfiguration(const QString& text);

// An enabled flag: true when the number at the token's start, after blanks, is not 0.
bool configFlag(const QString& token);

// An option's tick state: the token's leading number rounded half to even. VbError 380 for a value other
// than 0 (unticked), 1 (ticked) or 2 (greyed); VbError 6 when it does not fit an integer.
int configTick(const QString& token);

// True when a list entry ("EF  -EFECTIVO", "CB - COBRANZA") carries the code: the text before its first
// "-", blanks trimmed, equals the token without regard to case. A token with a blank before or after its
// code matches no entry.
bool entryHasCode(const QString& entry, const QString& token);

// The additional parameter's marker of a preset of unit, cash desk and date.
inline constexpr QStringView PresetMarker = u"@DESDECOMANDA";

// The code of a configured report in an additional parameter "CFG_<code>": the text after "CFG_", up to a
// preset ("CFG_1@DESDECOMANDA..."), which the start-up applies after the configuration.
QString configurationCode(const QString& parametro);

// The part of an additional parameter a preset reads: the whole parameter, but from the marker on after a
// configured report's "CFG_<code>".
QString presetText(const QString& parametro);

} // namespace cashreport
