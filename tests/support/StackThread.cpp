// A thread with the stack the test asks for, through pthreads, since std::thread cannot choose.
#include "StackThread.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace TestSupport {

// The job travels to the new thread by pointer in a record on the caller's stack, and its
// exception comes back in the same record. The caller blocks until the thread ends, so the record
// and the job outlive their use.
void RunWithStack(const std::function<void()>& job, std::size_t stackSize, void* stackBase) {
  struct TRun {
    const std::function<void()>* Job;
    std::exception_ptr Failure;
  } run{&job, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int error = stackBase != nullptr ? pthread_attr_setstack(&attr, stackBase, stackSize)
                                   : pthread_attr_setstacksize(&attr, stackSize);
  pthread_t thread;
  if (error == 0) {
    error = pthread_create(
        &thread, &attr,
        [](void* p) -> void* {
          auto* r = static_cast<TRun*>(p);
          try {
            (*r->Job)();
          } catch (...) {
            // An exception that left the thread's function would end the process.
            r->Failure = std::current_exception();
          }
          return nullptr;
        },
        &run);
  }
  pthread_attr_destroy(&attr);
  if (error != 0) throw std::runtime_error(std::string("no thread: ") + std::strerror(error));
  // Joining comes first, because only then is Failure finished being written.
  pthread_join(thread, nullptr);
  if (run.Failure) std::rethrow_exception(run.Failure);
}

}  // namespace TestSupport
