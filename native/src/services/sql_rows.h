#pragma once
// The rows of a query written straight into the JSON text of the answer, as they are stepped
// through: [{column: value, ..}, ..]. A tree of JSON values built first would take several times
// the text's size (2.5 million one-column rows took about 590 MB as a tree, 30 MB as text).
// Integers are numbers, blobs lists of byte values, texts with bad UTF-8 have it replaced.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace calyphon::services {

class SqlRowsText {
 public:
  // The columns of `statement`, once prepared. Of several columns with one name, the row keeps
  // that name where it first stands, with the value of the last.
  explicit SqlRowsText(sqlite3_stmt* statement);

  // Appends the statement's current row; false, with the row half written, as soon as the text
  // is longer than `limit` bytes.
  bool add_row(std::size_t limit);
  // The text so far, with its list still open.
  std::size_t size() const { return text_.size(); }
  // The whole answer; the writer is empty afterwards.
  std::string finish();

 private:
  struct Key {
    std::string quoted;  // "name":
    int column;
  };
  void add_value(int column);

  sqlite3_stmt* statement_;
  std::vector<Key> keys_;
  std::string text_ = "[";
};

}  // namespace calyphon::services
