#include "data/data_folders.h"

#include <sys/stat.h>

#include <string>

namespace vex {

void CreateDataFolders() {
  for (std::string_view folder : kDataFolders) {
    std::string path(folder);
    for (char& c : path)
      if (c == '\\') c = '/';
    mkdir(path.c_str(), 0755);
  }
}

}  // namespace vex
