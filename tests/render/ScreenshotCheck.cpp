#include "tests/render/ScreenshotCheck.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace screencheck {
namespace {

// Anti-aliased edges blend into the background; the strokes' cores match within this.
constexpr int kInkTolerance = 24;
constexpr int kOtherDistance = 80;

int Distance(const std::uint8_t* p, const std::uint8_t* c) {
  return std::max({std::abs(p[0] - c[0]), std::abs(p[1] - c[1]), std::abs(p[2] - c[2])});
}

}  // namespace

bool ParseList(const std::string& text, const char* key, bool required, std::vector<Label>& out, std::string& error) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("labels") || !doc["labels"].is_array()) {
    error = "labels file is not the window's label list";
    return false;
  }
  out.clear();
  if (!doc.contains(key) || !doc[key].is_array()) {
    if (required) error = std::string("labels file has no ") + key;
    return !required;
  }
  for (const auto& l : doc[key]) {
    if (!l.is_object()) continue;
    Label label;
    label.text = l.value("text", "");
    label.object = l.value("object", "");
    label.x = l.value("x", 0), label.y = l.value("y", 0);
    label.width = l.value("width", 0), label.height = l.value("height", 0);
    if (l.contains("color") && l["color"].is_array() && l["color"].size() == 4)
      for (int i = 0; i < 4; ++i)
        label.color[i] = static_cast<std::uint8_t>(std::clamp(l["color"][i].get<int>(), 0, 255));
    out.push_back(label);
  }
  return true;
}

bool ParseLabels(const std::string& text, std::vector<Label>& out, std::string& error) {
  return ParseList(text, "labels", true, out, error);
}

bool ParseWidgets(const std::string& text, std::vector<Label>& out, std::string& error) {
  return ParseList(text, "widgets", false, out, error);
}

bool LoadScreenshot(const std::string& pngPath, Screenshot& out, std::string& error) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(pngPath.c_str(), &w, &h, &n, 3);
  if (!data) {
    error = "cannot decode " + pngPath;
    return false;
  }
  out.width = w, out.height = h;
  out.rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  stbi_image_free(data);
  std::ifstream in(pngPath + ".labels.json");
  if (!in) {
    error = "no label list beside " + pngPath;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseLabels(ss.str(), out.labels, error) && ParseWidgets(ss.str(), out.widgets, error);
}

std::size_t CountDistinctColours(const Screenshot& shot) {
  std::unordered_set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
    seen.insert(static_cast<std::uint32_t>(shot.rgb[i]) << 16 | static_cast<std::uint32_t>(shot.rgb[i + 1]) << 8 |
                shot.rgb[i + 2]);
  return seen.size();
}

int LargestDifference(const Screenshot& a, const Screenshot& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return -1;
  int largest = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
  return largest;
}

LabelEvidence CheckLabel(const Screenshot& shot, const std::string& objectOrText) {
  LabelEvidence e;
  const Label* found = nullptr;
  for (const Label& l : shot.labels)
    if (l.object == objectOrText) {
      found = &l;
      break;
    }
  if (!found)
    for (const Label& l : shot.labels)
      if (l.text == objectOrText) {
        found = &l;
        break;
      }
  if (!found) return e;
  e.listed = true;
  e.text = found->text;
  const int x0 = std::max(0, found->x), y0 = std::max(0, found->y);
  const int x1 = std::min(shot.width, found->x + found->width), y1 = std::min(shot.height, found->y + found->height);
  e.inside = x1 - x0 >= 2 && y1 - y0 >= 2 && x0 == found->x && y0 == found->y && x1 == found->x + found->width &&
             y1 == found->y + found->height;
  if (x1 <= x0 || y1 <= y0) return e;
  std::size_t ink = 0, other = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p =
          &shot.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) *
                    3];
      const int d = Distance(p, found->color);
      if (d <= kInkTolerance)
        ++ink;
      else if (d >= kOtherDistance)
        ++other;
      ++total;
    }
  e.inkFraction = static_cast<double>(ink) / static_cast<double>(total);
  e.otherFraction = static_cast<double>(other) / static_cast<double>(total);
  return e;
}

PictureEvidence CheckPicture(const Screenshot& shot, const std::string& object) {
  PictureEvidence e;
  const auto found = std::find_if(shot.widgets.begin(), shot.widgets.end(),
                                  [&](const Label& w) { return w.object == object; });
  if (found == shot.widgets.end()) return e;
  e.listed = true;
  const int x0 = std::max(0, found->x), y0 = std::max(0, found->y);
  const int x1 = std::min(shot.width, found->x + found->width), y1 = std::min(shot.height, found->y + found->height);
  e.inside = x1 - x0 >= 2 && y1 - y0 >= 2;
  if (!e.inside) return e;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  std::size_t total = 0, commonest = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p =
          &shot.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) *
                    3];
      const std::uint32_t key = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
      commonest = std::max(commonest, ++counts[key]);
      ++total;
    }
  e.commonestFraction = static_cast<double>(commonest) / static_cast<double>(total);
  return e;
}

}  // namespace screencheck
