#pragma once
#include <array>
#include <string_view>

#include "data/game_root.h"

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

// The well-known file names of a game (stored form).
namespace names {
inline constexpr std::string_view kDataFolder = "data\\";
inline constexpr std::string_view kDefaultFolder = "default\\";
inline constexpr std::string_view kCommonPalette = "data\\CommonPalette.cplt4";
inline constexpr std::string_view kWorldMap = "data\\WorldMap.dat";
inline constexpr std::string_view kSystemData = "data\\System.dat";
// Loaded in this order.
inline constexpr std::array<std::string_view, 10> kDatabases = {
    "data\\database\\AnimeSet.dat",     "data\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat", "data\\database\\SwordType.dat",
    "data\\database\\Effect.dat",       "data\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",    "data\\database\\Picture.dat",
    "data\\database\\Sound.dat",        "data\\database\\Bgm.dat"};
// Challenge stage n is "%s%02d-1.%s" with this prefix, n and kStageExtension.
inline constexpr std::string_view kChallengeStagePrefix = "data\\stg4\\c";
// Slot k (0-based) is "%s%02d.dat" with this prefix and k + 1.
inline constexpr std::string_view kStorySlotPrefix = "user_data\\story\\Story";
inline constexpr std::string_view kStoryFolder = "user_data\\story\\";
inline constexpr std::string_view kChallengeFolder = "user_data\\challenge\\";
inline constexpr std::string_view kFreeFolder = "user_data\\free\\";
inline constexpr std::string_view kChallengeProgress = "user_data\\challenge\\Challenge.dat";
inline constexpr std::string_view kOptions = "user_data\\Option.dat";
inline constexpr std::string_view kKeyConfig = "user_data\\KeyConfig.dat";
inline constexpr std::string_view kBootSettings = "user_data\\Boot.dat";
inline constexpr std::string_view kWindowSettings = "user_data\\Window.dat";
inline constexpr std::string_view kReplayFolder = "user_data\\rpl4\\";
// Extensions.
inline constexpr std::string_view kCommonPaletteExtension = "cplt4";
inline constexpr std::string_view kStageExtension = "stg4";
inline constexpr std::string_view kPaletteExtension = "plt4";
inline constexpr std::string_view kRankingExtension = "rkg";
}  // namespace names

// Creates the folders in the game folder; failures (usually "exists") are ignored.
void CreateDataFolders(const cGameRoot& root);

enum class ProjectDataStatus { Ready, Cancelled, Failed };

// Makes sure "data" exists: when it is missing and "default" is there, asks
// the player and copies "default" to "data". The copy is made into a temporary
// folder beside it and renamed, so a failed or interrupted copy leaves no "data".
ProjectDataStatus EnsureProjectData(const cGameRoot& root);

}  // namespace vex
