#pragma once
// Multicast event. Handlers are added and removed by identity: a member function bound to its
// object (so that a handler can remove itself, also from inside its own call), or a token
// returned for a plain callable. A handler removed while the event runs is not called; one added
// while it runs waits for the next invocation.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Token = std::uint64_t;

  template <class C>
  void Add(C* obj, void (C::*method)(Args...)) {
    Handler h;
    h.object = obj;
    h.methodKey = KeyOf(method);
    h.fn = [obj, method](Args... args) { (obj->*method)(args...); };
    h.token = nextToken_++;
    handlers_.push_back(std::move(h));
  }

  template <class C>
  void Remove(C* obj, void (C::*method)(Args...)) {
    const std::string key = KeyOf(method);
    for (auto& h : handlers_) {
      if (!h.removed && h.object == obj && h.methodKey == key) {
        h.removed = true;  // one registration per Remove, as multicast delegates do
        break;
      }
    }
    Compact();
  }

  template <class C>
  bool Contains(C* obj, void (C::*method)(Args...)) const {
    const std::string key = KeyOf(method);
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Handler& h) { return !h.removed && h.object == obj && h.methodKey == key; });
  }

  Token Add(std::function<void(Args...)> fn) {
    Handler h;
    h.fn = std::move(fn);
    h.token = nextToken_++;
    handlers_.push_back(std::move(h));
    return h.token;
  }

  void Remove(Token token) {
    for (auto& h : handlers_)
      if (h.token == token) h.removed = true;
    Compact();
  }

  void Clear() {
    for (auto& h : handlers_) h.removed = true;
    Compact();
  }

  bool empty() const { return Count() == 0; }
  int Count() const {
    return static_cast<int>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.removed; }));
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = handlers_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (handlers_[i].removed) continue;
      auto fn = handlers_[i].fn;  // the vector may grow during the call
      fn(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Handler {
    const void* object = nullptr;
    std::string methodKey;
    std::function<void(Args...)> fn;
    Token token = 0;
    bool removed = false;
  };

  template <class M>
  static std::string KeyOf(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  void Compact() {
    if (depth_ > 0) return;
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
  }

  std::vector<Handler> handlers_;
  Token nextToken_ = 1;
  int depth_ = 0;
};

}  // namespace engine
