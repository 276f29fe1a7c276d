// Builds the resource image of a crafted stand-in module. It is written apart from the package's
// own writer on purpose: a change to the format that the package's writer and reader make
// together still has to read the bytes these tests put into their modules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace TestSupport::Crafted {

constexpr void PutLittleEndian(std::string& out, std::size_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}
constexpr void PutName(std::string& out, std::string_view name) {
  PutLittleEndian(out, name.size(), 2);
  out += name;
}
constexpr void PutResource(std::string& out, std::string_view name, const std::string& data) {
  PutName(out, name);
  PutLittleEndian(out, data.size(), 4);
  out += data;
}

}  // namespace TestSupport::Crafted
