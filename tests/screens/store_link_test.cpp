// A store button shows only where the platform has store pages; a panel opened later hides it
// before its first drawn frame as well.
#include "tests/fixture.h"
#include "tests/support/recording_services.h"

namespace {
class StoreLinkTest : public testing_support::WorldTest {
 protected:
  void LoadPanel(bool storePages, bool panelActive) {
    testing_support::RecordedApp(world)->storePages = storePages;
    Load(std::string(R"({ "objects": [ { "name": "Panel", "active": )") + (panelActive ? "true" : "false") +
         R"(, "children": [ { "name": "Rate", "components": [ { "class": "StoreLink" } ] } ] } ] })");
  }
};
}  // namespace

TEST_F(StoreLinkTest, HiddenWithoutStorePages) {
  LoadPanel(false, true);
  Frames(1);
  EXPECT_FALSE(Find("Panel/Rate")->activeFlag());
}

TEST_F(StoreLinkTest, KeptWhereThereAreStorePages) {
  LoadPanel(true, true);
  Frames(3);
  EXPECT_TRUE(Find("Panel/Rate")->activeFlag());
}

TEST_F(StoreLinkTest, APanelOpenedLaterNeverDrawsTheButtonWithoutStorePages) {
  LoadPanel(false, false);
  Frames(2);
  Find("Panel")->SetActivation(true);
  Frames(1);
  EXPECT_FALSE(Find("Panel/Rate")->activeInTree());
}
