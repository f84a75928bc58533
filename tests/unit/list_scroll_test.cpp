// The highlight of a list and the line on its first row, as the keys move them.
#include "display/list_scroll.h"

#include <gtest/gtest.h>

namespace {

TEST(ListScroll, TheHighlightStaysInViewAndWithinTheList) {
  ListScroll scroll(30);
  EXPECT_EQ(scroll.highlighted(), 0);
  scroll.Up(10);
  EXPECT_EQ(scroll.highlighted(), 0);
  for (int i = 0; i < 12; ++i) scroll.Down(10);
  EXPECT_EQ(scroll.highlighted(), 12);
  EXPECT_EQ(scroll.first(), 3);
  scroll.PageDown(10);
  EXPECT_EQ(scroll.highlighted(), 22);
  EXPECT_EQ(scroll.first(), 13);
  scroll.PageDown(10);
  EXPECT_EQ(scroll.highlighted(), 29);
  EXPECT_EQ(scroll.first(), 20);
  scroll.PageUp(10);
  EXPECT_EQ(scroll.highlighted(), 19);
  EXPECT_EQ(scroll.first(), 10);
  scroll.Fit(25);  // a taller terminal: no rows left unused below the list's end
  EXPECT_EQ(scroll.first(), 5);
  scroll.Fit(3);  // a shorter one: the highlight on its last row
  EXPECT_EQ(scroll.first(), 17);
}

TEST(ListScroll, AnEmptyListHasNoHighlight) {
  ListScroll scroll(0);
  scroll.Down(5);
  scroll.PageDown(5);
  EXPECT_EQ(scroll.highlighted(), -1);
  EXPECT_EQ(scroll.first(), 0);
}

}  // namespace
