/*
 * Registers each event while it lives, so all lists can be emptied together, and passes raises of
 * named events to one shared observer.
 */
#include "platform/core/Event.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Built on first use, so static events can register whatever their initialisation order.
std::vector<EventBase*>& Registry() {
  static std::vector<EventBase*> all;
  return all;
}
EventBase::Observer& CurrentObserver() {
  static EventBase::Observer observer;
  return observer;
}
}  // namespace

EventBase::EventBase(const char* cls, const char* name) : cls_(cls), name_(name) {
  Registry().push_back(this);
}

EventBase::~EventBase() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void EventBase::ClearAll() {
  for (auto* e : Registry()) e->Clear();
}

void EventBase::SetObserver(Observer observer) {
  CurrentObserver() = std::move(observer);
  // Raises test this flag before Notify, which would throw when calling an empty observer.
  observed_ = static_cast<bool>(CurrentObserver());
}

void EventBase::Notify(const std::vector<std::string>& args) const {
  if (*cls_ == '\0') return;  // unnamed lists are internal plumbing, not gameplay events
  CurrentObserver()(cls_, name_, args);
}

void EventBase::ReportFailure(const std::exception& e) const {
  Log::Error(std::string("event ") + cls_ + "." + name_ + ": a callback failed: " + e.what());
}

}  // namespace engine
