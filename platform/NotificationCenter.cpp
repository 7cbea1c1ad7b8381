/*
 * Observers are kept in a vector in the order they called Observe, with ids counted up from 1.
 * Post first copies the handlers that match, then calls each one whose observer is still
 * registered. This lets handlers add or remove observers during a post.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <utility>

int NotificationCenter::Observe(const std::string& name, const void* sender, Handler handler) {
  // The pre-increment makes the first id 1, so 0 never names an observer and can be removed
  // harmlessly.
  m_observers.push_back({++m_lastId, name, sender, std::move(handler)});
  return m_lastId;
}

void NotificationCenter::RemoveObserver(int id) {
  std::erase_if(m_observers, [id](const Observer& observer) { return observer.id == id; });
}

void NotificationCenter::Post(const std::string& name, const void* sender) {
  // These copies keep each handler alive while it runs, even if it removes itself. Observers added
  // during the post are not in this list and are not called.
  std::vector<std::pair<int, Handler>> listeners;
  for (const Observer& observer : m_observers) {
    if (observer.name == name && (observer.sender == nullptr || observer.sender == sender)) {
      listeners.emplace_back(observer.id, observer.handler);
    }
  }
  const Notification notification{name, sender};
  for (const auto& [id, handler] : listeners) {
    // An observer removed by an earlier handler in this same post is skipped here.
    if (Present(id)) {
      handler(notification);
    }
  }
}

int NotificationCenter::ObserverCount(const std::string& name) const {
  return static_cast<int>(std::count_if(m_observers.begin(), m_observers.end(),
                                        [&name](const Observer& o) { return o.name == name; }));
}

bool NotificationCenter::Present(int id) const {
  return std::any_of(m_observers.begin(), m_observers.end(),
                     [id](const Observer& observer) { return observer.id == id; });
}

NotificationCenter& DefaultNotificationCenter() {
  // Never destroyed: observers that live to the end of the run, made before or after the
  // centre, stop observing as the program ends.
  static NotificationCenter* const center = new NotificationCenter();
  return *center;
}
