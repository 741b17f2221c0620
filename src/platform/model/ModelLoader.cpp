/*
 * Turns a JSON model document into a Model, or into a message saying what is wrong with it.
 * LoadFile lets ReadWithBase merge the file onto the chain of models it builds on, then hands the
 * whole to Parse, which runs Build. Build works in a fixed order, materials, joints, parts, merged
 * meshes, bounds and variants, because later steps look names up in the index maps filled by
 * earlier ones. Any fault found on the way is thrown as a Refusal through Reader::Fail or
 * ReadDocument and becomes the result's error at the two public entry points. The mesh id counter
 * is shared by all loads.
 */
#include "platform/model/ModelLoader.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/BoundedFile.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Euler.h"
#include "platform/model/ModelShapes.h"

namespace engine {

namespace {

using nlohmann::json;

// Starts at 1, so the id 0 of a default ModelMesh is not handed out. Being atomic, it keeps ids
// unique even when models are built on several threads.
std::atomic<std::uint64_t> nextModelMeshId{1};

// Thrown inside the parser with the place of the fault; turned into the result's message.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The kit builds figures and vehicles a few metres across, turned a turn or two at most: a
// number beyond these is a typo, and beyond a float's range it would become infinity.
constexpr double kLongest = 100.;     // units: positions, sizes, bevels
constexpr double kWidestTurn = 720.;  // degrees
// A figure has a few dozen joints and parts; far more would only be a runaway file.
constexpr std::size_t kMostJoints = 256, kMostParts = 1024, kMostMaterials = 64;

// Fetches typed values out of JSON and refuses bad ones. It carries the source name so that each
// message can say which document is at fault.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  // Builds messages such as "car.json: material 'paint': field 'metallic': ..." and leaves out an
  // empty place or field. It always throws, so callers go on without checking a result.
  [[noreturn]] void Fail(const std::string& where, const std::string& field,
                         const std::string& what) const {
    std::string msg = source_ + ": ";
    if (!where.empty()) msg += where + ": ";
    if (!field.empty()) msg += "field '" + field + "': ";
    throw Refusal(msg + what);
  }

  float Number(const json& j, const std::string& where, const std::string& field, double lo,
               double hi) const {
    if (!j.is_number()) Fail(where, field, "expected a number, got " + ShortJson(j));
    const double d = j.get<double>();
    // Checked while still a double: narrowing first could turn a huge number into infinity. Both
    // limits are themselves allowed.
    if (!std::isfinite(d) || d < lo || d > hi)
      Fail(where, field,
           "must be a finite number from " + ShortJson(lo) + " to " + ShortJson(hi) + ", got " +
               ShortJson(j));
    return static_cast<float>(d);
  }
  float Number(const json& obj, const char* key, float def, const std::string& where, double lo,
               double hi) const {
    // Only an absent key takes the default; a key that is present but null reaches the check and
    // is refused. The default itself is not tested against the range.
    if (!obj.contains(key)) return def;
    return Number(obj[key], where, key, lo, hi);
  }
  glm::vec3 Vec3(const json& obj, const char* key, glm::vec3 def, const std::string& where,
                 double lo, double hi) const {
    if (!obj.contains(key)) return def;
    const json& a = obj[key];
    if (!a.is_array() || a.size() != 3)
      Fail(where, key, "expected three numbers, got " + ShortJson(a));
    return {Number(a[0], where, key, lo, hi), Number(a[1], where, key, lo, hi),
            Number(a[2], where, key, lo, hi)};
  }
  glm::vec3 Colour(const json& obj, const char* key, glm::vec3 def,
                   const std::string& where) const {
    return Vec3(obj, key, def, where, 0., 1.);
  }
  // Unlike the numbers, a text has no default: callers with an optional name must test for the key
  // first, as ReadJoint does for the parent.
  std::string Text(const json& obj, const char* key, const std::string& where) const {
    if (!obj.contains(key)) Fail(where, key, "expected a name, got nothing");
    if (!obj[key].is_string()) Fail(where, key, "expected a name, got " + ShortJson(obj[key]));
    return obj[key].get<std::string>();
  }

 private:
  std::string source_;
};

ModelMaterial ReadMaterial(const Reader& r, const std::string& name, const json& m) {
  const std::string where = "material '" + name + "'";
  if (!m.is_object()) r.Fail(where, "", "expected an object, got " + ShortJson(m));
  // Fields the file leaves out keep the defaults of ModelMaterial, for instance a roughness of
  // 0.6.
  ModelMaterial mat;
  mat.name = name;
  mat.color = r.Colour(m, "color", mat.color, where);
  mat.metallic = r.Number(m, "metallic", mat.metallic, where, 0., 1.);
  mat.roughness = r.Number(m, "roughness", mat.roughness, where, 0., 1.);
  mat.emissive = r.Colour(m, "emissive", mat.emissive, where);
  return mat;
}

// A joint as the file gives it, with its parent still a name. The parts pointer looks into the
// JSON document, so the document must outlive this and stay unchanged meanwhile.
struct RawJoint {
  std::string name;
  std::string parent;  // empty for a root
  glm::vec3 position, rotation;
  const json* parts;
};

// A joint's own fields; its parent and parts are checked against the rest of the model later.
RawJoint ReadJoint(const Reader& r, const json& j, std::size_t i) {
  // Until the name is read, the place in the list, counted from 0, is all a message can point to.
  const std::string at = "joint #" + std::to_string(i);
  if (!j.is_object()) r.Fail(at, "", "expected an object, got " + ShortJson(j));
  RawJoint rj;
  rj.name = r.Text(j, "name", at);
  const std::string where = "joint '" + rj.name + "'";
  // A null parent counts as none, which makes the joint a root.
  if (j.contains("parent") && !j["parent"].is_null()) rj.parent = r.Text(j, "parent", where);
  if (rj.parent == rj.name) r.Fail(where, "parent", "a joint cannot be its own parent");
  rj.position = r.Vec3(j, "position", glm::vec3(0.f), where, -kLongest, kLongest);
  rj.rotation = r.Vec3(j, "rotation", glm::vec3(0.f), where, -kWidestTurn, kWidestTurn);
  rj.parts = j.contains("parts") ? &j["parts"] : nullptr;
  if (rj.parts && !rj.parts->is_array())
    r.Fail(where, "parts", "expected a list of parts, got " + ShortJson(*rj.parts));
  return rj;
}

// A part with its own values checked, but its material still a name that may not exist in the
// model.
struct RawPart {
  PartShape shape;
  std::string material;
  glm::vec3 position, rotation;
};

RawPart ReadPart(const Reader& r, const json& part, const std::string& where) {
  if (!part.is_object()) r.Fail(where, "", "expected an object, got " + ShortJson(part));
  const std::string shapeName = r.Text(part, "shape", where);
  const auto primitive = PrimitiveNamed(shapeName);
  if (!primitive)
    r.Fail(
        where, "shape",
        "unknown primitive '" + shapeName + "' (box, roundedBox, capsule, cylinder, cone, sphere)");
  RawPart p;
  p.shape.primitive = *primitive;
  p.shape.size = r.Vec3(part, "size", glm::vec3(1.f), where, -kLongest, kLongest);
  // The range above admits negative numbers and zero, so each axis is tested again here.
  if (p.shape.size.x <= 0.f || p.shape.size.y <= 0.f || p.shape.size.z <= 0.f)
    r.Fail(where, "size", "sizes must be above 0, got " + ShortJson(part["size"]));
  p.shape.bevel = r.Number(part, "bevel", 0.f, where, 0., kLongest);
  // A cone closes to a point unless told otherwise, whereas the other shapes keep a top as wide as
  // the base.
  p.shape.top =
      r.Number(part, "top", p.shape.primitive == Primitive::Cone ? 0.f : 1.f, where, 0., 10.);
  // The shapes are drawn with 3 to 64 segments; a count outside that is a slip worth naming.
  p.shape.segments = static_cast<int>(r.Number(part, "segments", 12.f, where, 3., 64.));
  p.material = r.Text(part, "material", where);
  p.position = r.Vec3(part, "position", glm::vec3(0.f), where, -kLongest, kLongest);
  p.rotation = r.Vec3(part, "rotation", glm::vec3(0.f), where, -kWidestTurn, kWidestTurn);
  return p;
}

// Shared by the check of a single file and by Build, so both name a part alike: "joint 'hand' part
// #0" is the first one.
std::string PartPlace(const std::string& joint, std::size_t p) {
  return "joint '" + joint + "' part #" + std::to_string(p);
}

// Every value one file gives, each checked on its own, so a fault is named under the file
// that holds it even when another model builds on this one. What the values refer to (parents,
// materials) is checked once the model is whole.
void CheckOwnFields(const Reader& r, const json& doc) {
  if (!doc.is_object()) r.Fail("", "", "expected an object, got " + ShortJson(doc));
  if (doc.contains("materials")) {
    if (!doc["materials"].is_object())
      r.Fail("", "materials",
             "expected an object of named materials, got " + ShortJson(doc["materials"]));
    // The material read is dropped; the call is made for the refusals it may throw. The joints,
    // parts and colours below are treated the same way.
    for (const auto& [name, m] : doc["materials"].items()) ReadMaterial(r, name, m);
  }
  if (doc.contains("joints")) {
    if (!doc["joints"].is_array())
      r.Fail("", "joints", "expected a list of joints, got " + ShortJson(doc["joints"]));
    for (std::size_t i = 0; i < doc["joints"].size(); ++i) {
      const RawJoint rj = ReadJoint(r, doc["joints"][i], i);
      if (rj.parts)
        for (std::size_t p = 0; p < rj.parts->size(); ++p)
          ReadPart(r, (*rj.parts)[p], PartPlace(rj.name, p));
    }
  }
  if (doc.contains("variants")) {
    if (!doc["variants"].is_object())
      r.Fail("", "variants", "expected an object of variants, got " + ShortJson(doc["variants"]));
    for (const auto& [name, overrides] : doc["variants"].items()) {
      const std::string where = "variant '" + name + "'";
      if (!overrides.is_object())
        r.Fail(where, "", "expected material colours, got " + ShortJson(overrides));
      for (const auto& [matName, color] : overrides.items())
        r.Colour(overrides, matName.c_str(), glm::vec3(1.f), where);
    }
  }
}

// Orders joints so parents come first; refuses missing parents and cycles.
std::vector<int> ParentFirst(const Reader& r, const std::vector<RawJoint>& raw,
                             const std::map<std::string, int>& index) {
  // Walks up from each joint to its root and places joints on the way back. With hand (parent arm)
  // at 0 and arm at 1, visiting 0 first visits 1, so the order becomes 1, 0. The recursion goes no
  // deeper than the number of joints, which Build has capped.
  std::vector<int> order, state(raw.size(), 0);  // 0 new, 1 on the path, 2 placed
  std::function<void(int)> visit = [&](int i) {
    if (state[static_cast<std::size_t>(i)] == 2) return;
    const RawJoint& j = raw[static_cast<std::size_t>(i)];
    // Meeting a joint that is still on the path means its chain of parents has led back to it.
    // Without this test the recursion would not end.
    if (state[static_cast<std::size_t>(i)] == 1)
      r.Fail("joint '" + j.name + "'", "parent", "joints form a cycle through '" + j.name + "'");
    state[static_cast<std::size_t>(i)] = 1;
    if (!j.parent.empty()) {
      auto it = index.find(j.parent);
      if (it == index.end())
        r.Fail("joint '" + j.name + "'", "parent", "no joint named '" + j.parent + "'");
      visit(it->second);
    }
    state[static_cast<std::size_t>(i)] = 2;
    // Appended only after the parent's visit has returned, which is what puts parents first.
    order.push_back(i);
  };
  for (std::size_t i = 0; i < raw.size(); ++i) visit(static_cast<int>(i));
  return order;
}

// Builds the whole model or throws, so a half-built one is not returned. It expects a document
// already merged with its bases and checks every value again, since a model that stands alone has
// not been through CheckOwnFields.
std::shared_ptr<Model> Build(const Reader& r, const json& doc) {
  if (!doc.is_object()) r.Fail("", "", "expected an object");
  auto model = std::make_shared<Model>();
  if (doc.contains("name") && !doc["name"].is_string())
    r.Fail("", "name", "expected a name, got " + engine::ShortJson(doc["name"]));
  model->name = doc.contains("name") ? doc["name"].get<std::string>() : std::string("model");
  // Materials, by name.
  std::map<std::string, int> materialIndex;
  if (!doc.contains("materials") || !doc["materials"].is_object() || doc["materials"].empty())
    r.Fail("", "materials", "expected an object of named materials");
  if (doc["materials"].size() > kMostMaterials)
    r.Fail("", "materials", "more than " + std::to_string(kMostMaterials) + " materials");
  for (const auto& [name, m] : doc["materials"].items()) {
    // The index is the place in the model's list. JSON objects iterate sorted by key here, so
    // indices follow the names and not the order in the file.
    materialIndex[name] = static_cast<int>(model->materials.size());
    model->materials.push_back(ReadMaterial(r, name, m));
  }

  // Joints.
  if (!doc.contains("joints") || !doc["joints"].is_array() || doc["joints"].empty())
    r.Fail("", "joints", "expected a list of joints");
  if (doc["joints"].size() > kMostJoints)
    r.Fail("", "joints", "more than " + std::to_string(kMostJoints) + " joints");
  std::vector<RawJoint> raw;
  std::map<std::string, int> jointIndex;
  std::size_t parts = 0;
  for (std::size_t i = 0; i < doc["joints"].size(); ++i) {
    const RawJoint rj = ReadJoint(r, doc["joints"][i], i);
    // Names are the keys by which children find their parents, so a repeated one would make that
    // lookup ambiguous.
    if (jointIndex.count(rj.name))
      r.Fail("joint '" + rj.name + "'", "name", "two joints have this name");
    // Summed over all joints and tested before any geometry is made.
    parts += rj.parts ? rj.parts->size() : 0;
    if (parts > kMostParts)
      r.Fail("joint '" + rj.name + "'", "parts",
             "more than " + std::to_string(kMostParts) + " parts in the model");
    // This index refers to the file's order; newIndex below translates it to the final one.
    jointIndex[rj.name] = static_cast<int>(raw.size());
    raw.push_back(rj);
  }
  const std::vector<int> order = ParentFirst(r, raw, jointIndex);
  // The inverse of order. For order 2, 0, 1 the joint at 2 in the file gets 0, the one at 0 gets 1
  // and the one at 1 gets 2.
  std::vector<int> newIndex(raw.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    newIndex[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  for (int i : order) {
    const RawJoint& rj = raw[static_cast<std::size_t>(i)];
    ModelJoint mj;
    mj.name = rj.name;
    // ParentFirst has already refused unknown parents, so this lookup finds an entry and the
    // result is lower than the joint's own index.
    mj.parent = rj.parent.empty() ? -1 : newIndex[static_cast<std::size_t>(jointIndex[rj.parent])];
    mj.position = rj.position;
    mj.rotation = EulerRotation(rj.rotation);
    model->joints.push_back(mj);
  }

  // Parts, merged per material in their joint's space.
  std::vector<ModelMesh> perMaterial(model->materials.size()), farPerMaterial(perMaterial.size()),
      distantPerMaterial(perMaterial.size());
  // Rest-pose matrices in model space. One pass is enough because a parent's matrix is complete
  // before its children need it. They serve the bounds alone; vertices stay in their joint's
  // space.
  std::vector<glm::mat4> jointWorld(model->joints.size());
  for (std::size_t k = 0; k < model->joints.size(); ++k) {
    const ModelJoint& j = model->joints[k];
    const glm::mat4 local = glm::translate(glm::mat4(1.f), j.position) * glm::mat4_cast(j.rotation);
    jointWorld[k] = j.parent < 0 ? local : jointWorld[static_cast<std::size_t>(j.parent)] * local;
  }
  // Starts inside out, so the first vertex replaces both corners.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i : order) {
    const RawJoint& rj = raw[static_cast<std::size_t>(i)];
    if (!rj.parts) continue;
    const int joint = newIndex[static_cast<std::size_t>(i)];
    for (std::size_t p = 0; p < rj.parts->size(); ++p) {
      const std::string where = PartPlace(rj.name, p);
      const RawPart part = ReadPart(r, (*rj.parts)[p], where);
      const PartShape& shape = part.shape;
      auto mi = materialIndex.find(part.material);
      if (mi == materialIndex.end())
        r.Fail(where, "material", "no material named '" + part.material + "'");
      // The part is turned about its own origin first and then moved to its place in the joint.
      const glm::mat4 partToJoint = glm::translate(glm::mat4(1.f), part.position) *
                                    glm::mat4_cast(EulerRotation(part.rotation));
      ModelMesh& mesh = perMaterial[static_cast<std::size_t>(mi->second)];
      // The mesh may already hold earlier parts of the same material; this marks where the new
      // vertices begin, so the bounds loop visits each vertex once.
      const std::size_t first = mesh.vertices.size();
      AppendShape(NearShape(shape), partToJoint, joint, mesh.vertices, mesh.indices);
      ModelMesh& far = farPerMaterial[static_cast<std::size_t>(mi->second)];
      AppendShape(FarShape(shape), partToJoint, joint, far.vertices, far.indices);
      // Shapes that yield nothing here are left out of the distant mesh, which may end up empty.
      if (const auto distant = DistantShape(shape)) {
        ModelMesh& d = distantPerMaterial[static_cast<std::size_t>(mi->second)];
        AppendShape(*distant, partToJoint, joint, d.vertices, d.indices);
      }
      // The bounds come from the near shapes, and the far and distant meshes share them.
      for (std::size_t v = first; v < mesh.vertices.size(); ++v) {
        const glm::vec3 w = glm::vec3(jointWorld[static_cast<std::size_t>(joint)] *
                                      glm::vec4(mesh.vertices[v].position, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    }
  }
  // Every model stays in the library for the run: it keeps no room its vectors grew into.
  auto fit = [](ModelMesh& m) {
    m.vertices.shrink_to_fit();
    m.indices.shrink_to_fit();
  };
  for (std::size_t m = 0; m < perMaterial.size(); ++m) {
    // A material without parts gets no mesh, so a place in meshes is not a material index. With
    // parts on materials 0 and 2 only, the second mesh carries material 2. Near and far are pushed
    // together to keep both lists parallel.
    if (perMaterial[m].indices.empty()) continue;
    fit(perMaterial[m]);
    fit(farPerMaterial[m]);
    perMaterial[m].material = static_cast<int>(m);
    perMaterial[m].id = nextModelMeshId++;
    model->meshes.push_back(std::move(perMaterial[m]));
    farPerMaterial[m].material = static_cast<int>(m);
    farPerMaterial[m].id = nextModelMeshId++;
    model->farMeshes.push_back(std::move(farPerMaterial[m]));
  }
  // Beyond this point at least one vertex is expected, as the bounds would otherwise still be
  // inside out.
  if (model->meshes.empty()) r.Fail("", "joints", "the model has no parts");
  // Joins meshes into one with a fresh id. The sizes are summed first, so each vector is allocated
  // once and needs no trimming afterwards.
  auto combine = [](const std::vector<ModelMesh>& parts) {
    ModelMesh all;
    all.id = nextModelMeshId++;
    std::size_t vertices = 0, indices = 0;
    for (const ModelMesh& m : parts) {
      vertices += m.vertices.size();
      indices += m.indices.size();
    }
    all.vertices.reserve(vertices);
    all.indices.reserve(indices);
    for (const ModelMesh& m : parts) {
      // Indices count from the start of their own mesh and must be shifted: after a mesh of 24
      // vertices, index 0 of the next becomes 24.
      const auto base = static_cast<std::uint32_t>(all.vertices.size());
      // Taken by value, so that tagging the material leaves the source mesh as it was.
      for (SkinVertex v : m.vertices) {
        v.material = static_cast<float>(m.material);
        all.vertices.push_back(v);
      }
      for (std::uint32_t i : m.indices) all.indices.push_back(base + i);
    }
    return all;
  };
  // Must read the model's lists, because the loop above has moved the meshes out of perMaterial
  // and farPerMaterial.
  model->all = combine(model->meshes);
  model->farAll = combine(model->farMeshes);
  // Combining tags vertices from this field, which still holds 0 for each mesh. Empty meshes need
  // no skipping, as they add nothing.
  for (std::size_t m = 0; m < distantPerMaterial.size(); ++m)
    distantPerMaterial[m].material = static_cast<int>(m);
  model->distantAll = combine(distantPerMaterial);
  // For corners (-1, 0, -1) and (1, 2, 1) the centre is (0, 1, 0). Half the diagonal is about
  // 1.73, which the radius below widens to about 2.7.
  model->boundsCenter = (lo + hi) * 0.5f;
  // Limbs swing and bodies lean beyond the rest pose.
  model->boundsRadius = glm::length(hi - lo) * 0.5f * 1.5f + 0.1f;

  // Colour variants: the authored colours first, then each named set of overrides.
  model->variants.push_back({"default", model->materials});
  if (doc.contains("variants")) {
    if (!doc["variants"].is_object()) r.Fail("", "variants", "expected an object of variants");
    for (const auto& [name, overrides] : doc["variants"].items()) {
      const std::string where = "variant '" + name + "'";
      if (!overrides.is_object()) r.Fail(where, "", "expected material colours");
      // Starts as a copy of the authored materials, so a variant lists only the colours it changes
      // and keeps metallic, roughness and emissive.
      ModelVariant variant{name, model->materials};
      for (const auto& [matName, color] : overrides.items()) {
        auto mi = materialIndex.find(matName);
        if (mi == materialIndex.end())
          r.Fail(where, matName, "no material named '" + matName + "'");
        variant.materials[static_cast<std::size_t>(mi->second)].color =
            r.Colour(overrides, matName.c_str(), glm::vec3(1.f), where);
      }
      model->variants.push_back(std::move(variant));
    }
  }
  return model;
}

}  // namespace

// Gives either a model or an error: when Build throws, the model pointer stays null. Refusals
// already begin with the source, whereas the JSON library's own exceptions do not, so it is added
// for them.
ModelLoadResult ModelLoader::Parse(const json& doc, const std::string& source) {
  ModelLoadResult result;
  try {
    result.model = Build(Reader(source), doc);
  } catch (const Refusal& e) {
    result.error = e.what();
  } catch (const json::exception& e) {
    result.error = source + ": " + e.what();
  }
  return result;
}

namespace {

// Turns a failed read into a Refusal, so that callers handle unreadable files and bad values in
// one way. The message has the full path, not just the file name.
json ReadDocument(const std::filesystem::path& file) {
  JsonRead read = ReadJsonFile(file, kMaxContentFileBytes);
  if (!read.ok()) throw Refusal(file.string() + ": " + read.error);
  return std::move(read.value);
}

// A model may build on another ("base": "person"): it inherits the base's materials, joints
// and parts, overrides materials by name, adds parts to joints of the same name, adds new
// joints, and replaces the variants when it has its own.
json ReadWithBase(const std::filesystem::path& file, int depth) {
  json out = ReadDocument(file);
  const Reader own(file.filename().string());
  const bool derived = out.is_object() && out.contains("base");
  // A base's faults, and a derived model's own, are named under their own file; a model that
  // stands alone is checked whole when it is built.
  if (depth > 0 || derived) CheckOwnFields(own, out);
  if (!derived) return out;
  // Refers into out, so out must stay unchanged while the name is in use.
  const json& baseName = out["base"];
  // The type is tested before the text is fetched. The file asked for has depth 0 and a file at
  // depth 5 may not name a base, so a chain holds at most five bases. This limit also ends a
  // circle of models that build on each other.
  if (!baseName.is_string() || baseName.get<std::string>().find('/') != std::string::npos ||
      depth > 4)
    own.Fail("", "base", "expected the name of a model beside it, got " + ShortJson(baseName));
  // The base comes back already merged with its own bases, so what is laid over it here wins over
  // the entire chain.
  json base = ReadWithBase(file.parent_path() / (baseName.get<std::string>() + ".json"), depth + 1);
  // A material is replaced whole, not field by field: one that gives only a colour loses the
  // base's metallic and takes the default.
  if (out.contains("materials"))
    for (const auto& [name, m] : out["materials"].items()) base["materials"][name] = m;
  if (out.contains("joints")) {
    if (!base.contains("joints")) base["joints"] = json::array();
    for (const json& j : out["joints"]) {
      json* same = nullptr;
      // The search also covers joints this file has just added, so a name given twice in it is
      // merged into one joint.
      for (json& b : base["joints"])
        if (b.at("name") == j.at("name")) same = &b;
      if (!same) {
        // This may move the array's elements, which is why the pointer is looked up anew for each
        // joint.
        base["joints"].push_back(j);
        continue;
      }
      // Position and rotation replace the base's values, parts are added after its own, and the
      // parent stays as the base has it.
      if (j.contains("position")) (*same)["position"] = j["position"];
      if (j.contains("rotation")) (*same)["rotation"] = j["rotation"];
      // If the base's joint has no parts yet, indexing creates a null entry that the first
      // push_back turns into an array.
      if (j.contains("parts"))
        for (const json& part : j["parts"]) (*same)["parts"].push_back(part);
    }
  }
  // Replaced as a set, but the names inside are looked up in the merged materials, so a variant
  // may recolour a material that only the base defines.
  if (out.contains("variants")) base["variants"] = out["variants"];
  if (out.contains("name")) base["name"] = out["name"];
  return base;
}

}  // namespace

// Parse handles its own exceptions, so the handlers here serve the reading and merging. Faults
// that show only in the merged model, such as an unknown parent, are reported under the name of
// the file asked for.
ModelLoadResult ModelLoader::LoadFile(const std::filesystem::path& file) {
  try {
    return Parse(ReadWithBase(file, 0), file.filename().string());
  } catch (const Refusal& e) {
    return {nullptr, e.what()};
  } catch (const json::exception& e) {
    return {nullptr, file.filename().string() + ": " + e.what()};
  }
}

}  // namespace engine
