#pragma once

#include "base/Enum.h"

// The asset archives of the game. The member name is the archive's name in the archive list and, lower-cased,
// in its cached file names. A type with a parent has no file of its own: it lives inside its root's archive.
TORV_ENUM(SovoAssetBundleType, int, Building = 0, Scene = 1, HeightMap = 2, Misc = 3, Vehicle = 4, Wall = 5,
          Monster = 6, Indicator = 7, Ammo = 8, Pedestrian = 9, Data = 10, Config = 11, PveXml = 12,
          Music = 13, BattleSound = 14, GeneralSound = 15, CitySound = 16, SpriteAvatar = 17,
          SpriteBuilding = 18, SpriteSkills = 19, SpriteShop = 20, SpriteCity = 21, SpriteNewsFeed = 22,
          SpriteAlliance = 23, SpriteTrainer = 24, SpriteConsumable = 25, SpriteBuff = 26, SpriteMonster = 27,
          SpriteMonsterAwake = 28, SpriteMonsterSplash = 29, SpriteMonsterClass = 30, SpriteBattle = 31,
          SpriteTutorial = 32, SpriteCard = 33, SpritePve = 34, SpriteElement = 35, Count = 36);
