#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // Frames per second of game time in a headless run (the window follows the real clock).
  std::optional<int> frameRate;
  std::string scene = "SplashScreen";
  std::optional<double> seconds;  // stop after this much game-clock time
  std::string dataDir;
  std::optional<unsigned long long> seed;
  std::string logFile;
  bool verbose = false;
  // Every outside address of the run (product server, connectivity check, region check) on this server.
  std::string server;
  // No outside request at all; headless runs are offline unless given a server.
  bool offline = false;
  // The window.
  int width = 1280;
  int height = 720;
  std::string screenshot;
  std::optional<long long> frames;
  // With a frame limit: frames left out of the frame times at the start (a scene filling up).
  std::optional<long long> warmupFrames;
  // Plays one day of the gameplay scene by itself and prints a JSON line of its results at exit.
  bool autoplay = false;
  // Widgets to press in turn once each shows (object names or button labels): brings up a panel or
  // a dialog for a screenshot.
  std::vector<std::string> press;
  // Ends the run on the frame after this widget (an object's name) has shown, so that the last
  // frame and a screenshot have it on screen whatever the machine's speed.
  std::string untilShown;
  // Puts the house-ad video view over the gameplay scene once the house ads have started (for
  // pictures and frame times of a video over the club; the house ads need a product server).
  bool houseVideo = false;
  // Length of the gameplay scene's shift, in place of the scene's own (a short day for tests).
  std::optional<int> shiftMinutes;
  // The simulated ad networks: share of loads that bring an ad, share of loads and shows that fail,
  // and the longest load time in seconds.
  float adFillRate = 0.9f;
  float adFailureRate = 0.05f;
  float adLatency = 2.5f;
  // The banner's edge in the mediation settings' numbering (1 top, 2 bottom), set as a server reply
  // would set it; none keeps the settings' own.
  std::optional<int> bannerPosition;
  // Developer sub-command and its arguments (for example "settings check").
  std::vector<std::string> command;
};

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Parses the command line. Returns an exit code when the program should stop at once (help,
// version, bad usage), nothing when it should run.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
