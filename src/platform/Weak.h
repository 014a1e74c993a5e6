#pragma once
// Weak references for anything that can outlive its target (tweens, routines, delayed calls,
// pools): a stale reference reads as null instead of being followed.
#include <memory>

namespace Platform {

// Shared between an object and the weak references to it.
struct LifeToken {
  bool alive = true;
};

// Owned by every object that can be referenced weakly; flips to dead when the object goes.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  ~Lifetime() { token_->alive = false; }
  Lifetime(const Lifetime&) : token_(std::make_shared<LifeToken>()) {}
  // An object keeps its own identity when another is assigned to it, so there is nothing to copy
  // and self-assignment is harmless.
  Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  // What a weak reference to the owner holds.
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A pointer to T that reads null once T's Lifetime has ended.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  // To `ptr`, alive while `token` is (the target's Lifetime::Token()).
  Weak(T* ptr, std::shared_ptr<LifeToken> token) : ptr_(ptr), token_(std::move(token)) {}
  // From a reference to a derived class.
  template <class U>
  Weak(const Weak<U>& other) : ptr_(other.Raw()), token_(other.TokenPtr()) {}

  // The target, or null once it is gone.
  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The target is gone (or there never was one).
  bool Expired() const { return Get() == nullptr; }
  // Lets go of the target.
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // Identity comparison that works also after expiry (e.g. to cancel by object).
  bool Is(const void* p) const { return ptr_ == p; }

  // The pointer as stored, unchecked: for identity only, never to follow.
  T* Raw() const { return ptr_; }
  // The target's token, for a reference of another type to the same object.
  const std::shared_ptr<LifeToken>& TokenPtr() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace Platform
