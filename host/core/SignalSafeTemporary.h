// A temporary file that does not outlive the program: removed when its owner lets go of it, and
// also when a signal ends the program while it exists (Ctrl-C from a pipe, SIGTERM, SIGHUP, a
// file-size limit).
#pragma once

#include <mutex>
#include <string>

namespace Designer {

class TSignalSafeTemporary {
 public:
  // Creates the file from an mkstemp pattern (ending in "XXXXXX"). On failure Descriptor() is -1
  // and Error() says why.
  explicit TSignalSafeTemporary(const std::string& pattern);
  // Closes and removes the file unless it was renamed away (Forget).
  ~TSignalSafeTemporary();
  TSignalSafeTemporary(const TSignalSafeTemporary&) = delete;
  TSignalSafeTemporary& operator=(const TSignalSafeTemporary&) = delete;

  int Descriptor() const { return FDescriptor; }
  int Error() const { return FError; }
  const std::string& Path() const { return FPath; }
  // Closes the descriptor; returns 0, or the error number of a failed close.
  int Close();
  // The file has been renamed to its final name: there is nothing left to remove.
  void Forget();

 private:
  void Disarm();

  // One temporary at a time in the whole program: the signal handlers know one name.
  std::unique_lock<std::mutex> FLock;
  std::string FPath;
  int FDescriptor = -1;
  int FError = 0;
  bool FArmed = false;
};

}  // namespace Designer
