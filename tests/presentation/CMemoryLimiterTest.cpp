/*
 * Drives the memory limiter through a counting fake resource. Each test loads objects of chosen
 * sizes with EnsureLoaded, then checks the shared total, the loaded count and each object's load
 * and free counters. The limiter's lists belong to one template instantiation, so each test's
 * distinct Tag keeps its objects apart from the other tests'. Unload, called directly or from the
 * fake's destructor, takes an object out of the list.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/CMemoryLimiter.h"

namespace {

// A resource of a chosen size whose loads and frees are counted. Each test uses its own
// instantiation (a distinct Tag), so that the budget's lists never meet.
template <int Tag, int Budget = 50, int Margin = 5>
class FakeResource : public CMemoryLimiter<FakeResource<Tag, Budget, Margin>, Budget, Margin> {
 public:
  using Limiter = CMemoryLimiter<FakeResource, Budget, Margin>;

  explicit FakeResource(float sizeMiB) : size(sizeMiB) {}
  // Unloading on destruction keeps a destroyed object out of the list, which
  // DestroyedObjectLeavesTheList expects.
  ~FakeResource() { Limiter::Unload(this); }

  float size;
  bool loadSucceeds = true;
  float budgetOverride = 0.0f;  // 0: the instantiation's budget
  int loads = 0;
  int frees = 0;
  bool holdsData = false;

  float GetBudget() override {
    return budgetOverride > 0.0f ? budgetOverride : Limiter::GetBudget();
  }

 protected:
  void FreeResource() override {
    // Fails the test if the limiter frees an object whose load left no data behind.
    EXPECT_TRUE(holdsData);
    holdsData = false;
    ++frees;
  }
  int LoadResource() override {
    ++loads;
    // A failing load leaves holdsData false and returns 0, and FailedLoadIsNotListed expects such
    // an object to stay unlisted and unfreed.
    holdsData = loadSucceeds;
    return loadSucceeds ? 1 : 0;
  }
  float GetResourceSize() override { return size; }
};

TEST(CMemoryLimiter, SevenTexturesOfEightMiBEvictTheTwoOldest) {
  using Texture = FakeResource<1>;
  // A deque keeps its elements in place as it grows, so the addresses the limiter holds stay
  // valid.
  std::deque<Texture> textures;
  for (int i = 0; i < 6; ++i) {
    textures.emplace_back(8.0f);
    ASSERT_TRUE(textures.back().EnsureLoaded());
  }
  EXPECT_FLOAT_EQ(48.0f, Texture::TotalSize());
  EXPECT_EQ(6u, Texture::LoadedCount());

  textures.emplace_back(8.0f);
  ASSERT_TRUE(textures.back().EnsureLoaded());

  // Six textures make 48, within the budget of 50. The seventh makes 56, and two evictions bring
  // it to 40, because one eviction would leave 48, above the budget less the margin of 45.
  EXPECT_FLOAT_EQ(40.0f, Texture::TotalSize());
  EXPECT_EQ(5u, Texture::LoadedCount());
  EXPECT_FALSE(textures[0].IsLoaded());
  EXPECT_FALSE(textures[1].IsLoaded());
  EXPECT_EQ(1, textures[0].frees);
  for (int i = 2; i < 7; ++i) {
    EXPECT_TRUE(textures[i].IsLoaded()) << i;
  }
}

TEST(CMemoryLimiter, UseDoesNotProtectFromEvictionAndReloadListsLast) {
  using Texture = FakeResource<2>;
  std::deque<Texture> textures;
  for (int i = 0; i < 6; ++i) {
    textures.emplace_back(8.0f);
    textures.back().EnsureLoaded();
    ASSERT_TRUE(textures.front().EnsureLoaded());  // the first one is used all the time
  }
  // EnsureLoaded on an object that is already loaded does not load it again.
  EXPECT_EQ(1, textures.front().loads);

  textures.emplace_back(8.0f);
  textures.back().EnsureLoaded();
  EXPECT_FALSE(textures[0].IsLoaded());

  // Used again, the first is loaded anew and is now the newest: the next eviction takes
  // the oldest of the rest.
  ASSERT_TRUE(textures[0].EnsureLoaded());
  EXPECT_EQ(2, textures[0].loads);
  textures.emplace_back(8.0f);
  textures.back().EnsureLoaded();
  EXPECT_TRUE(textures[0].IsLoaded());
  // Reloading texture 0 brings the total to 48. The eighth texture makes 56 again, and the oldest
  // one listed is now texture 2, not the reloaded texture 0.
  EXPECT_FALSE(textures[2].IsLoaded());
}

TEST(CMemoryLimiter, ObjectReachingBudgetMinusMarginIsRefusedEveryTime) {
  using Texture = FakeResource<3>;
  Texture large(32.0f);
  EXPECT_TRUE(large.EnsureLoaded());
  Texture::Unload(&large);

  large.budgetOverride = 25.0f;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    // With a budget of 25 the limit is 20, so on each attempt the 32 MiB object is loaded, found
    // too large and freed again, and nothing stays listed.
    EXPECT_FALSE(large.EnsureLoaded());
    EXPECT_FALSE(large.IsLoaded());
    EXPECT_FALSE(large.holdsData);
    EXPECT_EQ(0u, Texture::LoadedCount());
  }
  // One load from the first call and one from each refused attempt.
  EXPECT_EQ(3, large.loads);

  Texture exactlyAtLimit(20.0f);
  exactlyAtLimit.budgetOverride = 25.0f;
  // A size equal to the budget less the margin, 25 − 5 = 20, is refused too.
  EXPECT_FALSE(exactlyAtLimit.EnsureLoaded());
  EXPECT_FLOAT_EQ(0.0f, Texture::TotalSize());
}

TEST(CMemoryLimiter, FailedLoadIsNotListed) {
  using Texture = FakeResource<4>;
  Texture broken(1.0f);
  broken.loadSucceeds = false;
  EXPECT_FALSE(broken.EnsureLoaded());
  EXPECT_EQ(0, broken.frees);
  EXPECT_EQ(0u, Texture::LoadedCount());
}

TEST(CMemoryLimiter, UnloadLowersTheTotalAndIgnoresUnloadedObjects) {
  using Sound = FakeResource<5, 2000, 500>;
  Sound first(300.0f);
  Sound second(200.0f);
  Sound neverLoaded(100.0f);
  first.EnsureLoaded();
  second.EnsureLoaded();

  Sound::Unload(&neverLoaded);
  EXPECT_FLOAT_EQ(500.0f, Sound::TotalSize());
  EXPECT_EQ(0, neverLoaded.frees);

  Sound::Unload(&first);
  EXPECT_FLOAT_EQ(200.0f, Sound::TotalSize());
  EXPECT_EQ(1u, Sound::LoadedCount());
  EXPECT_FALSE(first.IsLoaded());
  EXPECT_TRUE(second.IsLoaded());

  // A second Unload of the same object does not free it again.
  Sound::Unload(&first);
  EXPECT_EQ(1, first.frees);
}

TEST(CMemoryLimiter, DestroyedObjectLeavesTheList) {
  using Texture = FakeResource<6>;
  {
    Texture shortLived(4.0f);
    shortLived.EnsureLoaded();
    EXPECT_EQ(1u, Texture::LoadedCount());
  }
  EXPECT_EQ(0u, Texture::LoadedCount());
  EXPECT_FLOAT_EQ(0.0f, Texture::TotalSize());
}

}  // namespace
