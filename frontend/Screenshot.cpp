/*
 * Saves a drawn frame as a PNG and then describes what was drawn in a JSON file next to it. Both
 * use the same pixel grid with the origin at the top left, so the bottom-up rows and the bottom-up
 * bounds of the labels and widgets are flipped on the way. The image is written first, so a
 * failure on the JSON leaves the PNG in place.
 */
#include "frontend/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"

namespace frontend {

std::string LabelsPathFor(const std::string& screenshotPath) { return screenshotPath + ".labels.json"; }

bool WriteScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                     const std::vector<DrawnLabel>& labels, const std::vector<DrawnLabel>& widgets,
                     std::string& error) {
  // Four bytes a pixel: a 2 x 3 frame needs exactly 24. The check also keeps the row copies below
  // within the buffer.
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 || width <= 0) {
    error = "no frame was drawn";
    return false;
  }
  // Opaque pixels: the window shows no alpha, and a viewer would show the blending leftovers.
  std::vector<std::uint8_t> flipped(rgba.size());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // In a 720-row image, output row 0 comes from source row 719.
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::uint8_t* dst = flipped.data() + static_cast<std::size_t>(y) * row;
    for (std::size_t i = 0; i < row; i += 4) {
      dst[i] = src[i], dst[i + 1] = src[i + 1], dst[i + 2] = src[i + 2], dst[i + 3] = 255;
    }
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    error = "cannot write " + path;
    return false;
  }
  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  auto entry = [&](const DrawnLabel& l) {
    nlohmann::ordered_json e;
    if (l.kind == DrawnLabel::Kind::Label) e["text"] = l.text;
    else e["kind"] = l.kind == DrawnLabel::Kind::Button ? "button" : "image";
    e["object"] = l.object;
    e["x"] = px(l.xMin);
    // The upper edge becomes the distance from the top: with height 720, a yMax of 700 gives y 20.
    e["y"] = px(static_cast<float>(height) - l.yMax);
    e["width"] = px(l.xMax - l.xMin);
    e["height"] = px(l.yMax - l.yMin);
    // Scales channels from 0..1 to 0..255, rounding halves away from zero, so 0.5 becomes 128.
    e["color"] = {px(l.color.r * 255), px(l.color.g * 255), px(l.color.b * 255), px(l.color.a * 255)};
    if (l.kind == DrawnLabel::Kind::Label) e["worldSpace"] = l.worldSpace;
    e["path"] = l.path;
    e["order"] = l.order;
    return e;
  };
  nlohmann::ordered_json list = nlohmann::ordered_json::array(), others = nlohmann::ordered_json::array();
  for (const DrawnLabel& l : labels) list.push_back(entry(l));
  for (const DrawnLabel& w : widgets) others.push_back(entry(w));
  nlohmann::ordered_json doc = {{"width", width}, {"height", height}, {"labels", list}, {"widgets", others}};
  if (!engine::Storage::WriteAllTextAtomic(LabelsPathFor(path), doc.dump(2) + "\n")) {
    error = "cannot write " + LabelsPathFor(path);
    return false;
  }
  return true;
}

}  // namespace frontend
