#include "engine/ImageCache.h"

#include <future>
#include <map>
#include <system_error>

#include "engine/CImage.h"
#include "engine/Paths.h"

namespace {

// Held by value: entries never move, so the pointers handed out stay valid.
std::map<std::string, CImage, std::less<>>& Cache() {
  static std::map<std::string, CImage, std::less<>> cache;
  return cache;
}

// Resource name to its decode; at the end of the program the decodes still running are waited
// for. Main thread.
std::map<std::string, std::future<DecodedPicture>, std::less<>>& Prefetches() {
  static std::map<std::string, std::future<DecodedPicture>, std::less<>> prefetches;
  return prefetches;
}

bool IsLoaded(const std::string& name) {
  const auto found = Cache().find(name);
  return found != Cache().end() && found->second.IsLoaded();
}

}  // namespace

CImage* GetImage(const std::string& name) {
  auto& cache = Cache();
  const auto found = cache.find(name);
  if (found != cache.end()) {
    return &found->second;
  }
  CImage& image = cache.try_emplace(name, name).first->second;
  image.EnsureLoaded();
  return &image;
}

void ReleaseImageCache() {
  Prefetches().clear();
  Cache().clear();
}

void PrefetchImages(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (IsLoaded(name) || IsImagePrefetched(name)) {
      continue;
    }
    try {
      Prefetches().emplace(name,
                           std::async(std::launch::async, DecodePicture, ResourcePath() + name));
    } catch (const std::system_error&) {
      return;  // no thread to be had: the pictures are decoded when they are needed
    }
  }
}

bool IsImagePrefetched(const std::string& name) {
  return Prefetches().contains(name);
}

std::optional<DecodedPicture> TakePrefetchedPicture(const std::string& name) {
  const auto found = Prefetches().find(name);
  if (found == Prefetches().end()) {
    return std::nullopt;
  }
  DecodedPicture picture = found->second.get();
  Prefetches().erase(found);
  return picture;
}
