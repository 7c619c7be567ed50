# The project's libraries. Order matters: a library is declared after those it depends on.
#
#   base  <-  simulation, datatables, protocol, economy, battledata   (engine-free: no engine, no files of the game)
#   base  <-  engine  <-  platform  <-  game (the client's object library)
#
# ALLOW is what a library's files may include from src/; the build fails on anything else.

# --- outside packages ------------------------------------------------------------------------------------
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
# The client reads its layouts with it; the sandbox's tests read the shield offers a layout configures.
find_package(pugixml REQUIRED)
pkg_check_modules(LZMA REQUIRED IMPORTED_TARGET liblzma)

if(TORV_CLIENT)
  find_package(glm REQUIRED)
  find_package(CURL REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
  pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
endif()

# --- engine-free libraries -------------------------------------------------------------------------------
torv_library(torv_base DIR src/base ALLOW base TESTS tests/base
  LINK fmt::fmt nlohmann_json::nlohmann_json ZLIB::ZLIB OpenSSL::Crypto)

torv_library(torv_simulation DIR src/simulation ALLOW base simulation DEPS torv_base TESTS tests/simulation)

torv_library(torv_datatables DIR src/datatables EXCLUDE src/datatables/texts ALLOW base datatables
  DEPS torv_base TESTS tests/datatables TEST_EXCLUDE tests/datatables/texts)

# The content packer's steps; torv-pack and its tests link them.
torv_library(torv_pack DIR tools/pack EXCLUDE tools/pack/main.cpp ALLOW base datatables simulation
  DEPS torv_base torv_datatables torv_simulation TESTS tests/pack LINK PkgConfig::LZMA ZLIB::ZLIB)
if(TARGET torv_pack)
  target_include_directories(torv_pack PUBLIC ${CMAKE_SOURCE_DIR}/tools)
endif()

torv_library(torv_protocol DIR src/protocol ALLOW base protocol DEPS torv_base TESTS tests/protocol JSON)

torv_library(torv_economy DIR src/city/economy ALLOW base simulation city/economy
  DEPS torv_base torv_simulation TESTS tests/city/economy)

torv_library(torv_battledata DIR src/battle/host/data ALLOW base simulation datatables battle/host/data
  DEPS torv_base torv_simulation torv_datatables TESTS tests/battle/host/data)

# The archive list's reader, the archives' LZMA decoder, their ZIP reader and the material file's reader, and the readers of the files
# the client keeps on the device, of the store's receipts, of the JSON in table cells and of the fields
# inside replies, and the log's copy of a batch or a reply, need only base, the protocol's records, the engine's log, liblzma and libzip,
# so the fuzz build takes them alone, without the client.
if(TORV_FUZZ)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
  add_library(torv_archives OBJECT src/app/archives/ArchiveList.cpp src/app/archives/LzmaDecoder.cpp
              src/platform/ZipArchive.cpp src/engine/scene/Log.cpp src/app/caches/MaterialFile.cpp)
  set_target_properties(torv_archives PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_archives PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(torv_archives PUBLIC torv_base PkgConfig::LZMA PkgConfig::LIBZIP)
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_archives torv_base)

  add_library(torv_saves OBJECT src/platform/ProfileFiles.cpp src/campaign/TeamsFile.cpp
              src/shop/mail/MailMarksFile.cpp src/shop/store/AwaitingPurchasesFile.cpp
              src/collection/items/ItemSortsFile.cpp src/shop/store/PurchaseReceipt.cpp
              src/shop/rewards/AwardConfigFile.cpp src/collection/model/SortSettingsJson.cpp)
  set_target_properties(torv_saves PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_saves PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(torv_saves PUBLIC torv_base torv_protocol)
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_saves torv_base torv_protocol)

  # The readers of the JSON texts in the client's table cells, and of the social network's answer to a
  # friend request.
  add_library(torv_cells OBJECT src/shop/ShopCells.cpp src/social/leaderboard/LeagueCells.cpp
              src/app/shell/InvitedReward.cpp src/city/CityCells.cpp src/collection/model/RequirementText.cpp
              src/campaign/CampaignCells.cpp src/net/accounts/AppRequestAnswer.cpp)
  set_target_properties(torv_cells PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_cells PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(torv_cells PUBLIC torv_base)
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_cells torv_base)

  # The client's readers of what replies carry inside their fields: the figures sent as decimal texts, the
  # chat's entries and feed, and the sign-in records. The chat's entry holds the engine's colour, which is
  # only a header.
  add_library(torv_replies OBJECT src/net/facade/ReplyFields.cpp src/social/chat/ChatEntries.cpp
              src/shop/rewards/signin/SignInRecords.cpp)
  set_target_properties(torv_replies PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_replies PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(torv_replies PUBLIC torv_base torv_protocol)
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_replies torv_base torv_protocol)

  # What the transport writes to the log of a batch or a reply, with its secrets blanked.
  add_library(torv_transport OBJECT src/net/transport/LogSafe.cpp)
  set_target_properties(torv_transport PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(torv_transport PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(torv_transport PUBLIC torv_base)
  set_property(GLOBAL PROPERTY TORV_DEPS_torv_transport torv_base)
endif()

# --- engine and client -----------------------------------------------------------------------------------
if(TORV_CLIENT)
  torv_library(torv_engine DIR src/engine ALLOW base engine DEPS torv_base TESTS tests/engine
    LINK glm::glm pugixml::pugixml)

  torv_library(torv_platform DIR src/platform ALLOW base engine platform DEPS torv_base torv_engine
    TESTS tests/platform
    LINK PkgConfig::SDL2 PkgConfig::GLES PkgConfig::FONTCONFIG PkgConfig::SECRET PkgConfig::LIBZIP CURL::libcurl
         PkgConfig::LZMA)

  # Everything else of the client: the game folders call each other through their managers.
  torv_library(torv_game DIR src
    EXCLUDE src/base src/simulation src/datatables src/protocol src/city/economy src/battle/host/data
            src/engine src/platform src/main.cpp
    DEPS torv_base torv_simulation torv_datatables torv_protocol torv_economy torv_battledata torv_engine
         torv_platform
    ALSO src/datatables/texts  # client code inside the table library's folder
    LINK PkgConfig::LZMA)

  # The scripted player's parts; torv-drive and its tests link them.
  torv_library(torv_drive DIR tools/drive EXCLUDE tools/drive/main.cpp DEPS torv_game TESTS tests/drive)
  if(TARGET torv_drive)
    target_include_directories(torv_drive PUBLIC ${CMAKE_SOURCE_DIR}/tools)
  endif()
endif()
