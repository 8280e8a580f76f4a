// The JSON form of data assets: compact text in declaration order, and overwriting from text.
#include <gtest/gtest.h>

#include "platform/data/JsonAsset.h"

using namespace engine;

namespace {

// Writes small reflected structs to JSON and reads JSON back over existing ones. Tree holds a list
// of Node, and their Reflect functions supply the keys and the order for both directions. Most
// tests start from Authored, change a copy or read text over it, and compare whole trees with the
// defaulted operators. Reading over an asset is a merge when it succeeds and changes nothing when
// it fails.
enum class Kind { Attack = 0, Health = 1, Speed = 2 };

}  // namespace

// Saved as numbers, as the game's skill types are.
template <> struct engine::EnumNames<Kind> {
  // Listed in the order of the enum's values, 0 to 2, so Speed is both the third name and the
  // value 2.
  static constexpr std::array<const char*, 3> names{"Attack", "Health", "Speed"};
  static constexpr bool numbers = true;
};

namespace {

struct Node {
  Kind skillType = Kind::Attack;
  int skillId = 0;
  bool unlocked = false;
  int level = 0;
  float ratio = 1.5f;
  std::string skillName = "node";
  // The order of these calls is the order of the keys in the written text; moving one changes what
  // ToJson gives.
  static void Reflect(Reflector<Node>& r) {
    r.Field("skillType", &Node::skillType)
        .Field("skillId", &Node::skillId)
        .Field("unlocked", &Node::unlocked)
        .Field("level", &Node::level)
        .Field("ratio", &Node::ratio)
        .Field("skillName", &Node::skillName);
  }
  // Compares each member exactly, floats too, so a round trip that loses the last bit of a ratio
  // fails.
  bool operator==(const Node&) const = default;
};

struct Tree {
  std::vector<Node> treeData;
  int version = 1;
  static void Reflect(Reflector<Tree>& r) { r.Field("treeData", &Tree::treeData).Field("version", &Tree::version); }
  bool operator==(const Tree&) const = default;
};

// Builds a new tree on each call, so a test can change one copy and compare it with another.
Tree Authored() {
  Tree t;
  t.treeData = {{Kind::Health, 1, true, 2, 0.1f, "Vitality"}, {Kind::Speed, 2, false, 0, 2.0f, "Haste"}};
  t.version = 3;
  return t;
}

TEST(JsonAssetTest, WritesCompactInDeclarationOrder) {
  // Floats are written in a short form that still reads as a float: 0.1 without the digits of its
  // binary value, and 2.0 with its decimal point.
  EXPECT_EQ(ToJson(Authored()),
            R"({"treeData":[{"skillType":1,"skillId":1,"unlocked":true,"level":2,"ratio":0.1,"skillName":"Vitality"},)"
            R"({"skillType":2,"skillId":2,"unlocked":false,"level":0,"ratio":2.0,"skillName":"Haste"}],"version":3})");
  EXPECT_EQ(ToJson(Tree{}), R"({"treeData":[],"version":1})");
}

TEST(JsonAssetTest, RoundTripGivesTheSameAsset) {
  Tree original = Authored();
  // A quote and a backslash must be escaped in the text, and a character outside ASCII must
  // survive. One third below has no exact decimal form.
  original.treeData[1].skillName = "quote \" and \\ and \u00e9";
  original.treeData[0].ratio = 1.0f / 3;
  Tree read;
  std::string error;
  ASSERT_TRUE(OverwriteFromJson(read, ToJson(original), error)) << error;
  EXPECT_EQ(read, original);
  EXPECT_EQ(ToJson(read), ToJson(original));
}

TEST(JsonAssetTest, OverwriteTakesTheListFromTheTextAndKeepsWhatItLeavesOut) {
  struct Case { const char* name; const char* text; std::function<void(Tree&)> change; };
  // The text sets the list's length, and entries are merged by position. With {"skillId":5} the
  // first node keeps Health, level 2 and "Vitality"; the second is dropped. In the longer list {}
  // leaves the first two alone, and the third starts from Node's defaults, so its ratio is 1.5.
  const Case cases[] = {
      {"only the version", R"({"version":9})", [](Tree& t) { t.version = 9; }},
      {"a shorter list", R"({"treeData":[{"skillId":5}]})",
       [](Tree& t) {
         t.treeData.resize(1);
         t.treeData[0].skillId = 5;  // members the text leaves out keep their values
       }},
      {"a longer list", R"({"treeData":[{},{},{"level":4}]})",
       [](Tree& t) {
         t.treeData.push_back(Node{});
         t.treeData[2].level = 4;
       }},
      {"an empty list", R"({"treeData":[]})", [](Tree& t) { t.treeData.clear(); }},
      {"an empty object", R"({})", [](Tree&) {}},
      {"spaces and line breaks", "{ \"version\" : 4 ,\n \"treeData\" : [ ] }\n", [](Tree& t) {
         t.version = 4;
         t.treeData.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree asset = Authored();
    Tree expected = Authored();
    c.change(expected);
    std::string error;
    EXPECT_TRUE(OverwriteFromJson(asset, c.text, error)) << error;
    EXPECT_EQ(asset, expected);
  }
}

TEST(JsonAssetTest, BadTextLeavesTheAssetAsItWas) {
  struct Case { const char* name; const char* text; const char* error; };
  // In several cases a good member comes before the fault. "version":5 is valid, yet the asset
  // must still say 3 afterwards, so nothing may reach it until the whole text is accepted.
  // 2147483648 is one more than a 32-bit integer holds.
  const Case cases[] = {
      {"not JSON", R"({"version":)", "not valid JSON"},
      {"empty text", "", "not valid JSON"},
      {"trailing rubbish", R"({"version":2} x)", "not valid JSON"},
      {"not an object", R"([1,2])", "expected an object"},
      {"wrong type after a good member", R"({"version":5,"treeData":"x"})", "/treeData: expected an array"},
      {"wrong type inside a record", R"({"treeData":[{"level":1},{"unlocked":1}]})", "/treeData/1/unlocked: expected true or false"},
      {"string for a number", R"({"version":"5"})", "/version: expected an integer"},
      {"integer too large", R"({"version":2147483648})", "/version: integer 2147483648 is out of range"},
      {"unknown member", R"({"treeData":[{"colour":1}]})", "/treeData/0: unknown member 'colour'"},
      {"references are not data", R"({"treeData":[{"skillName":null}]})", "/treeData/0/skillName: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree asset = Authored();
    std::string error;
    EXPECT_FALSE(OverwriteFromJson(asset, c.text, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(asset, Authored());
  }
}

TEST(JsonAssetTest, IntegerLimitsAreKept) {
  Tree asset;
  std::string error;
  // Fatal on failure, since the list starts empty and treeData[0] exists only after a successful
  // read.
  ASSERT_TRUE(OverwriteFromJson(asset, R"({"version":-2147483648,"treeData":[{"level":2147483647}]})", error)) << error;
  EXPECT_EQ(asset.version, INT32_MIN);
  EXPECT_EQ(asset.treeData[0].level, INT32_MAX);
  EXPECT_EQ(ToJson(asset).find(R"("version":-2147483648)") != std::string::npos, true);
}

}  // namespace
