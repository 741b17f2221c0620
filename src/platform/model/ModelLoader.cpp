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
#include "platform/core/Transform.h"
#include "platform/model/ModelShapes.h"

namespace engine {

namespace {

using nlohmann::json;

std::atomic<std::uint64_t> nextModelMeshId{1};

// Thrown inside the parser with the place of the fault; turned into the result's message.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& field,
                         const std::string& what) const {
    std::string msg = source_ + ": ";
    if (!where.empty()) msg += where + ": ";
    if (!field.empty()) msg += "field '" + field + "': ";
    throw Refusal(msg + what);
  }

  float Number(const json& j, const std::string& where, const std::string& field) const {
    if (!j.is_number()) Fail(where, field, "expected a number");
    const double d = j.get<double>();
    if (!std::isfinite(d)) Fail(where, field, "not a finite number");
    return static_cast<float>(d);
  }
  float Number(const json& obj, const char* key, float def, const std::string& where) const {
    if (!obj.contains(key)) return def;
    return Number(obj[key], where, key);
  }
  glm::vec3 Vec3(const json& obj, const char* key, glm::vec3 def, const std::string& where) const {
    if (!obj.contains(key)) return def;
    const json& a = obj[key];
    if (!a.is_array() || a.size() != 3) Fail(where, key, "expected three numbers");
    return {Number(a[0], where, key), Number(a[1], where, key), Number(a[2], where, key)};
  }
  std::string Text(const json& obj, const char* key, const std::string& where) const {
    if (!obj.contains(key) || !obj[key].is_string()) Fail(where, key, "expected a name");
    return obj[key].get<std::string>();
  }

 private:
  std::string source_;
};

ModelMaterial ReadMaterial(const Reader& r, const std::string& name, const json& m) {
  const std::string where = "material '" + name + "'";
  if (!m.is_object()) r.Fail(where, "", "expected an object");
  ModelMaterial mat;
  mat.name = name;
  mat.color = r.Vec3(m, "color", mat.color, where);
  mat.metallic = r.Number(m, "metallic", mat.metallic, where);
  mat.roughness = r.Number(m, "roughness", mat.roughness, where);
  mat.emissive = r.Vec3(m, "emissive", mat.emissive, where);
  return mat;
}

struct RawJoint {
  std::string name;
  std::string parent;  // empty for a root
  glm::vec3 position, rotation;
  const json* parts;
};

// Orders joints so parents come first; refuses missing parents and cycles.
std::vector<int> ParentFirst(const Reader& r, const std::vector<RawJoint>& raw,
                             const std::map<std::string, int>& index) {
  std::vector<int> order, state(raw.size(), 0);  // 0 new, 1 on the path, 2 placed
  std::function<void(int)> visit = [&](int i) {
    if (state[static_cast<std::size_t>(i)] == 2) return;
    const RawJoint& j = raw[static_cast<std::size_t>(i)];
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
    order.push_back(i);
  };
  for (std::size_t i = 0; i < raw.size(); ++i) visit(static_cast<int>(i));
  return order;
}

std::shared_ptr<Model> Build(const Reader& r, const json& doc) {
  if (!doc.is_object()) r.Fail("", "", "expected an object");
  auto model = std::make_shared<Model>();
  model->name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                : std::string("model");
  // Materials, by name.
  std::map<std::string, int> materialIndex;
  if (!doc.contains("materials") || !doc["materials"].is_object() || doc["materials"].empty())
    r.Fail("", "materials", "expected an object of named materials");
  for (const auto& [name, m] : doc["materials"].items()) {
    materialIndex[name] = static_cast<int>(model->materials.size());
    model->materials.push_back(ReadMaterial(r, name, m));
  }

  // Joints.
  if (!doc.contains("joints") || !doc["joints"].is_array() || doc["joints"].empty())
    r.Fail("", "joints", "expected a list of joints");
  std::vector<RawJoint> raw;
  std::map<std::string, int> jointIndex;
  for (std::size_t i = 0; i < doc["joints"].size(); ++i) {
    const json& j = doc["joints"][i];
    const std::string at = "joint #" + std::to_string(i);
    if (!j.is_object()) r.Fail(at, "", "expected an object");
    RawJoint rj;
    rj.name = r.Text(j, "name", at);
    const std::string where = "joint '" + rj.name + "'";
    if (jointIndex.count(rj.name)) r.Fail(where, "name", "two joints have this name");
    if (j.contains("parent") && !j["parent"].is_null()) rj.parent = r.Text(j, "parent", where);
    if (rj.parent == rj.name) r.Fail(where, "parent", "a joint cannot be its own parent");
    rj.position = r.Vec3(j, "position", glm::vec3(0.f), where);
    rj.rotation = r.Vec3(j, "rotation", glm::vec3(0.f), where);
    rj.parts = j.contains("parts") ? &j["parts"] : nullptr;
    if (rj.parts && !rj.parts->is_array()) r.Fail(where, "parts", "expected a list of parts");
    jointIndex[rj.name] = static_cast<int>(raw.size());
    raw.push_back(rj);
  }
  const std::vector<int> order = ParentFirst(r, raw, jointIndex);
  std::vector<int> newIndex(raw.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    newIndex[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  for (int i : order) {
    const RawJoint& rj = raw[static_cast<std::size_t>(i)];
    ModelJoint mj;
    mj.name = rj.name;
    mj.parent = rj.parent.empty() ? -1 : newIndex[static_cast<std::size_t>(jointIndex[rj.parent])];
    mj.position = rj.position;
    mj.rotation = Transform::FromEuler(rj.rotation);
    model->joints.push_back(mj);
  }

  // Parts, merged per material in their joint's space.
  std::vector<ModelMesh> perMaterial(model->materials.size()), farPerMaterial(perMaterial.size()),
      distantPerMaterial(perMaterial.size());
  std::vector<glm::mat4> jointWorld(model->joints.size());
  for (std::size_t k = 0; k < model->joints.size(); ++k) {
    const ModelJoint& j = model->joints[k];
    const glm::mat4 local = glm::translate(glm::mat4(1.f), j.position) * glm::mat4_cast(j.rotation);
    jointWorld[k] = j.parent < 0 ? local : jointWorld[static_cast<std::size_t>(j.parent)] * local;
  }
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (int i : order) {
    const RawJoint& rj = raw[static_cast<std::size_t>(i)];
    if (!rj.parts) continue;
    const int joint = newIndex[static_cast<std::size_t>(i)];
    for (std::size_t p = 0; p < rj.parts->size(); ++p) {
      const json& part = (*rj.parts)[p];
      const std::string where = "joint '" + rj.name + "' part #" + std::to_string(p);
      if (!part.is_object()) r.Fail(where, "", "expected an object");
      const std::string shapeName = r.Text(part, "shape", where);
      const auto primitive = PrimitiveNamed(shapeName);
      if (!primitive)
        r.Fail(where, "shape",
               "unknown primitive '" + shapeName +
                   "' (box, roundedBox, capsule, cylinder, cone, sphere)");
      PartShape shape;
      shape.primitive = *primitive;
      shape.size = r.Vec3(part, "size", glm::vec3(1.f), where);
      if (shape.size.x <= 0.f || shape.size.y <= 0.f || shape.size.z <= 0.f)
        r.Fail(where, "size", "sizes must be above 0");
      shape.bevel = r.Number(part, "bevel", 0.f, where);
      shape.top = r.Number(part, "top", shape.primitive == Primitive::Cone ? 0.f : 1.f, where);
      shape.segments = static_cast<int>(r.Number(part, "segments", 12.f, where));
      const std::string matName = r.Text(part, "material", where);
      auto mi = materialIndex.find(matName);
      if (mi == materialIndex.end())
        r.Fail(where, "material", "no material named '" + matName + "'");
      const glm::mat4 partToJoint =
          glm::translate(glm::mat4(1.f), r.Vec3(part, "position", glm::vec3(0.f), where)) *
          glm::mat4_cast(Transform::FromEuler(r.Vec3(part, "rotation", glm::vec3(0.f), where)));
      ModelMesh& mesh = perMaterial[static_cast<std::size_t>(mi->second)];
      const std::size_t first = mesh.vertices.size();
      AppendShape(NearShape(shape), partToJoint, joint, mesh.vertices, mesh.indices);
      ModelMesh& far = farPerMaterial[static_cast<std::size_t>(mi->second)];
      AppendShape(FarShape(shape), partToJoint, joint, far.vertices, far.indices);
      if (const auto distant = DistantShape(shape)) {
        ModelMesh& d = distantPerMaterial[static_cast<std::size_t>(mi->second)];
        AppendShape(*distant, partToJoint, joint, d.vertices, d.indices);
      }
      for (std::size_t v = first; v < mesh.vertices.size(); ++v) {
        const glm::vec3 w = glm::vec3(jointWorld[static_cast<std::size_t>(joint)] *
                                      glm::vec4(mesh.vertices[v].position, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
    }
  }
  for (std::size_t m = 0; m < perMaterial.size(); ++m) {
    if (perMaterial[m].indices.empty()) continue;
    perMaterial[m].material = static_cast<int>(m);
    perMaterial[m].id = nextModelMeshId++;
    model->meshes.push_back(std::move(perMaterial[m]));
    farPerMaterial[m].material = static_cast<int>(m);
    farPerMaterial[m].id = nextModelMeshId++;
    model->farMeshes.push_back(std::move(farPerMaterial[m]));
  }
  if (model->meshes.empty()) r.Fail("", "joints", "the model has no parts");
  auto combine = [](const std::vector<ModelMesh>& parts) {
    ModelMesh all;
    all.id = nextModelMeshId++;
    for (const ModelMesh& m : parts) {
      const auto base = static_cast<std::uint32_t>(all.vertices.size());
      for (SkinVertex v : m.vertices) {
        v.material = static_cast<float>(m.material);
        all.vertices.push_back(v);
      }
      for (std::uint32_t i : m.indices) all.indices.push_back(base + i);
    }
    return all;
  };
  model->all = combine(model->meshes);
  model->farAll = combine(model->farMeshes);
  for (std::size_t m = 0; m < distantPerMaterial.size(); ++m)
    distantPerMaterial[m].material = static_cast<int>(m);
  model->distantAll = combine(distantPerMaterial);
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
      ModelVariant variant{name, model->materials};
      for (const auto& [matName, color] : overrides.items()) {
        auto mi = materialIndex.find(matName);
        if (mi == materialIndex.end())
          r.Fail(where, matName, "no material named '" + matName + "'");
        variant.materials[static_cast<std::size_t>(mi->second)].color =
            r.Vec3(overrides, matName.c_str(), glm::vec3(1.f), where);
      }
      model->variants.push_back(std::move(variant));
    }
  }
  return model;
}

}  // namespace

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

// A model may build on another ("base": "person"): it inherits the base's materials, joints
// and parts, overrides materials by name, adds parts to joints of the same name, adds new
// joints, and replaces the variants when it has its own.
bool ReadWithBase(const std::filesystem::path& file, json& out, std::string& error, int depth) {
  JsonRead read = ReadJsonFile(file, kMaxContentFileBytes);
  if (!read.ok()) {
    error = file.string() + ": " + read.error;
    return false;
  }
  out = std::move(read.value);
  if (!out.is_object() || !out.contains("base")) return true;
  const json& baseName = out["base"];
  if (!baseName.is_string() || baseName.get<std::string>().find('/') != std::string::npos ||
      depth > 4) {
    error = file.filename().string() + ": field 'base': expected the name of a model beside it";
    return false;
  }
  json base;
  if (!ReadWithBase(file.parent_path() / (baseName.get<std::string>() + ".json"), base, error,
                    depth + 1))
    return false;
  if (!base.is_object()) {
    error = file.filename().string() + ": field 'base': the base is not a model";
    return false;
  }
  if (out.contains("materials") && out["materials"].is_object())
    for (const auto& [name, m] : out["materials"].items()) base["materials"][name] = m;
  if (out.contains("joints") && out["joints"].is_array() && base["joints"].is_array()) {
    for (const json& j : out["joints"]) {
      json* same = nullptr;
      for (json& b : base["joints"])
        if (b.is_object() && j.is_object() && b.value("name", "") == j.value("name", "~"))
          same = &b;
      if (!same) {
        base["joints"].push_back(j);
        continue;
      }
      if (j.contains("position")) (*same)["position"] = j["position"];
      if (j.contains("rotation")) (*same)["rotation"] = j["rotation"];
      if (j.contains("parts") && j["parts"].is_array())
        for (const json& part : j["parts"]) (*same)["parts"].push_back(part);
    }
  }
  if (out.contains("variants")) base["variants"] = out["variants"];
  if (out.contains("name")) base["name"] = out["name"];
  out = std::move(base);
  return true;
}

}  // namespace

ModelLoadResult ModelLoader::LoadFile(const std::filesystem::path& file) {
  json doc;
  std::string error;
  if (!ReadWithBase(file, doc, error, 0)) return {nullptr, error};
  return Parse(doc, file.filename().string());
}

}  // namespace engine
