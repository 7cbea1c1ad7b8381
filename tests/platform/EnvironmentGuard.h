#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets or clears an environment variable for the lifetime of the object, then restores it.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, const char* value) : m_name(name) {
    if (const char* previous = std::getenv(name)) {
      m_previous = previous;
    }
    Set(value);
  }
  ~EnvironmentGuard() { Set(m_previous ? m_previous->c_str() : nullptr); }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(m_name.c_str(), value, 1);
    } else {
      unsetenv(m_name.c_str());
    }
  }

  std::string m_name;
  std::optional<std::string> m_previous;
};
