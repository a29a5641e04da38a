/*
 * Checks the JSON form of a Track in both directions. track_to_json writes nine keys in a fixed
 * order and writes null for an absent or non-finite value. track_from_json accepts an object keyed
 * by name or a nine-element array in the same order, ignores unknown keys, and gives errors that
 * name the bad key or the expected shape. tracks_from_json needs an array and fails as a whole on
 * any bad element.
 */
#include "metadata/track_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calyphon::metadata {
namespace {

TEST(TrackJson, WritesNineKeysInOrderCompactWithNulls) {
  // Only path and name are set, so every other key is written as null.
  Track bare{.path = "/m/a.mp3", .name = "a.mp3"};
  EXPECT_EQ(track_to_json(bare).dump(),
            R"({"path":"/m/a.mp3","name":"a.mp3","artist":null,"album":null,"duration":null,)"
            R"("cover":null,"lyrics":null,"startTime":null,"endTime":null})");

  // The quote, the non-ASCII letter and the newline exercise the writer's escaping. Empty lyrics
  // stay "" rather than null, so a present-but-empty value differs from an absent one.
  Track full{.path = "/m/\"q\".flac",
             .name = "Ä\n",
             .artist = "A",
             .album = "B",
             .duration = 195,
             .cover = "data:image/png;base64,AA==",
             .lyrics = "",
             .start_time = 195.49333333333334,
             .end_time = 0.1};
  const std::string text = track_to_json(full).dump();
  EXPECT_EQ(text, R"({"path":"/m/\"q\".flac","name":"Ä\n","artist":"A","album":"B","duration":195,)"
                  R"("cover":"data:image/png;base64,AA==","lyrics":"","startTime":195.49333333333334,)"
                  R"("endTime":0.1})");
  // 195.49333333333334 and 0.1 are written with enough digits to parse back to the same doubles,
  // so whole-Track equality holds.
  EXPECT_EQ(track_from_json(Json::parse(text)).value(), full);  // floats read back bit for bit
}

TEST(TrackJson, NonFiniteTimesAreWrittenAsNull) {
  // JSON has no literal for infinity or NaN, so track_to_json has to write something else for
  // them.
  Track t{.path = "p", .name = "n", .start_time = std::numeric_limits<double>::infinity(), .end_time = NAN};
  const Json j = track_to_json(t);
  EXPECT_TRUE(j["startTime"].is_null());
  EXPECT_TRUE(j["endTime"].is_null());
}

TEST(TrackJson, ReadsObjectAndArrayForms) {
  // The unknown "id" key is dropped without error, and the integer 12 is accepted as the double
  // 12.0.
  auto from_object = track_from_json(Json::parse(R"({"path":"p","name":"n","id":"x-1","startTime":12})"));
  ASSERT_TRUE(from_object) << from_object.error();
  EXPECT_EQ(from_object.value(), (Track{.path = "p", .name = "n", .start_time = 12.0}));
  // A dropped key does not come back on writing.
  EXPECT_EQ(track_to_json(from_object.value()).dump().find("id"), std::string::npos);

  // Positions follow the written key order: 7 at index 4 is duration, "l" at index 6 is lyrics,
  // and 1.5 at index 7 is startTime.
  auto from_array = track_from_json(Json::parse(R"(["p","n","a",null,7,null,"l",1.5,null])"));
  ASSERT_TRUE(from_array) << from_array.error();
  EXPECT_EQ(from_array.value(),
            (Track{.path = "p", .name = "n", .artist = "a", .duration = 7, .lyrics = "l", .start_time = 1.5}));
}

TEST(TrackJson, RejectsMalformedRecordsNamingKeyOrKind) {
  struct Case {
    const char* json;
    const char* error_part;
  };
  // Duration must be a non-negative integer, so 12.5, -1 and "3" all fail. Keys are
  // case-sensitive, so "Path" counts as missing. A short array fails on its length, and a bare
  // string is no Track at all.
  const Case cases[] = {
      {R"({"name":"n"})", "missing field `path`"},
      {R"({"path":"p"})", "missing field `name`"},
      {R"({"path":"p","name":"n","duration":12.5})", "`duration`"},
      {R"({"path":"p","name":"n","duration":-1})", "`duration`"},
      {R"({"path":"p","name":"n","duration":"3"})", "`duration`"},
      {R"({"path":1,"name":"n"})", "`path`"},
      {R"({"path":"p","name":"n","artist":5})", "`artist`"},
      {R"({"path":"p","name":"n","startTime":"0"})", "`startTime`"},
      {R"({"Path":"p","name":"n"})", "missing field `path`"},
      {R"(["p","n",null])", "invalid length 3, expected struct Track with 9 elements"},
      {R"("p")", "expected struct Track"},
  };
  for (const auto& c : cases) {
    auto result = track_from_json(Json::parse(c.json));
    ASSERT_FALSE(result) << c.json;
    // Only a fragment of the message is matched, so the wording around the key or kind may change.
    EXPECT_NE(result.error().find(c.error_part), std::string::npos) << c.json << " -> " << result.error();
  }
}

TEST(TrackJson, ListFailsOnFirstBadElementAndNeedsAnArray) {
  // The two forms may be mixed within one list, and both elements count.
  EXPECT_EQ(tracks_from_json(Json::parse(R"([{"path":"a","name":"a"},["b","b",null,null,null,null,null,null,null]])"))
                .value()
                .size(),
            2u);
  // The second element lacks a name, so the whole list fails instead of yielding the first
  // element.
  EXPECT_FALSE(tracks_from_json(Json::parse(R"([{"path":"a","name":"a"},{"path":"b"}])")));
  // A single object is not taken in place of a one-element list.
  EXPECT_FALSE(tracks_from_json(Json::parse(R"({"path":"a","name":"a"})")));
}

}  // namespace
}  // namespace calyphon::metadata
