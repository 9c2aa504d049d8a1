#pragma once
// What a record is: a type listing its fields once, in declaration order, through Fields(visitor), and
// the math types that visit like records (see Record.h for how records are written and read).
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace record_detail {

struct ProbeVisitor {
  template <class F>
  void operator()(const char*, F&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace record_detail

// Anything with a Fields(visitor) member.
template <class T>
concept Record = requires(T& t, record_detail::ProbeVisitor& v) {
  t.Fields(v);
};

// The math types visit like records, so that they nest as JSON objects.
template <class V>
void VisitFields(V& v, Vector2& p) {
  v("x", p.x);
  v("y", p.y);
}
template <class V>
void VisitFields(V& v, Vector3& p) {
  v("x", p.x);
  v("y", p.y);
  v("z", p.z);
}
template <class V>
void VisitFields(V& v, Quaternion& q) {
  v("x", q.x);
  v("y", q.y);
  v("z", q.z);
  v("w", q.w);
}
template <class V>
void VisitFields(V& v, Color& c) {
  v("r", c.r);
  v("g", c.g);
  v("b", c.b);
  v("a", c.a);
}
template <class V, Record T>
void VisitFields(V& v, T& r) {
  r.Fields(v);
}

// A type written as a JSON object: a record or one of the math types.
template <class T>
concept FieldGroup = requires(T& t, record_detail::ProbeVisitor& v) {
  VisitFields(v, t);
};

namespace record_detail {

// Anything below FLT_MAX plus half an ulp rounds to a finite float (3.4028235e+38 is FLT_MAX).
inline constexpr double kFloatLimit = 0x1.ffffffp127;

}  // namespace record_detail

}  // namespace engine
