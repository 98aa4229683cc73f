#pragma once

#include "platform/report/page_model.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

// The report on screen: one page at a time, page navigation (buttons, PageUp/PageDown/Home/End), zoom
// (percentages, page width, whole page), print and export. It opens without blocking its caller and
// deletes itself when closed.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(Document doc, QWidget* parent = nullptr);

    int pageCount() const { return int(doc_.pages.size()); }
    int currentPage() const { return page_; } // 0-based
    double zoom() const { return zoom_; }     // 1 = 100 %
    const Document& document() const { return doc_; }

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
    void refresh();
    // The page movement of a navigation key; false for other keys.
    bool navigate(int key);
    double fittedZoom() const;

    Document doc_;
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
