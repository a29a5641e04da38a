/*
 * Checks opened_urls_to_paths, which turns the URLs of an open request into local file paths, and
 * how handle_run_event treats requests with none. A URL is kept only with an empty host or a
 * lowercase "localhost" and an absolute path; the path is percent-decoded, its dot segments
 * resolved, and its query and fragment dropped. A URL that decodes to invalid UTF-8 or a NUL byte
 * is dropped, and the output keeps the request's order.
 */
#include "desktop/file_urls/opened_urls.h"

#include <gtest/gtest.h>

#include "app/run_events.h"
#include "support/fake_shell.h"

namespace calyphon::desktop {
namespace {

struct UrlCase {
  std::string url;
  std::optional<std::string> path;  // none: dropped
};

class OpenedUrls : public ::testing::TestWithParam<UrlCase> {};

// Each case passes one URL, so a kept URL must yield exactly one path; on a wrong keep the message
// shows the path produced.
TEST_P(OpenedUrls, ConvertOrDrop) {
  auto paths = opened_urls_to_paths({GetParam().url});
  if (GetParam().path) {
    EXPECT_EQ(paths, std::vector<std::string>{*GetParam().path}) << GetParam().url;
  } else {
    EXPECT_TRUE(paths.empty()) << GetParam().url << " gave " << (paths.empty() ? "" : paths[0]);
  }
}

// "%2F" is decoded after the path is split, so "/a/%2Fb" becomes "/a//b" with nothing collapsed,
// and a "%" with no hex digits after it stays literal, as in "/100%".
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenedUrls,
    ::testing::Values(UrlCase{"file:///home/me/a.mp3", "/home/me/a.mp3"},
                      UrlCase{"file://localhost/home/me/a.mp3", "/home/me/a.mp3"},
                      UrlCase{"file:///music/My%20Song%20%C3%A9.flac", "/music/My Song \xC3\xA9.flac"},
                      UrlCase{"file:///a/%2Fb", "/a//b"}, UrlCase{"file:///a/b/../c/./d.mp3", "/a/c/d.mp3"},
                      UrlCase{"file:///a.mp3?x=1#frag", "/a.mp3"}, UrlCase{"file:///100%", "/100%"},
                      // The scheme is not examined.
                      UrlCase{"https:///tmp/x.ogg", "/tmp/x.ogg"}, UrlCase{"file://server/share/a.mp3", std::nullopt},
                      UrlCase{"file://127.0.0.1/a.mp3", std::nullopt}, UrlCase{"file://LOCALHOST/a.mp3", std::nullopt},
                      UrlCase{"mailto:someone@example.com", std::nullopt}, UrlCase{"file:relative.mp3", std::nullopt},
                      UrlCase{"/plain/path.mp3", std::nullopt}, UrlCase{"file:///bad%FFutf8.mp3", std::nullopt},
                      UrlCase{"file:///nul%00byte", std::nullopt}));

TEST(OpenedUrls, KeepTheOrderOfTheRequest) {
  EXPECT_EQ(opened_urls_to_paths({"file:///b", "file://elsewhere/x", "file:///a"}),
            (std::vector<std::string>{"/b", "/a"}));
}

// Main is registered as listening for file-opened, so the silence comes from neither URL being
// local and not from a missing listener; an exit request follows the open request.
TEST(RunEvents, OpenRequestWithNothingLocalSendsNothing) {
  testing::FakeApp app;
  app.listening.insert({"main", "file-opened"});
  shell::RunEvent event{shell::RunEvent::Kind::Opened, {"file://host/a.mp3", "mailto:x@y"}};
  app::handle_run_event(app, event);
  shell::RunEvent exit{shell::RunEvent::Kind::ExitRequested, {}};
  app::handle_run_event(app, exit);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // past the announcement delay
  EXPECT_TRUE(app.emitted().empty());
}

}  // namespace
}  // namespace calyphon::desktop
