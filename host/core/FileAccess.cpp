// Files as the designer reads and replaces them. Reading looks at what a name is before opening
// it, so a pipe or a device is refused without being read from; replacing writes beside the file
// and renames, so the file holds the old text or the new one at every moment.
#include "FileAccess.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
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
  // Only a regular file is ever written; anything else is refused as what it is, not as read-only.
  if (::stat(fileName.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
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

namespace {

// Holds back the signals a person sends to end the program while a file is half-way between
// its old and its new text; they arrive, and take effect, once the file is whole again.
class TEndingSignalsHeld {
 public:
  TEndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) sigaddset(&held, signal);
    FHeld = ::pthread_sigmask(SIG_BLOCK, &held, &FPrevious) == 0;
  }
  ~TEndingSignalsHeld() {
    if (FHeld) ::pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr);
  }
  TEndingSignalsHeld(const TEndingSignalsHeld&) = delete;
  TEndingSignalsHeld& operator=(const TEndingSignalsHeld&) = delete;

 private:
  sigset_t FPrevious{};
  bool FHeld = false;
};

// What stands at the target now, without following a link: false when nothing does, or when
// the name cannot be looked at (its folder is missing or is a file), which the temporary file
// beside it then reports. Anything but a regular file is refused, so a save never puts a file
// where a pipe, a device, a socket or a folder was; a link here is one that appeared after the
// name was followed.
bool LookAtTarget(const std::string& target, struct stat& status) {
  if (::lstat(target.c_str(), &status) != 0) return false;
  if (S_ISLNK(status.st_mode))
    throw TFileFault{"it was replaced by a symbolic link while it was being saved", 0};
  if (!S_ISREG(status.st_mode)) throw TFileFault{KindClause(status.st_mode), 0};
  return true;
}

void WriteAll(int descriptor, std::string_view text, const char* reason) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWithError(reason);
    }
    written += static_cast<std::size_t>(n);
  }
}

// The temporary name beside the target, as an mkstemp pattern.
std::string TemporaryPatternFor(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  const long nameMax = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  return (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
         TemporaryNameFor(base, nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX);
}

// Writes the whole text to the temporary file and flushes it, so that what follows only moves
// or copies text the disk has already taken.
void FillTemporary(TSignalSafeTemporary& temporary, std::string_view text) {
  WriteAll(temporary.Descriptor(), text, "writing the temporary file failed");
  if (::fsync(temporary.Descriptor()) != 0)
    FailWithError("flushing the temporary file to disk failed");
}

void FlushFolder(const std::string& directory) {
  // The rename itself becomes durable once the folder is flushed; a failure here cannot undo a
  // save that has already happened, so it is not reported.
  const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Whether the file system lacks the rename that is asked of it; the plain rename serves then.
bool RenameUnsupported(int error) { return error == EINVAL || error == ENOSYS; }

// Puts the temporary file where the target is, deciding on what stands there at that very
// moment. Where nothing stood, the rename may not replace anything that has come since; where a
// regular file stood, the two names swap in one step, and what comes out is looked at: anything
// but a regular file is swapped back and refused. Only a file system without either rename
// leaves the short gap between a look and a plain rename.
void PutInPlace(TSignalSafeTemporary& temporary, const std::string& target, bool existed) {
  const TEndingSignalsHeld held;
  const char* from = temporary.Path().c_str();
  if (!existed) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      temporary.Forget();
      return;
    }
    if (errno != EEXIST && !RenameUnsupported(errno))
      FailWithError("the temporary file could not replace it");
    struct stat status {};
    if (!LookAtTarget(target, status)) {
      // Still nothing there, and no rename that refuses to replace: the plain one.
      if (::rename(from, target.c_str()) != 0)
        FailWithError("the temporary file could not replace it");
      temporary.Forget();
      return;
    }
    // A regular file came in the meantime: it is replaced as one that was there from the start.
  }
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
    if (!RenameUnsupported(errno)) FailWithError("the temporary file could not replace it");
    struct stat status {};
    LookAtTarget(target, status);
    if (::rename(from, target.c_str()) != 0)
      FailWithError("the temporary file could not replace it");
    temporary.Forget();
    return;
  }
  // The temporary name now holds what stood at the target.
  struct stat replaced {};
  if (::lstat(from, &replaced) == 0 && !S_ISREG(replaced.st_mode)) {
    // Swapped back at once; should even that fail, nothing is removed, so the other program's
    // file stays under the temporary name rather than being lost.
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
      temporary.Forget();
    throw TFileFault{S_ISLNK(replaced.st_mode)
                         ? "it was replaced by a symbolic link while it was being saved"
                         : KindClause(replaced.st_mode),
                     0};
  }
  // Removing the old text is all that is left, which the temporary's owner does.
}

// A file with more than one name keeps them all only if its own bytes change: the new text is
// written into it. The text goes to a temporary file first, so that a full disk or a file-size
// limit stops the save before the file is touched, and a write that fails part-way leaves the
// new text beside it.
void WriteInPlace(const std::string& target, const struct stat& looked, std::string_view text) {
  TSignalSafeTemporary copy(TemporaryPatternFor(target));
  if (copy.Descriptor() < 0)
    throw TFileFault{"no temporary file could be created beside it", copy.Error()};
  FillTemporary(copy, text);
  if (const int error = copy.Close(); error != 0)
    throw TFileFault{"closing the temporary file failed", error};

  // Never a link, never waiting for a reader, never a terminal that becomes ours.
  const int opened =
      ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) {
    if (errno == ELOOP)
      throw TFileFault{"it was replaced by a symbolic link while it was being saved", 0};
    if (errno == ENXIO) throw TFileFault{"it is a pipe, not a regular file", 0};
    FailWithError("the file cannot be opened for writing");
  }
  const TDescriptor file(opened);
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) FailWithError("the file cannot be examined");
  if (!S_ISREG(status.st_mode)) throw TFileFault{KindClause(status.st_mode), 0};
  if (status.st_dev != looked.st_dev || status.st_ino != looked.st_ino)
    throw TFileFault{"another file took its place while it was being saved", 0};
  // Room for the whole text before the first byte changes, where the file system can promise it.
  const int reserved = ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0,
                                   static_cast<off_t>(std::max<std::size_t>(text.size(), 1)));
  if (reserved != 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
    FailWithError("there is no room for its new text");

  const TEndingSignalsHeld held;
  const auto damaged = [&copy](const char* reason) {
    const int error = errno;
    copy.Forget();
    throw TFileFault{reason, error, copy.Path()};
  };
  if (::lseek(file.Get(), 0, SEEK_SET) != 0) damaged("writing over the file failed");
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(file.Get(), text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      damaged("writing over the file failed");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::ftruncate(file.Get(), static_cast<off_t>(text.size())) != 0)
    damaged("shortening the file to its new text failed");
  if (::fsync(file.Get()) != 0) damaged("flushing the file to disk failed");
}

}  // namespace

void ReplaceFile(const std::string& fileName, std::string_view text) {
  const std::string target = FollowLinks(fileName);
  // Refused before anything is written: a name that is not a regular file now.
  struct stat existing {};
  const bool exists = LookAtTarget(target, existing);
  if (exists && existing.st_nlink > 1) {
    WriteInPlace(target, existing, text);
    return;
  }

  TSignalSafeTemporary temporary(TemporaryPatternFor(target));
  if (temporary.Descriptor() < 0)
    throw TFileFault{"no temporary file could be created beside it", temporary.Error()};
  // The new file keeps the owner, group and permissions of the one it replaces, or gets the usual
  // ones. Only root may give a file away, and only to a group one belongs to: where the system
  // says no, the file is the saver's own, as any new file would be.
  mode_t mode = 0;
  if (exists) {
    if (::fchown(temporary.Descriptor(), existing.st_uid, existing.st_gid) != 0) {
      if (errno != EPERM) FailWithError("the temporary file's owner could not be set");
      // Not allowed to give the file away; the group alone may still be one of the saver's.
      if (::fchown(temporary.Descriptor(), static_cast<uid_t>(-1), existing.st_gid) != 0 &&
          errno != EPERM)
        FailWithError("the temporary file's group could not be set");
    }
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // After the owner: a change of owner clears the set-user and set-group bits.
  if (::fchmod(temporary.Descriptor(), mode) != 0)
    FailWithError("the temporary file's permissions could not be set");
  FillTemporary(temporary, text);
  if (const int error = temporary.Close(); error != 0)
    throw TFileFault{"closing the temporary file failed", error};
  PutInPlace(temporary, target, exists);
  FlushFolder(DirectoryOf(target));
}

}  // namespace Designer
