// Component settings as factories read them: each getter's conversions and fallbacks.
#include <climits>

#include "engine/resources/Template.h"
#include "resources_fixture.h"

namespace {

class PropsTest : public restest::ResourcesFixture {
 protected:
  // Runs the base SetUp first, then parses one template whose only component holds a good and a
  // malformed value for most getters.
  void SetUp() override {
    ResourcesFixture::SetUp();
    parsed_ = eng::parseTemplate(R"({"components": [{"type": "Marker",
      "i": 42, "f": 2.75, "neg": -2.75, "big": 1e20, "bigInt": 99999999999, "b": true, "s": "text",
      "v": [3, -4], "vBad": [1, "x"], "vLong": [1, 2, 3],
      "hex": "FF000080", "rgb": [0.5, 0.25, 1], "rgba": [0, 0, 0, 0.5], "hexBad": "XYZ", "rgbBad": [1, 1],
      "pts": [[0, 0], [1, 2]], "ptsBad": [[0, 0], [1]], "fl": [1, 2.5], "flBad": [1, null],
      "strs": ["a", "b"], "strsBad": ["a", 1],
      "obj": {"inner": 5, "deeper": {"x": 1}}, "list": [{"k": 1}, {"k": 2}], "listBad": [{"k": 1}, 3]}]})",
                                 "props");
    ASSERT_NE(parsed_, nullptr);
    // Borrowed from parsed_, so neither props_ nor a reference made from it may be used once
    // parsed_ is reset.
    props_ = parsed_->root.components.at(0).props.get();
  }
  std::shared_ptr<const eng::Template> parsed_;
  const eng::Props* props_ = nullptr;
};

TEST_F(PropsTest, ScalarsConvertOrFallBack) {
  const eng::Props& p = *props_;
  EXPECT_TRUE(p.has("i"));
  EXPECT_FALSE(p.has("nope"));
  EXPECT_EQ(p.getInt("i", 0), 42);
  EXPECT_EQ(p.getInt("f", 0), 2);  // truncated towards zero
  EXPECT_EQ(p.getInt("neg", 0), -2);
  EXPECT_EQ(p.getInt("big", 0), INT_MAX);  // clamped, never undefined
  // A whole number too wide for int is clamped as well: 99999999999 gives INT_MAX, not its low 32
  // bits.
  EXPECT_EQ(p.getInt("bigInt", 0), INT_MAX);
  // The fallback is -1 so that a true read as 1 would show up as a conversion.
  EXPECT_EQ(p.getInt("b", -1), -1);
  EXPECT_EQ(p.getInt("s", -1), -1);
  EXPECT_FLOAT_EQ(p.getFloat("i", 0), 42.0f);
  EXPECT_FLOAT_EQ(p.getFloat("f", 0), 2.75f);
  EXPECT_FLOAT_EQ(p.getFloat("s", 0.5f), 0.5f);
  EXPECT_TRUE(p.getBool("b", false));
  EXPECT_FALSE(p.getBool("i", false));
  EXPECT_EQ(p.getString("s", ""), "text");
  EXPECT_EQ(p.getString("i", "fallback"), "fallback");
  EXPECT_EQ(p.getString("type", ""), "Marker");
}

TEST_F(PropsTest, VectorsAndColours) {
  const eng::Props& p = *props_;
  // This fallback shares no number with the inputs, so a half-read vector cannot pass for it: [1,
  // "x"] must give {9, 9}, not {1, 9}.
  const eng::Vec2 fb{9, 9};
  EXPECT_EQ(p.getVec2("v", fb), (eng::Vec2{3, -4}));
  EXPECT_EQ(p.getVec2("vBad", fb), fb);
  // A third number rejects the value; it is not cut down to the first two.
  EXPECT_EQ(p.getVec2("vLong", fb), fb);
  EXPECT_EQ(p.getVec2("i", fb), fb);
  const eng::Color black = eng::Color::black();
  // Two hex digits per channel, alpha last: FF is 255/255 = 1, and 80 is 128/255, about 0.5.
  EXPECT_EQ(p.getColor("hex", black), (eng::Color{1, 0, 0, 128.0f / 255.0f}));
  // Three numbers leave alpha at 1; the four-number form below sets it.
  EXPECT_EQ(p.getColor("rgb", black), (eng::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(p.getColor("rgba", black), (eng::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(p.getColor("hexBad", black), black);
  EXPECT_EQ(p.getColor("rgbBad", black), black);
  EXPECT_EQ(p.getColor("nope", black), black);
}

// One bad element empties the whole list, so [1, null] gives no floats rather than {1}. A missing
// key gives the same empty list, and callers can't tell the two apart.
TEST_F(PropsTest, ListsAreAllOrNothing) {
  const eng::Props& p = *props_;
  EXPECT_EQ(p.getPoints("pts"), (std::vector<eng::Vec2>{{0, 0}, {1, 2}}));
  EXPECT_TRUE(p.getPoints("ptsBad").empty());
  EXPECT_EQ(p.getFloats("fl"), (std::vector<float>{1, 2.5f}));
  EXPECT_TRUE(p.getFloats("flBad").empty());
  EXPECT_EQ(p.getStrings("strs"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(p.getStrings("strsBad").empty());
  EXPECT_TRUE(p.getFloats("nope").empty());
}

TEST_F(PropsTest, NestedObjectsAndArrays) {
  const eng::Props& p = *props_;
  auto obj = p.child("obj");
  EXPECT_EQ(obj->getInt("inner", 0), 5);
  EXPECT_EQ(obj->child("deeper")->getInt("x", 0), 1);
  // A missing key still gives a view that can be used, so lookups can be chained without null
  // checks and end in the fallback.
  auto missing = p.child("nope");
  EXPECT_FALSE(missing->has("inner"));
  EXPECT_EQ(missing->child("deeper")->getInt("x", -1), -1);
  EXPECT_EQ(p.child("i")->getInt("inner", -1), -1);  // not an object: empty view
  auto list = p.children("list");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]->getInt("k", 0), 2);
  EXPECT_TRUE(p.children("listBad").empty());
  // Views stay valid after the template that owns them is gone.
  parsed_.reset();
  // Only obj is read here, because p refers to props_, which was borrowed from the template just
  // released.
  EXPECT_EQ(obj->getInt("inner", 0), 5);
}

}  // namespace
