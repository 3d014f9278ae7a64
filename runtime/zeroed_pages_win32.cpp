#include <windows.h>

#include <new>

#include "runtime/zeroed_pages.h"

namespace rt {

void* AllocateZeroedPages(std::size_t size) {
  // Committed pages are zero when first read or written.
  void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return pages;
}

void FreeZeroedPages(void* pages, std::size_t) noexcept { VirtualFree(pages, 0, MEM_RELEASE); }

}  // namespace rt
