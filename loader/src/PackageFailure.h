// What the two halves of the package loader share: the failure of a step, as a clause that
// completes "Cannot load package 'x': ...", and the reading of package information that raises
// it. Raised and caught inside the loader only.
#pragma once

#include <string>

#include "PackageLoader.h"

namespace PackageLoader::detail {

struct TPackageFailure {
  std::string Reason;
};

[[noreturn]] void Fail(std::string reason);

// The package information of the module file; raises TPackageFailure.
TPackageInfo ReadInfo(const std::string& fileName);

}  // namespace PackageLoader::detail
