// Showing a file: through a file manager on a private session bus, else xdg-open on its folder.
#include "desktop/file_manager/reveal_in_file_manager.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace calyphon::desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One private bus daemon for the whole program: GIO keeps its first session bus for good.
class PrivateBus : public ::testing::Environment {
 public:
  // Forks a dbus-daemon that prints its address and then its pid, one per line. The address's
  // newline is cut before it is exported, so later session-bus lookups in this process reach this
  // daemon. If popen or either read fails, pid_ stays 0, up() answers false and every test skips.
  void SetUp() override {
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    char address[512] = {}, pid[32] = {};
    if (out == nullptr || !fgets(address, sizeof(address), out) || !fgets(pid, sizeof(pid), out)) return;
    pclose(out);
    address[strcspn(address, "\n")] = '\0';
    setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    pid_ = std::atoi(pid);
  }
  void TearDown() override {
    // Only a daemon whose pid was read is signalled; a skipped setup leaves nothing to stop.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  // Both checks are needed: an address inherited from the environment alone does not count, since
  // pid_ is set only after this program's own daemon started.
  static bool up() { return std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr && pid_ > 0; }

 private:
  static inline int pid_ = 0;
};

// Registering at namespace scope makes gtest run SetUp once before the first test and TearDown
// after the last one.
const auto* const kBus = ::testing::AddGlobalTestEnvironment(new PrivateBus);

// Puts a recording xdg-open first on PATH; what it was given lands in `log`.
class FakeOpener {
 public:
  // The folder name carries the process id, so test programs running at once do not share a log.
  // The script writes its arguments one per line to a temporary file and renames it onto `log`. A
  // reader therefore never sees a half-written log.
  FakeOpener() : folder_(fs::temp_directory_path() / ("calyphon-opener-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    log = (folder_ / "log").string();
    std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << log << ".tmp && mv " << log
                                        << ".tmp " << log << "\n";
    // owner_all makes the script executable, so a PATH lookup can start it.
    fs::permissions(folder_ / "xdg-open", fs::perms::owner_all);
    old_path_ = std::getenv("PATH");
    // Prefixing PATH puts this folder ahead of any real xdg-open; the destructor restores the old
    // value and removes the folder.
    setenv("PATH", (folder_.string() + ":" + old_path_).c_str(), 1);
  }
  ~FakeOpener() {
    setenv("PATH", old_path_.c_str(), 1);
    fs::remove_all(folder_);
  }
  std::string wait_for_log() {
    // Polls for about five seconds (500 × 10 ms), since the opener runs in another process. On
    // timeout the missing file reads as "", so the expectation fails instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(log); ++i) std::this_thread::sleep_for(10ms);
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string log;

 private:
  fs::path folder_;
  std::string old_path_;
};

TEST(RevealInFileManager, WithoutAFileManagerOpensTheFolder) {
  if (!PrivateBus::up()) GTEST_SKIP() << "dbus-daemon is not available";
  FakeOpener opener;
  ASSERT_TRUE(reveal_in_file_manager("/music/no such dir/track.mp3").ok());
  // The folder does not exist, yet the call succeeds, and each space is percent-encoded: "no such
  // dir" becomes "no%20such%20dir". The fresh bus has no file manager, so the fallback is taken.
  EXPECT_EQ(opener.wait_for_log(), "file:///music/no%20such%20dir\n");
}

TEST(RevealInFileManager, ShowsOnlyLocalFilesByTheirAbsolutePath) {
  if (!PrivateBus::up()) GTEST_SKIP() << "dbus-daemon is not available";
  FakeOpener opener;
  for (const char* hostile : {"http://example.invalid/x/y", "smb://host/share/x", "--help/x", "-R", "music/a.mp3",
                              "~/a.mp3", "", "file:///music/a.mp3"}) {
    // URLs, option-like text, relative and tilde paths, the empty string and even a file URI are
    // each refused with text naming an absolute path.
    Status refused = reveal_in_file_manager(hostile);
    ASSERT_FALSE(refused.ok()) << hostile;
    EXPECT_NE(refused.error().find("absolute path"), std::string::npos) << refused.error();
  }
  // A folder whose name starts like an option reaches xdg-open as a URI all the same.
  ASSERT_TRUE(reveal_in_file_manager("/--help/x").ok());
  EXPECT_EQ(opener.wait_for_log(), "file:///--help\n");
}

TEST(RevealInFileManager, RejectsWithTheSystemsTextWhenNothingCanStart) {
  if (!PrivateBus::up()) GTEST_SKIP() << "dbus-daemon is not available";
  std::string old_path = std::getenv("PATH");
  // With PATH naming only a missing folder, no xdg-open can be found.
  setenv("PATH", "/nonexistent", 1);
  Status result = reveal_in_file_manager("/a.mp3");
  // PATH is restored before the assertions, so a failure here does not leave later tests without a
  // PATH.
  setenv("PATH", old_path.c_str(), 1);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("xdg-open"), std::string::npos) << result.error();
}

// A file manager on the bus that records what it was asked to show.
struct FakeFileManager {
  std::vector<std::string> shown;
  // ShowItems is unpacked as a string array plus a startup string; "&s" borrows each string from
  // `parameters`, so it is copied into `shown` before the variant goes away. Every call gets an
  // empty reply, so the caller is not left waiting.
  static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FakeFileManager*>(data);
    if (std::string_view(method) == "ShowItems") {
      GVariantIter* uris = nullptr;
      const gchar* startup = nullptr;
      const gchar* uri = nullptr;
      g_variant_get(parameters, "(as&s)", &uris, &startup);
      while (g_variant_iter_next(uris, "&s", &uri)) self->shown.emplace_back(uri);
      g_variant_iter_free(uris);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
};

TEST(RevealInFileManager, AsksTheFileManagerToShowTheFile) {
  if (!PrivateBus::up()) GTEST_SKIP() << "dbus-daemon is not available";
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  ASSERT_NE(bus, nullptr);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
      "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
      "<arg type='as' direction='in'/><arg type='s' direction='in'/></method></interface></node>",
      nullptr);
  FakeFileManager manager;
  GDBusInterfaceVTable vtable{FakeFileManager::call, nullptr, nullptr, {}};
  // `manager` is passed as user data and comes back as `data` in call, so it must outlive the
  // registration.
  guint object = g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0], &vtable,
                                                   &manager, nullptr, nullptr);
  // Claiming the well-known name makes calls addressed to org.freedesktop.FileManager1 reach this
  // connection's registered object.
  GVariant* owned = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.freedesktop.FileManager1", 4u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  ASSERT_NE(owned, nullptr);
  g_variant_unref(owned);

  FakeOpener opener;  // must stay unused
  ASSERT_TRUE(reveal_in_file_manager("/music/My Song.mp3").ok());
  // Incoming calls are dispatched on the default main context, so the test spins it itself;
  // without these iterations call would never run. It gives up after 500 rounds of 5 ms.
  for (int i = 0; i < 500 && manager.shown.empty(); ++i) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(5ms);
  }
  // The file itself is shown, not its folder, with the space encoded as %20.
  EXPECT_EQ(manager.shown, std::vector<std::string>{"file:///music/My%20Song.mp3"});
  // No log means the xdg-open fallback was never started.
  EXPECT_FALSE(fs::exists(opener.log));

  g_dbus_connection_unregister_object(bus, object);
  g_dbus_node_info_unref(node);
  g_object_unref(bus);
}

}  // namespace
}  // namespace calyphon::desktop
