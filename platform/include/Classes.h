// Unit Classes: the root object, persistent objects and streams.
#pragma once

#include <string>

#include "System.h"

namespace TypInfo {
struct TTypeInfo;
}

namespace Classes {

using System::Longint;
using System::Word;

// The root of the class tree. ClassInfo is the type information of the object's actual class.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();
  virtual const TypInfo::TTypeInfo* ClassInfo() const;
  std::string ClassName() const;
  static const TypInfo::TTypeInfo* StaticClassInfo();
};

// Objects with published properties that a designer can edit and a form file can hold.
class TPersistent : public TObject {
 public:
  ~TPersistent() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
};

// Seek origins.
inline constexpr Word soFromBeginning = 0;
inline constexpr Word soFromCurrent = 1;
inline constexpr Word soFromEnd = 2;

// The abstract stream. Offsets, counts and positions are signed 32-bit values.
class TStream : public TObject {
 public:
  ~TStream() override;
  virtual void SetSize(Longint newSize);
  virtual Longint Read(void* buffer, Longint count) = 0;
  virtual Longint Write(const void* buffer, Longint count) = 0;
  virtual Longint Seek(Longint offset, Word origin) = 0;

  // Position and size go through Seek, so a stream that only forwards Seek reports the position
  // and size of the stream it forwards to.
  Longint GetPosition() { return Seek(0, soFromCurrent); }
  void SetPosition(Longint position);
  virtual Longint GetSize();

  // Reads or writes exactly `count` bytes, or raises EStreamError.
  void ReadBuffer(void* buffer, Longint count);
  void WriteBuffer(const void* buffer, Longint count);
};

// A stream over its own copy of an 8-bit string, positioned at its start.
//
// The expression tokenizer reads every character through Read with a count of one, steps back
// by one after each token and asks for the position and the size at the end of a number. Those
// three are defined here, so that a caller that knows the stream is exactly this class can call
// them without the virtual dispatch and have them inlined; everything else stays out of line.
class TStringStream : public TStream {
 public:
  explicit TStringStream(std::string data);
  ~TStringStream() override;
  Longint Read(void* buffer, Longint count) override {
    if (count == 1) [[likely]] {
      if (static_cast<std::size_t>(FPosition) >= FDataString.size()) return 0;
      *static_cast<char*>(buffer) = FDataString[static_cast<std::size_t>(FPosition++)];
      return 1;
    }
    return ReadBlock(buffer, count);
  }
  Longint Write(const void* buffer, Longint count) override;
  Longint Seek(Longint offset, Word origin) override {
    // The step back and the position query (a seek by 0) stay near the current position.
    if (origin == soFromCurrent && (offset == 0 || offset == -1) && FPosition + offset >= 0)
        [[likely]]
      return FPosition += offset;
    return SeekAnywhere(offset, origin);
  }
  Longint GetSize() override { return static_cast<Longint>(FDataString.size()); }
  void SetSize(Longint newSize) override;
  const std::string& DataString() const { return FDataString; }

 private:
  Longint ReadBlock(void* buffer, Longint count);
  Longint SeekAnywhere(Longint offset, Word origin);

  std::string FDataString;
  Longint FPosition = 0;
};

}  // namespace Classes
