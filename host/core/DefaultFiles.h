// The files a designer front end opens when it is given none: the Kestrum package module and the
// sample form. A build puts them beside the program; an installation puts them elsewhere,
// relative to the program's folder. One rule, so every front end opens the same ones.
#pragma once

#include <string>

namespace Designer {

// The folder of the running program.
std::string ProgramDirectory();
// Kestrum.so beside the program, or the installed module when only that exists.
std::string DefaultPackageFile();
// forms/sample.json beside the program, or the installed sample when only that exists.
std::string DefaultFormFile();

}  // namespace Designer
