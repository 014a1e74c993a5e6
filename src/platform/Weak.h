#pragma once
// Weak references for anything that can outlive its target (tweens, routines, delayed calls,
// pools): a stale reference reads as null instead of being followed.
#include <memory>

namespace Platform {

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
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* ptr, std::shared_ptr<LifeToken> token) : ptr_(ptr), token_(std::move(token)) {}
  template <class U>
  Weak(const Weak<U>& other) : ptr_(other.Raw()), token_(other.TokenPtr()) {}

  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Expired() const { return Get() == nullptr; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  // Identity comparison that works also after expiry (e.g. to cancel by object).
  bool Is(const void* p) const { return ptr_ == p; }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& TokenPtr() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace Platform
