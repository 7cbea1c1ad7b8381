#include "engine/ImageCache.h"

#include <map>

#include "engine/CImage.h"

namespace {

// Held by value: entries never move, so the pointers handed out stay valid.
std::map<std::string, CImage, std::less<>>& Cache() {
  static std::map<std::string, CImage, std::less<>> cache;
  return cache;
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
  Cache().clear();
}
