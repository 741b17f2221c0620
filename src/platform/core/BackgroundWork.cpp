/*
 * Runs work on a thread that counts as started, even once finished, until Stop joins it.
 */
#include "platform/core/BackgroundWork.h"

#include <system_error>

namespace engine {

bool BackgroundWork::Start(Work work) {
  if (thread_.joinable()) return false;
  // An earlier Stop leaves this true, which would end new work at once.
  stop_ = false;
  try {
    thread_ = std::thread([this, work = std::move(work)] { work(stop_); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void BackgroundWork::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}

}  // namespace engine
