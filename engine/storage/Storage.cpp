/*
 * Finds the data folder and reads, replaces, lists and deletes files with POSIX calls and
 * std::filesystem. Reads open the file, check type and size on the open descriptor, then loop
 * until end of file. Atomic writes go through CreateTemporary, WriteAll, fsync, close and rename
 * in that order, so the target name refers to either the old or the complete new content. Failures
 * come back as return values and error text; the overloads that log do so after calling the silent
 * ones.
 */
#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::optional<Storage::Path>& PathOverride() {
  static std::optional<Storage::Path> path;
  return path;
}

std::string Reason(int err) { return std::generic_category().message(err); }

std::string Describe(const std::string& what, const Storage::Path& path, int err) {
  return what + " '" + path.string() + "': " + Reason(err);
}

// Closes on every exit path; errors of an explicit Close() are reported by the caller.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Marks the descriptor as gone even when close fails, because Linux releases it anyway and a
  // second close in the destructor could hit a number already reused.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop advances by n: 100 bytes with 60 accepted
    // leaves 40 for the next pass. EINTR means nothing was written, so the same range is tried
    // again.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other writer uses at the same time: the process id and a counter, with O_EXCL as the guard.
Fd CreateTemporary(const Storage::Path& target, Storage::Path& tempPath) {
  static std::atomic<unsigned> counter{0};
  // A bare file name has an empty parent. The temporary must share the target's folder because
  // rename cannot cross file systems.
  const Storage::Path folder = target.has_parent_path() ? target.parent_path() : Storage::Path(".");
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string here.
  std::string prefix(1, '.');
  prefix.append(target.filename().string()).append(".tmp.").append(std::to_string(::getpid())).append(1, '.');
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    name.append(std::to_string(counter.fetch_add(1)));
    tempPath = folder / name;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name collision is worth another try with the next counter value; any other error
    // returns an invalid Fd, which the caller reports through errno.
    if (fd >= 0 || errno != EEXIST) return Fd(fd);
  }
  errno = EEXIST;
  return Fd(-1);
}

// Makes the rename itself durable. Not every file system supports it, so failure is not an error.
void SyncFolder(const Storage::Path& target) {
  const Storage::Path folder = target.has_parent_path() ? target.parent_path() : Storage::Path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Storage::Path Storage::DefaultPersistentDataPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return Path(xdg) / "gamingclub";
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the user's passwd entry and, if that gives nothing, to a
  // folder relative to the working directory.
  if (!home || !*home) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (!home || !*home) return Path("gamingclub-data");
  return Path(home) / ".local" / "share" / "gamingclub";
}

Storage::Path Storage::PersistentDataPath() {
  if (PathOverride()) return *PathOverride();
  return DefaultPersistentDataPath();
}

void Storage::SetPersistentDataPath(const Path& path) {
  // Absolute, so that a later change of working folder does not move the data.
  std::error_code ec;
  Path absolute = std::filesystem::absolute(path, ec);
  PathOverride() = ec ? path : absolute;
}

void Storage::ResetPersistentDataPath() { PathOverride().reset(); }

bool Storage::EnsurePersistentDataPath() {
  std::string error;
  if (EnsurePersistentDataPath(error)) return true;
  Debug::LogError("Storage: " + error);
  return false;
}

bool Storage::EnsurePersistentDataPath(std::string& error) { return EnsureFolder(PersistentDataPath(), error); }

bool Storage::EnsureFolder(const Path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  error = "cannot create the persistent data folder '" + folder.string() + "': " + (ec ? ec.message() : Reason(ENOTDIR));
  return false;
}

std::optional<std::string> Storage::ReadAllText(const Path& path) {
  std::string ignored;
  return ReadAllText(path, ignored);
}

std::optional<std::string> Storage::ReadAllText(const Path& path, std::string& error) {
  FileText read = ReadFile(path, std::numeric_limits<std::size_t>::max());
  error = std::move(read.error);
  return std::move(read.text);
}

Storage::FileText Storage::ReadFile(const Path& path, std::size_t maxBytes) {
  FileText result;
  auto fail = [&](ReadFault fault, const char* what, int err) {
    result.fault = fault;
    result.error = Describe(what, path, err);
    return std::move(result);
  };
  // Non-blocking, so that opening a FIFO returns at once; the type is checked before any read.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) {
    // ENOTDIR: a file stands where a folder of the path should be, so this file cannot exist.
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return fail(missing ? ReadFault::Missing : ReadFault::Unreadable, "Cannot open", errno);
  }
  struct stat st {};
  // fstat asks about the opened descriptor, not the path, so the checks apply to the very file
  // being read even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) return fail(ReadFault::Unreadable, "Cannot read", errno);
  if (!S_ISREG(st.st_mode)) return fail(ReadFault::NotRegular, "Cannot read", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(ReadFault::TooLarge, "Cannot read", EFBIG);
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    // The room left is maxBytes minus what is already held, which cannot underflow because each
    // block is checked before it is appended. With maxBytes 10 and 8 bytes held, a block of 3
    // exceeds the 2 left and gives TooLarge.
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFault::Unreadable, "Cannot read", errno);
    }
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - text.size()) return fail(ReadFault::TooLarge, "Cannot read", EFBIG);
    text.append(buffer, static_cast<std::size_t>(n));
  }
  result.text = std::move(text);
  return result;
}

bool Storage::WriteAllTextAtomic(const Path& path, std::string_view text) {
  std::string error;
  if (WriteAllTextAtomic(path, text, error)) return true;
  Debug::LogError("Storage: " + error);
  return false;
}

bool Storage::WriteAllTextAtomic(const Path& path, std::string_view text, std::string& error) {
  // A path that ends in a slash has no file name to replace.
  if (path.empty() || !path.has_filename()) {
    error = Describe("Cannot write", path, EINVAL);
    return false;
  }
  Path temp;
  Fd fd = CreateTemporary(path, temp);
  if (!fd.valid()) {
    error = Describe("Cannot write", path, errno) + " (creating the temporary file)";
    return false;
  }
  auto fail = [&](const char* stage) {
    // Saved first, since unlink may overwrite errno.
    const int err = errno;
    ::unlink(temp.c_str());
    error = Describe("Cannot write", path, err) + " (" + stage + ")";
    return false;
  };
  if (!WriteAll(fd.get(), text)) return fail("writing");
  // The data must reach the disk before the rename; otherwise a crash could leave the target name
  // on an empty or partial file.
  if (::fsync(fd.get()) != 0) return fail("flushing to disk");
  // Closed explicitly because some file systems report a delayed write error only at this point.
  if (fd.Close() != 0) return fail("closing");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("replacing the old file");
  SyncFolder(path);
  return true;
}

bool Storage::Exists(const Path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool Storage::CreateDirectories(const Path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The final state decides, not the error from creation, so a folder that already exists counts
  // as success.
  return std::filesystem::is_directory(path, ec);
}

bool Storage::DeleteRecursive(const Path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) return false;
  // symlink_status does not follow links, so a dangling link still counts as something left.
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

namespace {

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ".NAME.tmp.PID.N", as CreateTemporary names them.
bool TemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return false;
  // The last marker is used because the target's own name may contain ".tmp." too. For
  // ".a.json.tmp.812.3", tmp is 7, rest is "812.3" and the digit runs are "812" and "3". A
  // position below 2 leaves no room for NAME.
  const std::size_t tmp = name.rfind(".tmp.");
  if (tmp == std::string_view::npos || tmp < 2) return false;
  const std::string_view rest = name.substr(tmp + 5);
  const std::size_t dot = rest.find('.');
  return dot != std::string_view::npos && Digits(rest.substr(0, dot)) && Digits(rest.substr(dot + 1));
}

}  // namespace

int Storage::RemoveStaleTemporaries(const Path& folder) {
  int removed = 0;
  std::error_code ec;
  // Collected first and deleted afterwards, so that the walk does not run over a tree that is
  // changing under it.
  std::vector<Path> stale;
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && TemporaryName(it->path().filename().string()))
      stale.push_back(it->path());
  for (const Path& p : stale)
    if (std::filesystem::remove(p, ec)) ++removed;
  return removed;
}

std::vector<Storage::Path> Storage::ListDirectory(const Path& path) {
  std::vector<Path> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
    entries.push_back(it->path());
  // An error part way through discards the entries already gathered, so callers get no partial
  // list.
  if (ec) return {};
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::optional<std::chrono::system_clock::time_point> Storage::CreationTime(const Path& path) {
  using namespace std::chrono;
  struct statx stx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0) return std::nullopt;
  // stx_mask tells which fields the file system filled in, so the birth time is used only when its
  // bit came back set.
  const statx_timestamp& t = (stx.stx_mask & STATX_BTIME) ? stx.stx_btime : stx.stx_mtime;
  return system_clock::time_point(duration_cast<system_clock::duration>(seconds(t.tv_sec) + nanoseconds(t.tv_nsec)));
}

}  // namespace engine
