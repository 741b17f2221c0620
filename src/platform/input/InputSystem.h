#pragma once
// Samples the input backend at the start of every frame, keeps the previous sample for the
// pressed/released edges, holds the on-screen controls' axes and buttons, and hands pointer
// events to the UI's router. Input's static functions read from here.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputFrame.h"
#include "platform/input/PointerRouter.h"
#include "platform/input/Touch.h"

namespace engine {

class InputSystem : public EngineSystem {
 public:
  int order() const override { return -1000; }  // before anything reads input
  void BeginFrame() override;
  void FixedStep(float dt) override;

  void SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
  InputBackend* backend() const { return backend_.get(); }
  void SetPointerRouter(PointerRouter* router) { router_ = router; }
  PointerRouter* pointerRouter() const { return router_; }

  // Queries; "down"/"up" follow the frame or fixed-step rule described in Input.h.
  float Axis(std::string_view name) const;
  ButtonSample Key(int key) const;
  ButtonSample Button(std::string_view name) const;
  ButtonSample MouseButton(int button) const;
  const InputFrame& frame() const { return frame_; }
  const std::vector<Touch>& touches() const { return touches_; }

  void SetVirtualAxis(const std::string& name, float value) { virtualAxes_[name] = value; }
  void ClearVirtualAxis(const std::string& name) { virtualAxes_.erase(name); }
  void AddAxisDelta(const std::string& name, float delta) { axisDeltas_[name] += delta; }
  void SetVirtualButton(const std::string& name, bool held);

 private:
  struct Pending {  // edges not yet seen by a fixed step
    bool down = false;
    bool up = false;
  };
  ButtonSample Resolve(const ButtonSample& s, const Pending& p) const;
  void UpdateTouches();

  std::unique_ptr<InputBackend> backend_;
  PointerRouter* router_ = nullptr;
  InputFrame frame_;
  std::array<Pending, kKeyCount> pendingKeys_{};
  std::map<std::string, Pending, std::less<>> pendingButtons_;
  std::array<Pending, 3> pendingMouse_{};
  std::map<std::string, float, std::less<>> virtualAxes_;
  std::map<std::string, float, std::less<>> axisDeltas_;
  std::map<std::string, bool, std::less<>> virtualButtons_;
  std::map<std::string, bool, std::less<>> virtualButtonsPrev_;
  std::vector<Touch> touches_;
};

}  // namespace engine
