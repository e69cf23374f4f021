/*
 * Pins down the number helpers the game builds on: angles, limits and distances, the paired cosine
 * and sine types, the string pickers, and the random generator. Most of the tests are tables of
 * edge values, since the exact result at a boundary is what callers depend on. The random tests
 * run the game's generator beside std::mt19937 with the same seed and compare draw by draw, so one
 * number taken too many or too few shows up in what follows. Scripted draws replace the real ones
 * where a test must choose the outcome.
 */
#include "game/core/ProjectMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "game/core/CosSin.h"
#include "game/core/Direction.h"
#include "game/core/Mt19937.h"
#include "game/core/ScriptedRandom.h"
#include "game/core/StringPickers.h"

namespace {

TEST(ProjectMath, ClosestRotationTakesTheShortWay) {
  struct Case {
    float current, target, expected;
  };
  // The result is the signed turn from current to target. For 350 to 10 the plain difference is
  // -340, and adding a full turn gives 20. Exactly half a turn keeps the sign of the plain
  // difference: 0 to 180 gives 180, but 180 to 0 gives -180.
  for (Case c : std::vector<Case>{{350, 10, 20},
                                  {10, 350, -20},
                                  {0, 180, 180},
                                  {90, 90, 0},
                                  {-30, 330, 0},
                                  {720, 10, 10},
                                  {180, 0, -180},
                                  {0, 0.5f, 0.5f},
                                  {0.5f, 0, -0.5f},
                                  {0, 181, -179},  // just past half a turn: the other way round
                                  {0, 224, -136},
                                  {181, 0, 179}}) {
    EXPECT_FLOAT_EQ(ProjectMath::getClosestRotationToTarget(c.current, c.target), c.expected)
        << c.current << " -> " << c.target;
  }
}

TEST(ProjectMath, RotationWithSpeedLimitIsClampedAndNotNormalised) {
  // The turn from 350 to 10 is +20. A limit of 5 cuts it to 355, while a limit of 50 lets all of
  // it through and yields 370, so a caller who needs 0 to 360 must normalise afterwards.
  EXPECT_FLOAT_EQ(ProjectMath::rotateToTargetWithSpeedLimit(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(ProjectMath::rotateToTargetWithSpeedLimit(350, 10, 50), 370);
  EXPECT_FLOAT_EQ(ProjectMath::rotateToTargetWithSpeedLimit(10, 350, 5), 5);
  EXPECT_FLOAT_EQ(ProjectMath::rotateToTargetWithSpeedLimit(42, 42, 5), 42);
}

TEST(ProjectMath, NormalizeKeepsTheEndsAndWraps) {
  struct Case {
    float in, expected;
  };
  // Both ends of the range are valid results. 720 loses one turn and stops at 360 rather than 0,
  // while -360 gains one turn and stops at 0. For -725, three turns are added: -725 + 1080 = 355.
  for (Case c : std::vector<Case>{{-30, 330},
                                  {720, 360},
                                  {0, 0},
                                  {360, 360},
                                  {-360, 0},
                                  {725, 5},
                                  {-725, 355},
                                  {359.5f, 359.5f},
                                  {360.5f, 0.5f},
                                  {400, 40},
                                  {449.5f, 89.5f},
                                  {450, 90},
                                  {1e7f + 40.0f, std::fmod(1e7f + 40.0f, 360.0f)}}) {
    EXPECT_FLOAT_EQ(ProjectMath::normalize(c.in), c.expected) << c.in;
  }
}

TEST(ProjectMath, NormalizeReturnsAtOnceForHugeAndNonFiniteAngles) {
  // Stepping by 360 would never finish for these.
  float huge = ProjectMath::normalize(3e38f);
  EXPECT_GE(huge, 0.0f);
  EXPECT_LE(huge, 360.0f);
  float hugeNegative = ProjectMath::normalize(-3e38f);
  EXPECT_GE(hugeNegative, 0.0f);
  EXPECT_LE(hugeNegative, 360.0f);
  // An infinite angle has no remainder, so the answer is NaN and a caller cannot count on a result
  // between 0 and 360 for such input.
  EXPECT_TRUE(std::isnan(ProjectMath::normalize(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(ProjectMath::normalize(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(ProjectMath::normalize(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ProjectMath, RadiansUseTheRoundedFactor) {
  // Compared exactly, not nearly: the factor is 57.2958f, so 180 degrees does not give the float
  // nearest to pi. Swapping in a more precise constant would fail here.
  EXPECT_EQ(ProjectMath::toRadians(180.0f), 180.0f / 57.2958f);
  EXPECT_NE(ProjectMath::toRadians(180.0f), static_cast<float>(M_PI));
  EXPECT_EQ(ProjectMath::fromRadians(1.0f), 57.2958f);
  EXPECT_FLOAT_EQ(ProjectMath::calcAngleByDiffDegree(0, 5), 0.5f * static_cast<float>(M_PI) * 57.2958f);
  EXPECT_EQ(ProjectMath::calcAngleByDiff(0, 0), 0.0f);
}

TEST(ProjectMath, SmallHelpers) {
  // The answer is the middle of the quadrant the angle falls in. A boundary belongs to the
  // quadrant above it, so 90 gives 135 and 180 gives 225, except that 360 stays in the last one
  // with 315. -1 is treated as 359.
  EXPECT_EQ(ProjectMath::getNearestSkewAngle(0), 45);
  EXPECT_EQ(ProjectMath::getNearestSkewAngle(90), 135);
  EXPECT_EQ(ProjectMath::getNearestSkewAngle(269.9f), 225);
  EXPECT_EQ(ProjectMath::getNearestSkewAngle(-1), 315);
  for (auto [angle, skew] : {std::pair{89.99f, 45.0f},
                             {179.99f, 135.0f},
                             {180.0f, 225.0f},
                             {269.99f, 225.0f},
                             {270.0f, 315.0f},
                             {359.9f, 315.0f},
                             {360.0f, 315.0f},
                             {45.0f, 45.0f}})
    EXPECT_EQ(ProjectMath::getNearestSkewAngle(angle), skew) << angle;
  EXPECT_EQ(ProjectMath::plusWithLimit(9, 5, 10), 10);
  EXPECT_EQ(ProjectMath::plusWithLimit(12, 5, 10), 12);
  // At the limit nothing is added, not even a negative amount; just below it is.
  EXPECT_EQ(ProjectMath::plusWithLimit(10, -3, 10), 10);
  EXPECT_EQ(ProjectMath::plusWithLimit(9.5f, -3, 10), 6.5f);
  // Each axis is compared on its own and strictly, so the area is a square without its edge. The
  // point (4.9, -4.9) is about 6.9 away yet near for a reach of 5, while (5, 0) is not.
  EXPECT_TRUE(ProjectMath::isNearRough(0, 0, 4.9f, -4.9f, 5));
  EXPECT_FALSE(ProjectMath::isNearRough(0, 0, 5, 0, 5));
  EXPECT_FALSE(ProjectMath::isNearRough(5, 0, 0, 0, 5));
  EXPECT_FALSE(ProjectMath::isNearRough(0, 5, 0, 0, 5));
  EXPECT_FALSE(ProjectMath::isNearRough(0, 0, 0, 5, 5));
  EXPECT_TRUE(ProjectMath::isNearRough(4.9f, 4.9f, 0, 0, 5));
  EXPECT_FLOAT_EQ(ProjectMath::getDistance(1, 1, 4, 5), 5);
  EXPECT_EQ(ProjectMath::limit(7, 0, 5), 5);
  EXPECT_EQ(ProjectMath::limit(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(ProjectMath, TruncateGoesTowardsZeroAndSurvivesBadInput) {
  EXPECT_EQ(ProjectMath::truncate(-0.99f), 0);
  EXPECT_EQ(ProjectMath::truncate(-1.5f), -1);
  EXPECT_EQ(ProjectMath::truncate(2.9f), 2);
  // A plain cast of these values to int would be undefined in C++; here NaN becomes 0 and values
  // out of range stop at the nearest int limit.
  EXPECT_EQ(ProjectMath::truncate(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ProjectMath::truncate(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(ProjectMath::truncate(-1e20f), std::numeric_limits<int>::min());
}

TEST(ProjectMath, ElementByIndexChecksBothIndices) {
  std::vector<std::vector<int>> grid = {{1, 2}, {3, 4, 5}};
  EXPECT_EQ(ProjectMath::elementByIndex(1, 2, grid), 5);
  EXPECT_EQ(ProjectMath::elementByIndex(1, 0, grid), 3) << "the first column is inside";
  // Rows may differ in length, so the column is checked against its own row: index 2 exists in row
  // 1 but not in row 0. A miss gives an empty optional unless a third value is passed.
  EXPECT_EQ(ProjectMath::elementByIndex(0, 2, grid), std::nullopt);
  EXPECT_EQ(ProjectMath::elementByIndex(-1, 0, grid), std::nullopt);
  EXPECT_EQ(ProjectMath::elementByIndex(2, 0, grid, -7), -7);
}

TEST(CosSinAndDirection, KeepTheAngleWithItsCosineAndSine) {
  CosSin cs = CosSin::fromAngle(90);
  EXPECT_NEAR(cs.cosX, 0.0f, 1e-5f);
  EXPECT_NEAR(cs.sinY, 1.0f, 1e-6f);
  // An update must replace the angle and both components together, or the stored angle would no
  // longer match them.
  cs.update(180);
  EXPECT_NEAR(cs.cosX, -1.0f, 1e-6f);
  EXPECT_EQ(cs.angle, 180);

  Direction d;
  d.setAngle(90);
  EXPECT_NEAR(d.getAngle(), 90.0f, 1e-4f);
  EXPECT_NEAR(d.getSin(), 1.0f, 1e-6f);
  d.setAngleRad(0);
  EXPECT_EQ(d.getCos(), 1.0f);
}

TEST(StringPickers, SequentialWrapsAroundFromTheFirst) {
  SequentialGet picker({"a", "b", "c"});
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) got.push_back(picker.get());
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "a"}));
  // An empty list gives an empty string instead of dividing or indexing by a size of zero.
  EXPECT_EQ(SequentialGet({}).get(), "");
}

TEST(StringPickers, RandomDrawsFromItsGenerator) {
  // The scripted values serve as list indices: 2 picks "c" and 0 picks "a".
  ScriptedRandom rnd(0, {2, 0});
  RandomGet picker({"a", "b", "c"}, rnd);
  EXPECT_EQ(picker.get(), "c");
  EXPECT_EQ(picker.get(), "a");
  EXPECT_EQ(RandomGet({}, rnd).get(), "");
}

TEST(GameRandom, RangesStayInsideTheirBounds) {
  GameRandom rnd(7);
  for (int i = 0; i < 2000; ++i) {
    int v = rnd.range(3, 6);
    ASSERT_GE(v, 3);
    // The integer range leaves out its upper bound, so range(3, 6) gives 3, 4 or 5. The float
    // range is allowed to reach its upper bound, but nextFloat must stay below 1.
    ASSERT_LT(v, 6);
    float f = rnd.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    float u = rnd.nextFloat();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  // Spread over the whole span, not a part of it.
  float low = 10.0f, high = -10.0f;
  for (int i = 0; i < 2000; ++i) {
    const float f = rnd.range(-1.0f, 3.0f);
    low = std::min(low, f);
    high = std::max(high, f);
  }
  // The span is 4 wide, so a tenth at either end is 2.5 percent of it; 2000 even draws practically
  // cannot miss both checks by chance, and the fixed seed makes the outcome repeatable.
  EXPECT_LT(low, -0.9f);
  EXPECT_GT(high, 2.9f);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(rnd.range(5, 5), 5);
  EXPECT_EQ(GameRandom(11).next(1000), GameRandom(11).next(1000));
}

// Saved worlds and seeded runs depend on these numbers: they must stay the standard
// library's, draw for draw.
TEST(GameRandom, DrawsAreTheStandardLibrarysForTheSameSeed) {
  Mt19937 standardCheck(5489u);
  uint32_t v = 0;
  for (int i = 0; i < 10000; ++i) v = standardCheck();
  EXPECT_EQ(v, 4123659995u);  // the value the C++ standard gives for the 10000th draw

  for (uint32_t seed : {0u, 1u, 7u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Mt19937 raw(seed);
    std::mt19937 rawReference(seed);
    // 2000 draws cross the refill after each 624 numbers three times, so the refill step is
    // compared as well as the first block.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(raw(), rawReference()) << "seed " << seed << " draw " << i;

    GameRandom rnd(seed);
    std::mt19937 reference(seed);
    // The ranges take turns on one generator. They include power-of-two sizes, negative bounds and
    // spans too wide for int; a range that consumed a different count of raw numbers than the
    // library would shift the draws after it.
    const std::pair<int, int> ranges[] = {{0, 1},          {0, 2},   {0, 3},          {0, 100},           {0, 360},
                                          {-5, 5},         {10, 13}, {0, 0x7fffffff}, {INT_MIN, INT_MAX}, {0, 1 << 30},
                                          {-1, 0x40000001}};
    for (int i = 0; i < 3000; ++i) {
      const auto [lo, hi] = ranges[static_cast<size_t>(i) % std::size(ranges)];
      // The game's upper bound is exclusive and the library's inclusive, hence hi - 1.
      ASSERT_EQ(rnd.range(lo, hi), std::uniform_int_distribution<int>(lo, hi - 1)(reference))
          << "seed " << seed << " draw " << i << " in [" << lo << ", " << hi << ")";
    }
  }
}

// A batch takes the generator's draws as they come and hands the position back: the
// sequence goes on as if every draw had been made on the generator, across refills.
TEST(GameRandom, BatchDrawsContinueTheGeneratorsSequence) {
  // The generator refills after 624 numbers; ten are drawn before the batch.
  for (int batchDraws : {0, 1, 613, 614, 615, 1500}) {
    GameRandom rnd(42);
    std::mt19937 reference(42);
    auto expected = [&](int max) { return std::uniform_int_distribution<int>(0, max - 1)(reference); };
    for (int i = 0; i < 10; ++i) ASSERT_EQ(rnd.next(100), expected(100));
    {
      // The inner braces end the batch before rnd draws again; the position is handed back at that
      // point.
      GameRandom::Batch batch(rnd);
      for (int i = 0; i < batchDraws; ++i) ASSERT_EQ(batch.next(360), expected(360)) << batchDraws << " draw " << i;
    }
    for (int i = 0; i < 700; ++i) ASSERT_EQ(rnd.next(7), expected(7)) << batchDraws << " after, draw " << i;
  }
}

// A direct batch may be mixed with the generator's own draws; a scripted generator's
// batch answers from the script.
TEST(GameRandom, DirectAndScriptedBatchesDrawFromTheGeneratorItself) {
  GameRandom rnd(9);
  std::mt19937 reference(9);
  auto expected = [&](int max) { return std::uniform_int_distribution<int>(0, max - 1)(reference); };
  {
    // The second argument makes the batch direct. Batch and generator draws alternate against a
    // single reference sequence, so neither may hold numbers back from the other.
    GameRandom::Batch batch(rnd, true);
    for (int i = 0; i < 50; ++i) {
      ASSERT_EQ(batch.next(100), expected(100)) << i;
      ASSERT_EQ(rnd.next(4), expected(4)) << i;
    }
  }
  EXPECT_EQ(rnd.next(1000), expected(1000));

  ScriptedRandom scripted(3, {7, 8});
  {
    GameRandom::Batch batch(scripted);
    EXPECT_EQ(batch.next(10), 7);
    EXPECT_EQ(batch.next(10), 8);
    // The script is used up after 7 and 8, so the third draw gives the fallback 3.
    EXPECT_EQ(batch.next(10), 3);
  }
  // The count shows that the batch draws went through the scripted generator itself rather than a
  // copy.
  EXPECT_EQ(scripted.draws, 3);
  EXPECT_EQ(scripted.next(10), 3);
}

}  // namespace
