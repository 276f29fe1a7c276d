// The root classes' records and the streams: the string stream's read, write, seek and size, and
// the abstract stream's position, size and exact-count helpers over a forwarding stream.
#include <gtest/gtest.h>

#include <string>

#include "Classes.h"
#include "SysUtils.h"
#include "TypInfo.h"

using Classes::Longint;
using Classes::soFromBeginning;
using Classes::soFromCurrent;
using Classes::soFromEnd;
using Classes::TObject;
using Classes::TPersistent;
using Classes::TStream;
using Classes::TStringStream;

namespace {

TEST(RootClasses, RecordsNameTheClassesAndTheirUnits) {
  const TypInfo::PTypeInfo object = TObject::StaticClassInfo();
  const TypInfo::PTypeInfo persistent = TPersistent::StaticClassInfo();
  EXPECT_EQ(object->Kind, TypInfo::tkClass);
  EXPECT_EQ(object->Name, "TObject");
  EXPECT_EQ(object->Data.UnitName, "System");
  EXPECT_EQ(object->Data.ParentInfo, nullptr);
  EXPECT_EQ(persistent->Name, "TPersistent");
  EXPECT_EQ(persistent->Data.UnitName, "Classes");
  // This compares addresses, so the parent link must be the very record that
  // TObject::StaticClassInfo returns, not an equal copy.
  EXPECT_EQ(persistent->Data.ParentInfo, object);

  TPersistent instance;
  // The calls go through a base reference, so a lookup bound to the static type would answer
  // TObject and fail here.
  const TObject& asObject = instance;
  EXPECT_EQ(asObject.ClassInfo(), persistent) << "the actual class, not the static one";
  EXPECT_EQ(asObject.ClassName(), "TPersistent");
  EXPECT_EQ(TObject().ClassName(), "TObject");
}

// Collects the bytes from the current position onwards, one at a time, until a read delivers
// nothing. It does not rewind, and it leaves the stream at its end.
std::string ReadAll(TStream& stream) {
  std::string text;
  char c;
  while (stream.Read(&c, 1) == 1) text += c;
  return text;
}

TEST(StringStream, ReadsItsCopyFromTheStart) {
  std::string source = "abc";
  TStringStream stream(source);
  // Changing the source after construction shows that the stream reads its own copy of the text.
  source = "changed";
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  EXPECT_EQ(stream.Read(buffer, 8), 1) << "a read stops at the end";
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  // A negative count reads nothing and returns 0 instead of raising, and the position stays at 3.
  EXPECT_EQ(stream.Read(buffer, -3), 0);
  EXPECT_EQ(stream.GetPosition(), 3);
}

TEST(StringStream, SeekClampsIntoTheText) {
  struct Case {
    Longint Start;
    Longint Offset;
    Classes::Word Origin;
    Longint Expected;
  };
  // The text has five bytes, so results are clamped to 0..5. Start does not matter for
  // soFromBeginning: from 3, offset 4 gives 4. The last row adds 4 and INT32_MAX, a sum beyond 32
  // bits, and must still end at 5 rather than wrap to a negative position.
  const Case cases[] = {
      {2, 0, soFromCurrent, 2},
      {2, -1, soFromCurrent, 1},
      {0, -1, soFromCurrent, 0},
      {5, 1, soFromCurrent, 5},
      {3, 4, soFromBeginning, 4},
      {3, -2, soFromBeginning, 0},
      {3, 99, soFromBeginning, 5},
      {0, 0, soFromEnd, 5},
      {0, -2, soFromEnd, 3},
      {0, 1, soFromEnd, 5},
      {4, INT32_MIN, soFromCurrent, 0},
      {4, INT32_MAX, soFromCurrent, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Start) + " + " + std::to_string(c.Offset) + " from " +
                 std::to_string(c.Origin));
    TStringStream stream("hello");
    stream.SetPosition(c.Start);
    EXPECT_EQ(stream.Seek(c.Offset, c.Origin), c.Expected);
    EXPECT_EQ(stream.GetPosition(), c.Expected);
  }
}

TEST(StringStream, StepBackGivesTheLastByteAgain) {
  TStringStream stream("12+");
  char c;
  ASSERT_EQ(stream.Read(&c, 1), 1);
  ASSERT_EQ(stream.Read(&c, 1), 1);
  ASSERT_EQ(stream.Read(&c, 1), 1);
  EXPECT_EQ(c, '+');
  // After three reads the position is 3; one step back makes it 2, so the rest of the text is "+"
  // again.
  stream.Seek(-1, soFromCurrent);
  EXPECT_EQ(ReadAll(stream), "+");
}

TEST(StringStream, UnknownSeekOriginIsAnError) {
  TStringStream stream("abc");
  // Starting at 1 rather than 0 lets the last check tell an untouched position from one that was
  // reset.
  stream.SetPosition(1);
  EXPECT_THROW(stream.Seek(0, 3), SysUtils::EStreamError);
  EXPECT_EQ(stream.GetPosition(), 1);
}

TEST(StringStream, WritesOverwriteAndExtend) {
  struct Case {
    Longint Position;
    const char* Data;
    const char* Result;
    Longint PositionAfter;
  };
  // Writing three bytes at 3 replaces "de" and appends the third, so the size grows from 5 to 6. A
  // write at 0 keeps the bytes after it, and an empty write moves nothing.
  const Case cases[] = {
      {0, "XY", "XYcde", 2},
      {3, "XYZ", "abcXYZ", 6},
      {5, "!", "abcde!", 6},
      {2, "", "abcde", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Data);
    TStringStream stream("abcde");
    stream.SetPosition(c.Position);
    const auto length = static_cast<Longint>(std::char_traits<char>::length(c.Data));
    EXPECT_EQ(stream.Write(c.Data, length), length);
    EXPECT_EQ(stream.DataString(), c.Result);
    EXPECT_EQ(stream.GetPosition(), c.PositionAfter);
    EXPECT_EQ(stream.GetSize(), static_cast<Longint>(std::char_traits<char>::length(c.Result)));
  }
}

TEST(StringStream, SetSizeTruncatesOrPadsAndKeepsThePositionInside) {
  TStringStream stream("abcdef");
  stream.SetPosition(5);
  // The position 5 lies beyond the new size and is pulled back to 3. Growing again pads with zero
  // bytes but does not move it.
  stream.SetSize(3);
  EXPECT_EQ(stream.DataString(), "abc");
  EXPECT_EQ(stream.GetPosition(), 3);
  stream.SetSize(5);
  // The length is given explicitly because the expected text contains NUL bytes, at which a plain
  // literal would be cut short.
  EXPECT_EQ(stream.DataString(), std::string("abc\0\0", 5));
  EXPECT_EQ(stream.GetPosition(), 3);
  // A negative size counts as zero.
  stream.SetSize(-4);
  EXPECT_EQ(stream.GetSize(), 0);
}

TEST(StringStream, ReadBufferNeedsEveryByte) {
  TStringStream stream("abc");
  char buffer[4];
  stream.ReadBuffer(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  stream.ReadBuffer(buffer, 0);
  try {
    // One byte is left and two are asked for. The earlier request for zero bytes passes because
    // nothing is missing from it.
    stream.ReadBuffer(buffer, 2);
    ADD_FAILURE() << "a short read must raise";
  } catch (const SysUtils::EStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

// Forwards Seek only, as a stream that wraps another does; writes are refused.
class TForwardingStream : public TStream {
 public:
  // The wrapped stream is held by reference and not owned, so it must outlive this object.
  explicit TForwardingStream(TStream& inner) : FInner(inner) {}
  Longint Read(void* buffer, Longint count) override { return FInner.Read(buffer, count); }
  // Reporting zero bytes written gives WriteBuffer a short write for any count above zero.
  Longint Write(const void*, Longint) override { return 0; }
  Longint Seek(Longint offset, Classes::Word origin) override {
    ++Seeks;
    return FInner.Seek(offset, origin);
  }
  int Seeks = 0;

 private:
  TStream& FInner;
};

TEST(AbstractStream, PositionAndSizeComeFromSeek) {
  TStringStream inner("expression");
  inner.SetPosition(4);
  TForwardingStream outer(inner);
  EXPECT_EQ(outer.GetPosition(), 4);
  EXPECT_EQ(outer.GetSize(), 10);
  // The wrapper does not override GetSize, so finding the end moves the shared position of the
  // inner stream, which must be put back to 4 afterwards.
  EXPECT_EQ(inner.GetPosition(), 4) << "asking for the size leaves the position where it was";
  outer.SetPosition(7);
  EXPECT_EQ(inner.GetPosition(), 7);
  EXPECT_GT(outer.Seeks, 0);
  outer.SetSize(2);  // the base ignores it: what the stream wraps decides its size
  EXPECT_EQ(inner.GetSize(), 10);
}

TEST(AbstractStream, WriteBufferNeedsEveryByteWritten) {
  TStringStream inner("");
  TForwardingStream outer(inner);
  // Zero bytes requested and zero written agree, so this call must not raise even though the
  // wrapper refuses writes.
  outer.WriteBuffer("x", 0);
  try {
    outer.WriteBuffer("xy", 2);
    ADD_FAILURE() << "a short write must raise";
  } catch (const SysUtils::EStreamError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
}

}  // namespace
