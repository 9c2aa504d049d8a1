#pragma once
// Where the run's one instance of an outside service is held: per context, so each test world
// starts with none; made as the simulated one on first use unless a test installed a double.
#include <memory>

#include "engine/core/Context.h"

namespace services {

template <class Interface, class Simulated>
class ServiceSlot {
 public:
  Interface& Get() const {
    std::shared_ptr<Interface>& service = held_;
    if (!service) service = std::make_shared<Simulated>();
    return *service;
  }
  Interface* Current() const { return held_.get().get(); }
  void Install(std::shared_ptr<Interface> service) const { held_.get() = std::move(service); }
  void Reset() const { held_.get().reset(); }

 private:
  engine::ContextValue<std::shared_ptr<Interface>> held_;
};

}  // namespace services
