// The floating-point environment of one evaluation. Results and errors must not depend on how
// the host left the floating-point unit: rounding has to be to nearest (Round breaks ties to
// even, "2.5 div 1" is 2), arithmetic in the full 64-bit significand, and every exception masked,
// so that an overflow becomes an infinity that the checked arithmetic turns into EOverflow
// instead of a trap that ends the process. The host's own state, its sticky flags included,
// comes back when the evaluation ends, however it ends.
//
// An evaluation takes well under a microsecond, so the scope only reads the control and status
// words on entry and the status word on exit, and writes them only where they differ from what
// it needs or from what the host had; a host in the default state pays no write at all, unless
// the evaluation raised a flag.
#pragma once

#include <cstdint>

#include "evaluator/X87.h"

namespace Quorvel {

// Extended is the x87 unit's own format, and every operation of an evaluation runs there: the
// arithmetic, the conversions and rounding, reading a Single or Double property into Extended.
// So the x87 control word is what it relies on, and its status word holds the flags it may raise.
// The SSE unit computes nothing of an evaluation; its register stays the host's, unread.
class TFloatEnvironmentScope {
 public:
  TFloatEnvironmentScope() {
    __asm__ volatile("fnstcw %0" : "=m"(FHostControl));
    __asm__ volatile("fnstsw %0" : "=a"(FHostStatus));
    const std::uint16_t control = (FHostControl & ~kRelied) | kWanted;
    FChanged = control != FHostControl;
    if (FChanged) __asm__ volatile("fldcw %0" : : "m"(control));
  }

  TFloatEnvironmentScope(const TFloatEnvironmentScope&) = delete;
  TFloatEnvironmentScope& operator=(const TFloatEnvironmentScope&) = delete;

  // The status word is read once more, and what differs is written back. Reading it costs about
  // as much as reading it on entry; clearing the flags costs three times that, and loading a
  // whole environment six times, so neither is done unless the evaluation raised a flag.
  ~TFloatEnvironmentScope() {
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=a"(status));
    if (((status ^ FHostStatus) & kFlags) == 0) [[likely]] {
      if (FChanged) __asm__ volatile("fldcw %0" : : "m"(FHostControl));
      return;
    }
    RestoreFlagsAndControl();
  }

 private:
  // Control word: exception masks (bits 0-5), precision control (8-9), rounding (10-11).
  static constexpr std::uint16_t kRelied = 0x0F3F;
  static constexpr std::uint16_t kWanted = 0x033F;  // all masked, 64-bit significand, to nearest
  // Status word: the six sticky exception flags, the stack fault and the summary bit.
  static constexpr std::uint16_t kFlags = 0x00FF;

  // Only when this evaluation raised a flag the host did not have (an inexact quotient, say).
  // The flags go back before the control word: restoring a control word that unmasks a trap
  // while a flag raised here is still pending would raise that trap at the next floating-point
  // instruction. A host without flags gets them cleared by one instruction. Any other host gets
  // its control and status words back together, as one environment built from what was read on
  // entry: its registers all empty (the clobbers keep the compiler from holding a value in one
  // across this), so the stack top of the status word is the one it had.
  void RestoreFlagsAndControl() {
    if ((FHostStatus & kFlags) == 0) {
      __asm__ volatile("fnclex");
      if (FChanged) __asm__ volatile("fldcw %0" : : "m"(FHostControl));
      return;
    }
    const struct {
      std::uint32_t Control, Status, Tags, Rest[4];
    } environment{FHostControl, FHostStatus, 0xFFFF, {0, 0, 0, 0}};
    __asm__ volatile("fldenv %0"
                     :
                     : "m"(environment)
                     : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  }

  std::uint16_t FHostControl;
  std::uint16_t FHostStatus;
  bool FChanged;
};

}  // namespace Quorvel
