#include "results/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace pnj {

namespace {

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now and tells whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string RandomSuffix() {
  thread_local std::mt19937_64 generator{
      std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(8, ' ');
  for (char& c : suffix) c = kLetters[generator() % kLetters.size()];
  return suffix;
}

// A new, empty file beside the target; -1 when none could be made.
int CreateTemporaryFile(const std::string& folder, std::string& temporaryPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = folder + "/.pnjunction-" + RandomSuffix() + ".tmp";
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<TSafeReplacement> TSafeReplacement::Prepare(const std::string& fileName) {
  if (fileName.empty() || fileName.back() == '/') return std::nullopt;
  TSafeReplacement target;
  target.fileName_ = fileName;
  target.path_ = fileName;
  struct stat status {};
  if (::lstat(fileName.c_str(), &status) == 0) {
    if (S_ISLNK(status.st_mode)) {
      char* resolved = ::realpath(fileName.c_str(), nullptr);
      if (resolved == nullptr) return std::nullopt;
      target.path_ = resolved;
      std::free(resolved);
      if (::stat(target.path_.c_str(), &status) != 0) return std::nullopt;
    }
    // A folder, a device or a pipe cannot be replaced by a results file.
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    if (::faccessat(AT_FDCWD, target.path_.c_str(), W_OK, AT_EACCESS) != 0) return std::nullopt;
    target.exists_ = true;
    target.status_ = status;
  } else if (errno != ENOENT) {
    return std::nullopt;
  }
  target.folder_ = FolderOf(target.path_);
  struct stat folderStatus {};
  if (::stat(target.folder_.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
    return std::nullopt;
  if (::faccessat(AT_FDCWD, target.folder_.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return std::nullopt;
  return target;
}

std::optional<TError> TSafeReplacement::Replace(std::string_view text) const {
  std::string temporaryPath;
  TFileDescriptor file(CreateTemporaryFile(folder_, temporaryPath));
  if (file.Get() < 0) return MakeFileError(TErrorCode::FileOpenFailed, fileName_);
  const auto fail = [&](int error) {
    if (file.Get() >= 0) file.Close();
    ::unlink(temporaryPath.c_str());
    return MakeFileError(TErrorCode::FileWriteFailed, fileName_, error);
  };

  if (exists_) {
    // Keep the replaced file's owner and permission bits; a file system without them keeps its own.
    if (status_.st_uid != ::geteuid() || status_.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(file.Get(), status_.st_uid, status_.st_gid);
    }
    [[maybe_unused]] const int ignored = ::fchmod(file.Get(), status_.st_mode & 07777);
  }
  if (!WriteAll(file.Get(), text)) return fail(errno);
  if (::fsync(file.Get()) != 0) return fail(errno);
  if (!file.Close()) return fail(errno);
  if (::rename(temporaryPath.c_str(), path_.c_str()) != 0) return fail(errno);

  // Make the rename itself durable; the new file is in place whatever this gives.
  const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

std::optional<TError> ReadRegularFile(const std::string& fileName, std::size_t limit, TBoundedRead& read) {
  const TError openFailed = MakeFileError(TErrorCode::FileOpenFailed, fileName);
  // Non-blocking, so that a pipe without a writer does not hold the open; only regular files are read.
  TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return openFailed;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return openFailed;

  const auto readFailed = [&] { return MakeFileError(TErrorCode::FileReadFailed, fileName, errno); };
  read = TBoundedRead{};
  std::array<char, 65536> chunk;
  while (read.bytes.size() < limit) {
    const ssize_t got = ::read(file.Get(), chunk.data(), std::min(chunk.size(), limit - read.bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return readFailed();
    }
    if (got == 0) return std::nullopt;
    read.bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ssize_t got = 0;
  do {
    got = ::read(file.Get(), &read.nextByte, 1);
  } while (got < 0 && errno == EINTR);
  read.goesOn = got > 0;
  return std::nullopt;
}

}  // namespace pnj
