#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/level/LEData.h"

namespace AILib {

class SovoContext;
class LELoaderManager;

// Turns the records of one kind into units. A loader keeps no state; a new one is made for each use.
template <class T>
class LELoader {
 public:
  virtual ~LELoader() = default;

  // What one record does.
  virtual void Load(SovoContext& context, LELoaderManager& manager, T& data) = 0;

  // Every record of kind T in the level, in file order.
  void Load(SovoContext& context, LELoaderManager& manager, const LELevelData& levelData) {
    const auto list = levelData.find(static_cast<int32_t>(T::kDataType));
    if (list != levelData.end()) Load(context, manager, list->second);
  }
  void Load(SovoContext& context, LELoaderManager& manager,
            const std::vector<std::shared_ptr<LEData>>& levelList) {
    for (const std::shared_ptr<LEData>& record : levelList) {
      T* data = dynamic_cast<T*>(record.get());
      if (!data)
        throw std::invalid_argument("a level record that is not of its kind " +
                                    std::string(base::EnumName(T::kDataType)));
      Load(context, manager, *data);
    }
  }
};

#define TORV_LE_LOADER(Name, Record)                                                  \
  class Name final : public LELoader<Record> {                                        \
   public:                                                                            \
    using LELoader<Record>::Load;                                                     \
    void Load(SovoContext& context, LELoaderManager& manager, Record& data) override; \
  }

TORV_LE_LOADER(LELoader_SpawnPoint, LEData_SpawnPoint);
TORV_LE_LOADER(LELoader_Building, LEData_Building);
TORV_LE_LOADER(LELoader_AreaTriggerWakeUp, LEData_AreaTriggerWakeUp);
TORV_LE_LOADER(LELoader_AreaTriggerSpawn, LEData_AreaTriggerSpawn);
TORV_LE_LOADER(LELoader_AreaTriggerEndGame, LEData_AreaTriggerEndGame);
TORV_LE_LOADER(LELoader_Monster, LEData_Monster);
TORV_LE_LOADER(LELoader_Wall, LEData_Wall);

#undef TORV_LE_LOADER

// A building's model variant: a decimal integer, surrounding blanks allowed; anything else throws.
int32_t LEParseDecimal(const std::optional<std::string>& text);

}  // namespace AILib
