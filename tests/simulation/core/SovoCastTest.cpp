#include "simulation/core/SovoCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace AILib {
namespace {

// A small hierarchy with a second base in front of the cast's source, so that a downcast moves the pointer.
struct Unit {
  virtual ~Unit() = default;
};
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Walker : Tagged, Unit {};
struct Runner : Walker {};
struct Tower : Unit {};

TEST(SovoCast, GivesWhatDynamicCastGivesWhicheverTypesComeInTurn) {
  // Every order of dynamic types in one place: the same type twice (the remembered answer), a type after
  // another (a miss that replaces it), a subclass, a failure and a failure remembered.
  std::vector<std::unique_ptr<Unit>> units;
  units.push_back(std::make_unique<Walker>());
  units.push_back(std::make_unique<Walker>());
  units.push_back(std::make_unique<Tower>());
  units.push_back(std::make_unique<Tower>());
  units.push_back(std::make_unique<Runner>());
  units.push_back(std::make_unique<Walker>());
  units.push_back(std::make_unique<Runner>());
  units.push_back(std::make_unique<Runner>());
  units.push_back(std::make_unique<Tower>());
  for (int round = 0; round < 2; ++round) {
    for (const auto& unit : units) {
      Unit* const from = unit.get();
      SCOPED_TRACE(typeid(*from).name());
      EXPECT_EQ(SovoCast<Walker>(from), dynamic_cast<Walker*>(from));
      EXPECT_EQ(SovoCast<Runner>(from), dynamic_cast<Runner*>(from));
      EXPECT_EQ(SovoCast<const Walker>(static_cast<const Unit*>(from)), dynamic_cast<const Walker*>(from));
      if (Walker* walker = SovoCast<Walker>(from)) {
        EXPECT_EQ(walker->tag, 7);
      }
    }
  }
}

TEST(SovoCast, NullStaysNullAndAReferenceThatDoesNotFitThrows) {
  EXPECT_EQ(SovoCast<Walker>(static_cast<Unit*>(nullptr)), nullptr);
  Runner runner;
  Tower tower;
  Unit& asUnit = runner;
  EXPECT_EQ(&SovoCastRef<Walker>(asUnit), static_cast<Walker*>(&runner));
  Unit& other = tower;
  EXPECT_THROW(SovoCastRef<Walker>(other), std::bad_cast);
  EXPECT_EQ(&SovoCastRef<Walker>(asUnit), static_cast<Walker*>(&runner));
}

}  // namespace
}  // namespace AILib
