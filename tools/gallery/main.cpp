// gallery DIR --list | --open NAME | --shots OUT | --reports OUT [--lang C|S|E]
// Every screen of both programs from their screen tables, signed on as ADMIN on the data folder DIR.

#include "base/dates.h"
#include "frontcounter/libs/counter.h"
#include "frontcounter/libs/counter_screens.h"
#include "libs/printform.h"
#include "libs/screens.h"
#include "reports.h"
#include "rules/orders.h"
#include "rules/shop.h"
#include "rules/users.h"
#include "ui/appform.h"
#include "ui/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstdio>

using namespace orl;

namespace {

// The prefix keeps screen names of different programs apart: with "backoffice", a screen x is
// listed as backoffice/x and its picture is named backoffice_x.png.
struct Program {
    QString prefix;
    ui::ScreenTable screens;
};

// Signed on as the first user holding every right, the way a sign-on leaves the station.
void signOnAsAdmin(Station& st) {
    // The row is found by its code alone; if the code is stored more than once, the lowest recno
    // wins.
    Record u = st.db.queryOne("SELECT * FROM pw WHERE user_code = 'ADMIN' ORDER BY recno LIMIT 1");
    st.user = u.text("user_code");
    st.userKey = u.text("unicode");
    st.skin = u.text("skin");
    st.rights = users::rightsOf(st.db, st.userKey);
    // st.shop must be set before the next line, which looks up the shop's row by it.
    st.shop = shop::rowOf(st.db, "MAIN").text("shop");
    shop::reloadAtSignOn(st, shop::rowOf(st.db, st.shop));
    st.signedOn = true;
}

// What every print screen of the program starts with, by the layout it prints.
gallery::Defaults printDefaults(Station& st, const ui::ScreenTable& screens) {
    gallery::Defaults d;
    for (const QString& n : screens.names()) {
        // The form is built but not shown, which is enough to read its starting state, and is
        // destroyed at the end of each round.
        std::unique_ptr<ui::AppForm> f(screens.create(n, {st, screens, 127, nullptr}));
        // The cast gives null for screens that print nothing. Keys are lower case because stateFor
        // looks them up that way, and emplace keeps the first entry when two screens print the
        // same layout.
        if (auto* p = qobject_cast<office::PrintForm*>(f.get()))
            d.emplace(p->printSetup().report.toLower(), p->state());
    }
    // The counter's receipts: the latest bill's and the highest open order's.
    auto receipt = [&](const QString& layout, const std::vector<bills::Listed>& docs) {
        // With no documents the receipt starts from an empty number. An entry that a print screen
        // has already made for the same layout stays.
        report::ReportState s = report::ReportState::forStation(st);
        s.printfrom = docs.empty() ? QString() : docs.front().refno;
        d.emplace(layout, s);
    };
    receipt(QStringLiteral("rs_settle_c"), bills::recentBills(st.db, st.clock.now().date()));
    receipt(QStringLiteral("rs_order_c"), orders::openOrders(st.db));
    return d;
}

// Fields, buttons, labels and lists that reach past the widget holding them are partly cut off (what a
// scrolled area holds may reach past it).
void reportCutOff(QWidget* form, const QString& shot, QStringList& problems) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Widgets on a tab page that is not in front are not visible, so the form must be shown
        // and this called again for each page.
        if (!w->isVisible() || w->isWindow() || !w->parentWidget())
            continue;
        if (!w->inherits("QLineEdit") && !w->inherits("QComboBox") && !w->inherits("QAbstractButton") &&
            !w->inherits("QLabel") && !w->inherits("QAbstractItemView"))
            continue;
        // The walk stops below the form itself, so a scroll area anywhere between the widget and
        // the form excuses it.
        bool scrolled = false;
        for (QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget())
            scrolled = scrolled || a->inherits("QAbstractScrollArea");
        // Both rectangles are in the parent's coordinates: a field at x 90 and 40 wide ends at
        // 130, so in a parent 100 wide it is reported.
        if (!scrolled && !w->parentWidget()->rect().contains(w->geometry()))
            problems << QStringLiteral("%1: %2 is cut off").arg(shot, w->objectName());
    }
    // A list heading narrower than its caption.
    for (QTableView* v : form->findChildren<QTableView*>()) {
        QHeaderView* h = v->horizontalHeader();
        if (!v->isVisible() || !h->isVisible() || !v->model())
            continue;
        for (int i = 0; i < h->count(); ++i) {
            const QString caption = v->model()->headerData(i, Qt::Horizontal).toString();
            // the caption in the theme's font with its left padding: the right padding (8) may take the last letters
            const int needed = h->sectionSizeHint(i) - 8;
            // With a size hint of 60 the caption needs 52: a section of 50 is reported, one of 52
            // passes. Hidden sections and those of no width are left out.
            if (!h->isSectionHidden(i) && h->sectionSize(i) > 0 && h->sectionSize(i) < needed)
                problems << QStringLiteral("%1: %2 heading \"%3\" is cut off (%4 < %5)")
                                .arg(shot, v->objectName(), caption)
                                .arg(h->sectionSize(i))
                                .arg(needed);
        }
    }
}

bool shoot(QDialog* form, const QString& out, const QString& base, QStringList& problems) {
    // Events are processed after showing and again after adjustSize, so that the layout has
    // settled before the size is read and the pages are shot.
    form->show();
    QApplication::processEvents();
    form->adjustSize();
    QApplication::processEvents();
    // Too large a form is only noted; its pictures are still taken. The size is checked once,
    // before the pages are turned.
    if (form->width() > 1024 || form->height() > 768)
        problems
            << QStringLiteral("%1 is %2x%3, larger than 1024x768").arg(base).arg(form->width()).arg(form->height());
    // The first tab widget found decides the pages; a form without one counts as a single page.
    QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
    QTabWidget* pages = tabs.isEmpty() ? nullptr : tabs.first();
    int n = pages ? pages->count() : 1;
    for (int i = 0; i < n; ++i) {
        if (pages)
            pages->setCurrentIndex(i);
        QApplication::processEvents();
        reportCutOff(form, base + (n > 1 ? QStringLiteral("-%1").arg(i + 1) : QString()), problems);
        // A base of x with three pages gives x-1.png to x-3.png, while a single page gives plain
        // x.png.
        QString file = QDir(out).filePath(base + (n > 1 ? QStringLiteral("-%1").arg(i + 1) : QString()) + ".png");
        // A failed write ends this form, leaving its later pages unshot; the caller still deletes
        // the form and goes on to the next.
        if (!form->grab().save(file)) {
            problems << "cannot write " + file;
            return false;
        }
        std::printf("%s\n", qPrintable(file));
    }
    form->close();
    return true;
}

// The front counter's screens run on a counter of their own, signed on as ADMIN with its approve switches.
std::unique_ptr<fc::Counter> counterFor(Station& st) {
    // The counter gets a station of its own on the same database, folder and clock. Of the
    // sign-on, only the user, the key and the language are carried over.
    auto c = std::make_unique<fc::Counter>(Station{st.db, st.folder, st.clock, nullptr});
    fc::loadShop(*c);
    c->station.user = st.user;
    c->station.userKey = st.userKey;
    c->station.lang = st.lang;
    c->userName = st.user;
    c->editInvoicePrice = c->editOrderPrice = true;
    return c;
}

// Screens that cover the whole display are shot at 1024x768.
void shootCounter(fc::Counter& c, const QString& name, const QString& out, QStringList& problems) {
    QDialog* d = fc::createScreen(name, c);
    const bool full = name == "rs_outdoor" || name == "rs_order" || name == "kavlogin" || name == "relogin";
    if (full) {
        // This path bypasses shoot(), whose adjustSize would give up the fixed 1024x768, so it
        // makes one picture and turns no tab pages.
        d->show();
        d->setGeometry(0, 0, 1024, 768);
        QApplication::processEvents();
        reportCutOff(d, "frontcounter_" + name, problems);
        QString file = QDir(out).filePath("frontcounter_" + name + ".png");
        if (!d->grab().save(file))
            problems << "cannot write " + file;
        else
            std::printf("%s\n", qPrintable(file));
    } else {
        shoot(d, out, "frontcounter_" + name, problems);
    }
    delete d;
}

} // namespace

// The modes are tried in the order list, open, shots, reports, and the first one set is the only
// one run. The exit code is 2 for wrong usage, 1 when the data cannot be opened, a screen is
// unknown or a problem was noted, and 0 for a clean run.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Lists, opens and takes pictures of every screen of both programs.");
    p.addHelpOption();
    p.addPositionalArgument("DIR", "the folder holding DATA1");
    p.addOption({"list", "list every screen"});
    p.addOption({"open", "open one screen, signed on", "NAME"});
    p.addOption({"shots", "a PNG of every page of every screen", "OUT"});
    p.addOption({"reports", "every layout as PDF, Excel, Word and HTML", "OUT"});
    p.addOption({"lang", "the user's language: C, S or E", "L", "C"});
    p.process(app);
    if (p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: gallery DIR --list | --open NAME | --shots OUT | --reports OUT [--lang C|S|E]\n");
        return 2;
    }
    const QString lang = p.value("lang");
    ui::applyTheme(app, lang);
    // setStyleSheet replaces the whole sheet, so the till's style is appended to what the
    // application already has, after the theme is applied.
    app.setStyleSheet(app.styleSheet() + fc::tillStyle());

    DataFolder folder = DataFolder::at(p.positionalArguments().first());
    std::unique_ptr<Database> db;
    try {
        db = folder.open();
    } catch (const StoreError& e) {
        std::fprintf(stderr, "gallery: %s\n", qPrintable(e.detail()));
        return 1;
    }
    SystemClock clock;
    Station st{*db, folder, clock, nullptr};
    shop::loadFirst(st);
    signOnAsAdmin(st);
    // Set after the sign-on, so that the language asked for on the command line has the last word.
    st.lang = lang;
    dates::showTimesIn(lang);

    std::vector<Program> programs;
    programs.push_back({"backoffice", office::backOfficeScreens()});

    // The list is reached only after the database is opened and signed on, so it too needs a
    // working DIR.
    if (p.isSet("list")) {
        for (const Program& prog : programs)
            for (const QString& n : prog.screens.names())
                std::printf("%s/%s\n", qPrintable(prog.prefix), qPrintable(n));
        for (const auto& [n, make] : fc::screens())
            std::printf("frontcounter/%s\n", qPrintable(n));
        return 0;
    }
    if (p.isSet("open")) {
        QString name = p.value("open");
        for (const Program& prog : programs) {
            // The prefix is optional here: backoffice/x loses its first 11 characters and becomes
            // x, and a bare x is taken as it is.
            QString bare = name.startsWith(prog.prefix + "/") ? name.mid(prog.prefix.size() + 1) : name;
            if (prog.screens.has(bare)) {
                ui::AppForm* f = prog.screens.create(bare, {st, prog.screens, 127, nullptr});
                // The form deletes itself on closing, and its finished signal ends the event loop
                // and with it the program.
                f->setAttribute(Qt::WA_DeleteOnClose);
                QObject::connect(f, &QDialog::finished, &app, &QApplication::quit);
                f->show();
                return app.exec();
            }
        }
        // Counter screens need their prefix, whose length with the slash is 13; a bare name is
        // looked up in the back office only.
        if (name.startsWith("frontcounter/") && fc::screens().count(name.mid(13))) {
            static auto counter = counterFor(st);
            QDialog* d = fc::createScreen(name.mid(13), *counter);
            d->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(d, &QDialog::finished, &app, &QApplication::quit);
            d->show();
            return app.exec();
        }
        std::fprintf(stderr, "gallery: no screen %s\n", qPrintable(name));
        return 1;
    }
    if (p.isSet("shots")) {
        QString out = p.value("shots");
        QDir().mkpath(out);
        // Problems are gathered over the whole run and printed at the end, so one bad screen does
        // not stop the others.
        QStringList problems;
        for (const Program& prog : programs)
            for (const QString& n : prog.screens.names()) {
                ui::AppForm* f = prog.screens.create(n, {st, prog.screens, 127, nullptr});
                shoot(f, out, prog.prefix + "_" + n, problems);
                delete f;
            }
        {
            // One counter serves all the counter's screens in turn, so what one screen changes on
            // it the next one sees. It is gone before the previews start.
            auto counter = counterFor(st);
            for (const auto& [n, make] : fc::screens())
                shootCounter(*counter, n, out, problems);
        }
        // The starting selections come from the back office's screens, the first and only entry in
        // programs.
        gallery::shootPreviews(st, printDefaults(st, programs.front().screens), out, lang, problems);
        for (const QString& pr : problems)
            std::fprintf(stderr, "gallery: %s\n", qPrintable(pr));
        return problems.isEmpty() ? 0 : 1;
    }
    if (p.isSet("reports")) {
        QString out = p.value("reports");
        QDir().mkpath(out);
        QStringList problems;
        gallery::writeReports(st, printDefaults(st, programs.front().screens), out, lang, problems);
        for (const QString& pr : problems)
            std::fprintf(stderr, "gallery: %s\n", qPrintable(pr));
        return problems.isEmpty() ? 0 : 1;
    }
    // Reached when no mode was given; showHelp prints the help and ends the process with code 2.
    p.showHelp(2);
}
