// The tutorial's name entry: when its confirm button may be pressed.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountUI.h"

namespace {

// Blanks do not count towards the two characters, wherever they stand: "  ab " has two and passes,
// "a  " has one and fails.
TEST(NameEntry, EachNameNeedsTwoCharactersBlanksLeftOut) {
  engine::Scene scene;
  NameChangeHandler& entry = scene.Create("Changename").AddComponent<NameChangeHandler>();
  engine::InputField& city = scene.Create("City").AddComponent<engine::InputField>();
  engine::InputField& mayor = scene.Create("Mayor").AddComponent<engine::InputField>();
  entry.IptCityName = &city;
  entry.IptMayorName = &mayor;
  entry.BtnConfirm = &scene.Create("Confirm").AddComponent<engine::Button>();
  struct Case {
    const char* city;
    const char* mayor;
    bool usable;
  };
  // Usable and unusable pairs are mixed, so the button has to change both ways between cases. "东京"
  // passes with two characters, while "김" fails although it takes three bytes.
  for (Case c : {Case{"Oslo", "Ada", true}, Case{"a  ", "Ada", false}, Case{"  ab ", "Ada", true},
                 Case{"Oslo", " ", false},
                 // one letter of several bytes is still one character
                 Case{"é", "Ada", false}, Case{"Oslo", "김", false}, Case{"东京", "김철", true}}) {
    SCOPED_TRACE(std::string(c.city) + "/" + c.mayor);
    city.SetText(c.city);
    mayor.SetText(c.mayor);
    // The button's state is worked out in OnFrame, so it must run after the texts are set.
    entry.OnFrame();
    EXPECT_EQ(entry.BtnConfirm->Interactable(), c.usable);
  }
}

}  // namespace
