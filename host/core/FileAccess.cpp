// Files as the designer reads and replaces them. Reading looks at what a name is before opening
// it, so a pipe or a device is refused without being read from; replacing writes beside the file
// and renames, so the file holds the old text or the new one at every moment.
#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "SignalSafeTemporary.h"

namespace Designer {

namespace {

// As the system gives up on links: past this many hops a name is taken to lead round in a circle.
constexpr int kMaxLinkHops = 40;
constexpr std::size_t kReadPiece = 1u << 16;

// FNV-1a over 64 bits: enough to tell a changed file from an unchanged one, and computed in
// pieces, so a file's stamp needs no copy of the file.
class THash {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      FValue ^= static_cast<unsigned char>(c);
      FValue *= 0x100000001b3ull;
    }
  }
  std::uint64_t Value() const { return FValue; }

 private:
  std::uint64_t FValue = 0xcbf29ce484222325ull;
};

// Closes a descriptor however the reading ends.
class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TDescriptor() {
    if (FDescriptor >= 0) ::close(FDescriptor);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// The fault of a failed system call, with its error number taken before anything can change it.
[[noreturn]] void FailWithError(const char* reason) {
  const int error = errno;
  throw TFileFault{reason, error};
}

// What a name that is not a regular file is, for the message.
std::string KindClause(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

TFileFault TooLarge(std::uint64_t limit, const char* what) {
  return {"it holds more than " + std::to_string(limit) + " bytes, the most " + what + " may hold",
          0};
}

// Opens a regular file for reading, having checked what the name is first (a pipe would block
// the open, a device could do anything when opened) and again once it is open (the name may have
// changed in between). Returns the descriptor and fills `status`.
int OpenRegularFile(const std::string& fileName, struct stat& status) {
  if (::stat(fileName.c_str(), &status) != 0) FailWithError("the file cannot be opened");
  if (!S_ISREG(status.st_mode)) throw TFileFault{KindClause(status.st_mode), 0};
  const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) FailWithError("the file cannot be opened");
  if (::fstat(descriptor, &status) != 0) {
    const int error = errno;
    ::close(descriptor);
    throw TFileFault{"the file cannot be examined", error};
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    throw TFileFault{KindClause(status.st_mode), 0};
  }
  return descriptor;
}

// Reads the file in pieces of at most `piece` bytes, handing each to `take`, and stops with a
// fault once more than `limit` bytes have come: a file may hold more than its size says (files
// of /proc say 0).
template <class Take>
void ReadPieces(int descriptor, std::uint64_t limit, const char* what, Take take) {
  std::string piece(kReadPiece, '\0');
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(descriptor, piece.data(), piece.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWithError("reading the file failed");
    }
    if (n == 0) return;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) throw TooLarge(limit, what);
    take(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string Describe(const TFileFault& fault) {
  if (fault.Error == 0) return fault.Reason;
  return fault.Reason + " (" + std::strerror(fault.Error) + ")";
}

void CheckRegularFile(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) FailWithError("the file cannot be opened");
  if (!S_ISREG(status.st_mode)) throw TFileFault{KindClause(status.st_mode), 0};
}

TFileStamp StampOf(std::string_view bytes) {
  THash hash;
  hash.Add(bytes);
  return {true, bytes.size(), hash.Value()};
}

std::string ReadRegularFile(const std::string& fileName, std::uint64_t limit, const char* what) {
  struct stat status {};
  const TDescriptor file(OpenRegularFile(fileName, status));
  if (static_cast<std::uint64_t>(status.st_size) > limit) throw TooLarge(limit, what);
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  ReadPieces(file.Get(), limit, what, [&text](std::string_view piece) { text += piece; });
  return text;
}

TFileStamp StampOfFileNow(const std::string& fileName, std::uint64_t limit) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  // No content the designer holds is larger than the limit or unreadable, so such a file has
  // changed; its stamp says so by matching nothing.
  const TFileStamp unlike{true, ~std::uint64_t{0}, 0};
  if (static_cast<std::uint64_t>(status.st_size) > limit) return unlike;
  try {
    const TDescriptor file(OpenRegularFile(fileName, status));
    THash hash;
    std::uint64_t size = 0;
    ReadPieces(file.Get(), limit, "a file", [&](std::string_view piece) {
      hash.Add(piece);
      size += piece.size();
    });
    return {true, size, hash.Value()};
  } catch (const TFileFault&) {
    return unlike;
  }
}

bool SameFileOnDisk(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool IsReadOnlyFile(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  // The permission bits first: a program running as root may write anything, and would
  // otherwise replace a file its owner marked read-only without a word.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(fileName.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

std::string FollowLinks(const std::string& fileName) {
  std::string path = fileName;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    // A link that cannot be read is left for the rename to report.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(length));
    if (target[0] == '/') {
      path = target;
    } else {
      // A relative link is relative to the folder that holds the link.
      const std::size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
  }
  throw TFileFault{"its symbolic links lead round in a circle", ELOOP};
}

std::string TemporaryNameFor(std::string_view base, std::size_t nameMax) {
  static constexpr std::string_view kPrefix = ".";
  static constexpr std::string_view kSuffix = ".tmp-XXXXXX";
  const std::size_t room =
      nameMax > kPrefix.size() + kSuffix.size() ? nameMax - kPrefix.size() - kSuffix.size() : 0;
  std::size_t keep = std::min(base.size(), room);
  // A cut inside a UTF-8 character would leave a name that is not text.
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
    --keep;
  return std::string(kPrefix) + std::string(base.substr(0, keep)) + std::string(kSuffix);
}

void ReplaceFile(const std::string& fileName, std::string_view text) {
  const std::string target = FollowLinks(fileName);
  const std::string directory = DirectoryOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const long nameMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::string pattern =
      (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
      TemporaryNameFor(base, nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX);

  TSignalSafeTemporary temporary(pattern);
  if (temporary.Descriptor() < 0)
    throw TFileFault{"no temporary file could be created beside it", temporary.Error()};
  // The new file keeps the permissions of the one it replaces, or gets the usual ones.
  struct stat existing {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(temporary.Descriptor(), mode) != 0)
    FailWithError("the temporary file's permissions could not be set");
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(temporary.Descriptor(), text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWithError("writing the temporary file failed");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(temporary.Descriptor()) != 0)
    FailWithError("flushing the temporary file to disk failed");
  if (const int error = temporary.Close(); error != 0)
    throw TFileFault{"closing the temporary file failed", error};
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
    FailWithError("the temporary file could not replace it");
  temporary.Forget();
  // The rename itself becomes durable once the folder is flushed; a failure here cannot undo a
  // save that has already happened, so it is not reported.
  const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace Designer
