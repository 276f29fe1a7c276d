// Scopes that set what a test depends on from the process and put it back afterwards: the
// language that message catalogues are chosen by, and the class library's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SysUtils.h"

namespace TestSupport {

// Clears LC_ALL and LC_MESSAGES and sets LANG, for the life of the object.
class TLanguageScope {
 public:
  explicit TLanguageScope(const char* lang);
  ~TLanguageScope();
  TLanguageScope(const TLanguageScope&) = delete;
  TLanguageScope& operator=(const TLanguageScope&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// The process-wide decimal separator for the life of the object.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(char separator);
  ~TDecimalSeparatorScope();
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  SysUtils::TFormatSettings FSaved;
};

}  // namespace TestSupport
