// The language and settings scopes of the tests.
#include "LocaleScope.h"

#include <stdlib.h>

namespace TestSupport {

// Each constructor records process-wide state before changing it, and the destructor puts that
// record back. Scopes of one kind that overlap must therefore end in the reverse order of their
// making, or an earlier record is restored too late.
TLanguageScope::TLanguageScope(const char* lang) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    FSaved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  setenv("LANG", lang, 1);
}

TLanguageScope::~TLanguageScope() {
  for (const auto& [name, value] : FSaved) {
    // A variable that was unset is removed again, since an empty value would still count as set.
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

TDecimalSeparatorScope::TDecimalSeparatorScope(char separator)
    : FSaved(SysUtils::FormatSettings()) {
  SysUtils::TFormatSettings settings = FSaved;
  settings.DecimalSeparator = separator;
  SysUtils::SetFormatSettings(settings);
}

TDecimalSeparatorScope::~TDecimalSeparatorScope() { SysUtils::SetFormatSettings(FSaved); }

}  // namespace TestSupport
