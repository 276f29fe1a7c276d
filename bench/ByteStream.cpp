// The text stream of the design's shape, out of sight of the evaluator that calls it.
#include "ByteStream.h"

#include <cstring>

namespace KestrumBench {

TByteStream::~TByteStream() = default;

namespace {
class TTextByteStreamImpl final : public TTextByteStream {
 public:
  int Read(void* buffer, int count) override {
    // The one-byte read is as lean as a read can be, so the shape costs the call and no more.
    if (count == 1) {
      if (FPosition == FEnd) return 0;
      *static_cast<char*>(buffer) = *FPosition++;
      return 1;
    }
    const auto available = static_cast<int>(FEnd - FPosition);
    const int n = count < available ? count : available;
    if (n <= 0) return 0;
    std::memcpy(buffer, FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
  }
};
}  // namespace

std::unique_ptr<TTextByteStream> NewTextByteStream() {
  return std::make_unique<TTextByteStreamImpl>();
}

}  // namespace KestrumBench
