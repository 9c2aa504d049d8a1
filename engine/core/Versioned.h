#pragma once
// A field that reads and assigns like a plain value, and whose writes of a different value advance
// one process-wide count. A system that mirrors many such fields (the physics mirrors colliders'
// shapes and objects' static flags) can then tell "none of them changed" from one number instead
// of reading them all. Values are compared bit for bit, so any change counts.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class VersionedFields {
 public:
  static std::uint64_t version() { return count_.load(std::memory_order_relaxed); }
  static void Bump() { count_.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::uint64_t> count_{0};
};

template <class T>
class Versioned {
  static_assert(std::is_trivially_copyable_v<T>, "compared bit for bit");

 public:
  Versioned() = default;
  Versioned(const T& v) : value_(v) {}  // NOLINT: reads like the plain field it stands for
  Versioned& operator=(const T& v) {
    if (std::memcmp(&v, &value_, sizeof(T)) != 0) {
      value_ = v;
      VersionedFields::Bump();
    }
    return *this;
  }
  Versioned& operator=(const Versioned& o) { return *this = o.value_; }
  Versioned(const Versioned& o) : value_(o.value_) {}

  operator const T&() const { return value_; }  // NOLINT
  const T& get() const { return value_; }

 private:
  T value_{};
};

}  // namespace engine
