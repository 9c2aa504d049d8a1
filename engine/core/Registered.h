#pragma once
// The live components of one kind, kept as they are made and freed, so that an observer (the
// autoplay bot, a benchmark) reads them without scanning every object of the scene. A kind opts in
// by deriving from Registered<Kind>. The list is held by the context the component was made in, so
// one test's or one run's objects never show up in the next.
#include <memory>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

template <class T>
class Registered {
 public:
  // Every T made and not yet freed, in creation order. A destroyed one stays until the end of its
  // frame, as its memory does: callers check IsAlive() (or use Active()).
  static std::vector<T*> All() {
    std::vector<T*> out;
    if (const List* list = Context::Current().Find<List>()) {
      out.reserve(list->items.size());
      for (Registered* item : list->items) out.push_back(static_cast<T*>(item));
    }
    return out;
  }
  // The ones a scan of the active scene objects would find: alive, enabled, on an active object.
  static std::vector<T*> Active() {
    std::vector<T*> out = All();
    std::erase_if(out, [](T* t) { return !t->IsAlive() || !t->enabled() || !t->gameObject().activeInHierarchy(); });
    return out;
  }

 protected:
  Registered() : list_(TheList()) { list_->items.push_back(this); }
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;
  ~Registered() { std::erase(list_->items, this); }

 private:
  struct List {
    std::vector<Registered*> items;
  };
  static std::shared_ptr<List> TheList() {
    Context& context = Context::Current();
    if (!context.Find<List>()) context.Set(std::make_shared<List>());
    return context.Shared<List>();
  }

  std::shared_ptr<List> list_;
};

}  // namespace engine
