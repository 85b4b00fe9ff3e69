#pragma once
// The sample shop: a believable Hong Kong take-away with a head office and a branch.
// Each part of the system adds its own rows in a file of its own here.

#include "rules/station.h"

#include <QRandomGenerator>

namespace orl::sample {

struct Options {
    QString password;
    bool large = false; // 50,000 goods and 500,000 bills, for the benchmark
    QDate today;
    QRandomGenerator* random; // seeded, so the sample is the same each time
    int shrink = 1;           // the large sample divided by this (the bench's growth figures use 10)
};

// Shops, users, texts, code tables and basic lists.
void addOffice(Database& db, const Options& o);
// A small chart of accounts, the year's periods and a month of postings for each month so far.
void addLedger(Database& db, const Options& o);
// 50,000 goods and 500,000 bills with 1.5 million lines (`--large`), one bill in five a member's.
void addLarge(Database& db, const Options& o);
// Every bill and its lines copied `times` - 1 times, each copy a year further back (`--huge`: the large
// sample as five million bills over ten years).
void growBills(Database& db, int times);

} // namespace orl::sample

namespace orl::sample {
// Goods, members, the touch menu, presets and a few days of bills.
void addTill(Database& db, const Options& o);
// Vendors' records and supplied goods, members' notes and purchases, projects; 20,000 members when large.
void addMasters(Database& db, const Options& o);
// Four weeks of purchase orders, bills, a return, payments, stock adjustments and memos.
void addTrade(Database& db, const Options& o);
} // namespace orl::sample

namespace orl::sample {
// Packs with their unit goods, a break-down, and customer orders with deposits: open, shipped, cancelled.
void addOrders(Database& db, const Options& o);
} // namespace orl::sample
