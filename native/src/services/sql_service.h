#pragma once
// "sql": SQLite databases of the page, each a file in the program's data folder
// ($XDG_DATA_HOME/com.quillmoor.calyphon/).
//   load {db: "sqlite:<name>"} -> the same text; opens (creating) the file <name> below the data
//     folder. <name> is relative and has no ".." component: a database never lies elsewhere.
//   select {db, query, values?: [..]} -> [{column: value, ..}, ..]. One statement that only
//     reads; the values are bound to its "?" / "$1" parameters, never pasted into the text.
//     Numbers, texts, true/false (as 1/0) and null bind as themselves, lists and objects as
//     their JSON text. Integers come back as numbers, blobs as lists of byte values.
//   close {db?} -> true when a database was closed (all of them without `db`).
// Each open database has a thread of its own that runs its queries one after the other, so no
// query holds up the shell's workers or another database. A query stops with an error when its
// database is closed and when it runs longer than its time; an answer over 64 MiB is refused.

#include <chrono>
#include <memory>
#include <string>

#include "services/command_service.h"

namespace calyphon::services {

class SqlDatabases;

class SqlService : public CommandService {
 public:
  // `data_folder` is where the database files live.
  explicit SqlService(std::string data_folder, std::chrono::milliseconds query_time = std::chrono::seconds(10));
  ~SqlService() override;

 private:
  std::shared_ptr<SqlDatabases> databases_;
};

}  // namespace calyphon::services
