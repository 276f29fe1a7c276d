// The root classes with their class records, the abstract stream's position, size and exact-count
// helpers, and the string stream that wraps an expression's text.
#include "Classes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "RuntimeMessages.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace Classes {

// ---- The life watch -----------------------------------------------------------------------------

namespace detail {
std::atomic<TLifeWatch*> gLifeWatch{nullptr};
}

TLifeWatch* SetLifeWatch(TLifeWatch* watch) {
  return detail::gLifeWatch.exchange(watch, std::memory_order_acq_rel);
}

// ---- TObject and TPersistent --------------------------------------------------------------------

const TypInfo::TTypeInfo* TObject::ClassInfo() const { return StaticClassInfo(); }

std::string TObject::ClassName() const { return ClassInfo()->Name; }

const TypInfo::TTypeInfo* TObject::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TObject>("TObject", nullptr, "System").Build();
  return info;
}

TPersistent::~TPersistent() = default;

const TypInfo::TTypeInfo* TPersistent::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TPersistent::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TPersistent>("TPersistent", TObject::StaticClassInfo(), "Classes")
          .Build();
  return info;
}

// ---- TStream ------------------------------------------------------------------------------------

// A stream whose size is fixed by what it wraps ignores a request to change it.
void TStream::SetSize(Longint) {}

void TStream::SetPosition(Longint position) { Seek(position, soFromBeginning); }

Longint TStream::GetSize() {
  const Longint position = Seek(0, soFromCurrent);
  const Longint size = Seek(0, soFromEnd);
  Seek(position, soFromBeginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, Longint count) {
  if (count != 0 && Read(buffer, count) != count)
    throw SysUtils::EStreamError(System::RuntimeText(System::TRuntimeMessage::SStreamRead));
}

void TStream::WriteBuffer(const void* buffer, Longint count) {
  if (count != 0 && Write(buffer, count) != count) {
    throw SysUtils::EStreamError(System::RuntimeText(System::TRuntimeMessage::SStreamWrite));
  }
}

// ---- TStringStream ------------------------------------------------------------------------------

namespace {
constexpr std::int64_t kLongintMax = INT32_MAX;
}

void TStringStream::RaiseTooLong() {
  throw SysUtils::EStreamError("The text is too long for a string stream");
}

Longint TStringStream::ReadBlock(void* buffer, Longint count) {
  const std::int64_t available = static_cast<std::int64_t>(FDataString.size()) - FPosition;
  const std::int64_t n = std::min<std::int64_t>(count, available);
  if (n <= 0) return 0;
  std::memcpy(buffer, FDataString.data() + FPosition, static_cast<std::size_t>(n));
  FPosition += static_cast<Longint>(n);
  return static_cast<Longint>(n);
}

Longint TStringStream::Write(const void* buffer, Longint count) {
  // Positions are 32-bit, so the text never grows beyond the largest one.
  const std::int64_t n = std::min<std::int64_t>(count, kLongintMax - FPosition);
  if (n <= 0) return 0;
  const auto end = static_cast<std::size_t>(FPosition + n);
  if (end > FDataString.size()) FDataString.resize(end);
  std::memcpy(FDataString.data() + FPosition, buffer, static_cast<std::size_t>(n));
  FPosition += static_cast<Longint>(n);
  return static_cast<Longint>(n);
}

Longint TStringStream::SeekAnywhere(Longint offset, Word origin) {
  const auto size = static_cast<std::int64_t>(FDataString.size());
  std::int64_t base;
  switch (origin) {
    case soFromBeginning:
      base = 0;
      break;
    case soFromCurrent:
      base = FPosition;
      break;
    case soFromEnd:
      base = size;
      break;
    default:
      throw SysUtils::EStreamError(
          "Seek origin " + std::to_string(origin) +
          " is not one of the beginning, the current position or the end.");
  }
  // The position stays inside the text: the tokenizer's step back from the first byte, or a seek
  // past the end, lands on the nearest end.
  FPosition = static_cast<Longint>(std::clamp<std::int64_t>(base + offset, 0, size));
  return FPosition;
}

void TStringStream::SetSize(Longint newSize) {
  const Longint size = std::max<Longint>(newSize, 0);
  FDataString.resize(static_cast<std::size_t>(size));
  FPosition = std::min(FPosition, size);
}

}  // namespace Classes
