#pragma once

#include <functional>
#include <string>
#include <vector>

// A notification: a name and the object it is about (its sender), or null.
struct Notification {
  std::string name;
  const void* sender = nullptr;
};

// Delivers named notifications to the observers of that name, on the main thread, the way
// the platform's default notification centre does: an observer either hears every sender or
// only one. Observers may add or remove observers, themselves included, while hearing one.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  // Calls `handler` for each notification `name` from `sender` (null: from any sender).
  // Returns the observer's id (never 0).
  int Observe(const std::string& name, const void* sender, Handler handler);
  // Removing an id twice, or 0, is fine.
  void RemoveObserver(int id);
  // Delivers to the observers present when the post starts and still present when their
  // turn comes, in the order they began observing.
  void Post(const std::string& name, const void* sender = nullptr);
  // How many observers of `name` there are, whatever their sender.
  int ObserverCount(const std::string& name) const;

 private:
  struct Observer {
    int id;
    std::string name;
    const void* sender;
    Handler handler;
  };

  bool Present(int id) const;

  std::vector<Observer> m_observers;
  int m_lastId = 0;
};

// The main thread's default notification centre.
NotificationCenter& DefaultNotificationCenter();

// The notification the shell posts whenever the application becomes active.
inline constexpr const char* kApplicationDidBecomeActive = "ApplicationDidBecomeActive";
