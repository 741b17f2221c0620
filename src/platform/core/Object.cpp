/*
 * Gives each object the next id, from 1, and its own token.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextId = 1;
}

Object::Object() : id_(nextId++), token_(std::make_shared<int>(0)) {}
Object::~Object() = default;

}  // namespace engine
