#include "shell/size_requests.h"

#include <gtest/gtest.h>

namespace calyphon::shell {
namespace {

using Back = std::optional<PixelSize>;

TEST(SizeRequests, ARequestLandingAfterTheUsersLaterWidthGivesTheUsersSizeBack) {
  for (bool before_the_request : {false, true}) {
    SizeRequests sizes;
    EXPECT_FALSE(sizes.configured({440, 590}));  // the user widens the window...
    sizes.read();                                // ...the program reads 440 and works out its height
    if (before_the_request) {
      EXPECT_FALSE(sizes.configured({460, 590}));  // the user goes on
    }
    sizes.asked({440, 710});
    EXPECT_FALSE(sizes.configured({480, 590}));
    EXPECT_TRUE(sizes.configured({440, 710})) << before_the_request;  // the request lands last
    EXPECT_EQ(sizes.give_back(), (Back{{480, 590}}));
    EXPECT_EQ(sizes.give_back(), Back{});
    // The size given back is the program's own when it lands, and nothing more is owed.
    EXPECT_FALSE(sizes.configured({480, 590}));
    EXPECT_EQ(sizes.give_back(), Back{});
  }
}

TEST(SizeRequests, NothingIsGivenBackOnceTheWindowHasMovedOn) {
  SizeRequests sizes;
  sizes.read();
  sizes.asked({440, 710});
  EXPECT_FALSE(sizes.configured({460, 590}));
  EXPECT_TRUE(sizes.configured({440, 710}));
  EXPECT_FALSE(sizes.configured({480, 590}));  // the user's next size is the window's
  EXPECT_EQ(sizes.give_back(), Back{});
}

TEST(SizeRequests, WhatTheProgramHasReadOrAskedForOrOnlyAHeightIsNotGivenBack) {
  SizeRequests sizes;
  // An outside width the program read before it asked.
  EXPECT_FALSE(sizes.configured({400, 590}));
  sizes.read();
  sizes.asked({400, 670});
  EXPECT_FALSE(sizes.configured({400, 670}));

  // Two requests in a row, the first landing after the second was made; each reported twice.
  sizes.read();
  sizes.asked({320, 490});
  sizes.asked({320, 80});
  for (PixelSize size : {PixelSize{320, 490}, PixelSize{320, 490}, PixelSize{320, 80}, PixelSize{320, 80}})
    EXPECT_FALSE(sizes.configured(size));

  // The window manager fits a request to the window's limits: a height, not a width of the user's.
  sizes.read();
  sizes.asked({460, 710});
  EXPECT_FALSE(sizes.configured({460, 710}));
  EXPECT_FALSE(sizes.configured({460, 750}));
  sizes.read();
  sizes.asked({480, 750});
  EXPECT_FALSE(sizes.configured({470, 750}));  // the user's width, after the read
  EXPECT_FALSE(sizes.configured({470, 780}));  // fitted again
  EXPECT_TRUE(sizes.configured({480, 750}));
  EXPECT_EQ(sizes.give_back(), (Back{{470, 750}}));

  // The user's resize landing after the program's request is simply the window's size.
  sizes.read();
  sizes.asked({360, 530});
  EXPECT_FALSE(sizes.configured({360, 530}));
  EXPECT_FALSE(sizes.configured({380, 530}));
  EXPECT_EQ(sizes.give_back(), Back{});
}

TEST(SizeRequests, ARequestTheWindowManagerChangedIsNotAwaitedForEver) {
  SizeRequests sizes;
  sizes.read();
  sizes.asked({480, 9000});
  EXPECT_FALSE(sizes.configured({480, 1024}));  // clamped to the screen: it never lands
  for (int i = 0; i < 20; ++i) {
    sizes.read();
    sizes.asked({321 + i, 500});
    EXPECT_FALSE(sizes.configured({321 + i, 500})) << i;
  }
  sizes.read();
  sizes.asked({400, 570});
  EXPECT_FALSE(sizes.configured({420, 500}));
  EXPECT_TRUE(sizes.configured({400, 570}));
  EXPECT_EQ(sizes.give_back(), (Back{{420, 500}}));
}

}  // namespace
}  // namespace calyphon::shell
