// Form2, the help window: one memo with the program's description.
#include "FormDefinition.h"
#include "MakerAddress.h"

namespace morbane::forms {

namespace {

// clang-format off
FormDefinition Define() {
  return {
      .name = "Form2",
      .caption = "Help",
      // The designed outer size 418 x 165 less the designed frame.
      .left = 230,
      .top = 120,
      .clientWidth = 410,
      .clientHeight = 138,
      .font = {.family = "MS Sans Serif", .pixelHeight = 11},
      .components = {
          {.name = "Memo1", .kind = ComponentKind::Memo, .left = 8, .top = 8, .width = 393, .height = 121,
           .lines = {"The program calculates the analysis much? Years (summer) dynamics (changes).",
                     "Though she  is possible for using and for annual dynamics (changes) of morbane.",
                     "For the beginning jobs it is necessary to press the button To start (begin) the ",
                     "analysis, and an input (entrance)",
                     "dialogue questions to enter the necessary information.",
                     "The program is constructed on a principle of calculation linear dependences.",
                     "Except for it there is a Rate of growth, rate gain - which show on",
                     "degree expressivenesses tendencies.",
                     "Technical support and questions on to the address: " + std::string(kMakerWebAddress), ""},
           .tabIndex = 0},
      }};
}
// clang-format on

}  // namespace

const FormDefinition& HelpFormDefinition() {
  static const FormDefinition form = Define();
  return form;
}

}  // namespace morbane::forms
