#include "services/sql_service.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "services/sql_printf.h"
#include "services/sql_rows.h"
#include "shell/freed_memory.h"
#include "shell/worker_pool.h"

namespace calyphon::services {
namespace {

constexpr std::string_view kScheme = "sqlite:";

// What one value and one answer may hold, and what SQLite itself may allocate in the process: a
// query such as zeroblob(50000000) or a recursive one must end in an error, not in gigabytes.
constexpr int kMaxValueBytes = 8 << 20;
constexpr int kMaxQueryBytes = 1 << 20;
constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;
constexpr sqlite3_int64 kHeapLimitBytes = sqlite3_int64{256} << 20;

// The pragmas that take an argument only to name what they describe.
bool reads_with_argument(std::string_view pragma) {
  for (std::string_view reader :
       {"table_info", "table_xinfo", "index_info", "index_xinfo", "index_list", "foreign_key_list"})
    if (pragma == reader) return true;
  return false;
}

// The page's databases stay files of the data folder, and a query cannot reach the process: no
// other database attached, no pragma that sets a value, no tokenizer pointers.
int authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_PRAGMA:
      return second == nullptr || reads_with_argument(first) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
      return std::string_view(second) == "fts3_tokenizer" ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

Status harden(sqlite3* db) {
  int ignored = 0;
  const bool configured = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored) == SQLITE_OK &&
                          sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored) == SQLITE_OK &&
                          sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, &ignored) == SQLITE_OK &&
                          sqlite3_enable_load_extension(db, 0) == SQLITE_OK &&
                          sqlite3_set_authorizer(db, authorize, nullptr) == SQLITE_OK;
  if (!configured) return Error{std::string("could not secure the database: ") + sqlite3_errmsg(db)};
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxQueryBytes);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  return check_printf_sizes(db);
}

// Used by its database's own thread only, one statement at a time (a statement and its error
// text belong together), but for `close`, which may come from any thread.
struct Connection {
  sqlite3* db = nullptr;
  // Set by `close`; a statement still running on the connection stops at its next step.
  std::atomic<bool> closed{false};
  ~Connection() { sqlite3_close_v2(db); }
};

// An open database and the one thread its queries run on, in the order they came: a query that
// runs long holds up the later queries of its own database only, never the program's other work
// or another database.
struct OpenDatabase {
  std::shared_ptr<Connection> connection;
  std::unique_ptr<shell::WorkerPool> thread;  // last: it ends, its queries answered, before the rest goes
};

// What a running statement checks every few thousand virtual machine steps.
struct Watch {
  const Connection& connection;
  std::chrono::steady_clock::time_point deadline;
  bool late() const { return std::chrono::steady_clock::now() > deadline; }
};

int stop_when_due(void* watch) {
  const auto& w = *static_cast<const Watch*>(watch);
  return w.connection.closed.load() || w.late() ? 1 : 0;
}

Result<std::filesystem::path> database_file(const std::string& folder, const std::string& db) {
  if (!db.starts_with(kScheme)) return Error{"unsupported database " + db + ": only sqlite: databases are offered"};
  // The file system would end the name at a NUL and open another file than the one named.
  if (db.find('\0') != std::string::npos) return Error{"invalid database path: it holds a NUL character"};
  const std::filesystem::path name(db.substr(kScheme.size()));
  if (name.empty() || name.is_absolute() || name.has_root_name()) return Error{"invalid database path " + db};
  for (const auto& part : name)
    if (part == "..") return Error{"invalid database path " + db};
  return std::filesystem::path(folder) / name;
}

Status bind(sqlite3_stmt* statement, int index, const Json& value) {
  int rc;
  if (value.is_null())
    rc = sqlite3_bind_null(statement, index);
  else if (value.is_boolean())
    rc = sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
  else if (value.is_number_integer())
    rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
  else if (value.is_number())
    rc = sqlite3_bind_double(statement, index, value.get<double>());
  else {
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) return Error{sqlite3_errstr(rc)};
  return Ok{};
}

Result<std::string> run_select(Connection& c, const std::string& query, const Json& values,
                               std::chrono::milliseconds time_limit) {
  if (c.closed) return Error{"the database was closed"};
  Watch watch{c, std::chrono::steady_clock::now() + time_limit};
  sqlite3_progress_handler(c.db, 1000, &stop_when_due, &watch);
  struct Unwatch {
    sqlite3* db;
    ~Unwatch() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
  } unwatch{c.db};
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(c.db, query.c_str(), static_cast<int>(query.size()), &statement, &tail) != SQLITE_OK)
    return Error{sqlite3_errmsg(c.db)};
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owned(statement, &sqlite3_finalize);
  if (!statement) return Error{"the query holds no statement"};
  for (; tail && *tail; ++tail)
    if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';')
      return Error{"select runs one statement at a time"};
  // Changing the database is "execute", which the page is not granted.
  if (!sqlite3_stmt_readonly(statement)) return Error{"select only runs statements that read the database"};

  const int wanted = sqlite3_bind_parameter_count(statement);
  if (values.is_array() && static_cast<int>(values.size()) > wanted)
    return Error{"the query takes " + std::to_string(wanted) + " values, " + std::to_string(values.size()) +
                 " were given"};
  for (std::size_t i = 0; values.is_array() && i < values.size(); ++i)
    if (auto bound = bind(statement, static_cast<int>(i) + 1, values[i]); !bound) return Error{bound.error()};

  SqlRowsText rows(statement);
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc == SQLITE_INTERRUPT && c.closed) return Error{"the database was closed while the query ran"};
    if (rc == SQLITE_INTERRUPT && watch.late())
      return Error{"the query ran longer than " + std::to_string(time_limit.count()) + " ms and was stopped"};
    if (rc != SQLITE_ROW) return Error{sqlite3_errmsg(c.db)};
    if (c.closed) return Error{"the database was closed while the query ran"};
    if (!rows.add_row(kMaxAnswerBytes)) {
      // What the text held goes back to the system, not only to this thread's arena.
      (void)rows.finish();
      shell::return_freed_memory();
      return Error{"the answer of the query is larger than the " + std::to_string(kMaxAnswerBytes >> 20) +
                   " MiB one answer may hold"};
    }
  }
  return rows.finish();
}

}  // namespace

class SqlDatabases {
 public:
  explicit SqlDatabases(std::string folder) : folder_(std::move(folder)) {}
  ~SqlDatabases() { (void)close(std::nullopt); }

  Status load(const std::string& db) {
    auto file = database_file(folder_, db);
    if (!file) return Error{file.error()};
    std::lock_guard lock(mutex_);
    if (open_.count(db)) return Ok{};
    std::error_code ec;
    std::filesystem::create_directories(file.value().parent_path(), ec);
    if (ec) return Error{"could not create " + file.value().parent_path().string() + ": " + ec.message()};
    auto c = std::make_shared<Connection>();
    const int rc = sqlite3_open_v2(file.value().c_str(), &c->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) return Error{c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc)};
    if (auto secured = harden(c->db); !secured) return secured;
    auto thread = shell::WorkerPool::start(1);
    if (!thread) return Error{"could not open " + db + ": " + thread.error()};
    open_[db] = OpenDatabase{std::move(c), std::move(thread).value()};
    return Ok{};
  }

  // Queues `job` on the thread of database `db`; false when it is not open.
  bool run(const std::string& db, std::function<void(Connection&)> job) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(db);
    if (it == open_.end()) return false;
    it->second.thread->spawn([c = it->second.connection, job = std::move(job)] { job(*c); });
    return true;
  }

  bool close(const std::optional<std::string>& db) {
    std::vector<OpenDatabase> closing;
    {
      std::lock_guard lock(mutex_);
      for (auto it = open_.begin(); it != open_.end();) {
        if (db && it->first != *db) {
          ++it;
          continue;
        }
        // A query running on it ends at its next step, and those queued after it at once.
        it->second.connection->closed = true;
        sqlite3_interrupt(it->second.connection->db);
        closing.push_back(std::move(it->second));
        it = open_.erase(it);
      }
    }
    // Their threads end here, each after answering its queries, without holding up the others.
    const bool any = !closing.empty();
    closing.clear();
    return any;
  }

 private:
  std::string folder_;
  std::mutex mutex_;
  std::map<std::string, OpenDatabase> open_;
};

SqlService::SqlService(std::string data_folder, std::chrono::milliseconds query_time)
    : CommandService("sql"), databases_(std::make_shared<SqlDatabases>(std::move(data_folder))) {
  // SQLite's heap is one for the whole process; nothing else here needs more.
  sqlite3_hard_heap_limit64(kHeapLimitBytes);
  auto dbs = databases_;
  deferred("load", [dbs](shell::App& app, const ServiceArgs& a, shell::Request& r) {
    app.spawn([dbs, db = a.text("db"), request = std::make_shared<shell::Request>(std::move(r))] {
      auto loaded = dbs->load(db);
      if (loaded)
        request->resolve(db);
      else
        request->reject(loaded.error());
    });
  });
  deferred("select", [dbs, query_time](shell::App&, const ServiceArgs& a, shell::Request& r) {
    // The arguments are read from the request: all of them before it moves on.
    const std::string db = a.text("db");
    std::string query = a.long_text("query");
    Json values = a.optional_array("values");
    auto request = std::make_shared<shell::Request>(std::move(r));
    const bool queued =
        dbs->run(db, [query = std::move(query), values = std::move(values), query_time, request](Connection& c) {
          auto rows = run_select(c, query, values, query_time);
          if (rows)
            request->resolve_json_text(std::move(rows).value());
          else
            request->reject(rows.error());
        });
    if (!queued) request->reject("database " + db + " is not loaded");
  });
  answering("close", [dbs](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    return Json(dbs->close(a.optional_text("db")));
  });
}

SqlService::~SqlService() = default;

}  // namespace calyphon::services
