/*
 * Runs the master file print screens against small tables and checks which records they cover: the
 * whole table as first opened, and less once the start of the range is raised. A table of cases
 * names the launchers with their expected first and last codes and printed rows. The helper prints
 * a screen's layout with the selections that screen holds at that moment and returns the first
 * column, so a change to the range shows in the next call.
 */
#include "forms/master/print_master.h"
#include "report/document.h"
#include "report/output.h"
#include "support/office.h"
#include "ui/lookup.h"

#include <gtest/gtest.h>

using namespace orl;
using namespace orl::test;

namespace {

// The first column of every detail row the layout run prints with the launcher's selections.
QString printed(Database& db, const office::PrintForm& p, const QString& lang) {
    // A layout that cannot be found gives a text that matches none of the expected results, so it
    // fails the comparison and cannot pass for an empty print.
    const auto found = report::findLayout(report::layoutFolder(), report::layoutName(p.printSetup().report, lang));
    if (!found)
        return "(no layout)";
    // The state is copied, so the language set on the next line does not reach the form and its
    // next run starts from its own selections. The cast is needed because the form comes in as
    // const.
    report::ReportState s = const_cast<office::PrintForm&>(p).state();
    // Takes the language of the layout that was found, not simply the one asked for.
    s.lang = found->lang;
    report::Document doc(db, report::readLayout(found->path), s);
    EXPECT_GE(doc.pageCount(), 1);
    EXPECT_FALSE(doc.title().isEmpty());
    QStringList codes;
    doc.forEachBand([&](const report::Band& b) {
        // Headings and totals are bands too; only the detail bands stand for a record.
        if (b.kind == report::BandKind::Detail)
            codes << b.values.front().toString();
    });
    return codes.join(' ');
}

} // namespace

TEST(MasterPrints, EachCoversItsTableByDefaultAndItsRangeWhenNarrowed) {
    Office o;
    o.signOn();
    Database& db = o.shop.db();
    // Rows go in out of code order here and in the tables below, so the sorted results must come
    // from the print itself.
    db.exec("INSERT INTO customer (code, name, join_date) VALUES ('C003', '陳生', '2026-01-02'), ('C001', 'Amy', ''), "
            "('C002', '李太', '')");
    db.exec("INSERT INTO vendor (code, name, pay_days) VALUES ('V02', '大興行', 30), ('V01', 'ABC Foods', 0)");
    // The shortage list: below the minimum only (000002 sits exactly on it).
    db.exec("INSERT INTO goods (code, name, qty, qty_min) VALUES ('000003', '凍檸茶', -1000000, 0), "
            "('000001', '叉燒飯', 5000000, 10000000), ('000002', '白飯', 10000000, 10000000)");
    db.exec("INSERT INTO project (code, name, cust_code) VALUES ('P2', '新店裝修', 'C001'), ('P1', '外賣到會', '')");
    db.exec("INSERT INTO sales (code, name) VALUES ('S02', '李'), ('S01', '陳')");

    // Only the start of the range is narrowed, and the end stays at the last code. For the
    // shortage list a start of 000002 leaves 000003 alone, because 000002 is not short.
    struct Case {
        const char* launcher;
        const char* first;
        const char* last;
        const char* all;
        const char* narrowFrom; // nullptr: no range inputs
        const char* narrowed;
    } cases[] = {
        {"p_customer", "C001", "C003", "C001 C002 C003", "C002", "C002 C003"},
        {"p_vendor", "V01", "V02", "V01 V02", "V02", "V02"},
        {"p_goods", "000001", "000003", "000001 000002 000003", "000002", "000002 000003"},
        {"p_goodsless", "000001", "000003", "000001 000003", "000002", "000003"},
        {"p_project", "P1", "P2", "P1 P2", "P2", "P2"},
        {"p_sales", "S01", "S02", "S01 S02", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher);
        auto* p = o.open<office::MasterPrint>(c.launcher);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->state().printfrom.toStdString(), c.first);
        EXPECT_EQ(p->state().printto.toStdString(), c.last);
        for (const char* lang : {"C", "E", "S"})
            EXPECT_EQ(printed(db, *p, lang).toStdString(), c.all) << lang;
        if (c.narrowFrom) {
            ASSERT_TRUE(p->fromBox());
            EXPECT_EQ(p->fromBox()->value().toStdString(), c.first);
            // The new start is in the state at once, with no button pressed.
            p->fromBox()->putValue(c.narrowFrom);
            EXPECT_EQ(p->state().printfrom.toStdString(), c.narrowFrom);
            EXPECT_EQ(printed(db, *p, "C").toStdString(), c.narrowed);
        } else {
            // The sales print has no range to type, yet its state still carries the first and last
            // codes.
            EXPECT_FALSE(p->fromBox());
        }
        delete p;
    }
}

// With no records there is no first or last code to offer. The print still finds its layout and
// makes a page with a title, just without detail rows; a missing layout would not compare equal to
// the empty text.
TEST(MasterPrints, AnEmptyTableLeavesBothEndsBlank) {
    Office o;
    o.signOn();
    for (const char* launcher : {"p_customer", "p_goods", "p_sales"}) {
        auto* p = o.open<office::MasterPrint>(launcher);
        EXPECT_TRUE(p->state().printfrom.isEmpty()) << launcher;
        EXPECT_TRUE(p->state().printto.isEmpty()) << launcher;
        EXPECT_EQ(printed(o.shop.db(), *p, "E"), "");
        delete p;
    }
}
