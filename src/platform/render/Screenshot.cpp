/*
 * Fetches the renderer's last frame and passes it to the PNG writer, logging the outcome.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"

namespace engine {

bool Screenshot::WritePng(const std::string& path) {
  Renderer* r = Engine::Get().FindSystem<Renderer>();
  const Bitmap frame = r ? r->ReadLastFrame() : Bitmap{};
  // An engine without a renderer and a renderer without a finished frame both arrive here as an
  // empty bitmap.
  if (frame.empty()) {
    Log::Error("screenshot: no frame has been drawn, nothing written to " + path);
    return false;
  }
  if (!PngWriter::Write(path, frame)) return false;
  Log::Info("screenshot: " + path + " (" + std::to_string(frame.width) + "x" +
            std::to_string(frame.height) + ")");
  return true;
}

}  // namespace engine
