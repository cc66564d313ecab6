#pragma once
// Checked, non-owning references. Every object and component owns a LifeToken; a Ref keeps a weak
// view of it, so a destroyed target reads as absent instead of dangling.
#include <cassert>
#include <memory>

namespace platform {

struct LifeToken {};

// Base of everything a Ref may point at.
class Referenceable {
 public:
  Referenceable() : token_(std::make_shared<LifeToken>()) {}
  Referenceable(const Referenceable&) : token_(std::make_shared<LifeToken>()) {}
  Referenceable& operator=(const Referenceable&) { return *this; }  // identity is never copied
  virtual ~Referenceable() = default;

  std::weak_ptr<LifeToken> lifeToken() const { return token_; }
  // Engine use only: the world calls this when the target is destroyed.
  void expireRefs() { token_.reset(); }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Referenceable*>(target)->lifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref to an absent target");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace platform
