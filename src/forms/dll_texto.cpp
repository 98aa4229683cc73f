/*
 * Serves data-entry windows whose text boxes are tied to record fields by name. The data field of
 * a box decides which value ClsAsignarDatos loads into it, which column limits it in
 * ClsLimitaTextos and whether ClsID finds it. ClsLimitaTextos also tags date boxes, and ClsDatosOk
 * later passes a box's tag and limit to the mask that judges each key. Absent fields and records
 * are passed over in silence, while other database errors end in a message box.
 */
#include "forms/dll_texto.h"

#include "forms/control_array.h"
#include "forms/control_kind.h"
#include "forms/formatting.h"
#include "forms/text_box_keys.h"
#include "forms/text_masks.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "db/db_dll.h"
#include "platform/ado/connection.h"
#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int VkReturn = 13;
constexpr int VkUp = 38;
constexpr int VkDown = 40;

// Text limits by ADO column type.
constexpr int LimiteTexto = 50000;
// The length of a date written as dd/mm/yyyy, the form in which ClsAsignarDatos shows periods.
constexpr int AnchoFecha = 10;

bool isDateType(long type)
{
    return type == ado::adDate || type == ado::adDBDate || type == ado::adDBTime || type == ado::adDBTimeStamp;
}
bool isTextType(long type)
{
    return type == ado::adChar || type == ado::adWChar || type == ado::adVarChar || type == ado::adLongVarChar
        || type == ado::adVarWChar;
}

// QWidget::focusNextPrevChild is protected; a member pointer taken through a subclass reaches it.
struct FocusChain : QWidget {
    // The pointer's type is that of a QWidget member, because the function is declared there, so
    // it can be called on a window that is no FocusChain.
    static void move(QWidget& window, bool next) { (window.*(&FocusChain::focusNextPrevChild))(next); }
};

// Some index between the first and the last element has no box.
bool hasGap(const Dll_Texto::Textos& texto)
{
    // Compares neighbours, so the list must be in index order: 0, 1, 3 has a gap because 3 is not
    // 1 + 1. A list of one box or none has no gap.
    for (qsizetype i = 1; i < texto.size(); ++i)
        if (forms::arrayIndex(*texto[i]) != forms::arrayIndex(*texto[i - 1]) + 1)
            return true;
    return false;
}

void clearText(QWidget& control)
{
    if (auto* line = qobject_cast<QLineEdit*>(&control))
        line->clear();
    else if (auto* edit = qobject_cast<QTextEdit*>(&control))
        edit->clear();
}

bool isInArrayFrom(const QWidget& control, int desde)
{
    // A negative index passes whatever `desde` is. Array members pass from `desde` on, so with 2
    // the elements 0 and 1 are spared.
    const int index = forms::arrayIndex(control);
    return index < 0 || index >= desde;
}

} // namespace

KorvaVinto2::Utilidades& Dll_Texto::util()
{
    if (!util_)
        util_ = std::make_unique<KorvaVinto2::Utilidades>();
    return *util_;
}

void Dll_Texto::ClsAsignarDatos(const Textos& texto, ado::Recordset& lrcs)
{
    try {
        // Only the position before the first row is tested here. A read that finds no current
        // record raises adErrNoCurrentRecord, which the outer handler takes as nothing to load.
        if (lrcs.Bof())
            return;
        for (QLineEdit* box : texto) {
            indice_ = static_cast<std::int16_t>(forms::arrayIndex(*box));
            campo_ = core::trim(forms::dataField(*box));
            if (campo_.isEmpty())
                continue;
            core::Variant value;
            try {
                value = util().ValorCampo(lrcs(campo_).Value());
            } catch (const core::VbError& e) {
                // A field that the record lacks leaves its box as it was and the loop goes on. Any
                // other error leaves the loop for the outer handler, and the boxes filled so far
                // keep their new text.
                if (e.number() == ado::adErrItemNotFound)
                    continue;
                throw;
            }
            const QString text = core::trim(value.toText());
            // The format follows from the field's name, not from the type of its column, so a new
            // period or amount field needs its name added here.
            if (core::equalsNoCase(campo_, u"PeriodoDesde") || core::equalsNoCase(campo_, u"PeriodoHasta")) {
                box->setText(core::format(value, u"dd/mm/yyyy"));
            } else if (core::equalsNoCase(campo_, u"Importe1") || core::equalsNoCase(campo_, u"Importe2")
                       || core::equalsNoCase(campo_, u"Importe3")) {
                std::int16_t ancho = 0;
                box->setText(ModGlobal::FmtMoneda(util().ValorMoneda(value), 2, true, ancho));
            } else {
                box->setText(text);
            }
        }
    } catch (const core::VbError& e) {
        if (e.number() == ado::adErrNoCurrentRecord)
            return;
        ui::prompter().msgBox(QStringLiteral("Error en AsignarDatos"), ui::vbCritical,
                              QStringLiteral("Aviso al programador"));
    }
}

void Dll_Texto::ClsTabindex(const Textos& texto, std::optional<int> Desde, std::optional<int> Hasta, int PrimerTab)
{
    int tab = PrimerTab;
    QWidget* previous = nullptr;
    for (QLineEdit* box : texto) {
        const int index = forms::arrayIndex(*box);
        if ((Desde && index < *Desde) || (Hasta && index > *Hasta))
            continue;
        // The number grows only for elements inside the range, so the numbers are consecutive:
        // with Desde 2 and PrimerTab 5, element 2 gets 5 and element 3 gets 6.
        box->setProperty("TabIndex", tab++);
        // Qt keeps the tab order as a chain and ignores the property, so each box is linked behind
        // the one before it. The first box has no predecessor and keeps its place in the chain.
        if (previous)
            QWidget::setTabOrder(previous, box);
        previous = box;
    }
}

void Dll_Texto::ClsLimitaTextos(const Textos& texto, const QString& NombreTabla, const QString& conexion)
{
    const QString titulo = QStringLiteral("Aviso al operador");
    try {
        DB_Dll& db = ModGlobal::gDB();
        // The session's connection is used when it is open and `conexion` equals its connection
        // string or the name of its database. Otherwise a local connection is opened for this call
        // alone.
        const bool sesion = db.gCnn.exists() && db.gCnn->State() != ado::adStateClosed
            && (core::equalsNoCase(core::trim(conexion), core::trim(db.gCnn->ConnectionString()))
                || core::equalsNoCase(core::trim(conexion), core::trim(db.gDBName)));
        ado::Connection propia;
        if (!sesion)
            propia.Open(conexion);
        ado::Connection& cnn = sesion ? db.gCnn.get() : propia;
        // The restrictions are catalog, schema and table name in this order. The first two are
        // left empty, so only the table name narrows the result.
        ado::Recordset columnas =
            cnn.OpenSchema(ado::adSchemaColumns, {core::Variant(), core::Variant(), core::trim(NombreTabla)});
        // Tested before the first box is changed, so an array with a gap keeps all its limits. A
        // table without columns gives no message.
        if (!columnas.Eof() && hasGap(texto)) {
            ui::prompter().msgBox(
                QStringLiteral("Error en ClsLimitaTextos, falta un elemento de la matriz de controles"), ui::vbCritical,
                titulo);
            return;
        }
        for (; !columnas.Eof(); columnas.MoveNext()) {
            const QString nombre = core::trim(columnas(QStringLiteral("COLUMN_NAME")).Value().toText());
            const long tipo = core::cLng(columnas(QStringLiteral("DATA_TYPE")).Value());
            const core::Variant size = columnas(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value();
            // All boxes are searched for each column, so several boxes bound to the same column
            // all get its limit.
            for (QLineEdit* box : texto) {
                if (!core::equalsNoCase(core::trim(forms::dataField(*box)), nombre))
                    continue;
                if (isDateType(tipo)) {
                    forms::setMaxLength(*box, AnchoFecha);
                    forms::setTag(*box, QStringLiteral("FECHA"));
                } else if (isTextType(tipo)) {
                    // A null size counts as 0. The minimum is taken on doubles, before the cast to
                    // int, so a size of 2147483647 becomes 50000 and a larger one cannot overflow.
                    const double defined = size.isNull() ? 0 : size.toDouble();
                    forms::setMaxLength(*box, static_cast<int>(std::min<double>(defined, LimiteTexto)));
                } else if (tipo == ado::adLongVarWChar) {
                    forms::setMaxLength(*box, LimiteTexto);
                } else {
                    // Types that are neither dates nor text, such as numbers, get 0 instead of a
                    // width from the table.
                    forms::setMaxLength(*box, 0);
                }
            }
        }
    } catch (const core::VbError& e) {
        // A schema result without one of the three columns read above ends the work without a
        // message. Limits already set stay.
        if (e.number() == ado::adErrItemNotFound)
            return;
        ui::prompter().msgBox(QStringLiteral("Error en ClsLimitaTextos") + QStringLiteral("\r\n") + e.description(),
                              ui::vbCritical, titulo);
    }
}

void Dll_Texto::ClsInicializa(QWidget& Formular, int Desde, const QString& NombreLabel,
                              const std::optional<QString>& SoloObjeto)
{
    // The search goes through the whole tree, so controls inside frames and tabs are reached too.
    for (QWidget* control : Formular.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (SoloObjeto) {
            // The members of a control array share one object name, so all that match are cleared.
            // In this mode the fixed names further down play no part, and Desde holds back text
            // boxes only.
            if (!core::equalsNoCase(name, *SoloObjeto))
                continue;
            if (forms::isKind(*control, u"TextBox")) {
                if (isInArrayFrom(*control, Desde))
                    clearText(*control);
            } else if (auto* label = qobject_cast<QLabel*>(control)) {
                label->clear();
            } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
                // An exclusive group keeps one button on; the suite's option buttons can all be off.
                const bool exclusive = option->autoExclusive();
                option->setAutoExclusive(false);
                option->setChecked(false);
                option->setAutoExclusive(exclusive);
            } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
                check->setCheckState(Qt::Unchecked);
            }
            continue;
        }
        if (forms::isKind(*control, u"TextBox")) {
            if (core::equalsNoCase(name, u"txtfields")) {
                // Of the fixed names only txtfields heeds Desde; the boxes in the next branch are
                // cleared whatever their index.
                if (isInArrayFrom(*control, Desde))
                    clearText(*control);
            } else if (core::equalsNoCase(name, u"BrwTxt") || core::equalsNoCase(name, u"BrwtxtAux")
                       || core::equalsNoCase(name, u"TxtTotal") || core::equalsNoCase(name, u"TxtFieldsAux")) {
                clearText(*control);
            }
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            // NombreLabel adds one label name to the three fixed ones.
            if (core::equalsNoCase(name, u"lblDesc") || core::equalsNoCase(name, u"lblDetalle")
                || core::equalsNoCase(name, u"lblDescripcion") || core::equalsNoCase(name, NombreLabel))
                label->clear();
        }
    }
}

bool Dll_Texto::ClsValidar(std::int16_t KeyCode)
{
    return KeyCode == VkReturn || KeyCode == VkUp || KeyCode == VkDown;
}

void Dll_Texto::ClsKeyDown(QWidget& origen, const core::Variant& KeyCode)
{
    int key = 0;
    try {
        // A value that cannot be converted to a number is treated as a key of no interest, not as
        // an error.
        key = core::cInt(KeyCode);
    } catch (const core::VbError&) {
        return;
    }
    if (key != VkReturn && key != VkDown && key != VkUp)
        return;
    const bool next = key != VkUp;
    // Moved once the key event has ended, as a keystroke put into the input queue would arrive.
    QPointer<QWidget> window = origen.window();
    // The queued call runs when control is back in the event loop. The QPointer turns null if the
    // window is destroyed before then, and nothing is moved.
    QMetaObject::invokeMethod(
        window,
        [window, next] {
            if (window)
                FocusChain::move(*window, next);
        },
        Qt::QueuedConnection);
}

void Dll_Texto::ClsDatosOk(QLineEdit& Textos, std::int16_t& KeyAscii)
{
    // The key passes through an unsigned type so that codes above 32767, negative in an int16,
    // reach the mask as their real value: -1 becomes 65535. The cast at the end turns the result
    // back the same way.
    const forms::MaskState result = forms::applyTextMask(
        forms::tagOf(Textos), forms::maskedBox(Textos, static_cast<std::uint16_t>(KeyAscii)), forms::maxLength(Textos));
    forms::showMasked(Textos, result);
    KeyAscii = static_cast<std::int16_t>(result.key);
}

QString Dll_Texto::SimboloDec()
{
    return QString(forms::decimalSymbol());
}

std::int16_t Dll_Texto::ClsID(const QString& NombreField, const Textos& texto, bool MostrarError)
{
    // The first match wins. 0 is also the index of a real element, so a result of 0 alone does not
    // prove that the field was found.
    for (QLineEdit* box : texto)
        if (core::equalsNoCase(forms::dataField(*box), NombreField))
            return static_cast<std::int16_t>(forms::arrayIndex(*box));
    if (MostrarError)
        ui::prompter().msgBox(QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: ") + NombreField, ui::vbCritical,
                              QStringLiteral("AVISO AL PROGRAMADOR"));
    return 0;
}

void Dll_Texto::ClsEnfoque(QLineEdit& Textos, bool Sel)
{
    const QString trimmed = core::trim(Textos.text());
    if (Sel && !trimmed.isEmpty())
        Textos.setSelection(0, static_cast<int>(trimmed.size()));
}

namespace ModGlobal {

Dll_Texto& gDllTexto()
{
    static Dll_Texto instance;
    return instance;
}

} // namespace ModGlobal
