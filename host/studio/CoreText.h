// The designer core's texts, UTF-8 in std::string, as Qt holds them.
#pragma once

#include <QString>
#include <string>

namespace Studio {

inline QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace Studio
