// vexdemogen OUT: draws the demo game's images and synthesises its sounds and
// music into the game folder OUT. The output is the same on every run.
#include <cstdio>
#include <string>

#include "demogen/demo_assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexdemogen OUT\n");
    return 1;
  }
  std::string error;
  if (!vex::demo::WriteDemoAssets(argv[1], error)) {
    std::fprintf(stderr, "vexdemogen: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
