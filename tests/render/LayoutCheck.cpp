/*
 * Turns a labels file into boxes and reports where they collide, spill or leave the window.
 * ParseLayout sorts the boxes by draw order, and CheckLayout relies on that order to tell which
 * box lies over another. It first marks the panels able to hide others, then the hidden boxes, and
 * last looks for faults among the rest. Object paths tell the parts of one widget from strangers.
 */
#include "tests/render/LayoutCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace screencheck {
namespace {

constexpr int kSlack = 1;                // pixels of overlap or overhang forgiven (anti-aliasing, rounding)
constexpr int kCoverAlpha = 128;         // a panel at least this opaque hides what lies under it
constexpr double kBackdropShare = 0.5;   // of the window's area: backdrops and dimmers

// The prefix must end at a slash: "Root#0/Panel#2" holds "Root#0/Panel#2/Label#0" but not
// "Root#0/Panel#20". No path is its own ancestor, and the length test keeps b[a.size()] in range.
bool IsAncestor(const std::string& a, const std::string& b) {
  return b.size() > a.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == '/';
}

bool Related(const LayoutBox& a, const LayoutBox& b) { return IsAncestor(a.path, b.path) || IsAncestor(b.path, a.path); }

// Zero when the boxes touch, negative across a gap: 0 to 10 and 8 to 20 give 2, 0 to 10 and 12 to
// 20 give -2.
int OverlapX(const LayoutBox& a, const LayoutBox& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
}
int OverlapY(const LayoutBox& a, const LayoutBox& b) {
  return std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
}

bool Contains(const LayoutBox& outer, const LayoutBox& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

const char* KindName(LayoutBox::Kind k) {
  return k == LayoutBox::Kind::Label ? "label" : k == LayoutBox::Kind::Button ? "button" : "image";
}

std::string Describe(const LayoutBox& b) {
  return std::string(KindName(b.kind)) + " \"" + b.name + "\" (" + std::to_string(b.x) + "," + std::to_string(b.y) +
         " " + std::to_string(b.width) + "x" + std::to_string(b.height) + ")";
}

}  // namespace

bool ParseLayout(const std::string& text, LayoutFrame& out, std::string& error) {
  // With exceptions switched off, malformed text yields a discarded value, which the next test
  // turns into an error.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("labels") || !doc["labels"].is_array() ||
      !doc.contains("widgets") || !doc["widgets"].is_array()) {
    error = "not a labels file with widgets";
    return false;
  }
  // Clears what an earlier call left; on the failure above, out is untouched.
  out = {};
  out.width = doc.value("width", 0), out.height = doc.value("height", 0);
  auto read = [&](const nlohmann::json& e, LayoutBox::Kind kind) {
    if (!e.is_object() || e.value("worldSpace", false)) return;
    LayoutBox b;
    b.kind = kind;
    b.name = kind == LayoutBox::Kind::Label ? e.value("text", "") : e.value("object", "");
    b.path = e.value("path", "");
    b.x = e.value("x", 0), b.y = e.value("y", 0), b.width = e.value("width", 0), b.height = e.value("height", 0);
    // Without a four-part colour the box keeps alpha 255 and counts as opaque.
    if (e.contains("color") && e["color"].is_array() && e["color"].size() == 4 && e["color"][3].is_number())
      b.alpha = e["color"][3].get<int>();
    b.order = e.value("order", 0);
    out.boxes.push_back(std::move(b));
  };
  for (const auto& l : doc["labels"]) read(l, LayoutBox::Kind::Label);
  // Anything that is not a button is treated as an image.
  for (const auto& w : doc["widgets"])
    if (w.is_object()) read(w, w.value("kind", "") == "button" ? LayoutBox::Kind::Button : LayoutBox::Kind::Image);
  // Labels and widgets were read one after the other; sorting merges them into one back-to-front
  // list.
  std::sort(out.boxes.begin(), out.boxes.end(), [](const LayoutBox& a, const LayoutBox& b) { return a.order < b.order; });
  return true;
}

std::vector<std::string> CheckLayout(const LayoutFrame& frame) {
  std::vector<std::string> faults;
  const double area = static_cast<double>(frame.width) * frame.height;
  auto backdrop = [&](const LayoutBox& b) {
    return b.kind == LayoutBox::Kind::Image && static_cast<double>(b.width) * b.height >= kBackdropShare * area;
  };
  // One pixel inside is enough, so a box cut by the edge still counts as on screen and is reported
  // below.
  auto onScreen = [&](const LayoutBox& b) {
    return b.x + b.width > 0 && b.y + b.height > 0 && b.x < frame.width && b.y < frame.height;
  };
  const std::vector<LayoutBox>& all = frame.boxes;  // back to front
  // Panels that hide what they cover: backdrops, and dialogs (a panel with a button of its own,
  // as it asks for a choice). A notice or a lone image over a label does not hide it; it is a fault.
  std::vector<bool> cover(all.size(), false), hidden(all.size(), false);
  for (std::size_t j = 0; j < all.size(); ++j) {
    if (all[j].kind != LayoutBox::Kind::Image || all[j].alpha < kCoverAlpha) continue;
    cover[j] = backdrop(all[j]);
    // Looks for a button of the panel's own among the boxes drawn after it, stopping at the first.
    for (std::size_t k = j + 1; k < all.size() && !cover[j]; ++k)
      cover[j] = all[k].kind == LayoutBox::Kind::Button && IsAncestor(all[j].path, all[k].path);
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Boxes wholly outside, such as a notice waiting to slide in, are no fault.
    if (!onScreen(all[i])) hidden[i] = true;
    // Only a later box can hide this one, and only by containing it entirely.
    for (std::size_t j = i + 1; j < all.size() && !hidden[i]; ++j)
      if (cover[j] && !Related(all[i], all[j]) && Contains(all[j], all[i])) hidden[i] = true;
  }
  int readable = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const LayoutBox& a = all[i];
    // Backdrops are not examined themselves, but still take part below as the box on top.
    if (hidden[i] || backdrop(a)) continue;
    if (a.kind != LayoutBox::Kind::Image) ++readable;
    if (a.x < -kSlack || a.y < -kSlack || a.x + a.width > frame.width + kSlack ||
        a.y + a.height > frame.height + kSlack)
      faults.push_back(Describe(a) + " is cut off at the window's edge");
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const LayoutBox& b = all[j];
      if (hidden[j] || Related(a, b)) continue;
      const bool images = a.kind == LayoutBox::Kind::Image && b.kind == LayoutBox::Kind::Image;
      // Images may stack, except where an opaque backdrop covers one in part; had it covered the
      // image wholly, the image would be hidden already.
      if (images && !(backdrop(b) && b.alpha >= kCoverAlpha)) continue;
      if (backdrop(b) && b.alpha < kCoverAlpha) continue;  // a faint tint over the view
      // Both directions must exceed the slack: 1 pixel passes, 2 by 2 is reported.
      if (OverlapX(a, b) > kSlack && OverlapY(a, b) > kSlack)
        faults.push_back(Describe(a) + " and " + Describe(b) + " overlap");
    }
    if (a.kind == LayoutBox::Kind::Label) {
      // The nearest button the label belongs to.
      const LayoutBox* owner = nullptr;
      // The longest ancestor path is the innermost button.
      for (const LayoutBox& b : all)
        if (b.kind == LayoutBox::Kind::Button && IsAncestor(b.path, a.path) &&
            (!owner || b.path.size() > owner->path.size()))
          owner = &b;
      // The pair loop skips related boxes, so a label outgrowing its own button is caught only
      // here.
      if (owner && (a.x < owner->x - kSlack || a.y < owner->y - kSlack ||
                    a.x + a.width > owner->x + owner->width + kSlack ||
                    a.y + a.height > owner->y + owner->height + kSlack))
        faults.push_back(Describe(a) + " spills out of its " + Describe(*owner));
    }
  }
  // A frame under a fade, or one that drew nothing, would pass every test above.
  if (readable == 0) faults.push_back("no label or button is visible");
  return faults;
}

}  // namespace screencheck
