/*
 * Carries the window's position, client size and maximised flag between runs through one settings
 * file. Both functions do nothing unless the host is windowed, and both translate between
 * cWindowPlacement on the host side and cWindowData on the file side, where the maximised flag is
 * a number.
 */
#include "shell/window_placement.h"

#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/record_file.h"
#include "data/window_data.h"
#include "record/atomic_file.h"

namespace vex {

void RestoreWindowPlacement(Host& host, const cGameRoot& root, bool restoreSize) {
  if (!host.IsWindowed()) return;
  cWindowData saved;
  const cLoadResult loaded = LoadFile(root, names::kWindowSettings, saved);
  if (!loaded.Ok()) {
    if (loaded.status == LoadStatus::TooNew || loaded.status == LoadStatus::Corrupt) {
      // Kept for the player rather than overwritten at close.
      Report("Window.dat not used: %s", loaded.Describe().c_str());
      // Inside this if, host is the file's path and hides the window host parameter.
      if (auto host = root.HostPath(names::kWindowSettings)) MoveAside(*host);
    }
    return;
  }
  // Starts from the current placement, so what is not restored, such as the size when restoreSize
  // is false, keeps its value.
  cWindowPlacement placement = host.GetPlacement();
  placement.left = saved.left;
  placement.top = saved.top;
  if (restoreSize) {
    placement.clientWidth = saved.clientWidth;
    placement.clientHeight = saved.clientHeight;
  }
  placement.maximised = saved.maximised != 0;
  host.SetPlacement(placement);
}

void SaveWindowPlacement(const Host& host, const cGameRoot& root) {
  if (!host.IsWindowed()) return;
  const cWindowPlacement placement = host.GetPlacement();
  if (placement.minimised) return;
  cWindowData data;
  data.left = placement.left;
  data.top = placement.top;
  data.clientWidth = placement.clientWidth;
  data.clientHeight = placement.clientHeight;
  data.maximised = placement.maximised ? 1 : 0;
  const cSaveResult saved = SaveFile(root, names::kWindowSettings, data);
  if (!saved.Ok()) ReportSaveFailure(names::kWindowSettings, saved);
}

}  // namespace vex
