// Default-player associations against scratch XDG folders: the user's mimeapps.list is read,
// rewritten keeping every other line, and the "[LS] " lines tell what happened.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/file_associations/associations.h"
#include "desktop/file_associations/desktop_entry.h"
#include "desktop/file_associations/file_types.h"
#include "desktop/file_associations/mimeapps_list.h"

namespace calyphon::desktop {
namespace {

namespace fs = std::filesystem;

// Reads the whole file; a file that cannot be opened yields an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, because the scratch XDG folders do not exist until a test
// writes into them.
void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

class AssociationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, and remove_all clears anything left by
    // an earlier run that crashed.
    root_ = fs::temp_directory_path() / ("calyphon-assoc-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // All four XDG variables point into the scratch root, so neither the user's nor the system's
    // mimeapps.list can touch the real machine. XDG_CURRENT_DESKTOP is unset so that no
    // desktop-specific list joins the lookup.
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_ / "etc").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "share").c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The list under XDG_CONFIG_HOME, which the tests treat as the user's own list.
  fs::path user_list() const { return root_ / "config/mimeapps.list"; }

  // Runs `f` and answers what it printed on standard output.
  template <class F>
  std::string printed(F&& f) {
    ::testing::internal::CaptureStdout();
    // Anything f prints goes into the capture rather than onto the terminal, and the capture is
    // returned as the result.
    f();
    return ::testing::internal::GetCapturedStdout();
  }

  fs::path root_;
};

TEST_F(AssociationsTest, CheckToggleRoundTripWithTheExtensionAsGiven) {
  // With no lists present, each of the eight extensions in kAssociationOrder reads false.
  const Json none = association_states();
  ASSERT_EQ(none.size(), 8u);
  for (auto ext : kAssociationOrder) EXPECT_EQ(none.at(std::string(ext)), false) << ext;

  // The extension is matched without regard to case but printed as given. Enabling prints a second
  // VERIFY line that names the handler now in effect.
  EXPECT_EQ(printed([] { EXPECT_TRUE(set_default(".MP3", true)); }),
            "[LS] SUCCESS: Association requested for .MP3\n"
            "[LS] VERIFY: Requested .MP3, actual now: com.quillmoor.calyphon.desktop\n");
  const Json one = association_states();
  // Only the mp3 entry changes; every other extension stays false.
  for (auto ext : kAssociationOrder) EXPECT_EQ(one.at(std::string(ext)), ext == ".mp3") << ext;
  // The handler is written as the default for the MIME type behind .mp3.
  EXPECT_NE(slurp(user_list()).find("audio/mpeg=com.quillmoor.calyphon.desktop;"), std::string::npos);

  // The handler named in the list must exist for the desktop to use it.
  const auto entry = slurp(root_ / "data/applications/com.quillmoor.calyphon.desktop");
  // The desktop entry lists the MIME types, and its Exec line ends in %F so that several files can
  // be passed at once.
  EXPECT_NE(entry.find("MimeType=audio/flac;"), std::string::npos) << entry;
  EXPECT_NE(entry.find(" %F\n"), std::string::npos) << entry;

  // Disabling prints only the request line, with no VERIFY line.
  EXPECT_EQ(printed([] { EXPECT_TRUE(set_default(".mp3", false)); }), "[LS] SUCCESS: Association requested for .mp3\n");
  EXPECT_EQ(association_states().at(".mp3"), false);
}

TEST_F(AssociationsTest, ExtensionsOutsideTheTableAnswerFalsePrintAndChangeNothing) {
  // Rejected inputs: no leading dot, an extension outside the table, an empty string, a trailing
  // space, and a leading non-ASCII byte.
  for (const char* ext : {"mp3", ".aac", "", ".mp3 ", "\xff.mp3"}) {
    EXPECT_EQ(printed([&] { EXPECT_FALSE(set_default(ext, true)); }), "") << ext;
    EXPECT_FALSE(is_default(ext));
  }
  // A rejected extension does not even create the user's list.
  EXPECT_FALSE(fs::exists(user_list()));
  // ext_to_uti also matches the extension without regard to case.
  EXPECT_EQ(ext_to_uti(".CuE"), "com.apple.cue-playlist");
}

TEST_F(AssociationsTest, EveryOtherLineOfTheListSurvivesARoundTrip) {
  // A list built to catch careless rewrites: a comment line, blank lines, the same MIME type in
  // the Added section, a key that shares the audio/mpeg prefix, and a Removed section.
  const std::string original =
      "# chosen by hand\n"
      "[Added Associations]\n"
      "audio/mpeg=vlc.desktop;\n"
      "\n"
      "[Default Applications]\n"
      "text/plain=org.gnome.TextEditor.desktop;\n"
      "audio/mpeg=vlc.desktop;mpv.desktop;\n"
      "audio/mpeg-extra=vlc.desktop;\n"
      "\n"
      "[Removed Associations]\n"
      "audio/flac=rhythmbox.desktop;\n";
  put(user_list(), original);

  printed([] { set_default(".mp3", true); });
  const auto on = slurp(user_list());
  // The handler is put ahead of the existing handlers, only under [Default Applications]. Keys are
  // matched whole, so audio/mpeg-extra and the Added section stay as they were.
  EXPECT_NE(on.find("audio/mpeg=com.quillmoor.calyphon.desktop;vlc.desktop;mpv.desktop;\n"), std::string::npos) << on;
  EXPECT_NE(on.find("audio/mpeg-extra=vlc.desktop;\n"), std::string::npos);
  EXPECT_NE(on.find("[Added Associations]\naudio/mpeg=vlc.desktop;\n"), std::string::npos);
  EXPECT_TRUE(is_default(".mp3"));

  printed([] { set_default(".mp3", false); });
  // Turning the association off again restores the original text byte for byte.
  EXPECT_EQ(slurp(user_list()), original);
  // Nothing is left beside the list but the list itself: the write went through a renamed temporary.
  for (const auto& f : fs::directory_iterator(root_ / "config")) EXPECT_EQ(f.path().filename(), "mimeapps.list");
}

TEST_F(AssociationsTest, DefaultsFollowTheListsInOrderAndCompareExactly) {
  std::string all_flac = "[Default Applications]\n";
  // Names the handler for every MIME type of the flac entry, without a trailing semicolon, in the
  // system list under XDG_CONFIG_DIRS.
  for (auto mime : mime_types_of("org.xiph.flac")) all_flac += std::string(mime) + "=com.quillmoor.calyphon.desktop\n";
  put(root_ / "etc/mimeapps.list", all_flac);
  EXPECT_TRUE(is_default(".flac"));  // the system list decides while the user's names nothing

  put(user_list(), "[Default Applications]\naudio/flac=org.gnome.Rhythmbox3.desktop;\n");
  EXPECT_FALSE(is_default(".flac"));  // the user's own list comes first

  // Handler names compare with case, so a differently capitalized name does not count.
  put(user_list(), "[Default Applications]\naudio/flac=Com.Quillmoor.Calyphon.desktop;\n");
  EXPECT_FALSE(is_default(".flac"));
}

TEST_F(AssociationsTest, AFailedWriteIsReportedWithItsErrno) {
  // A regular file stands where the config folder's parent should be, so creating the folder fails
  // with ENOTDIR. That errno is printed after the "OSStatus:" label.
  put(root_ / "blocker", "a file where the config folder should be");
  setenv("XDG_CONFIG_HOME", (root_ / "blocker/config").c_str(), 1);
  EXPECT_EQ(printed([] { EXPECT_FALSE(set_default(".Flac", true)); }),
            "[LS] ERR: Failed to set default for .Flac. OSStatus: " + std::to_string(ENOTDIR) + "\n");
}

TEST(DesktopEntry, QuotesTheExecutablePathAsTheFormatWants) {
  const auto text = desktop_entry_text("/opt/My \"Player\"/100%/$bin\\calyphon");
  EXPECT_NE(text.find("Exec=\"/opt/My \\\\\"Player\\\\\"/100%%/\\\\$bin\\\\\\\\calyphon\" %F\n"), std::string::npos)
      << text;
}

TEST(DesktopEntry, TiesTheWindowsByTheExecutablesName) {
  const struct {
    const char* executable;
    const char* line;
  } cases[] = {
      {"/usr/local/bin/calyphon", "StartupWMClass=calyphon\n"},
      {"/opt/player/cal\\yphon\tnew", "StartupWMClass=cal\\\\yphon\\tnew\n"},
  };
  for (const auto& c : cases) {
    const auto text = desktop_entry_text(c.executable);
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
  }
}

TEST(DesktopEntry, NamesTheExecutableEvenAfterARebuildReplacedItWhileRunning) {
  const struct {
    const char* link;
    const char* executable;
  } cases[] = {
      {"/build/native/calyphon (deleted)", "/build/native/calyphon"},
      {"/build/native/calyphon", "/build/native/calyphon"},
      {"/opt/a (deleted) b/calyphon", "/opt/a (deleted) b/calyphon"},
  };
  // The " (deleted)" suffix is removed only at the end of the link target; the same text in the
  // middle of a path is kept.
  for (const auto& c : cases) EXPECT_EQ(executable_from_link(c.link), c.executable) << c.link;
}

}  // namespace
}  // namespace calyphon::desktop
