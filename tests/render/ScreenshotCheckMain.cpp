// gc_screenshot_check FILE.png [--min-colours N] [--label NAME]... [--picture NAME]...
// [--same-as OTHER.png [--tolerance T]]: exits 0 when the picture has at least N distinct colours,
// every named label (object name or text) is drawn in it, every named image widget shows a picture
// rather than a flat rectangle, and no colour channel differs from OTHER's by more than T.
#include <CLI/CLI.hpp>
#include <iostream>

#include "tests/render/ScreenshotCheck.h"

int main(int argc, char** argv) {
  std::string path;
  std::size_t minColours = 256;
  std::vector<std::string> labels;
  std::vector<std::string> pictures;
  std::string sameAs;
  int tolerance = 0;
  CLI::App cli{"Checks a window screenshot and its label list.", "gc_screenshot_check"};
  cli.add_option("png", path)->required();
  cli.add_option("--min-colours", minColours)->capture_default_str();
  cli.add_option("--label", labels, "A label that must be drawn: object name or exact text");
  cli.add_option("--picture", pictures, "An image widget (object name) that must show a picture");
  cli.add_option("--same-as", sameAs, "Another screenshot this one must match");
  cli.add_option("--tolerance", tolerance, "With --same-as: the largest difference allowed in a colour channel")
      ->capture_default_str();
  CLI11_PARSE(cli, argc, argv);

  screencheck::Screenshot shot;
  std::string error;
  if (!screencheck::LoadScreenshot(path, shot, error)) {
    std::cerr << "screenshot check: " << error << "\n";
    return 1;
  }
  bool ok = true;
  const std::size_t colours = screencheck::CountDistinctColours(shot);
  std::cout << path << ": " << shot.width << "x" << shot.height << ", " << colours << " distinct colours, "
            << shot.labels.size() << " labels drawn\n";
  if (colours < minColours) {
    std::cout << "  FAIL: fewer than " << minColours << " colours: the frame is (nearly) blank\n";
    ok = false;
  }
  for (const std::string& name : labels) {
    const screencheck::LabelEvidence e = screencheck::CheckLabel(shot, name);
    std::cout << "  label " << name << ": ";
    if (!e.listed)
      std::cout << "FAIL: not drawn\n";
    else
      std::cout << (e.ok() ? "ok" : "FAIL") << " (\"" << e.text << "\", ink " << e.inkFraction * 100 << "%, other "
                << e.otherFraction * 100 << "%" << (e.inside ? "" : ", outside the picture") << ")\n";
    ok = ok && e.ok();
  }
  for (const std::string& name : pictures) {
    const screencheck::PictureEvidence e = screencheck::CheckPicture(shot, name);
    std::cout << "  picture " << name << ": ";
    if (!e.listed)
      std::cout << "FAIL: not drawn\n";
    else
      std::cout << (e.ok() ? "ok" : "FAIL") << " (commonest colour " << e.commonestFraction * 100 << "%"
                << (e.inside ? "" : ", outside the picture") << ")\n";
    ok = ok && e.ok();
  }
  if (!sameAs.empty()) {
    screencheck::Screenshot other;
    if (!screencheck::LoadScreenshot(sameAs, other, error)) {
      std::cerr << "screenshot check: " << error << "\n";
      return 1;
    }
    const int difference = screencheck::LargestDifference(shot, other);
    std::cout << "  against " << sameAs << ": ";
    if (difference < 0)
      std::cout << "FAIL: " << other.width << "x" << other.height << ", another size\n";
    else
      std::cout << (difference <= tolerance ? "ok" : "FAIL") << " (largest channel difference " << difference
                << ", allowed " << tolerance << ")\n";
    ok = ok && difference >= 0 && difference <= tolerance;
  }
  return ok ? 0 : 1;
}
