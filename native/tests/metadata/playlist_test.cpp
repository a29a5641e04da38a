/*
 * Checks the playlist readers and writer: which M3U lines are entries, PLS keys and titles, cue
 * sheet times and how their indexes become tracks with start, end and duration, M3U lines that
 * read back to the same path, and loading and saving real playlists. The cue tests use fake_files
 * instead of reading audio, so lengths are exact.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/playlist/playlist_commands.h"
#include "files/path_parts.h"
#include "fixtures.h"
#include "metadata/playlist/cue.h"
#include "metadata/playlist/m3u.h"
#include "metadata/playlist/m3u_write.h"
#include "metadata/playlist/playlist_load.h"
#include "metadata/playlist/pls.h"

namespace calyphon::metadata {
namespace {

using test::TempDir;
using namespace std::string_literals;

TEST(M3u, ReadsEntryLinesOnly) {
  // Lines are trimmed at both ends, CR included; blank lines and ones starting with # are skipped;
  // URLs pass through.
  EXPECT_EQ(m3u_entries("#EXTM3U\r\n#EXTINF:12,Song\r\n  a.mp3 \r\n\r\n\t/abs/b.mp3\n# note\nhttp://x/y.mp3"),
            (std::vector<std::string>{"a.mp3", "/abs/b.mp3", "http://x/y.mp3"}));
  // A leading ./ is dropped after trimming, which lets an entry begin with # or white space.
  EXPECT_EQ(m3u_entries("./#1.mp3\n./ lead.mp3\n"), (std::vector<std::string>{"#1.mp3", " lead.mp3"}));
}

TEST(PlaylistText, ByteOrderMarkIsNoPartOfTheFirstLine) {
  EXPECT_EQ(m3u_entries("\xEF\xBB\xBF"
                        "a.mp3\nb.mp3\n"),
            (std::vector<std::string>{"a.mp3", "b.mp3"}));
  // The byte order mark is dropped from cue sheets and PLS files too, so the first keyword or key
  // still matches.
  const auto indexes = cue_indexes(
      "\xEF\xBB\xBF"
      "FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
  ASSERT_EQ(indexes.size(), 1u);
  EXPECT_EQ(indexes[0].file, "a.wav");
  ASSERT_EQ(pls_entries("\xEF\xBB\xBF"
                        "File1=a.mp3\n")
                .size(),
            1u);
}

TEST(Pls, KeysNumbersAndTitles) {
  // Keys match in any case and need digits, an optional + before them, right after File: File4x,
  // File-5, a space before = and a number past 2^32 - 1 are dropped. The value is all after the
  // first =, so File7==eq names =eq; an empty Title7 gives an empty title, not none; a later File8
  // replaces the earlier; orphan titles and other keys are ignored.
  const auto entries = pls_entries(
      "[playlist]\nFile2=b.mp3\nFile1=a.mp3\nTitle2=Second\nFILE3=c.mp3\nFile1 =ignored.mp3\n"
      "File4x=no\nFile-5=no\nFile+6=f.mp3\nFile4294967296=no\nTitle9=orphan\nFile7==eq\nTitle7=\n"
      "File8=old\nFile8=new\nLength1=3\nNumberOfEntries=3\nnoequals\n");
  std::vector<std::pair<std::string, std::optional<std::string>>> got;
  for (const auto& e : entries) got.emplace_back(e.file, e.title);
  // Entries come out by number, not by line order.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::optional<std::string>>>{{"a.mp3", std::nullopt},
                                                                                  {"b.mp3", "Second"},
                                                                                  {"c.mp3", std::nullopt},
                                                                                  {"f.mp3", std::nullopt},
                                                                                  {"=eq", ""},
                                                                                  {"new", std::nullopt}}));
}

TEST(Cue, TimesOfIndexLines) {
  // Minutes, seconds and frames of 1/75 second: 03:15:37 is 3*60 + 15 + 37/75 seconds. Any field
  // count but three gives 0; a field that reads as no number counts as 0, as x and a leading space
  // show, while signs, decimals and exponents are read.
  const std::pair<const char*, double> cases[] = {
      {"00:00:00", 0}, {"03:15:37", 195 + 37.0 / 75},    {"07:02:00", 422}, {"1:2", 0}, {"1:2:3:4", 0},
      {"x:10:00", 10}, {"+1:0.5:1e1", 60.5 + 10.0 / 75}, {" 1:00:00", 0},
  };
  for (const auto& [text, seconds] : cases) EXPECT_DOUBLE_EQ(cue_time(text), seconds) << text;
}

// The audio files a sheet may name, by resolved path, with their lengths in whole seconds.
ReadAudio fake_files(std::map<std::string, std::optional<std::uint64_t>> files) {
  // The map is captured by copy, so the reader outlives its argument; a path not in it cannot be
  // read, and every known one returns the same name, artist and lyrics, showing which fields the
  // sheet overrides.
  return [files](const std::string& path) -> std::optional<Track> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return Track{
        .path = path, .name = "file title", .artist = "file artist", .duration = it->second, .lyrics = "file lyrics"};
  };
}

TEST(Cue, ThreeTracksInOneFile) {
  const char* sheet =
      "REM GENRE Rock\nPERFORMER \"The Band\"\nTITLE \"The \"Album\"\"\nFILE \"album one.wav\" WAVE\n"
      "  TRACK 01 AUDIO\n    TITLE \"First\"\n    INDEX 00 00:00:00\n    INDEX 01 00:00:00\n"
      "  TRACK 02 AUDIO\n    PERFORMER Guest\n    INDEX 01 03:15:37\n"
      "  TRACK 03 AUDIO\n    TITLE Third\n    INDEX 01 07:02:00\n";
  const auto tracks = cue_tracks(cue_indexes(sheet), "/m", fake_files({{"/m/album one.wav", 600}}));
  ASSERT_EQ(tracks.size(), 3u);
  const double second_start = 195 + 37.0 / 75;
  // Durations are whole seconds, rounded down: 195.49 gives 195, track 2's 422 - 195.49 gives 226,
  // and the last runs to the file's 600 seconds, 178. Lyrics come from the file.
  EXPECT_EQ(tracks[0], (Track{.path = "/m/album one.wav",
                              .name = "First",
                              .artist = "The Band",
                              .album = "The \"Album",
                              .duration = 195,
                              .lyrics = "file lyrics",
                              .start_time = 0,
                              .end_time = second_start}));
  // Without TITLE the name is Track and the TRACK number without its leading zero; a track's own
  // PERFORMER beats the sheet's.
  EXPECT_EQ(tracks[1].name, "Track 2");
  EXPECT_EQ(tracks[1].artist, "Guest");
  EXPECT_EQ(tracks[1].start_time, second_start);
  EXPECT_EQ(tracks[1].end_time, 422);
  EXPECT_EQ(tracks[1].duration, 226u);
  EXPECT_EQ(tracks[2].start_time, 422);
  EXPECT_EQ(tracks[2].end_time, std::nullopt);
  EXPECT_EQ(tracks[2].duration, 178u);
}

TEST(Cue, EdgeCasesOfFilesAndLengths) {
  // Each FILE's last entry runs to the end of its own file instead of ending at the next start.
  auto two_files = cue_tracks(cue_indexes("FILE a.wav WAVE\nTRACK 1 AUDIO\nINDEX 01 00:10:00\n"
                                          "FILE b.wav WAVE\nTRACK 2 AUDIO\nINDEX 01 00:00:00\n"),
                              "/m", fake_files({{"/m/a.wav", 100}, {"/m/b.wav", 50}}));
  ASSERT_EQ(two_files.size(), 2u);
  // Each FILE's last entry runs to the end of that file: 100 - 10 gives 90.
  EXPECT_EQ(two_files[0].end_time, std::nullopt);
  EXPECT_EQ(two_files[0].duration, 90u);
  EXPECT_EQ(two_files[1].end_time, std::nullopt);
  EXPECT_EQ(two_files[1].duration, 50u);

  auto past_end = cue_tracks(cue_indexes("FILE a.wav WAVE\nTRACK 1 AUDIO\nINDEX 01 20:00:00\n"), "/m",
                             fake_files({{"/m/a.wav", 100}}));
  ASSERT_EQ(past_end.size(), 1u);
  // A start past the file's end gives duration 0.
  EXPECT_EQ(past_end[0].duration, 0u);
  EXPECT_EQ(past_end[0].name, "Track 1");

  auto unknown_length =
      cue_tracks(cue_indexes("FILE a.wav\nINDEX 01 00:01:00\n"), "/m", fake_files({{"/m/a.wav", std::nullopt}}));
  ASSERT_EQ(unknown_length.size(), 1u);
  // With no TRACK line the number is 0, and an unknown file length leaves the duration unknown.
  EXPECT_EQ(unknown_length[0].name, "Track 0");
  EXPECT_EQ(unknown_length[0].duration, std::nullopt);

  EXPECT_TRUE(cue_tracks(cue_indexes("FILE missing.wav WAVE\nTRACK 1 AUDIO\nINDEX 01 00:00:00\n"), "/m", fake_files({}))
                  .empty());
  // Unquoted names stop at white space; a lone quote stays in the word; lower-case keywords are not read.
  const auto indexes = cue_indexes(
      "FILE my song.wav\nINDEX 01 00:00:00\nFILE \"odd.wav\nINDEX 01 00:00:00\n"
      "file x.wav\nINDEX 01 00:00:00\n");
  // Three indexes from two FILE lines: the lower-case line is ignored, so its INDEX stays with the
  // previous file.
  ASSERT_EQ(indexes.size(), 3u);
  EXPECT_EQ(indexes[0].file, "my");
  EXPECT_EQ(indexes[1].file, "\"odd.wav");
  EXPECT_EQ(indexes[2].file, "\"odd.wav");
}

TEST(M3uWrite, PathsRelativeToThePlaylistFolder) {
  struct Case {
    const char* track;
    const char* folder;
    const char* line;
  };
  // Tracks become relative to the playlist's folder, with .. steps, after ., .. and doubled
  // slashes are resolved lexically; a relative track, or a folder that is relative, empty or holds
  // .., leaves the path as given.
  const Case cases[] = {
      {"/Music/Lists/a.mp3", "/Music/Lists", "a.mp3"},
      {"/Music/Rock/a.mp3", "/Music/Lists", "../Rock/a.mp3"},
      {"/Other/b.mp3", "/Music/Lists", "../../Other/b.mp3"},
      {"/Music/Lists/../Rock/a.mp3", "/Music/Lists", "../Rock/a.mp3"},
      {"/abs/a.mp3", "lists", "/abs/a.mp3"},
      {"rel/a.mp3", "/Music", "rel/a.mp3"},
      {"/x/a.mp3", "/x/../y", "/x/a.mp3"},
      {"a/b.mp3", "", "a/b.mp3"},
      {"/m//sub/./a.mp3", "/m/", "sub/a.mp3"},
  };
  for (const auto& c : cases) {
    const std::string playlist = std::string(c.folder) + (std::string(c.folder).empty() ? "" : "/") + "mix.m3u";
    const auto text = m3u_text({Track{.path = c.track, .name = "n"}}, playlist);
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(text.value(), std::string("#EXTM3U\n") + c.line + "\n") << c.track << " in " << c.folder;
  }
  EXPECT_EQ(m3u_text({}, "/m/mix.m3u").value(), "#EXTM3U\n");
}

// Every name a file may have reads back from the saved line to the same path, or is refused.
TEST(M3uWrite, EntriesReadBackToTheSamePath) {
  // Names beginning with # or white space must survive the reader's trimming and comment skipping,
  // which the ./ prefix allows.
  const char* round_trip[] = {
      "/m/#1 Hit.mp3",   "/m/ lead space.mp3", "/m/\v\xC2\x85tabbed.mp3", "#rel.mp3",
      "/m/sub/#x/a.mp3", "/m/a # b.mp3",       "/m/.hidden.mp3",          "/m/sub/ s.mp3",
  };
  for (const char* path : round_trip) {
    const auto line = m3u_line(path, "/m");
    ASSERT_TRUE(line) << path;
    const auto entries = m3u_entries("#EXTM3U\n" + line.value() + "\n");
    ASSERT_EQ(entries.size(), 1u) << path << " written as " << line.value();
    const std::string read = files::join_path("/m", entries[0]);
    EXPECT_EQ(read, std::string(path).starts_with('/') ? path : "/m/" + std::string(path)) << line.value();
  }
  const struct {
    const char* path;
    const char* reason;
  } refused[] = {
      {"/m/two\nlines.mp3", "holds a line break"},
      {"/m/trailing.mp3 ", "ends in white space"},
      {"/m/cr.mp3\r", "ends in white space"},
  };
  // Names the reader could not return unchanged are refused with a reason: a line break splits the
  // entry, trailing white space is trimmed away.
  for (const auto& r : refused) {
    const auto line = m3u_line(r.path, "/m");
    ASSERT_FALSE(line) << r.path;
    EXPECT_NE(line.error().find(r.reason), std::string::npos) << line.error();
  }
}

TEST(PlaylistFiles, LoadFromDiskResolvesAndFilters) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("Rock"));
  std::filesystem::create_directories(dir.file("Lists"));
  test::make_audio("mp3", dir.file("Rock/a.mp3"));
  test::make_audio("wav", dir.file("Rock/b.wav"));
  test::write_file(dir.file("Rock/notes.txt"), "text");

  // A NUL byte is valid UTF-8: the comment line holding one is read past, and the entry holding
  // one names no file (the system would read its path only up to the NUL).
  test::write_file(
      dir.file("Lists/mix.m3u"),
      "#EXTM3U\r\n# side \0 A\r\n../Rock/a.mp3\r\n../Rock/a.mp3\0.mp3\r\n../Rock/notes.txt\r\n../Rock\r\n"s +
          dir.file("Rock/b.wav") + "\r\n");
  // The s suffix keeps the NULs in the text. Only a.mp3 and the absolute b.wav load; the NUL
  // entry, the text file and the folder are dropped.
  auto m3u = load_playlist(dir.file("Lists/mix.m3u"));
  ASSERT_TRUE(m3u) << m3u.error();
  ASSERT_EQ(m3u.value().size(), 2u);
  EXPECT_EQ(m3u.value()[0].path, dir.file("Lists/../Rock/a.mp3"));  // ".." steps are kept
  EXPECT_EQ(m3u.value()[1].path, dir.file("Rock/b.wav"));

  test::write_file(dir.file("Lists/list.PLS"), "[playlist]\nFile1=../Rock/notes.txt\nTitle1=Notes\n");
  auto pls = load_playlist(dir.file("Lists/list.PLS"));
  ASSERT_EQ(pls.value().size(), 1u);  // no extension test for PLS entries
  EXPECT_EQ(pls.value()[0].name, "Notes");

  test::write_file(dir.file("Lists/bad.m3u"), "caf\xe9.mp3\n");
  // Invalid UTF-8 fails the whole load instead of being replaced; a missing playlist fails too.
  EXPECT_FALSE(load_playlist(dir.file("Lists/bad.m3u")));
  EXPECT_FALSE(load_playlist(dir.file("Lists/none.m3u")));
}

TEST(PlaylistFiles, SaveReplacesTheWholeFileAndReloads) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("Lists"));
  test::make_audio("mp3", dir.file("a.mp3"));
  const std::string playlist = dir.file("Lists/mix.m3u");
  ASSERT_TRUE(commands::save_m3u(
      playlist, {Track{.path = dir.file("a.mp3"), .name = "a"}, Track{.path = "gone.mp3", .name = "g"}}));
  EXPECT_EQ(test::read_file(playlist), "#EXTM3U\n../a.mp3\ngone.mp3\n");  // no relative form: as stored
  auto loaded = commands::load_m3u(playlist);
  ASSERT_TRUE(loaded);
  // Loading drops gone.mp3, which does not exist, and joins a.mp3's line to the folder without
  // normalising it.
  ASSERT_EQ(loaded.value().size(), 1u);
  EXPECT_EQ(loaded.value()[0]["path"], dir.file("Lists/../a.mp3"));

  // Saving into a folder that does not exist fails and creates nothing.
  EXPECT_FALSE(commands::save_m3u(dir.file("nowhere/mix.m3u"), {}));
  // Lists still holds only mix.m3u, so the earlier save left no other file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("Lists")), {}), 1);
}

}  // namespace
}  // namespace calyphon::metadata
