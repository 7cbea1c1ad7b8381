#include "states/CStateManager.h"

#include <algorithm>

#include "states/CState.h"

CStateManager* g_stateManagerSelf = nullptr;
CStateManager* g_stateManager = nullptr;

CStateManager::CStateManager() {
  g_stateManagerSelf = this;
}

CStateManager::~CStateManager() {
  Clear();
  // Screens still waiting to be pushed belong to the manager too. Their destructors may queue
  // further commands, so the queue is indexed rather than iterated.
  for (std::size_t i = 0; i < m_queue.size(); ++i) {
    const StateCommand command = m_queue[i];
    if (command.kind == StateCommand::kPush || command.kind == StateCommand::kSwitch) {
      delete command.state;
    }
  }
  if (g_stateManagerSelf == this) {
    g_stateManagerSelf = nullptr;
  }
  if (g_stateManager == this) {
    g_stateManager = nullptr;
  }
}

void CStateManager::Push(CState* state) {
  m_queue.push_back({StateCommand::kPush, state});
}

void CStateManager::Remove(CState* state) {
  m_queue.push_back({StateCommand::kRemove, state});
}

void CStateManager::Switch(CState* state) {
  m_queue.push_back({StateCommand::kSwitch, state});
}

void CStateManager::Update() {
  int drawStack = 1;
  if (!m_stack.empty()) {
    drawStack = m_stack.back()->Update();
  }
  ApplyCommands();
  if (drawStack == 0) {
    return;
  }
  // A screen's draw may not change the stack, but its length is read again all the same.
  for (std::size_t i = 0; i < m_stack.size(); ++i) {
    m_stack[i]->Draw();
  }
}

bool CStateManager::AnswerAwaited() const {
  if (!m_stack.empty() && m_stack.back()->WaitsForAnswer()) {
    return true;
  }
  return std::any_of(m_queue.begin(), m_queue.end(), [](const StateCommand& command) {
    return (command.kind == StateCommand::kPush || command.kind == StateCommand::kSwitch) &&
           command.state->WaitsForAnswer();
  });
}

void CStateManager::ApplyCommands() {
  // An OnEnter or a destructor may queue further commands: they are applied in this pass,
  // after the ones before them. The queue may grow meanwhile, so commands are copied out.
  for (std::size_t i = 0; i < m_queue.size(); ++i) {
    const StateCommand command = m_queue[i];
    switch (command.kind) {
      case StateCommand::kRemove: {
        const auto entry = std::find(m_stack.begin(), m_stack.end(), command.state);
        if (entry != m_stack.end()) {
          m_stack.erase(entry);
          delete command.state;
        }
        break;
      }
      case StateCommand::kSwitch:
        Clear();
        [[fallthrough]];
      case StateCommand::kPush:
        command.state->OnEnter();
        m_stack.push_back(command.state);
        break;
      default:
        break;
    }
  }
  SortByLayer();
  m_queue.clear();
}

void CStateManager::SortByLayer() {
  // An insertion sort: stable, and unlike std::stable_sort it never allocates, which matters
  // as this runs every frame.
  const auto byLayer = [](const CState* a, const CState* b) { return a->layer < b->layer; };
  for (auto next = m_stack.begin(); next != m_stack.end(); ++next) {
    std::rotate(std::upper_bound(m_stack.begin(), next, *next, byLayer), next, next + 1);
  }
}

void CStateManager::Clear() {
  for (CState* state : m_stack) {
    delete state;
  }
  m_stack.clear();
}
