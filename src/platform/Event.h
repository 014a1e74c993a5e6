#pragma once
// The callback list used for notices between components: add, remove, raise in order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; the id removes it again.
  HandlerId Add(Handler h) {
    HandlerId id = ++nextId_;
    handlers_.push_back({id, std::move(h)});
    return id;
  }
  HandlerId operator+=(Handler h) { return Add(std::move(h)); }
  // Removes the handler added with `id`; false when there is none.
  bool Remove(HandlerId id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](auto& e) { return e.id == id; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
  }
  // Removes every handler.
  void Clear() { handlers_.clear(); }
  // No handler is added.
  bool Empty() const { return handlers_.empty(); }
  // How many handlers are added.
  std::size_t Count() const { return handlers_.size(); }

  // Calls every handler in the order added. Handlers added during the raise wait for the next
  // one; a handler removed during the raise is not called.
  void Raise(Args... args) {
    auto snapshot = handlers_;
    for (auto& e : snapshot) {
      bool stillThere = std::any_of(handlers_.begin(), handlers_.end(), [&](auto& h) { return h.id == e.id; });
      if (stillThere && e.fn) e.fn(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    HandlerId id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  HandlerId nextId_ = 0;
};

}  // namespace Platform
