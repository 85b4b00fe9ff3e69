/*
 * Loads the first shop row into the one Counter the screens share, and gives those screens their
 * captions, time texts and write checks. loadShop comes first: until it has run, the settings hold
 * their defaults and shopRecno is 0, which makes saveTemplates skip its write. Work that may fail
 * goes through guard and modal dialogs through execDialog, so one failure hook and one replaceable
 * runDialog serve them.
 */
#include "libs/counter.h"

#include "archive/backup.h"
#include "libs/messages.h"
#include "rules/shop.h"
#include "ui/guard.h"

#include <QDialog>
#include <QFileInfo>
#include <QTemporaryFile>

namespace orl::fc {

Counter::Counter(Station st)
    : station(std::move(st)) {
    // The hook holds a pointer to this Counter, which stays good because the type can be neither
    // copied nor moved. An object that is no widget casts to null.
    station.showFailure = [this](QObject* over, const Failure& f) {
        showFailure(*this, qobject_cast<QWidget*>(over), f);
    };
}

bool guard(Counter& c, QWidget* over, const std::function<void()>& f) {
    return ui::guard(over, c.station, f);
}

int execDialog(Counter& c, QDialog& d) {
    return c.runDialog ? c.runDialog(d) : d.exec();
}

namespace {

// Text that is no whole number also gives port 0, and openCashDrawer uses the serial port just
// when its number is above 0.
devices::Port portOf(const QString& com, const QString& settings) {
    const QString c = com.trimmed();
    if (c == QLatin1String("-"))
        return {0, QStringLiteral("9600,n,8,1")};
    return {c.toInt(), settings.trimmed()};
}

// Hours 0 and 12 both show as 12, so they are taken before the subtraction: 15 gives 下午 03, 9
// gives 上午 09.
QString hourText(int h) {
    if (h == 0)
        return QStringLiteral("上午 12");
    if (h == 12)
        return QStringLiteral("下午 12");
    if (h > 12)
        return QStringLiteral("下午 ") + QString::number(h - 12).rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("上午 ") + QString::number(h).rightJustified(2, QLatin1Char('0'));
}

} // namespace

void loadShop(Counter& c) {
    Record r = shop::firstRow(c.db());
    Station& st = c.station;
    st.settings = shop::fromRecord(r);
    st.shop = r.text("shop");
    c.shopRecno = r.empty() ? 0 : r.recno();
    c.coName = r.text("co_name");
    c.idleSeconds = r.integer("delaylock") > 0 ? int(r.integer("delaylock")) : 180;
    c.fmtInvoice = r.text("fmt_ar");
    c.fmtOrder = r.text("fmt_order");
    c.fmtAdj = r.text("fmt_adj").isEmpty() ? QStringLiteral("SA00000001") : r.text("fmt_adj");
    QString b = r.text("backuppath").trimmed();
    if (b.endsWith(QLatin1Char('/')) || b.endsWith(QLatin1Char('\\')))
        b.chop(1);
    c.backupPath = b;
    c.pole = portOf(r.text("panel_com"), r.text("panel_port"));
    c.scale = portOf(r.text("weight_com"), r.text("weight_port"));
    c.drawer = portOf(r.text("drawer_com"), r.text("drawer_port"));
    // With "-" as its port the drawer hangs on a printer, and the settings column then holds that
    // printer's name.
    c.drawerPrinter =
        r.text("drawer_com").trimmed() == QLatin1String("-") ? r.text("drawer_port").trimmed() : QString();
    if (!c.drawerPrinter.isEmpty())
        c.drawer.settings = QStringLiteral("9600,n,8,1");
    c.receiptPrinter = r.text("receiptprt");
    c.printSet = int(r.integer("auto_print"));
    c.lastClick = c.now();
    c.lastMenuLoad = c.now();
}

QString mainCaption(const Counter& c) {
    QString s = QStringLiteral("Orlenta前台 -::::::::: [") + c.coName.trimmed() + QStringLiteral("] :::::::::- ");
    if (!c.station.user.trimmed().isEmpty())
        s += QStringLiteral("[User: ") + c.station.user.trimmed() + QStringLiteral("]");
    return s;
}

bool saveTemplates(Counter& c) {
    if (c.shopRecno == 0)
        return true;
    try {
        Transaction tx(c.db());
        // Just the three templates are written, so a change made to the row's other columns since
        // start-up stays.
        c.db().exec(QStringLiteral("UPDATE system SET fmt_ar = ?, fmt_order = ?, fmt_adj = ? WHERE recno = ?"),
                    {c.fmtInvoice, c.fmtOrder, c.fmtAdj, c.shopRecno});
        tx.commit();
    } catch (const StoreError&) {
        // A template that steps back does no harm: every number is looked up before it is used.
    }
    return true;
}

QString timeText(const QDateTime& t) {
    return hourText(t.time().hour()) + QStringLiteral(" : ") +
           QString::number(t.time().minute()).rightJustified(2, QLatin1Char('0'));
}

QString dateTimeText(const QDateTime& t) {
    static const QString days = QStringLiteral("日一二三四五六");
    const QDate d = t.date();
    // Qt counts Sunday as 7, and 7 % 7 = 0 picks 日; Friday is 5 and picks 五.
    return QStringLiteral("%1 年 %2 月 %3 日 星期%4 ")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(days[d.dayOfWeek() % 7]) +
           timeText(t);
}

bool canWrite(const QString& file) {
    const QFileInfo f(file);
    if (f.exists())
        return f.isWritable();
    // QTemporaryFile picks a free name and removes its file when probe goes out of scope.
    QTemporaryFile probe(f.absolutePath() + QStringLiteral("/.probe_XXXXXX"));
    return probe.open();
}

QString archiveName(const QDateTime& t, int bump) {
    return archive::archiveName(t, bump);
}

} // namespace orl::fc
