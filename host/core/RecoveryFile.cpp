// Recovery files. Each is created with O_EXCL and O_NOFOLLOW, so it never takes the place of an
// existing file and never writes through a link planted under its name; it is read with
// O_NOFOLLOW too, and only a regular file that begins with the heading counts as one.
#include "RecoveryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FileAccess.h"
#include "FormFile.h"

namespace Designer {

namespace {

// 'form.json.save' and nine more; a tenth session that ends early with the first nine still
// there has nowhere to write and says so.
constexpr int kNumberedNames = 9;

// The heading and the form text after it: the form text of the largest form file, and no more.
constexpr std::uint64_t kMaxRecoveryBytes = kMaxFormFileBytes + 4096;

class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : FDescriptor(descriptor) {}
  ~TDescriptor() { Close(); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return FDescriptor; }
  int Close() {
    if (FDescriptor < 0) return 0;
    const int result = ::close(FDescriptor);
    FDescriptor = -1;
    return result;
  }

 private:
  int FDescriptor;
};

bool WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The whole of the file if it is a regular file, reached without following a link, of at most
// the limit; nothing otherwise.
bool ReadWithoutFollowing(const std::string& fileName, std::string& text, std::time_t& written,
                          int& error) {
  const TDescriptor file(
      ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    error = errno;
    return false;
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_size) > kMaxRecoveryBytes) {
    error = 0;
    return false;
  }
  written = status.st_mtime;
  text.clear();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return false;
    }
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxRecoveryBytes) {
      error = 0;
      return false;
    }
  }
}

bool BeginsWithHeading(std::string_view text) {
  return text.substr(0, std::strlen(kRecoveryHeading)) == kRecoveryHeading;
}

}  // namespace

std::vector<std::string> RecoveryFileNames(const std::string& formFile) {
  std::string target = formFile;
  try {
    target = FollowLinks(formFile);
  } catch (const TFileFault&) {
    // Links in a circle lead to no file; the names stand beside the link itself.
  }
  std::vector<std::string> names{target + ".save"};
  for (int i = 1; i <= kNumberedNames; ++i) names.push_back(target + ".save." + std::to_string(i));
  return names;
}

std::string WriteRecoveryFile(const TForm& form, const std::string& formFile) {
  std::vector<const TFormComponent*> components;
  components.reserve(form.Components.size());
  for (const TFormComponent& component : form.Components) components.push_back(&component);
  const std::string text =
      kRecoveryHeading + FormText(form.Name, components, form.Self.Object.get());

  // The form may hold what the person would not show others; only they may read it.
  for (const std::string& name : RecoveryFileNames(formFile)) {
    TDescriptor file(::open(name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (file.Get() < 0) {
      const int error = errno;
      // Whatever stands there, a file, a link, an earlier recovery file, stays as it is.
      if (error == EEXIST) continue;
      throw TFileFault{"the recovery file " + SysUtils::QuoteToken(name) + " cannot be created",
                       error};
    }
    if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
      const int error = errno;
      ::unlink(name.c_str());
      throw TFileFault{"the recovery file " + SysUtils::QuoteToken(name) + " cannot be written",
                       error};
    }
    return name;
  }
  throw TFileFault{"every name a recovery file may have beside it is taken, up to " +
                       SysUtils::QuoteToken(RecoveryFileNames(formFile).back()),
                   0};
}

std::vector<TRecoveryFile> FindRecoveryFiles(const std::string& formFile) {
  std::vector<TRecoveryFile> found;
  for (const std::string& name : RecoveryFileNames(formFile)) {
    // Only the heading is needed to tell one; a file too large to be one is not one.
    const TDescriptor file(
        ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > kMaxRecoveryBytes)
      continue;
    std::string heading(std::strlen(kRecoveryHeading), '\0');
    std::size_t have = 0;
    while (have < heading.size()) {
      const ssize_t got = ::read(file.Get(), heading.data() + have, heading.size() - have);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      have += static_cast<std::size_t>(got);
    }
    if (have == heading.size() && BeginsWithHeading(heading))
      found.push_back({name, status.st_mtime});
  }
  return found;
}

TForm ReadRecoveryFile(const std::string& fileName) {
  const std::string source = "Recovery file " + SysUtils::QuoteToken(fileName);
  std::string text;
  std::time_t written = 0;
  int error = 0;
  if (!ReadWithoutFollowing(fileName, text, written, error)) {
    throw EFormFileError(source + ": " +
                         Describe({"it is no longer a recovery file that can be read", error}) +
                         ".");
  }
  if (!BeginsWithHeading(text))
    throw EFormFileError(source + ": it no longer begins as a recovery file does.");
  return ReadFormText(text.substr(std::strlen(kRecoveryHeading)), source);
}

void RemoveRecoveryFile(const std::string& fileName) {
  if (::unlink(fileName.c_str()) == 0 || errno == ENOENT) return;
  const int error = errno;
  throw TFileFault{"the recovery file " + SysUtils::QuoteToken(fileName) + " cannot be removed",
                   error};
}

}  // namespace Designer
