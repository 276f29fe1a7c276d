// Unit Classes: the root object, persistent objects and streams.
#pragma once

#include <atomic>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "System.h"

namespace TypInfo {
struct TTypeInfo;
}

namespace Classes {

using System::Longint;
using System::Word;

// The root of the class tree. ClassInfo is the type information of the object's actual class.
//
// The destructors of the root, of the abstract stream and of the string stream do nothing of
// their own and are defined here, so that an object of a known class made and destroyed in a
// caller's frame (the editors make two per committed value) costs no call into this library to
// destroy; the class records stay with the first out-of-line virtual function of each class.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  virtual const TypInfo::TTypeInfo* ClassInfo() const;
  std::string ClassName() const;
  static const TypInfo::TTypeInfo* StaticClassInfo();
};

// Told when an object of a class that reports its life is made and destroyed: the string stream
// and the expression parse stream do, so that a test can prove which of them an operation made,
// over what, and that it destroyed them, in which order, wherever they live. A program watches
// nothing, and a report then costs one load of a null pointer. A watch sees the object in its
// reporting class's constructor (at its end) and destructor (at its start), so a cast to that
// class is valid there, and the watch must neither keep nor destroy the object.
class TLifeWatch {
 public:
  virtual void Created(const TObject& object) = 0;
  virtual void Destroyed(const TObject& object) = 0;

 protected:
  ~TLifeWatch() = default;
};

// Installs a watch (null: none) and returns the one it replaces. Reports go to whatever watch is
// installed at the moment, from every thread; the watch is the caller's to keep alive meanwhile.
TLifeWatch* SetLifeWatch(TLifeWatch* watch);

namespace detail {
extern std::atomic<TLifeWatch*> gLifeWatch;
}

inline void ReportCreated(const TObject& object) {
  if (TLifeWatch* watch = detail::gLifeWatch.load(std::memory_order_acquire)) [[unlikely]]
    watch->Created(object);
}

inline void ReportDestroyed(const TObject& object) {
  if (TLifeWatch* watch = detail::gLifeWatch.load(std::memory_order_acquire)) [[unlikely]]
    watch->Destroyed(object);
}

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
  ~TStream() override = default;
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

// A stream over its own copy of an 8-bit string, positioned at its start. It reports its life
// to the watch. Making and destroying one are defined here, as the editors do both for every
// committed value: the copy of a short text stays inside the string, so a stream made in the
// caller's frame costs no allocation and no call into this library.
//
// The expression tokenizer reads every character through Read with a count of one, steps back
// by one after each token and asks for the position and the size at the end of a number. Those
// three are defined here, so that a caller that knows the stream is exactly this class can call
// them without the virtual dispatch and have them inlined; everything else stays out of line.
class TStringStream : public TStream {
 public:
  explicit TStringStream(const std::string& data) : FDataString(data) { Created(); }
  explicit TStringStream(std::string&& data) : FDataString(std::move(data)) { Created(); }
  ~TStringStream() override { ReportDestroyed(*this); }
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
  // Positions and sizes are 32-bit; a longer text could not be addressed.
  void Created() {
    if (FDataString.size() > static_cast<std::size_t>(std::numeric_limits<Longint>::max()))
        [[unlikely]]
      RaiseTooLong();
    ReportCreated(*this);
  }
  [[noreturn]] static void RaiseTooLong();
  Longint ReadBlock(void* buffer, Longint count);
  Longint SeekAnywhere(Longint offset, Word origin);

  std::string FDataString;
  Longint FPosition = 0;
};

}  // namespace Classes
