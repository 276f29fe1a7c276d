// The floating-point environment of one evaluation. Results and errors must not depend on how
// the host left the floating-point unit: rounding has to be to nearest (Round breaks ties to
// even, "2.5 div 1" is 2), arithmetic in the full 64-bit significand, and every exception masked,
// so that an overflow becomes an infinity that the checked arithmetic turns into EOverflow
// instead of a trap that ends the process. The host's own state, its sticky flags included,
// comes back when the evaluation ends, however it ends.
//
// An evaluation takes well under a microsecond, so the scope only reads the control and status
// words on entry (a few cycles each) and writes them only where they differ from what it needs
// or from what the host had; a host in the default state pays no write at all.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace Quorvel {

#if defined(__x86_64__) || defined(__i386__)

class TFloatEnvironmentScope {
 public:
  TFloatEnvironmentScope() {
    __asm__ volatile("fnstcw %0" : "=m"(FHostControl));
    __asm__ volatile("fnstsw %0" : "=m"(FHostStatus));
    FHostCsr = _mm_getcsr();
    const std::uint16_t control = (FHostControl & ~kX87Relied) | kX87Wanted;
    if (control != FHostControl) __asm__ volatile("fldcw %0" : : "m"(control));
    const std::uint32_t csr = (FHostCsr & ~kSseRelied) | kSseWanted;
    if (csr != FHostCsr) _mm_setcsr(csr);
  }

  TFloatEnvironmentScope(const TFloatEnvironmentScope&) = delete;
  TFloatEnvironmentScope& operator=(const TFloatEnvironmentScope&) = delete;

  ~TFloatEnvironmentScope() {
    // The flags go back first: restoring a control word that unmasks a trap while a flag raised
    // here is still pending would raise that trap at the next floating-point instruction.
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    if ((status ^ FHostStatus) & kX87Flags) RestoreX87Flags();
    std::uint16_t control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    if (control != FHostControl) __asm__ volatile("fldcw %0" : : "m"(FHostControl));
    if (_mm_getcsr() != FHostCsr) _mm_setcsr(FHostCsr);
  }

 private:
  // x87 control word: exception masks (bits 0-5), precision control (8-9), rounding (10-11).
  static constexpr std::uint16_t kX87Relied = 0x0F3F;
  static constexpr std::uint16_t kX87Wanted = 0x033F;  // all masked, 64-bit, to nearest
  // x87 status word: the six sticky exception flags, the stack fault and the summary bit.
  static constexpr std::uint16_t kX87Flags = 0x00FF;
  // SSE control and status register: masks (bits 7-12), rounding (13-14) and flush-to-zero (15);
  // denormals-are-zero (6) too, since a host that set it would change what a Single or Double
  // property reads as.
  static constexpr std::uint32_t kSseRelied = 0xFFC0;
  static constexpr std::uint32_t kSseWanted = 0x1F80;  // all masked, to nearest, no flushing

  // Rare: only when this evaluation raised a flag that the host did not have set. Clearing is
  // one instruction; a host that had flags of its own gets exactly its own set back.
  void RestoreX87Flags() {
    if ((FHostStatus & kX87Flags) == 0) {
      __asm__ volatile("fnclex");
      return;
    }
    struct {
      std::uint32_t Control, Status, Tags, Rest[4];
    } environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    environment.Status =
        (environment.Status & ~std::uint32_t{kX87Flags}) | (FHostStatus & kX87Flags);
    __asm__ volatile("fldenv %0" : : "m"(environment));
  }

  std::uint16_t FHostControl;
  std::uint16_t FHostStatus;
  std::uint32_t FHostCsr;
};

#else

// Elsewhere the standard interface does the same, at the cost of saving the whole environment.
class TFloatEnvironmentScope {
 public:
  TFloatEnvironmentScope() {
    std::feholdexcept(&FHost);
    std::fesetround(FE_TONEAREST);
  }
  TFloatEnvironmentScope(const TFloatEnvironmentScope&) = delete;
  TFloatEnvironmentScope& operator=(const TFloatEnvironmentScope&) = delete;
  ~TFloatEnvironmentScope() { std::fesetenv(&FHost); }

 private:
  std::fenv_t FHost;
};

#endif

}  // namespace Quorvel
