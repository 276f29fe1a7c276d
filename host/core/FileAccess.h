// Reading and replacing the designer's files so that no path hangs it (a pipe, a device), no file
// of any size exhausts it, and a replaced file holds either its old text or the new one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Designer {

// Why a file could not be read or replaced: a clause that completes the caller's sentence ("it is
// a folder, not a file") and the system's error number behind it, or 0.
struct TFileFault {
  TFileFault(std::string reason, int error = 0, std::string keptCopy = {})
      : Reason(std::move(reason)), Error(error), KeptCopy(std::move(keptCopy)) {}

  std::string Reason;
  int Error = 0;
  // Set when a file written in place was left part-written: the temporary file beside it that
  // holds the whole new text.
  std::string KeptCopy;
};

// The clause with the system's own words for the error: "the file cannot be opened (No such file
// or directory)".
std::string Describe(const TFileFault& fault);

// What a file held when the designer last read or wrote it, so that a later look can tell
// whether another program has changed it since. Two stamps of equal content are equal whatever
// file they were taken from.
struct TFileStamp {
  bool Known = false;  // false: there was no regular file
  std::uint64_t Size = 0;
  std::uint64_t Hash = 0;

  bool SameContent(const TFileStamp& other) const {
    return Known == other.Known && Size == other.Size && Hash == other.Hash;
  }
};

TFileStamp StampOf(std::string_view bytes);

// The whole of a regular file of at most `limit` bytes. Anything else raises TFileFault: a name
// that cannot be opened, a folder, a pipe, device or socket (looked at, never read from, so
// nothing blocks), a file larger than the limit (never read past it, whatever size it claims),
// a read error. `what` names the kind of file in the size message: "a form file".
std::string ReadRegularFile(const std::string& fileName, std::uint64_t limit, const char* what);

// Raises TFileFault unless the name is a regular file now; looks, never opens.
void CheckRegularFile(const std::string& fileName);

// The stamp of the regular file there now, read in pieces, so that a large file costs no memory.
// A missing name, or one that is not a regular file, has an unknown stamp; a file larger than
// `limit`, or one that cannot be read, has a stamp that matches no content the designer holds.
TFileStamp StampOfFileNow(const std::string& fileName, std::uint64_t limit);

// The same file on disk (device and inode), following links.
bool SameFileOnDisk(const std::string& a, const std::string& b);

// Whether the name leads to an existing regular file that must not be written: one without any
// write permission, or one the system refuses to let this program write.
bool IsReadOnlyFile(const std::string& fileName);

// The file a name leads to once the symbolic links at its end are followed. A save replaces that
// file, so a link stays a link and the file it points to gets the new text; a dangling link
// leads to the name it holds. Raises TFileFault for links that lead round in a circle.
std::string FollowLinks(const std::string& fileName);

// Writes the text to a temporary file beside the file the name leads to, flushes it to disk,
// gives it that file's owner, group (where the system lets this program) and permissions, and
// renames it over that file. A file with more than one name (hard links) is written in place
// instead, once the temporary file holds the text, so that every name keeps leading to it.
// Anything at the name that is not a regular file, or not one any more at the moment of
// replacing, is refused and left as it is. Raises TFileFault naming the step that failed, with
// the temporary file removed, which a signal that ends the program during the write also does;
// the file that was there is untouched then, unless the fault's KeptCopy says otherwise.
void ReplaceFile(const std::string& fileName, std::string_view text);

// The temporary name beside a file called `base`: hidden, recognisable, and never longer than
// `nameMax` bytes, so a long legal name can still be saved. Ends in the six X of mkstemp.
std::string TemporaryNameFor(std::string_view base, std::size_t nameMax);

}  // namespace Designer
