/*
 * Saves the state of a window's controls, with the window's place and size, as rows of
 * TA_CONFIG_FORM, and later restores text boxes, check boxes, option buttons, combos, data grids
 * and the window itself. Saving walks the controls and gathers rows in a RowWriter inside one
 * transaction; restoring reads the rows into StoredValues, from which Restore serves each control.
 * Both sides must build the key of type, name, data field and property alike. Templates are the
 * same kind of rows under a suffix with "@" and without a user, and the combo CboPlantilla lists
 * them.
 */
#include "forms/form_state.h"

#include "forms/check_value.h"
#include "forms/control_array.h"
#include "forms/control_kind.h"

#include "session/suite_objects.h"
#include "state/session_state.h"

#include "db/db_dll.h"

#include "platform/sys/screen_metrics.h"

#include "core/text.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include "core/vb_error.h"

namespace ModGlobal {

namespace {

// SQL Server accepts at most 1000 rows in one VALUES list, so this must not grow beyond that.
constexpr int BatchRows = 500;
constexpr int MinimumSize = 3500; // twips

// The stored words are the same in every user language, and booleanOf reads them back.
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// FORMULARIO and USUARIO of the window's rows for a suffix.
struct Owner {
    QString formulario;
    QString usuario;
};

Owner ownerOf(const QWidget& ventana, const QString& sufijo)
{
    // A suffix with "@" marks a template, whose rows belong to no user. Window "FrmX" with suffix
    // "@Ventas@Enero" gives FORMULARIO "FrmX@Ventas@Enero" and an empty USUARIO, while an empty
    // suffix gives "FrmX" and the logged-in user.
    return {ventana.objectName() + sufijo, sufijo.contains(u'@') ? QString() : gUsuarioLogeado};
}

// Widgets inside a control (an editable combo's box, an item view's viewport) are not controls themselves.
bool isControl(const QWidget& widget, const QWidget& ventana)
{
    // Rows are found again by object name, so a widget without one cannot be stored. Names that
    // start with "qt_" are those Qt gives to its own inner widgets.
    if (widget.objectName().isEmpty() || widget.objectName().startsWith(u"qt_"))
        return false;
    // The climb stops at the window, so whatever the window itself is embedded in does not matter.
    for (const QWidget* up = widget.parentWidget(); up && up != &ventana; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractItemView*>(up)
            || qobject_cast<const QAbstractSpinBox*>(up) || forms::isKind(*up, u"ZRDBGRID"))
            return false;
    }
    return true;
}

QList<QWidget*> controlsOf(const QWidget& ventana)
{
    QList<QWidget*> controls;
    for (QWidget* widget : ventana.findChildren<QWidget*>()) {
        if (isControl(*widget, ventana))
            controls.append(widget);
    }
    return controls;
}

QString boxText(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    // Only the plain text is kept; formatting in a QTextEdit is lost in a save and restore.
    if (const auto* edit = qobject_cast<const QTextEdit*>(&box))
        return edit->toPlainText();
    return {};
}

void setBoxText(QWidget& box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->setText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(&box))
        edit->setPlainText(text);
}

using forms::checkValue;
using forms::setCheckValue;

// The data-field part of a check box or option button: the index of an array member, else `otherwise`.
QString memberPart(const QWidget& control, const QString& otherwise)
{
    // Members of an array share type and name, so their index is what keeps their keys apart.
    // Saving and restoring both call this, each with the same `otherwise` for a given type.
    return gUtil().EsArregloControles(&control) ? QString::number(forms::arrayIndex(control)) : otherwise;
}

// The data grid's inner flex grid: its first table view.
QTableView* innerGrid(const QWidget& grid)
{
    return grid.findChild<QTableView*>();
}

int gridColumns(const QTableView& table)
{
    return table.model() ? table.model()->columnCount() : 0;
}

// "Txtfields"(0) bound to a code or an ID column keeps no state.
bool excludedTextBox(const QWidget& box)
{
    if (!core::equalsNoCase(box.objectName(), u"Txtfields") || forms::arrayIndex(box) != 0)
        return false;
    // The whole field name is compared with Codigo and Cuenta, but only the first two letters with
    // ID, so a field such as "IDCliente" is excluded too.
    const QString field = forms::dataField(box);
    return gUtil().EstaEnLista(field, {QStringLiteral("Codigo"), QStringLiteral("Cuenta")})
        || gUtil().EstaEnLista(field.left(2), {QStringLiteral("ID")});
}

// The rows of one save, sent in INSERTs of at most 500 rows; the first refused statement stops it.
class RowWriter {
public:
    // Rows are queued by add(), which sends full batches on its own. The caller must end with
    // send(), or the last partial batch is never written.
    RowWriter(const Owner& owner, const QString& nombreControl) : owner_(owner), nombreControl_(nombreControl) {}

    void add(const QString& tipo, const QString& nombre, const QString& dataField, const QString& propiedad,
             const QString& valor)
    {
        if (failed_)
            return;
        // The filter may be a control's name or a type: "ComboBox" lets the rows of all combo
        // boxes through. An empty filter admits everything.
        if (!nombreControl_.isEmpty() && !core::equalsNoCase(nombreControl_, tipo)
            && !core::equalsNoCase(nombreControl_, nombre))
            return;
        const KorvaVinto2::Utilidades& util = gUtil();
        DB_Dll& db = gDB();
        // The order must be that of the column list in send(). All values but the last are fitted
        // to a width; `valor` goes in whole.
        const QStringList fields{util.AlineaIzquierda(owner_.formulario, 100),
                                 util.AlineaIzquierda(owner_.usuario, 50),
                                 util.AlineaIzquierda(tipo, 50),
                                 util.AlineaIzquierda(nombre, 50),
                                 util.AlineaIzquierda(propiedad, 50),
                                 util.AlineaIzquierda(dataField, 50),
                                 valor};
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(db.SQLValue(field));
        batch_.append(u'(' + quoted.join(u',') + u')');
        // The result can be ignored because failed_ remembers it. With 1200 rows, two batches of
        // 500 leave from here and the last 200 with the caller's send().
        if (batch_.size() == BatchRows)
            send();
    }

    // Sends what is gathered; false once a statement was refused.
    bool send()
    {
        // After a failure nothing more is sent, and the gathered rows are dropped all the same. An
        // empty batch is no failure, so a window without rows to store still succeeds.
        if (!failed_ && !batch_.isEmpty())
            failed_ = !run(
                QStringLiteral(
                    "INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ")
                + batch_.join(u','));
        batch_.clear();
        return !failed_;
    }

    static bool run(const QString& statement)
    {
        DB_Dll& db = gDB();
        db.EjecutaConsultaSQL(statement, nullptr, nullptr);
        // Success is judged by the connection's Errors collection, which must be empty after the
        // statement.
        return db.gCnn->Errors().Count() == 0;
    }

private:
    // Held by reference, so the Owner must outlive the writer.
    const Owner& owner_;
    QString nombreControl_;
    QStringList batch_;
    bool failed_ = false;
};

void writeControl(RowWriter& rows, QWidget& control, bool listItems)
{
    // The type name picks the branch and the cast then checks the widget's class. A check box,
    // option button or combo of another class is stored with an empty value, and a type without a
    // branch stores nothing.
    const QString tipo = forms::controlKind(control);
    const QString nombre = control.objectName();
    const auto is = [&](QStringView kind) { return core::equalsNoCase(tipo, kind); };
    if (is(u"TEXTBOX")) {
        if (!excludedTextBox(control))
            rows.add(tipo, nombre, forms::dataField(control), QStringLiteral("Text"), boxText(control));
    } else if (is(u"CHECKBOX")) {
        const auto* box = qobject_cast<QCheckBox*>(&control);
        rows.add(tipo, nombre, memberPart(control, forms::dataField(control)), QStringLiteral("Value"),
                 box ? QString::number(checkValue(*box)) : QString());
    } else if (is(u"OPTIONBUTTON")) {
        const auto* option = qobject_cast<QRadioButton*>(&control);
        rows.add(tipo, nombre, memberPart(control, nombre), QStringLiteral("Value"),
                 option ? boolText(option->isChecked()) : QString());
    } else if (is(u"COMBOBOX")) {
        const auto* combo = qobject_cast<QComboBox*>(&control);
        rows.add(tipo, nombre, forms::dataField(control), QStringLiteral("ListIndex"),
                 combo ? QString::number(combo->currentIndex()) : QString());
    } else if (is(u"LISTBOX")) {
        const auto* list = qobject_cast<QListWidget*>(&control);
        // Items are written only on request. Each gives a List and a Selected row under keys that
        // all items share, so the order of the rows is what ties the nth text to the nth
        // selection.
        if (!listItems || !list)
            return;
        for (int i = 0; i < list->count(); ++i) {
            rows.add(tipo, nombre, forms::dataField(control), QStringLiteral("List"), list->item(i)->text());
            rows.add(tipo, nombre, forms::dataField(control), QStringLiteral("Selected"),
                     boolText(list->item(i)->isSelected()));
        }
    } else if (is(u"LISTVIEW")) {
        const auto* tree = qobject_cast<QTreeView*>(&control);
        if (!tree || !tree->model())
            return;
        const QAbstractItemModel& model = *tree->model();
        const int columns = model.columnCount();
        const auto title = [&](int c) { return model.headerData(c, Qt::Horizontal).toString(); };
        // Widths are stored in twips, not pixels, so they do not depend on the resolution of the
        // screen. The column's title takes the place of the data field and tells the columns
        // apart.
        for (int c = 0; c < columns; ++c)
            rows.add(tipo, nombre, title(c), QStringLiteral("ColWidth"),
                     QString::number(sys::pixelsToTwipsX(tree->columnWidth(c))));
        for (int c = 0; c < columns; ++c)
            rows.add(tipo, nombre, title(c), QStringLiteral("ColPosition"),
                     QString::number(tree->header()->visualIndex(c) + 1));
    } else if (is(u"ZRDBGRID")) {
        // Both settings are read as properties by name; a grid that lacks one stores an empty
        // text.
        rows.add(tipo, nombre, {}, QStringLiteral("PageSize"), control.property("PageSize").toString());
        rows.add(tipo, nombre, {}, QStringLiteral("CamposSel"), control.property("CamposSel").toString());
        if (const QTableView* table = innerGrid(control)) {
            const int cols = gridColumns(*table);
            // All widths share one key, so a column is known only by the order of its row. The
            // last column is written as 0: four columns give three real widths and "0", in line
            // with applyGrid, which sets the last one to 0.
            for (int c = 0; c < cols; ++c)
                rows.add(tipo, nombre, {}, QStringLiteral("ColWidth"),
                         c == cols - 1 ? QStringLiteral("0")
                                       : QString::number(sys::pixelsToTwipsX(table->columnWidth(c))));
        }
    }
}

// The window's own rows carry this name both as type and as control name, and restoreWindow looks
// them up in the same way.
QString windowKeyPart(const QWidget& ventana)
{
    return ventana.objectName();
}

} // namespace

void GrabaConfigForm(QWidget& ventana, const QString& sufijo, const QString& nombreControl, bool listItems)
{
    const Owner owner = ownerOf(ventana, sufijo);
    DB_Dll& db = gDB();
    // The lengths 100 and 50 are those that RowWriter::add and readStored use for the same
    // columns; a change in one place must be made in all three.
    QString borrado = QStringLiteral("DELETE TA_CONFIG_FORM WHERE FORMULARIO = ")
        + db.SQLValue(owner.formulario.left(100)) + QStringLiteral(" AND USUARIO= ")
        + db.SQLValue(owner.usuario.left(50));
    // With a control name only the rows of that name are replaced, and the rest of the window's
    // saved state stays.
    if (!nombreControl.isEmpty())
        borrado += QStringLiteral(" and Nombre = ") + db.SQLValue(nombreControl);

    // The delete and the inserts stand or fall together, so a refused save keeps the rows it would replace.
    try {
        // If no transaction can be started the save ends here, before anything is deleted.
        db.gCnn->BeginTrans();
    } catch (const core::VbError&) {
        return;
    }
    RowWriter rows(owner, nombreControl);
    bool ok = RowWriter::run(borrado);
    if (ok) {
        for (QWidget* control : controlsOf(ventana))
            writeControl(rows, *control, listItems);
        // Place and size are kept only in the plain save; a save under a suffix holds control
        // values alone.
        if (sufijo.isEmpty()) {
            const QString name = windowKeyPart(ventana);
            // geometry() leaves out the title bar and borders, as does setGeometry() in
            // restoreWindow, so the window does not creep by their size with each save and
            // restore.
            const QRect frame = ventana.geometry();
            rows.add(name, name, {}, QStringLiteral("Top"), QString::number(sys::pixelsToTwipsY(frame.y())));
            rows.add(name, name, {}, QStringLiteral("Left"), QString::number(sys::pixelsToTwipsX(frame.x())));
            rows.add(name, name, {}, QStringLiteral("Width"), QString::number(sys::pixelsToTwipsX(frame.width())));
            rows.add(name, name, {}, QStringLiteral("Height"), QString::number(sys::pixelsToTwipsY(frame.height())));
        }
        // Sends the last partial batch. It also returns false when an earlier batch was refused,
        // which leads to the rollback.
        ok = rows.send();
    }
    try {
        if (ok)
            db.gCnn->CommitTrans();
        else
            db.gCnn->RollbackTrans();
    } catch (const core::VbError&) {
    }
}

namespace {

// The stored values of one FORMULARIO and USUARIO by control key, each key's values in ID order.
class StoredValues {
public:
    static QString key(const QString& tipo, const QString& nombre, const QString& dataField, const QString& propiedad)
    {
        // Trimming and upper case make the lookup independent of padding and case: "TextBox",
        // "txtFields", "Nombre " and "Text" give "TEXTBOX|TXTFIELDS|NOMBRE|TEXT".
        return QStringList{core::trim(tipo), core::trim(nombre), core::trim(dataField), core::trim(propiedad)}
            .join(u'|')
            .toUpper();
    }

    // Values under one key line up in the order of the calls, so rows must be added in ID order. A
    // key comes into being only with a value, which is why callers may take first() of a list they
    // find.
    void add(const QString& k, const QString& valor) { values_[k].append(valor); }

    const QStringList* find(const QString& k) const
    {
        // The pointer leads into the hash and may dangle after another add(), so all rows must be
        // read before the first lookup.
        const auto it = values_.constFind(k);
        return it == values_.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, QStringList> values_;
};

// Reads the rows; false when the query or the reading failed.
bool readStored(const Owner& owner, StoredValues& stored)
{
    DB_Dll& db = gDB();
    const KorvaVinto2::Utilidades& util = gUtil();
    // The sorting by ID is needed for keys with several values, above all the column widths of a
    // grid, which carry no column number.
    const QString statement =
        QStringLiteral("SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) WHERE "
                       "FORMULARIO = ")
        + db.SQLValue(util.AlineaIzquierda(owner.formulario, 100)) + QStringLiteral(" AND USUARIO = ")
        + db.SQLValue(util.AlineaIzquierda(owner.usuario, 50)) + QStringLiteral(" ORDER BY ID");
    ado::Recordset rows;
    try {
        db.AbrirRecordset(statement, rows, nullptr, 0, 1, -1, true);
        // State 0 is a closed record set: the query gave nothing to read, which counts as a
        // failure and not as an empty result.
        if (rows.State() == 0)
            return false;
        const auto text = [&](const char* name) {
            return util.ValorCampo(rows(QString::fromLatin1(name)).Value()).toText();
        };
        for (; !rows.Eof(); rows.MoveNext())
            stored.add(StoredValues::key(text("TipoObjeto"), text("Nombre"), text("DataField"), text("Propiedad")),
                       text("valor"));
    } catch (const core::VbError&) {
        // Rows read before the error remain in `stored`, so the caller must not use it when the
        // result is false.
        db.CierraRecordset(rows);
        return false;
    }
    db.CierraRecordset(rows);
    return true;
}

// A value that the control refuses; the restore goes on with the next control.
struct Refused {};

int numberOf(const QString& text)
{
    bool ok = false;
    // Reads a double and cuts off the decimals, so "12.7" gives 12. An empty or non-numeric text
    // is refused instead of counting as 0.
    const double value = core::trim(text).toDouble(&ok);
    if (!ok)
        throw Refused{};
    return static_cast<int>(value);
}

bool booleanOf(const QString& text)
{
    // Takes the words in any case, then any number: "-1" is true and "0" false. An empty text
    // reaches numberOf and is refused.
    const QString value = core::trim(text);
    if (core::equalsNoCase(value, u"True"))
        return true;
    if (core::equalsNoCase(value, u"False"))
        return false;
    return numberOf(value) != 0;
}

// Puts stored values back into one control at a time. It keeps a reference to the StoredValues,
// which must outlive it, and a control without a stored value stays as it is.
class Restore {
public:
    Restore(const StoredValues& stored, const QString& filter) : stored_(stored), filter_(filter) {}

    // The first stored value of the control's key, when the filter lets the control through.
    const QStringList* lookUp(const QWidget& control, const QString& tipo, const QString& dataField,
                              const QString& propiedad) const
    {
        // Here the filter is compared with the control's name alone, not with its type.
        if (!filter_.isEmpty() && !core::equalsNoCase(filter_, control.objectName()))
            return nullptr;
        return stored_.find(StoredValues::key(tipo, control.objectName(), dataField, propiedad));
    }

    void apply(QWidget& control) const
    {
        const QString tipo = forms::controlKind(control);
        const auto is = [&](QStringView kind) { return core::equalsNoCase(tipo, kind); };
        if (is(u"TEXTBOX")) {
            // Each branch must pass the same data-field part and property name that writeControl
            // stored, or the value is not found.
            if (const QStringList* v = lookUp(control, tipo, forms::dataField(control), QStringLiteral("Text")))
                setBoxText(control, core::trim(v->first()));
        } else if (is(u"CHECKBOX")) {
            auto* box = qobject_cast<QCheckBox*>(&control);
            const QString part = memberPart(control, forms::dataField(control));
            if (const QStringList* v = lookUp(control, tipo, part, QStringLiteral("Value")); v && box)
                setCheckValue(*box, numberOf(v->first()));
        } else if (is(u"OPTIONBUTTON")) {
            auto* option = qobject_cast<QRadioButton*>(&control);
            const QString part = memberPart(control, control.objectName());
            if (const QStringList* v = lookUp(control, tipo, part, QStringLiteral("Value")); v && option)
                option->setChecked(booleanOf(v->first()));
        } else if (is(u"COMBOBOX")) {
            auto* combo = qobject_cast<QComboBox*>(&control);
            // The index of the template combo refers to the list of templates. Setting it here
            // would change the choice of template while that template is being applied.
            if (!combo || core::equalsNoCase(control.objectName(), u"CboPlantilla"))
                return;
            if (const QStringList* v = lookUp(control, tipo, forms::dataField(control), QStringLiteral("ListIndex"))) {
                const int index = numberOf(v->first());
                // With three items a stored 3 is refused and 2 is selected, while 0 and -1 leave
                // the present selection alone.
                if (index >= combo->count())
                    throw Refused{};
                if (index > 0)
                    combo->setCurrentIndex(index);
            }
        } else if (is(u"ZRDBGRID")) {
            applyGrid(control, tipo);
        }
    }

private:
    void applyGrid(QWidget& grid, const QString& tipo) const
    {
        // The two properties are set before the widths, so the column count is checked against the
        // grid as they leave it.
        if (const QStringList* v = lookUp(grid, tipo, {}, QStringLiteral("PageSize")))
            grid.setProperty("PageSize", core::trim(v->first()));
        if (const QStringList* v = lookUp(grid, tipo, {}, QStringLiteral("CamposSel")))
            grid.setProperty("CamposSel", core::trim(v->first()));
        const QStringList* widths = lookUp(grid, tipo, {}, QStringLiteral("ColWidth"));
        QTableView* table = innerGrid(grid);
        if (!widths || !table)
            return;
        int column = 0;
        for (; column < widths->size(); ++column) {
            QApplication::processEvents();
            // The events run just before may change the model, so the column count is read again
            // for each width. A surplus width ends the work on this grid, and the widths already
            // set stay.
            if (column >= gridColumns(*table))
                throw Refused{};
            table->setColumnWidth(column, sys::twipsToPixelsX(numberOf(widths->at(column))));
        }
        // The last column that got a width is set to 0 whatever was stored for it: with four
        // widths that is column 3.
        if (column > 0)
            table->setColumnWidth(column - 1, 0);
    }

    const StoredValues& stored_;
    QString filter_;
};

// The fixed border styles keep their size.
bool fixedSize(const QWidget& ventana)
{
    return ventana.minimumSize() == ventana.maximumSize();
}

void restoreWindow(QWidget& ventana, const StoredValues& stored)
{
    const QString name = windowKeyPart(ventana);
    // Gives the stored number in twips, or `current` when there is no row or its text is not a
    // number, so each measure falls back by itself.
    const auto value = [&](const char* propiedad, int current) {
        const QStringList* v = stored.find(StoredValues::key(name, name, {}, QString::fromLatin1(propiedad)));
        if (!v)
            return current;
        bool ok = false;
        const float number = core::trim(v->first()).toFloat(&ok);
        return ok ? static_cast<int>(number) : current;
    };
    const QRect frame = ventana.geometry();
    int top = value("Top", sys::pixelsToTwipsY(frame.y()));
    int left = value("Left", sys::pixelsToTwipsX(frame.x()));
    int width = sys::pixelsToTwipsX(frame.width());
    int height = sys::pixelsToTwipsY(frame.height());
    // A window of fixed size takes its stored position but not a stored size.
    if (!fixedSize(ventana)) {
        width = value("Width", width);
        height = value("Height", height);
    }
    // The limits come from the window's own screen, else from the primary one, and from 1024 x 768
    // when there is no screen at all.
    const QScreen* screen = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int screenWidth = sys::pixelsToTwipsX(area.width());
    const int screenHeight = sys::pixelsToTwipsY(area.height());
    // A corner to the left of or above 0, or beyond the screen's width or height, returns to 0, so
    // a position saved on a larger screen does not put the window out of reach.
    if (left < 0 || left > screenWidth)
        left = 0;
    if (top < 0 || top > screenHeight)
        top = 0;
    if (width > screenWidth)
        width = screenWidth;
    // The minimum comes after the cut to the screen's width and so wins over it. The height has
    // only the lower limit.
    width = std::max(width, MinimumSize);
    height = std::max(height, MinimumSize);
    ventana.setGeometry(sys::twipsToPixels(left, top, width, height));
}

QComboBox* templateCombo(QWidget& formulario)
{
    // Null when the window has no such combo; each template function then returns without doing
    // anything.
    return formulario.findChild<QComboBox*>(QStringLiteral("CboPlantilla"));
}

QString templateSuffix(const QString& nombreFormulario, const QString& plantilla)
{
    // Form "Ventas" and template "Enero" give "@Ventas@Enero". The "@" is what makes ownerOf leave
    // the user empty, and the part up to the second one is what CargaPlantillas searches for.
    return u'@' + nombreFormulario + u'@' + plantilla;
}

// A LIKE pattern that matches `text` literally, with "!" as the escape character.
QString likeLiteral(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // In SQL Server "[" opens a character set, so it is escaped along with "%" and "_", and
        // "!" is doubled: "a_b" becomes "a!_b". The statement that uses the result must say ESCAPE
        // '!'.
        if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

} // namespace

void RecuperaUltimosValoresDB(QWidget& ventana, const QString& OtrosParametros, const QString& OnlyObjectName)
{
    StoredValues stored;
    // When the rows cannot be read, the window keeps its present state entirely.
    if (!readStored(ownerOf(ventana, OtrosParametros), stored))
        return;
    const Restore restore(stored, OnlyObjectName);
    for (QWidget* control : controlsOf(ventana)) {
        // The try block stands inside the loop so that one refused value does not keep the
        // remaining controls from being restored.
        try {
            restore.apply(*control);
        } catch (const Refused&) {
        } catch (const core::VbError&) {
        }
    }
    if (OtrosParametros.isEmpty())
        restoreWindow(ventana, stored);
}

void GrabaPlantilla(const QString& nombreFormulario, QWidget& formulario)
{
    QComboBox* combo = templateCombo(formulario);
    if (!combo)
        return;
    // Read before CargaPlantillas, which empties the combo and leaves "General" in it; the last
    // line puts the name back.
    const QString plantilla = combo->currentText();
    // No control filter is given, so saving under an existing name replaces that template as a
    // whole. The items of list boxes are left out.
    GrabaConfigForm(formulario, templateSuffix(nombreFormulario, plantilla), {}, false);
    CargaPlantillas(nombreFormulario, formulario);
    combo->setEditText(plantilla);
}

void AplicaPlantilla(const QString& nombreFormulario, QWidget& formulario)
{
    // The suffix is never empty, so applying a template does not move or resize the window.
    if (QComboBox* combo = templateCombo(formulario))
        RecuperaUltimosValoresDB(formulario, templateSuffix(nombreFormulario, combo->currentText()), {});
}

void EliminaPlantilla(const QString& nombreFormulario, QWidget& formulario)
{
    QComboBox* combo = templateCombo(formulario);
    if (!combo)
        return;
    // Built like the FORMULARIO of a saved template, with the same cut at 100, since the rows are
    // deleted by this value alone.
    const QString formulariosGuardado =
        (formulario.objectName() + templateSuffix(nombreFormulario, core::trim(combo->currentText()))).left(100);
    RowWriter::run(QStringLiteral("Delete ta_config_form where formulario = ") + gDB().SQLValue(formulariosGuardado));
    CargaPlantillas(nombreFormulario, formulario);
}

void CargaPlantillas(const QString& nombreFormulario, QWidget& formulario)
{
    QComboBox* combo = templateCombo(formulario);
    if (!combo)
        return;
    combo->clear();
    DB_Dll& db = gDB();
    // The mark may follow any window name, so templates saved from different windows under the
    // same nombreFormulario are all listed. The grouping turns the many rows of a template into
    // one name.
    const QString marca = u'@' + nombreFormulario + u'@';
    const QString statement = QStringLiteral("select formulario from ta_config_form where formulario like ")
        + db.SQLValue(u'%' + likeLiteral(marca) + u'%') + QStringLiteral(" ESCAPE '!' group by formulario");
    ado::Recordset rows;
    QStringList nombres;
    try {
        db.AbrirRecordset(statement, rows, nullptr, 0, 1, -1, true);
        if (rows.State() != 0) {
            for (; !rows.Eof(); rows.MoveNext()) {
                const QString guardado = core::trim(gUtil().ValorCampo(rows(0).Value()).toText());
                // The name is what follows the mark: in "FrmX@Ventas@Enero" the mark "@Ventas@"
                // starts at 4 and is 8 long, so the name starts at 12 and is "Enero". Case is
                // ignored, because the database may match without regard to it.
                const qsizetype at = guardado.indexOf(marca, 0, Qt::CaseInsensitive);
                nombres.append(at < 0 ? QString() : guardado.mid(at + marca.size()));
            }
        }
    } catch (const core::VbError&) {
    }
    db.CierraRecordset(rows);
    // Reached after a failed read as well, with the names gathered until then. With none,
    // "General" is offered, so the list is never empty.
    if (nombres.isEmpty())
        combo->addItem(QStringLiteral("General"));
    else
        combo->addItems(nombres);
    combo->setEditText(QStringLiteral("General"));
}

} // namespace ModGlobal
