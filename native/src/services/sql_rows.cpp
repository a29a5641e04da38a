/*
 * Writes a JSON array of row objects as text, straight from a stepped SQLite statement. The
 * constructor fixes the object keys from the column names once. Each add_row call appends the
 * current row and reports whether the text still fits a byte limit, and finish closes the array
 * and resets the buffer to "[".
 */
#include "services/sql_rows.h"

#include <string_view>
#include <utility>

#include "shell/bridge_message.h"

namespace calyphon::services {

SqlRowsText::SqlRowsText(sqlite3_stmt* statement) : statement_(statement) {
  for (int i = 0; i < sqlite3_column_count(statement); ++i) {
    const std::string quoted = shell::to_json_text(Json(sqlite3_column_name(statement, i))) + ":";
    bool seen = false;
    // Duplicate names, as from "SELECT a, a", keep one key in the first one's place, reading the
    // last such column.
    for (Key& key : keys_)
      if (key.quoted == quoted) {
        key.column = i;
        seen = true;
      }
    if (!seen) keys_.push_back({quoted, i});
  }
}

bool SqlRowsText::add_row(std::size_t limit) {
  // A size above 1 means a row already follows the '[', so a comma separates them.
  if (text_.size() > 1) text_ += ',';
  text_ += '{';
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (k > 0) text_ += ',';
    text_ += keys_[k].quoted;
    add_value(keys_[k].column);
    // Checked after each value, so one very wide row stops early; a false answer leaves a partial
    // object behind.
    if (text_.size() > limit) return false;
  }
  text_ += '}';
  return text_.size() <= limit;
}

void SqlRowsText::add_value(int i) {
  switch (sqlite3_column_type(statement_, i)) {
    case SQLITE_INTEGER:
      text_ += std::to_string(sqlite3_column_int64(statement_, i));
      return;
    // nlohmann's form: the shortest text that reads back as the same number, null for an infinity.
    case SQLITE_FLOAT:
      text_ += shell::to_json_text(Json(sqlite3_column_double(statement_, i)));
      return;
    case SQLITE_TEXT: {
      const std::string_view value(reinterpret_cast<const char*>(sqlite3_column_text(statement_, i)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(statement_, i)));
      text_ += shell::to_json_text(Json(value));
      return;
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, i));
      const int count = sqlite3_column_bytes(statement_, i);
      text_ += '[';
      for (int b = 0; b < count; ++b) {
        if (b > 0) text_ += ',';
        text_ += std::to_string(bytes[b]);
      }
      text_ += ']';
      return;
    }
    default:
      text_ += "null";
      return;
  }
}

std::string SqlRowsText::finish() {
  text_ += ']';
  std::string rows = std::move(text_);
  text_ = std::string(1, '[');
  return rows;
}

}  // namespace calyphon::services
