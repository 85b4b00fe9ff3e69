#pragma once
// A shop with goods, a vendor and the templates of the trading documents, and documents built by name.

#include "rules/documents.h"
#include "support/fixture.h"

namespace orl::test {

Decimal D(const char* s);

struct Trading : TempShop {
    Trading();
    Decimal goodsQty(const char* code);
    Decimal goodsCost(const char* code);
    Decimal shopQty(const char* code, const char* shop = "MAIN");
    qint64 count(const QString& sql, const QVariantList& params = {});
    Record row(const QString& sql, const QVariantList& params = {});
};

// A line: column=value pairs; values that parse as numbers are stored as Decimal millionths.
Record rec(std::initializer_list<std::pair<const char*, const char*>> values);
documents::Doc doc(Record header, std::vector<Record> lines = {}, qint64 recno = 0);

} // namespace orl::test
