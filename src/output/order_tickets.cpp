/*
 * Prints an order ticket on a serial receipt printer. ImprimeEnComandera checks that the printer
 * is configured and then runs a Ticket, which opens the port, reads the voucher and its items, and
 * sends text with ESC/POS commands. The work is cut into steps, run in two lists: the header steps
 * come first because one of them reads the items from which the second list is made. The same
 * class serves priced tickets and the kitchen and bar ones, which show only pending quantities and
 * no amounts.
 */
#include "output/order_tickets.h"

#include "session/config_store.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "db/order_printers.h"
#include "db/report_error.h"

#include "platform/ado/recordset.h"
#include "platform/serial/comm_port.h"
#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/format.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/windows1252.h"

#include <optional>
#include <vector>

namespace ModImprimeEnComandera {
namespace {

constexpr char ModeNormal = 0x00;
constexpr char ModeDoubleWidth = 0x20;
constexpr char AlignLeft = 0x00;
constexpr char AlignCentre = 0x01;
constexpr char AlignRight = 0x02;
// The wrapped description pieces of kitchen and bar items: the ticket's 34 characters less 7.
constexpr int PieceWidth = 34 - 7;
constexpr int PieceLines = 3;
constexpr double PricedWidth = 33;

// The ESC ! command sets the print mode and ESC a the alignment, with a carriage return between
// them. Both settings stay in force until the next prefix, so lines sent without one inherit them.
QByteArray prefix(char mode, char align)
{
    return QByteArray("\x1B\x21", 2) + mode + QByteArray("\x0D\x1B\x61", 3) + align;
}

// The length is given because the last byte is zero: built from the bare literal, the array would
// end after two bytes and the cut command would be incomplete.
const QByteArray Cut("\x1D\x56\x00", 3);

struct Header {
    QString table;
    QString waiter;
    QString customer;
    core::Currency total;
};

// The quantities are totals for the order line. What the kitchen or the bar still has to make is
// the difference computed in printItem.
struct Item {
    QString description;
    double quantity = 0;
    double prepared = 0;
    double served = 0;
    core::Currency unit;
    QString areas; // talledefault: "C" kitchen, "B" bar
};

bool switchedOn(const QString& field)
{
    return core::equalsNoCase(core::trim(field), u"S");
}

QString cleaned(const QString& field)
{
    return core::trim(ModGlobal::gUtil().LimpiaCampoFijo(field));
}

// The port number of "COMn" (any case, blanks around); anything else is a type mismatch.
int portNumber(const QString& puerto)
{
    // The "COM" part is optional: " com 3 " and "3" both give 3, while "COM" alone or "LPT1"
    // throws.
    QString digits = core::trim(puerto);
    if (digits.startsWith(u"COM", Qt::CaseInsensitive))
        digits = core::trim(digits.mid(3));
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok)
        throw core::VbError(13, QStringLiteral("No coinciden los tipos: puerto '%1'").arg(puerto));
    return number;
}

QString quantityText(double quantity)
{
    return core::format(core::Variant(quantity), u"###0.00");
}

// Kitchen and bar items: the quantity, then the description in pieces of PieceWidth on at most PieceLines lines.
QStringList wrappedLines(double quantity, const QString& description)
{
    // A description of 60 characters gives pieces of 27, 27 and 6; anything beyond 81 is dropped.
    // The six blanks on later lines match a quantity such as "1.00" plus its two blanks, so the
    // pieces stand under each other.
    QStringList lines{quantityText(quantity) + QStringLiteral("  ") + description.left(PieceWidth)};
    for (qsizetype at = PieceWidth; at < description.size() && lines.size() < PieceLines; at += PieceWidth)
        lines << QStringLiteral("      ") + description.mid(at, PieceWidth);
    return lines;
}

// One object prints one ticket. The steps share the port, the header and the items as members, and
// read() must have run before the items are turned into steps.
class Ticket {
public:
    Ticket(const QString& tc, const QString& id, bool cocina, bool barra)
        : tc_(tc), id_(id), cocina_(cocina), barra_(barra)
    {}

    void run();

private:
    void send(const QByteArray& bytes) { port_.output(bytes); }
    // The line feed is added after the conversion to Windows-1252, so each call sends one complete
    // line, and a call without text sends an empty one.
    void line(const QString& text = {}) { send(core::toWindows1252(text) + '\n'); }
    void read();
    void printItem(const Item& item);
    void appendClosingSteps(std::vector<core::Step>& steps);
    const Header& header() const;
    bool priced() const { return !cocina_ && !barra_; }

    QString tc_, id_;
    bool cocina_, barra_;
    // A reference, not a copy: the steps see the shared printer settings as they are when they
    // run.
    const RegistroComandera& record_ = ModGlobal::gComandera;
    serial::CommPort port_;
    // Empty until read() finds the voucher. header() turns that state into an error.
    std::optional<Header> header_;
    std::vector<Item> items_;
};

const Header& Ticket::header() const
{
    // A missing voucher is reported here, by the step that first needs the header, and not by
    // read() itself.
    if (!header_)
        throw core::VbError(3021, QStringLiteral("No hay ningún registro actual (comprobante %1 %2)").arg(tc_, id_));
    return *header_;
}

void Ticket::read()
{
    DB_Dll& db = ModGlobal::gDB();
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const auto value = [&util](const ado::Recordset& rs, const char16_t* name) {
        return util.ValorCampo(rs(QString::fromUtf16(name)).Value());
    };
    // One recordset serves both queries, so it is closed after the first before it is opened
    // again.
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = %1 AND IDCOMPROBANTE = %2")
                          .arg(db.SQLValue(tc_), db.SQLValue(id_)),
                      rs);
    // Cleared first because this step can be repeated; a voucher that is no longer found must not
    // leave the old header behind.
    header_.reset();
    if (!rs.Eof()) {
        const QString waiterCode = core::trim(value(rs, u"IdVendedor").toText());
        // The values follow the order of Header's fields, and so do the items below with Item's.
        // Changing a struct's order means changing these lists too.
        header_ = Header{value(rs, u"transporte").toText(),
                         db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), waiterCode, QStringLiteral("NOMBRE"),
                                       QStringLiteral("IdVendedor"))
                             .toText(),
                         value(rs, u"Nombre").toText(), value(rs, u"Importe").toCurrency()};
    }
    db.CierraRecordset(rs);

    // The outer join keeps item lines whose article has no row in V_MA_ARTICULOS, so they still
    // appear on a priced ticket. Ordering by ID gives the print a fixed order.
    db.AbrirRecordset(
        QStringLiteral(
            "SELECT V_MV_CpteInsumos.IDARTICULO,V_MV_CpteInsumos.DESCRIPCION,V_MV_CpteInsumos.CANTIDAD,"
            "V_MV_CpteInsumos.Cantidadpreparada,V_MV_CpteInsumos.CANTIDADAFACTURAR, V_MV_CpteInsumos.IMPORTE_S_IVA, "
            "V_MV_CpteInsumos.IMPORTE, v_ma_articulos.Pesable, v_ma_articulos.talledefault FROM V_MV_CPTEINSUMOS "
            "LEFT OUTER JOIN dbo.V_MA_ARTICULOS ON dbo.V_MV_CpteInsumos.IDARTICULO = dbo.V_MA_ARTICULOS.IDARTICULO "
            "WHERE TC = %1 AND IDCOMPROBANTE = %2 ORDER BY V_MV_CpteInsumos.ID")
            .arg(db.SQLValue(tc_), db.SQLValue(id_)),
        rs);
    // Without this, a repeated read would list the items twice.
    items_.clear();
    for (; !rs.Eof(); rs.MoveNext())
        items_.push_back({value(rs, u"DESCRIPCION").toText(), value(rs, u"CANTIDAD").toDouble(),
                          value(rs, u"Cantidadpreparada").toDouble(), value(rs, u"CANTIDADAFACTURAR").toDouble(),
                          value(rs, u"IMPORTE").toCurrency(), value(rs, u"talledefault").toText()});
    db.CierraRecordset(rs);
}

void Ticket::printItem(const Item& item)
{
    // A weighed article would print its weighed quantity here; the item rows carry none, so CANTIDAD stays.
    double quantity = item.quantity;
    // With 5 ordered and 3 prepared the kitchen ticket shows 2. Items with nothing pending or of
    // another area are left out. If both flags are set, the kitchen's quantities and area decide.
    if (cocina_) {
        quantity = item.quantity - item.prepared;
        if (quantity == 0 || !item.areas.contains(u'C', Qt::CaseInsensitive))
            return;
    } else if (barra_) {
        quantity = item.quantity - item.served;
        if (quantity == 0 || !item.areas.contains(u'B', Qt::CaseInsensitive))
            return;
    }
    // The amount is for the quantity actually printed, rounded to cents: 3 at 12.50 give 37.50.
    // Kitchen and bar tickets do not show it.
    const core::Currency amount = core::Currency::fromDouble(item.unit.toDouble() * quantity).rounded(2);
    const QString unitText = core::format(core::Variant(item.unit), u"#####0.00");
    const bool twoLines = switchedOn(record_.ItemEnDosLineas);
    if (twoLines)
        send(prefix(ModeNormal, AlignLeft));
    if (!priced()) {
        for (const QString& text : wrappedLines(quantity, item.description))
            line(text);
    } else if (twoLines) {
        // For 2 at 12.50 the first line is "[2.00 X $ 12.50]", and the description follows with
        // the amount on its own line. In the one-line form below, the bracket takes its room from
        // the description.
        line(QStringLiteral("[%1 X $ %2]").arg(quantityText(quantity), unitText));
        line(LineaConImporte(item.description, amount, PricedWidth));
    } else {
        line(LineaConImporte(QStringLiteral("[%1 X $ %2] %3").arg(quantityText(quantity), unitText, item.description),
                             amount, PricedWidth));
    }
}

void Ticket::run()
{
    // Still true when setPortOpen throws, since the reset after it is skipped. That is how onError
    // tells a port that would not open from the other failures.
    bool opening = false;
    const auto onError = [&](const core::VbError& error) -> int {
        if (opening) {
            ui::prompter().msgBox(
                QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + record_.Puerto
                    + QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
                ui::vbCritical, QStringLiteral("Aviso al operador!!"));
            return 0;
        }
        // Other errors go to the common error report, whose result is the answer for the failing
        // step.
        return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("ImprimeEnComandera"));
    };
    // The port is opened before the voucher is read, so an unavailable printer is noticed without
    // a query. Steps that need their own mode send the prefix themselves, so a repetition starts
    // with the right settings.
    std::vector<core::Step> steps{
        [&] { port_.setCommPort(portNumber(record_.Puerto)); },
        [&] {
            opening = true;
            port_.setPortOpen(true);
            opening = false;
        },
        [&] { read(); },
        [&] {
            if (!switchedOn(record_.ImprimeEncabezado1))
                return;
            send(prefix(ModeDoubleWidth, AlignCentre));
            const QString text = cleaned(record_.Encabezado1);
            // A heading that is blank after cleaning falls back to the company name, so the line
            // is not lost. The second heading falls back to the address in the same way.
            line(text.isEmpty() ? ModGlobal::Cfg(QStringLiteral("NOMBRE")) : text);
        },
        [&] {
            if (!switchedOn(record_.ImprimeEncabezado2))
                return;
            send(prefix(ModeNormal, AlignCentre));
            const QString text = cleaned(record_.Encabezado2);
            line(!text.isEmpty()
                     ? text
                     : ModGlobal::Cfg(QStringLiteral("CALLE")) + u' ' + ModGlobal::Cfg(QStringLiteral("NUMERO"))
                         + QStringLiteral(" - ") + ModGlobal::Cfg(QStringLiteral("LOCALIDAD")));
        },
        [&] {
            send(prefix(ModeNormal, AlignRight));
            line();
            const core::Variant now(sys::clock().now());
            // In these format patterns "nn" stands for minutes, because "mm" is the month.
            line(core::format(now, u"dd/mm/yy") + u' ' + core::format(now, u"hh:nn"));
        },
        [&] {
            // No prefix here: the line keeps the right alignment of the date step. The waiter's
            // name is cut to 15 characters before trimming.
            line(QStringLiteral("MESA:") + core::trim(header().table) + QStringLiteral("  Mozo:")
                 + core::trim(header().waiter.left(15)));
        },
        [&] {
            if (!switchedOn(record_.ImprimeComprobante))
                return;
            send(prefix(ModeNormal, AlignRight));
            line(tc_ + u' ' + id_);
        },
        [&] {
            if (!switchedOn(record_.ImprimeCliente))
                return;
            send(prefix(ModeNormal, AlignLeft));
            line(core::trim(header().customer));
            line();
            line();
        },
    };
    // The second list is built only if the first one went through; otherwise no items and no cut
    // are sent.
    if (core::runSteps(onError, steps)) {
        // One step per item, so that a retry repeats only that item: the list is known once read() has run.
        steps.clear();
        // Each step refers to the element inside items_, not to a copy, so items_ must not change
        // until the steps have run.
        for (const Item& item : items_)
            steps.push_back([&] { printItem(item); });
        appendClosingSteps(steps);
        core::runSteps(onError, steps);
    }
    // Stands outside both lists, so the port is also closed when one of them was left early. An
    // error here goes to the caller, not to onError.
    port_.setPortOpen(false);
}

// The steps capture `this` and not the vector they are stored in, so they stay valid after this
// method returns, as long as the Ticket exists.
void Ticket::appendClosingSteps(std::vector<core::Step>& steps)
{
    steps.push_back([this] {
        line();
        line();
    });
    steps.push_back([this] {
        send(prefix(ModeDoubleWidth, AlignRight));
        // The total is the voucher's own amount, not a sum of the printed items. Kitchen and bar
        // tickets send an empty line in its place, which keeps the line count equal.
        if (priced())
            line(QStringLiteral("TOTAL $")
                 + ModGlobal::gUtil().AlineaDerecha(core::format(core::Variant(header().total), u"#######0.00"), 9));
        else
            line();
        line();
    });
    steps.push_back([this] {
        // Two separate tests, so a ticket asked for with both flags carries both titles; a priced
        // one carries none.
        if (cocina_)
            line(QStringLiteral("** COCINA **"));
        if (barra_)
            line(QStringLiteral("** BARRA **"));
        line();
        line();
    });
    steps.push_back([this] {
        if (!switchedOn(record_.ImprimePie))
            return;
        send(prefix(ModeNormal, AlignCentre));
        line(cleaned(record_.Pie));
    });
    // The feeds and the cut share one step: the paper moves on before it is cut, and a repetition
    // does both again.
    steps.push_back([this] {
        line();
        line();
        line();
        send(Cut);
    });
}

} // namespace

QString LineaConImporte(const QString& Texto, core::Currency Importe, double Ancho)
{
    const KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    // The text gets the width less 9, which is 2 for "$ " and 7 for the amount. At a width of 33
    // that makes 24 + 2 + 7, so the amounts end in the same column on each line.
    return util.AlineaIzquierda(Texto, static_cast<int>(Ancho) - 9) + QStringLiteral("$ ")
        + util.AlineaDerecha(core::format(core::Variant(Importe), u"###0.00"), 7);
}

void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Destino, bool Cocina,
                        bool Barra)
{
    // Works on a copy, since remove() changes the string in place. "Comandera : Barra" becomes
    // "Barra", whatever the case of the label.
    const QString printer = core::trim(QString(Destino).remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive));
    bool found = false;
    ModGlobal::ExisteComanderaConfigurada(found, printer);
    // Leaves before a Ticket exists, so no port is opened for a printer that this computer does
    // not have configured.
    if (!found) {
        ui::prompter().msgBox(
            QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"),
            ui::vbCritical, QStringLiteral("Aviso al operador!!! - 7"));
        return;
    }
    Ticket(TC, IdComprobante, Cocina, Barra).run();
}

} // namespace ModImprimeEnComandera
