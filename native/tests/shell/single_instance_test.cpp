/*
 * Checks the single-instance handover over a Unix socket. The first claim in a runtime folder gets
 * a Listener; each later claim sends its Launch of arguments and folder and reports handed_over;
 * serve passes each received Launch to a callback. The fixture points XDG_RUNTIME_DIR at a fresh
 * folder, collects launches under a mutex and lets tests wait for them. Cases cover socket
 * permissions, queued launches, stale sockets, malformed messages, slow peers, other users'
 * sockets and files, an open folder, and the message encoding.
 */
#include "shell/single_instance/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "shell/single_instance/socket_location.h"

namespace calyphon::shell::single_instance {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets a private runtime folder of its own and the launches its instance received.
class SingleInstance : public ::testing::Test {
 protected:
  // mkdtemp makes the folder with mode 0700, which claim requires. The variable must be set before
  // any claim so that the socket lands here, at socket_path.
  void SetUp() override {
    char pattern[] = "/tmp/calyphon-instance-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    socket_path = folder + "/com.quillmoor.calyphon.instance";
  }
  void TearDown() override { fs::remove_all(folder); }

  void serve(Listener& listener) {
    // The callback may run on another thread, so each launch is stored under the mutex and waiters
    // are woken.
    listener.serve([this](Launch launch) {
      std::lock_guard g(mutex);
      received.push_back(std::move(launch));
      arrived.notify_all();
    });
  }
  bool wait_for(std::size_t count) {
    std::unique_lock g(mutex);
    // The predicate guards against spurious wakeups; the result is false after ten seconds without
    // count launches.
    return arrived.wait_for(g, 10s, [&] { return received.size() >= count; });
  }

  // Sends raw bytes to the instance, as a foreign or broken client would.
  static void send_raw(const std::string& path, const std::string& bytes) {
    Fd fd = connect_to(path);
    ASSERT_TRUE(fd.valid());
    write_all(fd.get(), bytes);
    // Closing the write side ends the message. The one-byte read then waits for a confirmation or
    // a hang-up, so each send finishes before the next begins.
    shutdown(fd.get(), SHUT_WR);
    char ack;
    (void)!read(fd.get(), &ack, 1);
  }

  std::string folder, socket_path;
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<Launch> received;
};

TEST_F(SingleInstance, ASecondLaunchHandsOverItsArgumentsAndFolder) {
  Claim first = claim({{"calyphon"}, "/"});
  ASSERT_NE(first.listener, nullptr) << first.problem;
  EXPECT_FALSE(first.handed_over);
  struct stat info {};
  ASSERT_EQ(stat(socket_path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  serve(*first.listener);

  // Arguments with spaces and non-ASCII text must arrive byte for byte, together with the folder.
  Launch second{{"/usr/bin/calyphon", "a b.mp3", "/music/ü.flac"}, "/home/me"};
  Claim handed = claim(second);
  EXPECT_TRUE(handed.handed_over);
  EXPECT_EQ(handed.listener, nullptr);
  ASSERT_TRUE(wait_for(1));
  EXPECT_EQ(received[0], second);
}

TEST_F(SingleInstance, LaunchesBeforeServingWaitInTheQueue) {
  Claim first = claim({{"calyphon"}, "/"});
  ASSERT_NE(first.listener, nullptr);
  Launch early{{"calyphon", "early.mp3"}, "/"};
  std::thread second([&] { EXPECT_TRUE(claim(early).handed_over); });
  // The second claim blocks until the listener serves, so the thread is joined only after serve.
  std::this_thread::sleep_for(100ms);  // the second launch is connected and waiting
  serve(*first.listener);
  second.join();
  ASSERT_TRUE(wait_for(1));
  EXPECT_EQ(received[0], early);
}

TEST_F(SingleInstance, AStaleSocketIsReplaced) {
  {
    // A run that crashed: its socket file stays, nobody listens on it.
    Fd dead = bind_and_listen(socket_path);
    // Leaving the scope closes the descriptor but keeps the socket file.
    ASSERT_TRUE(dead.valid());
  }
  ASSERT_TRUE(fs::exists(socket_path));
  Claim fresh = claim({{"calyphon"}, "/"});
  ASSERT_NE(fresh.listener, nullptr) << fresh.problem;
  serve(*fresh.listener);
  EXPECT_TRUE(claim({{"calyphon", "x.mp3"}, "/"}).handed_over);
  ASSERT_TRUE(wait_for(1));
}

TEST_F(SingleInstance, GarbageIsDroppedAndTheInstanceGoesOn) {
  Claim first = claim({{"calyphon"}, "/"});
  ASSERT_NE(first.listener, nullptr);
  serve(*first.listener);
  // None of these is a whole valid launch message, and the last is longer than kMaxLaunchMessage.
  // Each is sent and waited on in turn.
  for (const std::string& bytes :
       {std::string("hello"), std::string("CALYPHON-LAUNCH-1"), std::string("CALYPHON-LAUNCH-2\0/\0a\0", 23),
        std::string(1, '\0'), std::string(kMaxLaunchMessage + 10, 'x')}) {
    send_raw(socket_path, bytes);
  }
  EXPECT_TRUE(claim({{"calyphon", "after.mp3"}, "/"}).handed_over);
  ASSERT_TRUE(wait_for(1));
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].args.back(), "after.mp3");
}

// Peers that connect and then write nothing, or a byte now and then, never finishing.
TEST_F(SingleInstance, SlowAndSilentPeersHoldUpNoLaunch) {
  Claim first = claim({{"calyphon"}, "/"});
  ASSERT_NE(first.listener, nullptr);
  serve(*first.listener);
  std::vector<Fd> silent;
  for (int i = 0; i < 40; ++i) silent.push_back(connect_to(socket_path));  // more than are read at once
  Fd trickle = connect_to(socket_path);
  ASSERT_TRUE(trickle.valid());
  std::atomic<bool> done{false};
  std::thread trickler([&] {
    while (!done) {
      // MSG_NOSIGNAL makes a closed connection fail the send instead of raising SIGPIPE in the
      // test.
      if (send(trickle.get(), "C", 1, MSG_NOSIGNAL) != 1) return;  // the instance hung up
      std::this_thread::sleep_for(500ms);
    }
  });

  // Nowhere near the time the peers ahead of it could take if served one after another.
  EXPECT_TRUE(claim({{"calyphon", "real.mp3"}, "/"}).handed_over);
  EXPECT_TRUE(wait_for(1));

  // The trickling peer had its deadline for the whole message and is cut off, unconfirmed.
  timeval patience{10, 0};
  // A read of 0 means the instance closed the connection without a confirmation byte; a timeout
  // would return -1 and fail the check.
  setsockopt(trickle.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
  char ack = 0;
  EXPECT_EQ(read(trickle.get(), &ack, 1), 0);
  done = true;
  trickler.join();
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(SingleInstance, LaunchesFromAnotherUserAreIgnored) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  Claim first = claim({{"calyphon"}, "/"});
  ASSERT_NE(first.listener, nullptr);
  serve(*first.listener);
  chmod(folder.c_str(), 0755);  // let the other user reach the socket at all
  chmod(socket_path.c_str(), 0666);
  pid_t child = fork();
  if (child == 0) {
    // The exit codes tell the parent which step went wrong: 2 setuid, 3 connect, 4 a confirmation
    // arrived. The code is 0 only if no confirmation came.
    if (setuid(65534) != 0) _exit(2);
    Fd fd = connect_to(socket_path);
    if (!fd.valid()) _exit(3);
    auto message = encode_launch({{"calyphon", "intruder.mp3"}, "/"});
    write_all(fd.get(), *message);
    shutdown(fd.get(), SHUT_WR);
    char ack = 0;
    _exit(read(fd.get(), &ack, 1) == 1 ? 4 : 0);  // no confirmation may come
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The folder is restored to 0700; otherwise later claims would refuse it as an open folder.
  chmod(folder.c_str(), 0700);
  EXPECT_TRUE(claim({{"calyphon", "mine.mp3"}, "/"}).handed_over);
  ASSERT_TRUE(wait_for(1));
  EXPECT_EQ(received[0].args.back(), "mine.mp3");
}

TEST_F(SingleInstance, AForeignFileAtTheSocketPathIsLeftAlone) {
  for (uid_t owner : {geteuid(), uid_t{65534}}) {
    // The foreign owner is tried only as root, since only root can chown a file to it.
    if (owner != geteuid() && geteuid() != 0) continue;
    fs::remove(socket_path);
    { std::ofstream(socket_path) << "not a socket"; }
    ASSERT_EQ(chown(socket_path.c_str(), owner, owner), 0);
    Claim result = claim({{"calyphon"}, "/"});
    EXPECT_FALSE(result.handed_over);
    EXPECT_EQ(result.listener, nullptr);
    EXPECT_FALSE(result.problem.empty());
    // Claim reports a problem and leaves a file that is not a socket in place, whoever owns it.
    EXPECT_TRUE(fs::exists(socket_path));
  }
}

TEST_F(SingleInstance, AStaleSocketOfAnotherUserIsNotTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  {
    Fd dead = bind_and_listen(socket_path);
    ASSERT_TRUE(dead.valid());
  }
  // A dead socket owned by another user is neither replaced nor counted as a running instance.
  ASSERT_EQ(chown(socket_path.c_str(), 65534, 65534), 0);
  Claim result = claim({{"calyphon"}, "/"});
  EXPECT_EQ(result.listener, nullptr);
  EXPECT_FALSE(result.handed_over);
  EXPECT_TRUE(fs::exists(socket_path));
}

TEST_F(SingleInstance, AnOpenRuntimeFolderIsRefused) {
  chmod(folder.c_str(), 0755);
  Claim result = claim({{"calyphon"}, "/"});
  EXPECT_EQ(result.listener, nullptr);
  EXPECT_FALSE(result.handed_over);
  // Group or world access to the runtime folder makes claim fail with a reason.
  EXPECT_NE(result.problem.find("not a private folder"), std::string::npos);
}

TEST(LaunchMessage, RoundTripsAndRefusesWhatItCannotCarry) {
  Launch launch{{"calyphon", "", "ü space.mp3"}, "/home/me"};
  auto message = encode_launch(launch);
  ASSERT_TRUE(message);
  EXPECT_EQ(decode_launch(*message), launch);
  // An argument holding a NUL byte, or one as long as the whole message limit, cannot be encoded.
  // A message cut one byte short cannot be decoded.
  EXPECT_FALSE(encode_launch({{std::string("a\0b", 3)}, "/"}));
  EXPECT_FALSE(encode_launch({{std::string(kMaxLaunchMessage, 'x')}, "/"}));
  EXPECT_FALSE(decode_launch(message->substr(0, message->size() - 1)));  // cut short
}

}  // namespace
}  // namespace calyphon::shell::single_instance
