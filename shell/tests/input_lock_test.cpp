// The input lock as a token: every token gives the lock back exactly once, however it ends.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "shell/globals.h"
#include "shell/input_lock.h"
#include "shell/scene.h"

namespace wh {
namespace {

// The lock count is global, so it is reset on both sides of a test. A test that stops halfway then
// leaves no count behind for the next one.
class InputLockTest : public ::testing::Test {
 protected:
  void SetUp() override { resetInputLock(); }
  void TearDown() override { resetInputLock(); }
};

TEST_F(InputLockTest, ATokenGivesTheLockBackOnceWhicheverWayItEnds) {
  {
    InputLock lock = InputLock::take();
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(lock.held());
    lock.release();
    EXPECT_EQ(busy, 0);
    lock.release();
    EXPECT_EQ(busy, 0) << "a second release gives nothing back";
  }
  EXPECT_EQ(busy, 0) << "nor does the end of a released token";
  {
    const InputLock lock = InputLock::take();
    EXPECT_EQ(busy, 1);
  }
  EXPECT_EQ(busy, 0) << "the end of a held token gives it back";
  EXPECT_FALSE(InputLock().held());
}

TEST_F(InputLockTest, AMovedTokenIsGivenBackByItsNewOwnerOnly) {
  // Wrapped in an optional so that reset() can end the moved-from token while its new owner is
  // still alive.
  std::optional<InputLock> first = InputLock::take();
  InputLock second = std::move(*first);
  first.reset();
  EXPECT_EQ(busy, 1) << "the moved-from token holds nothing";
  InputLock third = InputLock::take();
  EXPECT_EQ(busy, 2);
  third = std::move(second);
  EXPECT_EQ(busy, 1) << "a token that takes over another gives its own lock back first";
  third.release();
  EXPECT_EQ(busy, 0);
}

TEST_F(InputLockTest, SharedCopiesHoldOneLockThatAnyCopyOrTheLastOneGivesBack) {
  SharedInputLock a = SharedInputLock::take();
  SharedInputLock b = a;
  EXPECT_EQ(busy, 1) << "copies share one lock";
  b.release();
  EXPECT_EQ(busy, 0);
  EXPECT_FALSE(a.held());
  a.release();
  EXPECT_EQ(busy, 0);

  std::optional<SharedInputLock> c = SharedInputLock::take();
  std::optional<SharedInputLock> d = *c;
  c.reset();
  EXPECT_EQ(busy, 1) << "held while a copy remains";
  d.reset();
  EXPECT_EQ(busy, 0) << "given back with the last copy";

  // The callable keeps the shared token alive after the temporary is gone, which is why the count
  // stays at 1 until the first call.
  auto done = releaser(SharedInputLock::take());
  EXPECT_EQ(busy, 1);
  done();
  done();
  EXPECT_EQ(busy, 0);
}

TEST_F(InputLockTest, AFreshStartFreesInputAndOlderTokensGiveNothingBack) {
  // The count goes 1, then 0 at the reset, then 1 for the fresh token. If the old token still
  // counted down, its release would bring it to 0 and free input that the fresh token holds.
  InputLock old = InputLock::take();
  resetInputLock();
  EXPECT_EQ(busy, 0);
  InputLock fresh = InputLock::take();
  old.release();
  EXPECT_EQ(busy, 1) << "a token from before the fresh start must not free the new lock";
  fresh.release();
  EXPECT_EQ(busy, 0);
}

class Bare : public Scene {
 protected:
  void build(eng::Group&) override {}
};

TEST_F(InputLockTest, AScenesLockGoesBackWithTheSceneEvenWhileACopyLivesOn) {
  // Declared outside the block so that this copy outlives the scene.
  SharedInputLock kept;
  {
    Bare scene;
    // The first lock is released before the scene is asked again, so the count below is 1 and not
    // 2.
    SharedInputLock released = scene.lockInput();
    released.release();
    kept = scene.lockInput();
    EXPECT_EQ(busy, 1);
  }
  EXPECT_EQ(busy, 0) << "a step the scene held ends with the scene";
  EXPECT_FALSE(kept.held());
}

}  // namespace
}  // namespace wh
