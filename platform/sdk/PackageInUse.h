#pragma once

#include <utility>

// Which implementation of a vendor package the program talks to. Each package's interface
// names its desktop stand-in by specialising OfflinePackage; the program uses that one, and a
// test puts a scripted double in its place for the lifetime of a ScopedPackage. Main thread
// only.

// The desktop stand-in of `Package`: offline, never sends anything. Specialised in the
// package's own .cpp.
template <class Package>
Package& OfflinePackage();

template <class Package>
Package*& PackageSlot() {
  static Package* replacement = nullptr;
  return replacement;
}

// The implementation of `Package` in use.
template <class Package>
Package& InUse() {
  Package* const replacement = PackageSlot<Package>();
  return replacement != nullptr ? *replacement : OfflinePackage<Package>();
}

// Puts `package` in use (not owned; it must outlive this object), then restores the one
// before.
template <class Package>
class ScopedPackage {
 public:
  explicit ScopedPackage(Package& package)
      : m_previous(std::exchange(PackageSlot<Package>(), &package)) {}
  ~ScopedPackage() { PackageSlot<Package>() = m_previous; }
  ScopedPackage(const ScopedPackage&) = delete;
  ScopedPackage& operator=(const ScopedPackage&) = delete;

 private:
  Package* m_previous;
};
