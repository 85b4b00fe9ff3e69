/*
 * Shows a document as a scrolling column of pages, with a window around it for paging, zooming and
 * printing. Positions are computed from the page size, the zoom and the scroll bars, and
 * paintEvent fetches pictures only for pages in view, through a small cache. Pagination runs in
 * slices from a zero-interval timer, and each slice that changes the count widens the scroll range
 * and signals the window to renew its labels. Work that can fail goes through PageView::run, which
 * hands it to the guard or logs the failure. A change of page size or zoom must be followed by
 * updateRange, and a zoom also makes the cached pictures stale.
 */
#include "report/preview/preview.h"

#include "report/paint.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace orl::report {

namespace {
constexpr int cachedPages = 8;
constexpr double screenDpi = 96.0;
} // namespace

PageView::PageView(Document& doc, QWidget* parent, Guard guard)
    : QAbstractScrollArea(parent)
    , doc_(doc)
    , guard_(std::move(guard)) {
    setObjectName(QStringLiteral("previewPages"));
    setAccessibleName(QStringLiteral("Pages"));
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(0x8a, 0x93, 0x9e));
    viewport()->setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    // The first pages at once; the rest a few at a time while the window stays responsive.
    counter_.setInterval(0);
    // A slice that fails stops the timer, or the same failure would be raised again on every turn
    // of the event loop.
    connect(&counter_, &QTimer::timeout, this, [this] {
        if (!run([this] { countMore(); }))
            counter_.stop();
    });
    // The timer starts only if these two pages were read and more remain, so a short document
    // never needs it.
    if (run([this] { doc_.paginate(2); }) && !doc_.paginated())
        counter_.start();
    updateRange();
}

double PageView::pixelsPerUnit() const {
    // At zoom 1 a point is 96 / 72, about 1.33 logical pixels.
    return zoom_ * screenDpi / (72.0 * unitsPerPoint);
}

QSize PageView::pagePixels() const {
    return (doc_.pageSize() * pixelsPerUnit()).toSize();
}

// The room left and right of the page: the gap, or less when that is all that keeps a page that fits from
// scrolling sideways.
int PageView::sideMargin() const {
    // With a gap of 16, a view 1000 wide and a page of 980 leave 20 to spare, less than 32, so the
    // margin is 10 and the total is exactly 1000. A page wider than the view gets the full gap and
    // scrolls.
    const int spare = viewport()->width() - pagePixels().width();
    return spare >= 2 * gap_ || spare < 0 ? gap_ : spare / 2;
}

int PageView::pageTop(int index) const {
    // Pages 1000 high with a gap of 16 start at 16, 1032, 2048 and so on.
    return gap_ + index * (pagePixels().height() + gap_);
}

void PageView::setZoom(double z) {
    // Read before the zoom changes, because the page is derived from the scroll position and the
    // present page height.
    const int page = currentPage();
    zoom_ = std::clamp(z, 0.25, 4.0);
    // The cache is keyed by page number alone, so pictures of the old zoom would still be found.
    cache_.clear();
    updateRange();
    showPage(page);
    viewport()->update();
}

void PageView::fitWidth() {
    // The page's width at zoom 1. A page of 800 in a view of 1032 gives (1032 - 32) / 800 = 1.25,
    // which setZoom then holds between 0.25 and 4.
    const double w = doc_.pageSize().width() * screenDpi / (72.0 * unitsPerPoint);
    setZoom((viewport()->width() - 2 * gap_) / w);
}

int PageView::currentPage() const {
    const int step = pagePixels().height() + gap_;
    // The next page becomes current once it is within a third of a step of the top: with a step of
    // 900, page 1 counts from a scroll value of 600 on.
    return step > 0
               ? std::clamp((verticalScrollBar()->value() + step / 3) / step, 0, std::max(0, doc_.pagesKnown() - 1))
               : 0;
}

void PageView::showPage(int index) {
    failing_ = false;
    // Reads just as many pages as the index needs. If reading fails or the document ends sooner,
    // the clamp below settles for the last known page.
    run([&] {
        while (!doc_.paginated() && index >= doc_.pagesKnown())
            doc_.paginate(1);
    });
    updateRange();
    // Taking the gap off again leaves it visible above the page. PageUp on the first page asks for
    // -1 and stays at 0.
    verticalScrollBar()->setValue(pageTop(std::clamp(index, 0, doc_.pagesKnown() - 1)) - gap_);
}

void PageView::showLast() {
    // The signal goes out only when the count succeeded; after a failure the last page known so
    // far is shown.
    if (run([this] { doc_.pageCount(); }))
        emit pagesChanged();
    showPage(doc_.pagesKnown() - 1);
}

bool PageView::run(const std::function<void()>& f) {
    // The guard's own result is passed on. Without a guard, the two kinds of exception below are
    // logged and become false, and others pass through to the caller.
    if (guard_)
        return guard_(f);
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        qWarning("preview: %s", e.what());
    } catch (const Refusal& r) {
        qWarning("preview: %s %s", qPrintable(r.key), qPrintable(r.suffix));
    }
    return false;
}

void PageView::updateRange() {
    const QSize page = pagePixels();
    const int n = doc_.pagesKnown();
    // The height of the whole column less the view: three pages of 1000 with gaps of 16 make 3064,
    // so a view of 700 scrolls to 2364.
    verticalScrollBar()->setRange(0, std::max(0, gap_ + n * (page.height() + gap_) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * sideMargin() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::countMore() {
    const int before = doc_.pagesKnown();
    doc_.paginate(25);
    if (doc_.paginated()) {
        counter_.stop();
        cache_.clear(); // the pages drawn so far lacked the count in their footers
        viewport()->update();
    }
    // Also signalled when the last slice found no new page, since the count is then final and the
    // label has to drop its dots.
    if (doc_.pagesKnown() != before || doc_.paginated()) {
        updateRange();
        emit pagesChanged();
    }
}

// The reference is good only until the next call, which may push the picture out of the cache or
// overwrite blank_; paintEvent draws it at once.
const QImage& PageView::image(int index) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->first == index) {
            // Moves the entry to the front without copying it, so the back of the list is the page
            // unused for longest.
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().second;
        }
    ++drawn_;
    // Drawn at twice the size and scaled down: small bold Chinese stays crisp on the screen.
    const QSize target = pagePixels() * devicePixelRatioF();
    QImage drawn;
    try {
        drawn = pageImage(doc_, index, 2 * screenDpi * zoom_ * devicePixelRatioF());
    } catch (...) {
        // Inside a paint: the page stays blank and the failure is shown from the event loop, once.
        blank_ = QImage(target, QImage::Format_RGB32);
        blank_.fill(Qt::white);
        // Showing a message in the middle of a paint could start another paint, so the exception
        // is kept and rethrown later inside run. The flag holds back repeats until showPage clears
        // it. The blank page is not cached, so the next paint tries again.
        if (!std::exchange(failing_, true))
            QMetaObject::invokeMethod(
                this, [this, e = std::current_exception()] { run([&] { std::rethrow_exception(e); }); },
                Qt::QueuedConnection);
        return blank_;
    }
    cache_.emplace_front(index, drawn.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The picture has device pixels; with the ratio set, drawImage shows it at the logical size
    // from pagePixels.
    cache_.front().second.setDevicePixelRatio(devicePixelRatioF());
    while (cache_.size() > cachedPages)
        cache_.pop_back();
    return cache_.front().second;
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QSize page = pagePixels();
    const int top = verticalScrollBar()->value();
    // Centres a page narrower than the view; otherwise the side margin applies, shifted by the
    // horizontal scroll.
    const int x = std::max(sideMargin(), (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int step = page.height() + gap_;
    // Skips the pages above the view: scrolled to 1500 with a step of 1016, (1500 - 16) / 1016
    // gives page 1.
    const int first = step > 0 ? std::max(0, (top - gap_) / step) : 0;
    for (int i = first; i < doc_.pagesKnown(); ++i) {
        const int y = pageTop(i) - top;
        // Pages further down are never fetched, which is what keeps them from being drawn.
        if (y > viewport()->height())
            break;
        p.fillRect(QRect(x + 3, y + 3, page.width(), page.height()), QColor(0, 0, 0, 60));
        p.drawImage(QPoint(x, y), image(i));
    }
    const int cur = currentPage();
    // lastCurrent_ starts at -1, so the first paint always signals.
    if (cur != lastCurrent_) {
        lastCurrent_ = cur;
        emit currentChanged(cur);
    }
}

void PageView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateRange();
}

void PageView::scrollContentsBy(int, int) {
    // paintEvent reads the scroll bars itself, so a scroll needs nothing but a repaint.
    viewport()->update();
}

void PageView::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showLast();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(zoom_ * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(zoom_ / 1.25);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(e);
    }
}

PreviewWindow::PreviewWindow(std::unique_ptr<Document> doc, QWidget* parent, Guard guard)
    : QDialog(parent)
    , doc_(std::move(doc)) {
    setObjectName(QStringLiteral("preview"));
    const bool e = doc_->lang() == QLatin1String("E"), s = doc_->lang() == QLatin1String("S");
    // The order is traditional Chinese, English, simplified Chinese. Any language other than "E"
    // or "S" gets the first.
    auto tr3 = [&](const char* c, const char* en, const char* sc) { return QString::fromUtf8(e ? en : (s ? sc : c)); };
    setWindowTitle(doc_->title());
    view_ = new PageView(*doc_, this, std::move(guard));
    auto* bar = new QHBoxLayout;
    // Each call also appends to the bar, so the order of the calls is the order on the screen.
    auto button = [&](const QString& name, const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setMinimumSize(40, 32);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    button("firstPage", QStringLiteral("⇤"), tr3("第一頁", "First page", "第一页"), [this] { view_->showPage(0); });
    button("previousPage", QStringLiteral("←"), tr3("上一頁", "Previous page", "上一页"),
           [this] { view_->showPage(view_->currentPage() - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setMinimumWidth(110);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel_);
    button("nextPage", QStringLiteral("→"), tr3("下一頁", "Next page", "下一页"),
           [this] { view_->showPage(view_->currentPage() + 1); });
    button("lastPage", QStringLiteral("⇥"), tr3("最後一頁", "Last page", "最后一页"), [this] {
        view_->showLast();
        // showLast signals before it scrolls, so the label is renewed once more with the page it
        // ended on.
        updateLabels();
    });
    bar->addSpacing(24);
    button("zoomOut", QStringLiteral("−"), tr3("縮小", "Zoom out", "缩小"),
           [this] { view_->setZoom(view_->zoom() / 1.25); });
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setMinimumWidth(56);
    zoomLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(zoomLabel_);
    button("zoomIn", QStringLiteral("+"), tr3("放大", "Zoom in", "放大"),
           [this] { view_->setZoom(view_->zoom() * 1.25); });
    button("fitWidth", tr3("頁寬", "Fit width", "页宽"), tr3("配合頁寬", "Fit the page width", "配合页宽"),
           [this] { view_->fitWidth(); });
    bar->addStretch();
    printButton_ =
        button("print", tr3("(P) 列印", "(P) Print", "(P) 打印"), tr3("列印", "Print", "打印"), [this] { print(); });
    printButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* close =
        button("close", tr3("(Q) 退出", "(Q) Quit", "(Q) 退出"), tr3("退出", "Quit", "退出"), [this] { accept(); });
    close->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);
    new QShortcut(QKeySequence(Qt::Key_F12), this, [this] { accept(); });
    new QShortcut(QKeySequence(QStringLiteral("Alt+P")), this, [this] { print(); });
    new QShortcut(QKeySequence(QStringLiteral("Alt+Q")), this, [this] { accept(); });
    connect(view_, &PageView::pagesChanged, this, &PreviewWindow::updateLabels);
    connect(view_, &PageView::currentChanged, this, &PreviewWindow::updateLabels);
    resize(980, 740);
    // The view has already counted its first pages in its constructor, before its signals were
    // connected.
    updateLabels();
    view_->setFocus();
}

// Reads "1 / 2…" while pages are still being counted and "1 / 7" once the total is known.
void PreviewWindow::updateLabels() {
    const int n = doc_->pagesKnown();
    pageLabel_->setText(QStringLiteral("%1 / %2%3")
                            .arg(view_->currentPage() + 1)
                            .arg(n)
                            .arg(doc_->paginated() ? QString() : QStringLiteral("…")));
    zoomLabel_->setText(QStringLiteral("%1%").arg(qRound(view_->zoom() * 100)));
}

void PreviewWindow::print() {
    view_->run([this] {
        const QString reason = printWithDialog(*doc_, this);
        // Turned into an exception so that a failed print reaches the user through the same guard
        // as a failed page read.
        if (!reason.isEmpty())
            throw Refusal{QStringLiteral("errmsg.print_failed"), reason};
    });
}

QString printWithDialog(Document& doc, QWidget* parent, bool setupOnly) {
    // The dialog works on this very object, which carries the choice into printTo. Leaving the
    // dialog returns an empty text, just as a successful print does.
    QPrinter printer(QPrinter::HighResolution);
    if (setupOnly) {
        QPageSetupDialog dlg(&printer, parent);
        if (dlg.exec() != QDialog::Accepted)
            return {};
    } else {
        QPrintDialog dlg(&printer, parent);
        if (dlg.exec() != QDialog::Accepted)
            return {};
    }
    return printTo(doc, printer);
}

} // namespace orl::report
