// sample-shop DIR --password P [--large | --huge]: makes DIR/DATA1 with a believable shop and trade up to today.

#include "rules/newfolder.h"
#include "sample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Makes DIR/DATA1: a sample Hong Kong shop with user ADMIN holding every right.");
    p.addHelpOption();
    p.addPositionalArgument("DIR", "the folder to make DATA1 in");
    p.addOption({"password", "the password of user ADMIN", "P"});
    p.addOption({"large", "50,000 goods and 500,000 bills, for the benchmark"});
    p.addOption({"huge", "the large sample's bills copied over ten years: 5,000,000 bills"});
    // process deals with --help and unknown options itself and ends the program there, so the
    // checks below see only a command line that parsed.
    p.process(app);
    // The password is trimmed for this test alone: one made of spaces is refused, but spaces
    // around a real one are passed on as typed.
    if (p.positionalArguments().size() != 1 || p.value("password").trimmed().isEmpty()) {
        std::fprintf(stderr, "usage: sample-shop DIR --password P [--large | --huge]\n");
        return 2;
    }
    orl::DataFolder folder = orl::DataFolder::at(p.positionalArguments().first());
    if (QFile::exists(folder.databasePath())) {
        std::fprintf(stderr, "%s exists already\n", qPrintable(QDir::toNativeSeparators(folder.databasePath())));
        return 1;
    }
    try {
        auto db = orl::makeDataFolder(folder);
        // Every part draws from this one sequence, addTill before addTrade, so a draw added to an
        // early part changes the numbers all later parts get.
        QRandomGenerator random(20261229);
        // --huge also turns on large, because growBills copies the bills that addLarge has made.
        orl::sample::Options o{p.value("password"), p.isSet("large") || p.isSet("huge"), QDate::currentDate(), &random};
        // The order matters: addTill needs the shop row from here, addTrade looks up the till's
        // goods, and addMasters updates vendors that addTrade inserts.
        orl::sample::addOffice(*db, o);
        orl::sample::addTill(*db, o);
        orl::sample::addTrade(*db, o);
        orl::sample::addOrders(*db, o);
        orl::sample::addMasters(*db, o);
        if (o.large)
            orl::sample::addLarge(*db, o);
        if (p.isSet("huge"))
            orl::sample::growBills(*db, 10);
        orl::sample::addLedger(*db, o);
        // The planner's statistics of the shape just made, as a shop that has traded this long would have.
        db->analyze();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sample-shop: %s\n", e.what());
        // A half-made folder would make the next run stop at the exists check above.
        QDir(folder.dataDir).removeRecursively();
        return 1;
    }
    std::printf("made %s\n", qPrintable(QDir::toNativeSeparators(folder.dataDir)));
    return 0;
}
