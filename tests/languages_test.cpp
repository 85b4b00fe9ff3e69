// Every screen of both programs, opened for an English and for a Simplified-Chinese user, shows its
// captions in that user's language; only the screens that keep their own captions in every language
// may show Traditional Chinese. In every language, accessibility tools read each button out by the whole
// caption it shows, and nothing on any page is cut off (no field past its holder, no heading past its column).

#include "frontcounter/libs/counter.h"
#include "frontcounter/libs/counter_screens.h"
#include "frontcounter/libs/touch.h"
#include "rules/texts.h"
#include "store/datafolder.h"
#include "support/office.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace orl::test {
namespace {

// Screens whose captions stay as they are declared whatever the user's language: the till's sign-on
// (nobody is signed on yet), its sales, order and payment screens, the amount keypad, the discount, remark
// and date-time pickers and the message box; the office's about box.
const QSet<QString> keepTheirCaptions{
    "frontcounter/kavlogin",  "frontcounter/rs_outdoor", "frontcounter/rs_order",   "frontcounter/rs_outdpay",
    "frontcounter/rs_ordpay", "frontcounter/keyprice",   "frontcounter/pointfdisc", "frontcounter/pointinfo",
    "frontcounter/keytime",   "frontcounter/msgbox",     "backoffice/about",
};

// Members that show what the screen was opened with (a goods name, a unit), not a caption of its own.
const QSet<QString> showData{
    "frontcounter/number/lblunit.Caption",
    "frontcounter/number/lblname.Caption",
};

bool isHan(QChar c) {
    return (c.unicode() >= 0x3400 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xf900 && c.unicode() <= 0xfaff);
}

// Characters that Simplified Chinese writes otherwise: a list of the common ones, and every character in
// which a shipped Traditional text differs from its Simplified text of the same length, unless some
// Simplified text uses it too (打印 against 列印, 打印机 against 印表機).
QSet<QChar> traditionalOnly() {
    static const QString common = QStringLiteral(
        "資編號條碼貨幣對換備註內門單價數額總報關閉離開確認選擇輸錯誤訊帳設時間產庫進銷應現贖訂預發廠標籤員權統記錄還網"
        "絡傳們這個為來後國會問題無電話點東見長學說與實經過區業場務機歷響聲義調倉購匯類別檔戶稱種項頁欄態擊滿圖儲檢濾從"
        "測試讀顯請陣齊壓縮載計劃詳細據餘擬級顧負責險風夠張組織費結幫屬盤鍵麼");
    QSet<QChar> set(common.begin(), common.end()), simplified;
    std::vector<std::pair<QString, QString>> pairs;
    for (const char* file : {":/data/captions.tsv", ":/data/texts.tsv"}) {
        QFile f(QString::fromLatin1(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QStringList cols = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (cols.size() < 3 || cols[0].startsWith(QLatin1Char('#')))
                continue;
            pairs.emplace_back(cols[1], cols[2]);
            for (QChar c : cols[2])
                simplified.insert(c);
        }
    }
    for (const auto& [t, s] : pairs)
        if (t.size() == s.size())
            for (qsizetype i = 0; i < t.size(); ++i)
                if (t[i] != s[i] && isHan(t[i]) && !simplified.contains(t[i]))
                    set.insert(t[i]);
    return set;
}

struct Caption {
    QString key;  // the caption key that names it: member path and property, without the form's name
    QString text; // as shown
};

QString plain(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument d;
    d.setHtml(text);
    return d.toPlainText();
}

// What a user reads on the screen as it is shown: its title, labels, buttons and their tool tips, group
// and page titles, and the headings of its lists; not the contents of its fields and lists.
std::vector<Caption> captionsOf(QWidget* form) {
    std::vector<Caption> out{{QStringLiteral("Caption"), form->windowTitle()}};
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || qobject_cast<QHeaderView*>(w))
            continue;
        const QString name = w->objectName().isEmpty()
                                 ? QStringLiteral("(unnamed %1)").arg(QString::fromLatin1(w->metaObject()->className()))
                                 : w->objectName();
        if (auto* l = qobject_cast<QLabel*>(w))
            out.push_back({name + ".Caption", plain(l->text())});
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            out.push_back({name + ".Caption", b->text()});
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            out.push_back({name + ".Caption", g->title()});
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                out.push_back({QStringLiteral("%1.Page%2.Caption").arg(name).arg(i + 1), t->tabText(i)});
        else if (auto* b = qobject_cast<QComboBox*>(w); b && !b->isEditable())
            // A list of fixed entries (a typed combo lists records, which are data).
            for (int i = 0; i < b->count(); ++i)
                out.push_back({QStringLiteral("%1.List%2").arg(name).arg(i + 1), b->itemText(i)});
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->property("caption").toBool())
            out.push_back({name + ".Value", e->text()}); // a box that names a list's order
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
            for (int i = 0; i < v->model()->columnCount(); ++i)
                out.push_back({QStringLiteral("%1.Column%2.Caption").arg(name).arg(i + 1),
                               v->model()->headerData(i, Qt::Horizontal).toString()});
        if (!w->toolTip().isEmpty())
            out.push_back({name + ".ToolTipText", w->toolTip()});
        if (!w->accessibleName().isEmpty())
            out.push_back({name + ".AccessibleName", w->accessibleName()}); // what tools read out
    }
    return out;
}

// The captions of `screen` that are not in `lang`: any Chinese for English, Traditional for Simplified,
// each as the caption key that would translate it. Every page of a paged screen is looked at.
QStringList untranslated(const QString& screen, const QString& formName, QWidget* form, const QString& lang) {
    if (lang == QLatin1String("C"))
        return {};
    static const QSet<QChar> traditional = traditionalOnly();
    std::vector<Caption> shown = captionsOf(form);
    const QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
    if (!tabs.isEmpty())
        for (int i = 1; i < tabs.first()->count(); ++i) {
            tabs.first()->setCurrentIndex(i);
            QApplication::processEvents();
            for (Caption& c : captionsOf(form))
                shown.push_back(std::move(c));
        }
    QStringList bad;
    for (const Caption& c : shown) {
        if (showData.contains(screen + "/" + c.key))
            continue;
        const bool wrong = std::any_of(c.text.begin(), c.text.end(), [&](QChar ch) {
            return lang == QLatin1String("E") ? isHan(ch) : traditional.contains(ch);
        });
        const QString line = QStringLiteral("%1: %2.%3\t%4").arg(screen, formName, c.key, c.text);
        if (wrong && !bad.contains(line))
            bad << line;
    }
    return bad;
}

// The buttons of `form` that accessibility tools would not read out with the whole caption they show (without
// the access key's marker). A button of one character, or of signs alone ("...", ":::"), may be named for what
// it does ("X": choose goods).
QStringList misread(const QString& screen, QWidget* form) {
    QStringList bad;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        QString shown = b->text();
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (shown.trimmed().isEmpty())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        const QString read = a ? a->text(QAccessible::Name) : QString();
        const bool sign =
            shown.size() == 1 || std::none_of(shown.begin(), shown.end(), [](QChar c) { return c.isLetterOrNumber(); });
        const bool marker = read.contains(QRegularExpression(QStringLiteral("&(?!&)"))); // "&Y OK" read as such
        if (!marker && (read.contains(shown) || (sign && !read.isEmpty())))
            continue;
        bad << QStringLiteral("%1: %2 shows \"%3\" but is read as \"%4\"").arg(screen, b->objectName(), shown, read);
    }
    return bad;
}

// The fields, buttons and labels of `form` that reach past the widget that holds them, so that part of them
// is cut off (what a scrolled area holds may reach past it).
QStringList clipped(const QString& screen, QWidget* form) {
    QStringList bad;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow())
            continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w) &&
            !qobject_cast<QLabel*>(w))
            continue;
        QWidget* p = w->parentWidget();
        bool scrolled = false;
        for (QWidget* a = p; a && a != form; a = a->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(a) || qobject_cast<QAbstractScrollArea*>(a->parentWidget()))
                scrolled = true;
        if (scrolled || !p)
            continue;
        if (!p->rect().contains(w->geometry()))
            bad << QStringLiteral("%1: %2 (%3) at %4,%5 %6x%7 reaches past %8 (%9x%10)")
                       .arg(screen, w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(p->objectName())
                       .arg(p->width())
                       .arg(p->height());
    }
    return bad;
}

// The headings of `form`'s lists that are narrower than their captions.
constexpr int headingPadding = 8; // the theme's padding on each side of a heading
QStringList cutHeadings(const QString& screen, QWidget* form) {
    QStringList bad;
    for (QTableView* v : form->findChildren<QTableView*>()) {
        QHeaderView* h = v->horizontalHeader();
        if (!v->isVisibleTo(form) || !h->isVisibleTo(form) || !v->model())
            continue;
        for (int i = 0; i < h->count(); ++i) {
            const QString caption = v->model()->headerData(i, Qt::Horizontal).toString();
            // the caption in the theme's font with its left padding: the right padding may take the last letters
            const int needed = h->sectionSizeHint(i) - headingPadding;
            if (!h->isSectionHidden(i) && h->sectionSize(i) > 0 && h->sectionSize(i) < needed)
                bad << QStringLiteral("%1: %2 heading \"%3\" is cut off (%4 < %5)")
                           .arg(screen, v->objectName(), caption)
                           .arg(h->sectionSize(i))
                           .arg(needed);
        }
    }
    return bad;
}

// What is cut off on any page of `form`.
QStringList cutOff(const QString& screen, QWidget* form) {
    QApplication::processEvents(); // the layout settles
    QStringList bad = clipped(screen, form) + cutHeadings(screen, form);
    const QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
    for (int i = 1; !tabs.isEmpty() && i < tabs.first()->count(); ++i) {
        tabs.first()->setCurrentIndex(i);
        QApplication::processEvents();
        for (const QString& b : clipped(screen, form) + cutHeadings(screen, form))
            if (!bad.contains(b))
                bad << b;
    }
    if (!tabs.isEmpty())
        tabs.first()->setCurrentIndex(0);
    return bad;
}

class EveryScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryScreen, ShowsItsCaptionsInTheUsersLanguage) {
    const QString lang = QString::fromLatin1(GetParam());
    QStringList bad;
    // Dressed as the programs dress their screens, so that what is cut off here is cut off there.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(app);
    const QString plainStyle = app->styleSheet();
    const QFont plainFont = QApplication::font();
    ui::applyTheme(*app, lang);
    {
        Office office;
        office.signOn();
        office.shop.station().lang = lang;
        for (const QString& name : office.screens.names()) {
            const QString screen = "backoffice/" + name;
            ui::AppForm* f = office.open(name);
            ASSERT_NE(f, nullptr) << name.toStdString();
            bad << misread(screen, f) << cutOff(screen, f);
            if (!keepTheirCaptions.contains(screen))
                bad << untranslated(screen, f->formName(), f, lang);
            f->close();
        }
    }
    app->setStyleSheet(app->styleSheet() + fc::tillStyle());
    {
        TempShop shop;
        shop.addUser("ADMIN", "secret", 127, true);
        fc::Counter c(Station{shop.db(), DataFolder::at(shop.root()), shop.clock(), nullptr});
        fc::loadShop(c);
        c.station.user = c.userName = QStringLiteral("ADMIN");
        c.station.lang = lang;
        for (const auto& [name, make] : fc::screens()) {
            const QString screen = "frontcounter/" + name;
            std::unique_ptr<QDialog> d(fc::createScreen(name, c));
            ASSERT_NE(d, nullptr) << name.toStdString();
            show(*d);
            auto* form = qobject_cast<fc::CounterForm*>(d.get());
            bad << misread(screen, d.get()) << cutOff(screen, d.get());
            if (!keepTheirCaptions.contains(screen))
                bad << untranslated(screen, form ? form->formName() : QString(), d.get(), lang);
            d->close();
        }
    }
    app->setStyleSheet(plainStyle);
    QApplication::setFont(plainFont);
    EXPECT_TRUE(bad.isEmpty()) << bad.size() << " captions not in " << lang.toStdString() << " or misread:\n"
                               << bad.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, ::testing::Values("C", "E", "S"));

} // namespace
} // namespace orl::test

// A key shipped twice would say one thing in a new folder and another where the shipped text is read.
TEST(ShippedTexts, EachKeyStandsOnce) {
    ASSERT_TRUE(orl::texts::shipped("msg.restore_completed")); // the texts are there to be read
    QSet<QString> seen;
    QStringList twice;
    for (const char* name : {":/data/texts.tsv", ":/data/captions.tsv"}) {
        QFile f(QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QString key = QString::fromUtf8(line.left(line.indexOf('\t')));
            if (key.isEmpty() || key.startsWith('#'))
                continue;
            if (seen.contains(key))
                twice << key;
            seen.insert(key);
        }
    }
    EXPECT_EQ(twice, QStringList{});
}
