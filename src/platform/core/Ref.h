#pragma once
// The only way one scene object holds another. A Ref is weak: once its target is destroyed it
// reads as empty, and dereferencing an empty Ref throws MissingReference, which the engine
// catches at the callback boundary so that a missing scene reference fails one callback only.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& field)
      : std::runtime_error("missing reference '" + field + "'"), field_(field) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  // The field name is only used to say what is missing.
  explicit Ref(const char* fieldName) : name_(fieldName) {}
  Ref(T* target) { Set(target); }   // NOLINT: implicit on purpose, Refs are assigned like pointers
  Ref(T& target) { Set(&target); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    Set(other.get());
  }

  Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_), name_(other.name_) {}
  // Assigning keeps this field's name: it names the field, not the target.
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    token_ = other.token_;
    return *this;
  }
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }
  Ref& operator=(T& target) {
    Set(&target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // The target, or nullptr when unset or destroyed. Never throws.
  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  bool IsSet() const { return get() != nullptr; }

  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const {
    T* p = get();
    if (!p) throw MissingReference(name_ ? name_ : "(unnamed)");
    return *p;
  }

  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  const char* name() const { return name_ ? name_ : "(unnamed)"; }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  void Set(T* target) {
    ptr_ = target;
    if (target)
      token_ = static_cast<const Object*>(target)->token();
    else
      token_.reset();
  }

  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
  const char* name_ = nullptr;
};

}  // namespace engine
