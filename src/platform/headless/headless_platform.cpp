/*
 * Stands in for a window, message boxes and a screen without showing anything. Boxes are recorded
 * and answered at once, so nothing waits for a user. Present stores only a view of the frame, and
 * the pixels are copied when LastFrame or LastView asks for them.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>

#include "platform/termination.h"

namespace vex {

void cHeadlessHost::PumpEvents() {
  if (TerminationRequested()) ForceClose();
}

bool cHeadlessHost::TakeCloseRequest() {
  // Reading clears the flag, so one request is reported once.
  bool requested = closeRequested;
  closeRequested = false;
  return requested;
}

MessageBoxResult cHeadlessHost::MessageBox(std::string_view text, std::string_view caption,
                                           MessageBoxType type) {
  // Recorded even when quiet is set, which silences only the printing below.
  boxes.push_back(std::string(caption) + ": " + std::string(text));
  const MessageBoxResult result = type == MessageBoxType::YesNo ? answer : MessageBoxResult::Ok;
  if (!quiet) {
    std::fprintf(stderr, "[%.*s] %.*s%s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data(),
                 type == MessageBoxType::YesNo
                     ? (result == MessageBoxResult::Yes ? " -> yes" : " -> no")
                     : "");
  }
  return result;
}

std::vector<std::string> cHeadlessHost::DescribeDisplay() const {
  return {"Display : (640,480)", "Video : headless", "Audio : recording"};
}

void cHeadlessPresenter::Present(const cFrameView& frame) {
  // A frame without pixels is not counted and does not replace the pending one.
  if (!frame.pixels) return;
  pending = frame;
  ++count;
}

// Copying every frame would cost more than playing it: the copy is made only
// when someone looks, from the buffer that was presented last (nothing draws
// into it between a present and the next frame).
void cHeadlessPresenter::TakePending() const {
  if (!pending.pixels) return;
  width = pending.width;
  height = pending.height;
  last.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row =
        pending.pixels + static_cast<std::ptrdiff_t>(y) * (pending.stride / 4);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x] & 0x00FFFFFFu;
      last[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] = p;
    }
  }
  // Dropping the view makes further looks reuse the copy until the next present.
  pending = cFrameView{};
}

const std::vector<std::uint32_t>& cHeadlessPresenter::LastFrame() const {
  TakePending();
  return last;
}

cFrameView cHeadlessPresenter::LastView() const {
  TakePending();
  // The copy has no row padding, hence width * 4. The view points into last, so a later copy can
  // change or invalidate it.
  return cFrameView{last.data(), width, height, width * 4};
}

}  // namespace vex
