/*
 * Numbers objects from 1 in construction order and darkens their lifeline on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : lifeline_(std::make_shared<Lifeline>()), instanceId_(nextInstanceId++) {}
Object::~Object() { lifeline_->alive = false; }

}  // namespace engine
