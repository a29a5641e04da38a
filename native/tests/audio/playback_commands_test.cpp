// The playback commands against a fake queue and a fake application, on WAV files written here.

#include <gtest/gtest.h>

#include "audio/engine/engine.h"
#include "commands/playback/playback_commands.h"
#include "commands/playback/status_json.h"
#include "engine_state.h"
#include "event_wait.h"
#include "support/fake_queue.h"
#include "test_sources.h"
#include "wav_file.h"

namespace calyphon::commands {
namespace {

using testing::count_events;
using testing::FakeQueue;
using testing::TempDir;

// `state` is built from `queue` and `app`, and `cells` refers into it, so these members must keep
// this declaration order; the reference is valid only while `state` lives.
struct Engine {
  TempDir dir;
  testing::FakeApp& app = testing::lasting_app();
  std::shared_ptr<FakeQueue> queue = std::make_shared<FakeQueue>();
  AudioState state = testing::engine_state(queue, app);
  const audio::ChainCells& cells = state.engine->cells();

  // A mono float WAV at 8 kHz of `seconds` seconds.
  std::string wav(const std::string& name, double seconds, std::uint32_t rate = 8000) {
    auto path = dir / name;
    // The frame count truncates `seconds * rate`: 2.0 s at 8000 Hz gives 16000 frames of a 440 Hz
    // sine.
    testing::write_float_wav(path, rate, 1, testing::sine(static_cast<std::size_t>(seconds * rate), 1, 440, rate));
    return path.string();
  }
  // Only the `playback-status` payloads, in the order the fake application received them.
  std::vector<Json> statuses() {
    std::vector<Json> out;
    for (auto& [name, payload] : app.emitted())
      if (name == "playback-status") out.push_back(payload);
    return out;
  }
  // Pulls the first queued chain's first sample, as the render thread would.
  void pull_first_sample() {
    // Reading one sample is what makes a chain publish its seek sender and, if built to, restart
    // the position.
    float sample;
    // A failing assertion here returns from this helper only; the calling test goes on.
    ASSERT_FALSE(queue->sources.empty());
    queue->sources.front()->read(&sample, 1);
  }
};

// The JSON `get_playback_status` and the status events carry.
Json status(bool empty, bool paused, double volume) {
  return Json{{"is_empty", empty}, {"is_paused", paused}, {"volume", volume}};
}

TEST(PlaybackCommands, StartStateAnswersIdle) {
  Engine e;
  EXPECT_EQ(get_playback_status(e.state), status(true, false, 1.0));
  EXPECT_EQ(get_audio_time(e.state), 0.0);
}

TEST(PlaybackCommands, PlayTrackQueuesOneChainAndPlays) {
  Engine e;
  auto path = e.wav("a.wav", 2.0);
  e.cells.position_secs->store(9.0);
  ASSERT_TRUE(play_track(e.state, {path}).ok());
  // `play_track` clears the queue before appending, and resets the position itself: the stored 9.0
  // reads 0.0 before any sample is pulled.
  EXPECT_EQ(e.queue->calls, (std::vector<std::string>{"clear", "append"}));
  EXPECT_EQ(e.queue->sources.size(), 1u);
  EXPECT_EQ(e.statuses(), std::vector<Json>{status(false, false, 1.0)});
  EXPECT_EQ(e.state.engine->current_track()->path, path);
  EXPECT_EQ(e.state.engine->sample_rate(), 8000u);
  EXPECT_EQ(e.cells.position_secs->load(), 0.0);
  EXPECT_EQ(e.queue->sources[0]->sample_rate(), 8000u);
  EXPECT_EQ(e.queue->sources[0]->channels(), 1u);
}

TEST(PlaybackCommands, PlayTrackOfAMissingFileAnswersTheOpenErrorAndSendsNoStatus) {
  Engine e;
  auto missing = (e.dir / "gone.wav").string();
  auto result = play_track(e.state, {missing, 1.0, 2.0});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "No such file or directory (os error 2)");  // as the library commands say it
  EXPECT_TRUE(e.statuses().empty());
  // The track is still recorded, with its start time, even though loading it failed.
  EXPECT_EQ(get_playback_status(e.state), status(true, true, 1.0));  // failed load: empty and paused
  EXPECT_EQ(e.state.engine->current_track()->path, missing);
  EXPECT_EQ(e.state.engine->current_track()->start_time, 1.0);
  // The stored sender's chain never existed, so a seek once resumed cannot be carried out.
  set_playback_state(e.state, true);
  EXPECT_EQ(seek_track(e.state, 1.0).error(), "Cannot seek right now");
}

TEST(PlaybackCommands, SeekCannotBeDoneBeforeAnythingPlayedOrAfterTheLastChainEnded) {
  Engine e;
  // Three refusals follow: playing with no published sender, paused with no recorded track, and a
  // track whose chain the queue has released.
  EXPECT_EQ(seek_track(e.state, 3.0).error(), "Cannot seek right now");  // playing, no sender
  set_playback_state(e.state, false);
  EXPECT_EQ(seek_track(e.state, 3.0).error(), "Cannot seek right now");  // paused, no path

  ASSERT_TRUE(play_track(e.state, {e.wav("a.wav", 1.0)}).ok());
  e.queue->sources.clear();  // the chain ended and the queue let it go
  EXPECT_EQ(seek_track(e.state, 0.5).error(), "Cannot seek right now");
}

TEST(PlaybackCommands, PreloadThenSeekReopensAtThePositionAndPlayKeepsIt) {
  Engine e;
  auto path = e.wav("long.wav", 45.0);
  ASSERT_TRUE(preload_track(e.state, {path}).ok());
  EXPECT_EQ(e.statuses().back(), status(false, true, 1.0));

  // Paused, a seek rebuilds the chain at the position: 42 s at 8000 Hz stores 336000 frames, and
  // the queue stays paused with one source.
  ASSERT_TRUE(seek_track(e.state, 42.0).ok());
  EXPECT_EQ(e.queue->sources.size(), 1u);
  EXPECT_TRUE(e.queue->paused);
  EXPECT_EQ(e.cells.position_secs->load(), 42.0);
  EXPECT_EQ(e.cells.frames_played->load(), 42u * 8000u);

  set_playback_state(e.state, true);
  e.pull_first_sample();
  EXPECT_EQ(e.cells.position_secs->load(), 42.0);  // the reopened chain does not restart the clock
  EXPECT_EQ(get_audio_time(e.state), 42.0);
}

TEST(PlaybackCommands, SeekWhilePlayingSendsThePositionAndStoresItAtOnce) {
  Engine e;
  ASSERT_TRUE(play_track(e.state, {e.wav("a.wav", 5.0)}).ok());
  e.pull_first_sample();
  const auto before = e.statuses().size();
  // Playing, the seek goes through the published sender: 2.5 s at 8000 Hz gives 20000 frames, one
  // status event is sent, and no chain is appended.
  ASSERT_TRUE(seek_track(e.state, 2.5).ok());
  EXPECT_EQ(e.cells.position_secs->load(), 2.5);
  EXPECT_EQ(e.cells.frames_played->load(), 20000u);
  EXPECT_EQ(e.statuses().size(), before + 1);
  EXPECT_EQ(e.queue->calls.back(), "append");  // nothing reopened
}

TEST(PlaybackCommands, PrequeueAppendsBehindAndWritesNoCellNorStatus) {
  Engine e;
  // `b` is at 16000 Hz to show that prequeueing leaves the engine's rate and current track as the
  // playing track set them.
  auto a = e.wav("a.wav", 1.0), b = e.wav("b.wav", 1.0, 16000);
  ASSERT_TRUE(play_track(e.state, {a}).ok());
  const auto statuses = e.statuses().size();
  ASSERT_TRUE(prequeue_next_track(e.state, {b}).ok());
  ASSERT_TRUE(prequeue_next_track(e.state, {b}).ok());
  EXPECT_EQ(e.queue->sources.size(), 3u);
  EXPECT_EQ(e.statuses().size(), statuses);
  EXPECT_EQ(e.state.engine->current_track()->path, a);
  EXPECT_EQ(e.state.engine->sample_rate(), 8000u);
  // A failing prequeue changes nothing.
  EXPECT_FALSE(prequeue_next_track(e.state, {(e.dir / "gone.wav").string()}).ok());
  EXPECT_EQ(e.queue->sources.size(), 3u);
}

TEST(PlaybackCommands, PrequeueIsRefusedOnceTwoTracksWaitBehindThePlayingOne) {
  Engine e;
  auto a = e.wav("a.wav", 1.0);
  ASSERT_TRUE(play_track(e.state, {a}).ok());
  ASSERT_TRUE(prequeue_next_track(e.state, {a}).ok());
  ASSERT_TRUE(prequeue_next_track(e.state, {a}).ok());
  for (int extra = 0; extra < 3; ++extra) {
    auto refused = prequeue_next_track(e.state, {a});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Too many tracks queued: at most 2 may wait behind the playing one");
  }
  EXPECT_EQ(e.queue->sources.size(), 3u);
  // After the front chain is removed two remain, one playing and one waiting, so one more prequeue
  // fits under the limit of 2.
  e.queue->sources.erase(e.queue->sources.begin());  // the playing track ended
  EXPECT_TRUE(prequeue_next_track(e.state, {a}).ok());
}

TEST(PlaybackCommands, VolumeAndEqualiserSettings) {
  Engine e;
  set_volume(e.state, 0.7f);
  // The volume is written as 0.7, not as the float's longer double expansion.
  EXPECT_EQ(get_playback_status(e.state).dump(), R"({"is_empty":true,"is_paused":false,"volume":0.7})");
  set_volume(e.state, 1.5f);  // no range check
  // The gain reaches the fake queue as given.
  EXPECT_EQ(e.queue->gain, 1.5f);

  update_eq(e.state, 3, 0.5f);
  update_eq(e.state, 10, 0.25f);  // past the last band: nothing changes
  // Band 3 takes the new gain; every other band keeps the gain of 1.0.
  for (std::size_t b = 0; b < audio::kEqBands; ++b) EXPECT_EQ((*e.cells.eq_gains)[b].load(), b == 3 ? 0.5f : 1.0f);
  set_preamp(e.state, 2.0f);
  toggle_eq(e.state, true);
  EXPECT_EQ(e.cells.preamp->load(), 2.0f);
  EXPECT_TRUE(e.cells.eq_enabled->load());
  EXPECT_TRUE(e.app.emitted().empty());  // none of these sends an event
}

TEST(PlaybackCommands, AudioTimeIsFramesOverTheRate) {
  Engine e;
  e.cells.frames_played->store(44100);
  // Audio time is `frames_played` divided by the engine's rate: 44100 / 44100 gives 1.0, and after
  // preloading a 48 kHz file 96000 / 48000 gives 2.0.
  EXPECT_EQ(get_audio_time(e.state), 1.0);  // before any track: 44100 Hz
  ASSERT_TRUE(preload_track(e.state, {e.wav("a.wav", 1.0, 48000)}).ok());
  e.cells.frames_played->store(96000);
  EXPECT_EQ(get_audio_time(e.state), 2.0);
}

TEST(PlaybackStatus, VolumeIsWrittenAsTheShortestDecimalOfTheFloat) {
  const std::pair<float, const char*> cases[] = {
      {0.7f, "0.7"},    {1.0f, "1.0"}, {0.0f, "0.0"}, {0.1f, "0.1"}, {1.5f, "1.5"}, {0.33333334f, "0.33333334"},
      {1e-7f, "1e-07"},
  };
  for (auto [volume, text] : cases) {
    const std::string json = to_json(audio::PlaybackStatus{false, false, volume}).dump();
    EXPECT_EQ(json, std::string(R"({"is_empty":false,"is_paused":false,"volume":)") + text + "}") << volume;
    // Parsing the text back and narrowing it to float must give exactly the volume written, so the
    // short form loses nothing.
    EXPECT_EQ(static_cast<float>(Json::parse(json)["volume"].get<double>()), volume);
  }
}

}  // namespace
}  // namespace calyphon::commands
