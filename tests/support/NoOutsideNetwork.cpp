// Linked into every test program: the outside addresses a test leaves at their defaults are never
// looked up. Every request the HTTP client makes goes to a closed local port through a proxy and
// fails at once, as with no network; servers on this machine are reached directly. Without it, each
// such test waits on the name server, seconds at a time when many tests run side by side.
#include <cstdlib>

namespace {

const bool kNoOutsideNetwork = [] {
  ::setenv("all_proxy", "http://127.0.0.1:9", 0);
  ::setenv("no_proxy", "127.0.0.1,localhost", 0);
  return true;
}();

}  // namespace
