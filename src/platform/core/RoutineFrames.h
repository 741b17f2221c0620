#pragma once
// Where routine coroutine frames live. Frames of one size are carved one after another out of
// large blocks and reused first-in-last-out, so the frames a routine pass walks sit side by side
// in memory instead of wherever the general heap put them. Under AddressSanitizer the frames come
// from the general heap so a use after free is still reported.
#include <cstddef>

namespace engine::routine_frames {

void* Allocate(std::size_t bytes);
void Free(void* frame, std::size_t bytes) noexcept;

}  // namespace engine::routine_frames
