#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace rt {

// Fresh pages of the system's (mmap on POSIX, VirtualAlloc on Windows), which read as zero until
// written, for size bytes. Nothing here touches them: a page comes into memory only when the
// program first uses it. An allocation of the C library could hand back memory it used before and
// would then have to clear it, touching every page. Throws std::bad_alloc when the system has none
// to give. Each system has its own implementation (zeroed_pages_posix.cpp, zeroed_pages_win32.cpp).
void* AllocateZeroedPages(std::size_t size);
// Gives back pages of AllocateZeroedPages, with the size they were asked for.
void FreeZeroedPages(void* pages, std::size_t size) noexcept;

template <class T>
struct FreeZeroedPagesOf {
  void operator()(T* object) const noexcept { FreeZeroedPages(object, sizeof(T)); }
};

template <class T>
using ZeroedPagesPtr = std::unique_ptr<T, FreeZeroedPagesOf<T>>;

// An object of type T in fresh zeroed pages, whose value is what those zero bytes give it, made
// without writing a byte. T must be a type whose zero bytes are its value, as T{} would give it
// (tests/analysis/store_test.cpp holds this of the store). memmove of the pages onto themselves
// begins T's lifetime with the value of the bytes already there, as C++23's
// std::start_lifetime_as does. It moves nothing: GCC leaves the call out even unoptimised, clang
// when it optimises; an unoptimised clang build calls the C library's memmove, which reads a page
// or so (a read maps the system's shared zero page, which costs no memory of the program's own).
// A placement new would not do: value-initialisation writes every byte, and default-initialisation
// leaves the values indeterminate whatever the pages hold. calloc would not do either: the C
// library writes its bookkeeping into the first page.
template <class T>
ZeroedPagesPtr<T> MakeInZeroedPages() {
  // A trivially copyable class is one whose lifetime memmove may begin, and one with nothing to
  // do at its end.
  static_assert(std::is_trivially_copyable_v<T>);
  void* pages = AllocateZeroedPages(sizeof(T));
  return ZeroedPagesPtr<T>(static_cast<T*>(std::memmove(pages, pages, sizeof(T))));
}

}  // namespace rt
