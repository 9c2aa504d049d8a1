#pragma once
// Process-wide state (the save record, the game manager, the settings assets, shared values,
// session-wide events) lives in one context instead of in statics. The world holds one; a test
// gets a fresh one with its world (or with a bare `engine::Context context;`), so nothing leaks
// from one test into the next and nothing is reset by hand. Game code keeps its way in, X::Instance()
// or a static handle below, and both resolve through Context::Current().
//
// Adding a process-wide instance:
//  - a lazily created object: `static X& Instance() { return engine::Context::Current().GetOrCreate<X>(); }`
//    (or GetOrCreate<X>(factory) when making one takes more than `new X()`);
//  - a replaceable shared record: `static inline engine::ContextPtr<X> Instance;`
//  - a value or an event: `static inline engine::ContextValue<T> Name{default};`
//  - the one component of its kind a world registers: `static inline engine::ContextRef<X> Instance;`
//    (engine/core/ContextRef.h).
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Context {
 public:
  Context();
  // Entries go in the reverse order of their creation, while this context is still current.
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The innermost live context; the process's own when none is alive (developer commands, tools).
  // Inline: every handle of game code resolves through it, many times a frame.
  static Context& Current() { return current_ != nullptr ? *current_ : Process(); }

  // The entry of a type, null until created or set.
  template <class T>
  T* Find() const {
    return static_cast<T*>(Entry(TypeSlot<T>()).get());
  }
  template <class T>
  std::shared_ptr<T> Shared() const {
    return std::static_pointer_cast<T>(Entry(TypeSlot<T>()));
  }
  template <class T>
  void Set(std::shared_ptr<T> value) {
    Store(TypeSlot<T>(), std::static_pointer_cast<void>(std::move(value)));
  }
  // Made on first use; make() returns a std::unique_ptr<T> or std::shared_ptr<T>. It is stored only
  // once make() has returned, so a factory that reaches the instance again sees none yet.
  template <class T, class Make>
  T& GetOrCreate(Make make) {
    if (T* existing = Find<T>()) return *existing;
    std::shared_ptr<T> made(make());
    T* raw = made.get();
    Set<T>(std::move(made));
    return *raw;
  }
  template <class T>
  T& GetOrCreate() {
    return GetOrCreate<T>([] { return std::make_shared<T>(); });
  }

  // Slots: one per type, one per static handle.
  static std::size_t NewSlot();
  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NewSlot();
    return slot;
  }
  const std::shared_ptr<void>& Entry(std::size_t slot) const {
    return slot < entries_.size() ? entries_[slot] : None();
  }
  void Store(std::size_t slot, std::shared_ptr<void> value);

 private:
  struct Detached {};
  // The process's fallback: never on the stack of live contexts.
  explicit Context(Detached) {}
  static Context& Process();
  static const std::shared_ptr<void>& None();

  // The top of the stack of live contexts, kept beside it so that Current() needs no call.
  static inline Context* current_ = nullptr;

  std::vector<std::shared_ptr<void>> entries_;
  std::vector<std::size_t> creationOrder_;
};

// A static handle to a shared record held by the current context; reads as a std::shared_ptr<T>.
template <class T>
class ContextPtr {
 public:
  T* get() const { return static_cast<T*>(Context::Current().Entry(slot_).get()); }
  std::shared_ptr<T> shared() const { return std::static_pointer_cast<T>(Context::Current().Entry(slot_)); }
  operator std::shared_ptr<T>() const { return shared(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ContextPtr& operator=(std::shared_ptr<T> value) {
    Context::Current().Store(slot_, std::static_pointer_cast<void>(std::move(value)));
    return *this;
  }
  void reset() { *this = nullptr; }
  friend bool operator==(const ContextPtr& p, std::nullptr_t) { return !p; }

 private:
  std::size_t slot_ = Context::NewSlot();
};

// A static value (or event) held by the current context; starts at its default in every context.
template <class T>
class ContextValue {
 public:
  ContextValue() = default;
  template <class... A>
  explicit ContextValue(A&&... initial) : initial_(std::forward<A>(initial)...) {}

  T& get() const {
    Context& c = Context::Current();
    if (void* held = c.Entry(slot_).get()) return *static_cast<T*>(held);
    auto made = std::make_shared<T>(initial_);
    T& ref = *made;
    c.Store(slot_, std::static_pointer_cast<void>(std::move(made)));
    return ref;
  }
  operator T&() const { return get(); }
  T* operator->() const { return &get(); }
  template <class V>
  ContextValue& operator=(V&& value) {
    get() = std::forward<V>(value);
    return *this;
  }
  ContextValue& operator=(const ContextValue&) = delete;
  friend bool operator==(const ContextValue& a, const T& b) { return a.get() == b; }

 private:
  T initial_{};
  std::size_t slot_ = Context::NewSlot();
};

}  // namespace engine
