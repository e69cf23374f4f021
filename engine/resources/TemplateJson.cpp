// The only translation unit of the resources module that sees the JSON library: template
// and scene text to validated trees, and Props over a component's JSON settings.
#include "engine/resources/TemplateJson.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/ColorText.h"

namespace eng::templates {
namespace {

using json = nlohmann::json;
using Doc = std::shared_ptr<const json>;

// The range check runs on the double before narrowing, because converting a value outside float's
// range is undefined: 1e39 is a finite double but lies above FLT_MAX (about 3.4e38), so it gives
// nullopt. Callers turn that into a fallback or a fault.
std::optional<float> toFloat(const json& j) {
  if (!j.is_number()) return std::nullopt;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(d);
}

// The size test comes first, since indexing past the end of a const JSON array is not checked. [1,
// 2, 3] is refused, not cut to two numbers.
std::optional<Vec2> toVec2(const json& j) {
  if (!j.is_array() || j.size() != 2) return std::nullopt;
  auto x = toFloat(j[0]);
  auto y = toFloat(j[1]);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

// Settings of one component, pointing into the template's parsed document, which it
// keeps alive. A missing node is an empty view: every read gives its fallback.
class JsonProps final : public Props {
 public:
  // A node of another kind, such as an array, is stored as null too, so find() needs only a
  // pointer test before its object lookup.
  JsonProps(Doc doc, const json* node) : doc_(std::move(doc)), node_(node && node->is_object() ? node : nullptr) {}

  // True for a key whose value is null or of the wrong type, although the typed getters then
  // return their fallback.
  bool has(std::string_view key) const override { return find(key) != nullptr; }

  bool getBool(std::string_view key, bool fallback) const override {
    const json* v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
  }

  int getInt(std::string_view key, int fallback) const override {
    const json* v = find(key);
    if (!v || !v->is_number()) return fallback;
    // Unsigned comes first because is_number_integer() is also true for unsigned values: 2^63 read
    // as int64_t would turn negative and clamp to INT_MIN. Here 3000000000 gives 2147483647.
    if (v->is_number_unsigned()) return v->get<uint64_t>() > INT_MAX ? INT_MAX : static_cast<int>(v->get<uint64_t>());
    if (v->is_number_integer()) {
      int64_t i = v->get<int64_t>();
      return static_cast<int>(std::clamp<int64_t>(i, INT_MIN, INT_MAX));
    }
    double d = v->get<double>();
    // NaN would pass through the clamp unchanged, and casting it to int is undefined. Finite
    // values are clamped before the cast for the same reason: 2.9 gives 2, -2.9 gives -2 and 1e12
    // gives INT_MAX.
    if (!std::isfinite(d)) return fallback;
    // Truncates towards zero, like every float-to-integer conversion of the game.
    return static_cast<int>(std::clamp(d, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  }

  // Unlike getInt, which clamps, a number too large for the type reads as the fallback.
  float getFloat(std::string_view key, float fallback) const override {
    const json* v = find(key);
    return v ? toFloat(*v).value_or(fallback) : fallback;
  }

  std::string getString(std::string_view key, std::string_view fallback) const override {
    const json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
  }

  Vec2 getVec2(std::string_view key, Vec2 fallback) const override {
    const json* v = find(key);
    return v ? toVec2(*v).value_or(fallback) : fallback;
  }

  Color getColor(std::string_view key, Color fallback) const override {
    const json* v = find(key);
    if (!v) return fallback;
    if (v->is_string()) {
      auto c = parseHex(v->get_ref<const std::string&>());
      return c ? toColor(*c) : fallback;
    }
    if (!v->is_array() || v->size() < 3 || v->size() > 4) return fallback;
    // Alpha starts at 1, so [0.2, 0.4, 0.6] is opaque. Channels are not clamped to 0..1, and one
    // bad element rejects the whole colour.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v->size(); ++i) {
      auto f = toFloat((*v)[i]);
      if (!f) return fallback;
      channels[i] = *f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }

  // Lists are all or nothing: one malformed element reads as an empty list, so a
  // polygon never silently loses a corner.
  std::vector<Vec2> getPoints(std::string_view key) const override {
    return readList<Vec2>(key, [](const json& e) { return toVec2(e); });
  }

  std::vector<float> getFloats(std::string_view key) const override {
    return readList<float>(key, [](const json& e) { return toFloat(e); });
  }

  std::vector<std::string> getStrings(std::string_view key) const override {
    // The return type is spelled out because the two returns, nullopt and a string, would
    // otherwise deduce different types.
    return readList<std::string>(key, [](const json& e) -> std::optional<std::string> {
      if (!e.is_string()) return std::nullopt;
      return e.get<std::string>();
    });
  }

  // Never null: a missing key or a value that is not an object gives an empty view, so lookups can
  // be chained without checks. The child shares doc_ and may outlive this view.
  std::unique_ptr<Props> child(std::string_view key) const override {
    return std::make_unique<JsonProps>(doc_, find(key));
  }

  std::vector<std::unique_ptr<Props>> children(std::string_view key) const override {
    std::vector<std::unique_ptr<Props>> out;
    const json* v = find(key);
    if (!v || !v->is_array()) return out;
    for (const json& e : *v) {
      // One element that is not an object drops the views already built, so callers cannot tell a
      // malformed list from an absent one.
      if (!e.is_object()) return {};
      out.push_back(std::make_unique<JsonProps>(doc_, &e));
    }
    return out;
  }

 private:
  // The returned pointer leads into the shared document and stays valid as long as doc_ is held.
  const json* find(std::string_view key) const {
    if (!node_) return nullptr;
    auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
  }

  // `read` turns one element into an optional T; nullopt rejects the list, so [1, "2", 3] read as
  // floats gives an empty list and not {1, 3}.
  template <class T, class Read>
  std::vector<T> readList(std::string_view key, Read read) const {
    std::vector<T> out;
    const json* v = find(key);
    if (!v || !v->is_array()) return out;
    out.reserve(v->size());
    for (const json& e : *v) {
      std::optional<T> item = read(e);
      if (!item) return {};
      out.push_back(std::move(*item));
    }
    return out;
  }

  // Held only to own the tree that node_ points into; without it node_ could dangle once the other
  // owners let go.
  Doc doc_;
  const json* node_;
};

struct LoggedTypes {
  std::mutex mutex;
  std::set<std::string, std::less<>> types;
};

LoggedTypes& loggedTypes() {
  static LoggedTypes t;
  return t;
}

// Only the first template to use a type is named in the log; later ones return at the insert. The
// lock ends before Log::error, so other threads do not wait on log output.
void logUnknownTypeOnce(const std::string& type, const std::string& path) {
  LoggedTypes& t = loggedTypes();
  {
    std::lock_guard lock(t.mutex);
    if (!t.types.insert(type).second) return;
  }
  Log::error("Template \"" + path + "\": component type \"" + type +
             "\" is not registered; components of this type are skipped");
}

// "ui/store/Button" gives "Button", a path without a slash is returned whole, and one ending in a
// slash gives "".
std::string lastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Walks a parsed document into nodes. The first fault stops it and is kept in `fault`.
class NodeReader {
 public:
  NodeReader(Doc doc, std::string path, const Resolver& resolve)
      : doc_(std::move(doc)), path_(std::move(path)), resolve_(resolve) {}

  std::string fault;

  // Fills `out` from `j` and recurses into the children, with `where` growing into a location such
  // as "children[0].children[2]". On false, `out` may be half filled and the caller must discard
  // it.
  bool read(const json& j, const std::string& where, int depth, const std::string& defaultName, TemplateNode& out) {
    if (!j.is_object()) return fail(where, "expected an object node");
    // Roots start at depth 1, so a node at exactly kMaxTemplateDepth is still accepted. The limit
    // also bounds this function's recursion.
    if (depth > kMaxTemplateDepth) return fail(where, "nodes nested deeper than " + std::to_string(kMaxTemplateDepth));
    // Unknown keys are faults, so a misspelt "postion" is reported instead of silently leaving the
    // default.
    for (const auto& [key, value] : j.items()) {
      if (!kNodeKeys.contains(key)) return fail(at(where, key), "unknown key");
    }

    out.name = defaultName;
    // The base is applied before the node's own keys, so these override only what they spell out.
    // Its components and children are not copied; they stay reachable through out.base.
    if (auto it = j.find("template"); it != j.end()) {
      if (!it->is_string()) return fail(at(where, "template"), "expected a resource path");
      std::string why;
      out.base = resolve_(it->get<std::string>(), why);
      if (!out.base) return fail(at(where, "template"), why);
      const TemplateNode& r = out.base->root;
      out.name = r.name;
      out.active = r.active;
      out.position = r.position;
      out.rotation = r.rotation;
      out.scale = r.scale;
    }

    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) return fail(at(where, "name"), "expected a string");
      out.name = it->get<std::string>();
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return fail(at(where, "active"), "expected true or false");
      out.active = it->get<bool>();
    }
    if (auto it = j.find("position"); it != j.end()) {
      auto v = toVec2(*it);
      if (!v) return fail(at(where, "position"), "expected [x, y] numbers");
      out.position = *v;
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      auto f = toFloat(*it);
      if (!f) return fail(at(where, "rotation"), "expected degrees as a number");
      out.rotation = *f;
    }
    if (auto it = j.find("scale"); it != j.end()) {
      auto v = toVec2(*it);
      if (!v) return fail(at(where, "scale"), "expected [x, y] numbers");
      out.scale = *v;
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!readComponents(*it, at(where, "components"), out.components)) return false;
    }
    if (auto it = j.find("children"); it != j.end()) {
      std::string here = at(where, "children");
      if (!it->is_array()) return fail(here, "expected an array of nodes");
      // Reserving up front keeps finished subtrees from being moved as the array grows. The
      // `child` reference stays valid during the recursion, which appends only to the child's own
      // lists.
      out.children.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) {
        TemplateNode& child = out.children.emplace_back();
        if (!read((*it)[i], here + "[" + std::to_string(i) + "]", depth + 1, "GameObject", child)) return false;
      }
    }
    return true;
  }

 private:
  static inline const std::set<std::string, std::less<>> kNodeKeys = {"name",  "active",     "position", "rotation",
                                                                      "scale", "components", "children", "template"};

  // An empty `where` is the root: "" and "name" give "name", while "children[0]" and "scale" give
  // "children[0].scale".
  static std::string at(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }

  // Returns false so that a check can record its fault and leave in one statement.
  bool fail(const std::string& where, const std::string& why) {
    fault = where.empty() ? why : where + ": " + why;
    return false;
  }

  bool readComponents(const json& list, const std::string& where, std::vector<TemplateComponent>& out) {
    if (!list.is_array()) return fail(where, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      // The index counts skipped entries too, so a location in a fault matches the position in the
      // text.
      std::string here = where + "[" + std::to_string(i) + "]";
      if (!c.is_object()) return fail(here, "expected a component object");
      auto type = c.find("type");
      if (type == c.end() || !type->is_string()) return fail(here, "expected a \"type\" name");
      bool enabled = true;
      if (auto e = c.find("enabled"); e != c.end()) {
        if (!e->is_boolean()) return fail(here + ".enabled", "expected true or false");
        enabled = e->get<bool>();
      }
      const std::string& typeName = type->get_ref<const std::string&>();
      const ComponentRegistry::Factory* factory = ComponentRegistry::find(typeName);
      // An unregistered type is not a fault: the component is left out and the rest of the
      // template still loads. Its "type" and "enabled" have been validated by now.
      if (!factory) {
        logUnknownTypeOnce(typeName, path_);
        continue;
      }
      // The view covers the whole component object, "type" and "enabled" included, and points at
      // it in place. Other keys are not checked here.
      out.push_back({typeName, enabled, *factory, std::make_shared<JsonProps>(doc_, &c)});
    }
    return true;
  }

  // Must be the document that the nodes given to read() belong to, as component views keep
  // pointers into it and share this ownership.
  Doc doc_;
  // Used only in the log line about unregistered types.
  std::string path_;
  // A reference, so the reader must not outlive the resolver it was given.
  const Resolver& resolve_;
};

// Parse errors read "[json.exception.parse_error.101] parse error at line 1, …"; the tag
// says nothing to whoever fixes the file.
std::string describe(const json::exception& e) {
  std::string what = e.what();
  size_t close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// Turns the library's exceptions into a fault and nullptr. Empty text is a parse error as well, so
// it ends up here.
Doc parseDocument(std::string_view text, std::string& fault) {
  try {
    return std::make_shared<const json>(json::parse(text));
  } catch (const json::exception& e) {
    fault = describe(e);
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const Template> parse(std::string_view text, const std::string& path, const Resolver& resolve,
                                      std::string& fault) {
  Doc doc = parseDocument(text, fault);
  if (!doc) return nullptr;
  auto result = std::make_shared<Template>();
  result->path = path;
  NodeReader reader(doc, path, resolve);
  // The empty location makes root faults start at the key itself. On failure the partly filled
  // template is dropped with `result`.
  if (!reader.read(*doc, "", 1, lastSegment(path), result->root)) {
    fault = reader.fault;
    return nullptr;
  }
  return result;
}

bool parseScene(std::string_view text, const std::string& name, const Resolver& resolve,
                std::vector<TemplateNode>& objects, std::string& fault) {
  Doc doc = parseDocument(text, fault);
  if (!doc) return false;
  // Checked before items(), which also walks arrays, using indexes as keys; a top-level array
  // would otherwise be reported as "0: unknown key".
  if (!doc->is_object()) {
    fault = "expected {\"objects\": [...]}";
    return false;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "objects") {
      fault = key + ": unknown key";
      return false;
    }
  }
  auto list = doc->find("objects");
  if (list == doc->end() || !list->is_array()) {
    fault = "objects: expected an array of nodes";
    return false;
  }
  NodeReader reader(doc, "scenes/" + name, resolve);
  // Nodes are collected aside and moved out only when every one has been read, so `objects` is
  // unchanged on failure.
  std::vector<TemplateNode> nodes(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    if (!reader.read((*list)[i], "objects[" + std::to_string(i) + "]", 1, "GameObject", nodes[i])) {
      fault = reader.fault;
      return false;
    }
  }
  objects = std::move(nodes);
  return true;
}

void forgetLoggedTypes() {
  LoggedTypes& t = loggedTypes();
  std::lock_guard lock(t.mutex);
  t.types.clear();
}

}  // namespace eng::templates
