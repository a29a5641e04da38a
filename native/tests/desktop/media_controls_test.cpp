// The MPRIS player on a private session bus: remote commands become page events, and the
// now-playing record follows each sync exactly.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "desktop/media_controls/cover_cache.h"
#include "desktop/media_controls/system_controls.h"
#include "metadata/base64.h"
#include "support/test_app.h"

namespace calyphon::desktop {
namespace {

using testing::TestApp;
using testing::track_named;
namespace fs = std::filesystem;

// The user's folders for the whole run, fixed before anything reads them: a private runtime
// folder, the cache folder and the shared temporary folder, each a scratch folder of its own.
struct ScratchUserFolders : ::testing::Environment {
  // mkdtemp gives a unique root. The runtime folder gets mode 0700 so that it counts as private,
  // and tmp is world-writable with the sticky bit, like a shared temporary folder. The variables
  // are set here so they are fixed before any test reads them.
  void SetUp() override {
    char pattern[] = "/tmp/calyphon-cover-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    for (const char* name : {"runtime", "cache", "tmp"}) fs::create_directory(root / name);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(root / "tmp", fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root); }
  // Static so that fixtures and plain tests can reach the same root.
  static inline fs::path root;
};
// Registering at static initialization adds the environment before the tests start; gtest takes
// ownership of the object.
const auto* const scratch_user_folders = ::testing::AddGlobalTestEnvironment(new ScratchUserFolders);

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// g_base64_encode answers a newly allocated string, which is copied and then freed with g_free.
std::string base64_of(const std::string& bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out = text;
  g_free(text);
  return out;
}

// Runs `client` on another thread while this thread's main context answers the bus.
void while_serving(const std::function<void()>& client) {
  // The player answers on this thread's default main context, so a blocking client call made from
  // this thread would wait forever. The client runs on another thread instead. Setting done before
  // g_main_context_wakeup makes the blocking iteration return and see the flag.
  std::atomic<bool> done{false};
  std::thread t([&] {
    client();
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  t.join();
  // Dispatches whatever the client's last calls left pending, without blocking.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Runs the gdbus tool found on PATH and answers its standard output, or an empty string when it
// printed nothing.
std::string gdbus(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("gdbus")};
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  std::string result;
  while_serving([&] {
    // g_spawn_sync blocks until gdbus exits, and gdbus needs this thread to answer for the player,
    // hence while_serving.
    g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr, &status, nullptr);
  });
  if (out) result = out;
  g_free(out);
  return result;
}

// Calls one Player method, with no arguments, on the player's well-known name.
std::string call_method(const std::string& method) {
  return gdbus({"call", "--session", "--dest", "org.mpris.MediaPlayer2.calyphon", "--object-path",
                "/org/mpris/MediaPlayer2", "--method", "org.mpris.MediaPlayer2.Player." + method});
}

class MprisTest : public ::testing::Test {
 protected:
  // One private bus for the whole suite; bringing it up points the session bus address at it.
  static void SetUpTestSuite() {
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus_);
    // The test bus unsets the runtime folder along with the bus variables; the user's stays.
    setenv("XDG_RUNTIME_DIR", (ScratchUserFolders::root / "runtime").c_str(), 1);
  }
  static void TearDownTestSuite() {
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
  }
  // The callback captures this and feeds remote commands into app_, so the player must not outlive
  // the fixture; TearDown releases it.
  void SetUp() override {
    cell_.lock()->reset();
    *cell_.lock() = MediaControls::create([this](MediaControlEvent e) { handle_media_control_event(app_, e); });
    // create answers null when no session bus is reachable, which ends the test here.
    ASSERT_TRUE(*cell_.lock());
    // Let the bus grant the name before a client asks for it.
    while_serving([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
  }
  // The player is released first, then pending main-context work is dispatched while the fixture
  // still exists.
  void TearDown() override {
    cell_.lock()->reset();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  // The player's property as a client sees it, read through a connection of its own.
  GVariant* property(const char* name) {
    // Each read opens its own connection, as an outside client would. The flags make it
    // authenticate and register with the bus daemon. The answer is null if the Get fails, and the
    // caller owns the reference.
    GVariant* value = nullptr;
    while_serving([&] {
      GDBusConnection* c = g_dbus_connection_new_for_address_sync(
          g_test_dbus_get_bus_address(bus_),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          c, "org.mpris.MediaPlayer2.calyphon", "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties", "Get",
          g_variant_new("(ss)", "org.mpris.MediaPlayer2.Player", name), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
          5000, nullptr, nullptr);
      if (reply) {
        // "(v)" unboxes the variant and hands value a reference of its own.
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
      }
      g_object_unref(c);
    });
    return value;
  }

  // Values are printed without type annotations, so strings appear single-quoted, string arrays as
  // ['Band'], and integers bare, as in 61000000.
  std::map<std::string, std::string> metadata() {
    std::map<std::string, std::string> out;
    GVariant* dict = property("Metadata");
    EXPECT_NE(dict, nullptr);
    if (!dict) return out;
    GVariantIter iter;
    g_variant_iter_init(&iter, dict);
    const char* key;
    GVariant* v;
    // "&s" borrows the key from the dictionary, while v is a new reference that is released each
    // round.
    while (g_variant_iter_next(&iter, "{&sv}", &key, &v)) {
      gchar* text = g_variant_print(v, FALSE);
      out[key] = text;
      g_free(text);
      g_variant_unref(v);
    }
    g_variant_unref(dict);
    return out;
  }

  // Answers an empty string when the property cannot be read.
  std::string status() {
    GVariant* v = property("PlaybackStatus");
    std::string s = v ? g_variant_get_string(v, nullptr) : "";
    if (v) g_variant_unref(v);
    return s;
  }

  static GTestDBus* bus_;
  TestApp app_;
  // The player sits in the same locked cell type that sync_system_controls takes, so the fixture
  // can pass cell_ straight to it.
  Locked<std::shared_ptr<MediaControls>> cell_;
};
GTestDBus* MprisTest::bus_ = nullptr;

TEST_F(MprisTest, RemoteCommandsReachThePageAsTheFiveEventsAndPositionChangesSendNothing) {
  // Six methods are called but only five events arrive: Stop, Seek and SetPosition send nothing.
  // The event order follows the call order, and every payload is null.
  for (const char* m : {"Play", "Pause", "PlayPause", "Next", "Previous", "Stop"}) call_method(m);
  gdbus({"call", "--session", "--dest", "org.mpris.MediaPlayer2.calyphon", "--object-path", "/org/mpris/MediaPlayer2",
         "--method", "org.mpris.MediaPlayer2.Player.Seek", "5000000"});
  gdbus({"call", "--session", "--dest", "org.mpris.MediaPlayer2.calyphon", "--object-path", "/org/mpris/MediaPlayer2",
         "--method", "org.mpris.MediaPlayer2.Player.SetPosition", "/com/quillmoor/calyphon/track/1", "1000000"});

  std::vector<std::string> names;
  for (auto& [name, payload] : app_.emitted()) {
    names.push_back(name);
    EXPECT_TRUE(payload.is_null());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"system-play", "system-pause", "system-toggle", "system-next", "system-prev"}));
}

TEST_F(MprisTest, IntrospectionShowsBothMprisInterfaces) {
  const auto xml = gdbus({"introspect", "--session", "--dest", "org.mpris.MediaPlayer2.calyphon", "--object-path",
                          "/org/mpris/MediaPlayer2"});
  // gdbus prints "interface NAME {", so the trailing space keeps the first search from matching
  // the Player interface by its prefix.
  EXPECT_NE(xml.find("interface org.mpris.MediaPlayer2 "), std::string::npos) << xml;
  EXPECT_NE(xml.find("interface org.mpris.MediaPlayer2.Player "), std::string::npos) << xml;
  EXPECT_NE(xml.find("PlayPause"), std::string::npos);
}

TEST_F(MprisTest, MetadataHoldsOnlyThePresentFieldsAndEachSyncReplacesEverything) {
  auto full = track_named("Song");
  full.artist = "Band";
  full.album = "Record";
  full.duration = 61;
  // The cover decodes to 129 bytes, one more than the 128 at or below which nothing is cached, so
  // it is written and becomes artUrl.
  full.cover = "data:image/png;base64," + base64_of(std::string(129, 'x'));
  sync_system_controls(cell_, full, true);
  auto m = metadata();
  EXPECT_EQ(m["xesam:title"], "'Song'");
  EXPECT_EQ(m["xesam:artist"], "['Band']");
  EXPECT_EQ(m["xesam:album"], "'Record'");
  // A duration of 61 seconds is exposed as 61000000 microseconds.
  EXPECT_EQ(m["mpris:length"], "61000000");
  EXPECT_EQ(m["mpris:artUrl"], "'file://" + cover_cache_path() + "'");
  EXPECT_EQ(status(), "Playing");

  auto bare = track_named("Other");
  // The second sync carries only a title, and every field the first sync set disappears rather
  // than carrying over; false shows as Paused.
  sync_system_controls(cell_, bare, false);
  m = metadata();
  EXPECT_EQ(m["xesam:title"], "'Other'");
  for (const char* gone : {"xesam:artist", "xesam:album", "mpris:length", "mpris:artUrl"})
    EXPECT_EQ(m.count(gone), 0u) << gone;
  EXPECT_EQ(status(), "Paused");
}

// Files another user (uid 65534) planted where the cover goes, or where it went before: the
// shared temporary folder.
TEST_F(MprisTest, TheCoverFileIsPrivateAndReplacesWhatOthersPlantedWithoutWritingThrough) {
  // Giving files to another uid with lchown needs root.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant files as another user";
  const fs::path runtime = ScratchUserFolders::root / "runtime";
  const fs::path cover = runtime / "calyphon_cover.jpg";
  const fs::path shared = ScratchUserFolders::root / "tmp" / "calyphon_cover.jpg";
  const fs::path victim = ScratchUserFolders::root / "tmp" / "victim";
  enum Plant { StrangersFile, LinkToVictim };
  const struct {
    fs::path where;
    Plant plant;
  } cases[] = {{cover, StrangersFile}, {cover, LinkToVictim}, {shared, StrangersFile}, {shared, LinkToVictim}};
  const std::string picture(300, 'B');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where.string() + (c.plant == StrangersFile ? ": a stranger's file" : ": a link"));
    // Every round starts from nothing, so an earlier round's cover cannot make this one pass.
    for (const auto& p : {cover, shared, victim}) fs::remove(p);
    { std::ofstream(victim) << "theirs"; }
    // The victim belongs to the other user, and its content must still read "theirs" afterwards,
    // proving nothing was written through the link.
    ASSERT_EQ(lchown(victim.c_str(), 65534, 65534), 0);
    if (c.plant == StrangersFile) {
      { std::ofstream(c.where) << "theirs"; }
      fs::permissions(c.where, fs::perms(0644), fs::perm_options::replace);
    } else {
      fs::create_symlink(victim, c.where);
    }
    ASSERT_EQ(lchown(c.where.c_str(), 65534, 65534), 0);

    auto t = track_named("Song");
    t.cover = "data:image/jpeg;base64," + base64_of(picture);
    sync_system_controls(cell_, t, true);

    EXPECT_EQ(metadata()["mpris:artUrl"], "'file://" + cover.string() + "'");
    struct stat info {};
    // lstat does not follow a link. The cover must be a regular file with mode 0600, owned by this
    // user, and hold exactly the picture.
    ASSERT_EQ(lstat(cover.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(file_text(cover), picture);
    EXPECT_EQ(file_text(victim), "theirs");
    // The shared path is left as it was planted, still a link or still the stranger's file.
    if (c.where == shared) {
      EXPECT_TRUE(fs::is_symlink(shared) || file_text(shared) == "theirs");
    }
  }
  // No scratch file stays behind. The test bus may add a folder of its own there (dbus-1).
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(runtime))
    if (!entry.is_directory()) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"calyphon_cover.jpg"});
}

// Whether the player's name has an owner on the bus at `address`, asked until `patience` is up
// while this thread answers for the player.
bool player_on_bus(const char* address, std::chrono::seconds patience) {
  // Asks NameHasOwner every 50 ms on a connection of its own until the name is owned or patience
  // runs out. A failed connection ends only the lambda, and owned stays false.
  bool owned = false;
  while_serving([&] {
    GDBusConnection* c = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (!owned && std::chrono::steady_clock::now() < give_up) {
      GVariant* reply =
          g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", "org.mpris.MediaPlayer2.calyphon"),
                                      G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      if (reply) {
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        g_variant_unref(reply);
        owned = has;
      }
      if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    g_object_unref(c);
  });
  return owned;
}

// GDBus ends a process whose session connection closes. The bus's daemon ending must not end the
// player: its controls go quiet, keep what the page syncs, and are back once a bus is there again.
TEST(MprisBus, TheBusGoingAwayEndsNothingAndTheControlsComeBackWithTheNextBus) {
  GTestDBus* first = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(first);
  TestApp app;
  Locked<std::shared_ptr<MediaControls>> cell;
  *cell.lock() = MediaControls::create([&](MediaControlEvent e) { handle_media_control_event(app, e); });
  ASSERT_TRUE(*cell.lock());
  // The name is polled for rather than assumed, giving the player up to 30 s to take it on the
  // first bus.
  ASSERT_TRUE(player_on_bus(g_test_dbus_get_bus_address(first), std::chrono::seconds(30)));

  g_test_dbus_stop(first);  // its daemon ends; the connection closes under the player
  // Serving for half a second lets the player see on this thread's context that its connection has
  // closed.
  while_serving([] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
  sync_system_controls(cell, track_named("Quiet"), true);  // nothing to announce it on

  GTestDBus* second = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(second);  // the session's address is now this bus's
  // The same player, not recreated, must take its name again on the new bus.
  EXPECT_TRUE(player_on_bus(g_test_dbus_get_bus_address(second), std::chrono::seconds(30)));
  const auto shown = gdbus({"call", "--session", "--dest", "org.mpris.MediaPlayer2.calyphon", "--object-path",
                            "/org/mpris/MediaPlayer2", "--method", "org.freedesktop.DBus.Properties.Get",
                            "org.mpris.MediaPlayer2.Player", "Metadata"});
  // Metadata synced while no bus was there is what the new bus shows.
  EXPECT_NE(shown.find("'Quiet'"), std::string::npos) << shown;
  call_method("PlayPause");
  // Exactly one event arrives, the toggle, so nothing was emitted while the bus was gone.
  EXPECT_EQ(app.emitted().size(), 1u);
  EXPECT_EQ(app.emitted().empty() ? "" : app.emitted().front().first, "system-toggle");

  // The player is released and its pending work drained before the second bus goes down.
  cell.lock()->reset();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  g_test_dbus_down(second);
  g_object_unref(second);
  g_object_unref(first);
}

TEST(CoverFolder, IsTheRuntimeFolderWhenPrivateElseOurOwnInTheCacheFolder) {
  const fs::path runtime = ScratchUserFolders::root / "runtime";
  const fs::path ours = ScratchUserFolders::root / "cache" / "calyphon";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // a test bus before may have unset it
  // The runtime folder is chosen while its mode is 0700. At 0755, or with the variable unset, the
  // answer is cache/calyphon instead.
  EXPECT_EQ(private_cover_folder(), runtime.string());
  fs::permissions(runtime, fs::perms(0755), fs::perm_options::replace);
  EXPECT_EQ(private_cover_folder(), ours.string());
  fs::permissions(runtime, fs::perms(0700), fs::perm_options::replace);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(private_cover_folder(), ours.string());
  // The fallback folder is created with only the owner's permissions.
  EXPECT_EQ(fs::status(ours).permissions(), fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // A link planted in place of our folder is not a private folder, wherever it leads.
  fs::remove(ours);
  fs::create_directory_symlink(runtime, ours);
  // With the runtime folder public again and a link in place of our folder, neither choice
  // qualifies, so there is no folder.
  fs::permissions(runtime, fs::perms(0755), fs::perm_options::replace);
  EXPECT_EQ(private_cover_folder(), std::nullopt);
  // Restored because later tests write covers into the same runtime folder.
  fs::permissions(runtime, fs::perms(0700), fs::perm_options::replace);
  fs::remove(ours);
}

TEST_F(MprisTest, TheTrackIdFollowsTheTrackNotTheSync) {
  auto trackid = [&] { return metadata()["mpris:trackid"]; };
  auto song = track_named("Song");
  sync_system_controls(cell_, song, true);
  const std::string first = trackid();
  EXPECT_FALSE(first.empty());
  // A pause and a tag edit keep the same path and start time, so the track id does not change.
  sync_system_controls(cell_, song, false);  // a pause
  song.artist = "Band";                      // tags edited: still the same track
  sync_system_controls(cell_, song, true);
  EXPECT_EQ(trackid(), first);

  auto other_file = song;
  other_file.path += ".other";
  auto cue_entry = song;
  cue_entry.start_time = 61.5;
  auto next_cue_entry = song;
  next_cue_entry.start_time = 122.0;
  std::set<std::string> ids{first};
  // A different path, or a different start time within the same file, each gives a new id, which
  // makes four distinct ids in all.
  for (const auto& t : {other_file, cue_entry, next_cue_entry}) {
    sync_system_controls(cell_, t, true);
    ids.insert(trackid());
  }
  EXPECT_EQ(ids.size(), 4u);
}

TEST_F(MprisTest, EmptyCellWritesNoFileAndCallsNothing) {
  Locked<std::shared_ptr<MediaControls>> empty;
  // The file is removed first, so its absence afterwards means something.
  std::filesystem::remove(cover_cache_path());
  auto t = track_named("Song");
  // cache_cover would write this cover on its own (see the CoverCache cases), so the missing file
  // shows that the sync skipped caching.
  t.cover = "data:," + base64_of(std::string(200, 'y'));
  sync_system_controls(empty, t, true);
  EXPECT_FALSE(std::filesystem::exists(cover_cache_path()));
}

TEST(MediaControlsWithoutBus, AreNoneAndSaySoOnceOnStandardError) {
  // The child points the bus address at a socket that does not exist. Both creates must answer
  // null, and the pattern anchors the whole of standard error to that one line, so the notice is
  // printed exactly once.
  EXPECT_EXIT(
      {
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/calyphon-bus", 1);
        unsetenv("DISPLAY");  // no X11 autolaunch of a bus either
        auto first = MediaControls::create([](MediaControlEvent) {});
        auto second = MediaControls::create([](MediaControlEvent) {});
        // _Exit: a child forked from a threaded test cannot be leak-checked (the check reports
        // the parent's threads it cannot stop), and the expected output is all it must write.
        std::_Exit(first || second ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "^Media controls are off: no session bus [^\n]*\n$");
}

TEST(CoverCache, WritesOnlyDataUrlsThatDecodeStrictlyToMoreThan128Bytes) {
  // 129 bytes is one past the 128-byte limit, while the 128-byte case below is not written.
  const std::string picture(129, '\x7f');
  const struct {
    std::string cover;
    bool written;
  } cases[] = {
      {"data:image/jpeg;base64," + base64_of(picture), true},
      {"data:," + base64_of(picture), true},  // no media type and no marker: decoded all the same
      {"data:image/png;base64," + base64_of(std::string(128, 'a')), false},
      {"DATA:image/png;base64," + base64_of(picture), false},
      {" data:image/png;base64," + base64_of(picture), false},
      {"data:image/png;base64" + base64_of(picture), false},                        // no comma
      {"data:image/png;base64," + base64_of(picture).substr(0, 172) + "=", false},  // padding cut short
      {"data:image/png;base64," + base64_of(picture).insert(40, "\n"), false},
      {"data:image/png;base64," + base64_of(picture).insert(40, " "), false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(cover_cache_path());
    // A URL is answered only when the file was actually written.
    auto url = cache_cover(c.cover);
    EXPECT_EQ(url.has_value(), c.written) << c.cover.substr(0, 30);
    EXPECT_EQ(std::filesystem::exists(cover_cache_path()), c.written) << c.cover.substr(0, 30);
    if (c.written) {
      EXPECT_EQ(*url, "file://" + cover_cache_path());
      std::ifstream in(cover_cache_path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);
    }
  }
  // A missing cover answers no URL.
  EXPECT_FALSE(cache_cover(std::nullopt));
  EXPECT_EQ(std::filesystem::path(cover_cache_path()).filename(), "calyphon_cover.jpg");
}

TEST(StrictBase64, RefusesNonCanonicalText) {
  // The canonical forms decode: four characters give three bytes, "=" marks two bytes and "=="
  // one. The refusals cover missing padding, a wrong amount of padding, nonzero leftover bits
  // ("TR==", "TWF="), padding in the middle, a newline, a character outside the alphabet, padding
  // alone, and text after padding.
  EXPECT_EQ(metadata::base64_decode_strict("TWFu"), "Man");
  EXPECT_EQ(metadata::base64_decode_strict("TWE="), "Ma");
  EXPECT_EQ(metadata::base64_decode_strict("TQ=="), "M");
  EXPECT_EQ(metadata::base64_decode_strict(""), "");
  for (const char* bad : {"TQ", "TQ=", "TR==", "TWF=", "T=Q=", "TW=u", "TWFu\n", "TW-u", "====", "TQ==TQ=="})
    EXPECT_FALSE(metadata::base64_decode_strict(bad)) << bad;
}

}  // namespace
}  // namespace calyphon::desktop
