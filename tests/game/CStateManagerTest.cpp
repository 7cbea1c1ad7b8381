/*
 * Tests CStateManager's screen stack with RecordingScreen, which writes its enter, update, draw
 * and deletion into a shared log and runs callbacks set by the test. Frame clears the log, runs
 * one manager Update and returns the log, so each expectation is the exact sequence of one frame.
 * The tests show that Switch, Push and Remove are queued and applied after the top screen's
 * update. They also show that the manager deletes the screens handed to it and draws the stack by
 * layer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "states/CState.h"
#include "states/CStateManager.h"

namespace {

using Log = std::vector<std::string>;

// A screen that writes what happens to it into a shared log and runs the test's actions from
// its update and its OnEnter.
class RecordingScreen : public CState {
 public:
  // layer_ sets the inherited layer field; the trailing underscore keeps the parameter apart from
  // that member.
  RecordingScreen(std::string name, Log& log, int layer_ = 0)
      : m_name(std::move(name)), m_log(log) {
    layer = layer_;
  }
  // Logging the deletion shows exactly when the manager deletes a screen, and onDelete lets a test
  // queue commands while the manager itself is being destroyed.
  ~RecordingScreen() override {
    m_log.push_back(m_name + " deleted");
    if (onDelete) {
      onDelete();
    }
  }

  void OnEnter() override {
    m_log.push_back(m_name + " enter");
    if (onEnter) {
      onEnter();
    }
  }
  int Update() override {
    m_log.push_back(m_name + " update");
    if (onUpdate) {
      onUpdate();
    }
    // Returning 0 makes the manager skip drawing for that frame, but the queued commands are still
    // applied.
    return updateResult;
  }
  void Draw() override { m_log.push_back(m_name + " draw"); }

  std::function<void()> onEnter;
  std::function<void()> onUpdate;
  std::function<void()> onDelete;
  int updateResult = 1;

 private:
  std::string m_name;
  // Only a reference is held, so the log must outlive every screen, including screens the manager
  // deletes in its destructor.
  Log& m_log;
};

class ScreenStackTest : public ::testing::Test {
 protected:
  // Screens are plain new allocations given to the manager, which deletes them; a screen never
  // handed over must be deleted by the test.
  RecordingScreen* Screen(const std::string& name, int layer = 0) {
    return new RecordingScreen(name, log, layer);
  }
  // Runs one frame and returns what it logged.
  Log Frame() {
    log.clear();
    manager.Update();
    return log;
  }

  Log log;
  // Declared after log, so it is destroyed first and the screens it deletes can still write into a
  // live log.
  CStateManager manager;
};

TEST_F(ScreenStackTest, ConstructorPublishesTheManager) {
  // The constructor stores the manager in the global g_stateManagerSelf; a later test sees it
  // reset to null after destruction.
  EXPECT_EQ(&manager, g_stateManagerSelf);
}

TEST_F(ScreenStackTest, SwitchOnAnEmptyStackEntersAndDrawsInTheSameFrameWithoutUpdate) {
  manager.Switch(Screen("menu"));
  // A screen switched in on an empty stack enters and draws in its first frame, but it gets no
  // update until the next frame.
  EXPECT_EQ(Log({"menu enter", "menu draw"}), Frame());
  EXPECT_EQ(Log({"menu update", "menu draw"}), Frame());
}

TEST_F(ScreenStackTest, CommandsOfOneFrameApplyInTheOrderQueued) {
  RecordingScreen* board = Screen("board");
  manager.Switch(board);
  Frame();

  RecordingScreen* pause = Screen("pause");
  RecordingScreen* menu = Screen("menu");
  RecordingScreen* log2 = Screen("log");
  board->onUpdate = [&] {
    manager.Push(pause);
    manager.Remove(board);
    manager.Switch(menu);
    manager.Push(log2);
  };
  // All four commands run after board's update returns. Push enters pause and Remove deletes
  // board. Switch then deletes what is left, pause, before menu enters, and the last Push stacks
  // log on menu.
  EXPECT_EQ(Log({"board update", "pause enter", "board deleted", "pause deleted", "menu enter",
                 "log enter", "menu draw", "log draw"}),
            Frame());
  // Only the top screen, log, is updated, while every screen on the stack is drawn.
  EXPECT_EQ(Log({"log update", "menu draw", "log draw"}), Frame());
}

TEST_F(ScreenStackTest, OverlayFreezesTheScreenBelowAndCanRemoveItself) {
  RecordingScreen* board = Screen("board");
  RecordingScreen* pause = Screen("pause");
  manager.Switch(board);
  Frame();
  board->onUpdate = [&] { manager.Push(pause); };
  // Board is frozen under the overlay because only the top screen updates, but it is still drawn
  // beneath pause.
  EXPECT_EQ(Log({"board update", "pause enter", "board draw", "pause draw"}), Frame());
  board->onUpdate = nullptr;

  pause->onUpdate = [&] { manager.Remove(pause); };
  // A screen may Remove itself from its own update: it is deleted once that update has returned,
  // and the same frame draws what remains.
  EXPECT_EQ(Log({"pause update", "pause deleted", "board draw"}), Frame());
  EXPECT_EQ(Log({"board update", "board draw"}), Frame());
}

TEST_F(ScreenStackTest, UpdateReturningZeroAppliesCommandsButDrawsNothing) {
  RecordingScreen* board = Screen("board");
  manager.Switch(board);
  Frame();
  board->updateResult = 0;
  board->onUpdate = [&] { manager.Push(Screen("pause")); };
  EXPECT_EQ(Log({"board update", "pause enter"}), Frame());
  // The pushed screen has entered and sits on the stack, although this frame drew neither screen.
  EXPECT_EQ(2u, manager.Stack().size());
}

TEST_F(ScreenStackTest, ScreensAreDrawnByLayerAndInOrderOfArrivalWithinOne) {
  manager.Push(Screen("top", 2));
  manager.Push(Screen("first", 0));
  manager.Push(Screen("middle", 1));
  manager.Push(Screen("second", 0));
  // Screens pushed onto an empty stack enter in push order. Drawing runs from the lowest layer up,
  // with the screens of one layer in the order they arrived.
  const Log frame = Frame();
  EXPECT_EQ(Log({"top enter", "first enter", "middle enter", "second enter", "first draw",
                 "second draw", "middle draw", "top draw"}),
            frame);
  // The top screen is the last of the highest layer.
  EXPECT_EQ(Log({"top update", "first draw", "second draw", "middle draw", "top draw"}), Frame());
}

TEST_F(ScreenStackTest, CommandQueuedByOnEnterIsAppliedInTheSamePass) {
  RecordingScreen* game = Screen("game");
  RecordingScreen* promotion = Screen("promotion");
  // OnEnter runs while commands are being applied, and the Push it queues is applied in that same
  // pass, before anything is drawn.
  game->onEnter = [&] { manager.Push(promotion); };
  manager.Switch(game);
  EXPECT_EQ(Log({"game enter", "promotion enter", "game draw", "promotion draw"}), Frame());
}

TEST_F(ScreenStackTest, RemovingTwiceOrRemovingAScreenNotOnTheStackDeletesOnce) {
  RecordingScreen* board = Screen("board");
  RecordingScreen* overlay = Screen("overlay");
  manager.Switch(board);
  manager.Push(overlay);
  Frame();

  RecordingScreen* stranger = Screen("stranger");
  overlay->onUpdate = [&] {
    manager.Remove(overlay);
    manager.Remove(overlay);
    manager.Remove(stranger);
  };
  // The second Remove of an already deleted screen and the Remove of a screen never handed over
  // both leave no trace: overlay is deleted once and stranger not at all.
  EXPECT_EQ(Log({"overlay update", "overlay deleted", "board draw"}), Frame());
  delete stranger;  // still the test's own
}

TEST(ScreenStack, ManagerDeletesItsScreensAndQueuedScreensWhenItGoes) {
  Log log;
  {
    CStateManager manager;
    manager.Switch(new RecordingScreen("board", log));
    manager.Update();
    manager.Push(new RecordingScreen("queued", log));
  }
  // The destructor deletes the screens on the stack first and then the screens still queued; the
  // queued screen never entered.
  EXPECT_EQ(Log({"board enter", "board draw", "board deleted", "queued deleted"}), log);
  EXPECT_EQ(nullptr, g_stateManagerSelf);
}

TEST(ScreenStack, ScreensQueuedByADestructorWhileTheManagerGoesAreDeletedToo) {
  Log log;
  {
    CStateManager manager;
    auto* first = new RecordingScreen("first", log);
    // Enough pushes to make the queue grow while it is being emptied.
    first->onDelete = [&] {
      for (int i = 0; i < 8; ++i) {
        // Each of these pushes is queued from first's destructor while the manager is being
        // destroyed, and each screen is still deleted after first.
        manager.Push(new RecordingScreen("late", log));
      }
    };
    manager.Push(first);
  }
  Log expected{"first deleted"};
  expected.insert(expected.end(), 8, "late deleted");
  EXPECT_EQ(expected, log);
}

}  // namespace
