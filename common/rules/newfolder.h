#pragma once
// What a new data folder starts with: the schema, the shipped texts and the rights items; and what an
// existing one receives of a newer release when a program opens it.

#include "store/datafolder.h"

namespace orl {

std::unique_ptr<Database> makeDataFolder(const DataFolder& folder);
// Opens the database of an existing folder for a program's run: the schema upgraded, and the shipped texts
// the folder lacks added (the folder's own texts are kept). Throws StoreError as DataFolder::open does.
std::unique_ptr<Database> openDataFolder(const DataFolder& folder);
// The rights items of data/rights.tsv into item_list (an existing folder keeps its own).
void installRightsItems(Database& db);

} // namespace orl
