/*
 * Keeps the per-key lists in creation order through Add, Move and Remove, and drops a list once it
 * empties. Calls for the unlisted key change nothing.
 */
#include "platform/core/ObjectIndex.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace engine {

const std::vector<SceneObject*>& ObjectIndex::Of(std::string_view key) const {
  static const std::vector<SceneObject*> none;
  auto it = lists_.find(key);
  return it == lists_.end() ? none : it->second;
}

void ObjectIndex::Add(const std::string& key, SceneObject& o) {
  // Appending without a search keeps the order only because o is the newest object.
  if (Lists(key)) lists_[key].push_back(&o);
}

bool ObjectIndex::Move(SceneObject& o, const std::string& from, const std::string& to) {
  if (Lists(from)) {
    auto it = lists_.find(from);
    if (it == lists_.end()) return false;
    auto& old = it->second;
    auto at = std::find(old.begin(), old.end(), &o);
    // Fails before the new list is touched, so a false result leaves the index unchanged.
    if (at == old.end()) return false;
    old.erase(at);
    if (old.empty()) lists_.erase(it);
  }
  if (!Lists(to)) return true;
  auto& now = lists_[to];
  // A moved object may be older than those already listed: order 5 joining 2, 4, 9 goes before 9.
  now.insert(std::upper_bound(now.begin(), now.end(), &o,
                              [](const SceneObject* a, const SceneObject* b) {
                                return a->creationOrder() < b->creationOrder();
                              }),
             &o);
  return true;
}

void ObjectIndex::Remove(const std::string& key, SceneObject& o) {
  if (!Lists(key)) return;
  auto it = lists_.find(key);
  if (it == lists_.end()) return;
  std::erase(it->second, &o);
  if (it->second.empty()) lists_.erase(it);
}

}  // namespace engine
