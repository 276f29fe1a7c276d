// Reading and writing form files: JSON holding the form's name and, per component, its name, its
// class and its published property values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "Form.h"
#include "SysUtils.h"

namespace Designer {

// A form file that cannot be read or written; the message names the file and the place.
class EFormFileError : public SysUtils::Exception {
 public:
  using SysUtils::Exception::Exception;
  ~EFormFileError() override;
  const char* ClassName() const noexcept override;
};

// The largest form file the designer reads, and so the largest it writes: 64 MiB, some 90,000
// shapes with every property written. The whole document is built in memory before it is
// checked, which for the worst file of this size (a list of single digits) peaks near 1 GiB.
inline constexpr std::uint64_t kMaxFormFileBytes = std::uint64_t{64} << 20;

// Reads the whole file into a new form. Any fault (not a regular file, larger than the limit,
// unreadable, bad JSON, nested too deep, a key given twice, an unknown class or property, a value
// that does not fit, a form whose saved text would be larger than the limit) raises
// EFormFileError and yields no form at all. `stamp`, when given, gets the stamp of the text that
// was read. The limit is a parameter only so that tests can reach it with small forms.
TForm LoadFormFile(const std::string& fileName, TFileStamp* stamp = nullptr,
                   std::uint64_t limit = kMaxFormFileBytes);

// Reads a form file's text the same way; `source` begins each message ("Form file 'a.json'").
TForm ReadFormText(const std::string& text, const std::string& source);

// The components, in the order given, as the text of a form file of that name: what the
// clipboard holds, and, given the form's own object, a recovery file. A value that a form file
// cannot carry raises EFormFileError.
std::string FormText(const std::string& formName,
                     const std::vector<const TFormComponent*>& components,
                     const Classes::TPersistent* formObject = nullptr);

// Writes the form beside the file the name leads to (through symbolic links), flushes it to disk
// and renames it over that file, so a failed save leaves whatever was there before. Raises
// EFormFileError saying what failed; returns the stamp of the text written.
TFileStamp SaveFormFile(const TForm& form, const std::string& fileName,
                        std::uint64_t limit = kMaxFormFileBytes);

// The length in bytes of the text SaveFormFile writes for the form, counted without writing it.
// A value that a form file cannot carry raises EFormFileError, as the save does.
std::uint64_t SavedTextSize(const TForm& form);

}  // namespace Designer
