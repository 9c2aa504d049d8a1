/*
 * Reads the command line in two passes. CLI11 splits it, writing flags and a few plain values
 * straight into Options and keeping the other values as text in RawValues; Convert then checks
 * that text and fills in the rest. Rules between options, such as --offline against --server, are
 * tested last, when both sides are known. The result is an exit code when the program should stop,
 * or nothing when it should go on with the filled Options.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>
#include <type_traits>

#include "app/OptionValues.h"

namespace app {

namespace {

// Options whose values are checked here, after CLI11 has split the line: the text as given.
struct RawValues {
  // An option that was not given stays nullopt, which differs from one given as empty text;
  // Convert leaves the matching field of Options alone in the first case.
  std::optional<std::string> frameRate, seconds, seed, width, height, frames, warmupFrames, shiftMinutes,
      bannerPosition;
  std::optional<std::string> dataDir, logFile, screenshot, server, untilShown;
};

// Upper bound for --frames and --warmup-frames. Their messages name only the lower one, so a count
// above this gets the same text as a bad number.
constexpr long long kMaxFrames = 1'000'000'000'000LL;

// Converts every given value; the first that does not fit is the error.
std::optional<std::string> Convert(const RawValues& raw, Options& out) {
  // Returns the error, or nothing when the option is absent or fits. The target is generic, so one
  // lambda fills fields of different types, optional ones such as frameRate included.
  auto whole = [](const std::optional<std::string>& text, const char* name, long long lo, long long hi,
                  const std::string& what, auto& target) -> std::optional<std::string> {
    if (!text) return std::nullopt;
    const auto value = ParseWhole(*text, lo, hi);
    if (!value) return ExpectedMessage(name, what, *text);
    // The cast to the field's own type comes after the range check, so lo and hi must stay within
    // what that type can hold.
    target = static_cast<std::remove_reference_t<decltype(*&target)>>(*value);
    return std::nullopt;
  };
  auto name = [](const std::optional<std::string>& text, const char* option, const char* what,
                 std::string& target) -> std::optional<std::string> {
    if (!text) return std::nullopt;
    if (text->empty()) return ExpectedMessage(option, what, *text);
    target = *text;
    return std::nullopt;
  };
  std::optional<std::string> error;
  // The assignment inside the condition is meant: an engaged error ends the conversion, an empty
  // one lets it go on. Fields converted before the error keep their new values, so out is only
  // complete when nothing is returned.
  if ((error = whole(raw.frameRate, "--frame-rate", 10, 1000, "a whole number of frames per second from 10 to 1000",
                     out.frameRate)))
    return error;
  if (raw.seconds) {
    // The largest double as upper bound admits any finite number from 0 up, fractions such as 0.5
    // included.
    const auto value = ParseReal(*raw.seconds, 0.0, std::numeric_limits<double>::max());
    if (!value) return ExpectedMessage("--seconds", "a number of seconds ≥ 0", *raw.seconds);
    out.seconds = *value;
  }
  // Does not go through the whole lambda, because that parses a long long, which ends at
  // 9223372036854775807, about half of the range a seed may have.
  if (raw.seed) {
    const auto value = ParseUnsigned(*raw.seed);
    if (!value) return ExpectedMessage("--seed", "a whole number from 0 to 18446744073709551615", *raw.seed);
    out.seed = *value;
  }
  if ((error = whole(raw.width, "--width", 320, 16384, "a whole number of points from 320 to 16384", out.width)))
    return error;
  if ((error = whole(raw.height, "--height", 200, 16384, "a whole number of points from 200 to 16384", out.height)))
    return error;
  if ((error = whole(raw.frames, "--frames", 1, kMaxFrames, "a whole number of frames ≥ 1", out.frames)))
    return error;
  if ((error = whole(raw.warmupFrames, "--warmup-frames", 0, kMaxFrames, "a whole number of frames ≥ 0",
                     out.warmupFrames)))
    return error;
  // Has to follow both conversions above. With --frames 100, a warm-up of 99 passes and 100 does
  // not, so at least one frame is left to measure; a warm-up without --frames is refused, even 0.
  if (out.warmupFrames && !(out.frames && *out.warmupFrames < *out.frames))
    return "--warmup-frames: expected fewer frames than --frames gives";
  if ((error = whole(raw.shiftMinutes, "--shift-minutes", 1, 24 * 60, "a whole number of minutes from 1 to 1440",
                     out.shiftMinutes)))
    return error;
  if ((error = whole(raw.bannerPosition, "--banner-position", 1, 2, "1 (top) or 2 (bottom)", out.bannerPosition)))
    return error;
  if (raw.server) {
    // A whole address of a web server, nothing a shell or another scheme could read differently.
    const std::string& url = *raw.server;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    const bool host = url.size() > (url[4] == 's' ? 8u : 7u);
    if (!web || !host || url.find_first_of(" \t\r\n") != std::string::npos)
      return ExpectedMessage("--server", "an http:// or https:// address", url);
    out.server = url;
  }
  // An empty name would silently mean the default (the real profile, for the data folder).
  if ((error = name(raw.dataDir, "--data-dir", "a folder", out.dataDir))) return error;
  if ((error = name(raw.logFile, "--log-file", "a file", out.logFile))) return error;
  if ((error = name(raw.screenshot, "--screenshot", "a file", out.screenshot))) return error;
  if ((error = name(raw.untilShown, "--until-shown", "a widget's name", out.untilShown))) return error;
  return std::nullopt;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Gaming Club: buy a gaming club, furnish it, open it, collect the rent.", "gamingclub"};
  RawValues raw;
  // GC_VERSION is joined to the text at compile time, so the build must define it as a string
  // literal.
  cli.set_version_flag("--version", "gamingclub " GC_VERSION);
  cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock (1/60 s frames, as fast as possible)");
  // Bound to the raw text, so CLI11 does no number check of its own. The range in this help text
  // is repeated by hand in Convert, as its limits and in its message; change them together, here
  // and for the other raw options.
  cli.add_option("--frame-rate", raw.frameRate,
                 "Frames per second of game time instead of 60, 10 to 1000 (fewer, longer frames simulate faster); "
                 "in the window, each drawn frame then advances the game by exactly one such step");
  // capture_default_str takes the value out.scene holds at this moment, so the help shows whatever
  // default the caller's Options came with.
  cli.add_option("--scene", out.scene, "First scene to open")->capture_default_str();
  cli.add_option("--seconds", raw.seconds, "Stop after N seconds on the game clock");
  cli.add_option("--data-dir", raw.dataDir, "Folder for the save file and preferences (default $XDG_DATA_HOME/gamingclub)");
  cli.add_option("--seed", raw.seed, "Seed of the random source, for repeatable runs");
  cli.add_option("--log-file", raw.logFile, "Also append the log to this file");
  cli.add_flag("--verbose", out.verbose, "Log the engine's own diagnostics and the kit's and mediation's channels too");
  cli.add_option("--server", raw.server,
                 "Point the product server, the connectivity check and the region check at this http(s) server");
  cli.add_flag("--offline", out.offline, "Contact no outside server (the game runs on its shipped settings)");
  cli.add_option("--width", raw.width, "Window width in points, 320 to 16384 (default 1280)");
  cli.add_option("--height", raw.height, "Window height in points, 200 to 16384 (default 720)");
  cli.add_option("--screenshot", raw.screenshot, "On exit, write the last frame as PNG (and FILE.labels.json)");
  cli.add_option("--frames", raw.frames, "Stop after N frames; in the window, print the frame times");
  cli.add_option("--warmup-frames", raw.warmupFrames,
                 "With --frames: leave the first N frames out of the frame times (default 30, or a tenth of a "
                 "shorter run)");
  cli.add_flag("--autoplay", out.autoplay,
               "Play one day of the GamePlay scene by itself; print a JSON line of the results at exit");
  // A vector option would otherwise also swallow the plain words after its value. With these two
  // settings each --press takes exactly one value and repeats add up in order: "--press A --press
  // B" gives A, then B.
  cli.add_option("--press", out.press,
                 "Press this widget (object name or button label) once it shows; repeat for several, pressed in turn")
      ->take_all()
      ->allow_extra_args(false);
  cli.add_option("--until-shown", raw.untilShown,
                 "End the run once this widget (an object's name) has been on screen for a drawn frame");
  cli.add_flag("--house-video", out.houseVideo,
               "Show the house-ad video over the GamePlay scene once the house ads have started (needs --server; "
               "its store links are not followed)");
  cli.add_option("--shift-minutes", raw.shiftMinutes,
                 "Length of the day's shift in the GamePlay scene, in minutes (1 to 1440)");

  // The three ad options are bound directly and checked by CLI11's own Range, so their errors come
  // out of the parse below and not from Convert.
  cli.add_option("--ad-fill-rate", out.adFillRate, "Simulated ad networks: share of loads that bring an ad (0 to 1)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ad-failure-rate", out.adFailureRate,
                 "Simulated ad networks: share of loads and shows that fail with an error (0 to 1)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--ad-latency", out.adLatency, "Simulated ad networks: longest load time in seconds (0 to 60)")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 60.0));

  cli.add_option("--banner-position", raw.bannerPosition,
                 "Place the network banner as the product server may: 1 top, 2 bottom (for checking layouts)");

  auto* settings = cli.add_subcommand("settings", "Inspect or edit the kit settings asset (run 'settings help')");
  // Together these hand the words after "settings" over unread: parsing stops at the first one
  // CLI11 does not know, and the rest goes to remaining(), even words that look like options.
  settings->allow_extras();
  settings->prefix_command();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as a ParseError too, with code 0. Those end the program
    // as a success, and its various error codes all become kExitUsage.
    const int code = cli.exit(e);  // prints help, version or the error
    return code == 0 ? kExitOk : kExitUsage;
  }
  if (const auto error = Convert(raw, out)) {
    std::cerr << "gamingclub: " << *error << "\n";
    return kExitUsage;
  }
  // The press list went straight into out, past Convert's test for empty names, so it is tested
  // here.
  for (const std::string& widget : out.press)
    if (widget.empty()) {
      std::cerr << "gamingclub: " << ExpectedMessage("--press", "a widget's name or label", widget) << "\n";
      return kExitUsage;
    }
  if (out.autoplay && !out.press.empty()) {
    std::cerr << "gamingclub: --press and --autoplay exclude each other (the bot presses by itself)\n";
    return kExitUsage;
  }
  if (out.offline && !out.server.empty()) {
    std::cerr << "gamingclub: --offline and --server exclude each other\n";
    return kExitUsage;
  }
  // Reached only when the options before it were valid. "settings help" becomes the command
  // {"settings", "help"}, with the name itself first and the remaining words in their given order.
  if (settings->parsed()) {
    out.command = {"settings"};
    for (const auto& extra : settings->remaining()) out.command.push_back(extra);
  }
  return std::nullopt;
}

}  // namespace app
