#pragma once

#include <cstdint>
#include <vector>

class CState;

// One queued change of the screen stack.
struct StateCommand {
  enum Kind : std::int32_t { kRemove = 0, kSwitch = 1, kPush = 2 };
  std::int32_t kind;
  CState* state;
};

// The stack of screens. Screens never change the stack directly: they queue commands, which
// are applied once a frame right after the top screen's update, so a screen may remove or
// replace itself from its own update. A screen given to Push or Switch (made with new)
// belongs to the manager, which deletes it when it is removed or switched away. Main thread.
class CStateManager {
 public:
  // Becomes g_stateManagerSelf.
  CStateManager();
  // Deletes the screens it still holds, queued ones included.
  ~CStateManager();
  CStateManager(const CStateManager&) = delete;
  CStateManager& operator=(const CStateManager&) = delete;

  // Queues putting `state` on the top of the stack.
  void Push(CState* state);
  // Queues taking `state` off the stack and deleting it (nothing if it is not on the stack).
  void Remove(CState* state);
  // Queues deleting every screen on the stack, then pushing `state`.
  void Switch(CState* state);

  // The frame's run: the top screen's update, the queued commands, then every screen's draw
  // from the bottom up unless the update returned 0. With an empty stack nothing is updated
  // and the stack is drawn.
  void Update();

  // Whether the top screen waits for an answer, or one queued to come does: the shell keeps
  // its views off the game also in the frame before the queue is applied.
  bool AnswerAwaited() const;

  // The screens, bottom first; the last is the top screen.
  const std::vector<CState*>& Stack() const { return m_stack; }

 private:
  void ApplyCommands();
  void SortByLayer();
  void Clear();

  std::vector<CState*> m_stack;
  std::vector<StateCommand> m_queue;
};

// The one manager: g_stateManagerSelf is set by its constructor, g_stateManager by the
// game's start-up. Both are null while there is none.
extern CStateManager* g_stateManagerSelf;
extern CStateManager* g_stateManager;
