// Reading and writing form files: JSON holding the form's name and, per component, its name, its
// class and its published property values.
#pragma once

#include <string>
#include <vector>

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

// Reads the whole file into a new form. Any fault (unreadable file, bad JSON, unknown class or
// property, a value that does not fit) raises EFormFileError and yields no form at all.
TForm LoadFormFile(const std::string& fileName);

// Reads a form file's text the same way; `source` begins each message ("Form file 'a.json'").
TForm ReadFormText(const std::string& text, const std::string& source);

// The components, in the order given, as the text of a form file of that name: what the
// clipboard holds. A value that a form file cannot carry raises EFormFileError.
std::string FormText(const std::string& formName,
                     const std::vector<const TFormComponent*>& components);

// Writes the form beside the target, flushes it to disk and renames it over the target, so a
// failed save leaves whatever was there before. Raises EFormFileError saying what failed.
void SaveFormFile(const TForm& form, const std::string& fileName);

}  // namespace Designer
