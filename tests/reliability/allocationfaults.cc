#include "tests/reliability/allocationfaults.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace ferrodyn {

namespace {

std::atomic<std::uint64_t> GCount{0};
// The count at which an allocation fails; 0: none. GFailed is set when it does.
std::atomic<std::uint64_t> GFailAt{0};
std::atomic<bool> GFailed{false};

// The memory, or null where the fault falls on this allocation (or malloc has none).
void* TryAllocate(std::size_t Size, std::size_t Alignment) noexcept {
  const std::uint64_t N = GCount.fetch_add(1, std::memory_order_relaxed) + 1;
  if (N == GFailAt.load(std::memory_order_relaxed)) {
    GFailed.store(true, std::memory_order_relaxed);
    return nullptr;
  }
  if (Size == 0) Size = 1;
  if (Alignment <= alignof(std::max_align_t)) return std::malloc(Size);
  // aligned_alloc wants a multiple of the alignment; free releases it as any other.
  return std::aligned_alloc(Alignment, (Size + Alignment - 1) / Alignment * Alignment);
}

void* Allocate(std::size_t Size, std::size_t Alignment) {
  if (void* Memory = TryAllocate(Size, Alignment)) return Memory;
  throw std::bad_alloc();
}

}  // namespace

std::uint64_t AllocationCount() noexcept {
  return GCount.load(std::memory_order_relaxed);
}

TAllocationFault::TAllocationFault(std::uint64_t N) noexcept {
  GFailed.store(false, std::memory_order_relaxed);
  GFailAt.store(N == 0 ? 0 : AllocationCount() + N, std::memory_order_relaxed);
}

TAllocationFault::~TAllocationFault() {
  GFailAt.store(0, std::memory_order_relaxed);
}

bool TAllocationFault::Failed() const noexcept {
  return GFailed.load(std::memory_order_relaxed);
}

}  // namespace ferrodyn

// The replaceable forms. Every one allocates with malloc (or aligned_alloc) and frees with free,
// so the sanitizers see matching calls; the new-handler is not consulted.
namespace {
constexpr std::size_t kPlain = alignof(std::max_align_t);
std::size_t Aligned(std::align_val_t A) {
  return static_cast<std::size_t>(A);
}
}  // namespace

void* operator new(std::size_t Size) {
  return ferrodyn::Allocate(Size, kPlain);
}
void* operator new[](std::size_t Size) {
  return ferrodyn::Allocate(Size, kPlain);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  return ferrodyn::TryAllocate(Size, kPlain);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  return ferrodyn::TryAllocate(Size, kPlain);
}
void* operator new(std::size_t Size, std::align_val_t A) {
  return ferrodyn::Allocate(Size, Aligned(A));
}
void* operator new[](std::size_t Size, std::align_val_t A) {
  return ferrodyn::Allocate(Size, Aligned(A));
}
void* operator new(std::size_t Size, std::align_val_t A, const std::nothrow_t&) noexcept {
  return ferrodyn::TryAllocate(Size, Aligned(A));
}
void* operator new[](std::size_t Size, std::align_val_t A, const std::nothrow_t&) noexcept {
  return ferrodyn::TryAllocate(Size, Aligned(A));
}

void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete[](void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete(void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete[](void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete(void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(P);
}
