#pragma once
// The saved counters as the game uses them. A save may hold any int or float (a damaged or
// hand-edited file, a value an older build let wrap); each read here keeps it inside the range
// the game can play with, and a value outside it is logged once and held at the nearest sound one.
// Writing goes on through the preference store as before; these reads never write.

namespace game {

/// Bounded reads of the saved progress.
struct SavedProgress {
  /// Levels 0 to this one have a layout of their own; above it the battle replays one of them.
  static constexpr int kLastLevel = 10;
  /// The lowest level a replay draws (the menu draws 5..10).
  static constexpr int kFirstReplayLevel = 5;
  /// Most enemies the saved wave bonus adds to each kind of a wave (it grows by 1.5 every five
  /// randomized wins: 40 turns of the five kinds).
  static constexpr float kMaxWaveBonus = 60;

  /// "levelNumber", levels won: a negative value reads 0.
  static int LevelsWon();
  /// "LevelToPlay", the layout a replay plays: outside 0..10 it reads as a level drawn from
  /// 5..10, as the menu would have drawn it.
  static int LevelToReplay();
  /// "WaveMultiplier", enemies added to each kind of every wave: held to 0..kMaxWaveBonus.
  static float WaveBonus();
};

}  // namespace game
