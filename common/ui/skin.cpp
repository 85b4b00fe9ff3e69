/*
 * Frames a dialog with eight bitmaps and cuts its window to the shape that the skin's text
 * describes. SkinFrame is a child of the form and filters its events: construction and window
 * activation lead to lay(), which reads the skin row, parses it with parseSkin() and reloads the
 * bitmaps. A resize leads only to place(), which works on what lay() last loaded. The pieces hold
 * pointers to the frame's bitmaps and read its configuration while painting, so they must not
 * outlive it. With no skin row the form gets its own caption and rectangular outline back.
 */
#include "ui/skin.h"

#include "ui/guard.h"

#include "rules/station.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orl::ui {

namespace {

// Gives -1 when the key is missing. The key also matches inside a longer keyword: CaptionFont is
// found in CaptionFontBold.
int find(const QString& desc, const QString& key, int from = 0) {
    return desc.indexOf(key, from, Qt::CaseInsensitive);
}

// The value of fixed width after a keyword and its separator; 0 when the keyword is missing.
int number(const QString& desc, const QString& key, int width) {
    // Only the first occurrence counts. In FontSize=12; the key is 8 characters long, so the two
    // characters from offset 9 give 12. Text that is not a whole number gives 0.
    const int at = find(desc, key);
    return at < 0 ? 0 : desc.mid(at + key.size() + 1, width).trimmed().toInt();
}

// The runs stand between two occurrences of the key: the first opens the list, the second closes
// it. If either is missing, the result is empty.
std::vector<QRect> corner(const QString& desc, const QString& key) {
    std::vector<QRect> out;
    const int at = find(desc, key);
    if (at < 0)
        return out;
    const int end = find(desc, key, at + key.size());
    if (end < 0)
        return out;
    const QString run = desc.mid(at + key.size() + 1, end - at - key.size() - 1);
    // A group is 20 characters: four numbers of 4 digits, each followed by one separator, so
    // 0005,0000,0009,0000, is one group. A shorter remainder at the end is dropped.
    for (int p = 0; p + 20 <= run.size(); p += 20) {
        const int x1 = run.mid(p, 4).toInt(), y1 = run.mid(p + 5, 4).toInt(), x2 = run.mid(p + 10, 4).toInt(),
                  y2 = run.mid(p + 15, 4).toInt();
        // QRect built from two points includes both of them: x from 5 to 9 is 5 pixels wide, and
        // equal y values give one row.
        out.push_back(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    }
    return out;
}

// One of the eight pieces around the screen: its bitmap, stretched where it is an edge.
class Piece : public QWidget {
public:
    // The title bar is the piece given the top-left corner to draw as well.
    Piece(QWidget* parent, const QImage* img, const SkinFrame* frame, const QImage* leftCorner)
        : QWidget(parent)
        , img_(img)
        , corner_(leftCorner)
        , frame_(frame)
        , title_(leftCorner != nullptr) {
        // Qt applies this attribute to child widgets too, so the button areas inside piece 3 get
        // no mouse events. Only the title bar receives them, for dragging the window.
        setAttribute(Qt::WA_TransparentForMouseEvents, !title_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!title_) {
            p.drawImage(rect(), *img_);
            return;
        }
        // The title bar carries the top-left corner, so that the title may start over it.
        p.drawImage(QRect(0, 0, corner_->width(), height()), *corner_);
        p.drawImage(QRect(corner_->width(), 0, width() - corner_->width(), height()), *img_);
        const SkinConfig& c = frame_->config();
        QFont f(c.font);
        // Turns points into pixels at 96 per inch, rounding down: 9 gives 12 and 10 gives 13. The
        // minimum of 8 also covers a missing FontSize, which is read as 0.
        f.setPixelSize(std::max(8, c.fontSize * 4 / 3));
        f.setBold(c.bold);
        f.setItalic(c.italic);
        p.setFont(f);
        QString text = window()->windowTitle();
        if (c.upper)
            text = text.toUpper();
        // The title starts at CaptionLeft from the window's left edge, which lies left of this piece.
        const QPoint at(c.captionLeft, c.captionTop);
        // place() puts this piece at the form's top-left corner, so CaptionLeft and CaptionTop
        // serve here without any offset.
        const QRect box(at.x(), at.y(), width() - at.x(), height() - at.y());
        // The border colour goes down first: one copy a pixel right and down for a shadow,
        // otherwise four copies a pixel to each side. Shadow has no effect unless outline is on.
        if (c.outline) {
            p.setPen(c.border);
            if (c.shadow)
                p.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, text);
            else
                for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    p.drawText(box.translated(d), Qt::AlignLeft | Qt::AlignTop, text);
        }
        // Drawn last, so that the title covers the middle of its outline or shadow.
        p.setPen(c.fore);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }

private:
    // Not owned: these point into the bitmap array of SkinFrame, whose elements lay() reassigns in
    // place, so the pointers stay valid across a reload.
    const QImage* img_;
    const QImage* corner_;
    const SkinFrame* frame_;
    bool title_;
};

} // namespace

// Bits above the lowest 24 are ignored. For example, 33023 is 128 × 256 + 255, which gives red
// 255, green 128, blue 0.
QColor skinColour(qint64 n) {
    return QColor(int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff));
}

SkinConfig parseSkin(const QString& desc) {
    SkinConfig c;
    const QString font = QStringLiteral("CaptionFont");
    const int at = find(desc, font);
    if (at >= 0) {
        // The font name has no fixed width: it ends one separator before the next keyword that
        // begins with CaptionFont, or at the end of the text. In
        // CaptionFont=Arial;CaptionFontBold=1 the name starts at 12 and the next keyword at 18, so
        // 18 - 1 - 12 = 5 characters are taken.
        const int next = find(desc, font, at + font.size());
        const int start = at + font.size() + 1;
        c.font = desc.mid(start, (next < 0 ? desc.size() + 1 : next) - 1 - start);
    }
    c.fontSize = number(desc, QStringLiteral("FontSize"), 2);
    // The offsets 17, 19 and 10 are the lengths of the three keywords plus one separator. The 16
    // characters read must form one number, blanks around it allowed; otherwise the value is 0,
    // which is black.
    c.fore = skinColour(desc.mid(find(desc, QStringLiteral("CaptionForecolor")) + 17, 16).toLongLong());
    c.border = skinColour(desc.mid(find(desc, QStringLiteral("CaptionBorderColor")) + 19, 16).toLongLong());
    c.form = skinColour(desc.mid(find(desc, QStringLiteral("FormColor")) + 10, 16).toLongLong());
    c.captionLeft = number(desc, QStringLiteral("CaptionLeft"), 2);
    c.captionTop = number(desc, QStringLiteral("CaptionTop"), 2);
    // Bold, italic and outline need exactly 1, while shadow and upper case accept any non-zero
    // number: a 2 switches on Sombra but not Bordes.
    c.bold = number(desc, QStringLiteral("CaptionFontBold"), 2) == 1;
    c.italic = number(desc, QStringLiteral("CaptionFontItalic"), 2) == 1;
    c.outline = number(desc, QStringLiteral("Bordes"), 2) == 1;
    c.shadow = number(desc, QStringLiteral("Sombra"), 2) != 0;
    c.upper = number(desc, QStringLiteral("Upper"), 2) != 0;
    c.close = QRect(number(desc, QStringLiteral("CloseLeft"), 3), number(desc, QStringLiteral("CloseTop"), 2),
                    number(desc, QStringLiteral("CloseWidth"), 2), number(desc, QStringLiteral("CloseHeight"), 2));
    c.max = QRect(number(desc, QStringLiteral("MaxLeft"), 2), number(desc, QStringLiteral("MaxTop"), 2),
                  number(desc, QStringLiteral("MaxWidth"), 2), number(desc, QStringLiteral("MaxHeight"), 2));
    c.mini = QRect(number(desc, QStringLiteral("MiniLeft"), 2), number(desc, QStringLiteral("MiniTop"), 2),
                   number(desc, QStringLiteral("MiniWidth"), 2), number(desc, QStringLiteral("MiniHeight"), 2));
    // Each corner's runs are measured from the top-left of its own bitmap; place() moves them to
    // where that bitmap lies in the window.
    c.corner1 = corner(desc, QStringLiteral("i1"));
    c.corner3 = corner(desc, QStringLiteral("i3"));
    c.corner6 = corner(desc, QStringLiteral("i6"));
    c.corner8 = corner(desc, QStringLiteral("i8"));
    return c;
}

// Undoes what lay() did to the form, and does nothing when no frame is attached. Clearing the
// body's own style sheet lets the application's formBody rule apply again.
void SkinFrame::detach(QDialog* form) {
    if (auto* s = form->findChild<SkinFrame*>(QStringLiteral("skin"), Qt::FindDirectChildrenOnly)) {
        if (auto* band = form->findChild<QLabel*>(QStringLiteral("formCaption")))
            band->show();
        if (form->layout())
            form->layout()->setContentsMargins(0, 0, 0, 0);
        if (QWidget* body = form->findChild<QWidget*>(QStringLiteral("formBody")))
            body->setStyleSheet(QString());
        form->clearMask();
        form->removeEventFilter(s);
        delete s;
    }
}

// The pieces paint from this object's bitmaps, so they go with it.
SkinFrame::~SkinFrame() {
    // The form, not this object, is the pieces' parent, so they would otherwise stay behind.
    // Deleting a piece also takes it off the form's child list, so the form does not delete it a
    // second time.
    for (QWidget*& p : pieces_) {
        delete p;
        p = nullptr;
    }
}

// The form owns the returned frame. The frame keeps a reference to the station, which must
// therefore outlive it.
SkinFrame* SkinFrame::attach(QDialog* form, Station& st) {
    if (st.skin.trimmed().isEmpty())
        return nullptr;
    return new SkinFrame(form, st, st.skin.trimmed());
}

SkinFrame::SkinFrame(QDialog* form, Station& st, QString code)
    : QObject(form)
    , form_(form)
    , st_(st)
    , code_(std::move(code)) {
    // detach() finds the frame by this name.
    setObjectName(QStringLiteral("skin"));
    form_->installEventFilter(this);
    for (int i = 0; i < 8; ++i) {
        // The bitmaps are still empty here; the pieces need only their addresses. Piece 2 is also
        // given bitmap 1, which makes it the title bar.
        pieces_[size_t(i)] = new Piece(form_, &bitmaps_[size_t(i)], this, i == 1 ? &bitmaps_[0] : nullptr);
        pieces_[size_t(i)]->setObjectName(QStringLiteral("skinPiece%1").arg(i + 1));
        pieces_[size_t(i)]->hide();
    }
    pieces_[1]->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        // Children of piece 3, because the configuration measures the button areas from that
        // bitmap's corner.
        auto* b = new QWidget(pieces_[2]);
        b->setObjectName(QStringList{"skinClose", "skinMax", "skinMini"}[i]);
        b->setGeometry(0, 0, 0, 0); // no area until the screen is first active
        b->setCursor(Qt::ArrowCursor);
        buttons_[size_t(i)] = b;
    }
    // Must come last: lay() shows and places the pieces created above.
    lay();
}

// Runs again on activation, so a changed row or bitmap is picked up without reopening the screen.
bool SkinFrame::lay() {
    const Record row =
        st_.db.queryOne(QStringLiteral("SELECT \"desc\" FROM skin WHERE code = ? ORDER BY recno LIMIT 1"), {code_});
    if (row.empty()) {
        missing_ = true;
        // Stops place() from setting a mask on later resizes, and the title bar from dragging.
        drawn_ = false;
        for (QWidget* p : pieces_)
            p->hide();
        if (auto* band = form_->findChild<QLabel*>(QStringLiteral("formCaption")))
            band->show();
        if (form_->layout())
            form_->layout()->setContentsMargins(0, 0, 0, 0);
        form_->clearMask();
        return false;
    }
    missing_ = false;
    config_ = parseSkin(row.text(QStringLiteral("desc")));
    for (int i = 0; i < 8; ++i)
        bitmaps_[size_t(i)] =
            QImage(QDir(st_.folder.dataDir).filePath(QStringLiteral("%1%2.bmp").arg(code_).arg(i + 1)));
    if (auto* band = form_->findChild<QLabel*>(QStringLiteral("formCaption")))
        band->hide();
    // Keeps the form's content clear of the pieces. A bitmap that fails to load has size 0, so its
    // side gets no margin.
    if (form_->layout())
        form_->layout()->setContentsMargins(bitmaps_[3].width(), bitmaps_[1].height(), bitmaps_[4].width(),
                                            bitmaps_[6].height());
    if (QWidget* body = form_->findChild<QWidget*>(QStringLiteral("formBody")))
        body->setStyleSheet(QStringLiteral("#formBody{background:%1}").arg(config_.form.name()));
    for (QWidget* p : pieces_)
        p->show();
    // Must be set before place(), which returns at once while it is false.
    drawn_ = true;
    place();
    return true;
}

void SkinFrame::place() {
    if (!drawn_)
        return;
    const int w = form_->width(), h = form_->height();
    const QSize s1 = bitmaps_[0].size(), s3 = bitmaps_[2].size(), s6 = bitmaps_[5].size(), s8 = bitmaps_[7].size();
    const int top = bitmaps_[1].height(), bottom = bitmaps_[6].height();
    const int left = bitmaps_[3].width(), right = bitmaps_[4].width();
    pieces_[0]->setGeometry(0, 0, 0, 0); // drawn by the title bar
    // The title bar spans corner 1 and the top edge: with a form 400 wide and a corner 3 of 60 it
    // is 340 wide.
    pieces_[1]->setGeometry(0, 0, std::max(0, w - s3.width()), top);
    pieces_[2]->setGeometry(w - s3.width(), 0, s3.width(), top);
    pieces_[3]->setGeometry(0, top, left, h - top - bottom);
    pieces_[4]->setGeometry(w - right, top, right, h - top - bottom);
    pieces_[5]->setGeometry(0, h - bottom, s6.width(), bottom);
    pieces_[6]->setGeometry(s6.width(), h - bottom, std::max(0, w - s6.width() - s8.width()), bottom);
    pieces_[7]->setGeometry(w - s8.width(), h - bottom, s8.width(), bottom);
    for (QWidget* p : pieces_)
        p->raise();
    // The window's shape: everything but what the corner runs leave out.
    QRegion shape(0, top, w, h - top - bottom);
    // Only the strips between the corners are added whole. The corners come from their runs below,
    // so a corner without runs is cut out of the window entirely.
    shape += QRegion(s1.width(), 0, std::max(0, w - s1.width() - s3.width()), top);
    shape += QRegion(s6.width(), h - bottom, std::max(0, w - s6.width() - s8.width()), bottom);
    for (const QRect& r : config_.corner1)
        shape += QRegion(r.normalized().adjusted(0, 0, 0, 0));
    // A run from x 0 to 49 in a bitmap 60 wide lands at 340 to 389 on a form 400 wide.
    for (const QRect& r : config_.corner3)
        shape += QRegion(r.translated(w - s3.width(), 0));
    for (const QRect& r : config_.corner6)
        shape += QRegion(r.translated(0, h - bottom));
    for (const QRect& r : config_.corner8)
        shape += QRegion(r.translated(w - s8.width(), h - bottom));
    form_->setMask(shape);
}

void SkinFrame::activate() {
    if (!lay()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"), QStringLiteral("No Skin Found"), QMessageBox::Ok,
                        form_);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
        // Started after exec() returns, so the time counts from the answer and not from when the
        // box appeared.
        boxClosed_.start();
        return;
    }
    buttons_[0]->setGeometry(config_.close);
    buttons_[1]->setGeometry(config_.max);
    buttons_[2]->setGeometry(config_.mini);
}

bool SkinFrame::eventFilter(QObject* o, QEvent* e) {
    if (o == form_) {
        switch (e->type()) {
        case QEvent::Resize:
            place();
            break;
        case QEvent::ActivationChange:
            // The screen becoming active again as the message box closes is not an activation of its own:
            // answering the box must not bring the box back.
            if (form_->isActiveWindow() && boxClosed_.isValid() && boxClosed_.elapsed() < 300) {
                // Used up once: a second activation within the 300 ms is handled normally.
                boxClosed_.invalidate();
                break;
            }
            // This event comes on losing activation as well, hence the first test. The property
            // blocks re-entry, since the message box runs its own event loop while activate() is
            // still in progress.
            if (form_->isActiveWindow() && !property("activating").toBool()) {
                setProperty("activating", true);
                if (!guard(form_, st_, [this] { activate(); }))
                    boxClosed_.start();
                setProperty("activating", false);
            }
            break;
        default:
            break;
        }
        return false;
    }
    if (o == pieces_[1] && drawn_ && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            // Remembers where in the window it was grabbed: a press at 530,310 with the window at
            // 500,300 stores 30,10, and a move to 600,400 then puts the window at 570,390.
            dragFrom_ = m->globalPosition().toPoint() - form_->frameGeometry().topLeft();
            return true;
        }
        // A move event reports no single button, so the held buttons are tested instead.
        if (e->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton)) {
            form_->move(m->globalPosition().toPoint() - dragFrom_);
            return true;
        }
    }
    return false;
}

} // namespace orl::ui
