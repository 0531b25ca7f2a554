// Every allocation made through the global operator new, counted, and any one of them made to
// fail as memory running out does. Linking this library into a test program replaces operator
// new and delete, in all their forms, for the whole program.
#pragma once

#include <cstdint>

namespace ferrodyn {

// Allocations through operator new since the program started, on every thread.
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

// While one exists, the N-th allocation from its making on (1 = the next) fails: the throwing
// forms of operator new throw std::bad_alloc, the nothrow forms return null. Only that one fails;
// the fault ends with the object. One at a time.
class TAllocationFault {
 public:
  explicit TAllocationFault(std::uint64_t N) noexcept;
  TAllocationFault(const TAllocationFault&) = delete;
  TAllocationFault& operator=(const TAllocationFault&) = delete;
  ~TAllocationFault();

  // Whether the N-th allocation has come, and failed.
  [[nodiscard]] bool Failed() const noexcept;
};

}  // namespace ferrodyn
