// The shell services the page is granted, called as the bridge calls them.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <thread>

#include "services/app_service.h"
#include "services/fs_service.h"
#include "services/opener_service.h"
#include "services/os_service.h"
#include "services/path_service.h"
#include "services/program_running_service.h"
#include "services/sql_service.h"
#include "services/url_policy.h"
#include "services/window_service.h"
#include "shell/worker_pool.h"
#include "support/test_app.h"

namespace calyphon::services {
namespace {

namespace fs = std::filesystem;
using testing::Answer;
using testing::TestApp;

// Hands the one answer of a request to whoever waits for it, on any thread.
class AwaitedAnswer : public shell::Responder {
 public:
  explicit AwaitedAnswer(std::shared_ptr<std::promise<Answer>> out) : out_(std::move(out)) {}
  // A resolve becomes Answer{true, value} and a reject becomes Answer{false, reason}, so tests
  // read both outcomes through the same two fields.
  void resolve(Json value) override { out_->set_value(Answer{true, std::move(value)}); }
  void reject(Json reason) override { out_->set_value(Answer{false, std::move(reason)}); }

 private:
  std::shared_ptr<std::promise<Answer>> out_;
};

// ask never waits for the answer; it names the request "plugin:<service name>|<command>", hands it
// to the service and returns the future at once, so the caller decides how the work is driven:
// ServiceCaller runs the app's queued tasks, while the pooled test below only waits on the future.
std::future<Answer> ask(shell::Service& service, shell::App& app, const std::shared_ptr<shell::Window>& window,
                        const std::string& command, Json args) {
  // The promise is shared with the responder because the service owns the responder and may answer
  // on another thread after ask has returned. A std::promise may be set only once, so each request
  // must get exactly one resolve or reject.
  auto promise = std::make_shared<std::promise<Answer>>();
  auto answer = promise->get_future();
  service.handle(app, command,
                 shell::Request("plugin:" + std::string(service.name()) + "|" + command, std::move(args), window,
                                std::make_unique<AwaitedAnswer>(promise)));
  return answer;
}

// A generous bound for work that should take microseconds: only a starved runtime misses it.
constexpr auto kAnsweredWithin = std::chrono::seconds(20);
// How long a call may take before it counts as never answered: a query building a 64 MiB answer
// takes seconds under the sanitizers on a busy machine.
constexpr auto kCallPatience = std::chrono::minutes(5);

// Members are initialised in the order they are declared, so app exists before add_window("main")
// runs on it. Swapping these two fields would call into an unbuilt TestApp.
struct ServiceCaller {
  TestApp app;
  std::shared_ptr<testing::FakeWindow> main = app.add_window("main");

  // Waits for the answer: a service may give it on a thread of its own.
  Answer call(shell::Service& service, const std::string& command, Json args = Json::object()) {
    // Queued work runs only after the request is handed over. A service that answers on its own
    // thread may still be busy, hence the bounded wait after run_tasks.
    auto answer = ask(service, app, main, command, std::move(args));
    app.run_tasks();
    const bool answered = answer.wait_for(kCallPatience) == std::future_status::ready;
    EXPECT_TRUE(answered) << command;
    // When no answer comes in time, the failure is recorded and a made-up rejection is returned
    // instead of calling get(), which would block the whole test run.
    return answered ? answer.get() : Answer{false, "no answer"};
  }
};

// The refused cases show the rules. The scheme match is case sensitive ("HTTPS" fails), nothing
// may come before the scheme (a leading space fails), a bare "mailto" without its colon fails, and
// the empty string fails.
TEST(UrlPolicy, OnlyMailPhoneAndWebAddressesPass) {
  for (const char* ok : {"mailto:help@quillmoor.com?subject=x", "tel:+4912345", "http://example.com", "https://a.b/c"})
    EXPECT_TRUE(url_allowed(ok)) << ok;
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>", "HTTPS://a.b",
                              " https://a.b", "ftp://a.b", "calyphon://app/index.html", "mailto", ""})
    EXPECT_FALSE(url_allowed(refused)) << refused;
}

// Both services answer the same refusal text for the same URL. The last check shows that a missing
// key is named together with the command, as "opener|open_url".
TEST(OpenerAndShellOpen, RefuseOtherSchemesBeforeTheDesktopSeesThem) {
  ServiceCaller c;
  OpenerService opener;
  ProgramRunningService shell_open;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "data:text/plain,x"}) {
    auto a = c.call(opener, "open_url", {{"url", url}});
    EXPECT_FALSE(a.resolved);
    EXPECT_EQ(a.value, "Not allowed to open url " + std::string(url));
    auto b = c.call(shell_open, "open", {{"path", url}});
    EXPECT_FALSE(b.resolved);
    EXPECT_EQ(b.value, "Not allowed to open url " + std::string(url));
  }
  EXPECT_FALSE(c.call(opener, "reveal_item_in_dir", {{"path", "/no/such/file"}}).resolved);
  EXPECT_EQ(c.call(opener, "open_url", Json::object()).value,
            "invalid argument \"url\" for command \"opener|open_url\": missing required key");
}

// The default FsService scope admits no path at all, so even the temporary directory, which surely
// exists, is refused, and the refusal quotes the path. The commands keyed by a resource id fail as
// well.
TEST(FsService, RefusesEveryPathBecauseTheScopeAllowsNone) {
  ServiceCaller c;
  FsService fs_service;
  const std::string home = fs::temp_directory_path().string();
  for (const char* command : {"exists", "mkdir", "read_dir", "read_file", "read_text_file", "read_text_file_lines"}) {
    auto a = c.call(fs_service, command, {{"path", home}});
    EXPECT_FALSE(a.resolved) << command;
    EXPECT_EQ(a.value, "forbidden path: " + home) << command;
  }
  for (const char* command : {"read_text_file_lines_next", "scope-app-index", "scope-app-recursive"})
    EXPECT_FALSE(c.call(fs_service, command, {{"rid", 1}}).resolved) << command;
}

// Ten megabytes where a path, an address or a size belongs: refused, and the refusal quotes only
// the start of it.
TEST(ServiceRefusals, QuoteOnlyTheStartOfAHugeArgument) {
  // huge is 10 << 20 = 10,485,760 characters. The cases put it where a path, a URL with an allowed
  // scheme, a URL with a refused scheme and a size belong, and also inside an object of the wrong
  // shape, so each way of reading an argument must cut its quote short.
  ServiceCaller c;
  FsService fs_service;
  OpenerService opener;
  WindowService window;
  const std::string huge(10 << 20, 'a');
  struct Case {
    shell::Service& service;
    const char* command;
    Json args;
  };
  const Case cases[] = {
      {fs_service, "read_file", {{"path", "/" + huge}}},
      {fs_service, "exists", {{"path", "/" + huge}}},
      {fs_service, "exists", {{"path", {{"not", huge}}}}},
      {opener, "open_url", {{"url", "https://example.invalid/" + huge}}},
      {opener, "open_url", {{"url", "file:///" + huge}}},
      {window, "set_size", {{"value", huge}}},
      {window, "set_size", {{"value", {{"width", 1e9}, {"height", huge}}}}},
  };
  for (const auto& k : cases) {
    auto a = c.call(k.service, k.command, k.args);
    EXPECT_FALSE(a.resolved) << k.command;
    // ASSERT rather than EXPECT, because get_ref on a non-string Json throws and would abort the
    // loop with a less useful message.
    ASSERT_TRUE(a.value.is_string()) << k.command;
    // Only the first 300 characters are printed on failure, so a failing case does not flood the
    // log with megabytes.
    EXPECT_LT(a.value.get_ref<const std::string&>().size(), 1000u)
        << k.command << ": " << a.value.get_ref<const std::string&>().substr(0, 300);
  }
}

// Each process gets its own folder, named by its pid, so parallel test processes never share a
// database. remove_all clears whatever an earlier crashed run left behind. The seed rows give one
// row with every column kind filled, O'Brien, and one with NULLs, Ada.
class SqlServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("calyphon-sql-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    sqlite3* db = nullptr;
    sqlite3_open((folder_ / "library.db").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE people(name TEXT, plays INTEGER, rating REAL, art BLOB);"
                 "INSERT INTO people VALUES('O''Brien', 3, 4.5, x'0102'), ('Ada', 7, NULL, NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  ServiceCaller c_;
};

// load answers with the name it was given. The injection text is bound as a single value, so it
// matches no name and the answer is []. The blob x'0102' comes back as the byte array [1,2]. After
// close, the same select is refused.
TEST_F(SqlServiceTest, SelectBindsValuesSoAQuoteCannotChangeTheStatement) {
  SqlService sql(folder_.string());
  ASSERT_EQ(c_.call(sql, "load", {{"db", "sqlite:library.db"}}).value, "sqlite:library.db");
  const std::string query = "SELECT name, plays, rating, art FROM people WHERE name = ?";

  auto injected = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}, {"values", {"x' OR '1'='1"}}});
  ASSERT_TRUE(injected.resolved) << injected.value;
  EXPECT_EQ(injected.value, Json::array());

  auto found = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}, {"values", {"O'Brien"}}});
  ASSERT_TRUE(found.resolved) << found.value;
  EXPECT_EQ(found.value, Json::parse(R"([{"name":"O'Brien","plays":3,"rating":4.5,"art":[1,2]}])"));

  EXPECT_TRUE(c_.call(sql, "close", {{"db", "sqlite:library.db"}}).value.get<bool>());
  EXPECT_FALSE(c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}}).resolved);
}

// The count of 2 after the refused writes proves that none of them ran, not even the DELETE placed
// after a harmless SELECT.
TEST_F(SqlServiceTest, RefusesWritesSeveralStatementsAndDatabasesOutsideTheDataFolder) {
  SqlService sql(folder_.string());
  c_.call(sql, "load", {{"db", "sqlite:library.db"}});
  for (const char* query : {"DELETE FROM people", "SELECT 1; DELETE FROM people", "DROP TABLE people"}) {
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}});
    EXPECT_FALSE(a.resolved) << query;
  }
  auto count = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", "SELECT count(*) AS n FROM people"}});
  EXPECT_EQ(count.value, Json::parse(R"([{"n":2}])"));

  // The last name is built with an explicit length of 23, 17 characters, the NUL and "other",
  // because a plain literal would stop at the NUL and test only "sqlite:library.db".
  for (const std::string& db :
       std::vector<std::string>{"sqlite:../escape.db", "sqlite:/tmp/abs.db", "sqlite:a/../../b.db", "postgres:x",
                                "sqlite:", std::string("sqlite:library.db\0other", 23)})
    EXPECT_FALSE(c_.call(sql, "load", {{"db", db}}).resolved) << db;
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.db"));
  // A relative name inside the data folder is accepted, and its missing subfolder is created along
  // with the database file.
  EXPECT_TRUE(c_.call(sql, "load", {{"db", "sqlite:sub/new.db"}}).resolved);
  EXPECT_TRUE(fs::exists(folder_ / "sub/new.db"));
}

TEST_F(SqlServiceTest, QueriesStayInTheirDatabaseAndAwayFromProcessMemory) {
  SqlService sql(folder_.string());
  c_.call(sql, "load", {{"db", "sqlite:library.db"}});
  const std::string outside = (folder_.parent_path() / ("calyphon-attached-" + std::to_string(::getpid()))).string();
  const std::string hostile[] = {
      "ATTACH DATABASE '" + outside + "' AS other",
      "DETACH DATABASE main",
      "SELECT fts3_tokenizer('simple')",
      "SELECT fts3_tokenizer('simple', x'0000000000000000')",
      "SELECT load_extension('/lib/x86_64-linux-gnu/libc.so.6')",
      "SELECT zeroblob(50000000)",
      "SELECT length(zeroblob(50000000))",
      "PRAGMA writable_schema = 1",
      "PRAGMA journal_mode = OFF",
      "PRAGMA cache_size = -2000000",
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT 100) SELECT i, hex(zeroblob(2000000)) FROM "
      "n",
  };
  for (const std::string& query : hostile) {
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}});
    EXPECT_FALSE(a.resolved) << query << " answered " << a.value.dump().substr(0, 200);
  }
  // Checking that the file is absent confirms the ATTACH was refused before SQLite created the
  // outside file, not only that its answer was a rejection.
  EXPECT_FALSE(fs::exists(outside));
  // Reading pragmas still answer.
  auto columns = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", "PRAGMA table_info(people)"}});
  // table_info yields one row per column, and people has four: name, plays, rating and art.
  ASSERT_TRUE(columns.resolved) << columns.value;
  EXPECT_EQ(columns.value.size(), 4u);
}

// The answer is written as text while its rows are read: each kind of value in its JSON form,
// the keys in the order of the columns.
TEST_F(SqlServiceTest, AnswersEachKindOfValueInItsJsonForm) {
  SqlService sql(folder_.string());
  c_.call(sql, "load", {{"db", "sqlite:library.db"}});
  // Traced answers: the least int64 stays exact, 1e999 overflows to infinity and answers null,
  // char(10, 233) becomes an escaped newline and é, x'' becomes [], the lone 0xff byte becomes
  // U+FFFD, and a repeated column name keeps its later value, 3.
  const std::pair<std::string, std::string> cases[] = {
      {"SELECT 1 AS i, -9223372036854775808 AS least, 2.5 AS f, 1e999 AS inf, NULL AS n",
       R"([{"i":1,"least":-9223372036854775808,"f":2.5,"inf":null,"n":null}])"},
      {"SELECT 'say \"hi\"' || char(10, 233) AS t, x'00ff' AS b, x'' AS e",
       R"([{"t":"say \"hi\"\né","b":[0,255],"e":[]}])"},
      {"SELECT CAST(x'61ff62' AS TEXT) AS bad", R"([{"bad":"a\ufffdb"}])"},
      {"SELECT 1 AS a, 2 AS b, 3 AS a", R"([{"a":3,"b":2}])"},
      {"SELECT name, plays FROM people ORDER BY plays", R"([{"name":"O'Brien","plays":3},{"name":"Ada","plays":7}])"},
      {"SELECT name FROM people WHERE plays > 100", "[]"},
  };
  for (const auto& [query, expected] : cases) {
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}});
    ASSERT_TRUE(a.resolved) << query << ": " << a.value;
    EXPECT_EQ(a.value, Json::parse(expected)) << query;
  }
}

// printf() repeating a character two billion times used to run for 22 s inside one call, out
// of the time limit's reach, to answer null. A size above what one value may hold is refused at
// once; other formats answer as SQLite's own printf does.
TEST_F(SqlServiceTest, PrintfRefusesSizesNoValueMayHold) {
  // Each of these asks for 2,000,000,000 characters through a precision, a width, or a negative
  // width read as left-justified, and is refused with SQLite's own too-big message.
  SqlService sql(folder_.string());
  c_.call(sql, "load", {{"db", "sqlite:library.db"}});
  for (const char* query : {"SELECT printf('%.*c', 2000000000, 'x')", "SELECT format('%!.*c', 2000000000, 'x')",
                            "SELECT printf('%2000000000d', 1)", "SELECT printf('%s %-*s', 'a', -2000000000, 'x')",
                            "SELECT printf('%.2000000000f', 1.0)"}) {
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}});
    EXPECT_FALSE(a.resolved) << query;
    EXPECT_EQ(a.value, "string or blob too big") << query;
  }
  // First case traced: 7, then 'ab' padded to width 5 as "   ab", then 'x' repeated 3 times, 2.5
  // with two decimals, a literal %, and %q doubling the quote. A huge precision on %s only
  // truncates, so 'cut' is answered whole.
  const std::pair<const char*, Json> answered[] = {
      {"SELECT printf('%d-%5s|%.3c|%.2f|%%|%q', 7, 'ab', 'x', 2.5, 'it''s') AS v", "7-   ab|xxx|2.50|%|it''s"},
      {"SELECT printf('%.*s', 2000000000, 'cut') AS v", "cut"},
      {"SELECT format('%s and %s', name, plays) AS v FROM people WHERE plays = 7", "Ada and 7"},
      {"SELECT printf(NULL) AS v", nullptr},
      {"SELECT length(printf('%.*c', 1000000, 'x')) AS v", 1000000},
  };
  for (const auto& [query, expected] : answered) {
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", query}});
    ASSERT_TRUE(a.resolved) << query << ": " << a.value;
    EXPECT_EQ(a.value, Json::array({Json{{"v", expected}}})) << query;
  }
}

// A query that would never end is stopped by its time, or at once when its database is closed.
TEST_F(SqlServiceTest, AnEndlessQueryStopsAtItsTimeOrWhenItsDatabaseCloses) {
  // The recursive CTE never reaches an end, so only the time limit or a close can stop it.
  const std::string endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
  {
    // With a 200 ms limit the query must stop by itself, and the refusal names the limit.
    SqlService sql(folder_.string(), std::chrono::milliseconds(200));
    c_.call(sql, "load", {{"db", "sqlite:library.db"}});
    auto a = c_.call(sql, "select", {{"db", "sqlite:library.db"}, {"query", endless}});
    EXPECT_FALSE(a.resolved);
    EXPECT_EQ(a.value, "the query ran longer than 200 ms and was stopped");
  }
  // A one-hour limit means only the close below can end this query within the test.
  SqlService sql(folder_.string(), std::chrono::hours(1));
  c_.call(sql, "load", {{"db", "sqlite:library.db"}});
  auto [request, slot] =
      testing::make_request("plugin:sql|select", Json{{"db", "sqlite:library.db"}, {"query", endless}}, c_.main);
  sql.handle(c_.app, "select", std::move(request));
  // run_tasks blocks for as long as the query runs, so it runs on its own thread while this thread
  // issues the close.
  std::thread worker([&] { c_.app.run_tasks(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // mostly lets the query start; either way is right
  EXPECT_TRUE(c_.call(sql, "close", {{"db", "sqlite:library.db"}}).value.get<bool>());
  worker.join();  // before the fix: never
  ASSERT_TRUE(slot->has_value());
  EXPECT_FALSE((*slot)->resolved);
  // Both texts are accepted because the close may land before the query starts or while it runs.
  EXPECT_TRUE((*slot)->value == "the database was closed while the query ran" ||
              (*slot)->value == "the database was closed")
      << (*slot)->value;
}

// The shell's own runtime: four workers, as the program has.
class PooledApp : public TestApp {
 public:
  // Spawned work goes straight to a real pool of four threads, so tasks run without anyone calling
  // run_tasks, as in the program.
  void spawn(std::function<void()> task) override { pool_.spawn(std::move(task)); }

 private:
  shell::WorkerPool pool_{4};
};

// Queries that never end hold up only their own database: the program's other asynchronous
// work, and another database, are answered meanwhile.
TEST_F(SqlServiceTest, EndlessQueriesStarveNeitherOtherWorkNorAnotherDatabase) {
  const std::string endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
  PooledApp app;
  auto main = app.add_window("main");
  SqlService sql(folder_.string(), std::chrono::hours(1));
  // get() may block here because the pool, not this thread, runs the load.
  ASSERT_TRUE(ask(sql, app, main, "load", {{"db", "sqlite:library.db"}}).get().resolved);
  std::vector<std::future<Answer>> runaways;
  for (int i = 0; i < 5; ++i)
    runaways.push_back(ask(sql, app, main, "select", {{"db", "sqlite:library.db"}, {"query", endless}}));

  // Checked for readiness first and read after the close: a starved runtime gets them only then.
  std::promise<void> ran;
  app.spawn([&ran] { ran.set_value(); });  // as focus_window or a second launch's files would
  EXPECT_EQ(ran.get_future().wait_for(kAnsweredWithin), std::future_status::ready);
  auto other = ask(sql, app, main, "load", {{"db", "sqlite:other.db"}});
  EXPECT_EQ(other.wait_for(kAnsweredWithin), std::future_status::ready);
  auto one = ask(sql, app, main, "select", {{"db", "sqlite:other.db"}, {"query", "SELECT 1 AS one"}});
  EXPECT_EQ(one.wait_for(kAnsweredWithin), std::future_status::ready);

  // The close goes through c_'s TestApp rather than the pooled app; the same SqlService serves
  // both.
  EXPECT_TRUE(c_.call(sql, "close", {{"db", "sqlite:library.db"}}).value.get<bool>());
  EXPECT_TRUE(other.get().resolved);
  EXPECT_EQ(one.get().value, Json::parse(R"([{"one":1}])"));
  for (auto& runaway : runaways) {
    Answer a = runaway.get();
    EXPECT_FALSE(a.resolved);
    EXPECT_TRUE(a.value == "the database was closed while the query ran" || a.value == "the database was closed")
        << a.value;
  }
}

// locale_tag turns "en_US.UTF-8" into "en-US" by swapping the underscore and dropping the encoding
// or the @ modifier. The C locale and the empty string give no tag.
TEST(OsAndAppServices, AnswerTheProgramsIdentityAndLinuxFacts) {
  ServiceCaller c;
  OsService os;
  EXPECT_EQ(c.call(os, "os_type").value, "linux");
  EXPECT_EQ(c.call(os, "platform").value, "linux");
  EXPECT_EQ(c.call(os, "family").value, "unix");
  EXPECT_EQ(c.call(os, "exe_extension").value, "");
  EXPECT_FALSE(c.call(os, "arch").value.get<std::string>().empty());
  EXPECT_EQ(locale_tag("en_US.UTF-8"), "en-US");
  EXPECT_EQ(locale_tag("de_DE@euro"), "de-DE");
  EXPECT_EQ(locale_tag("C.UTF-8"), std::nullopt);
  EXPECT_EQ(locale_tag(""), std::nullopt);

  AppService app({.product_name = "CALYPHON",
                  .version = "0.9.3",
                  .identifier = "com.quillmoor.calyphon",
                  .package_name = "calyphon",
                  .description = "",
                  .authors = ""});
  EXPECT_EQ(c.call(app, "name").value, "CALYPHON");
  EXPECT_EQ(c.call(app, "version").value, "0.9.3");
  EXPECT_EQ(c.call(app, "identifier").value, "com.quillmoor.calyphon");
  // register_listener is refused, and an unknown command names itself in the refusal.
  EXPECT_FALSE(c.call(app, "register_listener").resolved);
  EXPECT_EQ(c.call(app, "no_such").value, "command app|no_such not found");
}

// Everything here is worked out from the path text alone. basename ignores a trailing slash and
// strips the given ext, dirname of a bare name is ".", and extname keeps the case and drops the
// dot.
TEST(PathService, WorksOnTheTextAlone) {
  ServiceCaller c;
  PathService path("com.quillmoor.calyphon");
  const struct {
    const char* command;
    Json args;
    Json answer;
  } cases[] = {
      {"basename", {{"path", "/music/a/Song.flac"}}, "Song.flac"},
      {"basename", {{"path", "/music/a/Song.flac"}, {"ext", ".flac"}}, "Song"},
      {"basename", {{"path", "/music/a/"}}, "a"},
      {"dirname", {{"path", "/music/a/Song.flac"}}, "/music/a"},
      {"dirname", {{"path", "Song.flac"}}, "."},
      {"extname", {{"path", "/music/Song.FLAC"}}, "FLAC"},
      {"is_absolute", {{"path", "/x"}}, true},
      {"is_absolute", {{"path", "x/y"}}, false},
      {"join", {{"paths", {"/music", "a", "../b", "c.mp3"}}}, "/music/b/c.mp3"},
      {"join", {{"paths", {"/music", "/etc", "x"}}}, "/etc/x"},
      {"normalize", {{"path", "/a//b/./c/../d/"}}, "/a/b/d"},
  };
  for (const auto& k : cases) {
    auto a = c.call(path, k.command, k.args);
    EXPECT_TRUE(a.resolved) << k.command << " " << k.args;
    EXPECT_EQ(a.value, k.answer) << k.command << " " << k.args;
  }
  // A name without a dot has no extension and is refused rather than answered as "".
  EXPECT_FALSE(c.call(path, "extname", {{"path", "/music/README"}}).resolved);
  EXPECT_FALSE(c.call(path, "resolve_directory", {{"directory", "nowhere"}}).resolved);
  auto app_data = c.call(path, "resolve_directory", {{"directory", "appData"}, {"path", "x.db"}});
  // appData resolves under a folder named by the identifier passed to PathService.
  EXPECT_TRUE(app_data.value.get<std::string>().ends_with("/com.quillmoor.calyphon/x.db")) << app_data.value;
}

// A label picks the window to act on; without one, the calling window, main, is used. Main's inner
// size of 320x490 is the fake window's own size.
TEST(WindowService, ActsOnTheNamedOrCallingWindow) {
  ServiceCaller c;
  WindowService window;
  auto settings = c.app.add_window("settings");
  EXPECT_TRUE(
      c.call(window, "set_size", {{"label", "settings"}, {"value", {{"width", 500}, {"height", 400}}}}).resolved);
  EXPECT_EQ(settings->size, (shell::Size{500, 400}));
  EXPECT_EQ(c.call(window, "inner_size").value, Json::parse(R"({"width":320.0,"height":490.0})"));
  EXPECT_TRUE(c.call(window, "set_always_on_top", {{"value", true}}).resolved);
  EXPECT_TRUE(c.main->always_on_top);
  EXPECT_EQ(c.call(window, "get_all_windows").value, Json::parse(R"(["main","settings"])"));
  EXPECT_EQ(c.call(window, "close", {{"label", "tag_editor"}}).value, "window not found: tag_editor");
  EXPECT_FALSE(c.call(window, "set_size", {{"value", {{"width", "wide"}}}}).resolved);
  // A window kind without the extra facts says so instead of guessing.
  EXPECT_EQ(c.call(window, "is_maximized").value, "window facts are not available");
}

// Every size must fall between the bounds, so values that are too large, negative, NaN or even
// 40000 are refused with "must lie between".
TEST(WindowService, RefusesSizesAndPointsNoScreenHas) {
  ServiceCaller c;
  WindowService window;
  const Json nan = std::numeric_limits<double>::quiet_NaN();
  const Json sizes[] = {{{"width", 1e308}, {"height", 400}},
                        {{"width", 500}, {"height", -400}},
                        {{"width", -1e308}, {"height", 1}},
                        {{"width", 40000}, {"height", 400}},
                        {{"width", 500}, {"height", nan}}};
  for (const char* command : {"set_size", "set_min_size", "set_max_size"})
    for (const Json& size : sizes) {
      auto a = c.call(window, command, {{"value", size}});
      EXPECT_FALSE(a.resolved) << command << " " << size.dump();
      EXPECT_NE(a.value.get<std::string>().find("must lie between"), std::string::npos) << a.value;
    }
  // A 0x0 size is refused for set_size but accepted as a minimum.
  EXPECT_FALSE(c.call(window, "set_size", {{"value", {{"width", 0}, {"height", 0}}}}).resolved);
  EXPECT_TRUE(c.call(window, "set_min_size", {{"value", {{"width", 0}, {"height", 0}}}}).resolved);
  // Main's size is unchanged, so no refused value reached the window.
  EXPECT_EQ(c.main->size, (shell::Size{320, 490}));  // nothing refused reached the window

  // Points that are far out of range, or NaN, are refused, and the refusal names the screen
  // coordinate.
  for (const Json& point : {Json{{"x", 1e308}, {"y", 0}}, Json{{"x", 0}, {"y", -1e10}}, Json{{"x", nan}, {"y", 0}}}) {
    auto a = c.call(window, "monitor_from_point", point);
    EXPECT_FALSE(a.resolved) << point.dump();
    EXPECT_NE(a.value.get<std::string>().find("screen coordinate"), std::string::npos) << a.value;
  }
}

}  // namespace
}  // namespace calyphon::services
