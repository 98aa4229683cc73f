/*
 * Builds and drives the month calendar that stands in the list's place when the control is bound
 * to a date. CargarCalendario shows it and moves it to the date in Buscar; ArmarAlmanaque writes a
 * month onto the day buttons, and Seleccionar then checks one of them. A clicked day goes into the
 * search box as text, so the box holds the date that ObtieneCodigo reports. calendarioArmado_ is
 * false while the buttons are being changed, and OptDia_Click does nothing during that time.
 */
#include "lookup/busqueda_codigo.h"

#include "lookup/code_search_calendar.h"

#include "forms/control_array.h"
#include "forms/text_box_keys.h"
#include "forms/text_masks.h"

#include "platform/sys/clock.h"
#include "platform/sys/screen_metrics.h"

#include "core/dates.h"
#include "core/text.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(sys::twipsToPixels(left, top, width, height));
}

QColor colourOf(lookup::DayColour colour)
{
    switch (colour) {
    case lookup::DayColour::Red: return QColor(255, 0, 0);
    case lookup::DayColour::Blue: return QColor(0, 0, 255);
    case lookup::DayColour::Black: break;
    }
    return QColor(0, 0, 0);
}

// A combo's text; the entry that bears it becomes the current one, as the list's own choice would.
void setComboText(QComboBox* combo, const QString& text)
{
    // MatchFixedString ignores letter case. A text with no entry, such as a year outside the list,
    // still goes into the edit field below.
    const int entry = combo->findText(text, Qt::MatchFixedString);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    combo->setEditText(text);
}

void paintCaption(QPushButton* button, const QColor& colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, colour);
    button->setPalette(p);
}

} // namespace

void BusquedaCodigo::crearCalendario()
{
    QPalette white = Calendar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Calendar->setPalette(white);
    Calendar->setAutoFillBackground(true);

    CmbMes = new QComboBox(Calendar);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setEditable(true);
    place(CmbMes, 120, 240, 1335, 315);
    CmbAnio = new QComboBox(Calendar);
    CmbAnio->setObjectName(QStringLiteral("CmbAño"));
    CmbAnio->setEditable(true);
    place(CmbAnio, 1680, 240, 975, 315);
    // Escape in either box reaches the control's own key handling.
    for (QComboBox* box : {CmbMes, CmbAnio})
        box->installEventFilter(this);
    // activated comes from the user's choice and not from setCurrentIndex, so setComboText does
    // not rebuild the month.
    connect(CmbMes, &QComboBox::activated, this, [this] { CmbMes_Click(); });
    connect(CmbAnio, &QComboBox::activated, this, [this] { CmbAnio_Click(); });

    // Index 6 is Sunday, standing first; 0 to 5 are Monday to Saturday.
    static constexpr std::array<const char16_t*, 7> heads{u"L", u"Ma", u"Mi", u"J", u"V", u"S", u"D"};
    for (int i = 0; i < 7; ++i) {
        QLabel* label = new QLabel(QString::fromUtf16(heads[static_cast<std::size_t>(i)]), Calendar);
        label->setObjectName(QStringLiteral("LblDesc"));
        label->setProperty("index", i);
        label->setAttribute(Qt::WA_TranslucentBackground);
        place(label, i == 6 ? 240 : 600 + 360 * i, 720, 360, 240);
        LblDesc[static_cast<std::size_t>(i)] = label;
    }

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    for (int i = 0; i < lookup::CalendarButtons; ++i) {
        auto* button = new QPushButton(QStringLiteral("."), Calendar);
        button->setObjectName(QStringLiteral("OptDia"));
        button->setProperty("index", i);
        button->setCheckable(true);
        button->setFont(font);
        // Seven columns and rows of 360 twips: button 9 is in column 2 of row 1, so it stands at
        // left 120 + 720 = 840 and top 960 + 360 = 1320.
        place(button, 120 + 360 * (i % 7), 960 + 360 * (i / 7), 360, 360);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { OptDia_Click(i); });
        OptDia[static_cast<std::size_t>(i)] = button;
    }
}

bool BusquedaCodigo::inCalendarBoxes(const QObject* object) const
{
    return object == CmbMes || object == CmbAnio;
}

// The frame is shown first, so that a text change made here takes the calendar's way through
// Busqueda. That way leads back into this method, but the inner call sets the same text again,
// which fires nothing, and the round trip ends.
void BusquedaCodigo::CargarCalendario()
{
    Calendar->show();
    LstBusqueda->hide();
    TxtBusqueda->setMaxLength(10);
    TxtBusqueda->setText(Buscar);
    const int length = static_cast<int>(TxtBusqueda->text().size());
    TxtBusqueda->setCursorPosition(selStartInicial_ > length ? length : selStartInicial_);

    // True until the boxes are filled, so the entries are added once and today is the first date
    // on show.
    if (CmbMes->count() < 2) {
        const QDate today = sys::clock().now().date();
        CargarMesAnio();
        ArmarAlmanaque(today.month(), QString::number(today.year()));
        Seleccionar(IndCaption(QString::number(today.day())));
        setComboText(CmbMes, lookup::NombreMes(today.month()));
        setComboText(CmbAnio, QString::number(today.year()));
    }
    // Without a readable date in Buscar the month on show stays. The month is written before
    // IndCaption runs, because that looks the day up by the captions.
    if (const std::optional<QDate> date = lookup::calendarDate(Buscar)) {
        ArmarAlmanaque(date->month(), QString::number(date->year()));
        TxtBusqueda->setText(core::formatDate(*date));
        Seleccionar(IndCaption(QString::number(date->day())));
        setComboText(CmbMes, lookup::NombreMes(date->month()));
        setComboText(CmbAnio, QString::number(date->year()));
    }
    TxtBusqueda->setFocus();
}

void BusquedaCodigo::CargarMesAnio()
{
    const QDate today = sys::clock().now().date();
    for (int m = 1; m <= 12; ++m)
        CmbMes->addItem(lookup::NombreMes(m));
    setComboText(CmbMes, lookup::NombreMes(today.month()));
    for (int y = lookup::FirstCalendarYear; y <= lookup::LastCalendarYear; ++y)
        CmbAnio->addItem(QString::number(y));
    setComboText(CmbAnio, QString::number(today.year()));
}

// Rewrites the buttons for one month and leaves them all unchecked; selecting a day is up to the
// caller. A year such as "20x4" is no number, so the buttons stay as they were.
void BusquedaCodigo::ArmarAlmanaque(int Mes, const QString& anio)
{
    bool number = false;
    const int year = core::trim(anio).toInt(&number);
    // A typed month or year that names none leaves the month on show.
    const auto buttons = number ? lookup::monthButtons(Mes, year) : std::nullopt;
    if (!buttons)
        return;
    for (int i = 0; i < lookup::CalendarButtons; ++i) {
        QPushButton* button = OptDia[static_cast<std::size_t>(i)];
        const lookup::DayButton& b = (*buttons)[static_cast<std::size_t>(i)];
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->setText(b.caption);
        button->setEnabled(b.enabled);
        paintCaption(button, colourOf(b.colour));
        calendarioArmado_ = false;
        button->setChecked(false);
    }
    calendarioArmado_ = true;
}

void BusquedaCodigo::Seleccionar(int DIA)
{
    for (QPushButton* button : OptDia)
        if (button->text() == u".")
            paintCaption(button, colourOf(lookup::DayColour::Black));
    calendarioArmado_ = false;
    // Checks the one button and unchecks the rest, since the buttons do not exclude each other by
    // themselves. This also checks a day again that the user's click has just switched off.
    for (int i = 0; i < lookup::CalendarButtons; ++i)
        OptDia[static_cast<std::size_t>(i)]->setChecked(i == DIA);
    calendarioArmado_ = true;
}

// Without a match the result is 0, the same as for a match on the first button.
int BusquedaCodigo::IndCaption(const QString& Caption) const
{
    for (int i = 0; i < lookup::CalendarButtons; ++i)
        if (core::equalsNoCase(OptDia[static_cast<std::size_t>(i)]->text(), Caption))
            return i;
    return 0;
}

void BusquedaCodigo::CmbMes_Click()
{
    ArmarAlmanaque(lookup::Nromes(CmbMes->currentText()), CmbAnio->currentText());
}

void BusquedaCodigo::CmbAnio_Click()
{
    ArmarAlmanaque(lookup::Nromes(CmbMes->currentText()), CmbAnio->currentText());
}

QString BusquedaCodigo::fechaDelDia(int index) const
{
    return lookup::pickedDate(OptDia[static_cast<std::size_t>(index)]->text(), CmbMes->currentText(),
                              CmbAnio->currentText());
}

void BusquedaCodigo::OptDia_Click(int index)
{
    if (!calendarioArmado_)
        return;
    // Read before setText, whose change signal can run CargarCalendario and rewrite the captions.
    const QString caption = OptDia[static_cast<std::size_t>(index)]->text();
    TxtBusqueda->setText(fechaDelDia(index));
    Seleccionar(IndCaption(caption));
}

// The calendar is still open at this point, so ObtieneCodigo(false) takes the date just written to
// the box and then closes it.
void BusquedaCodigo::OptDia_DblClick(int index)
{
    TxtBusqueda->setText(fechaDelDia(index));
    ObtieneCodigo(false);
}

// Enter reports the date already in the box, not the day of the focused button, so the index is
// not used.
void BusquedaCodigo::OptDia_KeyPress(int, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ObtieneCodigo(false);
}

// The key is passed in and out: the mask may change it, the text or both. A code above 32767
// arrives as a negative number, and the cast restores it, so -239 becomes 65297.
void BusquedaCodigo::ClsDatosOk(QLineEdit& Textos, std::int16_t& KeyAscii)
{
    const forms::MaskState result = lookup::dateMask(
        forms::tagOf(Textos), forms::maskedBox(Textos, static_cast<std::uint16_t>(KeyAscii)), forms::maxLength(Textos));
    // With nothing changed by the mask the box is left untouched.
    if (result.key == KeyAscii && result.text == Textos.text())
        return;
    forms::showMasked(Textos, result);
    KeyAscii = static_cast<std::int16_t>(result.key);
}

int BusquedaCodigo::OptDia_index(const QObject* object) const
{
    for (int i = 0; i < lookup::CalendarButtons; ++i)
        if (OptDia[static_cast<std::size_t>(i)] == object)
            return i;
    return -1;
}
