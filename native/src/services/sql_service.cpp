#include "services/sql_service.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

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
  for (std::string_view reader : {"table_info", "table_xinfo", "index_info", "index_xinfo", "index_list",
                                  "foreign_key_list"})
    if (pragma == reader) return true;
  return false;
}

// The page's databases stay files of the data folder, and a query cannot reach the process: no
// other database attached, no pragma that sets a value, no tokenizer pointers.
int authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return SQLITE_DENY;
    case SQLITE_PRAGMA: return second == nullptr || reads_with_argument(first) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION: return std::string_view(second) == "fts3_tokenizer" ? SQLITE_DENY : SQLITE_OK;
    default: return SQLITE_OK;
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
  return Ok{};
}

// About how many bytes of JSON text `column` makes of a value: a blob byte is up to four ("255,").
std::size_t answer_bytes(sqlite3_stmt* statement, int i) {
  const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement, i));
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_TEXT: return bytes + 2;
    case SQLITE_BLOB: return bytes * 4 + 2;
    default: return 24;
  }
}

struct Connection {
  sqlite3* db = nullptr;
  std::mutex mutex;  // one statement at a time: a statement and its error text belong together
  // Set by `close`; a statement still running on the connection stops at its next step.
  std::atomic<bool> closed{false};
  ~Connection() { sqlite3_close_v2(db); }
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
  if (value.is_null()) rc = sqlite3_bind_null(statement, index);
  else if (value.is_boolean()) rc = sqlite3_bind_int(statement, index, value.get<bool>() ? 1 : 0);
  else if (value.is_number_integer()) rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
  else if (value.is_number()) rc = sqlite3_bind_double(statement, index, value.get<double>());
  else {
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) return Error{sqlite3_errstr(rc)};
  return Ok{};
}

Json column(sqlite3_stmt* statement, int i) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, i);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, i);
    case SQLITE_TEXT:
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, i));
      Json list = Json::array();
      for (int b = 0; b < sqlite3_column_bytes(statement, i); ++b) list.push_back(bytes[b]);
      return list;
    }
    default: return nullptr;
  }
}

Result<Json> run_select(Connection& c, const std::string& query, const Json& values,
                        std::chrono::milliseconds time_limit) {
  std::lock_guard lock(c.mutex);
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

  Json rows = Json::array();
  std::size_t answer = 0;
  for (;;) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) break;
    if (rc == SQLITE_INTERRUPT && c.closed) return Error{"the database was closed while the query ran"};
    if (rc == SQLITE_INTERRUPT && watch.late())
      return Error{"the query ran longer than " + std::to_string(time_limit.count()) + " ms and was stopped"};
    if (rc != SQLITE_ROW) return Error{sqlite3_errmsg(c.db)};
    Json row = Json::object();
    answer += 2;  // {}
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      // The key, quoted, and its colon and comma, as well as the value.
      answer += answer_bytes(statement, i) + std::strlen(sqlite3_column_name(statement, i)) + 4;
      if (answer > kMaxAnswerBytes)
        return Error{"the answer of the query is larger than the " + std::to_string(kMaxAnswerBytes >> 20) +
                     " MiB one answer may hold"};
      row[sqlite3_column_name(statement, i)] = column(statement, i);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

class SqlDatabases {
 public:
  explicit SqlDatabases(std::string folder) : folder_(std::move(folder)) {}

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
    open_[db] = std::move(c);
    return Ok{};
  }

  std::shared_ptr<Connection> find(const std::string& db) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(db);
    return it == open_.end() ? nullptr : it->second;
  }

  bool close(const std::optional<std::string>& db) {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (auto it = open_.begin(); it != open_.end();) {
      if (db && it->first != *db) {
        ++it;
        continue;
      }
      // A query running on it ends now; the connection itself goes with the last query holding it.
      it->second->closed = true;
      sqlite3_interrupt(it->second->db);
      it = open_.erase(it);
      any = true;
    }
    return any;
  }

 private:
  std::string folder_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Connection>> open_;
};

SqlService::SqlService(std::string data_folder, std::chrono::milliseconds query_time)
    : CommandService("sql"), databases_(std::make_shared<SqlDatabases>(std::move(data_folder))) {
  // SQLite's heap is one for the whole process; nothing else here needs more.
  sqlite3_hard_heap_limit64(kHeapLimitBytes);
  auto dbs = databases_;
  deferred("load", [dbs](shell::App& app, const ServiceArgs& a, shell::Request& r) {
    app.spawn([dbs, db = a.text("db"), request = std::make_shared<shell::Request>(std::move(r))] {
      auto loaded = dbs->load(db);
      if (loaded) request->resolve(db);
      else request->reject(loaded.error());
    });
  });
  deferred("select", [dbs, query_time](shell::App& app, const ServiceArgs& a, shell::Request& r) {
    auto c = dbs->find(a.text("db"));
    if (!c) return r.reject("database " + a.text("db") + " is not loaded");
    app.spawn([c, query = a.long_text("query"), values = a.optional_array("values"), query_time,
               request = std::make_shared<shell::Request>(std::move(r))] {
      auto rows = run_select(*c, query, values, query_time);
      if (rows) request->resolve(std::move(rows).value());
      else request->reject(rows.error());
    });
  });
  answering("close", [dbs](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    return Json(dbs->close(a.optional_text("db")));
  });
}

SqlService::~SqlService() = default;

}  // namespace calyphon::services
