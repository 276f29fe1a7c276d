// Reading the resource image and the package information record, for the runtime's resource
// instances and for the package loader, which reads them from a module file it has not loaded.
#include "ResourceFormat.h"

namespace System::ResourceFormat {

// Assembles the value with the low byte first, so the bytes 34 12 (hex) give 0x1234. The casts to
// unsigned char keep a byte of 128 or more from being widened as a negative number.
bool TReader::U16(std::size_t& value) {
  std::string_view bytes;
  if (!Bytes(2, bytes)) return false;
  value = std::size_t{static_cast<unsigned char>(bytes[0])} |
          std::size_t{static_cast<unsigned char>(bytes[1])} << 8;
  return true;
}

bool TReader::U32(std::size_t& value) {
  std::string_view bytes;
  if (!Bytes(4, bytes)) return false;
  value = 0;
  // Starts at the last byte and shifts, so the first byte ends up lowest: 01 02 00 00 gives 513.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return true;
}

bool TReader::Bytes(std::size_t length, std::string_view& bytes) {
  // Comparing with what is left, rather than adding the length to FPos, keeps a huge length from
  // wrapping round. A failed read leaves both the position and the output as they were.
  if (FData.size() - FPos < length) return false;
  bytes = FData.substr(FPos, length);
  FPos += length;
  return true;
}

bool TReader::Name(std::string_view& name) {
  std::size_t length = 0;
  return U16(length) && Bytes(length, name);
}

// The views stored in the map point into the image, so the image must outlive it. The caller's map
// is replaced only after every entry has been read.
bool ReadImage(std::string_view image, std::map<std::string, std::string_view>& resources,
               std::string& error) {
  TReader reader(image);
  std::string_view signature;
  if (!reader.Bytes(Signature.size(), signature)) {
    error = "The resource image is truncated";
    return false;
  }
  if (signature != Signature) {
    error = "The resource image does not begin with its signature";
    return false;
  }
  std::size_t count = 0;
  std::map<std::string, std::string_view> found;
  bool whole = reader.U32(count);
  for (std::size_t i = 0; whole && i < count; ++i) {
    std::string_view name, data;
    std::size_t length = 0;
    whole = reader.Name(name) && reader.U32(length) && reader.Bytes(length, data);
    // A repeated name keeps its first entry, because emplace does not overwrite.
    if (whole) found.emplace(std::string(name), data);
  }
  if (!whole) {
    error = "The resource image is truncated";
    return false;
  }
  resources = std::move(found);
  return true;
}

bool ReadPackageInfo(std::string_view data, TPackageInfoRecord& record, std::string& error) {
  TReader reader(data);
  std::size_t flags = 0;
  if (!reader.U32(flags)) {
    error = "ends before the flags";
    return false;
  }
  TPackageInfoRecord result;
  result.Flags = static_cast<unsigned>(flags);
  // Reads a 32-bit count and then that many names. On failure it sets the caller's error, so the
  // caller only has to return false.
  const auto names = [&](std::vector<std::string>& out, const char* what) {
    std::size_t count = 0;
    if (!reader.U32(count)) {
      error = std::string("ends before the ") + what;
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view name;
      if (!reader.Name(name)) {
        error = std::string("ends in the list of ") + what;
        return false;
      }
      out.emplace_back(name);
    }
    return true;
  };
  if (!names(result.Requires, "required packages") || !names(result.Contains, "units")) {
    return false;
  }
  if (!reader.AtEnd()) {
    error = "has bytes after the list of units";
    return false;
  }
  record = std::move(result);
  return true;
}

}  // namespace System::ResourceFormat
