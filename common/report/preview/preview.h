#pragma once
// The preview on the screen: pages shown as they are laid out, one under the other, each drawn only
// when it comes into view; zoom, page through and print from it. The page count grows in the
// background while the first pages are already shown.

#include "report/document.h"
#include "store/errors.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <list>
#include <memory>

class QLabel;
class QToolButton;

namespace orl::report {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Page reads that fail (a busy or damaged database) go to `guard`, which shows them.
    explicit PageView(Document& doc, QWidget* parent = nullptr, Guard guard = {});

    double zoom() const { return zoom_; }
    void setZoom(double z);
    void fitWidth();
    int currentPage() const; // 0-based, the page at the top of the view
    void showPage(int index);
    // Shows the last page, counting them all first.
    void showLast();
    // Runs `f` in the guard; false when it failed.
    bool run(const std::function<void()>& f);
    int pagesKnown() const { return doc_.pagesKnown(); }
    bool countDone() const { return doc_.paginated(); }
    // The pages drawn so far, for tests: a page never in view is never drawn.
    int pagesDrawn() const { return drawn_; }

signals:
    void pagesChanged();
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    double pixelsPerUnit() const;
    QSize pagePixels() const;
    int pageTop(int index) const;
    int sideMargin() const;
    const QImage& image(int index);
    void updateRange();
    void countMore();

    Document& doc_;
    Guard guard_;
    bool failing_ = false; // a page could not be drawn: reported once, until the view moves again
    double zoom_ = 1.0;
    int gap_ = 16;
    QTimer counter_;
    std::list<std::pair<int, QImage>> cache_; // most recent first
    QImage blank_;                            // what a page that cannot be read shows
    int drawn_ = 0;
    int lastCurrent_ = -1;
};

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(std::unique_ptr<Document> doc, QWidget* parent = nullptr, Guard guard = {});
    PageView* view() const { return view_; }
    Document& document() const { return *doc_; }

private:
    void updateLabels();
    void print();

    std::unique_ptr<Document> doc_;
    PageView* view_;
    QLabel* pageLabel_;
    QLabel* zoomLabel_;
    QToolButton* printButton_;
};

// Shows the printer dialog and prints the document on the printer chosen there; leaving the dialog
// prints nothing. Empty text when it printed or nothing was asked, otherwise the reason.
QString printWithDialog(Document& doc, QWidget* parent, bool setupOnly = false);

} // namespace orl::report
