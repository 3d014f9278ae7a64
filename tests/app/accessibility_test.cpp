/*
 * Checks what Qt's accessibility interfaces report for the main window made by WindowTest: each
 * object's name and role, the label tied to the text box, the radio items as children of their
 * group, and that focus is reported on a single object. Objects are reached through
 * queryAccessibleInterface. The rows of kRows pick their widgets through functions, so each widget
 * is looked up only once a window exists.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/radio_group.h"
#include "tests/app/window_fixture.h"

// What a screen reader learns of the window through Qt's accessibility interfaces. The AT-SPI
// bridge names the roles: Window is "frame", Client "filler", Grouping "panel".

namespace {

// Qt keeps one interface per object, so comparing two results by pointer, as the group test does,
// compares the objects.
QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// object is a function because kRows is built before any window exists; each test calls it with
// its own window.
struct AccessibleRow {
  const char* what;
  std::function<QObject*(app::TF_Princ&)> object;
  const char* name;
  QAccessible::Role role;
};

// Names are compared as UTF-8 strings, so the accented letters, the spaces around " Données " and
// the doubled space in the label's text must match exactly.
const AccessibleRow kRows[] = {
    {"window", [](app::TF_Princ& w) { return &w; }, "Régression linéaire", QAccessible::Window},
    {"Memo1", [](app::TF_Princ& w) { return w.Memo1; },
     "Extrémités des  pseudo segments :", QAccessible::EditableText},
    {"Label1", [](app::TF_Princ& w) { return w.Label1; },
     "Extrémités des  pseudo segments :", QAccessible::StaticText},
    {"Btn_Traitement", [](app::TF_Princ& w) { return w.Btn_Traitement; }, "Traitement",
     QAccessible::Button},
    {"Btn_Traitement2", [](app::TF_Princ& w) { return w.Btn_Traitement2; }, "Traitement 2",
     QAccessible::Button},
    {"Btn_Close", [](app::TF_Princ& w) { return w.Btn_Close; }, "Quitter", QAccessible::Button},
    {"Rd_Jeu", [](app::TF_Princ& w) { return w.Rd_Jeu; }, " Données ", QAccessible::Grouping},
    {"Jeu1", [](app::TF_Princ& w) { return w.Rd_Jeu->Item(0); }, "Jeu1", QAccessible::RadioButton},
    {"Jeu2", [](app::TF_Princ& w) { return w.Rd_Jeu->Item(1); }, "Jeu2", QAccessible::RadioButton},
};

// ASSERT_NE stops the whole test at the first object that has no interface, before it is
// dereferenced.
TEST_F(WindowTest, EachObjectHasItsNameAndRole) {
  for (const AccessibleRow& row : kRows) {
    SCOPED_TRACE(row.what);
    QAccessibleInterface* object = Accessible(row.object(window()));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->text(QAccessible::Name), QString::fromUtf8(row.name));
    EXPECT_EQ(object->role(), row.role);
  }
}

// The text box is tied to its label both ways.
TEST_F(WindowTest, TextBoxIsLabelledByItsLabel) {
  EXPECT_EQ(window().Label1->buddy(), window().Memo1);
  // Lists the objects that label Memo1; exactly one is expected, and it must be Label1.
  const auto relations = Accessible(window().Memo1)->relations(QAccessible::Label);
  ASSERT_EQ(relations.size(), 1);
  EXPECT_EQ(relations.front().first->object(), window().Label1);
}

// The radio items are announced as members of one group: the group's children, in order.
TEST_F(WindowTest, RadioItemsAreOneGroup) {
  QAccessibleInterface* group = Accessible(window().Rd_Jeu);
  // The checks below tie each item to the group both ways: by child index, by parent, and by
  // indexOfChild.
  ASSERT_EQ(group->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    QAccessibleInterface* item = Accessible(window().Rd_Jeu->Item(i));
    EXPECT_EQ(group->child(i), item);
    EXPECT_EQ(item->parent(), group);
    EXPECT_EQ(group->indexOfChild(item), i);
  }
  // Jeu1 starts checked and Jeu2 unchecked.
  EXPECT_TRUE(Accessible(window().Rd_Jeu->Item(0))->state().checked);
  EXPECT_FALSE(Accessible(window().Rd_Jeu->Item(1))->state().checked);
}

// Every accessible object under this one that says it is focused.
void CollectFocused(QAccessibleInterface* object, QList<QObject*>& focused) {
  if (object->state().focused) focused.append(object->object());
  for (int i = 0; i < object->childCount(); ++i) {
    if (QAccessibleInterface* child = object->child(i)) CollectFocused(child, focused);
  }
}

// For each stop, focus is moved and then the whole tree is walked from the window. The list must
// hold only that widget, so the previous stop must no longer report focus.
TEST_F(WindowTest, OneObjectIsFocusedAtATime) {
  const std::pair<const char*, QWidget*> stops[] = {
      {"Btn_Traitement", window().Btn_Traitement}, {"Memo1", window().Memo1},
      {"Btn_Close", window().Btn_Close},           {"Btn_Traitement2", window().Btn_Traitement2},
      {"Jeu1", window().Rd_Jeu->Item(0)},
  };
  for (const auto& [name, widget] : stops) {
    SCOPED_TRACE(name);
    widget->setFocus();
    // If focus did not really move, the walk would check a widget that has none, so the test stops
    // here.
    ASSERT_EQ(QApplication::focusWidget(), widget);
    QList<QObject*> focused;
    CollectFocused(Accessible(&window()), focused);
    EXPECT_EQ(focused, QList<QObject*>{widget});
  }
}

}  // namespace
