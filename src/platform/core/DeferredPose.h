#pragma once
// A pose worked out for some transforms (a figure's joints) but not yet written to them. The
// poser hands each of its transforms a share of the link; the first read or write of any of
// them, or of anything below them, writes the pose first. So a figure no camera draws and no
// game code asks about never pays for turning its curves into rotations, and whoever does look
// sees exactly what writing every frame would have left there.
namespace engine {

class DeferredPose {
 public:
  class Writer {
   public:
    virtual void WritePose() = 0;

   protected:
    ~Writer() = default;
  };

  explicit DeferredPose(Writer& writer) : writer_(&writer) {}

  bool pending() const { return pending_; }
  // How many of the poser's transforms a mirror of the scene watches (see TransformMoves): a
  // mirror hears of a change only when it is written, so while one watches, poses go at once.
  bool watched() const { return watched_ > 0; }
  void CountWatched(int change) { watched_ += change; }
  void Defer() { pending_ = true; }
  // Writes the pose if one waits. The flag drops first: the writer's own writes come back here.
  void Settle() {
    if (!pending_) return;
    pending_ = false;
    if (writer_) writer_->WritePose();
  }
  // The poser is going away: what it has not written is no longer anyone's to write.
  void Orphan() {
    writer_ = nullptr;
    pending_ = false;
  }

 private:
  Writer* writer_;
  bool pending_ = false;
  int watched_ = 0;
};

}  // namespace engine
