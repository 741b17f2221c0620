// The model kit's loader: what it refuses and how it says so, and the merged meshes it builds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/model/ModelLoader.h"

namespace {

using engine::ModelLoader;
using nlohmann::json;

// Two joints, two materials, three parts: the smallest model that shows a merge.
json TwoJointModel() {
  // Arm is listed before its parent Body. The refusal cases edit this file order, where joints[0]
  // is Arm and joints[1] is Body; in the loaded model parents come first, so Body is 0 and Arm is
  // 1.
  return json::parse(R"({
    "name": "stick",
    "materials": {"red": {"color": [1, 0, 0]}, "grey": {"color": [0.5, 0.5, 0.5], "metallic": 1}},
    "joints": [
      {"name": "Arm", "parent": "Body", "position": [0.5, 1, 0],
       "parts": [{"shape": "capsule", "size": [0.2, 0.6, 0.2], "material": "red"}]},
      {"name": "Body", "parent": null, "position": [0, 1, 0],
       "parts": [{"shape": "box", "size": [1, 1, 1], "material": "grey", "bevel": 0.1},
                 {"shape": "sphere", "size": [0.5, 0.5, 0.5], "position": [0, 0.8, 0],
                  "material": "red"}]}
    ],
    "variants": {"blue": {"red": [0, 0, 1]}}
  })");
}

// The spoil function breaks one thing in a fresh copy of a model that loads, so a refusal can come
// only from that change.
struct RefusalCase {
  const char* what;
  std::function<void(json&)> spoil;
  std::vector<std::string> named;  // every one must appear in the message
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Without it a failing case would print as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class ModelRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ModelRefusal, NamesFileJointAndField) {
  json doc = TwoJointModel();
  GetParam().spoil(doc);
  // The document is already in memory; the file name passed here is what the error message has to
  // quote.
  const auto r = ModelLoader::Parse(doc, "stick.json");
  ASSERT_FALSE(r.ok());
  for (const std::string& word : GetParam().named)
    EXPECT_NE(r.error.find(word), std::string::npos) << r.error << " lacks " << word;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelRefusal,
    ::testing::Values(RefusalCase{"missing parent",
                                  [](json& d) { d["joints"][0]["parent"] = "Torso"; },
                                  {"stick.json", "joint 'Arm'", "'parent'", "Torso"}},
                      RefusalCase{"cycle",
                                  [](json& d) { d["joints"][1]["parent"] = "Arm"; },
                                  {"stick.json", "'parent'", "cycle"}},
                      RefusalCase{"own parent",
                                  [](json& d) { d["joints"][1]["parent"] = "Body"; },
                                  {"stick.json", "joint 'Body'", "'parent'"}},
                      RefusalCase{"unknown primitive",
                                  [](json& d) { d["joints"][1]["parts"][1]["shape"] = "torus"; },
                                  {"stick.json", "joint 'Body'", "'shape'", "torus"}},
                      RefusalCase{"NaN position",
                                  [](json& d) {
                                    // JSON text cannot express NaN or infinity, so the value is
                                    // put straight into the parsed document.
                                    d["joints"][0]["position"][1] =
                                        std::numeric_limits<double>::quiet_NaN();
                                  },
                                  {"stick.json", "joint 'Arm'", "'position'", "finite"}},
                      RefusalCase{"infinite part size",
                                  [](json& d) {
                                    d["joints"][1]["parts"][0]["size"][0] =
                                        std::numeric_limits<double>::infinity();
                                  },
                                  {"stick.json", "joint 'Body'", "'size'"}},
                      RefusalCase{"unknown material",
                                  [](json& d) { d["joints"][0]["parts"][0]["material"] = "gold"; },
                                  {"stick.json", "joint 'Arm'", "'material'", "gold"}},
                      RefusalCase{"duplicate joint",
                                  [](json& d) { d["joints"][1]["name"] = "Arm"; },
                                  {"stick.json", "joint 'Arm'", "'name'"}}));

TEST(ModelMerge, OneMeshPerMaterialWithEachVertexOnItsJoint) {
  const auto r = ModelLoader::Parse(TwoJointModel(), "stick.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const engine::Model& m = *r.model;
  // Parents come first, whatever the order in the file.
  ASSERT_EQ(m.joints.size(), 2u);
  EXPECT_EQ(m.joints[0].name, "Body");
  EXPECT_EQ(m.joints[1].parent, 0);
  ASSERT_EQ(m.meshes.size(), 2u);
  for (const engine::ModelMesh& mesh : m.meshes) {
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    std::set<float> joints;
    for (const auto& v : mesh.vertices) joints.insert(v.joint);
    const std::string& mat = m.materials[static_cast<std::size_t>(mesh.material)].name;
    // Red holds the arm's capsule and the body's sphere; grey only the body's box.
    if (mat == "red")
      EXPECT_EQ(joints, (std::set<float>{0.f, 1.f}));
    else
      EXPECT_EQ(joints, (std::set<float>{0.f}));
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const auto& a = mesh.vertices[mesh.indices[t]];
      const auto& b = mesh.vertices[mesh.indices[t + 1]];
      const auto& c = mesh.vertices[mesh.indices[t + 2]];
      ASSERT_EQ(a.joint, b.joint);  // a triangle never spans two joints
      ASSERT_EQ(a.joint, c.joint);
      // The winding must agree with the normals: for (0,0,0), (1,0,0), (0,1,0) the cross product
      // is (0,0,1), so normals towards +Z give a positive result. A triangle without area gives 0
      // and fails too, and ASSERT stops at the first bad one.
      const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.f) << "triangle faces inwards";
    }
  }
  // The file defines one variant, yet two are expected: the loader puts an entry of its own at
  // index 0, ahead of blue.
  ASSERT_EQ(m.variants.size(), 2u);
  EXPECT_EQ(m.variants[1].name, "blue");
  EXPECT_EQ(m.variants[1].materials[static_cast<std::size_t>(m.VariantIndex("blue"))].color,
            glm::vec3(0.f, 0.f, 1.f));
}

TEST(ModelMerge, EachLevelOfDetailIsPlainerAndTheDistantOneDropsSpecks) {
  json doc = TwoJointModel();
  // A button too small to cover a pixel from afar.
  doc["joints"][1]["parts"].push_back(
      {{"shape", "sphere"}, {"size", {0.05, 0.05, 0.05}}, {"material", "red"}});
  const auto r = ModelLoader::Parse(doc, "stick.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const engine::Model& m = *r.model;
  const auto triangles = [](const engine::ModelMesh& mesh) { return mesh.indices.size() / 3; };
  EXPECT_LT(triangles(m.farAll), triangles(m.all));
  EXPECT_LT(triangles(m.distantAll), triangles(m.farAll));
  // Three parts are left, each at most a box (12 triangles), on the joints and materials of the
  // near mesh.
  EXPECT_LE(triangles(m.distantAll), 3u * 12u);
  // Each pair is a joint and a material: Body with grey, Body with red and Arm with red. The
  // button is Body with red as well, a pair the larger sphere still supplies once the button is
  // dropped, so the sets must match.
  std::set<std::pair<float, float>> near, distant;
  for (const auto& v : m.all.vertices) near.insert({v.joint, v.material});
  for (const auto& v : m.distantAll.vertices) distant.insert({v.joint, v.material});
  EXPECT_EQ(distant, near);
}

TEST(ModelMerge, PartsSitInTheirJointsSpace) {
  const auto r = ModelLoader::Parse(TwoJointModel(), "stick.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // The body's sphere sits 0.8 above the body joint, radius 0.25.
  float top = -1e9f;
  // Joint 0 is Body. Its own height of 1 must not be added to the vertices, or the top would come
  // out at 2.05.
  for (const auto& mesh : r.model->meshes)
    for (const auto& v : mesh.vertices)
      if (v.joint == 0.f) top = std::max(top, v.position.y);
  // The sphere's top is 0.8 + 0.25 = 1.05, well above the box, which ends at 0.5.
  EXPECT_NEAR(top, 1.05f, 1e-3f);
}

TEST(ModelFiles, ADerivedModelAddsToItsBaseAndAMissingBaseIsNamed) {
  // The process id keeps test runs going on at the same time from sharing and deleting each
  // other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("skyguard-models-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary, flushed and closed at the end of its statement, so the files are
  // complete before LoadFile opens them.
  std::ofstream(dir / "stick.json") << TwoJointModel().dump();
  // Arm is named again without a parent or position, so its cylinder is added to the base's Arm,
  // while Hand is a new joint.
  std::ofstream(dir / "armed.json") << R"({"name": "armed", "base": "stick",
    "materials": {"gun": {"color": [0.1, 0.1, 0.1]}},
    "joints": [{"name": "Arm", "parts": [{"shape": "cylinder", "size": [0.1, 0.5, 0.1],
                                          "material": "gun"}]},
               {"name": "Hand", "parent": "Arm", "position": [0, -0.3, 0]}]})";
  std::ofstream(dir / "orphan.json") << R"({"base": "nothing", "joints": []})";
  const auto armed = ModelLoader::LoadFile(dir / "armed.json");
  const auto orphan = ModelLoader::LoadFile(dir / "orphan.json");
  // Removed before the checks, because a failed ASSERT returns from the test and would leave the
  // directory behind. Both results are already loaded by then.
  std::filesystem::remove_all(dir);

  ASSERT_TRUE(armed.ok()) << armed.error;
  EXPECT_EQ(armed.model->name, "armed");
  // Body and Arm from the base plus Hand make three joints. Hand has no parts, so the third mesh
  // comes from the gun material, next to red and grey.
  EXPECT_EQ(armed.model->joints.size(), 3u);
  EXPECT_EQ(armed.model->meshes.size(), 3u);
  ASSERT_FALSE(orphan.ok());
  // The base is written without an extension, and the message must name the file that was looked
  // for.
  EXPECT_NE(orphan.error.find("nothing.json"), std::string::npos) << orphan.error;
}

}  // namespace
