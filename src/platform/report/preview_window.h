#pragma once

#include "platform/report/report.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;

namespace report {

// The report on screen: one page at a time, page navigation (buttons, PageUp/PageDown/Home/End), zoom
// (percentages, page width, whole page), print and export. It opens without blocking its caller and
// deletes itself when closed.
//
// Given a run, it shows the first page as soon as it is laid out and lays out the rest while the program
// waits for the user; moving to a page waits only for that page. Closing it stops the layout.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);
    explicit PreviewWindow(std::unique_ptr<ReportRun> run, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The whole report's: what is not yet laid out is laid out first.
    int pageCount() const;
    const Document& document() const;

    int pagesLaidOut() const { return int(pages().pages.size()); }
    bool laidOut() const { return !run_; }    // the whole report
    int currentPage() const { return page_; } // 0-based
    double zoom() const { return zoom_; }     // 1 = 100 %

    // How the zoom follows the window.
    enum class Fit { None, PageWidth, WholePage };

    void showPage(int page);
    void setZoom(double zoom);
    // Keeps the zoom at the page's width, or the whole page, in the window as it is resized.
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // Asks for a printer (through the prompter, pages 1 to the last offered) and prints the pages and
    // copies chosen.
    void print();
    // Asks for a file (through the prompter) and writes PDF, HTML, RTF or XLSX by its extension.
    void exportFile();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PreviewSheet;

    void build();
    const Document& pages() const { return run_ ? run_->document() : doc_; }
    // Lays out until `page` exists or the report ends. The guarded form shows what went wrong and keeps the
    // pages laid out until then.
    void layOutTo(int page) const;
    void layOutGuarded(int page) const;
    void layOutNextPage();
    void refresh() const;
    void updateControls() const;
    // The page movement of a navigation key; false for other keys.
    bool navigate(int key);
    double fittedZoom() const;

    // The pages are laid out when first asked for, by the window or its callers.
    mutable Document doc_;                   // once laid out
    mutable std::unique_ptr<ReportRun> run_; // while laying out
    mutable Page shown_;                     // the current page, decoded
    QTimer* layoutSlices_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    QWidget* sheet_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

} // namespace report
