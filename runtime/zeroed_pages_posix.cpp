#include <sys/mman.h>

#include <new>

#include "runtime/zeroed_pages.h"

namespace rt {

void* AllocateZeroedPages(std::size_t size) {
  // Anonymous pages are zero when first read or written.
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void FreeZeroedPages(void* pages, std::size_t size) noexcept { munmap(pages, size); }

}  // namespace rt
