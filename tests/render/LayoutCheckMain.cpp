// gc_layout_check FILE.labels.json...: exits 0 when no frame listed has overlapping or cut-off
// labels, buttons or images; prints every fault found. Exits 3 when a frame drew nothing at all
// (a run that ended before its first drawn frame, on a busy machine), 1 on any other fault.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/render/LayoutCheck.h"

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  CLI::App cli{"Checks the layout of window frames from their labels files.", "gc_layout_check"};
  cli.add_option("labels", paths, "FILE.labels.json written by --screenshot")->required();
  CLI11_PARSE(cli, argc, argv);

  bool ok = true, blank = false;
  for (const std::string& path : paths) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    screencheck::LayoutFrame frame;
    std::string error;
    if (!in || !screencheck::ParseLayout(text.str(), frame, error)) {
      std::cout << path << ": FAIL: " << (in ? error : "cannot read it") << "\n";
      ok = false;
      continue;
    }
    if (frame.boxes.empty()) {
      std::cout << path << ": FAIL: nothing was drawn\n";
      blank = true;
      continue;
    }
    const std::vector<std::string> faults = screencheck::CheckLayout(frame);
    std::cout << path << ": " << frame.width << "x" << frame.height << ", " << frame.boxes.size() << " widgets, "
              << (faults.empty() ? "ok" : std::to_string(faults.size()) + " faults") << "\n";
    for (const std::string& f : faults) std::cout << "  FAIL: " << f << "\n";
    ok = ok && faults.empty();
  }
  return !ok ? 1 : blank ? 3 : 0;
}
