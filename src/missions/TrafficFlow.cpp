#include "missions/TrafficFlow.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game {
namespace {

constexpr float kCell = 20.f;
// The longest body's half length (a truck's is 5.25): how far a neighbour's centre can lie
// beyond the part of it that is in the way.
constexpr float kLongestHalf = 6.f;
// Sideways and lengthwise room a car keeps round its body on its way ahead, and round its way
// through a junction (sampled a unit apart, turning at the corners between samples).
constexpr float kClearAcross = 0.3f, kClearAlong = 0.5f;
constexpr float kPassageClear = 0.75f;
// A way through a junction reaches at most this many unit steps (a truck turning in one).
constexpr int kPassageSteps = 80;
// A car waiting for a holder asks again once the holder is this many steps further through.
constexpr std::size_t kRecheckAfter = 2;

std::int64_t Key(std::int64_t x, std::int64_t z) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << 32 ^
                                   static_cast<std::uint32_t>(z));
}

bool Meet(const std::vector<Footprint>& a, const std::vector<Footprint>& b) {
  for (const Footprint& fa : a) {
    const Footprint grown = fa.Grown(kPassageClear, kPassageClear);
    for (const Footprint& fb : b)
      if (grown.Overlaps(fb)) return true;
  }
  return false;
}

}  // namespace

void TrafficFlow::AddCar(engine::SplineMove& move, const glm::vec2& size) {
  Car c;
  c.move = move;
  c.half = size * 0.5f;
  c.cruise = move.speed;
  cars_.push_back(std::move(c));
}

std::int64_t TrafficFlow::Cell(const glm::vec2& p) const {
  return Key(static_cast<std::int64_t>(std::floor(p.x / kCell)),
             static_cast<std::int64_t>(std::floor(p.y / kCell)));
}

std::int64_t TrafficFlow::JunctionOf(const Footprint& f) const {
  if (!(pitch > 0.f)) return kNoJunction;
  const float kx = std::round(f.centre.x / pitch - 0.5f), kz = std::round(f.centre.y / pitch - 0.5f);
  const float cx = (kx + 0.5f) * pitch, cz = (kz + 0.5f) * pitch, e = JunctionHalf();
  const glm::vec4 b = f.Bounds();
  if (b.z <= cx - e || b.x >= cx + e || b.w <= cz - e || b.y >= cz + e) return kNoJunction;
  return Key(static_cast<std::int64_t>(kx), static_cast<std::int64_t>(kz));
}

glm::vec2 TrafficFlow::JunctionCentre(std::int64_t key) const {
  const auto kx = static_cast<std::int32_t>(static_cast<std::uint64_t>(key) >> 32);
  const auto kz = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
  return {(static_cast<float>(kx) + 0.5f) * pitch, (static_cast<float>(kz) + 0.5f) * pitch};
}

void TrafficFlow::Neighbours(const glm::vec2& at, float radius, std::vector<int>& out) const {
  out.clear();
  const auto x0 = static_cast<std::int64_t>(std::floor((at.x - radius) / kCell));
  const auto x1 = static_cast<std::int64_t>(std::floor((at.x + radius) / kCell));
  const auto z0 = static_cast<std::int64_t>(std::floor((at.y - radius) / kCell));
  const auto z1 = static_cast<std::int64_t>(std::floor((at.y + radius) / kCell));
  for (std::int64_t x = x0; x <= x1; ++x)
    for (std::int64_t z = z0; z <= z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
}

bool TrafficFlow::Live(const Car& c) const {
  const engine::SplineMove* m = c.move.get();
  return m && m->isActiveAndEnabled();
}

void TrafficFlow::Release(int car) {
  Car& c = cars_[static_cast<std::size_t>(car)];
  if (c.junction != kNoJunction) {
    auto& hs = holders_[c.junction];
    hs.erase(std::remove(hs.begin(), hs.end(), car), hs.end());
  }
  c.junction = kNoJunction;
  c.inside = false;
  c.passage.clear();
}

void TrafficFlow::Passage(int car, std::int64_t junction, std::vector<Footprint>& out) const {
  const Car& c = cars_[static_cast<std::size_t>(car)];
  out.clear();
  out.push_back(bodies_[static_cast<std::size_t>(car)]);
  std::vector<engine::SplineMove::Pose> poses;
  c.move->PosesAhead(1.f, kPassageSteps, poses);
  bool inside = JunctionOf(out.back()) == junction;
  for (const auto& pose : poses) {
    const Footprint f = Footprint::At(pose.position, pose.heading, c.half);
    const bool touches = JunctionOf(f) == junction;
    if (inside && !touches) break;
    inside = inside || touches;
    out.push_back(f);
  }
}

bool TrafficFlow::Request(int car, std::int64_t junction) {
  Car& c = cars_[static_cast<std::size_t>(car)];
  auto& hs = holders_[junction];
  // Still waiting for the same car, which has not got much further: the answer is the same.
  if (c.blockedAt == junction && std::find(hs.begin(), hs.end(), c.blockedBy) != hs.end() &&
      cars_[static_cast<std::size_t>(c.blockedBy)].passage.size() + kRecheckAfter > c.blockedWay)
    return false;
  std::vector<Footprint> way;
  Passage(car, junction, way);
  for (int h : hs)
    if (h != car && Meet(way, cars_[static_cast<std::size_t>(h)].passage)) {
      c.blockedBy = h;
      c.blockedAt = junction;
      c.blockedWay = cars_[static_cast<std::size_t>(h)].passage.size();
      return false;
    }
  c.blockedBy = -1;
  c.blockedAt = kNoJunction;
  // Room to get through and out: nobody else standing on the way (a queue beyond the
  // junction, a car ahead not yet clear of it).
  std::vector<int> near;
  Neighbours(JunctionCentre(junction), JunctionHalf() + 2.f * kLongestHalf, near);
  for (int j : near) {
    if (j == car || std::find(hs.begin(), hs.end(), j) != hs.end()) continue;
    const Footprint& other = bodies_[static_cast<std::size_t>(j)];
    for (const Footprint& f : way)
      if (f.Overlaps(other)) return false;
  }
  Release(car);
  c.junction = junction;
  c.inside = false;
  c.passage = std::move(way);
  hs.push_back(car);
  return true;
}

float TrafficFlow::Speed(int car) {
  Car& c = cars_[static_cast<std::size_t>(car)];
  const Footprint& body = bodies_[static_cast<std::size_t>(car)];
  c.move->PosesAhead(1.f, static_cast<int>(kLookAhead), poses_);
  Neighbours(body.centre, kLookAhead + body.half.y + kLongestHalf, near_);
  float free = kLookAhead;
  std::int64_t entering = kNoJunction;
  float toEntry = 0.f;
  for (std::size_t k = 0; k < poses_.size(); ++k) {
    const Footprint ahead = Footprint::At(poses_[k].position, poses_[k].heading, c.half);
    const Footprint room = ahead.Grown(kClearAcross, kClearAlong);
    const float before = static_cast<float>(k);  // distance to the last clear pose
    bool hit = false;
    for (int j : near_)
      if (j != car && room.Overlaps(bodies_[static_cast<std::size_t>(j)])) {
        hit = true;
        break;
      }
    if (hit) {
      free = before;
      break;
    }
    if (entering == kNoJunction) {
      const std::int64_t z = JunctionOf(ahead);
      if (z != kNoJunction && z != c.junction) {
        entering = z;
        toEntry = before;
      }
    }
  }
  if (entering != kNoJunction && toEntry < free && !Request(car, entering)) free = toEntry;
  return c.cruise * std::clamp((free - kStopGap) / kBrakeRange, 0.f, 1.f);
}

void TrafficFlow::Update() {
  const std::size_t n = cars_.size();
  bodies_.resize(n);
  live_.assign(n, 0);
  for (auto& cell : cells_) cell.second.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Car& c = cars_[i];
    engine::SplineMove* m = c.move.get();
    // Taken off the streets: its junction is free. A car whose group is only switched off for
    // a while keeps its place and what it holds.
    if (!m || !m->gameObject().activeSelf()) {
      Release(static_cast<int>(i));
      continue;
    }
    if (!Live(c)) continue;
    live_[i] = 1;
    bodies_[i] = Footprint::At(m->transform().position(), m->transform().forward(), c.half);
    cells_[Cell(bodies_[i].centre)].push_back(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!live_[i]) continue;
    Car& c = cars_[i];
    const int car = static_cast<int>(i);
    // Out of the junction it held; in one it never asked for (it started there, or came back
    // on there): it holds that one, so nobody drives into it while it gets out.
    const std::int64_t now = JunctionOf(bodies_[i]);
    if (c.junction != kNoJunction) {
      if (now == c.junction)
        c.inside = true;
      else if (c.inside || now != kNoJunction)
        Release(car);
    }
    // What a holder has driven of its way through no longer stands in anyone's way.
    if (c.junction != kNoJunction) {
      auto& way = c.passage;
      std::size_t passed = 0;
      while (passed + 1 < way.size() &&
             glm::distance(way[passed + 1].centre, bodies_[i].centre) <
                 glm::distance(way[passed].centre, bodies_[i].centre))
        ++passed;
      if (passed > 0) way.erase(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(passed));
    }
    if (now != kNoJunction && c.junction != now) {
      c.junction = now;
      c.inside = true;
      Passage(car, now, c.passage);
      holders_[now].push_back(car);
    }
    engine::SplineMove& m = *c.move;
    if (!m.moving() || m.paused()) continue;
    m.ChangeSpeed(Speed(car));
  }
}

}  // namespace game
