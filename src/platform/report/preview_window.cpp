/*
 * Shows a report one page at a time and can lay it out while it is on screen. Pages come from a
 * run while there is one and from the finished document afterwards; layOutTo makes the switch. A
 * timer asks for one page per tick, while moving, printing and exporting ask for as many as they
 * need through the same path. A change of page or zoom ends in refresh, which decodes the current
 * page into shown_, updates the controls and resizes the sheet that paints it.
 */
#include "platform/report/preview_window.h"

#include "platform/report/page_painter.h"
#include "platform/report/printer_output.h"
#include "platform/report/printers.h"
#include "platform/report/report_export.h"

#include "core/paths.h"
#include "core/vb_error.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace report {

namespace {

constexpr double TwipsPerPixel = 15.0; // 96 dpi

// A caption beside the icon; a button without a caption shows the icon alone, and its name where the
// platform has no icon.
QToolButton* button(const QString& caption, const QString& name, const QString& tip, const QIcon& icon, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption.isEmpty() ? name : caption);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(icon);
    b->setToolButtonStyle(icon.isNull()           ? Qt::ToolButtonTextOnly
                              : caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                  : Qt::ToolButtonTextBesideIcon);
    return b;
}

// Zoom box entries that are not a percentage.
constexpr double PageWidthEntry = -1;
constexpr double WholePageEntry = -2;

} // namespace

// Paints the current page at the window's zoom.
class PreviewSheet : public QWidget {
public:
    explicit PreviewSheet(const PreviewWindow& window) : window_(window) {}

    void fit()
    {
        if (window_.pagesLaidOut() == 0)
            return;
        // Pixels per twip: at zoom 1 a page 12240 twips wide becomes 816 pixels.
        const double scale = window_.zoom_ / TwipsPerPixel;
        setFixedSize(int(window_.pages().setup.width * scale), int(window_.shown_.height * scale));
        // Needed when only the page changed: setting the same size again would not repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (window_.pagesLaidOut() == 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = window_.zoom_ / TwipsPerPixel;
        painter.scale(scale, scale);
        // Paints the copy already decoded, so scrolling and uncovering the window do not decode
        // the page again.
        paintPage(painter, window_.shown_);
    }

private:
    const PreviewWindow& window_;
};

PreviewWindow::PreviewWindow(Document doc, QWidget* parent) : QWidget(parent, Qt::Window), doc_(std::move(doc))
{
    // This path has neither run nor timer, so pages() reads doc_ and layOutTo returns at once.
    build();
}

PreviewWindow::PreviewWindow(std::unique_ptr<ReportRun> run, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(std::move(run))
{
    layOutTo(0); // what goes wrong before the first page reaches the caller
    // Made only after the first page: while this pointer is null, layOutTo skips refresh, whose
    // label and buttons build has not created yet.
    layoutSlices_ = new QTimer(this);
    connect(layoutSlices_, &QTimer::timeout, this, &PreviewWindow::layOutNextPage);
    // A run that already ended in the call above is gone. The timer cannot fire before control
    // returns to the event loop, so build finishes first.
    if (run_)
        layoutSlices_->start(0);
    build();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::build()
{
    // The window must therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(pages().name);
    QStyle* s = style();
    auto* bar = new QHBoxLayout;
    first_ = button({}, QStringLiteral("Primera"), QStringLiteral("Primera página (Inicio)"),
                    s->standardIcon(QStyle::SP_MediaSkipBackward), this);
    previous_ = button({}, QStringLiteral("Anterior"), QStringLiteral("Página anterior (RePág)"),
                       s->standardIcon(QStyle::SP_ArrowLeft), this);
    next_ = button({}, QStringLiteral("Siguiente"), QStringLiteral("Página siguiente (AvPág)"),
                   s->standardIcon(QStyle::SP_ArrowRight), this);
    last_ = button({}, QStringLiteral("Ultima"), QStringLiteral("Última página (Fin)"),
                   s->standardIcon(QStyle::SP_MediaSkipForward), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("Pagina"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    zoomBox_->addItem(QStringLiteral("Ancho de página"), PageWidthEntry);
    zoomBox_->addItem(QStringLiteral("Página entera"), WholePageEntry);
    // The third entry, 100 %, agrees with the initial zoom_ of 1.0.
    zoomBox_->setCurrentIndex(2);
    auto* printButton =
        button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir el reporte"),
               QIcon::fromTheme(QStringLiteral("document-print")), this);
    auto* exportButton = button(QStringLiteral("Exportar"), QStringLiteral("Exportar"),
                                QStringLiteral("Exportar a un archivo (PDF, HTML, RTF, Excel)"),
                                s->standardIcon(QStyle::SP_DialogSaveButton), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, next_, last_, pageLabel_, zoomBox_,
                                                      printButton, exportButton})
        bar->addWidget(w);
    bar->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    sheet_ = new PreviewSheet(*this);
    scroll_->setWidget(sheet_);
    scroll_->installEventFilter(this);
    // Focus given to the window goes to the scroll area, whose keys pass through eventFilter.
    setFocusProxy(scroll_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    resize(900, 700);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    // May ask for a page out of range; showPage clamps it.
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    // No report reaches this number, so showPage lays out everything and then clamps to the last
    // page.
    connect(last_, &QToolButton::clicked, this, [this] { showPage(INT_MAX); });
    // The activated signal comes from the user's choice only, not from setting the index in code.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        // Holds the zoom as a fraction, 0.5 for 50 %, or one of the two negative markers.
        const double entry = zoomBox_->itemData(i).toDouble();
        if (entry == PageWidthEntry)
            setFit(Fit::PageWidth);
        else if (entry == WholePageEntry)
            setFit(Fit::WholePage);
        else
            setZoom(entry);
    });
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(exportButton, &QToolButton::clicked, this, &PreviewWindow::exportFile);
    refresh();
}

int PreviewWindow::pageCount() const
{
    // Runs the layout to its end. If it fails on the way, the count covers the pages finished
    // before the failure.
    layOutGuarded(INT_MAX);
    return pagesLaidOut();
}

const Document& PreviewWindow::document() const
{
    layOutGuarded(INT_MAX);
    // The run is gone by now, whether it ended or failed, so doc_ holds the pages.
    return doc_;
}

void PreviewWindow::layOutTo(int page) const
{
    // The page is 0-based: asking for page 3 with three laid out goes on to lay out a fourth.
    // Losing the run ends the loop when the report is shorter than that.
    while (run_ && pagesLaidOut() <= page)
        if (!run_->layOutPage()) {
            // The document must be taken before the run is dropped, since pages() changes over to
            // doc_ as soon as run_ is null.
            doc_ = run_->take();
            run_.reset();
            if (layoutSlices_) {
                layoutSlices_->stop();
                refresh(); // the page counts are filled in
            }
        }
}

void PreviewWindow::layOutGuarded(int page) const
{
    try {
        layOutTo(page);
    } catch (const core::VbError& e) {
        // Keeps the pages finished before the failure; this too must come before the reset.
        doc_ = run_->document();
        run_.reset();
        // The timer exists here, because the only layout done before it is made is the
        // constructor's unguarded call. Stopping it and dropping the run before the message means
        // nothing resumes the layout while the message is up.
        layoutSlices_->stop();
        refresh();
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

void PreviewWindow::layOutNextPage()
{
    // The count is also the index of the next page, so each tick lays out one page at most and the
    // window can answer the user in between.
    layOutGuarded(pagesLaidOut());
    // The page shown has not changed, so it is not decoded or painted again.
    updateControls();
}

void PreviewWindow::showPage(int page)
{
    // Layout comes before the clamp, which needs to know how many pages there are. With five pages
    // in all, INT_MAX gives 4 and -1 gives 0; with none, the inner max keeps the upper bound at 0.
    layOutGuarded(page);
    page_ = std::clamp(page, 0, std::max(0, pagesLaidOut() - 1));
    if (fit_ != Fit::None)
        zoom_ = fittedZoom(); // a roll's pages differ in height
    refresh();
}

void PreviewWindow::setZoom(double zoom)
{
    // A zoom chosen by number ends the fitting, so later resizes leave it alone.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

void PreviewWindow::setFit(Fit fit)
{
    fit_ = fit;
    if (fit_ != Fit::None)
        zoom_ = fittedZoom();
    refresh();
}

double PreviewWindow::fittedZoom() const
{
    const Document& doc = pages();
    // Nothing to measure, or a division by zero: the zoom stays as it is.
    if (doc.pages.empty() || doc.setup.width <= 0)
        return zoom_;
    // The room as if no scroll bars were shown, so the result does not depend on whether one is
    // visible now.
    const QSize room = scroll_->maximumViewportSize();
    const double width = doc.setup.width / TwipsPerPixel;
    const double height = std::max(1, doc.pages.height(size_t(page_))) / TwipsPerPixel;
    // A page of 12240 by 15840 twips is 816 by 1056 pixels. In a room of 900 by 660 the width
    // gives 1.10 and the whole page 0.625. At page width the height overflows, so a bar 16 wide
    // leaves 884 / 816, or 1.08.
    double zoom = room.width() / width;
    if (fit_ == Fit::WholePage)
        zoom = std::min(zoom, room.height() / height);
    else if (height * zoom > room.height()) // the vertical scroll bar takes its share of the width
        zoom = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / width;
    // A floor for very small windows, where the room less the scroll bar could reach zero or
    // below.
    return std::max(0.05, zoom);
}

bool PreviewWindow::navigate(int key)
{
    switch (key) {
    case Qt::Key_PageDown: showPage(page_ + 1); return true;
    case Qt::Key_PageUp: showPage(page_ - 1); return true;
    case Qt::Key_Home: showPage(0); return true;
    case Qt::Key_End: showPage(INT_MAX); return true;
    default: return false;
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && navigate(event->key()))
        return;
    // Escape is not a navigation key, so the event filter lets it through and it rises here from
    // the scroll area.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The scroll area would scroll on the page keys; they turn pages here. It also tells when the room
// for the page changes.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && navigate(key->key()))
                return true;
        } else if (event->type() == QEvent::Resize && fit_ != Fit::None) {
            // The event is not consumed, so the scroll area still handles its own resize
            // afterwards.
            zoom_ = fittedZoom();
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::refresh() const
{
    // With no pages at all, shown_ stays an empty page. The decoding must come before fit below,
    // which reads the height from shown_.
    if (page_ < pagesLaidOut())
        shown_ = pages().pages[size_t(page_)];
    updateControls();
    static_cast<PreviewSheet*>(sheet_)->fit();
}

// While the layout goes on the count is not known yet, and there may be more pages.
void PreviewWindow::updateControls() const
{
    pageLabel_->setText(run_ ? QStringLiteral("Página %1").arg(page_ + 1)
                             : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pagesLaidOut()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // While the run lasts, Next stays enabled even on the last page laid out; if the report turns
    // out to end there, showPage clamps back to it.
    const bool more = run_ || page_ + 1 < pagesLaidOut();
    next_->setEnabled(more);
    last_->setEnabled(more);
}

void PreviewWindow::print()
{
    std::unique_ptr<QPrinter> printer;
    try {
        printer = openPrinter(QString());
    } catch (const core::VbError&) {
        // No default printer: the dialog still offers the others and printing to a file.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrintDialog dialog(printer.get(), this);
    dialog.setObjectName(QStringLiteral("DialogoImprimir"));
    // Counting finishes the layout, so the dialog offers the real range. An empty report still
    // gets the valid range 1 to 1.
    dialog.setMinMax(1, std::max(1, pageCount()));
    printer->setFromTo(1, std::max(1, pageCount()));
    if (ui::prompter().runModal(dialog) != QDialog::Accepted)
        return;
    try {
        printDocument(document(), *printer);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

void PreviewWindow::exportFile()
{
    const QString path =
        ui::prompter().saveFileName(QStringLiteral("Exportar"), QString(),
                                    QStringLiteral("PDF (*.pdf);;HTML (*.html *.htm);;RTF (*.rtf);;Excel (*.xlsx)"));
    // The name is asked for before the rest is laid out, so cancelling does not wait for the
    // layout.
    if (path.isEmpty())
        return;
    // Lowercased so that XLSX and xlsx choose alike; an unknown extension, or none, falls through
    // to PDF.
    const QString extension = core::extensionOf(path).toLower();
    const long type = extension == u"html" || extension == u"htm" ? ExportHtml
        : extension == u"rtf"                                     ? ExportRtf
        : extension == u"xlsx"                                    ? ExportSpreadsheet
                                                                  : ExportPdf;
    try {
        writeDocument(document(), type, path);
    } catch (const core::VbError& e) {
        ui::prompter().msgBox(e.description(), ui::vbCritical);
    }
}

} // namespace report
