#pragma once
// printf() and format() of a page's database, with the sizes they are asked for checked first.
//
// SQLite's own printf() repeats a character for "%.*c" one step at a time, inside one call the
// query's progress handler never sees: printf('%.*c', 2000000000, 'x') ran 22 s to answer null,
// with SQLITE_LIMIT_LENGTH set. These functions refuse a width or a count larger than one value
// may hold ("string or blob too big") and leave the rest to SQLite's printf, run on a private
// in-memory connection.

#include <sqlite3.h>

#include "common/result.h"

namespace calyphon::services {

// Puts the checked printf() and format() in place of SQLite's own on `db`.
Status check_printf_sizes(sqlite3* db);

}  // namespace calyphon::services
