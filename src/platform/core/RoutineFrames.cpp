#include "platform/core/RoutineFrames.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SKYGUARD_ROUTINE_FRAMES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYGUARD_ROUTINE_FRAMES_FROM_HEAP 1
#endif
#endif

namespace engine::routine_frames {

#ifdef SKYGUARD_ROUTINE_FRAMES_FROM_HEAP

void* Allocate(std::size_t bytes) { return ::operator new(bytes); }
void Free(void* frame, std::size_t) noexcept { ::operator delete(frame); }

#else

namespace {

constexpr std::size_t kGrain = 16;      // frames are rounded up to this
constexpr std::size_t kLargest = 1024;  // bigger frames go to the general heap
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeFrame {
  FreeFrame* next;
};

// Routines run on the main thread, but a frame may be made or dropped elsewhere (a routine
// object built and thrown away on a worker); the lock is uncontended and costs a few
// nanoseconds per start and end, never per resume.
class Pool {
 public:
  void* Allocate(std::size_t bytes) {
    const std::size_t cls = (bytes + kGrain - 1) / kGrain - 1;
    std::lock_guard lock(busy_);
    if (FreeFrame* f = free_[cls]) {
      free_[cls] = f->next;
      return f;
    }
    const std::size_t size = (cls + 1) * kGrain;
    if (left_ < size) {
      blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
      next_ = blocks_.back().get();
      left_ = kBlockBytes;
    }
    void* frame = next_;
    next_ += size;
    left_ -= size;
    return frame;
  }

  void Free(void* frame, std::size_t bytes) noexcept {
    const std::size_t cls = (bytes + kGrain - 1) / kGrain - 1;
    std::lock_guard lock(busy_);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = free_[cls];
    free_[cls] = f;
  }

 private:
  std::mutex busy_;
  std::array<FreeFrame*, kClasses> free_{};
  std::vector<std::unique_ptr<std::byte[]> > blocks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

// Never destroyed: frames of routines still alive at exit are dropped after static destructors.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  return ThePool().Allocate(bytes);
}

void Free(void* frame, std::size_t bytes) noexcept {
  if (!frame) return;
  if (bytes == 0 || bytes > kLargest) return ::operator delete(frame);
  ThePool().Free(frame, bytes);
}

#endif

}  // namespace engine::routine_frames
