// The stream of the design's shape: one virtual call per byte, as the evaluator's tokenizer
// reads its wrapped stream. The class that implements it lives in another file, so the compiler
// cannot see through the call.
#pragma once

#include <memory>
#include <string_view>

namespace KestrumBench {

class TByteStream {
 public:
  virtual ~TByteStream();
  // Reads up to `count` bytes; returns how many, 0 at the end.
  virtual int Read(void* buffer, int count) = 0;
};

// A stream over the bytes of a text that the caller keeps; Restart points it at another text.
class TTextByteStream : public TByteStream {
 public:
  void Restart(std::string_view text) {
    FPosition = text.data();
    FEnd = text.data() + text.size();
  }

 protected:
  const char* FPosition = nullptr;
  const char* FEnd = nullptr;
};

std::unique_ptr<TTextByteStream> NewTextByteStream();

// The shape's source: the current byte, taken from the stream one virtual Read at a time.
struct TStreamSource {
  explicit TStreamSource(TByteStream& stream) : Stream(&stream) { Next(); }
  int Peek() const { return Current; }
  void Next() {
    char c;
    Current = Stream->Read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
  }
  TByteStream* Stream;
  int Current = -1;
};

}  // namespace KestrumBench
