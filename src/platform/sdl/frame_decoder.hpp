// Decodes the strips' PNG frames on a worker thread, so that the frame
// loop never waits for a picture it has not drawn before. Frames asked for
// by a draw go first; frames fetched ahead wait behind them. A decoded
// frame comes back as a surface in the renderer's pixel format, with
// whether it is fully opaque (it is then drawn without blending).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/art.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class FrameDecoder {
 public:
  struct Job {
    StripId strip = kNoStrip;
    int frame = 0;
    std::uint64_t generation = 0;  // of the art folders the job was asked under
  };
  struct Decoded {
    Job job;
    SurfacePtr surface;  // none when it could not be had; `problem` says why
    bool opaque = false;
    std::string problem;
  };

  explicit FrameDecoder(const ArtManifest& art);
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  // Where the frames are looked for, first folder first; the jobs asked for
  // from now on carry the new generation.
  void set_art_dirs(std::vector<std::string> art_dirs);
  std::vector<std::string> art_dirs();
  std::uint64_t generation() const { return generation_; }

  // A draw wants it now (ahead of every frame fetched ahead), or it is
  // fetched ahead of its first draw.
  void ask(StripId strip, int frame, bool urgent);
  // The frames decoded since the last call.
  std::vector<Decoded> take();
  // Waits until every job asked for so far is decoded.
  void wait_idle();

 private:
  struct Task {
    Job job;
    std::vector<std::string> dirs;
  };
  void run();
  Decoded decode(const Task& task) const;
  static bool same(const Job& a, const Job& b) {
    return a.strip == b.strip && a.frame == b.frame && a.generation == b.generation;
  }

  const ArtManifest& art_;
  std::vector<std::string> dirs_;
  std::uint64_t generation_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Task> queue_;
  std::vector<Decoded> done_;
  bool busy_ = false, stopping_ = false;
  Job decoding_;  // while busy_
  std::thread worker_;
};

}  // namespace platform::sdl
