#pragma once
// Every key of the preference store, in one place. A key that was never written reads 0, so a
// misspelt key fails silently and changes play: code names a key only through these constants
// (or the class-wide aliases of them, such as Shop::COINS). The strings are what players' saves
// hold; renaming one loses that value for every player.

namespace game {

/// The preference keys of the game, each with its stored type and meaning.
struct PrefKeys {
  // ---- progress and coins
  /// int: the coin balance, 0 on a fresh install; written by Shop::AddCoins (rewards) and the upgrades.
  static constexpr const char* Coins = "coins";
  /// int: levels won; while 0..10 also the level the next battle plays. +1 by a won level.
  static constexpr const char* LevelNumber = "levelNumber";
  /// int: the layout (5..10) replayed once levels 0..10 are won; the menu chooses it, BackToMenu sets 1.
  static constexpr const char* LevelToPlay = "LevelToPlay";

  // ---- onboarding
  /// int: 0 while the battle tutorial runs, 1 once it ended (written by the tutorial).
  static constexpr const char* Tutorial = "Tutorial";
  /// int: 0 until the first demon form ended or a level was won (Controller, GameManager set 1).
  static constexpr const char* FirstDemon = "FirstDemon";
  /// int: 1 once the intro cut-scene ended or was skipped; the splash reads it.
  static constexpr const char* WalkthroughDone = "WalkthroughDone";
  /// int: the menu guide's progress, 0, 2 or 3; written by the main menu.
  static constexpr const char* MainTutorial = "MainTutorial";
  /// int: 1 once the menu guide's deck-upgrade step is done; written by the main menu.
  static constexpr const char* MenuTutorialStep = "MenuTutorialStep";

  // ---- sound switches (AudioManager)
  /// int: the music switch; 0 = on, any other value = muted.
  static constexpr const char* BGM = "BGM";
  /// int: the sound-effects switch; 0 = on, any other value = muted.
  static constexpr const char* SFX = "SFX";

  // ---- skill-tree counters (written by the skill tree, one per upgrade bought)
  /// int: attack upgrades bought; added to the damage of a shot that matches no card.
  static constexpr const char* SkillTreeAttack = "SkillTree_Attack";
  /// int: health upgrades bought; read by nothing.
  static constexpr const char* SkillTreeHP = "SkillTree_HP";
  /// int: speed upgrades bought; read by nothing.
  static constexpr const char* SkillTreeSpeed = "SkillTree_Speed";

  // ---- enemy scaling (written by EnemyUpgrades::UpdateHealth after a won randomized level)
  /// float: enemies added to every kind's count in each wave; +1.5 per full turn of the five kinds.
  static constexpr const char* WaveMultiplier = "WaveMultiplier";
  /// int: extra health of the first melee kind (enemyId 0).
  static constexpr const char* Melee1 = "MELEE_1";
  /// int: extra health of the cudgel melee kind (enemyId 1).
  static constexpr const char* Melee2 = "MELEE_2";
  /// int: extra health of the wizard (enemyId 2).
  static constexpr const char* Wizard = "Wizard";
  /// int: extra health of the flying enemy (enemyId 3).
  static constexpr const char* Flying = "Flying";
  /// int: extra health of the worm (enemyId 4).
  static constexpr const char* Worm = "Worm";
  /// int: the enemy kind (0..4) whose health is raised next. The key's spelling is what saves hold.
  static constexpr const char* UpgradeIterator = "itratorForUpgrade";
};

}  // namespace game
