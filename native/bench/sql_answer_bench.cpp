// The memory a large query answer takes while it is built: the service's answer written as text
// row by row, against the same rows built as a tree of JSON values and then written (how the
// answer was built before). Each form runs once, the smaller first, as the peak resident size
// only grows; the counters are MiB above the resident size before the form ran.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "services/sql_service.h"
#include "shell/bridge_message.h"
#include "support/fake_shell.h"

namespace {

using calyphon::Json;
constexpr const char* kRows =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2500000) SELECT x FROM c";

double resident_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class Answered : public calyphon::shell::Responder {
 public:
  explicit Answered(std::promise<std::size_t>& out) : out_(out) {}
  void resolve(Json value) override {
    const std::size_t size = calyphon::shell::envelope_ok(value).size();
    value = nullptr;
    out_.set_value(size);
  }
  void reject(Json) override { out_.set_value(0); }
  // As the bridge takes it: the text goes into the envelope as it is.
  void resolve_json_text(std::string text) override {
    std::size_t size = 0;
    {
      const std::string envelope = calyphon::shell::envelope_ok_text(std::move(text));
      size = envelope.size();
    }  // freed before the waiting thread measures
    out_.set_value(size);
  }

 private:
  std::promise<std::size_t>& out_;
};

void report(benchmark::State& state, double before, std::size_t bytes) {
  state.counters["peak_MiB"] = peak_mib() - before;
  state.counters["answer_MiB"] = static_cast<double>(bytes) / (1 << 20);
  malloc_trim(0);
  state.counters["kept_MiB"] = resident_mib() - before;
}

void BM_AnswerAsText(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("calyphon-sql-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  calyphon::testing::FakeApp app;
  app.run_tasks_at_once = true;
  auto window = app.add_window("main");
  calyphon::services::SqlService sql(folder.string());
  const auto ask = [&](const std::string& command, Json args) {
    std::promise<std::size_t> answered;
    sql.handle(app, command,
               calyphon::shell::Request("plugin:sql|" + command, std::move(args), window,
                                        std::make_unique<Answered>(answered)));
    return answered.get_future().get();
  };
  ask("load", {{"db", "sqlite:bench.db"}});
  for (auto _ : state) {
    const double before = resident_mib();
    const std::size_t bytes = ask("select", {{"db", "sqlite:bench.db"}, {"query", kRows}});
    report(state, before, bytes);
  }
  std::filesystem::remove_all(folder);
}

void BM_AnswerAsTree(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  for (auto _ : state) {
    const double before = resident_mib();
    std::size_t bytes = 0;
    {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, kRows, -1, &statement, nullptr);
      Json rows = Json::array();
      while (sqlite3_step(statement) == SQLITE_ROW) {
        Json row = Json::object();
        row[sqlite3_column_name(statement, 0)] = sqlite3_column_int64(statement, 0);
        rows.push_back(std::move(row));
      }
      sqlite3_finalize(statement);
      bytes = calyphon::shell::envelope_ok(rows).size();
    }
    report(state, before, bytes);
  }
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_AnswerAsText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerAsTree)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
