#pragma once
// The crowds the benchmarks share: a fight of n enemy fighters closing in on the player's
// fighter, and the shipped city's streets with a given number of cars and people.
#include <cmath>
#include <string>

#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/melee/EnemyFighter.h"
#include "platform/melee/MeleeFighter.h"
#include "scenes/CityContent.h"
#include "scenes/Content.h"
#include "scenes/StreetLifeBuilder.h"
#include "scenes/WorldBuilders.h"
#include "state/GameConstants.h"

namespace benchscenes {

// The player's fighter (it never dies) at the origin and n enemy fighters on a ring of 10 u.
inline void Fight(int n) {
  auto& f = engine::Scene::Create("Bat3rdPerson Instance");
  f.SetTag("Player");
  auto& fighter = f.Add<engine::MeleeFighter>();
  fighter.maxHealth = fighter.health = 1e9f;
  for (int i = 0; i < n; ++i) {
    auto& e = engine::Scene::Create("Thug" + std::to_string(i));
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    e.transform().SetPosition({std::sin(a) * 10.f, 0.f, std::cos(a) * 10.f});
    e.Add<engine::EnemyFighter>();
  }
}

// A fresh engine with the shipped city's streets, level 1's, with this many cars and people
// (people < 0: the content's number).
inline game::StreetLifeParts Streets(int cars, int people = -1) {
  engine::Engine::Get().ResetForTests();
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  game::GameConstants::currentLevel = 1;
  game::ContentError error;
  auto city = game::ParseCity(game::Content::File("city.json"), "city.json", error);
  city->traffic.cars = cars;
  if (people >= 0) city->traffic.pedestrians = people;
  engine::Scene::BuildScope scope;
  engine::SceneObject& env = game::BuildCity(*city);
  return game::BuildStreetLife(env, *city, city->traffic);
}

}  // namespace benchscenes
