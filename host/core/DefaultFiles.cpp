// The default files. The build's copy wins; when neither exists, the build's is named, so that
// the message about a missing file points where a developer expects it.
#include "DefaultFiles.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Designer {

namespace {

std::string BuiltOrInstalled(const char* built, const char* installed) {
  const std::string directory = ProgramDirectory();
  const std::string besideProgram = directory + "/" + built;
  const std::string installedFile = directory + "/" + installed;
  struct stat status;
  if (::stat(besideProgram.c_str(), &status) != 0 && ::stat(installedFile.c_str(), &status) == 0)
    return installedFile;
  return besideProgram;
}

}  // namespace

std::string ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return ".";
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string DefaultPackageFile() {
  return BuiltOrInstalled("Kestrum.so", KESTRUM_INSTALLED_MODULE);
}

std::string DefaultFormFile() {
  return BuiltOrInstalled("forms/sample.json", KESTRUM_INSTALLED_SAMPLE_FORM);
}

}  // namespace Designer
