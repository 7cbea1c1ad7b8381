#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

// Keeps the loaded objects of one kind within a size budget. T derives from
// CMemoryLimiter<T, Budget, Margin> and supplies the four resource operations. Loaded
// objects are listed in load order; when their total size passes the budget, the objects
// loaded longest ago are unloaded until the total is at most budget - margin. An object
// that alone reaches budget - margin is never kept. Sizes are in the kind's own unit
// (MiB for textures, thousandths of a MiB for sounds). Main thread only.
template <class T, int Budget, int Margin>
class CMemoryLimiter {
 public:
  CMemoryLimiter(const CMemoryLimiter&) = delete;
  CMemoryLimiter& operator=(const CMemoryLimiter&) = delete;

  // Loads the resource unless it is loaded. False when loading failed or the object is
  // too large for the budget; it then stays unloaded and unlisted. A use of a loaded object
  // does not move it in the list.
  bool EnsureLoaded();

  // Frees the resource of a loaded object and takes it out of the list; nothing otherwise.
  static void Unload(T* object);
  void Unload() { Unload(static_cast<T*>(this)); }

  bool IsLoaded() const { return m_loaded; }

  // How many objects are loaded, and the sum of their sizes.
  static std::size_t LoadedCount() { return s_loaded.size(); }
  static float TotalSize() { return s_total; }
  static constexpr float kMargin = static_cast<float>(Margin);

  // The budget in force; asked anew at every comparison, so it may follow the device.
  virtual float GetBudget() { return static_cast<float>(Budget); }

 protected:
  CMemoryLimiter() = default;
  // Owners unload before destroying (the resource can only be freed by T); an object still
  // listed here is at least taken out of the list so that no dangling pointer remains.
  ~CMemoryLimiter() { Unlist(); }

  // Releases the loaded data; afterwards LoadResource must be able to load it again.
  virtual void FreeResource() {}
  // Loads the data; 1 means loaded, anything else failed and left nothing to free.
  virtual int LoadResource() { return 1; }
  // The size of the loaded data in the kind's unit.
  virtual float GetResourceSize() { return 0.0f; }

 private:
  void Unlist();
  static void EvictOldestWhileAbove(float limit);

  bool m_loaded = false;
  float m_listedSize = 0.0f;  // the size added to the total when listed

  // Oldest-loaded first. Held as base pointers: an object may still be listed while its
  // base destructor runs, when it no longer is a T.
  inline static std::vector<CMemoryLimiter*> s_loaded;
  inline static float s_total = 0.0f;
};

template <class T, int Budget, int Margin>
bool CMemoryLimiter<T, Budget, Margin>::EnsureLoaded() {
  if (m_loaded) {
    return true;
  }
  if (LoadResource() != 1) {
    return false;
  }
  const float size = GetResourceSize();
  if (size >= GetBudget() - kMargin) {
    FreeResource();
    return false;
  }
  m_loaded = true;
  m_listedSize = size;
  s_total += size;
  s_loaded.push_back(this);
  if (s_total > GetBudget()) {
    EvictOldestWhileAbove(GetBudget() - kMargin);
  }
  return true;
}

template <class T, int Budget, int Margin>
void CMemoryLimiter<T, Budget, Margin>::EvictOldestWhileAbove(float limit) {
  while (s_total > limit && !s_loaded.empty()) {
    CMemoryLimiter* oldest = s_loaded.front();
    s_total -= oldest->m_listedSize;
    oldest->m_loaded = false;
    oldest->FreeResource();
    s_loaded.erase(s_loaded.begin());
  }
}

template <class T, int Budget, int Margin>
void CMemoryLimiter<T, Budget, Margin>::Unload(T* object) {
  CMemoryLimiter* base = object;
  if (!base->m_loaded) {
    return;
  }
  base->FreeResource();
  base->Unlist();
}

template <class T, int Budget, int Margin>
void CMemoryLimiter<T, Budget, Margin>::Unlist() {
  if (!m_loaded) {
    return;
  }
  const auto entry = std::find(s_loaded.begin(), s_loaded.end(), this);
  assert(entry != s_loaded.end());
  s_loaded.erase(entry);
  m_loaded = false;
  s_total = std::max(0.0f, s_total - m_listedSize);
}
