// Recovery files: the unsaved form of a session that had to end without asking (a signal, a
// terminal that went away), kept beside the form's file until the person takes it or refuses it.
//
// A recovery file for 'form.json' is 'form.json.save', or, when that name is taken by any other
// file, 'form.json.save.1' up to 'form.json.save.9'. It is never written over, through a link,
// or in place of another file: each one is created new. Its first line says what it is; the rest
// is the form's text as a form file holds it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "Form.h"

namespace Designer {

// The first line of every recovery file, and what tells one from any other file of its name.
inline constexpr const char* kRecoveryHeading =
    "Kestrum designer recovery file: the unsaved form of a session that ended early; "
    "open the form's own file in the designer on a terminal to take it or refuse it.\n";

// The names a recovery file for the form's file may have, in the order they are tried. They
// stand beside the file the name leads to through symbolic links, where saving writes.
std::vector<std::string> RecoveryFileNames(const std::string& formFile);

// Writes the form to the first free recovery name of its file and returns that name. Raises
// TFileFault (every name taken, the folder not writable, the disk full) or EFormFileError (a
// value a form file cannot carry), with nothing left behind.
std::string WriteRecoveryFile(const TForm& form, const std::string& formFile);

struct TRecoveryFile {
  std::string FileName;
  std::time_t Written = 0;
};

// The recovery files of the form's file that exist now, in the order of their names: regular
// files, not links, that begin with the heading. Other files of those names are not recovery
// files and are left alone.
std::vector<TRecoveryFile> FindRecoveryFiles(const std::string& formFile);

// The form a recovery file holds. Raises EFormFileError naming the file, as opening a form file
// does, when it cannot be read or is no longer a recovery file.
TForm ReadRecoveryFile(const std::string& fileName);

// Removes the recovery file, once its form has been taken or refused. Raises TFileFault.
void RemoveRecoveryFile(const std::string& fileName);

}  // namespace Designer
