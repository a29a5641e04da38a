#include "services/sql_printf.h"

#include <string>
#include <string_view>
#include <vector>

namespace calyphon::services {
namespace {

// The conversions whose precision cuts a text instead of asking for more of the answer.
bool precision_cuts(char conversion) { return std::string_view("sqQwz").find(conversion) != std::string_view::npos; }

// Whether the `format` of printf(format, args...) asks for a width or a count above `limit`.
// `args` are the values after the format; a "*" takes the next one, as each conversion does.
bool asks_too_much(std::string_view format, sqlite3_value** args, int count, sqlite3_int64 limit) {
  int next = 0;
  const auto star = [&]() -> sqlite3_int64 {
    const sqlite3_int64 v = next < count ? sqlite3_value_int64(args[next]) : 0;
    ++next;
    return v < 0 ? -v : v;
  };
  const auto digits = [&](std::size_t& i) -> sqlite3_int64 {
    sqlite3_int64 v = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      if (v <= limit) v = v * 10 + (format[i] - '0');
      ++i;
    }
    return v;
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i >= format.size()) break;
    while (i < format.size() && std::string_view("-+ #0!,").find(format[i]) != std::string_view::npos) ++i;
    sqlite3_int64 width = 0, precision = 0;
    if (i < format.size() && format[i] == '*') {
      width = star();
      ++i;
    } else {
      width = digits(i);
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (i < format.size() && format[i] == '*') {
        precision = star();
        ++i;
      } else {
        precision = digits(i);
      }
    }
    while (i < format.size() && format[i] == 'l') ++i;
    if (i >= format.size()) break;
    const char conversion = format[i];
    if (conversion != '%') ++next;
    if (width > limit || (precision > limit && !precision_cuts(conversion))) return true;
  }
  return false;
}

// SQLite's own printf, on a connection with no tables, one prepared call per argument count.
struct PlainPrintf {
  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> calls;  // by argument count
  ~PlainPrintf() {
    for (sqlite3_stmt* call : calls) sqlite3_finalize(call);
    sqlite3_close_v2(db);
  }

  sqlite3_stmt* call_with(int count) {
    if (static_cast<std::size_t>(count) >= calls.size()) calls.resize(static_cast<std::size_t>(count) + 1, nullptr);
    sqlite3_stmt*& call = calls[static_cast<std::size_t>(count)];
    if (call == nullptr) {
      std::string sql = "SELECT printf(";
      for (int i = 1; i <= count; ++i) sql += (i > 1 ? ",?" : "?") + std::to_string(i);
      sql += ")";
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &call, nullptr) != SQLITE_OK) call = nullptr;
    }
    return call;
  }
};

void checked_printf(sqlite3_context* context, int count, sqlite3_value** args) {
  if (count < 1) return;  // null, as SQLite's own answers
  const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  sqlite3* db = sqlite3_context_db_handle(context);
  if (format != nullptr && asks_too_much(format, args + 1, count - 1, sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1))) {
    sqlite3_result_error_toobig(context);
    return;
  }
  auto& plain = *static_cast<PlainPrintf*>(sqlite3_user_data(context));
  sqlite3_stmt* call = plain.call_with(count);
  if (call == nullptr) return sqlite3_result_error(context, sqlite3_errmsg(plain.db), -1);
  for (int i = 0; i < count; ++i) sqlite3_bind_value(call, i + 1, args[i]);
  if (sqlite3_step(call) == SQLITE_ROW)
    sqlite3_result_value(context, sqlite3_column_value(call, 0));
  else
    sqlite3_result_error(context, sqlite3_errmsg(plain.db), -1);
  sqlite3_reset(call);
  sqlite3_clear_bindings(call);
}

}  // namespace

Status check_printf_sizes(sqlite3* db) {
  for (const char* name : {"printf", "format"}) {
    auto* plain = new PlainPrintf;
    if (sqlite3_open_v2(":memory:", &plain->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
      Error failed{std::string("could not secure the database: ") + sqlite3_errmsg(plain->db)};
      delete plain;
      return failed;
    }
    sqlite3_limit(plain->db, SQLITE_LIMIT_LENGTH, sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1));
    // SQLite frees `plain` itself when the function goes, even when registering fails.
    if (sqlite3_create_function_v2(db, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, plain, checked_printf, nullptr,
                                   nullptr, [](void* p) { delete static_cast<PlainPrintf*>(p); }) != SQLITE_OK)
      return Error{std::string("could not secure the database: ") + sqlite3_errmsg(db)};
  }
  return Ok{};
}

}  // namespace calyphon::services
