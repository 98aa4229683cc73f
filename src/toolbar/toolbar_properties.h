#pragma once

#include "core/variant.h"
#include "toolbar/toolbar_model.h"

#include <QString>

namespace toolbar {

class PropertyStore;

// The public properties of the toolbar controls: getters by the property's name, writes by "Let" and the
// name. Every write ends with a property-changed notice naming the property (unless the table of the
// property says otherwise); aliases read and write one setting. Widget-free.
class ToolbarProperties : public ToolbarModel {
public:
    ToolbarProperties(ToolbarKind kind, ToolbarObserver& observer);

    // A new instance's starting values, with the context's style.
    void UserControl_InitProperties();
    // The stored properties: written whole, read back with the style of the context, the icon folder of
    // the settings file and the item states applied to the default items.
    void UserControl_WriteProperties(PropertyStore& store) const;
    void UserControl_ReadProperties(const PropertyStore& store);
    // Caption font, icons and layout again.
    void ActualizarBotones();
    // The caption font named in the settings file for the context's user and database.
    void ApplyCaptionFont();
    // The style the settings file gives the control's context (1..5).
    int ContextStyle() const;

    // The 48 item-state properties by name ("NuevoEnabled", "consultarVisible", ...; any letter case).
    // Reading or writing loads the default items into an empty control. An unknown name is VbError 438;
    // a value that is not a Boolean is VbError 13 (nothing changes, no notice).
    core::Variant ItemStateProperty(const QString& name);
    void LetItemStateProperty(const QString& name, const core::Variant& value);

    bool ImpresoraCheckable() const { return settings().ImpresoraCheckable; }
    void LetImpresoraCheckable(bool value);
    bool ImpresoraChecked() const { return settings().ImpresoraChecked; }
    void LetImpresoraChecked(bool value);
    bool CompartirCheckable() const { return settings().CompartirCheckable; }
    void LetCompartirCheckable(bool value);
    bool CompartirChecked() const { return settings().CompartirChecked; }
    void LetCompartirChecked(bool value);
    float GroupGap() const { return settings().GroupGap; }
    void LetGroupGap(float value);
    QString GroupBreakAfterTag() const { return settings().GroupBreakAfterTag; }
    void LetGroupBreakAfterTag(const QString& value);
    QString GroupBreakTag() const { return settings().GroupBreakAfterTag; }
    void LetGroupBreakTag(const QString& value);
    bool ShowCaptions() const { return settings().ShowCaptions; }
    void LetShowCaptions(bool value);
    bool MostrarTitulo() const { return settings().ShowCaptions; }
    void LetMostrarTitulo(bool value);
    core::Variant ConTitulo() const { return settings().ShowCaptions; }
    void LetConTitulo(const core::Variant& value);
    bool Horizontal() const { return settings().Horizontal; }
    void LetHorizontal(bool value);
    bool ModoHorizontal() const { return settings().Horizontal; }
    void LetModoHorizontal(bool value);
    bool AutoOrientacion() const { return settings().AutoOrientacion; }
    void LetAutoOrientacion(bool value);
    // The control-wide Enabled: a disabled control ignores the mouse (not KeyAnalisis) and paints its
    // items disabled.
    core::Variant Enabled() const { return settings().Enabled; }
    void LetEnabled(const core::Variant& value);
    float ItemHeight() const { return settings().ItemHeight; }
    void LetItemHeight(float value);
    float ItemGap() const { return settings().ItemGap; }
    void LetItemGap(float value);
    float TopOffset() const { return settings().TopOffset; }
    void LetTopOffset(float value);
    float TopBotones() const { return settings().TopOffset; }
    void LetTopBotones(float value);
    float IconSize() const { return settings().IconSize; }
    void LetIconSize(float value);
    int IconPx() const { return settings().IconPx; }
    void LetIconPx(int value);
    int TamanoIcono() const { return settings().IconPx; }
    void LetTamanoIcono(int value);
    QString ImageFolder() const { return settings().ImageFolder; }
    void LetImageFolder(const QString& value);
    bool DebugMode() const { return settings().DebugMode; }
    void LetDebugMode(bool value);
    QString ContextUserName() const { return settings().ContextUserName; }
    void LetContextUserName(const QString& value);
    QString ContextDbName() const { return settings().ContextDbName; }
    void LetContextDbName(const QString& value);
    bool EstiloVSCode() const { return settings().EstiloVSCode; }
    void LetEstiloVSCode(bool value);
    int Estilo() const { return settings().Style; }
    void LetEstilo(int value);
    int Theme() const { return settings().Style; }
    // The value is not used: the style is resolved again from the context.
    void LetTheme(int value);
    core::OleColor NormalBackColor() const { return settings().NormalBackColor; }
    void LetNormalBackColor(core::OleColor value);
    core::OleColor ActiveBackColor() const { return settings().ActiveBackColor; }
    void LetActiveBackColor(core::OleColor value);
    core::OleColor ActiveBarColor() const { return settings().ActiveBarColor; }
    void LetActiveBarColor(core::OleColor value);

protected:
    // UtilVinto only.
    bool SoloTitulo() const { return settings().SoloTitulo; }
    void LetSoloTitulo(bool value);
    float ButtonGap() const { return settings().ItemGap; }
    void LetButtonGap(float value);
    float SeparacionBotones() const { return settings().ItemGap; }
    void LetSeparacionBotones(float value);

    // TBarRep only: kept, read back, and nothing else.
    core::Variant MensajesVisible() const { return settings().MensajesVisible; }
    void LetMensajesVisible(const core::Variant& value);
    core::Variant MensajeEnabled() const { return settings().MensajeEnabled; }
    void LetMensajeEnabled(const core::Variant& value);

    void notify(const QString& name) { observer().onPropertyChanged(name); }
    // The style of the context, normalised and applied.
    void applyContextStyle();
    // Writes that load, convert and notify as the item-state family does.
    core::Variant GetItemEnabledProp(const QString& key);
    core::Variant GetItemVisibleProp(const QString& key);
    void LetItemEnabledProp(const QString& key, const core::Variant& value, const QString& name);
    void LetItemVisibleProp(const QString& key, const core::Variant& value, const QString& name);

private:
    void readSettings(const PropertyStore& store);
    void WriteItemStates(PropertyStore& store) const;
    void ReadItemStates(const PropertyStore& store);
    void setCheckable(bool& checkable, bool& checked, bool value, const QString& name);
    void setChecked(bool checkable, bool& checked, bool value, const QString& name);
    void storeAndRelayout(bool& setting, bool value, const QString& name);
};

} // namespace toolbar
