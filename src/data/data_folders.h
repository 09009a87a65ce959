#pragma once
#include <array>
#include <string_view>

namespace vex {

// The folders every start creates (stored form, relative to the game folder).
inline constexpr std::array<std::string_view, 22> kDataFolders = {"user_data",
                                                                  "user_data\\story",
                                                                  "user_data\\challenge",
                                                                  "user_data\\free",
                                                                  "user_data\\rpl4",
                                                                  "data",
                                                                  "data\\database",
                                                                  "data\\stg4",
                                                                  "data\\stg4\\old_ver",
                                                                  "data\\work",
                                                                  "data\\plt4",
                                                                  "bmp",
                                                                  "bmp\\back",
                                                                  "bmp\\chara_sp",
                                                                  "bmp\\effect",
                                                                  "bmp\\picture",
                                                                  "bmp\\sword",
                                                                  "bmp\\convert",
                                                                  "bmp\\plt",
                                                                  "bmp\\hbt",
                                                                  "wave",
                                                                  "bgm"};

// Creates the folders under the current directory; failures (usually "exists") are ignored.
void CreateDataFolders();

}  // namespace vex
