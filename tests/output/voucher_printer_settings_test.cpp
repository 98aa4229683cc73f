/*
 * Checks the steps that find a voucher's printer: cutting a redirection suffix from a name,
 * looking for the printer among those listed, and choosing the settings row for a station. The
 * availability tests keep a ListedPrinters object alive around the call and need no database. The
 * settings tests go through PrinterSettings, whose read() passes marker values into
 * ObtieneImpresoraComprobante, so that a value left alone differs visibly from one that was
 * written.
 */
#include "output_fixture.h"

#include "output/printer_check.h"
#include "output/voucher_printer_settings.h"
#include "state/session_state.h"

#include "platform/report/printers.h"

#include "support/qt_printers.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Printers of a computer as a test lists them.
class ListedPrinters : public report::PrinterCatalogue {
public:
    explicit ListedPrinters(std::vector<report::InstalledPrinter> printers)
        : printers_(std::move(printers)), installed_(*this)
    {}
    std::vector<report::InstalledPrinter> printers() const override { return printers_; }
    std::unique_ptr<QPrinter> open(const report::InstalledPrinter&) const override
    {
        return std::make_unique<QPrinter>();
    }

private:
    std::vector<report::InstalledPrinter> printers_;
    report::ScopedPrinterCatalogue installed_;
};

TEST(QuitaRedirImpresora, RemovesOnlyALastParenthesisedPartThatSaysRedir)
{
    // The last opening parenthesis decides. "Caja (A) (redirected 2)" loses one part and keeps
    // "(A)", while in "Caja (redirected (2))" the last part begins with "(2", which does not say
    // redir, so the name stays whole.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {u"Caja 1 (redirected 2)"_s, u"Caja 1"_s},
        {u"Caja (A) (redirected 2)"_s, u"Caja (A)"_s},
        {u"Caja (Copia 1)"_s, u"Caja (Copia 1)"_s},
        {u"(redir)"_s, u""_s},
        {u"Caja (redirected (2))"_s, u"Caja (redirected (2))"_s},
        {u"  Caja 2 (REDIRIGIDA 3) "_s, u"Caja 2"_s},
        {u" Caja 3 "_s, u"Caja 3"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModGlobal::QuitaRedirImpresora(c.name), c.expected) << c.name.toStdString();
}

TEST(ImpresoraDisponible, ExactPassThenTheRedirectionInsensitivePass)
{
    const ListedPrinters printers({{u"Oficina"_s, true, u"ipp://oficina"_s},
                                   {u"CAJA 1"_s, false, u"usb://caja1"_s},
                                   {u" Caja 2 (redirected 5) "_s, false, u" usb://caja2 "_s}});
    // The first pass ignores case and outer blanks, hands the asked name back as it was and leaves
    // the port alone. The second compares names without their redirection, so "(redirected 9)"
    // finds "(redirected 5)", and it returns the installed name and port, trimmed.
    const struct {
        const char* label;
        QString name;
        bool available;
        QString device;
        QString port;
    } cases[] = {
        {"exact, any case, blanks kept in the device", u" Caja 1 "_s, true, u" Caja 1 "_s, u"caller"_s},
        {"installed under a redirected name", u"Caja 2"_s, true, u"Caja 2 (redirected 5)"_s, u"usb://caja2"_s},
        {"another redirection of the same printer", u"Caja 2 (redirected 9)"_s, true, u"Caja 2 (redirected 5)"_s,
         u"usb://caja2"_s},
        {"not installed", u"Deposito"_s, false, u"Deposito"_s, u"caller"_s},
        {"blank name with printers", u"  "_s, true, u"  "_s, u"caller"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Marker values: the device is overwritten even when the printer is missing, while the
        // port keeps "caller" unless the second pass finds a match.
        QString device = u"before"_s;
        QString port = u"caller"_s;
        EXPECT_EQ(ModGlobal::ImpresoraDisponible(c.name, device, port), c.available);
        EXPECT_EQ(device, c.device);
        EXPECT_EQ(port, c.port);
    }
}

TEST(ImpresoraDisponible, ABlankNameOnAComputerWithoutPrintersIsNotAvailable)
{
    // With an empty list a blank name is refused, whereas the table above accepts one because
    // printers exist.
    const ListedPrinters none({});
    QString device, port = u"caller"_s;
    EXPECT_FALSE(ModGlobal::ImpresoraDisponible(QString(), device, port));
    EXPECT_EQ(port, u"caller"_s);
}

// The demo's invoice A rows: this station's own ("Caja 1") and the one for every station ("Facturacion").
class PrinterSettings : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        ModGlobal::gPcUsuario = u"CAJA01|OPERADOR"_s;
    }
    void TearDown() override
    {
        ModGlobal::gPcUsuario.clear();
        OutputTest::TearDown();
    }

    struct Read {
        QString printer = u"unchanged"_s;
        std::int16_t copies = 99;
        std::int16_t lines = 77;
        QString destination = u"caller's"_s;
        QString station;
    };
    Read read(const QString& tc, const QString& letter, QString station = {})
    {
        Read r;
        r.station = station;
        ModGlobal::ObtieneImpresoraComprobante(tc, letter, r.printer, r.copies, r.lines, r.destination, r.station);
        return r;
    }
    // Both arguments are pasted in as SQL, so the caller writes the quotes, as in '2', or NULL,
    // which as a station means the row for every station. The blanks at the ends of the stored
    // texts are there to be trimmed.
    void putRow(const QString& station, const QString& copies)
    {
        execute(u"INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, "
                u"DESTINODEFAULT) VALUES ('NC', 'B', %1, ' Caja NC | LPT2 ', %2, '12', ' Pantalla ')"_s.arg(station,
                                                                                                            copies));
    }
};

TEST_F(PrinterSettings, TheStationsRowWinsOverTheRowForEveryStation)
{
    const Read own = read(u"FC"_s, u"A"_s);
    EXPECT_EQ(own.station, u"CAJA01|OPERADOR"_s) << "a blank key becomes this station's";
    EXPECT_EQ(own.printer, u"Caja 1|USB001"_s);
    EXPECT_EQ(own.copies, 0);
    EXPECT_EQ(own.destination, u"Impresora"_s);

    const Read other = read(u"FC"_s, u"A"_s, u"CAJA02|LUIS"_s);
    EXPECT_EQ(other.station, u"CAJA02|LUIS"_s);
    EXPECT_EQ(other.printer, u"Facturacion|LPT1"_s);
    EXPECT_EQ(other.copies, 1);
    EXPECT_EQ(other.destination, u"Pantalla"_s);
}

TEST_F(PrinterSettings, WithoutARowThePrinterIsEmptyAndLinesAndDestinationStayAsPassed)
{
    const Read none = read(u"FC"_s, u"B"_s);
    EXPECT_EQ(none.printer, u""_s);
    // Without a row the copies are still written, as 0, while the 77 lines are the marker from
    // Read.
    EXPECT_EQ(none.copies, 0);
    EXPECT_EQ(none.lines, 77);
    EXPECT_EQ(none.destination, u"caller's"_s);
}

TEST_F(PrinterSettings, CopiesAreTheNumberInTheTextRoundedHalfToEven)
{
    // A tie goes to the even number: 2.5 gives 2 and 3.5 gives 4. Text counts up to where its
    // number ends, so " 3 copias" gives 3, and "dos" gives 0, as NULL does.
    const struct {
        QString stored;
        std::int16_t copies;
    } cases[] = {{u"'2.5'"_s, 2}, {u"'3.5'"_s, 4}, {u"NULL"_s, 0}, {u"'dos'"_s, 0}, {u"' 3 copias'"_s, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        execute(u"DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'NC'"_s);
        putRow(u"NULL"_s, c.stored);
        const Read r = read(u"NC"_s, u"B"_s);
        EXPECT_EQ(r.copies, c.copies);
        EXPECT_EQ(r.lines, 12);
        EXPECT_EQ(r.printer, u"Caja NC | LPT2"_s);
        EXPECT_EQ(r.destination, u"Pantalla"_s);
    }
}

TEST_F(PrinterSettings, AStationKeyWithAQuoteFindsItsRow)
{
    // The quote is doubled for the SQL text here, while the lookup below gets the key with a
    // single one.
    putRow(u"'CAJA03|O''BRIEN'"_s, u"'2'"_s);
    EXPECT_EQ(read(u"NC"_s, u"B"_s, u"CAJA03|O'BRIEN"_s).copies, 2);
}

TEST_F(PrinterSettings, ACopiesTextOutsideTheSixteenBitRangeIsReportedAndIgnoreGoesOn)
{
    // 70000 is above 32767, the largest signed 16-bit value. The printer was stored before the
    // conversion failed, so it is set while copies keep their marker.
    putRow(u"NULL"_s, u"'70000'"_s);
    prompter.expectMsgBox(u" - ObtieneImpresoraComprobante Aviso al operador!!! - 2 "_s, u"(6)"_s).answer(ui::vbIgnore);
    const Read r = read(u"NC"_s, u"B"_s);
    EXPECT_EQ(r.printer, u"Caja NC | LPT2"_s);
    EXPECT_EQ(r.copies, 99) << "the failing step stopped before the copies were set";
}

} // namespace
