#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "window/layout.h"

namespace {

using window::ControlId;
using window::ControlKind;

// The ids index the table, which the toolkits walk in the order of the window's fields.
TEST(Layout, EachIdFindsItsOwnRow) {
  for (std::size_t i = 0; i < window::kControls.size(); ++i) {
    const window::Control& control = window::kControls[i];
    SCOPED_TRACE(std::string(control.name));
    EXPECT_EQ(static_cast<std::size_t>(control.id), i);
    EXPECT_EQ(&window::ControlOf(control.id), &control);
    // No text carries an accelerator key; only the radio group has items.
    EXPECT_EQ(control.text.find('&'), std::string_view::npos);
    EXPECT_EQ(control.items.empty(), control.kind != ControlKind::RadioGroup);
  }
}

TEST(Layout, RadioGroupHoldsBothDataSetsInTwoColumnsWithJeu1Checked) {
  const window::Control& group = window::ControlOf(ControlId::Rd_Jeu);
  ASSERT_EQ(group.items.size(), 2u);
  EXPECT_EQ(group.items[0], "Jeu1");
  EXPECT_EQ(group.items[1], "Jeu2");
  EXPECT_EQ(group.columns, 2);
  EXPECT_EQ(window::kInitialItemIndex, 0);
  EXPECT_EQ(group.text,
            " Donn\xC3\xA9"
            "es ");
}

TEST(Layout, TabGoesTraitementTextBoxQuitterTraitement2Group) {
  constexpr auto order = window::TabOrder();
  EXPECT_EQ(order, (std::array{ControlId::Btn_Traitement, ControlId::Memo1, ControlId::Btn_Close,
                               ControlId::Btn_Traitement2, ControlId::Rd_Jeu}));
}

// Every control lies inside the client area the outer size leaves under any usual frame.
TEST(Layout, ControlsFitInsideTheWindowWithoutOverlapping) {
  std::set<std::string_view> names;
  for (const window::Control& a : window::kControls) {
    SCOPED_TRACE(std::string(a.name));
    EXPECT_TRUE(names.insert(a.name).second) << "two controls share a name";
    EXPECT_GE(a.rect.left, 0);
    EXPECT_GE(a.rect.top, 0);
    EXPECT_LE(a.rect.left + a.rect.width, window::kWindowRect.width - 8);
    EXPECT_LE(a.rect.top + a.rect.height, window::kWindowRect.height - 30);
    for (const window::Control& b : window::kControls) {
      if (&a == &b) continue;
      const bool apart =
          a.rect.left + a.rect.width <= b.rect.left || b.rect.left + b.rect.width <= a.rect.left ||
          a.rect.top + a.rect.height <= b.rect.top || b.rect.top + b.rect.height <= a.rect.top;
      EXPECT_TRUE(apart) << "overlaps " << b.name;
    }
  }
}

}  // namespace
