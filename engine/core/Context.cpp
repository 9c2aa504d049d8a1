#include "engine/core/Context.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Context*>& Stack() {
  static std::vector<Context*> stack;
  return stack;
}

}  // namespace

Context::Context() {
  Stack().push_back(this);
  current_ = this;
}

Context::~Context() {
  // Reverse creation order: the game manager goes before the records it was made from. An entry's
  // destructor may still read the others, so each goes while the rest stay; one it makes on the way
  // joins the end of the list and goes next.
  while (!creationOrder_.empty()) {
    const std::size_t slot = creationOrder_.back();
    creationOrder_.pop_back();
    std::shared_ptr<void> gone = std::move(entries_[slot]);
    gone.reset();
  }
  entries_.clear();
  auto& stack = Stack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  current_ = stack.empty() ? nullptr : stack.back();
}

Context& Context::Process() {
  // Never destroyed: statics of other files may still ask for it while the process exits.
  static Context* process = new Context(Detached{});
  return *process;
}

std::size_t Context::NewSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

const std::shared_ptr<void>& Context::None() {
  static const std::shared_ptr<void> none;
  return none;
}

void Context::Store(std::size_t slot, std::shared_ptr<void> value) {
  if (slot >= entries_.size()) entries_.resize(slot + 1);
  if (std::find(creationOrder_.begin(), creationOrder_.end(), slot) == creationOrder_.end())
    creationOrder_.push_back(slot);
  std::shared_ptr<void> previous = std::move(entries_[slot]);
  entries_[slot] = std::move(value);
}

}  // namespace engine
