#pragma once
// What a new data folder starts with: the schema, the shipped texts and the rights items.

#include "store/datafolder.h"

namespace orl {

std::unique_ptr<Database> makeDataFolder(const DataFolder& folder);
// The rights items of data/rights.tsv into item_list (an existing folder keeps its own).
void installRightsItems(Database& db);

} // namespace orl
