#include "results/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace pnj {

namespace {

constexpr int kDataRowCount = TResultTable::RowCount - 1;
constexpr int kValueCount = kDataRowCount * TResultTable::ColCount;

// A file the save writes is a few kilobytes; 400 numbers of the longest readable form stay far below
// this. The cap keeps a huge or still-growing file from filling memory.
constexpr std::size_t kMostBytesRead = std::size_t{16} << 20;
constexpr const char* kMostBytesReadText = "16 MiB";
// How much of a text that is not a number the load error quotes.
constexpr std::size_t kMostQuotedBytes = 24;

using TValues = std::array<std::array<double, TResultTable::ColCount>, kDataRowCount>;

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

std::string ReasonText(int error) {
  switch (error) {
    case ENOSPC:
      return "ディスクの空きが足りません";
    case EDQUOT:
      return "ディスクの使用量が上限に達しました";
    case EFBIG:
      return "ファイルの大きさが上限を超えました";
    case EIO:
      return "入出力エラーが起きました";
    case EACCES:
    case EPERM:
      return "アクセスが拒否されました";
    case EROFS:
      return "読み取り専用のファイルシステムです";
    default:
      return "エラー番号 " + std::to_string(error);
  }
}

[[noreturn]] void ThrowWriteError(const std::string& fileName, int error) {
  throw EResultsFileError("ファイル '" + fileName + "' に書き込めませんでした（" + ReasonText(error) + "）");
}

bool IsFileWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// ---- Save ----

struct TSaveTarget {
  std::string path;    // the file that gets replaced (a symbolic link is followed)
  std::string folder;  // where the new file is written before the rename
  bool exists = false;
  struct stat status {};
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The checks the open for writing would make, before any cell is converted: a name, a folder we may
// create files in, and a target that is either absent or a regular file we may write.
bool PrepareSaveTarget(const std::string& fileName, TSaveTarget& target) {
  if (fileName.empty() || fileName.back() == '/') return false;
  target.path = fileName;
  struct stat status {};
  if (::lstat(fileName.c_str(), &status) == 0) {
    if (S_ISLNK(status.st_mode)) {
      char* resolved = ::realpath(fileName.c_str(), nullptr);
      if (resolved == nullptr) return false;
      target.path = resolved;
      std::free(resolved);
      if (::stat(target.path.c_str(), &status) != 0) return false;
    }
    // A folder, a device or a pipe cannot be replaced by a results file.
    if (!S_ISREG(status.st_mode)) return false;
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    target.exists = true;
    target.status = status;
  } else if (errno != ENOENT) {
    return false;
  }
  target.folder = FolderOf(target.path);
  struct stat folderStatus {};
  if (::stat(target.folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode)) return false;
  return ::faccessat(AT_FDCWD, target.folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// All 400 conversions, in the order of the row-by-row save: rows 1..100, columns 3 down to 0.
TValues ConvertDataCells(const TResultTable& table) {
  TValues values{};
  for (int row = 1; row <= kDataRowCount; ++row) {
    for (int column = TResultTable::ColCount - 1; column >= 0; --column) {
      values[row - 1][column] = ParseNumberText(table.GetCell(column, row));
    }
  }
  return values;
}

std::string ResultsFileText(const TValues& values) {
  std::string text;
  text.reserve(kDataRowCount * 64);
  for (const auto& row : values) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      if (column > 0) text += ' ';
      text += FormatFileNumber(row[column]);
    }
    text += "\r\n";
  }
  return text;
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

// ---- Load ----

struct TFileData {
  std::string text;       // CR dropped, cut at the first 0x1A
  bool cutAtCap = false;  // the file goes on past kMostBytesRead
};

TFileData ReadFileData(int fd, const std::string& fileName) {
  TFileData data;
  std::array<char, 65536> chunk;
  std::size_t consumed = 0;
  while (consumed < kMostBytesRead) {
    const ssize_t got = ::read(fd, chunk.data(), std::min(chunk.size(), kMostBytesRead - consumed));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EResultsFileError("ファイル '" + fileName + "' を読み込めませんでした（" + ReasonText(errno) +
                              "）");
    }
    if (got == 0) return data;
    consumed += static_cast<std::size_t>(got);
    for (ssize_t i = 0; i < got; ++i) {
      const char c = chunk[static_cast<std::size_t>(i)];
      if (c == '\x1A') return data;
      if (c != '\r') data.text += c;
    }
  }
  char next = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd, &next, 1);
  } while (got < 0 && errno == EINTR);
  data.cutAtCap = got > 0 && next != '\x1A';
  return data;
}

// The text that stopped the reading: from where the failing read began to the next white space,
// printable ASCII as it is and any other byte as \xNN.
std::string QuotedText(std::string_view data, std::size_t readStart, std::size_t failPosition) {
  std::size_t begin = readStart;
  while (begin < data.size() && IsFileWhiteSpace(data[begin])) ++begin;
  std::size_t end = std::max(begin + 1, failPosition);
  while (end < data.size() && !IsFileWhiteSpace(data[end])) ++end;
  end = std::min(end, data.size());
  const bool cut = end - begin > kMostQuotedBytes;
  if (cut) end = begin + kMostQuotedBytes;
  std::string quoted;
  for (std::size_t i = begin; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    }
  }
  if (cut) quoted += "…";
  return quoted;
}

}  // namespace

TFileOpenResult SaveResultsFile(const TResultTable& table, const std::string& fileName) {
  TSaveTarget target;
  if (!PrepareSaveTarget(fileName, target)) return TFileOpenResult::OpenFailed;
  const std::string text = ResultsFileText(ConvertDataCells(table));

  std::string temporaryPath;
  TFileDescriptor file(CreateTemporaryFile(target.folder, temporaryPath));
  if (file.Get() < 0) return TFileOpenResult::OpenFailed;
  const auto fail = [&](int error) {
    if (file.Get() >= 0) file.Close();
    ::unlink(temporaryPath.c_str());
    ThrowWriteError(fileName, error);
  };

  if (target.exists) {
    // Keep the replaced file's owner and permission bits; a file system without them keeps its own.
    if (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(file.Get(), target.status.st_uid, target.status.st_gid);
    }
    [[maybe_unused]] const int ignored = ::fchmod(file.Get(), target.status.st_mode & 07777);
  }
  if (!WriteAll(file.Get(), text)) fail(errno);
  if (::fsync(file.Get()) != 0) fail(errno);
  if (!file.Close()) fail(errno);
  if (::rename(temporaryPath.c_str(), target.path.c_str()) != 0) fail(errno);

  // Make the rename itself durable; the new file is in place whatever this gives.
  const int folder = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return TFileOpenResult::Opened;
}

TFileOpenResult LoadResultsFile(TResultTable& table, const std::string& fileName) {
  // Non-blocking, so that a pipe without a writer does not hold the open; only regular files are read.
  TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return TFileOpenResult::OpenFailed;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return TFileOpenResult::OpenFailed;

  const TFileData data = ReadFileData(file.Get(), fileName);
  file.Close();

  TFileNumberReader reader(data.text);
  TValues values{};
  int count = 0;
  std::size_t readStart = 0;
  while (count < kValueCount) {
    readStart = reader.Position();
    if (!ReadFileNumber(reader, values[count / 4][count % 4])) break;
    ++count;
  }
  // A read that ran into the cap may have been cut short: the number or the text goes on in the file.
  const bool stoppedByCap = data.cutAtCap && (reader.AtEnd() || reader.Position() == data.text.size());
  if (count < kValueCount || stoppedByCap) {
    std::string what;
    if (stoppedByCap) {
      what = std::string("読み取りの上限 ") + kMostBytesReadText + " に達しました";
    } else if (reader.AtEnd()) {
      what = "データが終わりました";
    } else {
      what = "数値でないテキスト '" + QuotedText(data.text, readStart, reader.Position()) + "' がありました";
    }
    // The 400th number itself may go on past the cap, so it does not count as read.
    if (stoppedByCap && count == kValueCount) count = kValueCount - 1;
    throw EResultsFileError("結果ファイルを読み込めませんでした: 数値を " + std::to_string(count) +
                            " 個読んだところで" + what + "（" + std::to_string(kValueCount) +
                            " 個が必要です）");
  }

  for (int row = 1; row <= kDataRowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      table.SetCell(column, row, FormatCellNumber(values[row - 1][column]));
    }
  }
  return TFileOpenResult::Opened;
}

}  // namespace pnj
