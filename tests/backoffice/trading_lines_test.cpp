// A stored document's lines change only where the user changes them: passing through its cells with the
// keys and the mouse, and opening and leaving a cell's picker, store every row as it was.

#include "forms/trading/payment.h"
#include "forms/trading/tradeform.h"
#include "support/office.h"
#include "ui/lines.h"
#include "ui/lookup.h"
#include "ui/picker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orl;

namespace {

struct StoredDocuments : test::Office {
    StoredDocuments() {
        Database& db = shop.db();
        db.exec("UPDATE system SET fmt_ap = 'AP0000', fmt_pr = 'PR0000', fmt_bp = 'BP0000', fmt_adj = 'AD0000', "
                "fmt_po = 'PO0000', auto_cost = 0, auto_print = 0");
        db.exec("INSERT INTO currency (code, name, rate, df) VALUES ('HK$', '港幣', 1000000, 1), "
                "('US$', '美元', 7800000, 0)");
        db.exec("INSERT INTO vendor (code, name, currency, pay_days) VALUES ('V001', '永昌行', 'US$', 30)");
        // The goods now cost what no line was priced at, and are named as no line names them.
        db.exec("INSERT INTO goods (code, name, unit, unit_qty, price, cost, qty, size, color) VALUES "
                "('000306', '可樂(罐)', '罐', 1000000, 10000000, 171600000, 25000000, 'L', 'red'), "
                "('000123', '燒鵝', 'kg', 1000000, 320000000, 4211391, 0, '', '')");
        db.exec("INSERT INTO goods_stock (code, shop, qty) VALUES ('000306', 'MAIN', 25000000)");
        db.exec("INSERT INTO goods_price (code, qty, amt) VALUES ('000306', 6000000, 50000000)");

        // An order, a bill that delivers part of it, and a return.
        db.exec("INSERT INTO ap_po (refno, unicode, date, vend_code, vend_name, currency, rate, rate_amt, inv_amt) "
                "VALUES ('PO1', 'KPO1', '2026-12-20', 'V001', '永昌行', 'US$', 7800000, 110000000, 858000000)");
        db.exec("INSERT INTO ap_potran (refno, unicode, prod_code, prod_name, qty, unit, unit_price, amt, shipped, "
                "back_order) VALUES ('PO1', 'KPO1', '000306', '可樂', 10000000, '罐', 11000000, 110000000, "
                "2000000, 8000000)");
        db.exec("INSERT INTO ap_invoice (refno, unicode, type, inv_date, vend_code, vend_name, currency, rate, "
                "rate_amt, inv_amt, out_amt, rate_out, shop) VALUES "
                "('AP1', 'KAP1', '1', '2026-12-21', 'V001', '永昌行', 'US$', 7800000, 64000000, 499200000, "
                "499200000, 64000000, 'MAIN'), "
                "('AP2', 'KAP2', '1', '2026-12-22', 'V001', '永昌行', 'US$', 7800000, 10000000, 78000000, 0, 0, "
                "'MAIN'), "
                "('AP3', 'KAP3', '1', '2026-12-23', 'V001', '永昌行', 'US$', 7800000, 20000000, 156000000, "
                "78000000, 10000000, 'MAIN'), "
                "('PR1', 'KPR1', '2', '2026-12-24', 'V001', '永昌行', 'US$', 7800000, -12000000, -93600000, "
                "-93600000, -12000000, 'MAIN')");
        db.exec("INSERT INTO ap_invtran (refno, unicode, po_no, prod_code, prod_name, qty, unit, unit_price, amt) "
                "VALUES ('AP1', 'KAP1', 'PO1', '000306', '可樂', 2000000, '罐', 12000000, 24000000), "
                "('AP1', 'KAP1', '', '000123', '鵝', 1000000, 'kg', 40000000, 40000000), "
                "('PR1', 'KPR1', '', '000306', '可樂', 1000000, '罐', 12000000, 12000000)");
        // A payment that settled AP2 in full and AP3 in part: both documents are open by less than it paid.
        db.exec("INSERT INTO ap_pay (refno, unicode, date, vend_code, vend_name, amount) VALUES "
                "('BP1', 'KBP1', '2026-12-25', 'V001', '永昌行', 156000000)");
        db.exec("INSERT INTO ap_paytran (refno, unicode, inv_no, date, \"desc\", out_amt, r_amt, currency, rate, amt, "
                "co_code) VALUES ('BP1', 'KBP1', 'AP2', '2026-12-25', '永昌行', 10000000, 10000000, 'US$', 7800000, "
                "78000000, 'V001'), ('BP1', 'KBP1', 'AP3', '2026-12-25', '永昌行', 20000000, 10000000, 'US$', "
                "7800000, 78000000, 'V001')");
        db.exec("INSERT INTO pay_history (refno, co_code, inv_no, amount, r_amount) VALUES "
                "('KBP1', 'V001', 'AP2', 78000000, 10000000), ('KBP1', 'V001', 'AP3', 78000000, 10000000)");
        // A transfer whose stock on hand was read when the line was made, and a memo at the till's prices.
        db.exec("INSERT INTO stock_adj (refno, unicode, date, \"desc\") VALUES ('AD1', 'KAD1', '2026-12-26', '調倉')");
        db.exec("INSERT INTO stock_adjtran (unicode, stock_out, stock_in, prod_code, prod_name, unit, size, color, "
                "qty_org, qty, remark) VALUES ('KAD1', '', 'MAIN', '000306', '可樂', '罐', '', '', 99000000, "
                "5000000, '')");
        db.exec("INSERT INTO ar_invoice (refno, unicode, type, type_name, inv_date, shop, currency, rate, total_amt, "
                "inv_amt, rate_amt, paid1_amt, change_amt) VALUES ('INV5', 'KINV5', 'I', 'SALES MEMO', "
                "'2026-12-29 10:00:00', 'MAIN', 'HK$', 1000000, 41000000, 41000000, 41000000, 50000000, 9000000)");
        db.exec("INSERT INTO ar_invtran (refno, unicode, prod_code, prod_name, qty, unit, unit_price, unit_qty, "
                "discount, amt) VALUES ('INV5', 'KINV5', '000306', '可樂', 3000000, '罐', 10330000, 1000000, 0, "
                "31000000), ('INV5', 'KINV5', '000306', '可樂', 1000000, '罐', 10000000, 1000000, 0, 10000000)");
        signOn();
        // Without the cost switch a bill moves no cost, so an unchanged save stores what it read; the memo
        // asks before its receipt.
        shop.station().settings.autoCost = false;
        shop.station().settings.autoPrint = 2;
    }

    // Every row of the tables a document's save writes, each row's values in name order; audit stamps and
    // the numbers of rows a save writes anew left out.
    QStringList stored() {
        QStringList out;
        for (const char* table :
             {"ap_po", "ap_potran", "ap_invoice", "ap_invtran", "ap_pay", "ap_paytran", "pay_history", "stock_adj",
              "stock_adjtran", "ar_invoice", "ar_invtran", "goods", "goods_stock", "g_history"}) {
            for (const Record& r : shop.db().query(QString("SELECT * FROM %1 ORDER BY recno").arg(table))) {
                QStringList values;
                for (const auto& [name, v] : r.values())
                    if (name != "e_man" && name != "e_time" &&
                        !(name == "recno" &&
                          (QLatin1String(table) == "g_history" || QLatin1String(table) == "pay_history")))
                        values << name + "=" + v.toString();
                out << QString::fromLatin1(table) + ": " + values.join(", ");
            }
        }
        return out;
    }
};

struct Screen {
    const char* name;
    const char* refno;  // the document the screen shows
    const char* picker; // a column whose F8 opens a picker; empty: none
};

// Edits the document on screen and saves it without touching a cell.
void saveUntouched(ui::AppForm* f) {
    test::press(f, Qt::Key_F3);
    ASSERT_EQ(qobject_cast<ui::RecordForm*>(f)->opcode(), ui::Editing);
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(qobject_cast<ui::RecordForm*>(f)->opcode(), ui::Browsing);
}

int columnOf(const ui::LinesModel* m, const QString& column) {
    const auto& cols = m->setup().columns;
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].column == column)
            return c;
    return -1;
}

} // namespace

TEST(DocumentLines, PassingThroughTheCellsOfAStoredDocumentStoresItAsItWas) {
    const Screen screens[] = {
        {"ap_invoice", "AP1", "prod_code"}, {"ap_po", "PO1", "prod_code"}, {"ap_pr", "PR1", ""},
        {"stock_adj", "AD1", "prod_code"},  {"ar_invoice", "INV5", ""},    {"ap_payment", "BP1", ""}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        StoredDocuments o;
        test::Boxes boxes;
        auto* f = o.open<office::TradeForm>(s.name);
        ASSERT_NE(f, nullptr);
        f->pages()->setCurrentIndex(1);
        ASSERT_EQ(f->table().text("refno"), s.refno);
        // A first save with the lines untouched writes what the screen's save writes of itself.
        saveUntouched(f);
        const QStringList before = o.stored();

        test::press(f, Qt::Key_F3);
        ASSERT_EQ(f->opcode(), ui::Editing);
        ui::LinesGrid* grid = f->linesBox()->grid();
        ui::LinesModel* m = f->lines();
        ASSERT_GE(m->rowCount(), 1);
        int cells = 0, first = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->flags(m->index(0, c)) & Qt::ItemIsEditable) {
                cells += m->rowCount();
                if (first < 0)
                    first = c;
            }
        ASSERT_GE(first, 0);
        QApplication::processEvents(); // laid out, so that a click finds the cell

        // A double click opens a cell, whose picker is opened and left without a choice.
        const int opened = *s.picker ? columnOf(m, s.picker) : first;
        const QPoint at = grid->visualRect(m->index(0, opened)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QWidget* editor = grid->indexWidget(m->index(0, opened));
        ASSERT_NE(editor, nullptr);
        if (*s.picker) {
            bool pickerShown = false;
            QTimer::singleShot(0, [&pickerShown] {
                auto* picker = qobject_cast<ui::PickerForm*>(QApplication::activeModalWidget());
                pickerShown = picker != nullptr;
                if (picker)
                    picker->quitButton()->click();
            });
            QPointer<QWidget> alive(editor);
            QTest::keyClick(editor, Qt::Key_F8);
            QApplication::processEvents();
            EXPECT_TRUE(pickerShown);
            ASSERT_TRUE(alive);
            test::show(*f);
        }
        // Back to the first cell, then Tab through every cell of every line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        grid->editCell(0, m->setup().columns[size_t(first)].column);
        for (int i = 0; i < cells; ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Tab);
            QApplication::processEvents();
        }
        boxes.then(QMessageBox::No);
        test::press(f, Qt::Key_F6);
        ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join("|").toStdString();
        const QStringList after = o.stored();
        for (const QString& r : before)
            EXPECT_TRUE(after.contains(r)) << "changed: " << r.toStdString();
        for (const QString& r : after)
            EXPECT_TRUE(before.contains(r)) << "now: " << r.toStdString();
        delete f;
    }
}

// A payment line keeps the payment's date in the store's form and shows it; a line stored with the date as
// the box shows it is read as that date and written back in the store's form.
TEST(DocumentLines, APaymentLineStoresAndShowsThePaymentsDate) {
    StoredDocuments o;
    test::Boxes boxes;
    o.shop.db().exec("UPDATE ap_paytran SET date = '2026.12.24' WHERE inv_no = 'AP3'");
    auto* f = o.open<office::PaymentForm>("ap_payment");
    f->pages()->setCurrentIndex(1);
    ui::LinesModel* m = f->lines();
    const int date = columnOf(m, "date");
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(1, date).data().toString().toStdString(), "2026.12.24");
    test::press(f, Qt::Key_F3);
    f->linesBox()->addButton()->click(); // the new line's document cell is open
    auto* cell = qobject_cast<ui::LookupCombo*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->setEditText("AP1");
    QTest::keyClick(cell, Qt::Key_Tab);
    ASSERT_EQ(m->line(2).text("inv_no"), "AP1");
    EXPECT_EQ(m->line(2).text("date").toStdString(), "2026-12-25");
    EXPECT_EQ(m->index(2, date).data().toString().toStdString(), "2026.12.25");
    test::press(f, Qt::Key_F6);
    ASSERT_EQ(f->opcode(), ui::Browsing) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(
        o.shop.db().scalar("SELECT group_concat(inv_no || ' ' || date, ', ') FROM ap_paytran").toString().toStdString(),
        "AP2 2026-12-25, AP3 2026-12-24, AP1 2026-12-25");
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(m->index(r, date).data().toString().isEmpty()) << r;
    delete f;
}
