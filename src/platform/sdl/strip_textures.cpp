/*
 * Takes each strip frame from none to asked to ready or failed, and charges its bytes to bytes_
 * from the moment it is asked for. Draws and hints look a frame up with find() and queue it at the
 * decoder through ask(); take_decoded() later turns the results into textures and tells whether a
 * draw missed one. Each use is stamped with now_, the clock by which make_room() picks what to
 * evict. frame_done() must follow a frame's draws, since it trims to the budget and then advances
 * that clock.
 */
#include "platform/sdl/strip_textures.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

namespace platform::sdl {

StripTextures::StripTextures(SDL_Renderer* renderer, const ArtManifest& art, FrameDecoder& decoder)
    : renderer_(renderer), art_(art), decoder_(decoder), slots_(art.strips().size()) {
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].frames.resize(size_t(std::max(1, art.strips()[i].frames)));
}

std::size_t StripTextures::frame_bytes(StripId strip) const {
  const Strip& s = art_.strip(strip);
  // Counted from the manifest's size at four bytes a pixel, not from the decoded picture, so
  // charge and refund match: 100 x 50 is 20,000 bytes.
  return std::size_t(s.width) * std::size_t(s.height) * 4;
}

StripTextures::Frame* StripTextures::find(StripId strip, int& frame) {
  if (strip < 0 || size_t(strip) >= slots_.size()) return nullptr;
  Slot& slot = slots_[size_t(strip)];
  // The wrapped index goes back through the reference, so callers queue the same frame they got a
  // pointer to.
  frame = wrap_frame(frame, int(slot.frames.size()));
  return &slot.frames[size_t(frame)];
}

void StripTextures::ask(StripId strip, int frame, Frame& f, bool urgent) {
  f.state = State::asked;
  bytes_ += frame_bytes(strip);
  decoder_.ask(strip, frame, urgent);
}

SDL_Texture* StripTextures::frame(StripId strip, int index) {
  Frame* f = find(strip, index);
  if (!f) return nullptr;
  if (f->state == State::none) ask(strip, index, *f, true);
  // This also marks a frame queued just above; want() leaves the mark unset, so its frames alone
  // cause no redraw.
  if (f->state == State::asked) f->missed = true;
  f->last_used = now_;
  return f->texture.get();
}

void StripTextures::want(StripId strip, int index) {
  Frame* f = find(strip, index);
  if (!f) return;
  if (f->state == State::none) ask(strip, index, *f, true);
  f->last_used = now_;
}

void StripTextures::fetch_ahead(StripId strip, int index) {
  Frame* f = find(strip, index);
  if (!f || f->state == State::failed) return;
  // now_ starts above kSpareAfter, so this unsigned subtraction cannot wrap. At now_ 200, only
  // textures last used before 140 may go.
  if (f->state == State::none && !make_room(frame_bytes(strip), now_ - kSpareAfter)) return;
  if (f->state == State::none) ask(strip, index, *f, false);
  f->last_used = now_;
}

// A frame asked for under other art folders is asked for again. (A frame
// may come that this never asked for: one fetched ahead before the window
// opened; it is taken if it fits.)
bool StripTextures::make_texture(FrameDecoder::Decoded& d) {
  Slot& slot = slots_[size_t(d.job.strip)];
  Frame& f = slot.frames[size_t(d.job.frame)];
  if (f.state == State::ready || f.state == State::failed) return false;
  if (d.job.generation != decoder_.generation()) {
    // The state stays asked and the bytes stay charged, so the new request must not go through
    // ask(), which would charge them twice.
    if (f.state == State::asked) decoder_.ask(d.job.strip, d.job.frame, f.missed);
    return false;
  }
  if (f.state == State::none) {
    if (!make_room(frame_bytes(d.job.strip), now_ - kSpareAfter)) return false;
    bytes_ += frame_bytes(d.job.strip);
    f.last_used = now_;
  }
  bool wanted = std::exchange(f.missed, false);
  // Failure is assumed until a texture exists. A failed frame is not asked for again until
  // drop_all() resets it.
  f.state = State::failed;
  auto say = [&](const std::string& what) {
    if (!slot.reported) std::cerr << "prayer-app: strip " << art_.strip(d.job.strip).name << ": " << what << "\n";
    slot.reported = true;
  };
  f.texture.reset(d.surface ? SDL_CreateTextureFromSurface(renderer_, d.surface.get()) : nullptr);
  d.surface.reset();
  if (!f.texture) {
    bytes_ -= frame_bytes(d.job.strip);
    say(d.problem.empty() ? std::string("no texture (") + SDL_GetError() + ")" : d.problem);
    return wanted;
  }
  // A picture without transparency is copied, not blended.
  SDL_SetTextureBlendMode(f.texture.get(), d.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  f.state = State::ready;
  return wanted;
}

bool StripTextures::take_decoded() {
  bool redraw = false;
  // make_texture() stands first so that it runs for each result; the other way round, || would
  // skip the rest after the first redraw.
  for (FrameDecoder::Decoded& d : decoder_.take()) redraw = make_texture(d) || redraw;
  return redraw;
}

void StripTextures::finish() {
  // One wait may not do: taking a result from older art folders queues that frame again.
  for (;;) {
    decoder_.wait_idle();
    take_decoded();
    bool waiting = false;
    for (const Slot& slot : slots_)
      for (const Frame& f : slot.frames) waiting = waiting || f.state == State::asked;
    if (!waiting) return;
  }
}

bool StripTextures::make_room(std::size_t more, std::uint64_t used_before) {
  if (bytes_ + more <= kBudgetBytes) return true;
  old_.clear();
  for (size_t s = 0; s < slots_.size(); ++s)
    for (size_t i = 0; i < slots_[s].frames.size(); ++i) {
      const Frame& f = slots_[s].frames[i];
      if (f.state == State::ready && f.last_used < used_before) old_.push_back({f.last_used, StripId(s), i});
    }
  std::sort(old_.begin(), old_.end(), [](const Old& a, const Old& b) { return a.when < b.when; });
  for (const Old& o : old_) {
    if (bytes_ + more <= kBudgetBytes) break;
    Frame& f = slots_[size_t(o.strip)].frames[o.frame];
    f.texture.reset();
    f.state = State::none;
    bytes_ -= frame_bytes(o.strip);
  }
  return bytes_ + more <= kBudgetBytes;
}

void StripTextures::frame_done() {
  // Frames used in this drawn frame are stamped now_ and so are spared; advancing the clock first
  // would expose them.
  make_room(0, now_);
  ++now_;
}

void StripTextures::set_art_dirs(std::vector<std::string> art_dirs) {
  if (art_dirs == decoder_.art_dirs()) return;
  decoder_.set_art_dirs(std::move(art_dirs));
  drop_all();
  for (Slot& slot : slots_) slot.reported = false;
}

void StripTextures::drop_all() {
  bytes_ = 0;
  for (size_t s = 0; s < slots_.size(); ++s)
    for (Frame& f : slots_[s].frames) {
      f.texture.reset();
      // A request still under way keeps its state and charge, as its result is yet to come. Failed
      // frames return to none and get another try.
      if (f.state == State::asked)
        bytes_ += frame_bytes(StripId(s));
      else
        f.state = State::none;
    }
}

}  // namespace platform::sdl
