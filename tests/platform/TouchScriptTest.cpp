#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "platform/TemporaryFolder.h"
#include "platform/TouchScript.h"

namespace {

// 320 x 480 points.
const DeviceProfile& Phone() {
  return *FindDeviceProfile("iphone");
}

std::vector<ScriptedTouch> Read(const std::string& text, std::string& error) {
  std::istringstream script(text);
  std::vector<ScriptedTouch> touches;
  EXPECT_TRUE(ReadTouchScript(script, Phone(), touches, error)) << error;
  return touches;
}

TEST(TouchScript, ReadsEventsInCanvasPixelsAndWindowPoints) {
  std::string error;
  const auto touches = Read(
      "# a drag, then a tap\n"
      "\n"
      "2 down 0 1024\n"
      "3 move 384 512 canvas\n"
      "3 up 160 240 points\n"
      "  5 tap 768 0\n",
      error);
  ASSERT_EQ(5u, touches.size());

  EXPECT_EQ(2, touches[0].frame);
  EXPECT_EQ(TouchEventPhase::kBegan, touches[0].event.phase);
  EXPECT_FLOAT_EQ(0.0f, touches[0].event.touch.x);  // the canvas' top left
  EXPECT_FLOAT_EQ(0.0f, touches[0].event.touch.y);

  EXPECT_EQ(TouchEventPhase::kMoved, touches[1].event.phase);
  EXPECT_FLOAT_EQ(160.0f, touches[1].event.touch.x);
  EXPECT_FLOAT_EQ(240.0f, touches[1].event.touch.y);

  EXPECT_EQ(TouchEventPhase::kEnded, touches[2].event.phase);
  EXPECT_FLOAT_EQ(160.0f, touches[2].event.touch.x);
  EXPECT_EQ(touches[0].event.touch.identity, touches[2].event.touch.identity);

  // A tap is a fresh press that ends before the same frame, at the bottom right.
  EXPECT_EQ(5, touches[3].frame);
  EXPECT_EQ(TouchEventPhase::kBegan, touches[3].event.phase);
  EXPECT_EQ(TouchEventPhase::kEnded, touches[4].event.phase);
  EXPECT_NE(touches[0].event.touch.identity, touches[3].event.touch.identity);
  EXPECT_EQ(touches[3].event.touch.identity, touches[4].event.touch.identity);
  EXPECT_FLOAT_EQ(320.0f, touches[4].event.touch.x);
  EXPECT_FLOAT_EQ(480.0f, touches[4].event.touch.y);
}

TEST(TouchScript, RefusesBadLinesNamingThem) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"0 down 1 1\n", "line 1: the frame is not a number from 1 up"},
      {"x down 1 1\n", "line 1: the frame"},
      {"1 press 1 1\n", "line 1: the phase"},
      {"1 down 1\n", "line 1: x and y are not numbers"},
      {"1 down 100 -1e30 points\n", "line 1: x or y lies further than 100000 from the origin"},
      {"1 down 3e38 5\n", "line 1: x or y lies further"},
      {"1 down 1 100001 canvas\n", "line 1: x or y lies further"},
      {"1 down 1 1 inches\n", "line 1: the unit"},
      {"1 down 1 1 points more\n", "line 1: there is more"},
      {"# fine\n1 move 1 1\n", "line 2: the finger is not down"},
      {"3 down 1 1\n2 up 1 1\n", "line 2: the frame comes before"},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_FALSE(ReadTouchScript(script, Phone(), touches, error)) << c.script;
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
  }
}

// A runaway line is refused for its length, and no message quotes more than 80 characters.
TEST(TouchScript, SaysALineIsTooLongAndQuotesLittleOfIt) {
  const std::string longLine = "1 down 1 1 " + std::string(100000, ' ') + "x";
  const std::string longBadLine = "1 press 1 1" + std::string(180, ' ');
  const std::string longComment = "# " + std::string(100000, 'c');
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {longLine, "line 1: the line is too long (100012 characters, at most 200) in \"" +
                     longLine.substr(0, 80) + "\"..."},
      {longBadLine, "line 1: the phase is not down, move, up, cancel or tap in \"" +
                        longBadLine.substr(0, 80) + "\"..."},
      {longComment + "\n1 up 1 1", "line 2: the finger is not down in \"1 up 1 1\""},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_FALSE(ReadTouchScript(script, Phone(), touches, error));
    EXPECT_EQ(error, c.error);
  }
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A pipe whose reading end is opened by its path, as a shell's "<(...)" hands it over, and a
// thread that writes into it: `bytes` once, then the end; or, when `endless`, again and again
// until the reading end is closed.
class FedPipe {
 public:
  FedPipe(std::string bytes, bool endless) {
    EXPECT_EQ(pipe(m_ends), 0);
    m_writer = std::thread([this, bytes = std::move(bytes), endless] {
      // Once the reader is gone, a write fails instead of ending the test with SIGPIPE.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      while (WriteAll(m_ends[1], bytes) && endless) {
      }
      close(m_ends[1]);
    });
  }
  ~FedPipe() {
    close(m_ends[0]);
    m_writer.join();
  }
  FedPipe(const FedPipe&) = delete;
  FedPipe& operator=(const FedPipe&) = delete;

  std::string Path() const { return "/dev/fd/" + std::to_string(m_ends[0]); }

 private:
  int m_ends[2] = {-1, -1};
  std::thread m_writer;
};

// A script is read as any file is, a pipe's included, also when it is longer than what a pipe
// holds at once.
TEST(LoadTouchScript, ReadsAScriptFromAPipe) {
  for (const std::string& comment : {std::string("# a tap"), "# " + std::string(200000, 'c')}) {
    FedPipe script(comment + "\n2 tap 384 512\n", false);
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_TRUE(LoadTouchScript(script.Path(), Phone(), touches, error)) << error;
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].frame, 2);
  }
}

// No script needs more than the bound: a longer file is refused, and a pipe that never ends is
// read no further than that and refused alike.
TEST(LoadTouchScript, RefusesAScriptLongerThanTheBoundAndStopsReadingAnEndlessPipe) {
  const std::string tooLong =
      ": the script is longer than " + std::to_string(kMaxTouchScriptBytes) + " bytes";
  const TemporaryFolder folder;
  std::vector<ScriptedTouch> touches;
  std::string error;
  const std::string file = folder.Write("touches", std::string(kMaxTouchScriptBytes, '\n'));
  EXPECT_TRUE(LoadTouchScript(file, Phone(), touches, error)) << error;
  folder.Write("touches", std::string(kMaxTouchScriptBytes + 1, '\n'));
  EXPECT_FALSE(LoadTouchScript(file, Phone(), touches, error));
  EXPECT_EQ(error, file + tooLong);

  FedPipe endless(std::string(4096, '\n'), true);
  EXPECT_FALSE(LoadTouchScript(endless.Path(), Phone(), touches, error));
  EXPECT_EQ(error, endless.Path() + tooLong);
}

TEST(LoadTouchScript, RefusesWhatCannotBeReadAsAFile) {
  const TemporaryFolder folder;
  for (const std::string& path : {folder.Path(), folder.File("missing")}) {
    std::vector<ScriptedTouch> touches;
    std::string error;
    EXPECT_FALSE(LoadTouchScript(path, Phone(), touches, error));
    EXPECT_EQ(error, "cannot read the script " + path);
  }
}

}  // namespace
