#pragma once
// A multisampled colour and depth frame that a picture is drawn into and then resolved into an
// ordinary frame: the screen's anti-aliasing and the camera pictures' share it. With one sample
// it is the smaller frame a scaled-down 3D picture is drawn into before it is scaled up.
namespace engine {

class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget() { Release(); }
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Up to `samples` samples, as many as the context offers; false (and nothing made) when it
  // offers fewer than two or cannot make such a frame.
  bool Create(int width, int height, int samples);
  // One sample per pixel; false (and nothing made) when the context cannot make it.
  bool CreateSingle(int width, int height);
  // The most samples the context offers.
  static int MostSamples();
  void Release();
  bool made() const { return fbo_ != 0; }
  unsigned framebuffer() const { return fbo_; }
  int samples() const { return samples_; }
  // Copies the picture into the frame `into` (its colour only).
  void ResolveInto(unsigned into) const;
  // The same into a frame of another size, filtered.
  void ScaleInto(unsigned into, int width, int height) const;

 private:
  bool Make(int width, int height, int samples);
  unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0, samples_ = 1;
};

}  // namespace engine
